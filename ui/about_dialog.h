#pragma once

class QWidget;

namespace ui {

// The 关于 box: the program's name and version. It does not block: shown
// with open(), it deletes itself when closed.
void showAboutDialog(QWidget* parent);

}  // namespace ui

#pragma once

class QWidget;

namespace ui {

// Opens the about box, 关于对话框, over `parent` without waiting for it to
// close: the program's name, version and licence, where it and its source
// come from, and the notice of every third-party component it carries. While
// one is open, it is raised instead of opening a second.
void showAboutDialog(QWidget* parent);

}  // namespace ui

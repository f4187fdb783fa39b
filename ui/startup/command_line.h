#pragma once
// A save named on the command line: Windows passes it for "Open with" and for
// a file dropped on the program's icon.

#include <QStringList>

namespace ui {

class MainWindow;

// `arguments` as QCoreApplication::arguments() gives them, the program first.
// One path is loaded as a dropped file is; several are refused alike. Runs
// after the window is shown, so that a refusal appears over it.
void openSaveNamedOnCommandLine(MainWindow& window, const QStringList& arguments);

}  // namespace ui

// Edits that Save would write are not lost without asking: closing the
// window first offers to save them (the file workflow asks).

#include <QCloseEvent>

#include "ui/editing/main_window.h"
#include "ui/startup/window_position.h"

namespace ui {

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (saveOrDiscardEditsFirst()) {
        rememberWindowPosition(pos());
        event->accept();
    } else
        event->ignore();
}

}  // namespace ui

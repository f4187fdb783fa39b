// Edits that Save would write are not lost without asking: closing the
// window first offers to save them (the file workflow asks).

#include <QCloseEvent>

#include "ui/main_window.h"
#include "ui/remembered_folder.h"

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

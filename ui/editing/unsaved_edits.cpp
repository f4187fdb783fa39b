// Edits that Save would write are not lost without asking: closing the
// window first offers to save them (the file workflow asks).

#include <QCloseEvent>

#include "ui/editing/main_window.h"
#include "ui/startup/settings_written_later.h"
#include "ui/startup/window_position.h"

namespace ui {

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (saveOrDiscardEditsFirst()) {
        rememberWindowPosition(pos());
        // The program ends without tearing the window down: written now.
        if (openedSaves_)
            openedSaves_->writeNow();
        event->accept();
    } else
        event->ignore();
}

}  // namespace ui

// Edits that Save would write are not lost without asking: closing the
// window or loading another save first offers to save them.

#include <QCloseEvent>
#include <QDir>

#include "ui/main_window.h"
#include "ui/remembered_folder.h"
#include "ui/toolkit/alert.h"

namespace ui {

bool MainWindow::saveOrDiscardEditsFirst()
{
    documentChanged(document_.settle());
    if (!document_.saveWouldChangeFile())
        return true;
    // The buttons and keys of the system's own editors: Enter saves, Escape cancels.
    enum class Answer { save, discard, cancel };
    switch (Alert::ask<Answer>(this, QStringLiteral("保存存档"),
                               QStringLiteral("是否将更改保存到“%1”？").arg(QDir::toNativeSeparators(savePath())),
                               {{Answer::save, QStringLiteral("保存(&S)")},
                                {Answer::discard, QStringLiteral("不保存(&N)")},
                                {Answer::cancel, QStringLiteral("取消")}},
                               Answer::save, Answer::cancel)) {
    case Answer::save:
        return saveToFile();
    case Answer::discard:
        return true;
    case Answer::cancel:
        break;
    }
    return false;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (saveOrDiscardEditsFirst()) {
        rememberWindowPosition(pos());
        event->accept();
    } else
        event->ignore();
}

}  // namespace ui

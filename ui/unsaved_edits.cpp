// Edits that Save would write are not lost without asking: closing the
// window or loading another save first offers to save them.

#include <QCloseEvent>
#include <QDir>

#include "ui/main_window.h"
#include "ui/remembered_folder.h"
#include "ui/toolkit/alert.h"

namespace ui {
namespace {

enum Answer { saveAnswer, discardAnswer, cancelAnswer };

}  // namespace

bool MainWindow::saveOrDiscardEditsFirst()
{
    if (!save::hasUnsavedEdits(state_, campaignValues()))
        return true;
    // The buttons and keys of the system's own editors: Enter saves, Escape cancels.
    const int answer = Alert::ask(this, QStringLiteral("保存存档"),
                                  QStringLiteral("是否将更改保存到“%1”？").arg(QDir::toNativeSeparators(savePath_)),
                                  {QStringLiteral("保存(&S)"), QStringLiteral("不保存(&N)"), QStringLiteral("取消")},
                                  saveAnswer, cancelAnswer);
    switch (answer) {
    case saveAnswer:
        return saveToFile();
    case discardAnswer:
        return true;
    default:
        return false;
    }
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

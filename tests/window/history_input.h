#pragma once
// 历史存档 as a player reaches it: Ctrl+H on the editor's window, a click on
// a row, and the window's buttons.

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "ui/editing/main_window.h"
#include "ui/history/history_window.h"
#include "support/patience.h"

namespace windowtest {

// Ctrl+H on the editor's window; the history window it opened, if any.
inline ui::HistoryWindow* pressCtrlH(ui::MainWindow* window)
{
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window, testsupport::patienceMs))
        return nullptr;
    QTest::keyClick(window, Qt::Key_H, Qt::ControlModifier);
    return window->findChild<ui::HistoryWindow*>(QStringLiteral("历史存档窗口"));
}

inline void clickRow(ui::HistoryWindow* history, int index)
{
    QTreeWidget* list = history->版本列表;
    const QRect place = list->visualItemRect(list->topLevelItem(index));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
}

// Opens 历史存档, puts back the version of row `index` (the newest is row 0)
// with the answers already queued, and closes the window again.
inline bool restoreRowFromHistory(ui::MainWindow* window, int index)
{
    ui::HistoryWindow* history = pressCtrlH(window);
    if (!history || index >= history->版本列表->topLevelItemCount())
        return false;
    clickRow(history, index);
    if (!history->恢复按钮->isEnabled())
        return false;
    QTest::mouseClick(history->恢复按钮, Qt::LeftButton);
    QTest::mouseClick(history->关闭按钮, Qt::LeftButton);
    return QTest::qWaitFor([&] { return !window->findChild<ui::HistoryWindow*>(); }, testsupport::patienceMs);
}

}  // namespace windowtest

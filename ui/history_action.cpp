// The way into the 历史存档 window: Ctrl+H, once a save is loaded.

#include <QAction>

#include "ui/main_window.h"

namespace ui {

void MainWindow::createHistoryAction()
{
    历史存档动作 = new QAction(QStringLiteral("历史存档…(&H)"), this);
    历史存档动作->setObjectName(QStringLiteral("历史存档动作"));
    历史存档动作->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    历史存档动作->setEnabled(false);
    connect(历史存档动作, &QAction::triggered, this, [this] { showHistoryWindow(); });
    addAction(历史存档动作);
}

}  // namespace ui

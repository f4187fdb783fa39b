// Stands in for the window of kept versions until that window is built.

#include "ui/main_window.h"

namespace ui {

void MainWindow::showHistoryWindow()
{
    showStatus(QStringLiteral("历史存档窗口还没有提供"));
}

}  // namespace ui

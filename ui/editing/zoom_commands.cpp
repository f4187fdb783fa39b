// 视图 › 放大, 缩小 and 原始大小: the whole window at a size the player
// likes, in steps, as large as the screen has room for, remembered for the
// next run. At 100 % nothing of it is made.

#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>

#include "ui/editing/main_window.h"
#include "ui/editing/window_zoom.h"
#include "ui/toolkit/screen_fit.h"

namespace ui {

void MainWindow::addZoomCommands(QAction* before)
{
    视图菜单 = new QMenu(QStringLiteral("视图(&I)"), this);
    视图菜单->setObjectName(QStringLiteral("视图菜单"));
    菜单栏->insertMenu(before, 视图菜单);
    const auto command = [this](QAction*& a, const char* name, const char* text, const QList<QKeySequence>& keys) {
        a = new QAction(QString::fromUtf8(text), this);
        a->setObjectName(QString::fromUtf8(name));
        a->setShortcuts(keys);
        addAction(a);
        视图菜单->addAction(a);
    };
    // Ctrl+= is Ctrl and the key that also bears +; Ctrl++ (with Shift, or
    // on the keypad) does the same.
    command(放大动作, "放大动作", "放大(&I)", {Qt::CTRL | Qt::Key_Equal, Qt::CTRL | Qt::Key_Plus});
    command(缩小动作, "缩小动作", "缩小(&O)", {Qt::CTRL | Qt::Key_Minus});
    command(原始大小动作, "原始大小动作", "原始大小(&R)", {Qt::CTRL | Qt::Key_0});
    connect(放大动作, &QAction::triggered, this,
            [this] { zoomTo(nextZoomStep(zoom_ ? zoom_->percent() : 100, 1), true); });
    connect(缩小动作, &QAction::triggered, this,
            [this] { zoomTo(nextZoomStep(zoom_ ? zoom_->percent() : 100, -1), true); });
    connect(原始大小动作, &QAction::triggered, this, [this] { zoomTo(zoomSteps.front(), true); });
    缩小动作->setEnabled(false);
    原始大小动作->setEnabled(false);
}

void MainWindow::zoomTo(int percent, bool chosen)
{
    if (!zoom_ && percent == zoomSteps.front())
        return;
    if (!zoom_)
        zoom_ = new WindowZoom(this, 客户区);
    // Measured whole: the scrolling area may have been made smaller for a
    // smaller screen; fitting the window to its screen again sets it anew.
    auto* area = qobject_cast<QScrollArea*>(centralWidget());
    const QSize room = roomOnScreen(this);
    int shown = percent;
    for (;;) {
        zoom_->setPercent(shown);
        area->setMinimumSize(0, 0);
        area->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        area->updateGeometry();
        layout()->activate();
        const QSize wanted = sizeHint();
        if (shown == zoomSteps.front() || (wanted.width() <= room.width() && wanted.height() <= room.height()))
            break;
        shown = nextZoomStep(shown, -1);
    }
    fitToScreenNow(this);
    放大动作->setEnabled(shown != zoomSteps.back());
    缩小动作->setEnabled(shown != zoomSteps.front());
    原始大小动作->setEnabled(shown != zoomSteps.front());
    if (!chosen)
        return;
    rememberZoomStep(shown);
    showStatus(shown < percent ? QStringLiteral("窗口大小 %1%：屏幕放不下更大的窗口。").arg(shown)
                               : QStringLiteral("窗口大小 %1%").arg(shown));
}

}  // namespace ui

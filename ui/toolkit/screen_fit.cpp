#include "ui/toolkit/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace ui {
namespace {

const char* const scrollsToFitProperty = "scrollsToFit";
const char* const screenFitName = "screenFit";

// The window's frame (title bar and borders), or a likely one while the
// window system has not told it yet.
QMargins frameOf(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    const QMargins told(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                        frame.bottom() - inner.bottom());
    if (told.top() > 0 || window.windowFlags().testFlag(Qt::FramelessWindowHint))
        return told;
    const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return {4, titleBar + 8, 4, 4};
}

// The screen the window lies on (its middle), else the one Qt gives it.
const QScreen* screenOf(const QWidget& window)
{
    const QScreen* screen = QGuiApplication::screenAt(window.geometry().center());
    return screen ? screen : window.screen();
}

// The start along one axis that keeps [start, start + length) inside
// [low, low + room), or at `low` when it does not fit.
int keepInside(int start, int length, int low, int room)
{
    return std::max(low, std::min(start, low + room - length));
}

// Asks for its content's whole size (Qt's own scroll area asks for at most
// 24 lines of text), up to its height limit, with room for the scroll bars
// it shows.
class FittingScrollArea : public QScrollArea {
public:
    explicit FittingScrollArea(int heightLimit)
        : heightLimit_(heightLimit)
    {
    }

    QSize sizeHint() const override
    {
        if (!widget())
            return QScrollArea::sizeHint();
        QSize size = widget()->size() + QSize(2 * frameWidth(), 2 * frameWidth());
        const bool overLimit = size.height() > heightLimit_;
        size.setHeight(std::min(size.height(), heightLimit_));
        if (overLimit || verticalScrollBar()->isVisibleTo(this))
            size.rwidth() += verticalScrollBar()->sizeHint().width();
        if (horizontalScrollBar()->isVisibleTo(this))
            size.rheight() += horizontalScrollBar()->sizeHint().height();
        return size;
    }

    // The content's size, as far as the area shows it with room to spare.
    QSize wholeContent() const
    {
        const QSize whole = widget()->sizeHint().expandedTo(widget()->minimumSize());
        return {whole.width(), std::min(whole.height(), heightLimit_)};
    }

private:
    int heightLimit_;
};

class ScreenFit : public QObject {
public:
    explicit ScreenFit(QWidget* window)
        : QObject(window)
        , window_(window)
    {
        setObjectName(QString::fromLatin1(screenFitName));
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Show) {
            fit();
            // Once more when the window has settled: a message box, for
            // one, sets its own size while it is being shown.
            QTimer::singleShot(0, this, [this] { fit(); });
            if (QWindow* handle = window_->windowHandle(); handle && !followsScreens_) {
                followsScreens_ = true;
                connect(handle, &QWindow::screenChanged, this, [this] { fit(); });
            }
        }
        return QObject::eventFilter(watched, event);
    }

public:
    void fit()
    {
        const QScreen* screen = screenOf(*window_);
        if (!screen)
            return;
        const QRect work = screen->availableGeometry();
        const QMargins frame = frameOf(*window_);
        const QSize room = work.size().shrunkBy(frame);

        // First at full size, then whatever is too much taken from the scrolling areas.
        const QList<FittingScrollArea*> areas = scrollingAreas();
        for (FittingScrollArea* area : areas) {
            area->setMinimumSize(0, 0);
            area->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
        if (QLayout* layout = window_->layout())
            layout->activate();
        const bool fixedSize = window_->minimumSize() == window_->maximumSize();
        const QSize wanted = fixedSize ? window_->sizeHint().expandedTo(window_->minimumSize()) : window_->size();
        const int tooTall = std::max(0, wanted.height() - room.height());
        const int tooWide = std::max(0, wanted.width() - room.width());
        for (FittingScrollArea* area : areas) {
            if (!area->widget())
                continue;
            const QSize whole = area->wholeContent();
            const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
            // A scroll bar takes room beside the content; room for it is made first.
            const int height = std::max(bar * 3, whole.height() - tooTall - (tooWide > 0 ? bar : 0));
            const int width = std::max(bar * 3, whole.width() - tooWide - (tooTall > 0 ? bar : 0));
            area->setMaximumSize(tooWide > 0 ? width : QWIDGETSIZE_MAX, tooTall > 0 ? height : QWIDGETSIZE_MAX);
            if (tooTall > 0 && tooWide == 0)
                area->setMinimumWidth(std::min(whole.width() + bar, room.width()));
            if (tooWide > 0 && tooTall == 0)
                area->setMinimumHeight(std::min(whole.height() + bar, room.height()));
        }
        if (QLayout* layout = window_->layout())
            layout->activate();
        if (!fixedSize && (tooTall > 0 || tooWide > 0))
            window_->resize(window_->size().boundedTo(room).expandedTo(window_->minimumSize()));

        // Inside the work area, frame and all.
        const QRect outer = window_->frameGeometry().isValid() && window_->isVisible()
            ? window_->frameGeometry()
            : window_->geometry().marginsAdded(frame);
        const QPoint topLeft(keepInside(outer.left(), outer.width(), work.left(), work.width()),
                             keepInside(outer.top(), outer.height(), work.top(), work.height()));
        if (topLeft != outer.topLeft())
            window_->move(window_->pos() + (topLeft - outer.topLeft()));
    }

private:
    QList<FittingScrollArea*> scrollingAreas() const
    {
        QList<FittingScrollArea*> areas;
        for (QScrollArea* area : window_->findChildren<QScrollArea*>())
            if (area->property(scrollsToFitProperty).toBool())
                areas << static_cast<FittingScrollArea*>(area);
        return areas;
    }

    QPointer<QWidget> window_;
    bool followsScreens_ = false;
};

}  // namespace

QScrollArea* scrollingArea(QWidget* content, int heightLimit)
{
    auto* area = new FittingScrollArea(heightLimit);
    area->setProperty(scrollsToFitProperty, true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    // The content keeps its own size; the area's size follows the content's
    // until fitToScreen limits it.
    area->setWidgetResizable(false);
    area->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tab goes through the content, not the area; what takes the focus in
    // it, by Tab, arrows or a letter, is scrolled into view.
    area->setFocusPolicy(Qt::NoFocus);
    QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget*, QWidget* now) {
        if (now && area->widget() && area->widget()->isAncestorOf(now))
            area->ensureWidgetVisible(now);
    });
    return area;
}

void fitToScreen(QWidget* window)
{
    new ScreenFit(window);
}

QSize roomOnScreen(const QWidget* window)
{
    const QScreen* screen = screenOf(*window);
    return screen ? screen->availableGeometry().size().shrunkBy(frameOf(*window))
                  : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void fitToScreenNow(QWidget* window)
{
    if (auto* fit = window->findChild<QObject*>(QString::fromLatin1(screenFitName), Qt::FindDirectChildrenOnly))
        static_cast<ScreenFit*>(fit)->fit();
}

}  // namespace ui

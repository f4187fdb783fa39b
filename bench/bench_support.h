#pragma once
// What the benchmarks and probes share: showing a window until it has
// painted and gone idle. The save they load is the tests' sample save.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QSize>
#include <QWidget>

namespace bench {

// Every run is headless unless the caller chose a platform.
inline void useOffscreenUnlessSet()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Counts the paints a window receives, so that "shown" means painted.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            ++paints;
        return false;
    }
};

// Shows the window and runs the event loop's work until the window has
// painted and a further pass finds nothing left that changes it.
inline void showUntilIdle(QWidget& window)
{
    PaintCounter counter;
    window.installEventFilter(&counter);
    window.show();
    int rounds = 0;
    while (counter.paints == 0 && rounds++ < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    window.removeEventFilter(&counter);
}

// The editor's window keeps this size; the empty window of the floor gets it
// too, so both paint the same area.
inline constexpr QSize editorWindowSize{441, 479};

}  // namespace bench

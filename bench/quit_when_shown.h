#pragma once
// Ends a probe's event loop once its window is on screen and idle. Showing
// only posts the expose; the window paints when the loop handles it, so a
// zero timer started at show() would fire before anything is drawn. The zero
// timer starts at the window's first paint instead, and fires once the
// events queued by then have run.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace bench {

class QuitWhenShown : public QObject {
public:
    explicit QuitWhenShown(QWidget& window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !armed_) {
            armed_ = true;
            watched->removeEventFilter(this);
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
        return false;
    }

private:
    bool armed_ = false;
};

}  // namespace bench

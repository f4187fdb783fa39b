#pragma once
// Ends a probe once its window is on screen and idle. Showing only posts the
// expose; the window paints when the loop handles it, so a zero timer started
// at show() would fire before anything is drawn. The zero timer starts at the
// window's first paint instead, and fires once the events queued by then have
// run. The process then ends at once: what a program does as its window
// closes (the editor writing the settings it put off, the floor tearing its
// widgets down) is not part of its start.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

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
            QTimer::singleShot(0, QCoreApplication::instance(), [] {
                std::fflush(nullptr);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool armed_ = false;
};

}  // namespace bench

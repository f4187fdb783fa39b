#pragma once

#include <QObject>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace ui {

// Lets a window take files dropped on it from the desktop.
class DropTarget : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(const QStringList& paths)>;

    // Makes `window` accept drops of local files; `handler` gets the dropped
    // paths (native separators) in drop order, once the drop event has
    // returned, so the program the files came from is never held up by what
    // the handler asks or tells. The target is owned by the window.
    static DropTarget* registerOn(QWidget* window, Handler handler);

signals:
    // The handler has run for a drop.
    void dropHandled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DropTarget(QWidget* window, Handler handler);

    Handler handler_;
};

}  // namespace ui

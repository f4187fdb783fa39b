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
    // paths (native separators) in drop order. The target is owned by the window.
    static DropTarget* registerOn(QWidget* window, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DropTarget(QWidget* window, Handler handler);

    Handler handler_;
};

}  // namespace ui

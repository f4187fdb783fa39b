/*
 * Lets a window take drops that carry local files: registerOn builds a target owned by the window,
 * turns on the window's drops and filters its events. Drag enter and move are accepted only when
 * at least one URL is a local file. A drop takes the paths and queues a call that runs the handler
 * and then emits dropHandled.
 */
#include "ui/toolkit/drop_target.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <utility>

namespace ui {

namespace {

// Non-file URLs are skipped; the paths keep the URLs' order, and no mime data gives an empty list.
QStringList localPaths(const QMimeData* mime)
{
    QStringList paths;
    if (mime == nullptr)
        return paths;
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile())
            paths.append(QDir::toNativeSeparators(url.toLocalFile()));
    }
    return paths;
}

}  // namespace

DropTarget* DropTarget::registerOn(QWidget* window, Handler handler)
{
    return new DropTarget(window, std::move(handler));
}

DropTarget::DropTarget(QWidget* window, Handler handler)
    : QObject(window)
    , handler_(std::move(handler))
{
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

bool DropTarget::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (localPaths(drag->mimeData()).isEmpty())
            drag->ignore();
        else
            drag->acceptProposedAction();
        // Returning true keeps the window's own drag handling from seeing the event.
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList paths = localPaths(drop->mimeData());
        if (paths.isEmpty()) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // Queued, the handler runs from the event loop after this filter returns; the paths are
        // captured by value, so they outlive the drop event.
        QMetaObject::invokeMethod(
            this,
            [this, paths] {
                if (const auto handler = handler_)
                    handler(paths);
                emit dropHandled();
            },
            Qt::QueuedConnection);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

}  // namespace ui

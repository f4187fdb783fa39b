#include "ui/toolkit/window_keys.h"

#include <QEvent>
#include <QKeyEvent>

namespace ui {
namespace {

class KeysForTheWindow : public QObject {
public:
    KeysForTheWindow(QObject* parent, QList<QKeySequence> keys)
        : QObject(parent)
        , keys_(std::move(keys))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt asks the focused control first whether it wants a shortcut's
        // key; left unanswered, the key goes to the window's shortcut.
        if (event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (keys_.contains(QKeySequence(key->keyCombination()))) {
                event->ignore();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QKeySequence> keys_;
};

}  // namespace

void leaveKeysToWindow(QWidget* control, const QList<QKeySequence>& keys)
{
    control->installEventFilter(new KeysForTheWindow(control, keys));
}

}  // namespace ui

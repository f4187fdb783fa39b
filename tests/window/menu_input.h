#pragma once
// Commands chosen as a player chooses them: a menu of the menu bar opened
// with Alt and its accelerator, then the items' accelerators; a context menu
// opened on a control, then the items' accelerators; a shortcut.

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include "support/patience.h"

namespace windowtest {

// Presses each key in the popup menu open at that moment (a submenu opens
// on its key). Closes whatever is left open; true when a menu took every key.
inline bool pressInMenus(const QList<Qt::Key>& keys)
{
    bool tookAll = true;
    for (const Qt::Key key : keys) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            tookAll = false;
            break;
        }
        QTest::keyClick(menu, key);
    }
    bool leftOpen = false;
    while (QWidget* popup = QApplication::activePopupWidget()) {
        leftOpen = true;
        popup->close();
    }
    return tookAll && !leftOpen;
}

inline bool activate(QWidget* window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window, testsupport::patienceMs);
}

// Alt+`menuKey`, then `itemKeys` in the menus that open.
inline bool chooseFromMenuBar(QWidget* window, Qt::Key menuKey, const QList<Qt::Key>& itemKeys)
{
    if (!activate(window))
        return false;
    QTest::keyClick(window, menuKey, Qt::AltModifier);
    return pressInMenus(itemKeys);
}

// A right click on `control`, then `itemKeys` in the menu that opens. The
// menu runs its own loop, so the keys are pressed from inside it.
inline bool chooseFromContextMenu(QWidget* control, const QList<Qt::Key>& itemKeys)
{
    bool chosen = false;
    QTimer inMenu;  // gone with this function, should no menu open
    inMenu.setSingleShot(true);
    QObject::connect(&inMenu, &QTimer::timeout, [&] { chosen = pressInMenus(itemKeys); });
    inMenu.start(0);
    const QPoint at = control->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, control->mapToGlobal(at));
    QApplication::sendEvent(control, &event);
    return chosen;
}

inline bool pressShortcut(QWidget* focused, QKeyCombination key)
{
    if (!activate(focused->window()))
        return false;
    QTest::keyClick(focused, key.key(), key.keyboardModifiers());
    return true;
}

}  // namespace windowtest

#pragma once
// Text reaching a box the ways a player's text does: keys (also characters
// QTest::keyClicks cannot send, as it knows Latin-1 only: a full-width "１"
// arrives as a key whose text is "１"), a paste, and an input method; and
// the toggles of a grid, clicked and read as a player and a screen reader do.

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QString>
#include <QTest>
#include <QToolTip>

#include "ui/toolkit/toggle_grid.h"

namespace playerinput {

inline void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

inline void paste(QWidget* widget, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
}

// An input method shows `preedit` while composing (none when empty), then
// commits `commit` (an empty commit ends the composition with nothing).
inline void inputMethod(QWidget* widget, const QString& preedit, const QString& commit)
{
    if (!preedit.isEmpty()) {
        QInputMethodEvent composing(preedit, {});
        QCoreApplication::sendEvent(widget, &composing);
    }
    QInputMethodEvent committing;
    committing.setCommitString(commit);
    QCoreApplication::sendEvent(widget, &committing);
}

// One toggle of a ToggleGrid, read as a button of its own would be (its
// members answer through `->` as a button's did): what the grid paints there,
// the tooltip the grid shows when the mouse rests on it, and the name a
// screen reader is given.
struct Toggle {
    ui::ToggleGrid* grid;
    int cell;
    QString name;  // what the test calls it, for messages

    const Toggle* operator->() const { return this; }
    bool operator==(const Toggle& other) const { return grid == other.grid && cell == other.cell; }

    bool isOn() const { return grid->isOn(cell); }
    bool isEnabled() const { return grid->isEnabled(); }
    bool isVisible() const { return grid->isVisible(); }
    QWidget* parentWidget() const { return grid->parentWidget(); }
    // In the parent's coordinates, as a button's geometry.
    QRect geometry() const { return grid->cellRect(cell).translated(grid->pos()); }
    QPoint pos() const { return geometry().topLeft(); }
    QSize size() const { return geometry().size(); }
    int width() const { return geometry().width(); }
    QString text() const { return grid->caption(cell); }
    QFontMetrics fontMetrics() const { return grid->fontMetrics(); }
    QIcon icon() const { return grid->picture(cell); }
    QSize iconSize() const { return grid->pictureSize(); }
    QString objectName() const { return name; }
    bool hasFocus() const { return grid->hasFocus() && grid->current() == cell; }
    void setFocus(Qt::FocusReason reason) const
    {
        grid->setCurrent(cell);
        grid->setFocus(reason);
    }
    QString toolTip() const
    {
        const QPoint at = grid->cellRect(cell).center();
        QHelpEvent resting(QEvent::ToolTip, at, grid->mapToGlobal(at));
        QCoreApplication::sendEvent(grid, &resting);
        const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
        QToolTip::hideText();
        return shown;
    }
    QString accessibleName() const
    {
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(grid);
        QAccessibleInterface* child = reader ? reader->child(cell) : nullptr;
        return child ? child->text(QAccessible::Name) : QString();
    }
};

// A left click in the middle of the toggle.
inline void click(const Toggle& toggle)
{
    QTest::mouseClick(toggle.grid, Qt::LeftButton, {}, toggle.grid->cellRect(toggle.cell).center());
}

}  // namespace playerinput

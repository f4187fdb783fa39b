#include "ui/toolkit/keyboard_grid.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <algorithm>
#include <cstdlib>

#include "ui/toolkit/toggle_button.h"

namespace ui {
namespace {

bool usable(const QAbstractButton* button)
{
    return button->isVisibleTo(button->window()) && button->isEnabled();
}

// Reading order: by row (the top edge), then from left to right.
bool readsBefore(const QAbstractButton* a, const QAbstractButton* b)
{
    return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
}

}  // namespace

KeyboardGrid* KeyboardGrid::join(std::span<ToggleButton* const> buttons)
{
    return buttons.empty() ? nullptr : new KeyboardGrid(buttons, buttons.front());
}

KeyboardGrid::KeyboardGrid(std::span<ToggleButton* const> buttons, QObject* parent)
    : QObject(parent)
    , buttons_(buttons.begin(), buttons.end())
{
    for (QAbstractButton* button : buttons_) {
        button->installEventFilter(this);
        // The others still take the focus from a click and the arrow keys.
        button->setFocusPolicy(Qt::ClickFocus);
    }
    makeCurrent(*std::min_element(buttons_.begin(), buttons_.end(), readsBefore));
}

void KeyboardGrid::makeCurrent(QAbstractButton* button)
{
    if (current_ == button)
        return;
    if (current_)
        current_->setFocusPolicy(Qt::ClickFocus);
    current_ = button;
    current_->setFocusPolicy(Qt::StrongFocus);
}

void KeyboardGrid::focusCurrent()
{
    if (current_->isEnabled())
        current_->setFocus(Qt::ShortcutFocusReason);
}

bool KeyboardGrid::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = static_cast<QAbstractButton*>(watched);
    if (event->type() == QEvent::FocusIn) {
        makeCurrent(button);
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
        switch (key->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
            if (modifiers != Qt::NoModifier)
                break;
            if (QAbstractButton* next = neighbour(button, key->key()); next && next != button)
                next->setFocus(Qt::TabFocusReason);
            // At an edge the key does nothing, rather than leave the grid.
            return true;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

QAbstractButton* KeyboardGrid::neighbour(QAbstractButton* from, int key) const
{
    std::vector<QAbstractButton*> ordered;
    std::copy_if(buttons_.begin(), buttons_.end(), std::back_inserter(ordered), usable);
    std::sort(ordered.begin(), ordered.end(), readsBefore);
    if (ordered.empty())
        return nullptr;
    const auto at = std::find(ordered.begin(), ordered.end(), from);
    switch (key) {
    case Qt::Key_Home:
        return ordered.front();
    case Qt::Key_End:
        return ordered.back();
    case Qt::Key_Left:  // to the end of the row above at the start of a row
        return at == ordered.end() || at == ordered.begin() ? nullptr : *(at - 1);
    case Qt::Key_Right:
        return at == ordered.end() || at + 1 == ordered.end() ? nullptr : *(at + 1);
    default:
        break;
    }
    // Up and Down: the nearest row above or below, and in it the button whose
    // middle is nearest to this one's (the left one of two as near).
    const bool down = key == Qt::Key_Down;
    int row = -1;
    for (const QAbstractButton* b : ordered)
        if (down ? b->y() > from->y() && (row < 0 || b->y() < row) : b->y() < from->y() && (row < 0 || b->y() > row))
            row = b->y();
    QAbstractButton* best = nullptr;
    const int middle = from->geometry().center().x();
    for (QAbstractButton* b : ordered)
        if (b->y() == row &&
            (!best || std::abs(b->geometry().center().x() - middle) < std::abs(best->geometry().center().x() - middle)))
            best = b;
    return best;
}

}  // namespace ui

#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <optional>

namespace ui {

// Where a window wanted at `window` goes so that it is whole on a screen that
// exists: on the screen it overlaps most (the first one when it overlaps
// none), moved no further than needed. `screens` are the screens' available
// areas; with none, the window stays where it was wanted.
QPoint placeOnScreens(const QRect& window, const QList<QRect>& screens);

// Where the window was when it was last closed, kept in the user's settings;
// nothing before the window was first closed.
std::optional<QPoint> rememberedWindowPosition();
void rememberWindowPosition(const QPoint& position);

}  // namespace ui

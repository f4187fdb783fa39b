#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

namespace ui {

// Where a window wanted at `window` goes so that it is whole on a screen that
// exists: on the screen it overlaps most (the first one when it overlaps
// none), moved no further than needed. `screens` are the screens' available
// areas; with none, the window stays where it was wanted.
QPoint placeOnScreens(const QRect& window, const QList<QRect>& screens);

}  // namespace ui

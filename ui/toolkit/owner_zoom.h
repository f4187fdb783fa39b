#pragma once
// The windows the editor's window opens (历史存档, 比较存档, 存档一览, 关于,
// the questions) read at the size the player chose in 视图: they take the
// font of the window they belong to, which the zoom scales, and follow it
// when it changes while they are open.

class QWidget;

namespace ui {

// Makes the top-level `window` take its parent's font from now on; call it
// first in the window's constructor, before anything is measured.
void followOwnersZoom(QWidget* window);

// How much larger than the program's own font `widget` reads (1.0 at 100 %),
// for the sizes a window sets itself rather than from its text.
double zoomOf(const QWidget* widget);

}  // namespace ui

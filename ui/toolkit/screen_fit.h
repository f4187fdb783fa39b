#pragma once

#include <QWidget>

class QScrollArea;

namespace ui {

// A frameless scroll area around `content` that shows it whole, at its own
// size, when its window has room for it, and scrolls it when fitToScreen
// makes the window smaller than that. Given a `heightLimit`, the area is never
// taller than that, and scrolls a taller content even with room to spare.
QScrollArea* scrollingArea(QWidget* content, int heightLimit = QWIDGETSIZE_MAX);

// Keeps the top-level `window` (the main window or a dialog) inside the work
// area of its screen (the desktop less its task bars) at every scale: each
// time it is shown, and when it moves to another screen, a window larger than
// the work area is made smaller, the areas made by scrollingArea scroll
// instead (a window of a fixed size shrinks only through them; its other
// parts, such as a status line, stay whole), and the window is moved to lie
// inside the work area.
void fitToScreen(QWidget* window);

// Fits a `window` given to fitToScreen at once, as when it is shown: after
// its size was changed from the program (it grew for its rows, or its
// controls were scaled).
void fitToScreenNow(QWidget* window);

// The room the work area of the screen `window` lies on leaves for the
// window itself, its frame (title bar and borders) taken off.
QSize roomOnScreen(const QWidget* window);

}  // namespace ui

#pragma once

#include <QKeySequence>
#include <QList>
#include <QWidget>

namespace ui {

// Lets the window's shortcuts for `keys` run while `control` has the focus.
// A line edit claims Ctrl+Z and Ctrl+Y for undoing its own typing, which
// would hide the window's undo whenever a number box has the focus.
void leaveKeysToWindow(QWidget* control, const QList<QKeySequence>& keys);

}  // namespace ui

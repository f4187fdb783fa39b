#pragma once

class QStyle;

namespace ui {

// `base` (which it takes) with what this toolkit changes of any style, for
// QApplication::setStyle: every ComboBox gets a narrow drop-down arrow, and
// the menu bar's extension arrow, shown only when the window is too narrow
// for its menus, is read from the style when first drawn rather than when
// the menu bar is made.
QStyle* programStyle(QStyle* base);

// Whether `style` is one that programStyle() made.
bool isProgramStyle(const QStyle* style);

}  // namespace ui

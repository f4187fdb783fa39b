#pragma once
// The program's icon as the window icon outside Windows (Windows takes it
// from the .ico): each size drawn for it (assets/program_icon.h), a picture
// read only when a title bar or task switcher first asks for its size.

#include <QIcon>

namespace ui {

QIcon programIcon();

}  // namespace ui

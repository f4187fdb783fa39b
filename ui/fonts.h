#pragma once
// Picking fonts by what the system has installed: naming a family that is
// missing costs Qt a search through the system's fonts of its own.

#include <QString>
#include <initializer_list>

namespace ui {

// The first of the families that is installed, or an empty text.
QString firstInstalledFamily(std::initializer_list<const char*> families);

}  // namespace ui

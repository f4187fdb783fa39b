#pragma once
// Picking fonts by what the system has installed: naming a family that is
// missing costs Qt a search through the system's fonts of its own.

#include <QFont>
#include <QString>
#include <initializer_list>

namespace ui {

// The first of the families that is installed, or an empty text.
QString firstInstalledFamily(std::initializer_list<const char*> families);

// The system's text size as a factor of the normal one: Windows' "make text
// bigger" setting (1 to 2.25); 1 where the platform gives none.
double systemTextScale();

// Scales the whole program by systemTextScale(), on top of any scale Qt is
// given (QT_SCALE_FACTOR): the controls have fixed places and sizes, so the
// text can only grow with them. Runs before the application is created.
void followSystemTextSize();

}  // namespace ui

#pragma once
// The system's light or dark colours, followed by the whole program.

#include <QPalette>
#include <QString>

class QApplication;

namespace ui {

// Gives the application the dark palette when the system asks programs for
// dark colours, the style's light one otherwise, now and again whenever the
// system's setting changes while the editor runs. `platform` is the palette
// Qt's platform theme gave before the program chose its style.
void followSystemColourScheme(QApplication& app, const QPalette& platform);

// Whether the system asks for dark colours: on Windows the app mode of the
// system's colour settings (AppsUseLightTheme 0); elsewhere a dark palette of
// Qt's platform theme (KDE, GTK), GTK_THEME naming a dark variant, the GTK 3
// or 4 settings file preferring a dark theme, or KDE's colour scheme.
bool systemPrefersDark();

// The parts of that decision read from text, for tests: a GTK settings.ini,
// KDE's kdeglobals, a theme name ("Adwaita-dark", "Adwaita:dark").
bool gtkSettingsPreferDark(const QString& settingsIni);
bool kdeGlobalsPreferDark(const QString& kdeglobals);
bool themeNameIsDark(const QString& name);

// Dark colours for the Fusion style.
QPalette darkPalette();

}  // namespace ui

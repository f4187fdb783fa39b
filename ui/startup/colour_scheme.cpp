/*
 * Decides whether the system asks for dark colours and gives the application a dark or light
 * palette, at start and again after each theme change. followSystemColourScheme stores the
 * platform's palette in a file-level variable, then creates a SchemeFollower owned by the
 * application, applies it once and installs it as an application-wide event filter. When windows
 * receive ThemeChange events, the follower schedules a single re-read on a zero-delay timer.
 * apply() changes the palette only when the light or dark answer differs from the last one.
 * systemPrefersDark reads the registry on Windows; elsewhere it checks the platform palette,
 * GTK_THEME, the GTK 4 and then the GTK 3 settings, and finally kdeglobals.
 */
#include "ui/startup/colour_scheme.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSettings>
#include <QStyle>
#include <QTimer>

namespace ui {
namespace {

#ifndef Q_OS_WIN
// The desktop's settings files are read outside Windows only.
QString fileText(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty text, and every INI check on an empty text
    // answers false.
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
}
#endif

// The value of `key` in an INI-like text ("key=value" lines), or an empty text.
QString iniValue(const QString& text, const QString& key)
{
    // The key is escaped and matched on any line through MultilineOption. The lazy capture leaves
    // trailing spaces out, so "gtk-theme-name = Adwaita-dark  " gives "Adwaita-dark". Only the
    // first matching line counts, and no match gives an empty text.
    const QRegularExpression line(QStringLiteral("^\\s*%1\\s*=\\s*(.*?)\\s*$").arg(QRegularExpression::escape(key)),
                                  QRegularExpression::MultilineOption);
    return line.match(text).captured(1);
}

#ifndef Q_OS_WIN
bool isDark(const QPalette& palette)
{
    // Lightness runs from 0 to 255, so anything below the midpoint counts as dark; the window
    // colour of darkPalette, 0x35, has a lightness of 53.
    return palette.color(QPalette::Window).lightness() < 128;
}
#endif

// The palette Qt's platform theme gave, before the style's or ours.
QPalette platformPalette;

class SchemeFollower : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt tells every window of a change of the system's colours or
        // theme; the setting is read again once for all of them.
        if (event->type() == QEvent::ThemeChange && !pending_) {
            // pending_ stays true until the timer fires, so the ThemeChange events of all the
            // other windows in the same pass start no second timer.
            pending_ = true;
            QTimer::singleShot(0, this, [this] {
                pending_ = false;
                apply();
            });
        }
        // The event is handed on unchanged, never consumed, so each window still handles its own
        // theme change.
        return QObject::eventFilter(watched, event);
    }

public:
    void apply()
    {
        const bool dark = systemPrefersDark();
        // dark_ starts false, so when the system is light at start the first call changes nothing,
        // and the palette stays as the style set it.
        if (dark == dark_)
            return;
        dark_ = dark;
        // Going back to light restores the style's standard palette rather than the platform
        // palette kept in platformPalette.
        QApplication::setPalette(dark ? darkPalette() : QApplication::style()->standardPalette());
    }

private:
    bool dark_ = false;
    bool pending_ = false;
};

}  // namespace

bool themeNameIsDark(const QString& name)
{
    // A separator followed by "dark" at a word end is required: "Adwaita-dark" and "Adwaita:dark"
    // match, while "Darkly" and "Adwaita-darker" do not.
    return name.contains(QRegularExpression(QStringLiteral("[-_:]dark\\b"), QRegularExpression::CaseInsensitiveOption));
}

bool gtkSettingsPreferDark(const QString& settingsIni)
{
    // Lowered first, so "True" and "TRUE" count as well. A theme name with a dark variant is
    // enough on its own.
    const QString prefer = iniValue(settingsIni, QStringLiteral("gtk-application-prefer-dark-theme")).toLower();
    return prefer == QLatin1String("1") || prefer == QLatin1String("true") ||
        themeNameIsDark(iniValue(settingsIni, QStringLiteral("gtk-theme-name")));
}

bool kdeGlobalsPreferDark(const QString& kdeglobals)
{
    // Any scheme name containing "dark" in any case counts, for example "BreezeDark".
    return iniValue(kdeglobals, QStringLiteral("ColorScheme")).contains(QLatin1String("dark"), Qt::CaseInsensitive);
}

bool systemPrefersDark()
{
#ifdef Q_OS_WIN
    const QSettings personalize(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
        QSettings::NativeFormat);
    // A missing value reads as 1, which means light apps.
    return personalize.value(QStringLiteral("AppsUseLightTheme"), 1).toInt() == 0;
#else
    // This palette must already be stored by followSystemColourScheme; before that it is a
    // default-built QPalette.
    if (isDark(platformPalette) || themeNameIsDark(qEnvironmentVariable("GTK_THEME")))
        return true;
    // When XDG_CONFIG_HOME is not set, the default ~/.config is used.
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config"));
    // GTK 4's file is read first, and either file preferring dark is enough.
    for (const char* gtk : {"/gtk-4.0/settings.ini", "/gtk-3.0/settings.ini"})
        if (gtkSettingsPreferDark(fileText(config + QLatin1String(gtk))))
            return true;
    return kdeGlobalsPreferDark(fileText(config + QStringLiteral("/kdeglobals")));
#endif
}

QPalette darkPalette()
{
    const QColor window(0x35, 0x35, 0x35);
    const QColor base(0x25, 0x25, 0x25);
    const QColor text(0xe8, 0xe8, 0xe8);
    const QColor muted(0x80, 0x80, 0x80);
    const QColor highlight(0x2f, 0x7f, 0xd8);
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::ToolTipBase, QColor(0x45, 0x45, 0x45));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, muted);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    palette.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
    palette.setColor(QPalette::Mid, QColor(0x2a, 0x2a, 0x2a));
    palette.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
    palette.setColor(QPalette::Shadow, QColor(0x10, 0x10, 0x10));
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0x6c, 0xb4, 0xff));
    palette.setColor(QPalette::LinkVisited, QColor(0xb0, 0x90, 0xff));
    // Disabled text in all three text roles uses the same grey as placeholder text.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, muted);
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x50, 0x50, 0x50));
    return palette;
}

void followSystemColourScheme(QApplication& app, const QPalette& platform)
{
    // Stored before apply(), because systemPrefersDark reads it outside Windows.
    platformPalette = platform;
    // Parented to the application, so the follower lives as long as the application does.
    auto* follower = new SchemeFollower(&app);
    follower->apply();
    app.installEventFilter(follower);
}

}  // namespace ui

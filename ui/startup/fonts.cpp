/*
 * Chooses font families by what is installed and sets the scale the program runs at.
 * firstInstalledFamily compares the wanted names with the font database. systemTextScale reads
 * Windows' text-size percentage. followSystemTextSize multiplies that into QT_SCALE_FACTOR, so it
 * has to run before the application object reads the variable.
 */
#include "ui/startup/fonts.h"

#include <QFontDatabase>
#include <QSettings>
#include <QStringList>

namespace ui {

QString firstInstalledFamily(std::initializer_list<const char*> families)
{
    const QStringList installed = QFontDatabase::families();
    for (const char* family : families) {
        const QString name = QString::fromUtf8(family);
        // The comparison ignores case, but the name is returned as the caller spelled it.
        if (installed.contains(name, Qt::CaseInsensitive))
            return name;
    }
    return {};
}

double systemTextScale()
{
#ifdef Q_OS_WIN
    const QSettings accessibility(QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Accessibility"),
                                  QSettings::NativeFormat);
    bool ok = false;
    const int percent = accessibility.value(QStringLiteral("TextScaleFactor"), 100).toInt(&ok);
    // Values of 150 give 1.5. Values of 100 or less, over 225, or unreadable count as 1.
    return ok && percent > 100 && percent <= 225 ? percent / 100.0 : 1.0;
#else
    return 1.0;
#endif
}

void followSystemTextSize()
{
    const double scale = systemTextScale();
    if (scale <= 1.0)
        return;
    bool ok = false;
    const double given = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    // A given factor of 1.25 combined with a scale of 1.5 becomes 1.875; an unset or non-positive
    // factor counts as 1.
    qputenv("QT_SCALE_FACTOR", QByteArray::number((ok && given > 0 ? given : 1.0) * scale));
}

}  // namespace ui

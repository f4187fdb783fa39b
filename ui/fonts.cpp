/*
 * Font families are chosen only among those installed: the candidates are checked in the given
 * order against the font database, ignoring case, and the first match wins.
 */
#include "ui/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace ui {

QString firstInstalledFamily(std::initializer_list<const char*> families)
{
    const QStringList installed = QFontDatabase::families();
    for (const char* family : families) {
        const QString name = QString::fromUtf8(family);
        if (installed.contains(name, Qt::CaseInsensitive))
            return name;
    }
    return {};
}

QFont twoColumnChineseFont(QFont font)
{
    const QString family = firstInstalledFamily({"NSimSun", "新宋体", "WenQuanYi Zen Hei Mono", "文泉驿等宽正黑"});
    // An empty name means no candidate is installed, so the system's fixed-pitch family is used.
    font.setFamilies({family.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::FixedFont).family() : family});
    return font;
}

}  // namespace ui

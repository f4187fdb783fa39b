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

}  // namespace ui

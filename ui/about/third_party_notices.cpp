/*
 * Reads the program's notices from Qt resources under :/notices/. components.txt names each
 * component and the resource holding its licence text. A missing resource or a malformed line
 * stops the program with qFatal, so no partial list is ever shown.
 */
#include "ui/about/third_party_notices.h"

#include <QFile>

namespace ui {

namespace {

QString resourceText(const QString& name)
{
    QFile file(QStringLiteral(":/notices/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the notice %s is missing from the program's resources", qPrintable(name));
    return QString::fromUtf8(file.readAll());
}

}  // namespace

QString programLicenceText()
{
    return resourceText(QStringLiteral("LICENSE"));
}

std::vector<ComponentNotice> thirdPartyNotices()
{
    // One line per component: file|name|version|licence|source.
    std::vector<ComponentNotice> notices;
    const QStringList lines = resourceText(QStringLiteral("components.txt")).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        // A field containing '|' splits into more than five parts and is fatal. SkipEmptyParts
        // drops blank lines, including the one after a trailing newline.
        const QStringList fields = line.split(u'|');
        if (fields.size() != 5)
            qFatal("a malformed line in the program's list of notices: %s", qPrintable(line));
        notices.push_back({fields[1], fields[2], fields[3], fields[4], resourceText(fields[0])});
    }
    return notices;
}

}  // namespace ui

#pragma once
// Recursive removal for tests, of a folder inside one the test owns (its
// temporary folder, or the program's own folder in Qt's test mode) and nothing
// else: a wrong path, a fixture built in another order or a test mode not yet
// on, stops the program instead of emptying a player's folder.

#include <QDir>
#include <QStandardPaths>
#include <QString>
#include <QtGlobal>

namespace testsupport {

// Whether `path` lies inside `owner` (both made absolute and clean first).
inline bool liesInside(const QString& path, const QString& owner)
{
    if (path.isEmpty() || owner.isEmpty())
        return false;
    const QString outer = QDir::cleanPath(QDir(owner).absolutePath());
    return QDir::cleanPath(QDir(path).absolutePath()).startsWith(outer + QLatin1Char('/'));
}

// The test program's own data folder in Qt's test mode; stops the program
// when test mode is off, where that folder would be the player's.
inline QString testModeDataFolder()
{
    if (!QStandardPaths::isTestModeEnabled())
        qFatal("the test's data folder is asked for while Qt's test mode is off");
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

inline void removeFolderInside(const QString& folder, const QString& owner)
{
    if (!liesInside(folder, owner))
        qFatal("refusing to remove %s: it does not lie inside %s", qPrintable(folder), qPrintable(owner));
    QDir(folder).removeRecursively();
}

}  // namespace testsupport

/*
 * Keeps the list of recently opened saves in QSettings under one key, newest first, at most
 * recentSavesKept long. Paths are stored absolute and cleaned, and compared case-insensitively on
 * Windows only. rememberRecentSave moves a path to the front or inserts it there. forgetRecentSave
 * drops one path, and forgetRecentSaves removes the key entirely.
 */
#include "ui/startup/recent_saves.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>

namespace ui {
namespace {

const QString recentKey = QStringLiteral("recentSaves");

// Windows' file names ignore case: save01.dat and SAVE01.DAT are one file.
constexpr Qt::CaseSensitivity fileNameCase =
#ifdef Q_OS_WIN
    Qt::CaseInsensitive;
#else
    Qt::CaseSensitive;
#endif

QString absolute(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

void removeFrom(QStringList& paths, const QString& path)
{
    paths.erase(std::remove_if(paths.begin(), paths.end(),
                               [&](const QString& p) { return p.compare(path, fileNameCase) == 0; }),
                paths.end());
}

void store(const QStringList& paths)
{
    QSettings().setValue(recentKey, paths);
}

QStringList recentSavesIn(const QSettings& settings)
{
    QStringList paths = settings.value(recentKey).toStringList();
    // Empty entries are dropped before the list is cut to length, so they never take a place.
    paths.removeAll(QString());
    return paths.mid(0, recentSavesKept);
}

}  // namespace

QStringList recentSaves()
{
    return recentSavesIn(QSettings());
}

void rememberRecentSave(const QString& path, QSettings& settings)
{
    QStringList paths = recentSavesIn(settings);
    const QString wanted = absolute(path);
    // This compares exactly, while removeFrom follows the platform's case rule. On Windows,
    // "C:/SAVE01.DAT" against a stored "C:/save01.dat" therefore goes on: the old entry is removed
    // and the new spelling goes to the front.
    if (!paths.isEmpty() && paths.front() == wanted)
        return;  // the settings file is not rewritten for nothing
    removeFrom(paths, wanted);
    paths.prepend(wanted);
    // The cut keeps the oldest entry out once the list would exceed recentSavesKept.
    settings.setValue(recentKey, paths.mid(0, recentSavesKept));
}

void forgetRecentSave(const QString& path)
{
    QStringList paths = recentSaves();
    // The path is made absolute the same way as when it was stored, so a relative path still finds
    // its entry.
    removeFrom(paths, absolute(path));
    store(paths);
}

void forgetRecentSaves()
{
    QSettings().remove(recentKey);
}

}  // namespace ui

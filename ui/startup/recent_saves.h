#pragma once
// 最近读取: the saves opened last, newest first, kept in the user's settings.

#include <QString>
#include <QStringList>

class QSettings;

namespace ui {

inline constexpr int recentSavesKept = 10;

// Newest first; files that are gone stay until the player removes them.
QStringList recentSaves();
// Puts `path` first (once), keeping recentSavesKept, in `settings`: the
// file is written with their other changes, once.
void rememberRecentSave(const QString& path, QSettings& settings);
void forgetRecentSave(const QString& path);
void forgetRecentSaves();

}  // namespace ui

#pragma once
// 最近读取: the saves opened last, newest first, kept in the user's settings.

#include <QString>
#include <QStringList>

namespace ui {

inline constexpr int recentSavesKept = 10;

// Newest first; files that are gone stay until the player removes them.
QStringList recentSaves();
// Puts `path` first (once), keeping recentSavesKept.
void rememberRecentSave(const QString& path);
void forgetRecentSave(const QString& path);
void forgetRecentSaves();

}  // namespace ui

#pragma once
// The folder of the last save opened, kept across runs in the user's
// settings so that the open dialog starts there.

#include <QString>

class QSettings;

namespace ui {

// The folder of the last save opened; before the first one (or when that
// folder is gone) the user's documents folder.
QString rememberedSaveFolder();

// Remembers the folder that holds `savePath`; in `settings`, the file is
// written with their other changes, once.
void rememberSaveFolder(const QString& savePath);
void rememberSaveFolder(const QString& savePath, QSettings& settings);

}  // namespace ui

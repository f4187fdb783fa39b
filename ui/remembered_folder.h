#pragma once
// The folder of the last save opened, kept across runs in the user's settings
// so that the open dialog starts there.

#include <QString>

namespace ui {

// Empty when no save has been opened yet (or the settings cannot be read).
QString rememberedSaveFolder();

// Remembers the folder that holds `savePath`.
void rememberSaveFolder(const QString& savePath);

}  // namespace ui

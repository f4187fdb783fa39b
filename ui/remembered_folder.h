#pragma once
// What the editor keeps across runs in the user's settings: the folder of the
// last save opened, so that the open dialog starts there, and where the
// window was when it was closed.

#include <QPoint>
#include <QString>
#include <optional>

namespace ui {

// The folder of the last save opened; before the first one (or when that
// folder is gone) the user's documents folder.
QString rememberedSaveFolder();

// Remembers the folder that holds `savePath`.
void rememberSaveFolder(const QString& savePath);

// Nothing before the window was first closed.
std::optional<QPoint> rememberedWindowPosition();
void rememberWindowPosition(const QPoint& position);

}  // namespace ui

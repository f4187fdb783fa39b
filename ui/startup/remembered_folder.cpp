/*
 * Keeps the folder of the last opened save under one settings key, and returns it while it still
 * exists, otherwise the user's documents folder.
 */
#include "ui/startup/remembered_folder.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace ui {
namespace {

const QString folderKey = QStringLiteral("lastSaveFolder");

}  // namespace

QString rememberedSaveFolder()
{
    const QString folder = QSettings().value(folderKey).toString();
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void rememberSaveFolder(const QString& savePath)
{
    // These settings are written when they go out of scope at the end of this call.
    QSettings settings;
    rememberSaveFolder(savePath, settings);
}

void rememberSaveFolder(const QString& savePath, QSettings& settings)
{
    // The path without its file name, made absolute, so a relative savePath is resolved against
    // the current directory.
    const QString folder = QFileInfo(savePath).absolutePath();
    // Unchanged most of the time; then the settings file is not rewritten.
    if (settings.value(folderKey).toString() != folder)
        settings.setValue(folderKey, folder);
}

}  // namespace ui

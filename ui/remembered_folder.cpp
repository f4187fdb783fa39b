#include "ui/remembered_folder.h"

#include <QFileInfo>
#include <QSettings>

namespace ui {
namespace {

const QString folderKey = QStringLiteral("lastSaveFolder");

}  // namespace

QString rememberedSaveFolder()
{
    return QSettings().value(folderKey).toString();
}

void rememberSaveFolder(const QString& savePath)
{
    const QString folder = QFileInfo(savePath).absolutePath();
    QSettings settings;
    // Unchanged most of the time; then the settings file is not rewritten.
    if (settings.value(folderKey).toString() != folder)
        settings.setValue(folderKey, folder);
}

}  // namespace ui

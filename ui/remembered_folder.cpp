/*
 * Keeps the last save folder and the window position in the application's QSettings, so they carry
 * over to the next run. A remembered folder is used only while it is still a directory; otherwise
 * the user's Documents folder is offered.
 */
#include "ui/remembered_folder.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace ui {
namespace {

const QString folderKey = QStringLiteral("lastSaveFolder");
const QString windowPositionKey = QStringLiteral("windowPosition");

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
    const QString folder = QFileInfo(savePath).absolutePath();
    QSettings settings;
    // Unchanged most of the time; then the settings file is not rewritten.
    if (settings.value(folderKey).toString() != folder)
        settings.setValue(folderKey, folder);
}

std::optional<QPoint> rememberedWindowPosition()
{
    const QVariant position = QSettings().value(windowPositionKey);
    // A missing value or one that cannot become a point gives nullopt rather than some default
    // point.
    if (!position.canConvert<QPoint>())
        return std::nullopt;
    return position.toPoint();
}

void rememberWindowPosition(const QPoint& position)
{
    QSettings().setValue(windowPositionKey, position);
}

}  // namespace ui

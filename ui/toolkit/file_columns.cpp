/*
 * Rewrites the display text of the size, type and date columns of a QFileSystemModel behind the
 * proxy, reading each row's file info from the source model. The name column, other roles and a
 * source that is not a file model pass through unchanged.
 */
#include "ui/toolkit/file_columns.h"

#include <QFileSystemModel>
#include <QLocale>

namespace ui {
namespace {

enum Column { nameColumn, sizeColumn, typeColumn, dateColumn };

}  // namespace

QString FileColumns::sizeText(qint64 bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 字节").arg(bytes);
    const char* const units[] = {"KB", "MB", "GB", "TB"};
    double value = double(bytes) / 1024.0;
    std::size_t unit = 0;
    // Divides by 1024 per unit and stops at TB; 3221225472 bytes gives 3072, then 3, so "3.0 GB".
    while (value >= 1024.0 && unit + 1 < std::size(units)) {
        value /= 1024.0;
        ++unit;
    }
    return QStringLiteral("%1 %2").arg(QLocale().toString(value, 'f', 1), QLatin1String(units[unit]));
}

QVariant FileColumns::data(const QModelIndex& index, int role) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || !index.isValid() || index.column() == nameColumn)
        return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    const QFileInfo info = files->fileInfo(source);
    switch (index.column()) {
    case sizeColumn:
        // Folders get no size text.
        return info.isDir() ? QString() : sizeText(info.size());
    case typeColumn:
        if (info.isDir())
            return QStringLiteral("文件夹");
        return info.suffix().isEmpty() ? QStringLiteral("文件") : QStringLiteral("%1 文件").arg(info.suffix());
    case dateColumn:
        return dateTimeText(files->lastModified(source));
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

QString dateTimeText(const QDateTime& when)
{
    return when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace ui

/*
 * Turns a version's taken time into display text, from a given time or from a file, where the
 * history's recorded time wins over the file's modified time.
 */
#include "ui/history/version_time.h"

#include <QFileInfo>

#include "io/save_history.h"
#include "ui/toolkit/file_columns.h"

namespace ui {

QString versionTimeText(const QDateTime& taken)
{
    return dateTimeText(taken);
}

QString versionTimeText(const QString& versionFile)
{
    const QFileInfo info(versionFile);
    const std::optional<io::HistoryVersion> copy = io::SaveHistory::versionNamed(info.fileName());
    return versionTimeText(copy ? copy->takenUtc : info.lastModified());
}

}  // namespace ui

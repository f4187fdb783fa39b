#include "io/kept_versions.h"

#include <QFileInfo>

#include "io/file_access.h"
#include "io/save_file_io.h"

namespace io {

std::vector<KeptVersion> keptVersions(const SaveHistory& history, const QString& savePath)
{
    std::vector<KeptVersion> kept;
    const QString backup = backupPathFor(savePath);
    const QFileInfo backupInfo(backup);
    // Read as a restore reads it: a link at the .bak's name is never followed.
    const bool backupListed = backupInfo.isFile() && !backupInfo.isSymLink();
    if (backupListed)
        kept.push_back({backup, backupInfo.lastModified(), std::nullopt, false});
    const ReadResult backupBytes = backupListed ? readOwnFile(backup) : ReadResult{};
    // An unreadable .bak stands as a version of its own.
    bool backupFound = !backupListed || !backupBytes.ok();
    for (const HistoryVersion& copy : history.versions(savePath)) {
        KeptVersion& version = kept.emplace_back(KeptVersion{copy.file, copy.takenUtc, copy.origin, false});
        // Only a copy of the same size can hold the .bak's version: the rest are not read.
        if (!backupFound && QFileInfo(copy.file).size() == static_cast<qint64>(backupBytes.bytes.size()) &&
            readOwnFile(copy.file).bytes == backupBytes.bytes)
            backupFound = version.backupHoldsItToo = true;
    }
    if (backupListed && backupBytes.ok() && backupFound)
        kept.erase(kept.begin());
    return kept;
}

int keptVersionCount(const SaveHistory& history, const QString& savePath)
{
    return static_cast<int>(keptVersions(history, savePath).size());
}

QString keptVersionsPhrase(int count)
{
    if (count == 0)
        return QStringLiteral("修改器没有保存过这个存档的其他版本");
    return QStringLiteral("修改器保存着这个存档的 %1 个版本（.bak 备份和历史存档）").arg(count);
}

}  // namespace io

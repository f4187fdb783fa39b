#pragma once
// The versions of a save the editor keeps: the .bak beside it and the copies
// in its history, each version once. 历史存档 lists them, and 存档一览 and
// the messages count them, from this one list.

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "io/save_history.h"

namespace io {

struct KeptVersion {
    QString file;                                  // the .bak or a history copy
    QDateTime taken;                               // a copy's time taken; the .bak's last change
    std::optional<HistoryVersion::Origin> origin;  // none for the .bak
    bool backupHoldsItToo = false;                 // a copy whose version the .bak holds as well
};

// Newest first: the .bak (every Save and restore replaces it, so no copy is
// newer), then the history's copies in its own order. A .bak that holds the
// version of a copy is that copy's row, which says so. The .bak counts only
// as a regular file of its own, the way a restore reads it: a link, folder
// or FIFO at its name is no version. Whether or not the save can be read.
std::vector<KeptVersion> keptVersions(const SaveHistory& history, const QString& savePath);

// How many versions keptVersions() lists.
int keptVersionCount(const SaveHistory& history, const QString& savePath);

// "修改器保存着这个存档的 3 个版本（.bak 备份和历史存档）": the words every
// count of kept versions is told in, and those for none.
QString keptVersionsPhrase(int count);

}  // namespace io

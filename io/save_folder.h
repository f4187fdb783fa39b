#pragma once
// The saves of a folder at a glance: every *.dat file with its time and size
// and, once read, what it holds (save::previewOf) or why it cannot be read,
// and how many versions of it the editor keeps. Nothing is opened for
// editing and nothing is written.

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <optional>
#include <vector>

#include "io/save_history.h"
#include "save/save_preview.h"

namespace io {

struct SaveFolderEntry {
    QString path;  // absolute
    QDateTime modified;
    qint64 size = 0;
    bool read = false;                         // whether readSaveFolderEntry() ran
    std::optional<save::SavePreview> preview;  // what the save holds, when it could be read
    QString error;                             // otherwise why not, in Chinese
    int versionsKept = 0;                      // the .bak and the copies in the history
};

// The *.dat files of `folder` (any case of the extension), not yet read,
// in the order of their paths. Folders are left out; FIFOs, sockets and broken
// links are listed, to be told as unreadable.
std::vector<SaveFolderEntry> listSaveFolder(const QString& folder);

// Reads the entry's file (as the load reads it, never blocking on a FIFO)
// and counts the versions `history` keeps of it.
void readSaveFolderEntry(SaveFolderEntry& entry, const SaveHistory& history);

}  // namespace io

Q_DECLARE_METATYPE(io::SaveFolderEntry)

#include "io/save_folder.h"

#include <QDir>
#include <QFileInfo>

#include "io/kept_versions.h"
#include "io/save_file_io.h"

namespace io {

std::vector<SaveFolderEntry> listSaveFolder(const QString& folder)
{
    std::vector<SaveFolderEntry> entries;
    const QDir dir(folder);
    // QDir::System lists FIFOs, sockets, devices and broken links too.
    for (const QFileInfo& info :
         dir.entryInfoList({QStringLiteral("*.dat")}, QDir::Files | QDir::System | QDir::Hidden, QDir::Name)) {
        SaveFolderEntry entry;
        entry.path = info.absoluteFilePath();
        entry.modified = info.lastModified();
        entry.size = info.size();
        entries.push_back(std::move(entry));
    }
    return entries;
}

void readSaveFolderEntry(SaveFolderEntry& entry, const SaveHistory& history)
{
    const ReadResult read = readSaveFile(entry.path);
    entry.read = true;
    entry.preview.reset();
    entry.error = read.error;
    if (read.ok()) {
        entry.size = static_cast<qint64>(read.bytes.size());
        entry.preview = save::previewOf(read.bytes);
    }
    entry.versionsKept = keptVersionCount(history, entry.path);
}

}  // namespace io

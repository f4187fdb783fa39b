/*
 * Lists a folder's .dat files quickly, then fills in each entry when asked: listSaveFolder records
 * only paths, times and sizes, and readSaveFolderEntry later reads one file through readSaveFile,
 * storing its preview or error and its kept-version count.
 */
#include "io/save_folder.h"

#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

#include "io/kept_versions.h"
#include "io/save_file_io.h"

namespace io {

std::vector<SaveFolderEntry> listSaveFolder(const QString& folder)
{
    std::vector<SaveFolderEntry> entries;
    // QDir::System lists FIFOs, sockets, devices and broken links too. The
    // extension is matched by hand: a name filter compiles a pattern.
    QDirIterator files(folder, QDir::Files | QDir::System | QDir::Hidden);
    while (files.hasNext()) {
        files.next();
        // The suffix test ignores case, so "A.DAT" and "b.Dat" both pass.
        if (!files.fileName().endsWith(QLatin1StringView(".dat"), Qt::CaseInsensitive))
            continue;
        const QFileInfo info = files.fileInfo();
        SaveFolderEntry entry;
        entry.path = info.absoluteFilePath();
        entry.modified = info.lastModified();
        entry.size = info.size();
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(),
              [](const SaveFolderEntry& a, const SaveFolderEntry& b) { return a.path < b.path; });
    return entries;
}

void readSaveFolderEntry(SaveFolderEntry& entry, const SaveHistory& history)
{
    const ReadResult read = readSaveFile(entry.path);
    entry.read = true;
    // Cleared first, so a re-read that now fails drops an earlier preview.
    entry.preview.reset();
    entry.error = read.error;
    if (read.ok()) {
        // The bytes actually read replace the listed, possibly stale, size.
        entry.size = static_cast<qint64>(read.bytes.size());
        entry.preview = save::previewOf(read.bytes);
    }
    entry.versionsKept = keptVersionCount(history, entry.path);
}

}  // namespace io

#pragma once
// Reading a save whole and writing it back safely, with its backup.
//
// Writes go to a temporary file in the same folder that then replaces the
// target, so a crash, a killed process or a full disk leaves either the old
// file or the new one, never a torn one.

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

#include "io/file_access.h"
#include "io/save_history.h"
#include "save/editing_state.h"

namespace io {

// Reads a whole save. Refuses what readRegularFile() refuses and a file too
// short to hold every field the editor uses.
ReadResult readSaveFile(const QString& path);

QString backupPathFor(const QString& savePath);

// Whether the save file now holds something other than what the editor
// loaded or last wrote (another program wrote it meanwhile). A file that is
// gone or cannot be read counts as unchanged: Save tells about it itself.
bool changedOnDisk(const save::EditingState& state, const QString& savePath);

struct SaveOutcome {
    WriteResult backup;
    WriteResult history;
    WriteResult save;
};

// The one way the editor replaces a save with `bytes`. First it checks that
// nothing stops the save (a name too long for the backup, a save that
// cannot be read or replaced): then nothing is written. Otherwise the file
// as it is now goes to the backup (beside it, with its permissions and
// owner, replacing whatever is at the backup's name) and, unless the editor
// wrote those bytes itself, to the history; then `bytes` replace the save
// atomically, with its permissions and owner. A failed backup or history
// copy does not stop the save. `editorsView` is the file as the editor last
// read or wrote it: the history tells a version that differs as another
// program's.
SaveOutcome replaceSave(const QString& savePath, std::span<const std::uint8_t> bytes,
                        std::span<const std::uint8_t> editorsView, SaveHistory& history);

// Merges the pending edits into the image and writes it with replaceSave().
// A failed save keeps the merged image and every pending edit.
SaveOutcome saveWithBackup(save::EditingState& state, const QString& savePath, const save::CampaignValues& campaign,
                           SaveHistory& history);

}  // namespace io

#pragma once
// Reading a save whole and writing it back safely, with its backup.
//
// Writes go to a temporary file in the same folder that then replaces the
// target, so a crash, a killed process or a full disk leaves either the old
// file or the new one, never a torn one.

#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "io/file_access.h"
#include "save/editing_state.h"

namespace io {

// Reads a whole save. Refuses what readRegularFile() refuses and a file too
// short to hold every field the editor uses.
ReadResult readSaveFile(const QString& path);

// Replaces (or creates) the file atomically, keeping its permissions and,
// where allowed, its owner. A file that is read-only is not replaced,
// whoever runs the editor.
WriteResult writeFileAtomically(const QString& path, std::span<const std::uint8_t> bytes);

QString backupPathFor(const QString& savePath);

// Whether the save file now holds something other than what the editor
// loaded or last wrote (another program wrote it meanwhile). A file that is
// gone or cannot be read counts as unchanged: Save tells about it itself.
bool changedOnDisk(const save::EditingState& state, const QString& savePath);

struct SaveOutcome {
    WriteResult backup;
    WriteResult save;
    // What the save file held just before this Save replaced it; empty when
    // there was no file or it was not replaced.
    std::optional<std::vector<std::uint8_t>> replaced;
};

// Reads the save file as it is now and backs those bytes up (beside it,
// with its permissions and owner, never through a link at the backup's
// name), merges the pending edits into the image and writes it to the save.
// A failed backup does not stop the save; a save file that cannot be read,
// or a name too long for the backup, stops it before anything is written.
// A failed save keeps the merged image and every pending edit.
SaveOutcome saveWithBackup(save::EditingState& state, const QString& savePath, const save::CampaignValues& campaign);

}  // namespace io

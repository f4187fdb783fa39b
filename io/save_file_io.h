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

#include "save/editing_state.h"

namespace io {

struct ReadResult {
    std::vector<std::uint8_t> bytes;
    QString error;  // empty on success; otherwise why the file was refused, in Chinese
    bool ok() const { return error.isEmpty(); }
};

// Reads a whole save. Refuses a folder, a file that cannot be read and a file
// too short to hold every field the editor uses.
ReadResult readSaveFile(const QString& path);

struct WriteResult {
    QString error;  // empty on success
    bool ok() const { return error.isEmpty(); }
};

// Replaces (or creates) the file atomically, keeping its permissions. A file
// that is read-only is not replaced, whoever runs the editor.
WriteResult writeFileAtomically(const QString& path, std::span<const std::uint8_t> bytes);

QString backupPathFor(const QString& savePath);

struct SaveOutcome {
    WriteResult backup;
    WriteResult save;
};

// Backs up what the save file holds (the image as it stood before this Save,
// unless an earlier write failed), merges the pending edits into the image
// and writes it to the save. A failed backup does not stop the save; a failed
// save keeps the merged image and every pending edit.
SaveOutcome saveWithBackup(save::EditingState& state, const QString& savePath, const save::CampaignValues& campaign);

}  // namespace io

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

// Reads a version the editor keeps (a history copy, the backup) as
// readOwnFile() does, never through a link, refused as readSaveFile()
// refuses a file too short.
ReadResult readKeptVersion(const QString& path);

QString backupPathFor(const QString& savePath);

// Whether the save file now holds something other than what the editor
// loaded or last wrote (another program wrote it meanwhile). A file that is
// gone or cannot be read counts as unchanged: Save tells about it itself.
bool changedOnDisk(const save::EditingState& state, const QString& savePath);

// Why a save is replaced. A Save keeps the file in the history unless it is
// the editor's own last write (or was kept in this run); a restore keeps it
// unless a copy holds it, even the editor's own write, as a copy taken
// before a restore.
enum class ReplaceReason { save, restore };

struct SaveOutcome {
    WriteResult backup;
    WriteResult history;
    WriteResult save;
    ReplaceReason reason = ReplaceReason::save;  // what the player is told it was: a Save or a restore
};

// The one way the editor replaces a save with `bytes`, keeping every version
// on disk (the rule and its steps are told where it is defined). The file as
// it is now goes to the backup (beside it, with its permissions and owner,
// replacing whatever file or link is at the backup's name) and, as `reason`
// says, to the history; the backup's own version goes to the
// history unless a copy holds it; then `bytes` replace the save atomically,
// with its permissions and owner. `editorsView` is the file as the editor
// last read or wrote it: the history tells a version that differs as
// another program's.
SaveOutcome replaceSave(const QString& savePath, std::span<const std::uint8_t> bytes,
                        std::span<const std::uint8_t> editorsView, SaveHistory& history,
                        ReplaceReason reason = ReplaceReason::save);

// What the player is told after replaceSave(), in Chinese, each failed step
// with its next step: empty when every step did what it should.
// `keptOnFailure` says what stays when the save was not written.
QString outcomeText(const QString& savePath, const SaveOutcome& outcome, const QString& keptOnFailure,
                    const QString& historyFolder);

// What a refused load adds about those versions: how many there are and
// where to find them, or that there are none. Empty for a file that is no
// save at all (a folder, a FIFO, a device).
QString keptVersionsSentence(const SaveHistory& history, const QString& savePath, FileProblem whyRefused);

}  // namespace io

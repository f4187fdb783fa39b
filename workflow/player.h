#pragma once
// What the file workflow asks the player and tells them. The window answers
// with its message boxes; the tests answer from a script. Each question names
// its answers as a type of its own, so no answer can be taken for another.

#include <QString>
#include <cstdint>
#include <span>

#include "workflow/conflict_report.h"

namespace workflow {

// Before another save is opened or the window closes, with edits Save would write.
enum class UnsavedEditsAnswer { save, discard, cancel };

// The save was deleted or moved away since it was read.
enum class GoneSaveAnswer { writeAnew, cancel };

// Another program (the game's autosave, a second editor) wrote the save since
// the editor read it.
enum class NewerFileAnswer { rebase, overwrite, reload, cancel };

// A kept version is about to be put back.
enum class RestoreAnswer { restore, saveThenRestore, discardThenRestore, cancel };

// A file that could not be opened, for which the editor keeps versions.
enum class UnreadableAnswer { openHistory, close };

struct NewerFile {
    QString savePath;
    // What the newer file holds, as the game and the player changed it; empty
    // when it cannot be read (then `unreadable` says why and it cannot be
    // rebased on).
    std::span<const std::uint8_t> loaded;  // the file as the editor last read or wrote it
    std::span<const std::uint8_t> onDisk;  // the file as it is now
    std::span<const std::uint8_t> mine;    // what Save would write over it
    QString unreadable;
    // Both sides and what each answer keeps; empty when the file cannot be read.
    ConflictReport conflict;
};

// 另存为 or 复制为… names a file that exists: it is replaced only when the
// player says so, and then as Save replaces a save (its version kept first).
struct ReplaceQuestion {
    QString path;
    std::span<const std::uint8_t> onDisk;  // the file as it is now; empty when unreadable
    QString unreadable;                    // why `onDisk` is empty
};

struct RestoreQuestion {
    QString savePath;
    QString taken;                          // when the version was taken, as the history shows it
    std::span<const std::uint8_t> now;      // the save as it is now; empty when unreadable
    std::span<const std::uint8_t> version;  // the bytes that will be put back
    QString nowUnreadable;                  // why `now` is empty
    bool editsPending = false;
    QString openSave;  // the save open in the editor, whose edits those are; empty for none
};

class Player {
public:
    virtual ~Player() = default;

    virtual UnsavedEditsAnswer saveEditsFirst(const QString& savePath) = 0;
    virtual GoneSaveAnswer saveIsGone(const QString& savePath) = 0;
    virtual NewerFileAnswer newerFile(const NewerFile& question) = 0;
    virtual RestoreAnswer confirmRestore(const RestoreQuestion& question) = 0;
    // True to replace the file the player named (its version is kept first).
    virtual bool replaceExisting(const ReplaceQuestion& question) = 0;
    // A file that does not look like a save: true to open it anyway. `reason`
    // says why, in the player's words.
    virtual bool openAnyway(const QString& path, const QString& reason) = 0;
    // The same for a kept version, taken at `taken`, about to be put back.
    virtual bool restoreAnyway(const QString& taken, const QString& reason) = 0;
    // A file that cannot be opened, of which the editor keeps versions:
    // `text` says why and how many.
    virtual UnreadableAnswer cannotOpen(const QString& text) = 0;
    // A step that did not do what it should: the title of the command and what
    // to do next.
    virtual void tell(const QString& title, const QString& text) = 0;
};

}  // namespace workflow

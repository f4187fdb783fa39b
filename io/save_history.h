#pragma once
// Numbered copies of the versions of a save that the editor replaces, kept
// in the user's data folder, so that a player can go back further than the
// one `.bak`.
//
// Each save has a folder of its own: the save's name and a short hash of its
// real path (links resolved), so that same-named saves in different folders
// never meet and a save reached through a link shares its history. A copy's
// name holds a number that only grows within its folder, the UTC time and
// where the version came from; the newest copies are those with the highest
// numbers, whatever the clock said. Copies are numbered under a lock of the
// folder, so two editors never give two copies one number.
//
// The history reads, lists, counts and removes only its own regular files:
// a link, FIFO, socket, device or folder at a copy's name (or a link where
// the save's folder should be) is never opened, listed or removed. A version
// is kept once: a copy that holds it already stands for it.

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "io/file_access.h"

namespace io {

// How many distinct versions a save's copies keep; the oldest go first, and
// a second copy of one version goes whenever the rotation runs.
inline constexpr int historyCopiesKept = 50;

// The highest number the editor gives a copy. A file named with a higher
// one is not the editor's: it is neither listed, counted nor removed.
inline constexpr quint64 highestCopyNumber = 999'999'999'999;

// The folder of the editor's own files: the application's local data
// folder, or the one a green editor keeps next to the program (useDataFolder).
QString dataFolder();
// From now on, the editor's own files live in `folder` (empty: the user's).
void useDataFolder(const QString& folder);

// <dataFolder()>/history: the folder holding one folder per save path.
QString defaultHistoryRoot();

struct HistoryVersion {
    QString file;
    QDateTime takenUtc;
    quint64 sequence = 0;
    enum class Origin {
        beforeEditorSave,  // the file as it was before one of the editor's Saves
        otherProgram,      // a version another program wrote after the editor read the file
        beforeRestore,     // the file as it was before the editor put an older version back
    } origin = Origin::beforeEditorSave;
};

class SaveHistory {
public:
    using Clock = std::function<QDateTime()>;

    // An empty root means defaultHistoryRoot(), looked up when first needed;
    // an empty clock means the system's.
    explicit SaveHistory(QString root = {}, Clock clock = {});

    // The folder for the save: named after its real path, links resolved.
    QString folderFor(const QString& savePath) const;

    // The copies of the save, newest first (by number, then name). Files in
    // its folder that the editor did not name are not among them; copies in
    // the folder named after the path as typed (where an earlier editor kept
    // them when the save was reached through a link) are.
    std::vector<HistoryVersion> versions(const QString& savePath) const;

    // Whether one of the save's copies holds exactly `bytes`.
    bool holds(const QString& savePath, std::span<const std::uint8_t> bytes) const;

    // The lock of a save's folder, held while it lives, so that keep() inside
    // one replacement of the save numbers its copies without locking again.
    class Lock {
    public:
        Lock() = default;
        Lock(Lock&& other) noexcept;
        Lock& operator=(Lock&& other) noexcept;
        ~Lock();
        const WriteResult& result() const { return result_; }
        // Another program (another editor) held the folder past the wait:
        // whatever was to use the history writes nothing.
        bool heldElsewhere() const { return result_.problem == FileProblem::folderInUse; }

    private:
        friend class SaveHistory;
        void release();
        SaveHistory* history_ = nullptr;
        std::unique_ptr<FolderLock> lock_;
        WriteResult result_;
    };

    // Takes the lock of the save's folder (making the folder), waiting at
    // most folderLockPatienceMs for another program that holds it.
    Lock lock(const QString& savePath);

    // When a copy is made of the file about to be replaced.
    enum class When {
        notTheEditorsOwn,  // unless it is the editor's own last write, or was kept in this run (a Save)
        notKeptAlready,    // unless a copy holds it (a restore; a backup about to be replaced)
    };

    // Keeps `bytes`, what the save holds just before the editor replaces it,
    // as a new copy when `when` says so and no copy holds them. Made once:
    // a copy put in place whose folder the system did not confirm on disk
    // counts as made and is told as a failure, never written again under
    // another number. A folder that cannot be listed is refused. Then drops
    // the editor's second copies of a version and its copies beyond the
    // newest historyCopiesKept versions, nothing else.
    WriteResult keep(const QString& savePath, std::span<const std::uint8_t> bytes, HistoryVersion::Origin origin,
                     When when = When::notTheEditorsOwn);

    // The editor wrote `bytes` to the save: when the next Save finds them
    // there, they need no copy.
    void wrote(const QString& savePath, std::span<const std::uint8_t> bytes);

    // The name a copy gets, and the copy a name stands for (none for a file
    // the editor did not name).
    static QString copyName(const HistoryVersion& version);
    static std::optional<HistoryVersion> versionNamed(const QString& fileName);

private:
    QString root() const;
    QString folderNamedFor(const QString& path) const;
    WriteResult keepLocked(const QString& folder, const std::vector<HistoryVersion>& copies,
                           std::span<const std::uint8_t> bytes, HistoryVersion::Origin origin,
                           const FileStamp& permissions) const;
    void dropOldCopies(const QString& folder) const;

    QString root_;
    Clock clock_;
    // Per save path, the bytes that need no copy: the editor's last write
    // there, or the version last kept.
    QHash<QString, std::vector<std::uint8_t>> safe_;
    // The folder whose lock a Lock of this history holds.
    QString lockedFolder_;
    // The folders whose every folder above was synced in this run.
    QSet<QString> foldersOnDisk_;
};

}  // namespace io

#pragma once
// The platform's own file calls behind reading and atomic replacing, so that
// every failure keeps its cause (errno, GetLastError()).

#include <QString>
#include <cstdint>
#include <optional>
#include <functional>
#include <span>
#include <vector>

#include "io/file_errors.h"

namespace io {

struct ReadResult {
    std::vector<std::uint8_t> bytes;
    QString error;  // empty on success; otherwise why the file was refused, in Chinese
    FileProblem problem = FileProblem::none;
    bool ok() const { return error.isEmpty(); }
};

struct WriteResult {
    QString error;  // empty on success; otherwise why nothing was written, in Chinese
    FileProblem problem = FileProblem::none;
    // With an error: the file was put in place all the same, but the system
    // did not confirm that it reached the disk (a folder sync failed, as it
    // does on some shared folders and network mounts).
    bool placed = false;
    bool ok() const { return error.isEmpty(); }
};

// A failed write told by its cause alone, or with the system's detail.
inline WriteResult writeFailure(FileProblem problem, const QString& systemDetail = {})
{
    return {describe(problem, systemDetail), problem};
}

// What a replaced file keeps of the file it stands for: its permission bits
// and, where the system lets the editor, its owner and group (Unix only).
struct FileStamp {
    bool known = false;
    unsigned mode = 0;
    unsigned owner = 0;
    unsigned group = 0;
    bool keepOwner = false;
};

// The stamp of the file at `path` (following links); unknown when there is none.
FileStamp stampOf(const QString& path);

// Reads a regular file whole. Anything else (folder, FIFO, socket, device) is
// refused before it is opened, and it is opened so that nothing can block;
// a file above maximumSaveFileSize is refused without being read.
ReadResult readRegularFile(const QString& path);

// Reads a file only the editor writes (a history copy) as readRegularFile()
// does, except that a link at its name is never followed: it is refused, as
// is anything but a regular file, before anything is opened, and the open
// itself follows no link (O_NOFOLLOW; a reparse point's own data on Windows).
ReadResult readOwnFile(const QString& path);

// Both of the above: a regular file read whole, a link at its name (any
// reparse point on Windows) followed or refused.
ReadResult readFile(const QString& path, bool followLink);

struct OwnFile {
    QString name;
    qint64 size = 0;
};

struct FolderListing {
    std::vector<OwnFile> files;
    QString error;  // empty when the folder was listed, or is not there
    FileProblem problem = FileProblem::none;
    bool ok() const { return error.isEmpty(); }
};

// The regular files in `folder`, hidden ones too, without following a link:
// links, folders, FIFOs, sockets and devices are left out, and a `folder`
// that is itself a link (a reparse point) is refused. A folder that is not
// there holds no files; one that cannot be listed says why.
FolderListing listOwnFiles(const QString& folder);

// What may be at the name a write replaces.
enum class Replacing {
    // The player's file: a link at its name is followed and its target
    // replaced; a read-only file is not replaced, whoever runs the editor.
    playersFile,
    // A file only the editor writes (the backup): whatever is at its name, a
    // link or a read-only file, is itself replaced, never written through.
    editorsFile,
    // A new file of the editor's own: a file at its name is never replaced.
    newFile,
};

// Refuses, before anything is written, a write that replaceFile() would
// refuse for what is at `path` or its folder: a read-only player's file, a
// folder or device at the name, a folder the editor may not write in.
WriteResult checkReplaceable(const QString& path, Replacing replacing);

// Writes `bytes` to a temporary file beside `path` and puts it in place in
// one step, as `replacing` allows. The new file takes `stamp`, when known.
// On every failure the temporary file is gone and `path` is as it was.
WriteResult replaceFile(const QString& path, std::span<const std::uint8_t> bytes, Replacing replacing,
                        const FileStamp& stamp);

struct Replacement {
    QString path;
    std::span<const std::uint8_t> bytes;
    Replacing replacing;
    FileStamp stamp;
    // When set, the file is replaced only as long as it holds these bytes
    // (the version the caller read and kept): should another program write
    // it meanwhile, its version stays and the result says changedDuringSave.
    std::optional<std::span<const std::uint8_t>> ifStillHolding = {};
};

// replaceFile() for several files at once, in about the time of one: every
// file is written beside its target and reaches the disk, then each is put
// in place in the order given, its folder reaching the disk before the next
// is put in place, so that a power loss never keeps a later one without an
// earlier one. A file that fails is not put in place, nor any file after it.
// A file whose folder sync failed is in place (its result says `placed`) and
// counts as failed for the files after it. One result a file.
std::vector<WriteResult> replaceFiles(std::span<const Replacement> files);

// Why replaceFiles() leaves a file that was written well where it was: a
// file before it in the group failed.
WriteResult notPlacedAfterAFailure();

// Nothing when the file at `path` holds exactly `bytes`; changedDuringSave
// when it holds anything else or is gone; why it could not be read otherwise.
WriteResult unchangedSince(const QString& path, std::span<const std::uint8_t> bytes);

// Makes the folder and those above it that are missing, each on disk.
WriteResult makeFolders(const QString& path);

// Makes the entries of every folder above `folder` reach the disk, so that a
// folder made by an earlier run, whose sync failed then, is on disk before a
// file in it counts as kept. Nothing where a move reaches the disk with the
// folders it needs (Windows, MOVEFILE_WRITE_THROUGH).
WriteResult syncFoldersAbove(const QString& folder);

// Makes the entries of `folder` itself reach the disk: a copy found there,
// made by a Save whose sync of it failed, is on disk before it counts as
// kept. Nothing on Windows, as above.
WriteResult syncFolderEntries(const QString& folder);

// Removes a file; one already gone counts as removed.
WriteResult removeFile(const QString& path);

// How long FolderLock waits for another program to let go of its folder.
inline constexpr int folderLockPatienceMs = 2000;

// While it lives, no other editor holding the lock of the same folder runs
// (a lock file in the folder). It waits at most folderLockPatienceMs for a
// lock another program holds, then gives up with FileProblem::folderInUse,
// so that a Save never hangs on a stuck editor. A lock that cannot be taken
// says why. One process takes a folder's lock once: a second FolderLock of
// the same folder would wait for the first and give up.
class FolderLock {
public:
    explicit FolderLock(const QString& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    const WriteResult& result() const { return result_; }

private:
    WriteResult result_;
    long long handle_ = -1;
};

// How one try at a lock went.
enum class LockAttempt { taken, busy, failed };

// Tries `attempt` until it takes the lock or fails, while another program
// holds it trying again every few milliseconds, and gives up (busy) once
// folderLockPatienceMs have passed: the wait of FolderLock on every system.
LockAttempt retryWhileBusy(const std::function<LockAttempt()>& attempt);

// Where a write to `path` lands: the link's target when following links.
QString writeTarget(const QString& path, bool followLink);

// A new name for the temporary file replaceFile() writes beside `target`:
// short, so that a long save name never makes it too long, and hidden on
// Unix by its leading dot (a file left by a killed Save).
QString temporaryPathBeside(const QString& target);

// Whether a file name is that of the temporary file replaceFile() writes.
bool isTemporaryName(const QString& fileName);

// Removes the temporary files of the editor's own naming in `folder` that
// are older than `olderThanSeconds`: left by an editor killed in a Save.
void removeStaleTemporaries(const QString& folder, qint64 olderThanSeconds = 600);

// Whether the system takes a file of this name in its folder, and the
// temporary name replaceFile() would write beside it.
bool nameFits(const QString& path);

// A write past a file-size limit (RLIMIT_FSIZE) fails with EFBIG, told as a
// full disk, instead of killing the process with SIGXFSZ. Called once at
// start-up; nothing on systems without the signal.
void failWritesPastTheFileSizeLimit();

}  // namespace io

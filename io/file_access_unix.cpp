// Reading and replacing files with POSIX calls, so that a FIFO never blocks,
// links are followed only where asked, and the owner survives a replace.

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "io/file_access.h"
#include "io/system_calls.h"

namespace io {

SystemCalls& systemCalls()
{
    static SystemCalls calls{
        [](const char* path, int flags, unsigned mode) { return ::open(path, flags, static_cast<mode_t>(mode)); },
        ::read,
        ::write,
        ::fsync,
        ::close,
        ::rename,
        [](const char* from, const char* to) {
#ifdef Q_OS_LINUX
            return renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_EXCHANGE);
#else
            (void)from;
            (void)to;
            errno = ENOSYS;
            return -1;
#endif
        },
        ::link,
        ::unlink,
        [](const char* path, unsigned mode) { return ::mkdir(path, static_cast<mode_t>(mode)); },
        [](int fd, unsigned mode) { return ::fchmod(fd, static_cast<mode_t>(mode)); },
        [](int fd, unsigned owner, unsigned group) { return ::fchown(fd, owner, group); },
        ::flock,
        [](int fd, bool wait) {
#ifdef Q_OS_LINUX
            const unsigned flags = wait
                ? SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER
                : SYNC_FILE_RANGE_WRITE;
            return sync_file_range(fd, 0, 0, flags);
#else
            (void)fd;
            (void)wait;
            return 0;
#endif
        },
    };
    return calls;
}

namespace {

SystemCalls& sys()
{
    return systemCalls();
}

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

ReadResult readFailure(int error)
{
    return {{}, describeErrno(error), problemFromErrno(error)};
}

WriteResult errnoFailure(int error)
{
    return {describeErrno(error), problemFromErrno(error)};
}

ReadResult refusedKind(const struct stat& st)
{
    if (!S_ISREG(st.st_mode)) {
        const FileProblem kind = S_ISDIR(st.st_mode) ? FileProblem::folder : FileProblem::notRegularFile;
        return {{}, describe(kind), kind};
    }
    if (st.st_size > maximumSaveFileSize)
        return {{}, describe(FileProblem::tooLarge, {}, st.st_size), FileProblem::tooLarge};
    return {};
}

long longestName(const QString& path)
{
    const long limit = pathconf(native(QFileInfo(path).absolutePath()).constData(), _PC_NAME_MAX);
    return limit > 0 ? limit : 255;
}

}  // namespace

FileStamp stampOf(const QString& path)
{
    struct stat st {};
    if (stat(native(path).constData(), &st) != 0)
        return {};
    return {true, static_cast<unsigned>(st.st_mode & 07777), st.st_uid, st.st_gid, true};
}

ReadResult readFile(const QString& path, bool followLink)
{
    const QByteArray name = native(path);
    struct stat st {};
    if ((followLink ? stat(name.constData(), &st) : lstat(name.constData(), &st)) != 0) {
        // Bytes that are no character in the system's encoding (a folder named
        // in GBK, copied from Windows) reach the editor as U+FFFD, and the
        // name no longer leads to the file.
        if (errno == ENOENT && path.contains(QChar::ReplacementCharacter))
            return {{}, describe(FileProblem::undecodableName), FileProblem::undecodableName};
        return readFailure(errno);
    }
    if (ReadResult refused = refusedKind(st); !refused.ok())
        return refused;
    // Non-blocking: should a FIFO take the file's place after the check, the
    // open returns at once instead of waiting for a writer.
    const int fd = sys().open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW), 0);
    if (fd < 0)
        return readFailure(errno);
    ReadResult result;
    if (fstat(fd, &st) != 0)
        result = readFailure(errno);
    else
        result = refusedKind(st);
    // One byte more than the cap shows a file that grew past it meanwhile.
    std::vector<std::uint8_t> bytes(result.ok() ? static_cast<std::size_t>(st.st_size) + 1 : 0);
    std::size_t filled = 0;
    while (result.ok()) {
        if (filled == bytes.size()) {
            if (bytes.size() > static_cast<std::size_t>(maximumSaveFileSize))
                result = {{}, describe(FileProblem::tooLarge, {}, static_cast<qint64>(filled)), FileProblem::tooLarge};
            else
                bytes.resize(std::min(bytes.size() * 2, static_cast<std::size_t>(maximumSaveFileSize) + 1));
            continue;
        }
        const ssize_t got = sys().read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            result = readFailure(errno);
        else if (got == 0)
            break;
        else
            filled += static_cast<std::size_t>(got);
    }
    sys().close(fd);
    if (result.ok()) {
        bytes.resize(filled);
        result.bytes = std::move(bytes);
    }
    return result;
}

FolderListing listOwnFiles(const QString& folder)
{
    FolderListing listing;
    const auto refuse = [&listing](int error) {
        // A link or a file where the folder should be is no folder of the editor's.
        const FileProblem problem =
            error == ELOOP || error == ENOTDIR ? FileProblem::notAFolder : problemFromErrno(error);
        listing.error = problem == FileProblem::notAFolder ? describe(problem) : describeErrno(error);
        listing.problem = problem;
    };
    const int fd = sys().open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC, 0);
    if (fd < 0) {
        if (errno != ENOENT)
            refuse(errno);
        return listing;
    }
    // The stream gets a descriptor of its own, closed with it; the one
    // opened through the table is closed through it.
    const int streamed = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    DIR* const dir = streamed >= 0 ? fdopendir(streamed) : nullptr;
    if (!dir) {
        refuse(errno);
        if (streamed >= 0)
            ::close(streamed);
        sys().close(fd);
        return listing;
    }
    for (;;) {
        errno = 0;
        const dirent* const entry = readdir(dir);
        if (!entry) {
            if (errno != 0)
                refuse(errno);
            break;
        }
        struct stat st {};
        if (fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            listing.files.push_back({QFile::decodeName(entry->d_name), static_cast<qint64>(st.st_size)});
    }
    closedir(dir);
    sys().close(fd);
    if (!listing.ok())
        listing.files.clear();
    return listing;
}

bool nameFits(const QString& path)
{
    const auto length = native(QFileInfo(path).fileName()).size();
    const auto temporary = native(QFileInfo(temporaryPathBeside(path)).fileName()).size();
    return std::max(length, temporary) <= longestName(path);
}

WriteResult checkReplaceable(const QString& path, Replacing replacing)
{
    const QString target = replacing == Replacing::playersFile ? writeTarget(path, true) : path;
    const QByteArray targetName = native(target);
    struct stat existing {};
    if (lstat(targetName.constData(), &existing) == 0) {
        if (replacing == Replacing::newFile)
            return errnoFailure(EEXIST);
        if (S_ISDIR(existing.st_mode))
            return writeFailure(FileProblem::folder);
        if (!(S_ISREG(existing.st_mode) || S_ISLNK(existing.st_mode)))
            return writeFailure(FileProblem::notRegularFile);
        if (replacing == Replacing::playersFile && S_ISREG(existing.st_mode)) {
            // The mode bit, not access(): root may write anything, yet a
            // save the player made read-only stays as it is.
            if (!(existing.st_mode & S_IWUSR))
                return writeFailure(FileProblem::readOnly);
            if (access(targetName.constData(), W_OK) != 0)
                return errnoFailure(errno);
        }
    }
    // The new file is made in the folder and renamed there.
    if (access(native(QFileInfo(target).absolutePath()).constData(), W_OK | X_OK) != 0) {
        const int error = errno;
        return error == EACCES || error == EPERM ? writeFailure(FileProblem::folderNotWritable) : errnoFailure(error);
    }
    return {};
}

namespace {

// A file written beside its target, not yet in place.
struct Staged {
    QByteArray temporary;
    QByteArray target;
    int fd = -1;
    WriteResult result;
};

bool writeAll(int fd, std::span<const std::uint8_t> bytes)
{
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t put = sys().write(fd, bytes.data() + written, bytes.size() - written);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            if (put == 0)
                errno = ENOSPC;
            return false;
        }
        written += static_cast<std::size_t>(put);
    }
    return true;
}

void fail(Staged& staged, const WriteResult& why)
{
    if (staged.fd >= 0)
        sys().close(staged.fd);
    staged.fd = -1;
    if (!staged.temporary.isEmpty())
        sys().unlink(staged.temporary.constData());
    staged.result = why;
}

void fail(Staged& staged, int error)
{
    fail(staged, errnoFailure(error));
}

Staged stage(const Replacement& file)
{
    Staged staged;
    staged.result = checkReplaceable(file.path, file.replacing);
    if (!staged.result.ok())
        return staged;
    staged.target = native(writeTarget(file.path, file.replacing == Replacing::playersFile));
    const QString target = QFile::decodeName(staged.target);
    for (int attempt = 0; staged.fd < 0 && attempt < 16; ++attempt) {
        staged.temporary = native(temporaryPathBeside(target));
        staged.fd =
            sys().open(staged.temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (staged.fd < 0 && errno != EEXIST)
            break;
    }
    if (staged.fd < 0) {
        const int error = errno;
        staged.temporary.clear();  // not ours: another file had that name
        fail(staged, error);
        return staged;
    }
    // Owner first: changing it clears set-id bits that the mode then restores.
    // Only a privileged editor may give a file away; otherwise the file stays ours.
    if (file.stamp.known && file.stamp.keepOwner)
        (void)!sys().fchown(staged.fd, file.stamp.owner, file.stamp.group);
    if ((file.stamp.known && sys().fchmod(staged.fd, file.stamp.mode) != 0) || !writeAll(staged.fd, file.bytes)) {
        fail(staged, errno);
        return staged;
    }
    // The data start on their way now (see replaceFiles()).
    (void)sys().startWriting(staged.fd, false);
    return staged;
}

// A rename or link is on disk only once its folder is: until then a power
// loss may undo it, or keep a later one and not it.
WriteResult syncFolder(const QByteArray& folder)
{
    const int fd = sys().open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0)
        return errnoFailure(errno);
    const int synced = sys().fsync(fd);
    const int error = errno;
    sys().close(fd);
    if (synced != 0)
        return writeFailure(FileProblem::notOnDisk, QString::fromLocal8Bit(std::strerror(error)));
    return {};
}

QByteArray folderOf(const QByteArray& file)
{
    return native(QFileInfo(QFile::decodeName(file)).absolutePath());
}

// Puts the file in place only as long as the target holds `expected`, taking
// the target as it is at that moment: the two names are swapped in one step,
// and what came out is compared with `expected`. Another program's write
// since it was read (in place, or by a rename of its own) is swapped back
// into the target and the editor's file goes. Where the file system cannot
// swap (EINVAL, ENOSYS: some network file systems) or the target is gone
// (ENOENT, then told as changed), the target is read again just before a
// plain rename; a write between that read and the rename would still be
// replaced. False when the file was not put in place (`file` says why).
bool placeUnchanged(Staged& file, std::span<const std::uint8_t> expected)
{
    const char* temporary = file.temporary.constData();
    const char* target = file.target.constData();
    if (sys().exchange(temporary, target) != 0) {
        const int error = errno;
        if (error != EINVAL && error != ENOSYS && error != EOPNOTSUPP && error != ENOENT) {
            fail(file, error);
            return false;
        }
        if (const WriteResult changed = unchangedSince(QFile::decodeName(file.target), expected); !changed.ok()) {
            fail(file, changed);
            return false;
        }
        if (sys().rename(temporary, target) != 0) {
            fail(file, errno);
            return false;
        }
        return true;
    }
    const WriteResult changed = unchangedSince(QFile::decodeName(file.temporary), expected);
    if (changed.ok()) {
        (void)sys().unlink(temporary);  // the version replaced, kept by the caller
        return true;
    }
    // The other program's version (or one that could not be read to tell)
    // goes back; should that fail, it stays under the temporary name.
    if (sys().exchange(temporary, target) != 0 && sys().rename(temporary, target) != 0) {
        const int error = errno;
        file.temporary.clear();
        fail(file, error);
        return false;
    }
    fail(file, changed);
    return false;
}

// Puts a staged file in place as `replacement` says. False when it was not
// (`file` says why).
bool place(Staged& file, const Replacement& replacement)
{
    const char* temporary = file.temporary.constData();
    const char* target = file.target.constData();
    if (replacement.replacing == Replacing::newFile) {
        // Linked in, which fails rather than replace a file that took its
        // name meanwhile; the temporary name then goes.
        if (sys().link(temporary, target) != 0) {
            fail(file, errno);
            return false;
        }
        (void)sys().unlink(temporary);
        return true;
    }
    if (replacement.ifStillHolding)
        return placeUnchanged(file, *replacement.ifStillHolding);
    if (sys().rename(temporary, target) != 0) {
        fail(file, errno);
        return false;
    }
    return true;
}

}  // namespace

std::vector<WriteResult> replaceFiles(std::span<const Replacement> files)
{
    std::vector<Staged> staged;
    staged.reserve(files.size());
    for (const Replacement& file : files)
        staged.push_back(stage(file));
    // Once every file's data are written, the first fsync's journal commit
    // carries all of them and the next fsyncs find nothing left to commit:
    // one commit for the group instead of one a file. The fsyncs below still
    // make each file safe on their own.
    for (const Staged& file : staged)
        if (file.fd >= 0)
            (void)sys().startWriting(file.fd, true);
    for (Staged& file : staged) {
        if (file.fd < 0)
            continue;
        if (sys().fsync(file.fd) != 0) {
            fail(file, errno);
            continue;
        }
        const int closed = sys().close(file.fd);
        file.fd = -1;
        if (closed != 0)
            fail(file, errno);
    }
    // In the order given, each in place and on disk before the next is put
    // in place; after a file that fails, none is. A file put in place whose
    // folder sync failed counts as failed for those after it: nothing says
    // that it will reach the disk before them, so they stay unplaced and the
    // caller keeps the version it holds elsewhere first (replaceSave()'s
    // history copy), then places the next one on its own.
    bool earlierFailed = false;
    std::vector<WriteResult> results;
    for (std::size_t i = 0; i < staged.size(); ++i) {
        Staged& file = staged[i];
        if (file.result.ok() && earlierFailed)
            fail(file, notPlacedAfterAFailure());
        if (file.result.ok() && place(file, files[i])) {
            file.result = syncFolder(folderOf(file.target));
            file.result.placed = !file.result.ok();
        }
        earlierFailed = earlierFailed || !file.result.ok();
        results.push_back(file.result);
    }
    return results;
}

WriteResult makeFolders(const QString& path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    struct stat st {};
    if (stat(native(absolute).constData(), &st) == 0)
        return S_ISDIR(st.st_mode) ? WriteResult{} : writeFailure(FileProblem::notAFolder);
    const QString parent = QFileInfo(absolute).absolutePath();
    if (parent != absolute)
        if (WriteResult made = makeFolders(parent); !made.ok())
            return made;
    if (sys().mkdir(native(absolute).constData(), 0777) != 0 && errno != EEXIST)
        return errnoFailure(errno);
    // The new folder's name is on disk with its parent.
    return syncFolder(native(parent));
}

WriteResult syncFolderEntries(const QString& folder)
{
    return syncFolder(native(QDir::cleanPath(QFileInfo(folder).absoluteFilePath())));
}

WriteResult syncFoldersAbove(const QString& folder)
{
    QString above = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    for (QString next = QFileInfo(above).absolutePath(); next != above; next = QFileInfo(above).absolutePath()) {
        above = next;
        if (WriteResult synced = syncFolder(native(above)); !synced.ok())
            return synced;
    }
    return {};
}

WriteResult removeFile(const QString& path)
{
    if (sys().unlink(native(path).constData()) != 0 && errno != ENOENT)
        return errnoFailure(errno);
    return {};
}

FolderLock::FolderLock(const QString& folder)
{
    // The lock lives in the folder itself, never in one a link leads to.
    struct stat st {};
    if (lstat(native(folder).constData(), &st) == 0 && !S_ISDIR(st.st_mode)) {
        result_ = writeFailure(FileProblem::notAFolder);
        return;
    }
    const QByteArray name = native(folder + QStringLiteral("/.save-editor.lock"));
    handle_ = sys().open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (handle_ < 0) {
        result_ = errnoFailure(errno);
        return;
    }
    int error = 0;
    const LockAttempt outcome = retryWhileBusy([this, &error] {
        if (sys().flock(static_cast<int>(handle_), LOCK_EX | LOCK_NB) == 0)
            return LockAttempt::taken;
        error = errno;
        return error == EWOULDBLOCK || error == EINTR ? LockAttempt::busy : LockAttempt::failed;
    });
    if (outcome != LockAttempt::taken) {
        result_ = outcome == LockAttempt::busy ? writeFailure(FileProblem::folderInUse) : errnoFailure(error);
        sys().close(static_cast<int>(handle_));
        handle_ = -1;
    }
}

FolderLock::~FolderLock()
{
    if (handle_ >= 0)
        sys().close(static_cast<int>(handle_));  // closing releases the lock
}

void failWritesPastTheFileSizeLimit()
{
    signal(SIGXFSZ, SIG_IGN);
}

}  // namespace io

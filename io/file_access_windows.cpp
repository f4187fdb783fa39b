// Reading and replacing files with Win32 calls, through the table of
// io/system_calls.h. A file is written beside its target, flushed, and moved
// into place with MOVEFILE_WRITE_THROUGH, which returns once the move is on
// disk: the backup's move is on disk before the save's. The save is read
// again just before its move, which is refused when another program wrote
// it since the Save read it (Win32 has no swap of two names; ReplaceFileW
// can leave the old file under its backup name alone). A save held open by
// the game without FILE_SHARE_DELETE makes the move fail; that is told as a
// file in use.

#include <qt_windows.h>

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "io/file_access.h"
#include "io/system_calls.h"

namespace io {

SystemCalls& systemCalls()
{
    static SystemCalls calls{
        [](const wchar_t* path, unsigned long access, unsigned long share, unsigned long disposition,
           unsigned long flags) -> void* {
            return CreateFileW(path, access, share, nullptr, disposition, flags, nullptr);
        },
        [](void* file, void* buffer, unsigned long size, unsigned long* done) -> int {
            return ReadFile(file, buffer, size, done, nullptr);
        },
        [](void* file, const void* buffer, unsigned long size, unsigned long* done) -> int {
            return WriteFile(file, buffer, size, done, nullptr);
        },
        [](void* file) -> int { return FlushFileBuffers(file); },
        [](void* file) -> int { return CloseHandle(file); },
        [](const wchar_t* from, const wchar_t* to, unsigned long flags) -> int { return MoveFileExW(from, to, flags); },
        [](const wchar_t* path) -> int { return DeleteFileW(path); },
        [](const wchar_t* path) -> int { return CreateDirectoryW(path, nullptr); },
        [](const wchar_t* path, unsigned long attributes) -> int { return SetFileAttributesW(path, attributes); },
    };
    return calls;
}

namespace {

SystemCalls& sys()
{
    return systemCalls();
}

constexpr qsizetype longestName = 255;  // UTF-16 units in one name (NTFS, FAT32)

// The absolute path in Windows' own form; a long one takes the prefix that
// lifts MAX_PATH (CreateDirectoryW's limit is twelve shorter), as Qt's own
// file calls do.
std::wstring native(const QString& path)
{
    QString absolute = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (absolute.size() >= MAX_PATH - 12 && !absolute.startsWith(QStringLiteral("\\\\?\\"))) {
        if (absolute.startsWith(QStringLiteral("\\\\")))
            absolute.replace(0, 2, QStringLiteral("\\\\?\\UNC\\"));
        else
            absolute.prepend(QStringLiteral("\\\\?\\"));
    }
    return absolute.toStdWString();
}

WriteResult failure(DWORD error)
{
    return {describeWindowsError(error), problemFromWindowsError(error)};
}

// MoveFileEx may report a target that the game holds open without
// FILE_SHARE_DELETE as access denied; opening it for deletion tells a file in
// use apart from one the user may not change.
WriteResult moveFailure(const std::wstring& target, DWORD error)
{
    if (error != ERROR_ACCESS_DENIED)
        return failure(error);
    const HANDLE handle = CreateFileW(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE)
        CloseHandle(handle);
    else if (GetLastError() == ERROR_SHARING_VIOLATION)
        error = ERROR_SHARING_VIOLATION;
    return failure(error);
}

}  // namespace

FileStamp stampOf(const QString&)
{
    return {};  // permission bits and owners are Unix matters
}

namespace {

ReadResult refusedAs(FileProblem kind)
{
    return {{}, describe(kind), kind};
}

}  // namespace

ReadResult readFile(const QString& path, bool followLink)
{
    if (!followLink) {
        const DWORD attributes = GetFileAttributesW(native(path).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            const DWORD error = GetLastError();
            return {{}, describeWindowsError(error), problemFromWindowsError(error)};
        }
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
            return refusedAs(FileProblem::notRegularFile);
    }
    const QFileInfo info(path);
    if (!info.exists())
        return {{}, describe(FileProblem::notFound), FileProblem::notFound};
    if (!info.isFile()) {
        const FileProblem kind = info.isDir() ? FileProblem::folder : FileProblem::notRegularFile;
        return {{}, describe(kind), kind};
    }
    if (info.size() > maximumSaveFileSize)
        return {{}, describe(FileProblem::tooLarge, {}, info.size()), FileProblem::tooLarge};
    // Opened to share everything, deletion and renaming too, so that the
    // game can delete or replace its save while the editor reads it (存档一览
    // reads every save of a folder the game may be writing).
    // Not following a link, a link put at the name meanwhile is opened
    // itself and refused below.
    void* const handle =
        sys().createFile(native(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN | (followLink ? 0 : FILE_FLAG_OPEN_REPARSE_POINT));
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return {{}, describeWindowsError(error), problemFromWindowsError(error)};
    }
    // The basic information alone: GetFileInformationByHandle also asks the
    // volume for its serial number, a round to the mount manager under Wine.
    if (FILE_BASIC_INFO opened{}; !followLink &&
        GetFileInformationByHandleEx(handle, FileBasicInfo, &opened, sizeof opened) &&
        (opened.FileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY))) {
        sys().closeHandle(handle);
        return refusedAs(FileProblem::notRegularFile);
    }
    std::vector<std::uint8_t> data;
    const qint64 readAtMost = maximumSaveFileSize + 1;
    data.resize(static_cast<std::size_t>(std::min<qint64>(info.size() + 1, readAtMost)));
    std::size_t filled = 0;
    for (;;) {
        if (filled == data.size()) {
            if (static_cast<qint64>(data.size()) >= readAtMost)
                break;
            data.resize(static_cast<std::size_t>(std::min<qint64>(static_cast<qint64>(data.size()) * 2, readAtMost)));
        }
        unsigned long got = 0;
        const auto wanted = static_cast<unsigned long>(std::min<std::size_t>(data.size() - filled, 1u << 20));
        if (!sys().readFile(handle, data.data() + filled, wanted, &got)) {
            const DWORD error = GetLastError();
            sys().closeHandle(handle);
            return {{}, describeWindowsError(error), problemFromWindowsError(error)};
        }
        if (got == 0)
            break;
        filled += got;
    }
    sys().closeHandle(handle);
    data.resize(filled);
    if (static_cast<qint64>(data.size()) > maximumSaveFileSize)
        return {{}, describe(FileProblem::tooLarge, {}, static_cast<qint64>(data.size())), FileProblem::tooLarge};
    return {std::move(data), {}, FileProblem::none};
}

FolderListing listOwnFiles(const QString& folder)
{
    FolderListing listing;
    const auto refuse = [&listing](DWORD error) {
        listing.error = describeWindowsError(error);
        listing.problem = problemFromWindowsError(error);
    };
    const std::wstring name = native(folder);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        if (const DWORD error = GetLastError(); error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
            refuse(error);
        return listing;
    }
    // A link or a file where the folder should be is no folder of the editor's.
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        listing.error = describe(FileProblem::notAFolder);
        listing.problem = FileProblem::notAFolder;
        return listing;
    }
    WIN32_FIND_DATAW found{};
    const HANDLE search =
        FindFirstFileExW((name + L"\\*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        if (const DWORD error = GetLastError(); error != ERROR_FILE_NOT_FOUND)
            refuse(error);
        return listing;
    }
    constexpr DWORD notAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
    do {
        if (!(found.dwFileAttributes & notAFile))
            listing.files.push_back({QString::fromWCharArray(found.cFileName),
                                     static_cast<qint64>((quint64(found.nFileSizeHigh) << 32) | found.nFileSizeLow)});
    } while (FindNextFileW(search, &found));
    if (const DWORD error = GetLastError(); error != ERROR_NO_MORE_FILES) {
        refuse(error);
        listing.files.clear();
    }
    FindClose(search);
    return listing;
}

bool nameFits(const QString& path)
{
    const qsizetype temporary = QFileInfo(temporaryPathBeside(path)).fileName().size();
    return std::max(QFileInfo(path).fileName().size(), temporary) <= longestName;
}

WriteResult checkReplaceable(const QString& path, Replacing replacing)
{
    const QFileInfo existing(path);
    if (replacing == Replacing::newFile)
        return existing.exists() || existing.isSymLink() ? writeFailure(FileProblem::other) : WriteResult{};
    if (replacing == Replacing::editorsFile && existing.isSymLink())
        return {};  // the link itself is replaced
    const QFileInfo target(writeTarget(path, replacing == Replacing::playersFile));
    if (target.exists() && !target.isFile())
        return writeFailure(target.isDir() ? FileProblem::folder : FileProblem::notRegularFile);
    // The read-only attribute shows as a missing write permission.
    if (replacing == Replacing::playersFile && target.exists() && !(target.permissions() & QFileDevice::WriteOwner))
        return writeFailure(FileProblem::readOnly);
    return {};
}

namespace {

// A file written beside its target, not yet in place.
struct Staged {
    std::wstring temporary;
    std::wstring target;
    void* file = INVALID_HANDLE_VALUE;
    WriteResult result;
};

bool writeAll(void* file, std::span<const std::uint8_t> bytes)
{
    for (std::size_t written = 0; written < bytes.size();) {
        unsigned long put = 0;
        const auto asked = static_cast<unsigned long>(std::min<std::size_t>(bytes.size() - written, 1u << 20));
        if (!sys().writeFile(file, bytes.data() + written, asked, &put))
            return false;
        if (put == 0) {
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
        written += put;
    }
    return true;
}

void fail(Staged& staged, const WriteResult& why)
{
    if (staged.file != INVALID_HANDLE_VALUE)
        sys().closeHandle(staged.file);
    staged.file = INVALID_HANDLE_VALUE;
    if (!staged.temporary.empty())
        sys().deleteFile(staged.temporary.c_str());
    staged.result = why;
}

void fail(Staged& staged, DWORD error)
{
    fail(staged, failure(error));
}

Staged stage(const Replacement& file)
{
    Staged staged;
    staged.result = checkReplaceable(file.path, file.replacing);
    if (!staged.result.ok())
        return staged;
    const QString target = writeTarget(file.path, file.replacing == Replacing::playersFile);
    staged.target = native(target);
    for (int attempt = 0; staged.file == INVALID_HANDLE_VALUE && attempt < 16; ++attempt) {
        staged.temporary = native(temporaryPathBeside(target));
        staged.file = sys().createFile(staged.temporary.c_str(), GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL);
        if (staged.file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    if (staged.file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        staged.temporary.clear();  // not ours: another file had that name, or none was made
        fail(staged, error);
        return staged;
    }
    if (!writeAll(staged.file, file.bytes))
        fail(staged, GetLastError());
    return staged;
}

// What stands at the backup's name goes as the new backup moves in: a link
// is replaced, never written through, and a read-only backup loses the
// attribute that would stop the move.
void clearEditorsName(const std::wstring& target)
{
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        (void)sys().deleteFile(target.c_str());
    else if (attributes & FILE_ATTRIBUTE_READONLY)
        (void)sys().setFileAttributes(target.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_READONLY});
}

// A failed write-through move may have moved the file all the same (a
// network share that did not confirm the flush): its temporary name is gone.
bool movedAllTheSame(const std::wstring& temporary)
{
    return GetFileAttributesW(temporary.c_str()) == INVALID_FILE_ATTRIBUTES && GetLastError() == ERROR_FILE_NOT_FOUND;
}

WriteResult unconfirmedMove()
{
    WriteResult result = writeFailure(FileProblem::notOnDisk);
    result.placed = true;
    return result;
}

}  // namespace

std::vector<WriteResult> replaceFiles(std::span<const Replacement> files)
{
    std::vector<Staged> staged;
    staged.reserve(files.size());
    for (const Replacement& file : files)
        staged.push_back(stage(file));
    for (Staged& file : staged) {
        if (file.file == INVALID_HANDLE_VALUE)
            continue;
        if (!sys().flushFileBuffers(file.file)) {
            fail(file, GetLastError());
            continue;
        }
        const bool closed = sys().closeHandle(file.file);
        file.file = INVALID_HANDLE_VALUE;
        if (!closed)
            fail(file, GetLastError());
    }
    // In the order given, each in place and on disk before the next is put
    // in place; after a file that fails, none is. A file moved in place whose
    // write-through failed counts as failed for those after it: nothing says
    // that it will reach the disk before them, so they stay unplaced and the
    // caller keeps the version it holds elsewhere first (replaceSave()'s
    // history copy), then places the next one on its own.
    bool earlierFailed = false;
    std::vector<WriteResult> results;
    for (std::size_t i = 0; i < staged.size(); ++i) {
        Staged& file = staged[i];
        if (file.result.ok() && earlierFailed)
            fail(file, notPlacedAfterAFailure());
        // Win32 has no swap of two names: the target is read again just
        // before the move, and a write between that read and the move is
        // still replaced.
        if (file.result.ok() && files[i].ifStillHolding) {
            const QString target = writeTarget(files[i].path, files[i].replacing == Replacing::playersFile);
            if (const WriteResult changed = unchangedSince(target, *files[i].ifStillHolding); !changed.ok())
                fail(file, changed);
        }
        if (file.result.ok()) {
            // A new file never replaces a file that took its name meanwhile.
            const bool newFile = files[i].replacing == Replacing::newFile;
            if (files[i].replacing == Replacing::editorsFile)
                clearEditorsName(file.target);
            const DWORD flags = MOVEFILE_WRITE_THROUGH | (newFile ? 0 : MOVEFILE_REPLACE_EXISTING);
            if (!sys().moveFileEx(file.temporary.c_str(), file.target.c_str(), flags)) {
                const DWORD error = GetLastError();
                if (movedAllTheSame(file.temporary))
                    file.result = unconfirmedMove();
                else
                    fail(file, moveFailure(file.target, error));
            }
        }
        earlierFailed = earlierFailed || !file.result.ok();
        results.push_back(file.result);
    }
    return results;
}

WriteResult syncFoldersAbove(const QString&)
{
    return {};
}

WriteResult syncFolderEntries(const QString&)
{
    return {};
}

WriteResult makeFolders(const QString& path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QFileInfo existing(absolute);
    if (existing.exists())
        return existing.isDir() ? WriteResult{} : writeFailure(FileProblem::notAFolder);
    const QString parent = QFileInfo(absolute).absolutePath();
    if (parent != absolute)
        if (WriteResult made = makeFolders(parent); !made.ok())
            return made;
    if (!sys().createDirectory(native(absolute).c_str()) && GetLastError() != ERROR_ALREADY_EXISTS)
        return failure(GetLastError());
    return {};
}

WriteResult removeFile(const QString& path)
{
    if (sys().deleteFile(native(path).c_str()))
        return {};
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        return {};
    return failure(error);
}

FolderLock::FolderLock(const QString& folder)
{
    // The lock lives in the folder itself, never in one a link leads to.
    if (const DWORD attributes = GetFileAttributesW(native(folder).c_str());
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        result_ = writeFailure(FileProblem::notAFolder);
        return;
    }
    // A lock file opened without sharing: a second editor waits for it.
    const std::wstring name = native(folder + QStringLiteral("/.save-editor.lock"));
    DWORD error = ERROR_SUCCESS;
    const LockAttempt outcome = retryWhileBusy([this, &name, &error] {
        void* const handle = sys().createFile(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, OPEN_ALWAYS,
                                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT);
        if (handle != INVALID_HANDLE_VALUE) {
            handle_ = reinterpret_cast<long long>(handle);
            return LockAttempt::taken;
        }
        error = GetLastError();
        return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ? LockAttempt::busy
                                                                                 : LockAttempt::failed;
    });
    if (outcome == LockAttempt::busy)
        result_ = writeFailure(FileProblem::folderInUse);
    else if (outcome == LockAttempt::failed)
        result_ = failure(error);
}

FolderLock::~FolderLock()
{
    if (handle_ != -1)
        sys().closeHandle(reinterpret_cast<void*>(handle_));
}

void failWritesPastTheFileSizeLimit()
{
    // Windows has no SIGXFSZ: a write past a quota fails with its own error.
}

}  // namespace io

// Reading and replacing files on Windows. QSaveFile puts the new file in
// place with MoveFileEx; a save held open by the game without
// FILE_SHARE_DELETE makes that fail with a sharing violation, which
// GetLastError() still names when the commit returns.

#include <qt_windows.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

#include "io/file_access.h"

namespace io {
namespace {

// QSaveFile's temporary file is the target's name followed by ".XXXXXX".
constexpr qsizetype temporarySuffixLength = 7;
constexpr qsizetype longestName = 255;  // UTF-16 units in one name (NTFS, FAT32)

WriteResult lastWriteFailure(const QFileDevice& file)
{
    const DWORD error = GetLastError();
    if (error != ERROR_SUCCESS)
        return {describeWindowsError(error), problemFromWindowsError(error)};
    return writeFailure(problemFromFileDevice(file.error()), file.errorString());
}

// MoveFileEx may report a target that the game holds open without
// FILE_SHARE_DELETE as access denied; opening it for deletion tells a file in
// use apart from one the user may not change.
WriteResult commitFailure(const QString& target, const QFileDevice& file)
{
    const DWORD error = GetLastError();
    if (error != ERROR_ACCESS_DENIED)
        return lastWriteFailure(file);
    const QString native = QDir::toNativeSeparators(QFileInfo(target).absoluteFilePath());
    const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t*>(native.utf16()), DELETE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD cause = error;
    if (handle != INVALID_HANDLE_VALUE)
        CloseHandle(handle);
    else if (GetLastError() == ERROR_SHARING_VIOLATION)
        cause = ERROR_SHARING_VIOLATION;
    return {describeWindowsError(cause), problemFromWindowsError(cause)};
}

}  // namespace

FileStamp stampOf(const QString&)
{
    return {};  // permission bits and owners are Unix matters; QSaveFile keeps the attributes it can
}

ReadResult readRegularFile(const QString& path)
{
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
    const QString native = QDir::toNativeSeparators(info.absoluteFilePath());
    const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t*>(native.utf16()), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return {{}, describeWindowsError(error), problemFromWindowsError(error)};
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
        DWORD got = 0;
        const auto wanted = static_cast<DWORD>(std::min<std::size_t>(data.size() - filled, 1u << 20));
        if (!ReadFile(handle, data.data() + filled, wanted, &got, nullptr)) {
            const DWORD error = GetLastError();
            CloseHandle(handle);
            return {{}, describeWindowsError(error), problemFromWindowsError(error)};
        }
        if (got == 0)
            break;
        filled += got;
    }
    CloseHandle(handle);
    data.resize(filled);
    if (static_cast<qint64>(data.size()) > maximumSaveFileSize)
        return {{}, describe(FileProblem::tooLarge, {}, static_cast<qint64>(data.size())), FileProblem::tooLarge};
    return {std::move(data), {}, FileProblem::none};
}

bool nameFits(const QString& path)
{
    return QFileInfo(path).fileName().size() + temporarySuffixLength <= longestName;
}

WriteResult checkReplaceable(const QString& path, Replacing replacing)
{
    const QFileInfo existing(path);
    if (replacing == Replacing::newFile)
        return existing.exists() || existing.isSymLink() ? writeFailure(FileProblem::other) : WriteResult{};
    if (replacing == Replacing::editorsFile && existing.isSymLink())
        return {};  // the link itself is removed
    const QFileInfo target(replacing == Replacing::playersFile && existing.isSymLink() ? existing.canonicalFilePath()
                                                                                       : path);
    if (target.exists() && !target.isFile())
        return writeFailure(target.isDir() ? FileProblem::folder : FileProblem::notRegularFile);
    // The read-only attribute shows as a missing write permission.
    if (replacing == Replacing::playersFile && target.exists() && !(target.permissions() & QFileDevice::WriteOwner))
        return writeFailure(FileProblem::readOnly);
    return {};
}

WriteResult replaceFile(const QString& path, std::span<const std::uint8_t> bytes, Replacing replacing, const FileStamp&)
{
    if (WriteResult refused = checkReplaceable(path, replacing); !refused.ok())
        return refused;
    const QFileInfo existing(path);
    if (replacing == Replacing::editorsFile) {
        // A link at the backup's name is removed, never written through; a
        // read-only backup loses the attribute that would stop the replace.
        if (existing.isSymLink() && !QFile::remove(path)) {
            const DWORD error = GetLastError();
            return {describeWindowsError(error), problemFromWindowsError(error)};
        }
        if (existing.exists() && !(existing.permissions() & QFileDevice::WriteOwner))
            QFile::setPermissions(path, existing.permissions() | QFileDevice::WriteOwner);
    }
    const QFileInfo target(replacing == Replacing::playersFile ? existing.canonicalFilePath() : path);
    QSaveFile file(path);
    SetLastError(ERROR_SUCCESS);
    if (!file.open(QIODevice::WriteOnly))
        return lastWriteFailure(file);
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
        const WriteResult failed = lastWriteFailure(file);
        file.cancelWriting();
        return failed;
    }
    SetLastError(ERROR_SUCCESS);
    if (!file.commit())
        return commitFailure(target.filePath().isEmpty() ? path : target.filePath(), file);
    return {};
}

std::vector<WriteResult> replaceFiles(std::span<const Replacement> files)
{
    // QSaveFile syncs each file as it commits it; one after another is all
    // Windows offers. After a file that fails, none is put in place.
    std::vector<WriteResult> results;
    for (const Replacement& file : files) {
        if (!results.empty() && !results.back().ok())
            results.push_back(
                writeFailure(FileProblem::other, QStringLiteral("前一个文件没有写好，这个文件没有放到位")));
        else
            results.push_back(replaceFile(file.path, file.bytes, file.replacing, file.stamp));
    }
    return results;
}

WriteResult makeFolders(const QString& path)
{
    const QFileInfo existing(path);
    if (existing.exists())
        return existing.isDir() ? WriteResult{} : writeFailure(FileProblem::notAFolder);
    SetLastError(ERROR_SUCCESS);
    if (QDir().mkpath(path))
        return {};
    const DWORD error = GetLastError();
    return {describeWindowsError(error), problemFromWindowsError(error)};
}

WriteResult removeFile(const QString& path)
{
    const QString native = QDir::toNativeSeparators(path);
    if (DeleteFileW(reinterpret_cast<const wchar_t*>(native.utf16())))
        return {};
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        return {};
    return {describeWindowsError(error), problemFromWindowsError(error)};
}

FolderLock::FolderLock(const QString& folder)
{
    // A lock file opened without sharing: a second editor waits for it.
    const QString native = QDir::toNativeSeparators(folder + QStringLiteral("/.save-editor.lock"));
    for (int attempt = 0; attempt < 200; ++attempt) {
        const HANDLE handle =
            CreateFileW(reinterpret_cast<const wchar_t*>(native.utf16()), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                        OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            handle_ = reinterpret_cast<long long>(handle);
            return;
        }
        if (GetLastError() != ERROR_SHARING_VIOLATION)
            break;
        Sleep(10);  // the other editor holds it for the moment of one copy
    }
    const DWORD error = GetLastError();
    result_ = {describeWindowsError(error), problemFromWindowsError(error)};
}

FolderLock::~FolderLock()
{
    if (handle_ != -1)
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

bool isTemporaryName(const QString&)
{
    return false;  // QSaveFile names its own temporary files and removes them
}

void removeStaleTemporaries(const QString&, qint64)
{
}

void failWritesPastTheFileSizeLimit()
{
    // Windows has no SIGXFSZ: a write past a quota fails with its own error.
}

}  // namespace io

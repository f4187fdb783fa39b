#include "io/file_errors.h"

#include <array>
#include <utility>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#endif
#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace io {
namespace {

// The one table of what the player is told, by cause.
const std::array<std::pair<FileProblem, const char16_t*>, 9> sentences{{
    {FileProblem::notFound, u"找不到这个文件或它所在的文件夹。"},
    {FileProblem::noPermission, u"没有访问这个文件的权限。"},
    {FileProblem::readOnly, u"文件是只读的，不能写入。"},
    {FileProblem::diskFull, u"磁盘空间不足（或超出了允许的文件大小），文件没有写完。"},
    {FileProblem::nameTooLong, u"文件名太长，系统不接受这么长的名字。"},
    {FileProblem::inUse, u"文件正被另一个程序（例如游戏）使用，请关闭那个程序后再试。"},
    {FileProblem::notRegularFile, u"这不是普通文件（而是文件夹、管道、套接字或设备），不能当作存档。"},
    {FileProblem::tooLarge, u"文件太大：有 %1，而存档不会超过 %2。"},
    {FileProblem::other, u"读写文件时出错。"},
}};

// A detail worth showing: not empty and not the system's admission that it
// does not know either.
bool usefulDetail(const QString& detail)
{
    return !detail.trimmed().isEmpty() && !detail.contains(QStringLiteral("Unknown error"), Qt::CaseInsensitive);
}

}  // namespace

QString sizeText(qint64 bytes)
{
    constexpr qint64 kib = 1024, mib = kib * 1024, gib = mib * 1024;
    QString rounded;
    if (bytes >= gib)
        rounded = QStringLiteral("%1 GiB").arg(double(bytes) / double(gib), 0, 'f', 1);
    else if (bytes >= mib)
        rounded = QStringLiteral("%1 MiB").arg(double(bytes) / double(mib), 0, 'f', 1);
    else
        return QStringLiteral("%1 字节").arg(bytes);
    return QStringLiteral("%1（%2 字节）").arg(rounded).arg(bytes);
}

QString describe(FileProblem problem, const QString& systemDetail, qint64 size)
{
    QString text;
    for (const auto& [cause, sentence] : sentences)
        if (cause == problem)
            text = QString::fromUtf16(sentence);
    if (text.isEmpty())  // FileProblem::none never reaches the player; be safe anyway
        text = QString::fromUtf16(sentences.back().second);
    if (problem == FileProblem::tooLarge)
        text = text.arg(size >= 0 ? sizeText(size) : QStringLiteral("更多"),
                        QStringLiteral("%1 MiB").arg(maximumSaveFileSize / (1024 * 1024)));
    if (usefulDetail(systemDetail))
        text += QStringLiteral("（系统信息：%1）").arg(systemDetail.trimmed());
    return text;
}

FileProblem problemFromFileDevice(QFileDevice::FileError error)
{
    switch (error) {
    case QFileDevice::NoError:
        return FileProblem::none;
    case QFileDevice::ResourceError:
        return FileProblem::diskFull;
    case QFileDevice::PermissionsError:
        return FileProblem::noPermission;
    default:
        return FileProblem::other;
    }
}

#ifdef Q_OS_UNIX
FileProblem problemFromErrno(int error)
{
    switch (error) {
    case 0:
        return FileProblem::none;
    case ENOENT:
    case ENOTDIR:
        return FileProblem::notFound;
    case EACCES:
    case EPERM:
        return FileProblem::noPermission;
    case EROFS:
        return FileProblem::readOnly;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return FileProblem::diskFull;
    case ENAMETOOLONG:
        return FileProblem::nameTooLong;
    case ETXTBSY:
    case EBUSY:
    case EAGAIN:  // a lock held by another process
        return FileProblem::inUse;
    case EISDIR:
    case ENXIO:
    case ENODEV:
        return FileProblem::notRegularFile;
    default:
        return FileProblem::other;
    }
}

QString describeErrno(int error)
{
    return describe(problemFromErrno(error), QString::fromLocal8Bit(std::strerror(error)));
}
#endif

#ifdef Q_OS_WIN
FileProblem problemFromWindowsError(unsigned long error)
{
    switch (error) {
    case ERROR_SUCCESS:
        return FileProblem::none;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
        return FileProblem::notFound;
    case ERROR_ACCESS_DENIED:
        return FileProblem::noPermission;
    case ERROR_WRITE_PROTECT:
        return FileProblem::readOnly;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_FILE_TOO_LARGE:
        return FileProblem::diskFull;
    case ERROR_FILENAME_EXCED_RANGE:
        return FileProblem::nameTooLong;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return FileProblem::inUse;
    case ERROR_DIRECTORY:
    case ERROR_BAD_PIPE:
        return FileProblem::notRegularFile;
    default:
        return FileProblem::other;
    }
}

QString describeWindowsError(unsigned long error)
{
    wchar_t* buffer = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    QString detail;
    if (buffer) {
        detail = QString::fromWCharArray(buffer, static_cast<qsizetype>(length));
        LocalFree(buffer);
    }
    return describe(problemFromWindowsError(error), detail);
}
#endif

}  // namespace io

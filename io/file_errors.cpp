/*
 * Turns the system's error codes into a FileProblem cause, and a cause into the one Chinese
 * sentence the player reads. The codes come from Qt's file errors, errno on Unix and
 * GetLastError() on Windows. Every describing call ends in describe(), which takes its sentence
 * from sentenceFor(). It fills in the size placeholders of the too-large and too-short sentences.
 * It adds the system's own text only for a cause the editor does not recognise. The names of the
 * file manager and its permissions page differ by platform, so the same sentence reads right on
 * each.
 */
#include "io/file_errors.h"

#include <algorithm>

#include "save/layout.h"

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#endif
#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace io {
namespace {

// What to pick instead of a file the load refuses.
constexpr char16_t pickASave[] = u"请选择存档文件（*.dat）。";

// The one table of what the player is told, by cause; the compiler checks
// that every cause has its sentence.
QString sentenceFor(FileProblem problem)
{
    switch (problem) {
    case FileProblem::notFound:
        return QStringLiteral("找不到这个文件或它所在的文件夹（可能已被移动、改名或删除）。");
    case FileProblem::noPermission:
        return QStringLiteral("没有访问这个文件的权限。请在%1里查看它的%2，"
                              "或把它复制到自己的文件夹里再读取。")
            .arg(fileManagerName(), permissionsPageName());
    case FileProblem::readOnlyDisk:
        return QStringLiteral("文件所在的磁盘或分区是只读的（例如写保护的 U 盘、光盘或只读挂载），不能写入。"
                              "请把存档复制到可以写入的磁盘上再读取。");
    case FileProblem::folderNotWritable:
        return QStringLiteral("没有在文件所在的文件夹里写入的权限（修改器要先在那里写入新文件再替换）。"
                              "请允许自己写入这个文件夹，或把存档复制到自己的文件夹里再读取。");
    case FileProblem::notAFolder:
        return QStringLiteral("需要文件夹的位置上有一个同名的文件。请把那个文件移走或改名后再试。");
    case FileProblem::notOnDisk:
        return QStringLiteral("系统没能确认文件已经写到磁盘上（磁盘可能出了问题或已被拔出）。"
                              "请检查磁盘后再试。");
    case FileProblem::readOnly:
#ifdef Q_OS_WIN
        return QStringLiteral("文件是只读的，不能写入。请在资源管理器里右键点击这个文件，选择“属性”，"
                              "取消勾选“只读”后再试一次。");
#else
        return QStringLiteral("文件是只读的，不能写入。请在文件管理器里打开这个文件的“属性”→“权限”，"
                              "允许自己写入（或在终端运行 chmod u+w 加文件名）后再试一次。");
#endif
    case FileProblem::diskFull:
        return QStringLiteral("磁盘空间不足（或超出了允许的文件大小），文件没有写完。请腾出空间后再试。");
    case FileProblem::nameTooLong:
        return QStringLiteral("文件名太长，系统不接受这么长的名字。");
    case FileProblem::undecodableName:
        return QStringLiteral("文件或文件夹的名字里有系统的文字编码（UTF-8）表示不了的字节（例如在 Windows 上"
                              "用 GBK 命名后复制过来），修改器无法按这个名字找到文件。请在%1里给它改个名字，"
                              "再读取一次。")
            .arg(fileManagerName());
    case FileProblem::inUse:
        return QStringLiteral("文件正被其他程序（如游戏）使用，请关闭那个程序后再试。");
    case FileProblem::changedDuringSave:
        return QStringLiteral(
            "存档在写入的过程中被其他程序（如游戏）改写了，修改器没有覆盖它：存档里是那个程序写入的版本。"
            "可以再试一次，或者重新读取存档看看它改了什么。");
    case FileProblem::folderInUse:
        return QStringLiteral(
            "文件夹正被其他程序（可能是另一个修改器）使用。请关闭另一个修改器，或等它保存完，再试一次。");
    case FileProblem::folder:
        return QStringLiteral("这是一个文件夹，") + QString::fromUtf16(pickASave);
    case FileProblem::notRegularFile:
        return QStringLiteral("这不是普通文件（而是管道、套接字或设备），不能当作存档。") +
            QString::fromUtf16(pickASave);
    // The %1 and %2 stay unfilled here: describe() puts the file's size into %1 and the limit into
    // %2. The appended pickASave text holds no %-marker that arg() could take.
    case FileProblem::tooLarge:
        return QStringLiteral("文件太大：有 %1，而存档不会超过 %2。") + QString::fromUtf16(pickASave);
    case FileProblem::tooShort:
        // describe() fills this only for a positive size; a size of zero or below, the default -1
        // included, gets its empty-file sentence instead.
        return QStringLiteral("文件只有 %1，太短了，不是完整的存档：存档至少有 %2 字节。");
    case FileProblem::none:  // never reaches the player; told as an unknown failure to be safe
    case FileProblem::other:
        break;
    }
    // Reached by none and other alone, since every other case returns above.
    return QStringLiteral("读写文件时出错。请检查磁盘或文件夹是否正常，再试一次。");
}

// A detail worth showing: not empty and not the system's admission that it
// does not know either.
bool usefulDetail(const QString& detail)
{
    // A detail that is only whitespace, or that holds "Unknown error" in any letter case, is
    // dropped.
    return !detail.trimmed().isEmpty() && !detail.contains(QStringLiteral("Unknown error"), Qt::CaseInsensitive);
}

}  // namespace

QString fileManagerName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("资源管理器");
#else
    return QStringLiteral("文件管理器");
#endif
}

QString permissionsPageName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("“属性”→“安全”");
#else
    return QStringLiteral("“属性”→“权限”");
#endif
}

// Sizes use 1024-based steps. For example, 5000000 bytes is at least 1048576, so it gives 5000000
// / 1048576 ≈ 4.77, shown as "4.8 MB（5000000 字节）". Anything under 1 MiB gives only the byte count,
// such as "512 字节".
QString sizeText(qint64 bytes)
{
    constexpr qint64 kib = 1024, mib = kib * 1024, gib = mib * 1024;
    QString rounded;
    if (bytes >= gib)
        rounded = QStringLiteral("%1 GB").arg(double(bytes) / double(gib), 0, 'f', 1);
    else if (bytes >= mib)
        rounded = QStringLiteral("%1 MB").arg(double(bytes) / double(mib), 0, 'f', 1);
    else
        return QStringLiteral("%1 字节").arg(bytes);
    // The first arg() fills %1 with the rounded size and the second fills %2 with the exact count.
    return QStringLiteral("%1（%2 字节）").arg(rounded).arg(bytes);
}

QString describe(FileProblem problem, const QString& systemDetail, qint64 size)
{
    QString text = sentenceFor(problem);
    // Without a known size, %1 becomes "更多". The limit is divided in integers, so 16 MiB reads "16
    // MB".
    if (problem == FileProblem::tooLarge)
        text = text.arg(size >= 0 ? sizeText(size) : QStringLiteral("更多"),
                        QStringLiteral("%1 MB").arg(maximumSaveFileSize / (1024 * 1024)));
    else if (problem == FileProblem::tooShort && size <= 0)
        text = QStringLiteral("文件是空的（0 字节），里面没有存档：存档至少有 %1 字节。").arg(save::minimumSaveSize);
    else if (problem == FileProblem::tooShort)
        text = text.arg(sizeText(size)).arg(save::minimumSaveSize);
    // The sentence of a recognised cause says all the player needs; the
    // system's words (often English) would only repeat it.
    if ((problem == FileProblem::other || problem == FileProblem::none) && usefulDetail(systemDetail))
        text += QStringLiteral("（系统信息：%1）").arg(systemDetail.trimmed());
    return text;
}

// Only three of Qt's errors are told apart; a ResourceError is taken as a full disk, and every
// other error becomes other.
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
    // A path whose folder part is a file is told as not found, the same as a missing one.
    case ENOTDIR:
        return FileProblem::notFound;
    case EACCES:
    case EPERM:
        return FileProblem::noPermission;
    case EROFS:
        return FileProblem::readOnlyDisk;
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
        return FileProblem::folder;
    case ENXIO:
    case ENODEV:
        return FileProblem::notRegularFile;
    default:
        return FileProblem::other;
    }
}

QString describeErrno(int error)
{
    // strerror() text is decoded from the local 8-bit encoding. Only an unrecognised code shows
    // it.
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
    // Access denied is always told as no permission here; a read-only attribute is not told apart
    // from it at this point.
    case ERROR_ACCESS_DENIED:
        return FileProblem::noPermission;
    case ERROR_WRITE_PROTECT:
        return FileProblem::readOnlyDisk;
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
        return FileProblem::folder;
    case ERROR_BAD_PIPE:
        return FileProblem::notRegularFile;
    default:
        return FileProblem::other;
    }
}

QString describeWindowsError(unsigned long error)
{
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address in
    // buffer, which LocalFree() releases. Language 0 lets the system choose. If the call fails,
    // buffer stays null and the detail stays empty.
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

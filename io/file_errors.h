#pragma once
// Why a file could not be read or written, and the one Chinese sentence the
// player is told for each cause, with the next step where there is one. The
// system's own text follows only the sentence of a cause the editor does not
// recognise, as a detail.

#include <QFileDevice>
#include <QString>

namespace io {

enum class FileProblem {
    none,
    notFound,
    noPermission,
    readOnly,
    readOnlyDisk,       // the whole file system is mounted read-only
    folderNotWritable,  // the folder the file is in may not be written
    notAFolder,         // a file stands where a folder is needed
    notOnDisk,          // written, but the system could not confirm it reached the disk
    diskFull,
    nameTooLong,
    undecodableName,    // the name holds bytes the system's encoding has no character for
    inUse,              // held open or locked by another program (the game)
    changedDuringSave,  // another program wrote the save while the editor replaced it; left as it wrote it
    folderInUse,        // a folder's lock held by another program (another editor) past the wait
    folder,
    notRegularFile,  // a FIFO, socket or device
    tooLarge,
    tooShort,  // shorter than any save
    other,
};

// The largest file read as a save; saves are under a kilobyte.
inline constexpr qint64 maximumSaveFileSize = 16 * 1024 * 1024;

// The sentence for the cause. Only FileProblem::other, which says no more
// than that something failed, is followed by "（系统信息：<detail>）" when the
// system said something useful. `size` is the file's size, named by the
// too-large and too-short sentences.
QString describe(FileProblem problem, const QString& systemDetail = {}, qint64 size = -1);

// A size as the player reads it: "4.0 GiB（4294967296 字节）".
QString sizeText(qint64 bytes);

// Where the player looks at files, as the system names it: the file
// manager, and its page of who may read and write a file.
QString fileManagerName();
QString permissionsPageName();

FileProblem problemFromFileDevice(QFileDevice::FileError error);
#ifdef Q_OS_UNIX
FileProblem problemFromErrno(int error);
// describe() for an errno value, with the system's text as the detail.
QString describeErrno(int error);
#endif
#ifdef Q_OS_WIN
FileProblem problemFromWindowsError(unsigned long error);
// describe() for a GetLastError() value, with the system's text as the detail.
QString describeWindowsError(unsigned long error);
#endif

}  // namespace io

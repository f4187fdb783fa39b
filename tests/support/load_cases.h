#pragma once
// The files a load is given, whole saves and everything that cannot be one,
// with what the load must do with each. The file tests read them with
// io::readSaveFile; the window tests load them through the window.

#include <QDir>
#include <QFile>
#include <QString>
#include <cstdint>
#include <ostream>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include "io/file_access.h"
#include "support/file_bytes.h"
#include "support/sample_save.h"

namespace testsupport {

enum class LoadFile { randomBytes, sparse, folder, missing, fifo, device, linkToDevice };

struct LoadCase {
    const char* name;
    const char* fileName;  // UTF-8, in the test's folder
    LoadFile kind;
    qint64 size;            // of randomBytes and sparse files
    bool taken;             // the load shows the file; otherwise it is refused
    io::FileProblem cause;  // why it is refused
    const char* said;       // what the refusal says besides the file's name
};

inline const LoadCase loadCases[] = {
    {"empty", "empty.dat", LoadFile::randomBytes, 0, false, io::FileProblem::tooShort, "文件是空的（0 字节）"},
    {"1 byte", "one.dat", LoadFile::randomBytes, 1, false, io::FileProblem::tooShort, "太短"},
    {"876 bytes", "short.dat", LoadFile::randomBytes, 876, false, io::FileProblem::tooShort, "太短"},
    {"877 bytes", "shortest.dat", LoadFile::randomBytes, 877, true, io::FileProblem::none, ""},
    {"Chinese name with spaces", "存档 第二关 备份.dat", LoadFile::randomBytes, 884, true, io::FileProblem::none, ""},
    {"1 MiB of random bytes", "random.dat", LoadFile::randomBytes, 1 << 20, true, io::FileProblem::none, ""},
    {"folder", "folder.dat", LoadFile::folder, 0, false, io::FileProblem::folder,
     "这是一个文件夹，请选择存档文件（*.dat）"},
    {"missing", "missing.dat", LoadFile::missing, 0, false, io::FileProblem::notFound, "找不到"},
    {"a byte over 16 MiB", "big.dat", LoadFile::sparse, io::maximumSaveFileSize + 1, false, io::FileProblem::tooLarge,
     "16777217 字节"},
    {"4 GiB sparse file", "huge.dat", LoadFile::sparse, qint64(4) << 30, false, io::FileProblem::tooLarge,
     "4294967296 字节"},
#ifdef Q_OS_UNIX
    {"FIFO nobody writes to", "fifo.dat", LoadFile::fifo, 0, false, io::FileProblem::notRegularFile, "不是普通文件"},
    {"device", "/dev/zero", LoadFile::device, 0, false, io::FileProblem::notRegularFile, "不是普通文件"},
    {"link to /dev/zero", "zero.dat", LoadFile::linkToDevice, 0, false, io::FileProblem::notRegularFile,
     "不是普通文件"},
#endif
};

// Names a row in test output.
inline void PrintTo(const LoadCase& c, std::ostream* out)
{
    *out << c.name;
}

struct MadeFile {
    QString path;
    std::vector<std::uint8_t> bytes;  // what a taken file holds
    bool ok = false;                  // the file could be set up
};

// Sets the case's file up in `folder`.
inline MadeFile makeLoadCaseFile(const LoadCase& c, const QString& folder)
{
    MadeFile made{QDir(folder).filePath(QString::fromUtf8(c.fileName)), {}, true};
    switch (c.kind) {
    case LoadFile::randomBytes:
        made.bytes = randomBytes(static_cast<std::size_t>(c.size), static_cast<unsigned>(c.size));
        made.ok = writeBytes(made.path, made.bytes);
        break;
    case LoadFile::sparse:
        made.ok = writeSparseFile(made.path, c.size);
        break;
    case LoadFile::folder:
        made.ok = QDir(folder).mkdir(QString::fromUtf8(c.fileName));
        break;
    case LoadFile::missing:
        break;
#ifdef Q_OS_UNIX
    case LoadFile::fifo:
        made.ok = mkfifo(QFile::encodeName(made.path).constData(), 0600) == 0;
        break;
    case LoadFile::device:
        made.path = QString::fromUtf8(c.fileName);
        break;
    case LoadFile::linkToDevice:
        made.ok = QFile::link(QStringLiteral("/dev/zero"), made.path);
        break;
#else
    default:
        made.ok = false;
        break;
#endif
    }
    return made;
}

}  // namespace testsupport

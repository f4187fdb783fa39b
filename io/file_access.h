#pragma once
// The platform's own file calls behind reading and atomic replacing, so that
// every failure keeps its cause (errno, GetLastError()).

#include <QString>
#include <cstdint>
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
    QString error;  // empty on success
    bool ok() const { return error.isEmpty(); }
};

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

// Writes `bytes` to a temporary file beside `path` and puts it in place in
// one step. With followLink, a link at `path` is followed and its target
// replaced; without, a link at `path` is itself replaced and what it points
// to is left alone. A read-only file is not replaced, whoever runs the
// editor. The new file takes `stamp`, when known.
WriteResult replaceFile(const QString& path, std::span<const std::uint8_t> bytes, bool followLink,
                        const FileStamp& stamp);

// Whether the system takes a file of this name in its folder, and the
// temporary name replaceFile() would write beside it.
bool nameFits(const QString& path);

}  // namespace io

#pragma once
// The system calls through which io/ changes files on disk, in one table, so
// that a test can make any one of them fail or stop the program after it and
// then check that no version of a save was lost (tests/io/fault_explorer_test).
// The editor itself never changes the table.

#include <QtGlobal>
#include <cstddef>

#ifdef Q_OS_UNIX
#include <sys/types.h>
#endif

namespace io {

#ifdef Q_OS_UNIX
struct SystemCalls {
    int (*open)(const char* path, int flags, unsigned mode);
    ssize_t (*read)(int fd, void* buffer, std::size_t size);
    ssize_t (*write)(int fd, const void* buffer, std::size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*link)(const char* from, const char* to);
    int (*unlink)(const char* path);
    int (*mkdir)(const char* path, unsigned mode);
    int (*fchmod)(int fd, unsigned mode);
    int (*fchown)(int fd, unsigned owner, unsigned group);
    int (*flock)(int fd, int operation);
    // sync_file_range() on Linux (start writing, or wait for the writing);
    // nothing elsewhere.
    int (*startWriting)(int fd, bool wait);
};
#endif

#ifdef Q_OS_UNIX
// The table in use: the system's own calls unless a test put others in.
SystemCalls& systemCalls();
#endif

}  // namespace io

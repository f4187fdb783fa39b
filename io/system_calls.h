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
    // Swaps two names in one step (renameat2's RENAME_EXCHANGE on Linux);
    // fails with ENOSYS elsewhere, EINVAL where the file system cannot.
    int (*exchange)(const char* from, const char* to);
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

#ifdef Q_OS_WIN
// Win32's calls in their own shapes, without <windows.h> here: a HANDLE is a
// void*, a DWORD an unsigned long, a BOOL an int. Each sets GetLastError()
// when it fails.
struct SystemCalls {
    void* (*createFile)(const wchar_t* path, unsigned long access, unsigned long share, unsigned long disposition,
                        unsigned long flags);
    int (*readFile)(void* file, void* buffer, unsigned long size, unsigned long* done);
    int (*writeFile)(void* file, const void* buffer, unsigned long size, unsigned long* done);
    int (*flushFileBuffers)(void* file);
    int (*closeHandle)(void* file);
    int (*moveFileEx)(const wchar_t* from, const wchar_t* to, unsigned long flags);
    int (*deleteFile)(const wchar_t* path);
    int (*createDirectory)(const wchar_t* path);
    int (*setFileAttributes)(const wchar_t* path, unsigned long attributes);
};
#endif

// The table in use: the system's own calls unless a test put others in.
SystemCalls& systemCalls();

}  // namespace io

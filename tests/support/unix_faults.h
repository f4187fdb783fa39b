#pragma once
// Two faults of the real world, put into the file layer's system calls
// (Unix): a folder whose sync fails, as a virtual machine's shared folder or
// a network mount does, and the game writing the save in place just before
// the editor puts its own file there. The calls are as they were once the
// faults go out of scope.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cerrno>
#include <cstdint>
#include <vector>

#include "io/system_calls.h"
#include "support/scoped_system_calls.h"
#include "support/file_bytes.h"

namespace testsupport {

struct UnixFaultState : GameWriteState {
    struct stat folder {};
};

class UnixFaults : ScopedFaultCalls<UnixFaultState> {
public:
    // Every fsync of `folder` itself fails with EIO.
    void folderSyncFails(const QString& folder)
    {
        stat(QFile::encodeName(folder).constData(), &state().folder);
        io::systemCalls().fsync = [](int fd) {
            struct stat st {};
            if (fstat(fd, &st) == 0 && st.st_dev == state().folder.st_dev && st.st_ino == state().folder.st_ino) {
                errno = EIO;
                return -1;
            }
            return ::fsync(fd);
        };
    }

    // Once, just before a file is swapped or renamed onto `save`, the game
    // writes `bytes` over it in place, as its fopen("wb") does.
    void gameWritesBeforeReplacing(const QString& save, std::vector<std::uint8_t> bytes)
    {
        state().save = save;
        state().game = std::move(bytes);
        io::systemCalls().rename = [](const char* from, const char* to) {
            gameWritesIfOnto(to);
            return saved().rename(from, to);
        };
        io::systemCalls().exchange = [](const char* from, const char* to) {
            gameWritesIfOnto(to);
            return saved().exchange(from, to);
        };
    }

    bool gameWrote() const { return state().gameWrote; }

private:
    static io::SystemCalls& saved() { return state().calls; }
    static QString plain(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }
    static void gameWritesIfOnto(const char* to)
    {
        if (state().gameWrote || plain(QFile::decodeName(to)) != plain(state().save))
            return;
        state().gameWrote = true;
        (void)writeBytes(state().save, state().game);
    }
};

}  // namespace testsupport

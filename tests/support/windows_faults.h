#pragma once
// The game writing the save while the editor saves it, put into the file
// layer's Win32 calls: once the editor has moved the backup into place, the
// game writes the save in place, as its fopen("wb") does, before the editor
// reads the save again and moves its own file there (Win32 has no swap of
// two names, so that read is the last moment a write can be seen). The calls
// are as they were once the fault goes out of scope.

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <cstdint>
#include <vector>

#include "io/save_file_io.h"
#include "io/system_calls.h"
#include "support/scoped_system_calls.h"
#include "support/file_bytes.h"

namespace testsupport {

class WindowsFaults : ScopedFaultCalls<GameWriteState> {
public:
    // Once, just after the backup of `save` is moved into place, the game
    // writes `bytes` over the save.
    void gameWritesBeforeReplacing(const QString& save, std::vector<std::uint8_t> bytes)
    {
        state().save = save;
        state().game = std::move(bytes);
        io::systemCalls().moveFileEx = [](const wchar_t* from, const wchar_t* to, unsigned long flags) {
            const int moved = state().calls.moveFileEx(from, to, flags);
            if (moved && !state().gameWrote &&
                plain(QString::fromWCharArray(to)) == plain(io::backupPathFor(state().save))) {
                state().gameWrote = true;
                (void)writeBytes(state().save, state().game);
            }
            return moved;
        };
    }

    bool gameWrote() const { return state().gameWrote; }

private:
    static QString plain(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }
};

}  // namespace testsupport

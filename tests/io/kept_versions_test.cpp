// The versions of a save the editor keeps, counted once each: the one list
// that 历史存档 shows and that 存档一览 and the messages count.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "io/kept_versions.h"
#include "io/save_file_io.h"
#include "support/file_bytes.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

using Bytes = std::vector<std::uint8_t>;

// Checks that io::keptVersions and io::keptVersionCount agree on the versions of a save, with the
// .bak beside the save listed only when it is a regular file whose bytes no history copy holds.
// Each case keeps two history copies, an older one and the newest, then gives the save new bytes
// and puts something at the backup's name: nothing, a copy of either version, a version of its
// own, a folder, a symlink or a FIFO. When the .bak matches a copy, that copy's backupHoldsItToo
// is set instead of the .bak being listed.
TEST(KeptVersions, TheBakCountsOnceAndOnlyAsAFileOfItsOwn)
{
    const Bytes older(900, 1);
    const Bytes newest(900, 2);
    const Bytes other(900, 3);
    struct Case {
        const char* name;
        // place returns false when it could not make its entry, and the case then stops at the
        // ASSERT further down.
        std::function<bool(const QString& bak, const QString& scratch)> place;  // puts something at the .bak's name
        int count;
        int markedCopy;  // the copy that says the .bak holds its version too: 0 the newest, 1 the older, -1 none
        bool bakListed;
    };
    // Captures the bytes by value, so the placer it returns can run after this call has ended.
    const auto write = [](const Bytes& bytes) {
        return [=](const QString& bak, const QString&) { return testsupport::writeBytes(bak, bytes); };
    };
    const Case cases[] = {
        {"no .bak", [](const QString&, const QString&) { return true; }, 2, -1, false},
        {"a .bak of the newest copy's version", write(newest), 2, 0, false},
        {"a .bak of an older copy's version", write(older), 2, 1, false},
        {"a .bak of a version of its own", write(other), 3, -1, true},
        {"a folder at the .bak's name", [](const QString& bak, const QString&) { return QDir().mkdir(bak); }, 2, -1,
         false},
#ifdef Q_OS_UNIX
        {"a link at the .bak's name",
         [&](const QString& bak, const QString& scratch) {
             const QString target = scratch + QStringLiteral("/elsewhere.dat");
             return testsupport::writeBytes(target, other) && QFile::link(target, bak);
         },
         2, -1, false},
        {"a FIFO at the .bak's name",
         [](const QString& bak, const QString&) { return mkfifo(QFile::encodeName(bak).constData(), 0600) == 0; }, 2,
         -1, false},
#endif
    };
    // Fresh temporary folders for each case, so no .bak or history copy from an earlier case
    // enters the count.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir saves;
        QTemporaryDir historyRoot;
        QTemporaryDir scratch;
        const QString save = saves.filePath(QStringLiteral("save01.dat"));
        io::SaveHistory history(historyRoot.path());
        // The older copy is kept first, so the listing, newest first, puts it after the copy kept
        // next.
        ASSERT_TRUE(history.keep(save, older, io::HistoryVersion::Origin::otherProgram).ok());
        ASSERT_TRUE(history.keep(save, newest, io::HistoryVersion::Origin::beforeEditorSave).ok());
        // The save gets bytes that neither copy holds, so only the .bak can match a copy.
        ASSERT_TRUE(testsupport::writeBytes(save, Bytes(900, 9)));
        ASSERT_TRUE(c.place(io::backupPathFor(save), scratch.path()));

        const std::vector<io::KeptVersion> kept = io::keptVersions(history, save);
        EXPECT_EQ(io::keptVersionCount(history, save), c.count);
        EXPECT_EQ(int(kept.size()), c.count);
        // On a wrong count the indexing below could run past the vector, so the case stops here.
        if (int(kept.size()) != c.count)
            continue;
        // The .bak first: no copy is newer; then the copies, newest first.
        const std::size_t firstCopy = c.bakListed ? 1 : 0;
        // Only a listed .bak's entry has an empty origin; each history copy carries one.
        EXPECT_EQ(!kept.front().origin, c.bakListed);
        if (c.bakListed) {
            EXPECT_EQ(kept.front().file, io::backupPathFor(save));
        }
        EXPECT_EQ(testsupport::readBytes(kept[firstCopy].file), newest);
        EXPECT_EQ(testsupport::readBytes(kept[firstCopy + 1].file), older);
        // With markedCopy at -1, every flag is expected false.
        for (int copy = 0; copy < 2; ++copy)
            EXPECT_EQ(kept[firstCopy + std::size_t(copy)].backupHoldsItToo, copy == c.markedCopy) << copy;
    }
}

}  // namespace

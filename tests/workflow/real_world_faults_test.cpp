// The file workflow where players live: the game writing the save during a
// Save, a folder whose sync fails, a history folder held by another program,
// a link among the history's copies. Each through the program's own Save and
// restore, answered from a script.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <set>

#include "io/save_file_io.h"
#include "support/file_bytes.h"
#include "support/sample_save.h"
#include "support/workflow_editor.h"

#ifdef Q_OS_WIN
#include "support/windows_faults.h"
using GameFaults = testsupport::WindowsFaults;
#else
#include <sys/file.h>

#include "support/unix_faults.h"
using GameFaults = testsupport::UnixFaults;
#endif

namespace {

using Bytes = std::vector<std::uint8_t>;
using testsupport::readBytes;
using testsupport::writeBytes;
using workflow::NewerFileAnswer;

Bytes withAttack(int value)
{
    Bytes bytes = testsupport::sampleSave();
    bytes.at(testsupport::addressOf(0, save::CharacterField::attack)) = static_cast<std::uint8_t>(value);
    return bytes;
}

struct Folder {
    QTemporaryDir saves;
    QTemporaryDir historyRoot;
    QString save = saves.filePath(QStringLiteral("save01.dat"));
    testsupport::WorkflowEditor editor{historyRoot.path()};

    Folder()
    {
        EXPECT_TRUE(writeBytes(save, withAttack(10)));
        EXPECT_TRUE(editor.open(save));
    }

    // Every version the save, its backup and its history hold.
    std::set<Bytes> versionsOnDisk() const
    {
        std::set<Bytes> held{readBytes(save), readBytes(io::backupPathFor(save))};
        for (const io::HistoryVersion& copy : editor.history->versions(save))
            held.insert(readBytes(copy.file));
        return held;
    }
};

// The game saves at the moment the editor puts its file in place: its
// version is not replaced unasked. The question comes again; 取消 leaves the
// game's version in the save, 覆盖 keeps it in the backup and the history.
TEST(RealWorld, TheGameWritingDuringASaveIsAskedAboutAgain)
{
    for (const NewerFileAnswer answer : {NewerFileAnswer::cancel, NewerFileAnswer::overwrite}) {
        SCOPED_TRACE(static_cast<int>(answer));
        Folder folder;
        folder.editor.type(save::CharacterField::attack, 55);
        folder.editor.player.newer = answer;
        GameFaults faults;
        faults.gameWritesBeforeReplacing(folder.save, withAttack(31));

        const bool saved = folder.editor.save();

        EXPECT_TRUE(faults.gameWrote());
        EXPECT_EQ(folder.editor.player.asked, QStringList{QStringLiteral("newer file")});
        EXPECT_EQ(saved, answer == NewerFileAnswer::overwrite);
        EXPECT_EQ(readBytes(folder.save), withAttack(answer == NewerFileAnswer::overwrite ? 55 : 31));
        EXPECT_TRUE(folder.versionsOnDisk().count(withAttack(31))) << "the game's version is kept";
        EXPECT_TRUE(folder.versionsOnDisk().count(withAttack(10))) << "so is the one before it";
        EXPECT_EQ(folder.editor.document.saveWouldChangeFile(), !saved);
    }
}

#ifdef Q_OS_UNIX
// A shared folder of a virtual machine: the save is renamed into place, yet
// the folder's sync fails. The Save is told as replaced but unconfirmed, the
// bytes count as the editor's own: the next Save asks nothing about them and
// files no copy of them as another program's.
TEST(RealWorld, AFolderSyncThatFailsAfterTheRenameIsToldAsUnconfirmed)
{
    Folder folder;
    testsupport::UnixFaults faults;
    faults.folderSyncFails(folder.saves.path());
    for (const int attack : {55, 56}) {
        SCOPED_TRACE(attack);
        folder.editor.type(save::CharacterField::attack, attack);
        EXPECT_TRUE(folder.editor.save());
        const QString told = folder.editor.player.takeTold();
        EXPECT_TRUE(told.contains(QStringLiteral("已替换，但系统没有确认"))) << told.toStdString();
        EXPECT_FALSE(told.contains(QStringLiteral("没有写入"))) << told.toStdString();
        EXPECT_EQ(readBytes(folder.save), withAttack(attack));
        EXPECT_FALSE(folder.editor.document.saveWouldChangeFile());
    }
    EXPECT_EQ(folder.editor.player.asked, QStringList());
    for (const io::HistoryVersion& copy : folder.editor.history->versions(folder.save))
        EXPECT_NE(copy.origin, io::HistoryVersion::Origin::otherProgram) << copy.file.toStdString();
}

// A history folder whose sync fails: many Saves, then the folder works again
// and the rotation runs. No version is written twice, and none of the
// newest is lost.
TEST(RealWorld, AHistoryWhoseSyncFailsKeepsEachVersionOnce)
{
    Folder folder;
    const QString historyFolder = folder.editor.history->folderFor(folder.save);
    ASSERT_TRUE(QDir().mkpath(historyFolder));
    std::set<Bytes> written;
    {
        testsupport::UnixFaults faults;
        faults.folderSyncFails(historyFolder);
        for (int attack = 11; attack <= 40; ++attack) {
            folder.editor.type(save::CharacterField::attack, attack);
            // A Save the history could not confirm is refused once, then goes through.
            if (!folder.editor.save()) {
                EXPECT_TRUE(folder.editor.save()) << attack;
            }
            written.insert(withAttack(attack));
        }
    }
    for (int attack = 41; attack <= 99; ++attack) {
        folder.editor.type(save::CharacterField::attack, attack);
        ASSERT_TRUE(folder.editor.save()) << attack;
        written.insert(withAttack(attack));
    }
    const std::vector<io::HistoryVersion> copies = folder.editor.history->versions(folder.save);
    std::set<Bytes> distinct;
    for (const io::HistoryVersion& copy : copies)
        distinct.insert(readBytes(copy.file));
    EXPECT_EQ(distinct.size(), copies.size()) << "a version copied twice";
    EXPECT_EQ(copies.size(), std::size_t(io::historyCopiesKept));
    // The newest versions, down to what the history keeps, are all on disk.
    const std::set<Bytes> onDisk = folder.versionsOnDisk();
    for (int attack = 99; attack > 99 - io::historyCopiesKept; --attack)
        EXPECT_TRUE(onDisk.count(withAttack(attack))) << attack;
}

// Another program (a second 修改器 stuck in its Save, a backup tool) takes
// the lock of the save's history folder: the descriptor that holds it, -1
// when it could not.
int holdHistoryLock(const Folder& folder)
{
    const QString historyFolder = folder.editor.history->folderFor(folder.save);
    if (!QDir().mkpath(historyFolder))
        return -1;
    const int holder = ::open(QFile::encodeName(historyFolder + QStringLiteral("/.save-editor.lock")).constData(),
                              O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (holder >= 0 && ::flock(holder, LOCK_EX) != 0) {
        ::close(holder);
        return -1;
    }
    return holder;
}

// Another program holds the history folder's lock: the Save gives up after
// a bounded wait, writes nothing and says which folder is in use.
TEST(RealWorld, AHeldHistoryLockStopsTheSaveWithNothingWritten)
{
    Folder folder;
    const QString historyFolder = folder.editor.history->folderFor(folder.save);
    const int holder = holdHistoryLock(folder);
    ASSERT_GE(holder, 0);
    folder.editor.type(save::CharacterField::attack, 55);

    EXPECT_FALSE(folder.editor.save());
    ::close(holder);

    const QString told = folder.editor.player.takeTold();
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(historyFolder))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("另一个修改器"))) << told.toStdString();
    EXPECT_EQ(readBytes(folder.save), withAttack(10));
    EXPECT_FALSE(QFile::exists(io::backupPathFor(folder.save)));
    EXPECT_TRUE(folder.editor.history->versions(folder.save).empty());
    EXPECT_TRUE(folder.editor.save()) << "once the lock is free, the same edits are saved";
}

// A restore that did not write the save says what the save holds: the
// version the player saw, or the one the game wrote at the moment the
// editor put the chosen version in place.
TEST(RealWorld, ARestoreThatFailsSaysWhatTheSaveHolds)
{
    struct Case {
        bool gameWrites;  // else the history's lock is held, and nothing is written
        int saveHolds;    // the attack, afterwards
        QString says;
        QString never;
    };
    const QString asItWas = QStringLiteral("存档还是原来的样子");
    const QString theGames = QStringLiteral("存档现在是其他程序（如游戏）写入的版本");
    for (const Case& c : {Case{true, 31, theGames, asItWas}, Case{false, 10, asItWas, theGames}}) {
        SCOPED_TRACE(c.gameWrites);
        Folder folder;
        testsupport::UnixFaults faults;
        int holder = -1;
        if (c.gameWrites)
            faults.gameWritesBeforeReplacing(folder.save, withAttack(31));
        else
            ASSERT_GE(holder = holdHistoryLock(folder), 0);

        EXPECT_FALSE(folder.editor.workflow->restore({}, withAttack(77), QStringLiteral("昨天")).done);
        if (holder >= 0)
            ::close(holder);

        const QString told = folder.editor.player.takeTold();
        EXPECT_TRUE(told.contains(c.says)) << told.toStdString();
        EXPECT_FALSE(told.contains(c.never)) << told.toStdString();
        EXPECT_EQ(readBytes(folder.save), withAttack(c.saveHolds));
    }
}

// A link named as a history copy, leading to a file only its owner may read:
// it is neither offered nor put back.
TEST(RealWorld, ALinkAmongTheCopiesIsNeverRestored)
{
    Folder folder;
    const QString historyFolder = folder.editor.history->folderFor(folder.save);
    ASSERT_TRUE(QDir().mkpath(historyFolder));
    QTemporaryDir elsewhere;
    const QString secret = elsewhere.filePath(QStringLiteral("secret.dat"));
    ASSERT_TRUE(writeBytes(secret, withAttack(77)));
    const QString link = historyFolder + QStringLiteral("/000001-20260101T120000000Z-before-save.dat");
    ASSERT_TRUE(QFile::link(secret, link));

    EXPECT_TRUE(folder.editor.history->versions(folder.save).empty());
    // 历史存档 reads a version it shows, and again before putting it back, as the editor's own file.
    const io::ReadResult read = io::readKeptVersion(link);
    EXPECT_FALSE(read.ok());
    EXPECT_TRUE(read.bytes.empty());
    EXPECT_EQ(readBytes(folder.save), withAttack(10));
}
#endif

}  // namespace

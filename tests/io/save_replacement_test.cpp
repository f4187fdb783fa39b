// The last step of a Save, where the new save takes the old one's place:
// told as what it is when the system does not confirm that the disk has it,
// and never made over a version another program wrote meanwhile.

#include <gtest/gtest.h>

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>

#include "io/save_file_io.h"
#include "io/system_calls.h"
#include "support/file_bytes.h"
#include "support/sample_save.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using testsupport::readBytes;

Bytes version(int mark)
{
    Bytes bytes = testsupport::patternedBytes(testsupport::fullSaveSize);
    bytes.at(testsupport::addressOf(0, save::CharacterField::attack)) = static_cast<std::uint8_t>(mark);
    return bytes;
}

const QString keptOnFailure = QStringLiteral("修改仍然保留，排除原因后可以再次保存。");

// A save with its history; the system-call table is put back afterwards.
class SaveReplacement : public testing::Test {
protected:
    void SetUp() override
    {
        saved_ = io::systemCalls();
        ASSERT_TRUE(testsupport::writeBytes(save, version(1)));
    }
    void TearDown() override { io::systemCalls() = saved_; }

    QString told(const io::SaveOutcome& outcome) const
    {
        return io::outcomeText(save, outcome, keptOnFailure, history.folderFor(save));
    }
    QStringList temporaries() const
    {
        QStringList found;
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
            if (io::isTemporaryName(name))
                found << name;
        return found;
    }

    QTemporaryDir dir;
    QString save = dir.filePath(QStringLiteral("存档01.dat"));
    QTemporaryDir historyRoot;
    io::SaveHistory history{historyRoot.path()};

private:
    io::SystemCalls saved_{};
};

// ---- A folder whose sync fails, as a virtual machine's shared folder does.

struct stat saveFolder {};

int fsyncFailingInTheSavesFolder(int fd)
{
    struct stat st {};
    if (fstat(fd, &st) == 0 && st.st_dev == saveFolder.st_dev && st.st_ino == saveFolder.st_ino) {
        errno = EIO;
        return -1;
    }
    return ::fsync(fd);
}

TEST_F(SaveReplacement, AFolderSyncThatFailsIsToldAsUnconfirmedAndTheSaveCountsAsTheEditorsOwn)
{
    ASSERT_EQ(stat(QFile::encodeName(dir.path()).constData(), &saveFolder), 0);
    io::systemCalls().fsync = fsyncFailingInTheSavesFolder;
    Bytes view = version(1);
    for (const int mark : {2, 3}) {
        const Bytes before = readBytes(save);
        const io::SaveOutcome outcome = io::replaceSave(save, version(mark), view, history);
        // As the workflow does: a save put in place is the editor's own write.
        if (outcome.save.ok() || outcome.save.placed)
            view = version(mark);
        EXPECT_TRUE(outcome.save.placed) << mark;
        EXPECT_EQ(outcome.save.problem, io::FileProblem::notOnDisk) << mark;
        EXPECT_TRUE(outcome.backup.placed) << mark;
        EXPECT_EQ(readBytes(save), version(mark)) << mark;
        EXPECT_EQ(readBytes(io::backupPathFor(save)), before) << mark;

        const QString text = told(outcome);
        for (const QString& said :
             {QStringLiteral("存档“%1”已替换").arg(save), QStringLiteral("备份“%1”已替换").arg(io::backupPathFor(save)),
              QStringLiteral("没有确认"), QStringLiteral("请确认存档所在的磁盘或共享文件夹工作正常，再保存一次")})
            EXPECT_TRUE(text.contains(said)) << mark << ": " << text.toStdString();
        for (const QString& unsaid : {QStringLiteral("没有写入"), QStringLiteral("没有变"), keptOnFailure})
            EXPECT_FALSE(text.contains(unsaid)) << mark << ": " << text.toStdString();
    }
    // Each replaced version is in the history once, as one of the editor's.
    std::vector<Bytes> kept;
    for (const io::HistoryVersion& copy : history.versions(save)) {
        EXPECT_EQ(copy.origin, io::HistoryVersion::Origin::beforeEditorSave) << copy.file.toStdString();
        kept.push_back(readBytes(copy.file));
    }
    EXPECT_EQ(kept, (std::vector<Bytes>{version(2), version(1)}));
    EXPECT_EQ(temporaries(), QStringList{});
}

// ---- The game writes the save just before the editor puts its own in place.

enum class GameWrites { inPlace, byRename };

struct Race {
    QByteArray save;
    GameWrites how = GameWrites::inPlace;
    bool exchangeRefused = false;  // a file system without RENAME_EXCHANGE
    bool wrote = false;
};

Race race;
const Bytes gamesVersion = version(31);

bool writeWhole(const char* path, int flags)
{
    const int fd = ::open(path, flags, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, gamesVersion.data(), gamesVersion.size()) == ssize_t(gamesVersion.size());
    return ::close(fd) == 0 && written;
}

// Once, at the first call that would put a file in place at the save's name.
void gameWritesBefore(const char* to)
{
    if (race.wrote || race.save != to)
        return;
    race.wrote = true;
    if (race.how == GameWrites::inPlace) {
        EXPECT_TRUE(writeWhole(to, O_WRONLY | O_TRUNC));  // as fopen("wb") does
    } else {
        const QByteArray temporary = race.save + ".game";
        EXPECT_TRUE(writeWhole(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC));
        EXPECT_EQ(::rename(temporary.constData(), to), 0);
    }
}

TEST_F(SaveReplacement, TheGamesWriteDuringTheReplacementStaysInTheSaveAndIsTold)
{
    const struct {
        const char* name;
        GameWrites how;
        bool exchangeRefused;
    } cases[] = {
        {"in place", GameWrites::inPlace, false},
        {"by its own rename", GameWrites::byRename, false},
        {"in place, no exchange", GameWrites::inPlace, true},
        {"by its own rename, no exchange", GameWrites::byRename, true},
    };
    for (const auto& row : cases) {
        ASSERT_TRUE(testsupport::writeBytes(save, version(1)));
        race = {QFile::encodeName(save), row.how, row.exchangeRefused, false};
        io::systemCalls().rename = [](const char* from, const char* to) {
            gameWritesBefore(to);
            return ::rename(from, to);
        };
        io::systemCalls().exchange = [](const char* from, const char* to) {
            gameWritesBefore(to);
            if (race.exchangeRefused) {
                errno = EINVAL;
                return -1;
            }
            return renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_EXCHANGE);
        };

        const io::SaveOutcome outcome = io::replaceSave(save, version(2), version(1), history);
        EXPECT_TRUE(race.wrote) << row.name;
        EXPECT_EQ(outcome.save.problem, io::FileProblem::changedDuringSave) << row.name;
        EXPECT_FALSE(outcome.save.placed) << row.name;
        EXPECT_EQ(readBytes(save), gamesVersion) << row.name;
        // The backup holds the version the editor read, as for any Save.
        EXPECT_EQ(readBytes(io::backupPathFor(save)), version(1)) << row.name;
        EXPECT_TRUE(told(outcome).contains(io::describe(io::FileProblem::changedDuringSave))) << row.name;
        EXPECT_EQ(temporaries(), QStringList{}) << row.name;
    }
}

}  // namespace
#endif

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

}  // namespace
#endif

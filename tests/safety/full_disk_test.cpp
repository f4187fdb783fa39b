// A disk that fills up part-way through a save: the write fails, the save and
// its old backup stay as they were, the failure is told, and every edit is
// still pending so the player can save again once there is room.
//
// The full disk is a file-size limit (RLIMIT_FSIZE) on this process, with
// SIGXFSZ ignored so that a write past the limit fails with EFBIG.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <QDir>
#include <QTemporaryDir>

#include "io/save_file_io.h"
#include "support/file_bytes.h"
#include "support/sample_save.h"
#include "support/workflow_editor.h"
#include "two_versions.h"

namespace {

// Lowers the file-size limit for as long as it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, oldHandler_);
    }
    bool active() const { return active_; }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
    bool active_ = false;
};

using testsupport::readBytes;

TEST(FullDisk, FailedSaveKeepsTheFilesAndEveryPendingEdit)
{
    QTemporaryDir folder;
    const QString savePath = folder.filePath(QStringLiteral("存档 大.dat"));
    const auto saveBytes = testsupport::randomBytes(1 << 20);  // the editor takes any file of 877 bytes or more
    const auto backupBytes = testsupport::randomBytes(900, 877);
    ASSERT_TRUE(testsupport::writeBytes(savePath, saveBytes));
    ASSERT_TRUE(testsupport::writeBytes(io::backupPathFor(savePath), backupBytes));

    QTemporaryDir historyRoot;
    testsupport::WorkflowEditor editor(historyRoot.path());
    ASSERT_TRUE(editor.open(savePath));
    safetytest::recordVersion(editor.document, 1);
    const std::vector<std::uint8_t> edited = editor.document.bytesToSave();
    ASSERT_NE(edited, saveBytes);
    {
        const FileSizeLimit limit(64 * 1024);
        ASSERT_TRUE(limit.active());
        EXPECT_FALSE(editor.save());
    }

    const QString told = editor.player.takeTold();
    EXPECT_TRUE(told.contains(QStringLiteral("没有写入"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("磁盘空间不足"))) << told.toStdString();
    EXPECT_EQ(readBytes(savePath), saveBytes);
    EXPECT_EQ(readBytes(io::backupPathFor(savePath)), backupBytes);
    EXPECT_EQ(editor.document.bytesToSave(), edited) << "every pending edit stays";
    EXPECT_TRUE(editor.document.saveWouldChangeFile());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2)
        << "a failed write leaves no temporary file";
    // In the history, at most the backup's version, kept before the backup was to be
    // replaced; no temporary file (the folder's lock file aside).
    const io::SaveHistory& history = *editor.history;
    QStringList inHistory = QDir(history.folderFor(savePath)).entryList(QDir::Files | QDir::Hidden);
    inHistory.removeAll(QStringLiteral(".save-editor.lock"));
    for (const io::HistoryVersion& version : history.versions(savePath)) {
        EXPECT_EQ(readBytes(version.file), backupBytes);
        inHistory.removeAll(QFileInfo(version.file).fileName());
    }
    EXPECT_TRUE(inHistory.isEmpty()) << "nor another copy or a temporary file in the history";

    // With room again, the same edits save what the player asked for.
    EXPECT_TRUE(editor.save());
    EXPECT_EQ(editor.player.takeTold(), QString());
    EXPECT_EQ(readBytes(savePath), edited);
    // The backup holds the file as it was, not the edits that never reached it; so does the
    // history, with the backup's earlier version that the backup no longer holds.
    EXPECT_EQ(readBytes(io::backupPathFor(savePath)), saveBytes);
    const std::vector<io::HistoryVersion> kept = history.versions(savePath);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(readBytes(kept.front().file), saveBytes);
    EXPECT_EQ(readBytes(kept.back().file), backupBytes);
}

}  // namespace

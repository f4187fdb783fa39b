/*
 * Exercises the editor's file layer on real files. On every platform, io::replaceFile must keep a
 * file's permissions and refuse a read-only one. On Windows, a save another process holds open
 * must be reported as in use and left intact, and paths past MAX_PATH must still be written, read
 * and backed up. On Unix, saves go through a WorkflowEditor: links at the backup's name or the
 * save's, private modes, ownership when run as root, and removal of stale temporary files. Each
 * test builds its files in temporary folders.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "io/save_file_io.h"
#include "save/layout.h"
#include "support/file_bytes.h"
#include "support/sample_save.h"
#include "support/workflow_editor.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <qt_windows.h>

#include "io/file_errors.h"
#endif

using testsupport::patternedBytes;
using testsupport::readBytes;
using testsupport::writeBytes;

TEST(SaveFileIo, AtomicWriteKeepsPermissionsAndRefusesReadOnlyFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("save.dat"));
    ASSERT_TRUE(writeBytes(path, patternedBytes(10)));
    // The group read bit shows that a replacement kept the old mode rather than taking a default
    // one.
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, permissions));
    EXPECT_TRUE(io::replaceFile(path, patternedBytes(20), io::Replacing::playersFile, io::stampOf(path)).ok());
#ifdef Q_OS_WIN
    const QFileDevice::Permissions compared = QFileDevice::WriteOwner;  // Windows keeps only "read-only"
#else
    // Leaves out the current-user bits, so only owner, group and other bits are compared.
    const QFileDevice::Permissions compared = ~(QFileDevice::ReadUser | QFileDevice::WriteUser);
#endif
    EXPECT_EQ(QFile::permissions(path) & compared, permissions & compared);
    EXPECT_EQ(QFileInfo(path).size(), 20);

    // Owner read alone makes the file read-only; the refused replacement must leave its 20 bytes
    // in place.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
    const io::WriteResult refused =
        io::replaceFile(path, patternedBytes(30), io::Replacing::playersFile, io::stampOf(path));
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(QFileInfo(path).size(), 20);
    // No temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

#ifdef Q_OS_WIN
TEST(SaveFileIo, ASaveTheGameHoldsOpenIsToldAsInUseAndKept)
{
    QTemporaryDir dir;
    // A non-ASCII name takes the path through the wide-character call below.
    const QString path = dir.filePath(QStringLiteral("存档.dat"));
    ASSERT_TRUE(writeBytes(path, patternedBytes(10)));
    // The game keeps its save open and lets others read it, nothing more.
    const HANDLE game =
        CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()), GENERIC_READ,
                    FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(game, INVALID_HANDLE_VALUE);
    // With only read sharing allowed, the file cannot be replaced while the handle is open.
    const io::WriteResult refused =
        io::replaceFile(path, patternedBytes(20), io::Replacing::playersFile, io::stampOf(path));
    // Closed before the checks, so the temporary folder can be removed afterwards.
    CloseHandle(game);
    EXPECT_TRUE(refused.error.startsWith(io::describe(io::FileProblem::inUse))) << refused.error.toStdString();
    EXPECT_EQ(readBytes(path), patternedBytes(10));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

// Past MAX_PATH (260) the file layer's own calls need the long-path prefix.
// Wine sets no such limit: there this only shows deep paths work, the prefix
// itself is proved on Windows.
TEST(SaveFileIo, ASaveDeeperThanMaxPathIsWrittenReadAndBackedUp)
{
    QTemporaryDir dir;
    QString folder = dir.path();
    // Appends a fixed segment until the folder passes 300 characters, past MAX_PATH.
    while (folder.size() < 300)
        folder += QStringLiteral("/存档文件夹存档文件夹存档文件夹存档文件夹");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/save01.dat");
    ASSERT_TRUE(io::makeFolders(folder + QStringLiteral("/history")).ok());
    const std::vector<std::uint8_t> older = patternedBytes(10), newer = patternedBytes(20);
    ASSERT_TRUE(io::replaceFile(path, older, io::Replacing::playersFile, {}).ok());
    // The backup and the save are written in one replaceFiles call, and each result must be ok.
    const std::vector<io::Replacement> both{{io::backupPathFor(path), older, io::Replacing::editorsFile, {}},
                                            {path, newer, io::Replacing::playersFile, {}}};
    for (const io::WriteResult& result : io::replaceFiles(both))
        EXPECT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(io::readRegularFile(path).bytes, newer);
    EXPECT_EQ(io::readRegularFile(io::backupPathFor(path)).bytes, older);
}
#endif

#ifdef Q_OS_UNIX
namespace {

// A save opened in the editor with one pending edit, saved as the program saves.
struct LoadedSave {
    // Members initialise in declaration order, so dir comes before path and historyRoot before
    // editor, which both use them.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("save.dat"));
    std::vector<std::uint8_t> bytes = patternedBytes(save::minimumSaveSize);
    QTemporaryDir historyRoot;
    testsupport::WorkflowEditor editor{historyRoot.path()};

    LoadedSave() { EXPECT_TRUE(writeBytes(path, bytes)); }
    // Opens the save at `opened` (the save itself by default), edits it and saves;
    // true when it was saved and nothing was told.
    bool save(const QString& opened = {})
    {
        EXPECT_TRUE(editor.open(opened.isEmpty() ? path : opened));
        editor.type(save::CharacterField::attack, 77);
        // Saving alone is not enough: any message told to the player also fails it.
        return editor.save() && editor.player.takeTold().isEmpty();
    }
};

}  // namespace

TEST(Save, ALinkAtTheBackupsNameIsReplacedNotWrittenThrough)
{
    // Covers both a link to an existing file and a dangling one at the backup's name.
    for (const bool dangling : {false, true}) {
        LoadedSave loaded;
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("someone else's file"));
        if (!dangling) {
            ASSERT_TRUE(writeBytes(target, patternedBytes(5)));
        }
        ASSERT_TRUE(QFile::link(target, io::backupPathFor(loaded.path)));

        EXPECT_TRUE(loaded.save()) << dangling;
        const QFileInfo backup(io::backupPathFor(loaded.path));
        // The backup becomes a regular file with the previous save's bytes, and the link's target
        // is left as it was, or still absent.
        EXPECT_FALSE(backup.isSymLink()) << dangling;
        EXPECT_EQ(readBytes(backup.filePath()), loaded.bytes) << dangling;
        EXPECT_EQ(QFileInfo::exists(target), !dangling);
        if (!dangling) {
            EXPECT_EQ(readBytes(target), patternedBytes(5));
        }
    }
}

TEST(Save, ALinkedSaveIsStillWrittenAtItsTarget)
{
    LoadedSave loaded;
    const QString link = loaded.dir.filePath(QStringLiteral("linked.dat"));
    // The save is opened through a symlink; saving must write the target and leave the link in
    // place.
    ASSERT_TRUE(QFile::link(loaded.path, link));
    EXPECT_TRUE(loaded.save(link));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readBytes(loaded.path), loaded.editor.document.bytesToSave());
}

TEST(Save, ThePrivateSavesBackupIsPrivate)
{
    LoadedSave loaded;
    const auto privateMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    ASSERT_TRUE(QFile::setPermissions(loaded.path, privateMode));
    ASSERT_TRUE(loaded.save());
    // ExeUser is left out too, so only the owner, group and other bits are compared.
    const auto unixBits = ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    EXPECT_EQ(QFile::permissions(io::backupPathFor(loaded.path)) & unixBits, privateMode);
    EXPECT_EQ(QFile::permissions(loaded.path) & unixBits, privateMode);
}

TEST(Save, RunAsRootTheSaveAndBackupKeepThePlayersOwner)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    LoadedSave loaded;
    // Fixed ids other than root's, so a kept owner cannot come from the process's own ids.
    constexpr uid_t player = 65534;
    constexpr gid_t playersGroup = 65534;
    ASSERT_EQ(chown(QFile::encodeName(loaded.path).constData(), player, playersGroup), 0);
    ASSERT_TRUE(loaded.save());
    // Both the save and its new backup must carry the player's owner and group.
    for (const QString& path : {loaded.path, io::backupPathFor(loaded.path)}) {
        struct stat st {};
        ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_EQ(st.st_uid, player) << path.toStdString();
        EXPECT_EQ(st.st_gid, playersGroup) << path.toStdString();
    }
}
#endif

#ifdef Q_OS_UNIX
// What a killed Save left: only the editor's own temporary files, only old
// ones, are removed.
TEST(SaveFileIo, OnlyOldTemporaryFilesOfTheEditorsNamingAreRemoved)
{
    QTemporaryDir dir;
    const QString old = dir.filePath(QStringLiteral(".save-editor-0123456789ab.tmp"));
    const QString fresh = dir.filePath(QStringLiteral(".save-editor-ba9876543210.tmp"));
    // Old too, but not of the editor's naming: another program's, or near misses.
    const QStringList others{dir.filePath(QStringLiteral(".save-editor-notes.tmp")),
                             dir.filePath(QStringLiteral(".save-editor-0123456789AB.tmp")),
                             dir.filePath(QStringLiteral(".save-editor-0123456789abc.tmp")),
                             dir.filePath(QStringLiteral(".save-editor-0123456789ab.tmp.dat"))};
    for (const QString& path : QStringList{old, fresh} + others)
        ASSERT_TRUE(writeBytes(path, patternedBytes(4)));
    const QDateTime anHourAgo = QDateTime::currentDateTime().addSecs(-3600);
    // Only old and others are backdated, while fresh keeps its new time, so name and age are each
    // tested on their own.
    for (const QString& path : QStringList{old} + others) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(anHourAgo, QFileDevice::FileModificationTime));
    }
    io::removeStaleTemporaries(dir.path());
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_TRUE(QFileInfo::exists(fresh));
    for (const QString& path : others)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
}
#endif

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "io/save_file_io.h"
#include "save/layout.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

std::vector<std::uint8_t> bytesOfSize(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    return bytes;
}

void writeRaw(const QString& path, const std::vector<std::uint8_t>& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

}  // namespace

TEST(SaveFileIo, ReadsWholeSavesAndRefusesWhatCannotBeOne)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("存档 一.dat"));
    writeRaw(good, bytesOfSize(save::minimumSaveSize));
    const io::ReadResult read = io::readSaveFile(good);
    EXPECT_TRUE(read.ok());
    EXPECT_EQ(read.bytes, bytesOfSize(save::minimumSaveSize));

    const QString shortFile = dir.filePath(QStringLiteral("short.dat"));
    writeRaw(shortFile, bytesOfSize(save::minimumSaveSize - 1));
    for (const QString& refused : {shortFile, dir.path(), dir.filePath(QStringLiteral("missing.dat"))}) {
        const io::ReadResult r = io::readSaveFile(refused);
        EXPECT_FALSE(r.ok()) << refused.toStdString();
        EXPECT_TRUE(r.bytes.empty());
    }
}

TEST(SaveFileIo, AtomicWriteKeepsPermissionsAndRefusesReadOnlyFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("save.dat"));
    writeRaw(path, bytesOfSize(10));
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, permissions));
    EXPECT_TRUE(io::writeFileAtomically(path, bytesOfSize(20)).ok());
    EXPECT_EQ(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), permissions);
    EXPECT_EQ(QFileInfo(path).size(), 20);

    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
    const io::WriteResult refused = io::writeFileAtomically(path, bytesOfSize(30));
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(QFileInfo(path).size(), 20);
    // No temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

#ifdef Q_OS_UNIX
namespace {

// A save loaded into an editing state with one pending edit.
struct LoadedSave {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("save.dat"));
    std::vector<std::uint8_t> bytes = bytesOfSize(save::minimumSaveSize);
    save::EditingState state;

    LoadedSave()
    {
        writeRaw(path, bytes);
        save::replaceImage(state, bytes);
        save::recordEdit(state, save::CharacterField::attack, 0, 77);
    }
    io::SaveOutcome save() { return io::saveWithBackup(state, path, {}); }
};

std::vector<std::uint8_t> contentOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    return {data.begin(), data.end()};
}

}  // namespace

TEST(SaveWithBackup, ALinkAtTheBackupsNameIsReplacedNotWrittenThrough)
{
    for (const bool dangling : {false, true}) {
        LoadedSave loaded;
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("someone else's file"));
        if (!dangling)
            writeRaw(target, bytesOfSize(5));
        ASSERT_TRUE(QFile::link(target, io::backupPathFor(loaded.path)));

        EXPECT_TRUE(loaded.save().backup.ok()) << dangling;
        const QFileInfo backup(io::backupPathFor(loaded.path));
        EXPECT_FALSE(backup.isSymLink()) << dangling;
        EXPECT_EQ(contentOf(backup.filePath()), loaded.bytes) << dangling;
        EXPECT_EQ(QFileInfo::exists(target), !dangling);
        if (!dangling) {
            EXPECT_EQ(contentOf(target), bytesOfSize(5));
        }
    }
}

TEST(SaveWithBackup, ALinkedSaveIsStillWrittenAtItsTarget)
{
    LoadedSave loaded;
    const QString link = loaded.dir.filePath(QStringLiteral("linked.dat"));
    ASSERT_TRUE(QFile::link(loaded.path, link));
    EXPECT_TRUE(io::saveWithBackup(loaded.state, link, {}).save.ok());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contentOf(loaded.path), loaded.state.saveImage);
}

TEST(SaveWithBackup, ThePrivateSavesBackupIsPrivate)
{
    LoadedSave loaded;
    const auto privateMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    ASSERT_TRUE(QFile::setPermissions(loaded.path, privateMode));
    ASSERT_TRUE(loaded.save().backup.ok());
    const auto unixBits = ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    EXPECT_EQ(QFile::permissions(io::backupPathFor(loaded.path)) & unixBits, privateMode);
    EXPECT_EQ(QFile::permissions(loaded.path) & unixBits, privateMode);
}

TEST(SaveWithBackup, RunAsRootTheSaveAndBackupKeepThePlayersOwner)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    LoadedSave loaded;
    constexpr uid_t player = 65534;
    constexpr gid_t playersGroup = 65534;
    ASSERT_EQ(chown(QFile::encodeName(loaded.path).constData(), player, playersGroup), 0);
    const io::SaveOutcome outcome = loaded.save();
    ASSERT_TRUE(outcome.save.ok() && outcome.backup.ok());
    for (const QString& path : {loaded.path, io::backupPathFor(loaded.path)}) {
        struct stat st{};
        ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_EQ(st.st_uid, player) << path.toStdString();
        EXPECT_EQ(st.st_gid, playersGroup) << path.toStdString();
    }
}
#endif

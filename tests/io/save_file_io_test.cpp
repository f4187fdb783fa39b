#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "io/save_file_io.h"
#include "save/layout.h"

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

// A folder's saves at a glance: which files are listed, what each holds or
// why it cannot be read, and how many versions the editor keeps of it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "io/save_file_io.h"
#include "io/save_folder.h"
#include "support/file_bytes.h"
#include "support/sample_save.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// Lists the folder, then reads each entry against the history. Results are keyed by file name, so
// the map orders the names by QString comparison and each test can look an entry up by name.
std::map<QString, io::SaveFolderEntry> readFolder(const QString& folder, const io::SaveHistory& history)
{
    std::map<QString, io::SaveFolderEntry> byName;
    for (io::SaveFolderEntry& entry : io::listSaveFolder(folder)) {
        // Listing alone leaves an entry unread; preview, error, size and versionsKept are only
        // expected after readSaveFolderEntry.
        EXPECT_FALSE(entry.read);
        io::readSaveFolderEntry(entry, history);
        byName[QFileInfo(entry.path).fileName()] = entry;
    }
    return byName;
}

TEST(SaveFolder, ListsEveryDatFileWithWhatItHoldsOrWhyNot)
{
    QTemporaryDir folder;
    QTemporaryDir historyRoot;
    io::SaveHistory history(historyRoot.path());
    const auto put = [&](const char* name, const std::vector<std::uint8_t>& bytes) {
        ASSERT_TRUE(testsupport::writeBytes(folder.filePath(QString::fromUtf8(name)), bytes));
    };
    // The two names differ only in case, and only save00.dat's path is given to the history below.
    // notes.txt, the .bak and the folder.dat directory are absent from the expected names,
    // although notes.txt and the .bak hold a valid save.
    put("save00.dat", testsupport::sampleSave());
    put("SAVE01.DAT", testsupport::sampleSave());
    put("random.dat", testsupport::randomBytes(4096));
    put("short.dat", std::vector<std::uint8_t>(100, 1));
    put("notes.txt", testsupport::sampleSave());
    put("save00.dat.bak", testsupport::sampleSave());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.dat")));
#ifdef Q_OS_UNIX
    // A FIFO with a .dat name, made only where mkfifo exists. The expected names show it is
    // listed, with an error instead of a preview.
    ASSERT_EQ(mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("pipe.dat"))).constData(), 0600), 0);
#endif
    // One copy in the history, of the version the .bak holds too.
    ASSERT_TRUE(history
                    .keep(folder.filePath(QStringLiteral("save00.dat")), testsupport::sampleSave(),
                          io::HistoryVersion::Origin::otherProgram)
                    .ok());

    const std::map<QString, io::SaveFolderEntry> entries = readFolder(folder.path(), history);
    std::vector<QString> names;
    for (const auto& [name, entry] : entries)
        names.push_back(name);
    std::vector<QString> expected{QStringLiteral("SAVE01.DAT"), QStringLiteral("random.dat"),
                                  QStringLiteral("save00.dat"), QStringLiteral("short.dat")};
#ifdef Q_OS_UNIX
    // Uppercase sorts before lowercase, so "SAVE01.DAT" comes first and "pipe.dat" falls between
    // it and "random.dat", at index 1.
    expected.insert(expected.begin() + 1, QStringLiteral("pipe.dat"));
#endif
    EXPECT_EQ(names, expected);

    const io::SaveFolderEntry& save = entries.at(QStringLiteral("save00.dat"));
    ASSERT_TRUE(save.preview);
    EXPECT_EQ(save.preview->stageNumber, 5);
    EXPECT_EQ(save.preview->money, "12340");
    EXPECT_TRUE(save.error.isEmpty());
    EXPECT_EQ(save.size, 884);
    EXPECT_EQ(save.versionsKept, 1);  // one version, kept twice, counted as the history window lists it
    // The history is keyed by path, and nothing was kept for this path, so the count is 0.
    EXPECT_EQ(entries.at(QStringLiteral("SAVE01.DAT")).versionsKept, 0);

    const io::SaveFolderEntry& random = entries.at(QStringLiteral("random.dat"));
    ASSERT_TRUE(random.preview);
    // Random bytes of full length still get a preview, marked as not looking like a save. Too few
    // bytes, as short.dat shows next, give an error and no preview.
    EXPECT_FALSE(random.preview->plausibility.looksLikeSave);

    const io::SaveFolderEntry& tooShort = entries.at(QStringLiteral("short.dat"));
    EXPECT_FALSE(tooShort.preview);
    EXPECT_TRUE(tooShort.error.contains(QStringLiteral("太短"))) << tooShort.error.toStdString();
#ifdef Q_OS_UNIX
    const io::SaveFolderEntry& pipe = entries.at(QStringLiteral("pipe.dat"));
    EXPECT_FALSE(pipe.preview);
    EXPECT_TRUE(pipe.error.contains(QStringLiteral("不是普通文件"))) << pipe.error.toStdString();
#endif
}

TEST(SaveFolder, AFolderThatIsNotThereListsNothing)
{
    // A missing folder gives an empty list, not a failure.
    EXPECT_TRUE(io::listSaveFolder(QStringLiteral("/no/such/folder/at/all")).empty());
}

}  // namespace

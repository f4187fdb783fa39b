// The numbered copies of replaced saves: their names, where they live, and
// which ones the rotation drops.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "io/save_history.h"
#include "support/file_bytes.h"

namespace {

using Origin = io::HistoryVersion::Origin;

TEST(SaveHistory, ACopysNameTellsItsNumberTimeAndOrigin)
{
    io::HistoryVersion version;
    version.sequence = 42;
    version.takenUtc = QDateTime(QDate(2026, 3, 29), QTime(1, 30, 5, 7), Qt::UTC);
    const std::pair<Origin, QString> origins[] = {{Origin::otherProgram, QStringLiteral("other-program")},
                                                  {Origin::beforeEditorSave, QStringLiteral("before-save")},
                                                  {Origin::beforeRestore, QStringLiteral("before-restore")}};
    for (const auto& [origin, word] : origins) {
        version.origin = origin;
        const QString name = io::SaveHistory::copyName(version);
        EXPECT_EQ(name, QStringLiteral("000042-20260329T013005007Z-%1.dat").arg(word));
        const std::optional<io::HistoryVersion> read = io::SaveHistory::versionNamed(name);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->sequence, 42u);
        EXPECT_EQ(read->takenUtc, version.takenUtc);
        EXPECT_EQ(read->origin, origin);
    }
    for (const char* foreign : {"save01.dat", "20261212-101010-123-001.dat", "000042-20260329T013005007Z-mine.dat",
                                "9999999999999-20260329T013005007Z-before-save.dat",
                                "9999999999999999999-20260329T013005007Z-before-save.dat",
                                "000042-20260329T013005007Z-before-save.dat.txt", "notes.txt"})
        EXPECT_FALSE(io::SaveHistory::versionNamed(QString::fromUtf8(foreign))) << foreign;
}

TEST(SaveHistory, EachSavePathHasAFolderOfItsOwnNamedAfterTheSave)
{
    const io::SaveHistory history(QStringLiteral("/data/history"));
    const QString first = history.folderFor(QStringLiteral("/games/a/save01.dat"));
    const QString second = history.folderFor(QStringLiteral("/games/b/save01.dat"));
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.startsWith(QStringLiteral("/data/history/save01.dat-"))) << first.toStdString();
    EXPECT_EQ(first, history.folderFor(QStringLiteral("/games/x/../a/./save01.dat")));
    // A long name is cut so that the folder's name fits where the save's did.
    const QString longName = QString(100, QChar(0x5B58)) + QStringLiteral(".dat");
    EXPECT_LE(QFileInfo(history.folderFor("/games/" + longName)).fileName().toUtf8().size(), 255);
}

// Many runs, each with a clock an hour behind the last, and files of the
// player's own in the folder: the newest fifty copies by number stay, the
// player's files are never touched nor listed.
TEST(SaveHistory, RotationKeepsTheNewestByNumberAndOnlyEverDropsItsOwnCopies)
{
    QTemporaryDir root;
    QDateTime now = QDateTime(QDate(2026, 10, 25), QTime(3, 0), Qt::UTC);
    const QString save = QStringLiteral("/games/cq2/save01.dat");
    const QString folder = io::SaveHistory(root.path()).folderFor(save);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QStringList foreign{QStringLiteral("save01.dat"), QStringLiteral("notes.txt"),
                              QStringLiteral("20200101-000000-000-001.dat")};
    for (const QString& name : foreign)
        ASSERT_TRUE(testsupport::writeBytes(folder + "/" + name, {9, 9}));

    const int runs = io::historyCopiesKept + 5;
    for (int run = 0; run < runs; ++run) {
        now = now.addSecs(-3600);
        io::SaveHistory history(root.path(), [&] { return now; });
        ASSERT_TRUE(history.keep(save, std::vector<std::uint8_t>{std::uint8_t(run)}, Origin::beforeEditorSave).ok());
        // The copy just made is the newest, however far back the clock went.
        const std::vector<io::HistoryVersion> versions = history.versions(save);
        ASSERT_FALSE(versions.empty());
        EXPECT_EQ(testsupport::readBytes(versions.front().file), std::vector<std::uint8_t>{std::uint8_t(run)});
        EXPECT_EQ(versions.front().takenUtc, now);
    }
    const std::vector<io::HistoryVersion> versions = io::SaveHistory(root.path()).versions(save);
    ASSERT_EQ(versions.size(), std::size_t(io::historyCopiesKept));
    for (std::size_t i = 0; i < versions.size(); ++i) {
        EXPECT_EQ(versions[i].sequence, quint64(runs) - i);
        EXPECT_EQ(testsupport::readBytes(versions[i].file), std::vector<std::uint8_t>{std::uint8_t(runs - 1 - int(i))});
    }
    for (const QString& name : foreign)
        EXPECT_EQ(testsupport::readBytes(folder + "/" + name), (std::vector<std::uint8_t>{9, 9})) << name.toStdString();
}

// A file with a number the editor never gives, a copy of another editor's
// with a number already taken: the numbering goes on and stays exact.
TEST(SaveHistory, NamesTheEditorCannotReadNeverStopTheNumbering)
{
    QTemporaryDir root;
    const QString save = QStringLiteral("/games/cq2/save01.dat");
    io::SaveHistory history(root.path());
    const QString folder = history.folderFor(save);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString huge = folder + QStringLiteral("/9999999999999999999-20260329T013005007Z-before-save.dat");
    ASSERT_TRUE(testsupport::writeBytes(huge, {7}));
    ASSERT_TRUE(testsupport::writeBytes(folder + QStringLiteral("/000003-20260329T013005007Z-before-save.dat"), {3}));
    ASSERT_TRUE(testsupport::writeBytes(folder + QStringLiteral("/000003-20260329T013006007Z-other-program.dat"), {4}));
    ASSERT_TRUE(history.keep(save, std::vector<std::uint8_t>{5}, Origin::beforeEditorSave).ok());
    const std::vector<io::HistoryVersion> versions = history.versions(save);
    ASSERT_EQ(versions.size(), 3u);
    EXPECT_EQ(versions[0].sequence, 4u);
    EXPECT_EQ(testsupport::readBytes(versions[0].file), std::vector<std::uint8_t>{5});
    // Two copies of one number: the name orders them, the same way each time.
    EXPECT_EQ(testsupport::readBytes(versions[1].file), std::vector<std::uint8_t>{4});
    EXPECT_EQ(testsupport::readBytes(versions[2].file), std::vector<std::uint8_t>{3});
    EXPECT_TRUE(history.holds(save, std::vector<std::uint8_t>{4}));
    EXPECT_FALSE(history.holds(save, std::vector<std::uint8_t>{7}));
    EXPECT_TRUE(QFileInfo::exists(huge));
}

#ifdef Q_OS_UNIX
// A save reached through a link to its folder has the history of its real
// path; copies kept before under the folder of the path as typed still show.
TEST(SaveHistory, ASaveReachedThroughALinkSharesItsHistory)
{
    QTemporaryDir games;
    QTemporaryDir root;
    ASSERT_TRUE(QDir().mkpath(games.filePath(QStringLiteral("real"))));
    ASSERT_TRUE(QFile::link(games.filePath(QStringLiteral("real")), games.filePath(QStringLiteral("linked"))));
    const QString real = games.filePath(QStringLiteral("real/save01.dat"));
    const QString linked = games.filePath(QStringLiteral("linked/save01.dat"));
    ASSERT_TRUE(testsupport::writeBytes(real, {1}));
    io::SaveHistory history(root.path());
    EXPECT_EQ(history.folderFor(real), history.folderFor(linked));

    // A copy an earlier editor kept under the path as typed (named after its hash).
    const QByteArray hash = QCryptographicHash::hash(linked.toUtf8(), QCryptographicHash::Sha256).toHex().left(8);
    const QString typedFolder = root.filePath(QStringLiteral("save01.dat-") + QString::fromLatin1(hash));
    ASSERT_NE(typedFolder, history.folderFor(linked));
    ASSERT_TRUE(QDir().mkpath(typedFolder));
    ASSERT_TRUE(
        testsupport::writeBytes(typedFolder + QStringLiteral("/000001-20260329T013005007Z-before-save.dat"), {9}));

    ASSERT_TRUE(history.keep(linked, std::vector<std::uint8_t>{2}, Origin::beforeEditorSave).ok());
    ASSERT_TRUE(history.keep(real, std::vector<std::uint8_t>{3}, Origin::otherProgram).ok());
    EXPECT_EQ(history.versions(linked).size(), 3u);
    EXPECT_EQ(history.versions(real).size(), 2u);
    EXPECT_TRUE(history.holds(linked, std::vector<std::uint8_t>{9}));
}
#endif

}  // namespace

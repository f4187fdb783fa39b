// The numbered copies of replaced saves: their names, where they live, and
// which ones the rotation drops.

#include <gtest/gtest.h>

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <set>

#include "io/kept_versions.h"
#include "io/save_file_io.h"
#include "io/save_history.h"
#include "io/system_calls.h"
#include "support/file_bytes.h"

namespace {

using Origin = io::HistoryVersion::Origin;
using Bytes = std::vector<std::uint8_t>;

// A save's history folder, made, in a history of its own.
struct HistoryFolder {
    QTemporaryDir root;
    QString save = QStringLiteral("/games/cq2/save01.dat");
    io::SaveHistory history{root.path()};
    QString folder = history.folderFor(save);
    HistoryFolder() { EXPECT_TRUE(QDir().mkpath(folder)); }
};

// What the copies in a save's history folder hold, one entry a copy,
// read plainly by the test.
std::multiset<Bytes> copiesHeld(const io::SaveHistory& history, const QString& save)
{
    std::multiset<Bytes> held;
    const QDir folder(history.folderFor(save));
    for (const QString& name : folder.entryList(QDir::Files))
        if (io::SaveHistory::versionNamed(name))
            held.insert(testsupport::readBytes(folder.filePath(name)));
    return held;
}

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
    HistoryFolder made;
    auto& [root, save, history, folder] = made;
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

// A history that holds each version once: versions offered again (every
// third Save puts back one from two Saves before) make no second copy, and
// the rotation, run at every copy, keeps the newest fifty distinct versions,
// each exactly once, however many Saves go by.
TEST(SaveHistory, ManySavesOfRepeatedVersionsKeepTheNewestFiftyDistinctVersionsOnce)
{
    QTemporaryDir root;
    const QString save = QStringLiteral("/games/cq2/save01.dat");
    std::vector<Bytes> model;  // distinct versions, oldest first, as the history should hold them
    for (int run = 0; run < 3 * io::historyCopiesKept; ++run) {
        const Bytes offered{std::uint8_t(run % 3 == 2 ? run - 2 : run)};
        // A new run each time: only the history itself knows what it holds.
        io::SaveHistory history(root.path());
        ASSERT_TRUE(history.keep(save, offered, Origin::beforeEditorSave).ok()) << run;
        if (std::find(model.begin(), model.end(), offered) == model.end())
            model.push_back(offered);
        if (model.size() > std::size_t(io::historyCopiesKept))
            model.erase(model.begin());
        ASSERT_EQ(copiesHeld(history, save), std::multiset<Bytes>(model.begin(), model.end())) << run;
    }
}

// Copies of one version written again and again under new numbers (as an
// editor did when a folder sync failed) take no place of older versions:
// the next copy's rotation drops the repeats and keeps every distinct one.
TEST(SaveHistory, TheRotationDropsRepeatedCopiesNotOlderVersions)
{
    HistoryFolder made;
    auto& [root, save, history, folder] = made;
    io::HistoryVersion version;
    version.takenUtc = QDateTime(QDate(2026, 3, 29), QTime(1, 30), Qt::UTC);
    for (version.sequence = 1; version.sequence <= 70; ++version.sequence) {
        const Bytes held{std::uint8_t(std::min<quint64>(version.sequence, 10))};
        ASSERT_TRUE(testsupport::writeBytes(folder + QLatin1Char('/') + io::SaveHistory::copyName(version), held));
    }
    ASSERT_TRUE(history.keep(save, Bytes{99}, Origin::otherProgram).ok());
    std::multiset<Bytes> expected{Bytes{99}};
    for (std::uint8_t held = 1; held <= 10; ++held)
        expected.insert(Bytes{held});
    EXPECT_EQ(copiesHeld(history, save), expected);
    // The copy of a repeated version that stays is its newest.
    EXPECT_EQ(history.versions(save).at(1).sequence, 70u);
}

// Another program holding the history folder's lock (a second editor in
// the middle of a Save, or one that hangs): the Save gives up after a short
// wait, writes nothing at all, and says which folder and what to do.
TEST(SaveHistory, ALockHeldElsewhereStopsTheSaveBeforeAnythingIsWritten)
{
    QTemporaryDir games;
    QTemporaryDir root;
    const QString save = games.filePath(QStringLiteral("save01.dat"));
    const Bytes older{1, 1, 1}, current{2, 2, 2}, next{3, 3, 3};
    ASSERT_TRUE(testsupport::writeBytes(save, current));
    ASSERT_TRUE(testsupport::writeBytes(io::backupPathFor(save), older));
    io::SaveHistory history(root.path());
    ASSERT_TRUE(history.keep(save, older, Origin::beforeEditorSave).ok());
    const QString folder = history.folderFor(save);
    const QString lockFile = folder + QStringLiteral("/.save-editor.lock");
    const std::multiset<Bytes> keptBefore = copiesHeld(history, save);

    {
#ifdef Q_OS_WIN
        const HANDLE holder =
            CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(lockFile).utf16()),
                        GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(holder, INVALID_HANDLE_VALUE);
#else
        // An open file of its own: the lock belongs to it, as to another process.
        const int holder = ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(holder, 0);
        ASSERT_EQ(::flock(holder, LOCK_EX), 0);
#endif
        const io::SaveOutcome outcome = io::replaceSave(save, next, current, history);
        EXPECT_EQ(outcome.save.problem, io::FileProblem::folderInUse);
        EXPECT_TRUE(outcome.save.error.contains(QDir::toNativeSeparators(folder))) << outcome.save.error.toStdString();
        EXPECT_TRUE(outcome.save.error.contains(QStringLiteral("另一个修改器"))) << outcome.save.error.toStdString();
        EXPECT_EQ(testsupport::readBytes(save), current);
        EXPECT_EQ(testsupport::readBytes(io::backupPathFor(save)), older);
        EXPECT_EQ(copiesHeld(history, save), keptBefore);
        EXPECT_EQ(history.keep(save, next, Origin::otherProgram).problem, io::FileProblem::folderInUse);
#ifdef Q_OS_WIN
        CloseHandle(holder);
#else
        ::close(holder);
#endif
    }
    // Let go, the same Save goes through, its copy made under the lock it holds.
    const io::SaveOutcome outcome = io::replaceSave(save, next, current, history);
    EXPECT_TRUE(outcome.save.ok() && outcome.backup.ok() && outcome.history.ok())
        << outcome.save.error.toStdString() << outcome.history.error.toStdString();
    EXPECT_EQ(testsupport::readBytes(save), next);
    EXPECT_EQ(copiesHeld(history, save), (std::multiset<Bytes>{older, current}));
}

#ifdef Q_OS_UNIX
// The history folder on a file system that cannot sync a folder (a virtual
// machine's shared folder, some network mounts), or that the editor may
// write in but not list (mode 0300): faults put in through the system-call
// table, as the folder would give them.
class FolderFaults : public ::testing::Test {
protected:
    void SetUp() override { saved_ = io::systemCalls(); }
    void TearDown() override { io::systemCalls() = saved_; }
    io::SystemCalls saved_{};
};

QByteArray unlistedFolder;  // the folder whose opening as a folder fails

TEST_F(FolderFaults, AVersionIsCopiedOnceAndAFolderThatCannotBeListedIsRefused)
{
    struct Case {
        const char* name;
        int (*fsync)(int fd);
        int (*open)(const char* path, int flags, unsigned mode);
        bool listable;
    };
    const Case cases[] = {
        {"folder sync fails",
         [](int fd) {
             struct stat st {};
             if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
                 errno = EIO;
                 return -1;
             }
             return ::fsync(fd);
         },
         nullptr, true},
        {"folder cannot be listed", nullptr,
         [](const char* path, int flags, unsigned mode) {
             if ((flags & O_DIRECTORY) && unlistedFolder == path) {
                 errno = EACCES;
                 return -1;
             }
             return ::open(path, flags, static_cast<mode_t>(mode));
         },
         false},
    };
    const Bytes first{1}, second{2};
    for (const Case& fault : cases) {
        HistoryFolder made;
        auto& [root, save, history, folder] = made;
        unlistedFolder = QFile::encodeName(folder);
        io::SystemCalls calls = saved_;
        if (fault.fsync)
            calls.fsync = fault.fsync;
        if (fault.open)
            calls.open = fault.open;
        io::systemCalls() = calls;
        // Saves of a run each, the first version twice.
        std::vector<io::WriteResult> results;
        for (const Bytes& offered : {first, first, second, first})
            results.push_back(io::SaveHistory(root.path()).keep(save, offered, Origin::beforeEditorSave));
        io::systemCalls() = saved_;

        if (fault.listable) {
            // Each version once; a copy made but not confirmed on disk is told.
            EXPECT_EQ(copiesHeld(history, save), (std::multiset<Bytes>{first, second})) << fault.name;
            EXPECT_EQ(results[0].problem, io::FileProblem::notOnDisk) << fault.name;
            EXPECT_TRUE(results[1].ok()) << fault.name;
            EXPECT_EQ(results[2].problem, io::FileProblem::notOnDisk) << fault.name;
            EXPECT_TRUE(results[3].ok()) << fault.name;
        } else {
            EXPECT_TRUE(copiesHeld(history, save).empty()) << fault.name;
            for (const io::WriteResult& result : results) {
                EXPECT_FALSE(result.ok()) << fault.name;
                EXPECT_TRUE(result.error.contains(folder)) << result.error.toStdString();
                EXPECT_TRUE(result.error.contains(QStringLiteral("权限"))) << result.error.toStdString();
            }
        }
    }
}

// The same refusal from a real folder of mode 0300, where the system makes
// it: root lists any folder, so there the table above stands for it.
TEST(SaveHistory, AFolderOfMode0300IsRefusedNotGuessedInto)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root lists a folder of any mode";
    HistoryFolder made;
    auto& [root, save, history, folder] = made;
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0300), 0);
    std::vector<io::WriteResult> results;
    for (const Bytes& offered : {Bytes{1}, Bytes{1}, Bytes{2}})
        results.push_back(io::SaveHistory(root.path()).keep(save, offered, Origin::beforeEditorSave));
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0700), 0);
    EXPECT_TRUE(copiesHeld(history, save).empty());
    for (const io::WriteResult& result : results)
        EXPECT_TRUE(!result.ok() && result.error.contains(folder)) << result.error.toStdString();
}

// Whatever stands at a copy's name that is not a regular file of the
// history's own is never read, listed, counted, restored or removed, and
// the numbering goes past it.
TEST(SaveHistory, OnlyItsOwnRegularFilesAreVersions)
{
    QTemporaryDir outside;
    const QString secret = outside.filePath(QStringLiteral("secret.txt"));
    const Bytes secretBytes{7, 7, 7};
    ASSERT_TRUE(testsupport::writeBytes(secret, secretBytes));
    const QString foreignName = QStringLiteral("000002-20260329T013005007Z-before-save.dat");
    struct Case {
        const char* name;
        bool (*place)(const QString& at, const QString& secret, const QString& copy);
    };
    const Case cases[] = {
        {"link to a file outside",
         [](const QString& at, const QString& to, const QString&) { return QFile::link(to, at); }},
        {"link to a copy",
         [](const QString& at, const QString&, const QString& copy) { return QFile::link(copy, at); }},
        {"FIFO",
         [](const QString& at, const QString&, const QString&) {
             return mkfifo(QFile::encodeName(at).constData(), 0600) == 0;
         }},
        {"folder", [](const QString& at, const QString&, const QString&) { return QDir().mkdir(at); }},
        {"socket",
         [](const QString& at, const QString&, const QString&) {
             const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const QByteArray name = QFile::encodeName(at);
             if (fd < 0 || std::size_t(name.size()) >= sizeof(address.sun_path))
                 return false;
             std::copy(name.begin(), name.end(), address.sun_path);
             const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
             ::close(fd);
             return bound;
         }},
    };
    for (const Case& placed : cases) {
        QTemporaryDir root(QStringLiteral("/tmp/h-XXXXXX"));  // short: a socket's path has room for 107 bytes
        const QString save = QStringLiteral("/games/cq2/s.dat");
        io::SaveHistory history(root.path());
        const Bytes own{1, 2, 3};
        ASSERT_TRUE(history.keep(save, own, Origin::beforeEditorSave).ok()) << placed.name;
        const QString folder = history.folderFor(save);
        const QString copy = history.versions(save).front().file;
        const QString at = folder + QLatin1Char('/') + foreignName;
        ASSERT_TRUE(placed.place(at, secret, copy)) << placed.name;

        EXPECT_EQ(history.versions(save).size(), 1u) << placed.name;
        EXPECT_EQ(io::keptVersionCount(history, save), 1) << placed.name;
        EXPECT_FALSE(history.holds(save, secretBytes)) << placed.name;
        EXPECT_FALSE(io::readOwnFile(at).ok()) << placed.name;
        EXPECT_EQ(io::readOwnFile(copy).bytes, own) << placed.name;
        // A new copy is numbered past it, the rotation leaves it be, and a
        // version it leads to still gets a copy of its own.
        for (int run = 0; run < io::historyCopiesKept + 2; ++run)
            ASSERT_TRUE(io::SaveHistory(root.path()).keep(save, Bytes{std::uint8_t(run)}, Origin::otherProgram).ok())
                << placed.name;
        ASSERT_TRUE(history.keep(save, secretBytes, Origin::otherProgram).ok()) << placed.name;
        EXPECT_TRUE(history.holds(save, secretBytes)) << placed.name;
        EXPECT_EQ(history.versions(save).size(), std::size_t(io::historyCopiesKept)) << placed.name;
        struct stat st {};
        EXPECT_EQ(lstat(QFile::encodeName(at).constData(), &st), 0) << placed.name;
        EXPECT_EQ(testsupport::readBytes(secret), secretBytes) << placed.name;
    }
}

// A link where the save's history folder should be is not the history's:
// nothing behind it is listed, counted or read, and no copy goes through it.
TEST(SaveHistory, ALinkStandingForTheHistoryFolderIsNotFollowed)
{
    QTemporaryDir root;
    QTemporaryDir elsewhere;
    const QString save = QStringLiteral("/games/cq2/save01.dat");
    io::SaveHistory history(root.path());
    const QString folder = history.folderFor(save);
    const Bytes secretBytes{7, 7, 7};
    ASSERT_TRUE(testsupport::writeBytes(
        elsewhere.filePath(QStringLiteral("000001-20260329T013005007Z-before-save.dat")), secretBytes));
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder));

    EXPECT_TRUE(history.versions(save).empty());
    EXPECT_EQ(io::keptVersionCount(history, save), 0);
    EXPECT_FALSE(history.holds(save, secretBytes));
    const io::WriteResult kept = history.keep(save, Bytes{1}, Origin::beforeEditorSave);
    EXPECT_FALSE(kept.ok());
    EXPECT_TRUE(kept.error.contains(folder)) << kept.error.toStdString();
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("000001-20260329T013005007Z-before-save.dat")});
}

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

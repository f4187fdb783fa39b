// Every read or write failure is told as the sentence of its cause, with the
// system's text at most as a detail after it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "io/file_access.h"
#include "io/file_errors.h"
#include "io/save_file_io.h"
#include "save/layout.h"
#include "support/file_bytes.h"
#include "support/load_cases.h"

#ifdef Q_OS_UNIX
#include <unistd.h>

#include <cerrno>
#endif

namespace {

using io::FileProblem;

// Builds the cause's bare sentence with no system text and the given size, then requires the
// message to begin with it, so any system detail can only come after. It also rejects "Unknown
// error" anywhere in the message, ignoring case. The default size of -1 is used by callers whose
// sentence carries no byte count.
void expectToldAs(const QString& message, FileProblem cause, qint64 size = -1)
{
    const QString sentence = io::describe(cause, {}, size);
    EXPECT_TRUE(message.startsWith(sentence)) << message.toStdString() << "\n  expected: " << sentence.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("Unknown error"), Qt::CaseInsensitive)) << message.toStdString();
}

// 900 bytes, all of value 7, written by the write cases. The content is arbitrary, because only
// the reported cause is checked.
const std::vector<std::uint8_t> someBytes(900, 7);

// Parameterised test names may hold only letters, digits and underscores, so each other character
// becomes '_'; for example "read-only file" becomes "read_only_file". The cast to unsigned char
// keeps isalnum defined for bytes above 127, such as UTF-8 text.
std::string testName(std::string name)
{
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

class LoadCases : public testing::TestWithParam<testsupport::LoadCase> {};

// The load takes a whole save and refuses the rest with the sentence of its
// cause; a file too short for a save is told by its length.
TEST_P(LoadCases, ReadTakesWholeSavesAndRefusesTheRest)
{
    const testsupport::LoadCase& row = GetParam();
    QTemporaryDir folder;
    const testsupport::MadeFile file = testsupport::makeLoadCaseFile(row, folder.path());
    ASSERT_TRUE(file.ok);
    const io::ReadResult read = io::readSaveFile(file.path);
    EXPECT_EQ(read.ok(), row.taken) << read.error.toStdString();
    if (row.taken) {
        EXPECT_EQ(read.bytes, file.bytes);
        return;
    }
    // A refused load must hand back no bytes at all, not a partial read.
    EXPECT_TRUE(read.bytes.empty());
    EXPECT_EQ(read.problem, row.cause);
    // row.said is a UTF-8 fragment that every refused case's message has to contain, whatever its
    // cause.
    EXPECT_TRUE(read.error.contains(QString::fromUtf8(row.said))) << read.error.toStdString();
    // The sentence-start check runs for every cause except other, using the file's real size on
    // disk so that length-bearing sentences such as tooShort are built with the same byte count.
    if (row.cause != FileProblem::other)
        expectToldAs(read.error, row.cause, QFileInfo(file.path).size());
}

INSTANTIATE_TEST_SUITE_P(Files, LoadCases, testing::ValuesIn(testsupport::loadCases),
                         [](const testing::TestParamInfo<testsupport::LoadCase>& param) {
                             return testName(param.param.name);
                         });

#ifdef Q_OS_UNIX
// A cause this system can produce: what to set up in a folder, then a read
// or a write of the path it gives.
struct ProducedCause {
    const char* name;
    // Receives the temporary folder, prepares whatever the case needs inside it, and returns the
    // path to read or write.
    std::function<QString(const QString& folder)> setUp;
    // True sends the path through replaceFile; false reads it with readRegularFile.
    bool write;
    FileProblem cause;
    // Set where root's permission override would let the write succeed, so that such cases are
    // skipped when running as root.
    bool needsNonRoot = false;
};

// Lets gtest print a failing row by its name instead of dumping the struct's bytes.
void PrintTo(const ProducedCause& row, std::ostream* out)
{
    *out << row.name;
}

// Reading a file that is missing, a folder, a FIFO, a device or too large
// are load cases, above.
const ProducedCause producedCauses[] = {
    {"missing folder", [](const QString& f) { return f + "/gone/save.dat"; }, true, FileProblem::notFound},
    {"folder at the name written",
     [](const QString& f) {
         // A directory is placed where the file will be written, so replacing that path must be
         // reported as folder.
         QDir(f).mkdir("taken.dat");
         return f + "/taken.dat";
     },
     true, FileProblem::folder},
    {"name too long", [](const QString& f) { return f + "/" + QString(300, 'n'); }, false, FileProblem::nameTooLong},
    {"read-only file",
     [](const QString& f) {
         const QString path = f + "/ro.dat";
         // Owner-read is the only permission set, and only after the sparse file was actually
         // created.
         if (testsupport::writeSparseFile(path, 900))
             QFile::setPermissions(path, QFileDevice::ReadOwner);
         return path;
     },
     true, FileProblem::readOnly},
    {"folder without write permission",
     [](const QString& f) {
         QDir(f).mkdir("locked");
         // The folder can be listed and entered but not written, so a new save.dat cannot be
         // created inside it.
         QFile::setPermissions(f + "/locked", QFileDevice::ReadOwner | QFileDevice::ExeOwner);
         return f + "/locked/save.dat";
     },
     true, FileProblem::folderNotWritable, true},
};

class ProducedCauses : public testing::TestWithParam<ProducedCause> {};

TEST_P(ProducedCauses, AreToldByTheirSentence)
{
    const ProducedCause& row = GetParam();
    // Root ignores permission bits, so the locked-folder write would not fail for that user.
    if (row.needsNonRoot && geteuid() == 0)
        GTEST_SKIP() << "root writes anywhere";
    QTemporaryDir folder;
    const QString path = row.setUp(folder.path());
    if (row.write) {
        // The stamp is taken from the same path immediately before the replace.
        const io::WriteResult written = io::replaceFile(path, someBytes, io::Replacing::playersFile, io::stampOf(path));
        EXPECT_EQ(written.problem, row.cause);
        expectToldAs(written.error, row.cause);
    } else {
        const io::ReadResult read = io::readRegularFile(path);
        EXPECT_EQ(read.problem, row.cause);
        EXPECT_TRUE(read.bytes.empty());
        // The reported size is whatever QFileInfo reads for the path, so size-bearing sentences
        // match it.
        expectToldAs(read.error, row.cause, QFileInfo(path).size());
    }
}

INSTANTIATE_TEST_SUITE_P(Linux, ProducedCauses, testing::ValuesIn(producedCauses),
                         [](const testing::TestParamInfo<ProducedCause>& param) { return testName(param.param.name); });

TEST(FileErrorTexts, CausesThisMachineCannotProduceAreMappedToo)
{
    // Errno values that cannot easily be triggered here are checked straight against the mapping.
    // Several codes fold into one cause: ETXTBSY and EBUSY both map to inUse, and ENOSPC, EDQUOT
    // and EFBIG all map to diskFull. EIO and the unlisted 9999 must fall to other.
    const std::pair<int, FileProblem> rows[] = {
        {ETXTBSY, FileProblem::inUse},       {EBUSY, FileProblem::inUse},          {EROFS, FileProblem::readOnlyDisk},
        {ENOSPC, FileProblem::diskFull},     {EDQUOT, FileProblem::diskFull},      {EFBIG, FileProblem::diskFull},
        {EACCES, FileProblem::noPermission}, {ENXIO, FileProblem::notRegularFile}, {EIO, FileProblem::other},
        {9999, FileProblem::other},
    };
    for (const auto& [error, cause] : rows) {
        EXPECT_EQ(io::problemFromErrno(error), cause) << error;
        expectToldAs(io::describeErrno(error), cause);
    }
    // For other, describeErrno appends the system's text after the sentence, inside the bracketed
    // "（系统信息：" detail.
    EXPECT_TRUE(io::describeErrno(EIO).contains(QStringLiteral("（系统信息：")));
}
#endif

TEST(FileErrorTexts, EveryCauseHasItsOwnChineseSentence)
{
    // Collects every sentence seen so far, so that any two causes sharing the same wording fail
    // the test.
    QStringList seen;
    for (const FileProblem cause :
         {FileProblem::notFound, FileProblem::noPermission, FileProblem::readOnly, FileProblem::readOnlyDisk,
          FileProblem::folderNotWritable, FileProblem::notAFolder, FileProblem::notOnDisk, FileProblem::diskFull,
          FileProblem::nameTooLong, FileProblem::inUse, FileProblem::changedDuringSave, FileProblem::folder,
          FileProblem::notRegularFile, FileProblem::tooLarge, FileProblem::tooShort, FileProblem::other}) {
        // The system text "Unknown error" and a size of 20 << 20, which is 20971520 bytes, fill in
        // every variable part. Each sentence must then end with the full-width period and differ
        // from all earlier ones.
        const QString sentence = io::describe(cause, QStringLiteral("Unknown error"), 20 << 20);
        EXPECT_TRUE(sentence.endsWith(QStringLiteral("。"))) << sentence.toStdString();
        EXPECT_FALSE(seen.contains(sentence)) << sentence.toStdString();
        seen << sentence;
    }
    // 4 << 30 is 4294967296, which overflows a 32-bit int, hence the qint64. The size must appear
    // as those plain digits followed by 字节.
    EXPECT_TRUE(io::describe(FileProblem::tooLarge, {}, qint64(4) << 30).contains(QStringLiteral("4294967296 字节")));
    EXPECT_TRUE(io::describe(FileProblem::tooShort, {}, 12).contains(QStringLiteral("12 字节")));
    // An empty file is told as empty; a .dat needs no advice to choose a .dat.
    EXPECT_EQ(io::describe(FileProblem::tooShort, {}, 0),
              QStringLiteral("文件是空的（0 字节），里面没有存档：存档至少有 %1 字节。").arg(save::minimumSaveSize));
}

// A cause the player can do something about names the next step; the
// system's own words follow only a cause the editor does not recognise.
TEST(FileErrorTexts, SentencesSayWhatToDoNext)
{
    // Each cause the player can act on is paired with a fragment of its next-step advice. The
    // read-only advice differs between Windows and other systems.
    const std::pair<FileProblem, const char*> rows[] = {
#ifdef Q_OS_WIN
        {FileProblem::readOnly, "“属性”，取消勾选“只读”"},
#else
        {FileProblem::readOnly, "chmod u+w"},
#endif
        {FileProblem::folder, "这是一个文件夹，请选择存档文件（*.dat）。"},
        {FileProblem::notRegularFile, "请选择存档文件（*.dat）"},
        {FileProblem::tooLarge, "请选择存档文件（*.dat）"},
        {FileProblem::tooShort, "不是完整的存档：存档至少有"},
        {FileProblem::inUse, "请关闭那个程序后再试"},
        {FileProblem::diskFull, "请腾出空间后再试"},
        {FileProblem::noPermission, "复制到自己的文件夹"},
        {FileProblem::readOnlyDisk, "复制到可以写入的磁盘"},
        {FileProblem::folderNotWritable, "允许自己写入这个文件夹"},
        {FileProblem::notOnDisk, "请检查磁盘"},
    };
    // This text is passed as the system's words for every cause. None of the recognised causes may
    // repeat it.
    const QString systemWords = QStringLiteral("No such file or directory");
    for (const auto& [cause, nextStep] : rows) {
        const QString sentence = io::describe(cause, systemWords, 1);
        EXPECT_TRUE(sentence.contains(QString::fromUtf8(nextStep))) << sentence.toStdString();
        EXPECT_FALSE(sentence.contains(systemWords)) << sentence.toStdString();
    }
    // notFound is recognised too, so the system text stays hidden; no size is passed here.
    EXPECT_FALSE(io::describe(FileProblem::notFound, systemWords).contains(systemWords));
    // Only other shows the system's words, wrapped in the bracketed detail after its sentence.
    EXPECT_TRUE(
        io::describe(FileProblem::other, systemWords).contains(QStringLiteral("（系统信息：%1）").arg(systemWords)));
}

}  // namespace

// Sequences of Saves, writes by other programs, reloads and failures, with
// what the save, its backup and its history hold after every step: every
// version that was on disk when the editor replaced it stays in one of them.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <cctype>
#include <memory>

#include "io/save_file_io.h"
#include "support/file_bytes.h"
#include "support/sample_save.h"
#include "support/workflow_editor.h"

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace {

using Origin = io::HistoryVersion::Origin;
// Short names keep each table row on one line. As the rows show, `before` marks a copy of a
// version the editor had itself loaded or saved, and `other` a version another program put on disk
// that the editor then replaced.
constexpr Origin before = Origin::beforeEditorSave;
constexpr Origin other = Origin::otherProgram;
// markOf returns this for a missing file, and the backup column uses it where no backup may exist;
// a real mark is one byte, 0 to 255, so it can never equal -1.
constexpr int none = -1;

enum class Act {
    load,         // the editor loads the save at place `value`
    save,         // the editor sets the first character's attack to `value` and saves
    refusedSave,  // as save, and the save is not written
    otherWrites,  // another program writes the save, with the attack `value`
    reload,       // the editor reads the save again, its edits dropped (重新读取)
    // readOnly and writable change only the permissions of the save the editor has open, never its
    // bytes.
    readOnly,
    writable,
    sizeLimit,     // a file-size limit too low for a save, or none when `value` is 0
    clockBack,     // the clock goes back `value` hours
    newRun,        // the editor is started again and loads the save
    oldBackup,     // a read-only backup from elsewhere, with the attack `value`
    foreignFiles,  // the player keeps files of their own in the history folder
};

// One expected history entry: the mark that tells the version apart and the origin the history
// must record for it.
struct Kept {
    int value;
    Origin origin;
};

// A step of one of two editors (0 or 1), then what the save it has open,
// the backup and the history hold: each version told by its attack value.
struct Step {
    Act act;
    // Index into the fixture's two editors; run() and check() both act on this editor's open save.
    int editor;
    int value;
    // check() compares these after run() has applied the step; a backup of none also means the
    // save's folder must hold the save alone.
    int save;
    int backup;
    std::vector<Kept> history;  // newest first
};

struct Sequence {
    // Also becomes the test's name, once the instantiation lambda has turned each non-alphanumeric
    // character into '_'.
    const char* name;
    std::vector<Step> steps;
};

// Googletest prints a parameter through PrintTo, so a failing row is named in the output instead
// of being dumped as raw bytes.
void PrintTo(const Sequence& sequence, std::ostream* out)
{
    *out << sequence.name;
}

// The first character's attack tells the versions apart.
std::size_t markAddress()
{
    // The byte offset of character 0's attack inside a save; every mark is read and written at
    // this one offset.
    return testsupport::addressOf(0, save::CharacterField::attack);
}

int markOf(const QString& path)
{
    if (!QFileInfo::exists(path))
        return none;
    // The byte at the mark offset, widened to int, so 10 on disk reads as 10; vector::at throws if
    // the file is shorter than the offset.
    return testsupport::readBytes(path).at(markAddress());
}

std::vector<std::uint8_t> marked(std::vector<std::uint8_t> bytes, int value)
{
    // Only the mark byte changes, so the rest of the file stays the save it was copied from; every
    // value in the table is below 256, so the cast keeps it.
    bytes.at(markAddress()) = static_cast<std::uint8_t>(value);
    return bytes;
}

// Each row runs on a fixture where both editors have already opened place 0 (mark 10); place 1
// starts with mark 50.
const std::vector<Sequence>& sequences()
{
    // Worked through "editor Saves only": the first Save over 10 leaves 10 in both the backup and
    // the history. The second leaves 21 only in the backup. The third replaces that backup, so 21
    // moves into the history, newest first. The otherWrites rows expect a version another program
    // wrote to be kept as `other` once the editor overwrites it. In the autosave row, 10 is never
    // kept, because the editor never replaced it on disk.
    static const std::vector<Sequence> table{
        {"editor Saves only",
         {{Act::load, 0, 0, 10, none, {}},
          {Act::save, 0, 21, 21, 10, {{10, before}}},
          {Act::save, 0, 22, 22, 21, {{10, before}}},
          {Act::save, 0, 23, 23, 22, {{21, before}, {10, before}}}}},
        {"a game autosave, then two Saves",
         {{Act::load, 0, 0, 10, none, {}},
          {Act::otherWrites, 0, 31, 31, none, {}},
          {Act::save, 0, 21, 21, 31, {{31, other}}},
          {Act::save, 0, 22, 22, 21, {{31, other}}}}},
        {"overwriting another program's writes again and again",
         {{Act::load, 0, 0, 10, none, {}},
          {Act::save, 0, 21, 21, 10, {{10, before}}},
          {Act::otherWrites, 0, 31, 31, 10, {{10, before}}},
          {Act::save, 0, 22, 22, 31, {{31, other}, {10, before}}},
          {Act::otherWrites, 0, 32, 32, 31, {{31, other}, {10, before}}},
          {Act::save, 0, 23, 23, 32, {{32, other}, {31, other}, {10, before}}},
          {Act::save, 0, 24, 24, 23, {{32, other}, {31, other}, {10, before}}}}},
        {"reading the save again",
         {{Act::load, 0, 0, 10, none, {}},
          {Act::save, 0, 21, 21, 10, {{10, before}}},
          {Act::otherWrites, 0, 31, 31, 10, {{10, before}}},
          {Act::reload, 0, 0, 31, 10, {{10, before}}},
          {Act::save, 0, 22, 22, 31, {{31, before}, {10, before}}}}},
        {"two editors on one save",
         {{Act::load, 0, 0, 10, none, {}},
          {Act::load, 1, 0, 10, none, {}},
          {Act::save, 0, 21, 21, 10, {{10, before}}},
          {Act::save, 1, 41, 41, 21, {{21, other}, {10, before}}},
          {Act::save, 0, 22, 22, 41, {{41, other}, {21, other}, {10, before}}},
          {Act::save, 1, 42, 42, 22, {{22, other}, {41, other}, {21, other}, {10, before}}}}},
        {"read-only, then writable, with a read-only backup from before",
         {{Act::oldBackup, 0, 99, 10, 99, {}},
          {Act::load, 0, 0, 10, 99, {}},
          {Act::readOnly, 0, 0, 10, 99, {}},
          {Act::refusedSave, 0, 21, 10, 99, {}},
          {Act::writable, 0, 0, 10, 99, {}},
          {Act::save, 0, 21, 21, 10, {{10, before}, {99, before}}},
          {Act::save, 0, 22, 22, 21, {{10, before}, {99, before}}}}},
#ifdef Q_OS_UNIX
        {"a Save that fails part-way, then repeated",
         {{Act::load, 0, 0, 10, none, {}},
          {Act::save, 0, 21, 21, 10, {{10, before}}},
          {Act::otherWrites, 0, 31, 31, 10, {{10, before}}},
          {Act::sizeLimit, 0, 100, 31, 10, {{10, before}}},
          {Act::refusedSave, 0, 22, 31, 10, {{10, before}}},
          {Act::sizeLimit, 0, 0, 31, 10, {{10, before}}},
          {Act::save, 0, 22, 22, 31, {{31, other}, {10, before}}}}},
#endif
        {"a clock that goes back",
         {{Act::load, 0, 0, 10, none, {}},
          {Act::save, 0, 21, 21, 10, {{10, before}}},
          {Act::clockBack, 0, 2, 21, 10, {{10, before}}},
          {Act::otherWrites, 0, 31, 31, 10, {{10, before}}},
          {Act::save, 0, 22, 22, 31, {{31, other}, {10, before}}},
          {Act::clockBack, 0, 24, 22, 31, {{31, other}, {10, before}}},
          {Act::newRun, 0, 0, 22, 31, {{31, other}, {10, before}}},
          {Act::save, 0, 23, 23, 22, {{22, before}, {31, other}, {10, before}}}}},
        {"two saves of one name in two folders",
         {{Act::load, 0, 0, 10, none, {}},
          {Act::load, 1, 1, 50, none, {}},
          {Act::save, 0, 21, 21, 10, {{10, before}}},
          {Act::save, 1, 61, 61, 50, {{50, before}}},
          {Act::newRun, 0, 0, 21, 10, {{10, before}}},
          {Act::save, 0, 22, 22, 21, {{21, before}, {10, before}}},
          {Act::save, 1, 62, 62, 61, {{50, before}}}}},
        {"files of the player's own in the history folder",
         {{Act::foreignFiles, 0, 0, 10, none, {}},
          {Act::load, 0, 0, 10, none, {}},
          {Act::save, 0, 21, 21, 10, {{10, before}}},
          {Act::newRun, 0, 0, 21, 10, {{10, before}}},
          {Act::save, 0, 22, 22, 21, {{21, before}, {10, before}}}}},
    };
    return table;
}

#ifdef Q_OS_UNIX
// The limit the test process started with.
const rlimit& startingFileSizeLimit()
{
    // Read once, on the first call, which SetUp makes before any sizeLimit step runs; the stored
    // value is therefore the limit the process started with and not a lowered one.
    static const rlimit limit = [] {
        rlimit read{};
        getrlimit(RLIMIT_FSIZE, &read);
        return read;
    }();
    return limit;
}

// A write past the limit fails with EFBIG, as the editor's start-up
// arranges; 0 puts the starting limit back.
void limitFileSize(rlim_t bytes)
{
    io::failWritesPastTheFileSizeLimit();
    // The copy keeps the starting hard limit and changes only the soft limit, so value 100 allows
    // writes of up to 100 bytes, and 0 restores the starting soft limit.
    rlimit limit = startingFileSizeLimit();
    if (bytes != 0)
        limit.rlim_cur = bytes;
    // ASSERT_EQ returns only from this helper on failure; the step that called it still carries
    // on.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}
#endif

class SaveSequences : public testing::TestWithParam<Sequence> {
protected:
    // program owns the running editor and is replaced on each new run; path is the save it has
    // open, and a load step changes it.
    struct Editor {
        std::unique_ptr<testsupport::WorkflowEditor> program;
        QString path;
        io::SaveHistory& history() const { return *program->history; }
    };

    // Both editors and every restart share this root, so a new run, or the second editor, finds
    // the history that earlier saves of the same path left.
    QTemporaryDir historyRoot;
    std::array<QTemporaryDir, 2> folders;  // one save of the same name in each
    // folders is declared before places, so it is already built when these paths are taken from
    // it; both saves have the same file name and differ only by folder.
    std::array<QString, 2> places{folders[0].filePath(QStringLiteral("save00.dat")),
                                  folders[1].filePath(QStringLiteral("save00.dat"))};
    // Editors read the time through a lambda that captures this fixture, so a clockBack step also
    // reaches editors that are already running.
    QDateTime clock{QDate(2026, 3, 29), QTime(1, 30), Qt::UTC};
    std::array<Editor, 2> editors;
    const std::vector<std::uint8_t> foreignBytes{1, 2, 3};
    // Stays empty unless a foreignFiles step ran; check() then requires every file in it to be
    // present and unchanged.
    QStringList foreignFiles;

    void SetUp() override
    {
#ifdef Q_OS_UNIX
        // Captures the starting file-size limit before any step can lower it.
        startingFileSizeLimit();
#endif
        // The marks 10 and 50 written here are the first save and backup values in the table's
        // load rows.
        ASSERT_TRUE(testsupport::writeBytes(places[0], marked(testsupport::sampleSave(), 10)));
        ASSERT_TRUE(testsupport::writeBytes(places[1], marked(testsupport::sampleSave(), 50)));
        // Both editors begin on place 0; a load step whose value is 1 moves an editor to place 1.
        for (Editor& editor : editors)
            startRun(editor, places[0]);
    }

    void TearDown() override
    {
#ifdef Q_OS_UNIX
        // The file-size limit belongs to the whole process, so it is restored here even when a row
        // fails before its own reset step.
        limitFileSize(0);
#endif
        for (const QString& path : places)
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void startRun(Editor& editor, const QString& path)
    {
        // A new WorkflowEditor stands for a new start of the program: the history root is the
        // same, and nothing else carries over from the previous run.
        editor.program = std::make_unique<testsupport::WorkflowEditor>(historyRoot.path(), [this] { return clock; });
        // Another program's write is overwritten, as 覆盖 does.
        editor.program->player.newer = workflow::NewerFileAnswer::overwrite;
        editor.path = path;
        readAgain(editor);
    }

    static void readAgain(Editor& editor)
    {
        ASSERT_TRUE(editor.program->open(editor.path));
    }

    // Types the value into the attack box and saves; a refused Save returns false, which
    // refusedSave expects.
    bool save(Editor& editor, int value)
    {
        editor.program->type(save::CharacterField::attack, value);
        return editor.program->save();
    }

    void run(const Step& step)
    {
        Editor& editor = editors.at(static_cast<std::size_t>(step.editor));
        // Taken from the path before the switch; only oldBackup uses it, and it writes beside the
        // save the editor has open at that moment.
        const QString backup = io::backupPathFor(editor.path);
        switch (step.act) {
        case Act::load:
            editor.path = places.at(static_cast<std::size_t>(step.value));
            readAgain(editor);
            break;
        case Act::save:
            EXPECT_TRUE(save(editor, step.value));
            break;
        case Act::refusedSave:
            EXPECT_FALSE(save(editor, step.value));
            break;
        case Act::otherWrites:
            // Writes the file directly rather than through the editor, so the editor's idea of
            // what is on disk goes stale, as it would with a game's autosave.
            ASSERT_TRUE(testsupport::writeBytes(editor.path, marked(testsupport::readBytes(editor.path), step.value)));
            break;
        case Act::reload:
            readAgain(editor);
            break;
        case Act::readOnly:
            // Removes owner write permission so that the next Save is refused, while the save can
            // still be read.
            ASSERT_TRUE(QFile::setPermissions(editor.path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
            break;
        case Act::writable:
            ASSERT_TRUE(QFile::setPermissions(editor.path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            break;
        case Act::sizeLimit:
#ifdef Q_OS_UNIX
            // On other systems this act does nothing; the only row that uses it is compiled on
            // Unix alone.
            limitFileSize(static_cast<rlim_t>(step.value));
#endif
            break;
        case Act::clockBack:
            // The value counts hours: clockBack 24 moves the clock back 86400 seconds.
            clock = clock.addSecs(-3600 * step.value);
            break;
        case Act::newRun:
            startRun(editor, editor.path);
            break;
        case Act::oldBackup:
            ASSERT_TRUE(testsupport::writeBytes(backup, marked(testsupport::sampleSave(), step.value)));
            // Owner read only, so the backup cannot be replaced in place.
            ASSERT_TRUE(QFile::setPermissions(backup, QFileDevice::ReadOwner));
            break;
        case Act::foreignFiles: {
            // The folder is made before the editor has saved anything, so the player's files are
            // in it first; each one holds the three foreignBytes.
            const QString folder = editor.history().folderFor(editor.path);
            ASSERT_TRUE(QDir().mkpath(folder));
            for (const char* name : {"save00.dat", "notes.txt", "000001-first.dat"}) {
                foreignFiles << folder + "/" + name;
                ASSERT_TRUE(testsupport::writeBytes(foreignFiles.back(), foreignBytes));
            }
            break;
        }
        }
    }

    void check(const Step& step, int index)
    {
        const Editor& editor = editors.at(static_cast<std::size_t>(step.editor));
        // Numbers the steps from 1 as the table reads, so a failure names the first step whose
        // files differ from its row.
        SCOPED_TRACE(testing::Message() << "after step " << index + 1);
        EXPECT_EQ(markOf(editor.path), step.save);
        EXPECT_EQ(markOf(io::backupPathFor(editor.path)), step.backup);
        // Nothing else beside the save: no temporary file, no backup written by a refused Save.
        EXPECT_EQ(QDir(QFileInfo(editor.path).path()).entryList(QDir::Files | QDir::Hidden).size(),
                  step.backup == none ? 1 : 2);

        const std::vector<io::HistoryVersion> versions = editor.history().versions(editor.path);
        // Stops check here on a count mismatch, so step.history[i] below always stays in range.
        ASSERT_EQ(versions.size(), step.history.size());
        for (std::size_t i = 0; i < versions.size(); ++i) {
            EXPECT_EQ(markOf(versions[i].file), step.history[i].value) << "copy " << i;
            EXPECT_EQ(versions[i].origin, step.history[i].origin) << "copy " << i;
            if (i > 0) {
                // Order follows the history's sequence numbers, not the clock: after clockBack,
                // the newest copy still comes first.
                EXPECT_GT(versions[i - 1].sequence, versions[i].sequence);
            }
        }
        // The folder's lock file aside.
        const QDir folder(editor.history().folderFor(editor.path));
        // The history folder must hold exactly the versions and the player's own files, so no
        // stray temporary file or duplicate copy is allowed.
        EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden).size() -
                      (QFileInfo::exists(folder.filePath(QStringLiteral(".save-editor.lock"))) ? 1 : 0),
                  qsizetype(versions.size()) + (foreignFiles.isEmpty() ? 0 : foreignFiles.size()));
        for (const QString& file : foreignFiles)
            EXPECT_EQ(testsupport::readBytes(file), foreignBytes) << file.toStdString();
    }
};

TEST_P(SaveSequences, EveryReplacedVersionStaysInTheSaveItsBackupOrItsHistory)
{
    const std::vector<Step>& steps = GetParam().steps;
    // Each step is checked before the next one runs, so the failure reported is the first step
    // that went wrong, not a later one.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        run(steps[i]);
        check(steps[i], int(i));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SaveSequences, testing::ValuesIn(sequences()),
                         [](const testing::TestParamInfo<Sequence>& row) {
                             std::string name;
                             for (const char c : std::string(row.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace

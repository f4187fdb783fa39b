// Every step of every write of a save, failed in turn: each system call that
// io/ makes in a table of operation sequences is made to fail with each error
// that matters, and the program is stopped dead after each call (a crash);
// then every version that was on disk before the operation (in the save, the
// backup, the history) must still be on disk, whole, and a step that did not
// do what it should must have been told to the player.

#include <gtest/gtest.h>

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <iostream>
#include <set>
#include <string>

#include "io/save_file_io.h"
#include "io/system_calls.h"
#include "support/file_bytes.h"
#include "support/sample_save.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// ---- The table a test puts in: counts calls, fails one, or stops after one.

struct Crash {};

enum class Fault { none, error, shortWrite, crash };

struct Plan {
    bool armed = false;
    int calls = 0;    // calls made while armed
    int target = -1;  // the call that fails, or the last before the crash
    Fault fault = Fault::none;
    int error = 0;
    bool fired = false;                 // the call was reached and failed or was the last
    std::set<std::intptr_t> openFiles;  // closed after a crash, as the system would
};

Plan plan;

// Called first by every call: true when this call is to fail.
bool failsNow()
{
    if (!plan.armed)
        return false;
    const int call = plan.calls++;
    if (plan.fault == Fault::crash && call > plan.target) {
        plan.fired = true;
        throw Crash{};
    }
    if (call != plan.target || plan.fault != Fault::error)
        return false;
    plan.fired = true;
#ifdef Q_OS_WIN
    SetLastError(static_cast<DWORD>(plan.error));
#else
    errno = plan.error;
#endif
    return true;
}

// Whether the write just counted is to write half of what was asked, as a
// disk nearly full gives.
bool shortensNow(std::size_t size)
{
    if (!plan.armed || plan.fault != Fault::shortWrite || plan.calls - 1 != plan.target || size <= 1)
        return false;
    plan.fired = true;
    return true;
}

// A close counts as a call, and after the crash point it still closes (the
// system would).
bool closeFails()
{
    try {
        return failsNow();
    } catch (const Crash&) {
        return false;
    }
}

// The errors that matter, each with its name for the report.
struct Error {
    int code;
    const char* name;
};

#ifdef Q_OS_WIN
const Error errors[] = {
    {ERROR_IO_DEVICE, "ERROR_IO_DEVICE"},         {ERROR_DISK_FULL, "ERROR_DISK_FULL"},
    {ERROR_ACCESS_DENIED, "ERROR_ACCESS_DENIED"}, {ERROR_FILE_EXISTS, "ERROR_FILE_EXISTS"},
    {ERROR_WRITE_PROTECT, "ERROR_WRITE_PROTECT"}, {ERROR_SHARING_VIOLATION, "ERROR_SHARING_VIOLATION"}};

io::SystemCalls faulty()
{
    io::SystemCalls calls{};
    calls.createFile = [](const wchar_t* path, unsigned long access, unsigned long share, unsigned long disposition,
                          unsigned long flags) -> void* {
        if (failsNow())
            return INVALID_HANDLE_VALUE;
        void* const file = CreateFileW(path, access, share, nullptr, disposition, flags, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            plan.openFiles.insert(reinterpret_cast<std::intptr_t>(file));
        return file;
    };
    calls.readFile = [](void* file, void* buffer, unsigned long size, unsigned long* done) -> int {
        return failsNow() ? FALSE : ReadFile(file, buffer, size, done, nullptr);
    };
    calls.writeFile = [](void* file, const void* buffer, unsigned long size, unsigned long* done) -> int {
        if (failsNow())
            return FALSE;
        return WriteFile(file, buffer, shortensNow(size) ? size / 2 : size, done, nullptr);
    };
    // Stopping dead is all a crash does here: nothing needs to reach the disk.
    calls.flushFileBuffers = [](void*) -> int { return failsNow() ? FALSE : TRUE; };
    calls.closeHandle = [](void* file) -> int {
        const bool failing = closeFails();
        plan.openFiles.erase(reinterpret_cast<std::intptr_t>(file));
        CloseHandle(file);
        return failing ? FALSE : TRUE;
    };
    // The move need not wait for the disk either.
    calls.moveFileEx = [](const wchar_t* from, const wchar_t* to, unsigned long flags) -> int {
        return failsNow() ? FALSE : MoveFileExW(from, to, flags & ~DWORD{MOVEFILE_WRITE_THROUGH});
    };
    calls.deleteFile = [](const wchar_t* path) -> int { return failsNow() ? FALSE : DeleteFileW(path); };
    calls.createDirectory = [](const wchar_t* path) -> int {
        return failsNow() ? FALSE : CreateDirectoryW(path, nullptr);
    };
    calls.setFileAttributes = [](const wchar_t* path, unsigned long attributes) -> int {
        return failsNow() ? FALSE : SetFileAttributesW(path, attributes);
    };
    return calls;
}

void closeLeftOpen(std::intptr_t file)
{
    CloseHandle(reinterpret_cast<HANDLE>(file));
}
#else
const Error errors[] = {{EIO, "EIO"}, {ENOSPC, "ENOSPC"}, {EACCES, "EACCES"}, {EEXIST, "EEXIST"}, {EROFS, "EROFS"}};

io::SystemCalls faulty()
{
    io::SystemCalls calls{};
    calls.open = [](const char* path, int flags, unsigned mode) {
        if (failsNow())
            return -1;
        const int fd = ::open(path, flags, static_cast<mode_t>(mode));
        if (fd >= 0)
            plan.openFiles.insert(fd);
        return fd;
    };
    calls.read = [](int fd, void* buffer, std::size_t size) -> ssize_t {
        return failsNow() ? -1 : ::read(fd, buffer, size);
    };
    calls.write = [](int fd, const void* buffer, std::size_t size) -> ssize_t {
        if (failsNow())
            return -1;
        return ::write(fd, buffer, shortensNow(size) ? size / 2 : size);
    };
    // Stopping dead is all a crash does here: no fsync needs to reach the disk.
    calls.fsync = [](int) { return failsNow() ? -1 : 0; };
    calls.close = [](int fd) {
        const bool failing = closeFails();
        plan.openFiles.erase(fd);
        ::close(fd);
        return failing ? -1 : 0;
    };
    calls.rename = [](const char* from, const char* to) { return failsNow() ? -1 : ::rename(from, to); };
    calls.exchange = [](const char* from, const char* to) {
        return failsNow() ? -1 : renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_EXCHANGE);
    };
    calls.link = [](const char* from, const char* to) { return failsNow() ? -1 : ::link(from, to); };
    calls.unlink = [](const char* path) { return failsNow() ? -1 : ::unlink(path); };
    calls.mkdir = [](const char* path, unsigned mode) {
        return failsNow() ? -1 : ::mkdir(path, static_cast<mode_t>(mode));
    };
    calls.fchmod = [](int fd, unsigned mode) { return failsNow() ? -1 : ::fchmod(fd, static_cast<mode_t>(mode)); };
    calls.fchown = [](int fd, unsigned owner, unsigned group) { return failsNow() ? -1 : ::fchown(fd, owner, group); };
    calls.flock = [](int fd, int operation) { return failsNow() ? -1 : ::flock(fd, operation); };
    // Only a hint; failing it changes nothing the files show.
    calls.startWriting = [](int, bool) { return 0; };
    return calls;
}

void closeLeftOpen(std::intptr_t fd)
{
    ::close(static_cast<int>(fd));
}
#endif

// ---- The world the operations act on: one save, its backup, its history,
// and up to two editors, each with its own history record and view.

Bytes version(int mark)
{
    Bytes bytes = testsupport::patternedBytes(testsupport::fullSaveSize);
    bytes.at(testsupport::addressOf(0, save::CharacterField::attack)) = static_cast<std::uint8_t>(mark);
    return bytes;
}

// In memory where the system has such a folder: the explorer runs thousands
// of cases, and a disk that flushes on every rename (ext4) would take minutes.
// Under Wine, Z: is the Unix root.
QString scratchTemplate()
{
    for (const QString& memoryPath : {QStringLiteral("/dev/shm"), QStringLiteral("Z:/dev/shm")}) {
        const QFileInfo memory(memoryPath);
        if (memory.isDir() && memory.isWritable())
            return memoryPath + QStringLiteral("/save-editor-explorer-XXXXXX");
    }
    return QDir::tempPath() + QStringLiteral("/save-editor-explorer-XXXXXX");
}

struct World {
    QTemporaryDir folder{scratchTemplate()};
    QString save;
    QString historyRoot;
    struct Editor {
        std::unique_ptr<io::SaveHistory> history;
        Bytes view;  // what the editor last read or wrote
    };
    Editor editors[2];

    World()
    {
        save = folder.filePath(QStringLiteral("存档01.dat"));
        historyRoot = folder.filePath(QStringLiteral("history"));
        for (Editor& editor : editors)
            editor.history = std::make_unique<io::SaveHistory>(historyRoot);
    }

    // Every file that holds a version: the save, the backup, each copy.
    std::vector<std::pair<QString, Bytes>> holders() const
    {
        std::vector<std::pair<QString, Bytes>> files;
        for (const QString& path : {save, io::backupPathFor(save)})
            if (QFileInfo(path).isFile())
                files.emplace_back(path, testsupport::readBytes(path));
        QDirIterator copies(historyRoot, {QStringLiteral("*.dat")}, QDir::Files, QDirIterator::Subdirectories);
        while (copies.hasNext()) {
            const QString path = copies.next();
            files.emplace_back(path, testsupport::readBytes(path));
        }
        return files;
    }
};

// What an operation reports: the words the player is told ("" when none)
// and whether the save now holds what the operation wrote.
struct Told {
    QString words;
    bool saveWritten = true;
    Bytes written;                  // what the save holds now when nothing was told (a write)
    bool byAnotherProgram = false;  // which the rule does not bind
};

using Operation = std::function<Told(World&)>;

const QString keptOnFailure = QStringLiteral("修改仍然保留，排除原因后可以再次保存。");

Told told(World& world, const io::SaveOutcome& outcome)
{
    return {io::outcomeText(world.save, outcome, keptOnFailure, world.editors[0].history->folderFor(world.save)),
            outcome.save.ok(),
            {}};
}

// The editor `who` saves `mark` (覆盖 when another program wrote the save since).
Operation saving(int who, int mark)
{
    return [=](World& world) {
        World::Editor& editor = world.editors[who];
        const Bytes bytes = version(mark);
        const io::SaveOutcome outcome = io::replaceSave(world.save, bytes, editor.view, *editor.history);
        if (outcome.save.ok())
            editor.view = bytes;
        Told result = told(world, outcome);
        result.written = bytes;
        return result;
    };
}

// The editor `who` reads the save (a load, or 重新读取).
Operation reading(int who)
{
    return [=](World& world) {
        const io::ReadResult read = io::readSaveFile(world.save);
        if (read.ok())
            world.editors[who].view = read.bytes;
        return Told{read.error, true, {}};
    };
}

// Another program writes the save in place.
Operation otherWrites(int mark)
{
    return [=](World& world) {
        EXPECT_TRUE(testsupport::writeBytes(world.save, version(mark)));
        return Told{{}, true, {}, true};
    };
}

// The editor puts back the oldest history copy (or the backup), as its
// history window read it.
Operation restoring(int who, bool backup)
{
    return [=](World& world) {
        World::Editor& editor = world.editors[who];
        const std::vector<io::HistoryVersion> copies = editor.history->versions(world.save);
        const QString file = backup || copies.empty() ? io::backupPathFor(world.save) : copies.back().file;
        const Bytes shown = testsupport::readBytes(file);
        const io::SaveOutcome outcome =
            io::replaceSave(world.save, shown, editor.view, *editor.history, io::ReplaceReason::restore);
        if (outcome.save.ok())
            editor.view = shown;
        Told result = told(world, outcome);
        result.written = shown;
        return result;
    };
}

struct Sequence {
    const char* name;
    std::vector<Operation> setup;  // run without faults
    std::vector<Operation> explored;
};

const std::vector<Sequence>& sequences()
{
    static const std::vector<Sequence> table{
        {"first Save", {reading(0)}, {saving(0, 21)}},
        {"second Save", {reading(0), saving(0, 21)}, {saving(0, 22)}},
        {"third Save", {reading(0), saving(0, 21), saving(0, 22)}, {saving(0, 23)}},
        {"覆盖 after the game wrote", {reading(0), saving(0, 21), otherWrites(31)}, {saving(0, 22)}},
        {"重新读取, then Save", {reading(0), saving(0, 21), otherWrites(31)}, {reading(0), saving(0, 22)}},
        {"restore the oldest copy", {reading(0), saving(0, 21), saving(0, 22)}, {restoring(0, false)}},
        {"restore the backup", {reading(0), saving(0, 21), saving(0, 22)}, {restoring(0, true)}},
        {"two Saves", {reading(0)}, {saving(0, 21), saving(0, 22)}},
        {"three Saves, the game writing between",
         {reading(0)},
         {saving(0, 21), otherWrites(31), saving(0, 22), saving(0, 23)}},
        {"restore twice", {reading(0), saving(0, 21), saving(0, 22)}, {restoring(0, false), restoring(0, true)}},
        {"a second editor", {reading(0), reading(1), saving(0, 21)}, {saving(1, 41), saving(0, 22)}},
        {"Save of a save that is gone", {reading(0), saving(0, 21)}, {saving(0, 22)}},
    };
    return table;
}

// ---- One case: set up, run with the plan, check the rule.

struct Verdict {
    bool fired = false;
    std::string fault;  // empty when the rule held
};

std::string describeCase(const Sequence& sequence, int call, Fault fault, const char* error)
{
    std::string text = std::string(sequence.name) + ", call " + std::to_string(call) + ": ";
    switch (fault) {
    case Fault::crash:
        return text + "crash after it";
    case Fault::shortWrite:
        return text + "short write";
    default:
        return text + error;
    }
}

Verdict runCase(const Sequence& sequence, int call, Fault fault, int error, int* callsMade = nullptr)
{
    World world;
    EXPECT_TRUE(testsupport::writeBytes(world.save, version(10)));
    EXPECT_TRUE(testsupport::writeBytes(io::backupPathFor(world.save), version(9)));
    for (const Operation& operation : sequence.setup)
        EXPECT_TRUE(operation(world).words.isEmpty());
    if (std::string(sequence.name).find("gone") != std::string::npos)
        QFile::remove(world.save);

    Verdict verdict;
    plan = Plan{true, 0, call, fault, error, false, {}};
    for (const Operation& operation : sequence.explored) {
        const auto before = world.holders();
        Told result;
        bool crashed = false;
        try {
            result = operation(world);
        } catch (const Crash&) {
            crashed = true;
        }
        const bool fired = plan.fired;
        if (result.byAnotherProgram)
            continue;
        // The rule: every version on disk before is on disk after, whole.
        const auto after = world.holders();
        for (const auto& [path, bytes] : before) {
            const bool kept =
                std::any_of(after.begin(), after.end(), [&](const auto& held) { return held.second == bytes; });
            if (!kept)
                verdict.fault = "lost the version in " + QFileInfo(path).fileName().toStdString();
        }
        for (const auto& [path, bytes] : after)
            if (bytes.size() != testsupport::fullSaveSize)
                verdict.fault = "torn file " + QFileInfo(path).fileName().toStdString();
        // Told: a failed step that changed what the operation did is said,
        // with a next step when the save was not written. Nothing told
        // means the save holds the new version and the backup the old.
        const auto holding = [&](const auto& files, const QString& path) {
            const auto found = std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.first == path; });
            return found == files.end() ? Bytes{} : found->second;
        };
        if (!crashed && result.words.isEmpty() && !result.written.empty()) {
            if (holding(after, world.save) != result.written)
                verdict.fault = "told nothing, yet the save does not hold the new version";
            else if (const Bytes old = holding(before, world.save);
                     !old.empty() && holding(after, io::backupPathFor(world.save)) != old)
                verdict.fault = "told nothing, yet the backup does not hold the replaced version";
        }
        if (!crashed && fired && verdict.fault.empty()) {
            if (!result.saveWritten &&
                !(result.words.contains(QStringLiteral("请")) || result.words.contains(QStringLiteral("可以"))))
                verdict.fault = "no next step in: " + result.words.toStdString();
        }
        verdict.fired = verdict.fired || fired;
        if (crashed || !verdict.fault.empty())
            break;
        plan.fired = false;
    }
    for (const std::intptr_t file : plan.openFiles)
        closeLeftOpen(file);
    if (callsMade)
        *callsMade = plan.calls;
    plan = Plan{};
    return verdict;
}

class FaultExplorer : public testing::TestWithParam<std::size_t> {
protected:
    void SetUp() override
    {
        saved_ = io::systemCalls();
        io::systemCalls() = faulty();
    }
    void TearDown() override { io::systemCalls() = saved_; }

private:
    io::SystemCalls saved_{};
};

// One test a sequence, so that ctest runs them side by side (under Wine
// each call is slow).
TEST_P(FaultExplorer, NoVersionIsLostWhicheverStepFailsOrIsTheLastBeforeACrash)
{
    const Sequence& sequence = sequences().at(GetParam());
    int cases = 0;
    std::vector<std::string> faults;
    int calls = 0;
    const Verdict clean = runCase(sequence, -1, Fault::none, 0, &calls);
    EXPECT_EQ(clean.fault, "") << sequence.name << " without a fault";
    for (int call = 0; call < calls; ++call) {
        std::vector<std::pair<Fault, Error>> variants{{Fault::crash, {0, ""}}, {Fault::shortWrite, {0, ""}}};
        for (const Error& error : errors)
            variants.emplace_back(Fault::error, error);
        for (const auto& [fault, error] : variants) {
            const Verdict verdict = runCase(sequence, call, fault, error.code);
            if (!verdict.fired)
                continue;  // a short write at a call that writes nothing
            ++cases;
            if (!verdict.fault.empty())
                faults.push_back(describeCase(sequence, call, fault, error.name) + ": " + verdict.fault);
        }
    }
    std::cout << "fault explorer: " << cases << " cases (failing step, error or crash) of \"" << sequence.name << "\", "
              << calls << " calls\n";
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}

// The test's name: its place in the table and the sequence's Latin words.
std::string sequenceName(const testing::TestParamInfo<std::size_t>& info)
{
    std::string name = (info.param < 9 ? "0" : "") + std::to_string(info.param + 1) + "_";
    for (const char c : std::string(sequences().at(info.param).name)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80 && std::isalnum(byte))
            name += c;
        else if (byte == ' ' && name.back() != '_')
            name += '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(EverySequence, FaultExplorer, testing::Range<std::size_t>(0, sequences().size()),
                         sequenceName);

}  // namespace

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
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>

#include "io/save_file_io.h"
#include "support/workflow_editor.h"
#include "power_cut_model.h"
#include "io/system_calls.h"
#include "support/file_bytes.h"
#include "support/sample_save.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// ---- A version of the save, told apart by one byte.

Bytes version(int mark)
{
    Bytes bytes = testsupport::patternedBytes(testsupport::fullSaveSize);
    bytes.at(testsupport::addressOf(0, save::CharacterField::attack)) = static_cast<std::uint8_t>(mark);
    return bytes;
}

// What the game writes when it writes the save in the middle of an operation.
constexpr int gamesMark = 90;

// ---- The table a test puts in: counts calls, fails one, or stops after
// one, or lets the game write the save after one; and records every call
// that changes a file for the power-cut model.

struct Crash {};

enum class Fault { none, error, shortWrite, crash, gameWritesInPlace, gameRenamesOver };

struct Plan {
    bool armed = false;
    int calls = 0;    // calls made while armed
    int target = -1;  // the call that fails, or the last before the crash or the game's write
    Fault fault = Fault::none;
    int error = 0;
    bool fired = false;                 // the call was reached and failed or was the last
    std::set<std::intptr_t> openFiles;  // closed after a crash, as the system would
    QString save;                       // the save the game writes
    std::vector<bool> changing;         // per call: whether it changed a file or folder
    bool savePlaced = false;            // the operation renamed a file over the save
    bool gameWrote = false;
    bool gameAfterPlacing = false;  // the game wrote after the operation put its file in place
    Bytes overwritten;              // what the save held when the game wrote over it
    // Windows: the file layer reads the save once more just before it moves
    // its file over it; a write of the game after that read has begun and
    // before the move is the limit the README states, not a fault.
    std::intptr_t saveReading = 0;  // the handle of that read
    int saveReadFrom = -1;          // its first read call
    int gameWroteAt = -1;
    bool gameInTheLastMoment = false;
};

Plan plan;

// The folder as a power cut may leave it, and what is checked at each call
// that changes that (set while an operation runs).
powercut::Disk disk;
std::function<void()> checkPowerCut;

// Called first by every call: true when this call is to fail.
bool failsNow()
{
    if (!plan.armed)
        return false;
    const int call = plan.calls++;
    plan.changing.push_back(false);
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

// The call just counted changed a file or a folder.
void changes()
{
    if (plan.armed && !plan.changing.empty())
        plan.changing.back() = true;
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

// Another program writes the save: in place, as a game's fopen("wb") does,
// or by a rename of its own over it. Through Qt and the standard library,
// not the table: these are not the editor's calls.
bool gameWrites(const QString& save, bool byRename)
{
    if (!byRename)
        return testsupport::writeBytes(save, version(gamesMark));
    const QString temporary = save + QStringLiteral(".game-new");
    std::error_code failed;
    return testsupport::writeBytes(temporary, version(gamesMark)) &&
        (std::filesystem::rename(temporary.toStdU16String(), save.toStdU16String(), failed), !failed);
}

bool isGamesWrite(Fault fault)
{
    return fault == Fault::gameWritesInPlace || fault == Fault::gameRenamesOver;
}

// Called last by every call that returns: the game writes when this is its
// call, and the power-cut states are checked when the call changed them.
void afterCall()
{
#ifdef Q_OS_WIN
    const DWORD error = GetLastError();
#else
    const int error = errno;
#endif
    if (plan.armed && isGamesWrite(plan.fault) && !plan.gameWrote && plan.calls - 1 == plan.target) {
        plan.gameWrote = true;
        plan.gameWroteAt = plan.calls - 1;
        plan.overwritten = testsupport::readBytes(plan.save);
        plan.gameAfterPlacing = plan.savePlaced;
        plan.fired = gameWrites(plan.save, plan.fault == Fault::gameRenamesOver);
    }
    if (disk.takeChanged() && checkPowerCut)
        checkPowerCut();
#ifdef Q_OS_WIN
    SetLastError(error);
#else
    errno = error;
#endif
}

// A rename that succeeded: the model follows it, and one over the save is
// the operation putting its file in place.
void renamed(const QString& from, const QString& to, bool onDiskAtOnce)
{
    changes();
    disk.renamed(from, to, onDiskAtOnce);
    if (powercut::Disk::normalised(to) == powercut::Disk::normalised(plan.save)) {
#ifdef Q_OS_WIN
        plan.gameInTheLastMoment = plan.gameInTheLastMoment ||
            (plan.gameWrote && !plan.savePlaced && plan.saveReadFrom >= 0 && plan.gameWroteAt >= plan.saveReadFrom);
#endif
        plan.savePlaced = true;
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

QString pathOf(const wchar_t* path)
{
    return QString::fromWCharArray(path);
}

std::intptr_t handleOf(void* file)
{
    return reinterpret_cast<std::intptr_t>(file);
}

io::SystemCalls faulty()
{
    io::SystemCalls calls{};
    calls.createFile = [](const wchar_t* path, unsigned long access, unsigned long share, unsigned long disposition,
                          unsigned long flags) -> void* {
        if (failsNow())
            return INVALID_HANDLE_VALUE;
        void* const file = CreateFileW(path, access, share, nullptr, disposition, flags, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            plan.openFiles.insert(handleOf(file));
            const bool mayCreate =
                disposition == CREATE_NEW || disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS;
            const bool truncates = disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING;
            if (mayCreate || truncates)
                changes();
            if (!(access & GENERIC_WRITE) &&
                powercut::Disk::normalised(pathOf(path)) == powercut::Disk::normalised(plan.save)) {
                plan.saveReading = handleOf(file);
                plan.saveReadFrom = -1;
            }
            disk.opened(handleOf(file), pathOf(path), mayCreate, truncates);
        }
        afterCall();
        return file;
    };
    calls.readFile = [](void* file, void* buffer, unsigned long size, unsigned long* done) -> int {
        const int read = failsNow() ? FALSE : ReadFile(file, buffer, size, done, nullptr);
        if (handleOf(file) == plan.saveReading && plan.saveReadFrom < 0)
            plan.saveReadFrom = plan.calls - 1;
        afterCall();
        return read;
    };
    calls.writeFile = [](void* file, const void* buffer, unsigned long size, unsigned long* done) -> int {
        if (failsNow())
            return FALSE;
        const int written = WriteFile(file, buffer, shortensNow(size) ? size / 2 : size, done, nullptr);
        if (written) {
            changes();
            disk.wrote(handleOf(file), buffer, *done);
        }
        afterCall();
        return written;
    };
    // Stopping dead is all a crash does here: nothing needs to reach the
    // disk; the power-cut model counts the flush instead.
    calls.flushFileBuffers = [](void* file) -> int {
        if (failsNow())
            return FALSE;
        disk.synced(handleOf(file));
        afterCall();
        return TRUE;
    };
    calls.closeHandle = [](void* file) -> int {
        const bool failing = closeFails();
        plan.openFiles.erase(handleOf(file));
        disk.closed(handleOf(file));
        CloseHandle(file);
        if (plan.calls <= plan.target || plan.fault != Fault::crash)
            afterCall();
        return failing ? FALSE : TRUE;
    };
    // The move need not wait for the disk either; the model takes the flag.
    calls.moveFileEx = [](const wchar_t* from, const wchar_t* to, unsigned long flags) -> int {
        if (failsNow())
            return FALSE;
        const int moved = MoveFileExW(from, to, flags & ~DWORD{MOVEFILE_WRITE_THROUGH});
        if (moved)
            renamed(pathOf(from), pathOf(to), flags & MOVEFILE_WRITE_THROUGH);
        afterCall();
        return moved;
    };
    calls.deleteFile = [](const wchar_t* path) -> int {
        if (failsNow())
            return FALSE;
        const int deleted = DeleteFileW(path);
        if (deleted) {
            changes();
            disk.removed(pathOf(path));
        }
        afterCall();
        return deleted;
    };
    calls.createDirectory = [](const wchar_t* path) -> int {
        if (failsNow())
            return FALSE;
        const int made = CreateDirectoryW(path, nullptr);
        if (made) {
            changes();
            disk.madeFolder(pathOf(path));
        }
        afterCall();
        return made;
    };
    calls.setFileAttributes = [](const wchar_t* path, unsigned long attributes) -> int {
        if (failsNow())
            return FALSE;
        const int set = SetFileAttributesW(path, attributes);
        changes();
        afterCall();
        return set;
    };
    return calls;
}

void closeLeftOpen(std::intptr_t file)
{
    CloseHandle(reinterpret_cast<HANDLE>(file));
}
#else
const Error errors[] = {{EIO, "EIO"}, {ENOSPC, "ENOSPC"}, {EACCES, "EACCES"}, {EEXIST, "EEXIST"}, {EROFS, "EROFS"}};

QString pathOf(const char* path)
{
    return QFile::decodeName(path);
}

// The calls that return an int and change what a name or file holds: the
// real call, then what the model and the plan make of it.
template <typename Real, typename Record>
int changing(Real real, Record record)
{
    if (failsNow())
        return -1;
    const int result = real();
    if (result == 0) {
        changes();
        record();
    }
    afterCall();
    return result;
}

io::SystemCalls faulty()
{
    io::SystemCalls calls{};
    calls.open = [](const char* path, int flags, unsigned mode) {
        if (failsNow())
            return -1;
        const int fd = ::open(path, flags, static_cast<mode_t>(mode));
        if (fd >= 0) {
            plan.openFiles.insert(fd);
            if (flags & (O_CREAT | O_TRUNC))
                changes();
            disk.opened(fd, pathOf(path), flags & O_CREAT, flags & O_TRUNC);
        }
        afterCall();
        return fd;
    };
    calls.read = [](int fd, void* buffer, std::size_t size) -> ssize_t {
        const ssize_t read = failsNow() ? -1 : ::read(fd, buffer, size);
        afterCall();
        return read;
    };
    calls.write = [](int fd, const void* buffer, std::size_t size) -> ssize_t {
        if (failsNow())
            return -1;
        const ssize_t written = ::write(fd, buffer, shortensNow(size) ? size / 2 : size);
        if (written > 0) {
            changes();
            disk.wrote(fd, buffer, static_cast<std::size_t>(written));
        }
        afterCall();
        return written;
    };
    // Stopping dead is all a crash does here: no fsync needs to reach the
    // disk; the power-cut model counts it instead.
    calls.fsync = [](int fd) {
        if (failsNow())
            return -1;
        disk.synced(fd);
        afterCall();
        return 0;
    };
    calls.close = [](int fd) {
        const bool failing = closeFails();
        plan.openFiles.erase(fd);
        disk.closed(fd);
        ::close(fd);
        if (plan.calls <= plan.target || plan.fault != Fault::crash)
            afterCall();
        return failing ? -1 : 0;
    };
    calls.rename = [](const char* from, const char* to) {
        return changing([=] { return ::rename(from, to); }, [=] { renamed(pathOf(from), pathOf(to), false); });
    };
    calls.exchange = [](const char* from, const char* to) {
        return changing([=] { return renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_EXCHANGE); },
                        [=] {
                            disk.exchanged(pathOf(from), pathOf(to));
                            // The first swap with the save puts the operation's file in place.
                            for (const QString& path : {pathOf(from), pathOf(to)})
                                if (powercut::Disk::normalised(path) == powercut::Disk::normalised(plan.save))
                                    plan.savePlaced = true;
                        });
    };
    calls.link = [](const char* from, const char* to) {
        return changing([=] { return ::link(from, to); },
                        [=] {
                            disk.linked(pathOf(from), pathOf(to));
                            // A save that was gone is put in place as a new file.
                            if (powercut::Disk::normalised(pathOf(to)) == powercut::Disk::normalised(plan.save))
                                plan.savePlaced = true;
                        });
    };
    calls.unlink = [](const char* path) {
        return changing([=] { return ::unlink(path); }, [=] { disk.removed(pathOf(path)); });
    };
    calls.mkdir = [](const char* path, unsigned mode) {
        return changing([=] { return ::mkdir(path, static_cast<mode_t>(mode)); },
                        [=] { disk.madeFolder(pathOf(path)); });
    };
    calls.fchmod = [](int fd, unsigned mode) {
        return changing([=] { return ::fchmod(fd, static_cast<mode_t>(mode)); }, [] {});
    };
    calls.fchown = [](int fd, unsigned owner, unsigned group) {
        return changing([=] { return ::fchown(fd, owner, group); }, [] {});
    };
    calls.flock = [](int fd, int operation) {
        const int locked = failsNow() ? -1 : ::flock(fd, operation);
        afterCall();
        return locked;
    };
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

// The files that hold versions, by path: the save, the backup, each copy.
using Holders = std::vector<std::pair<QString, Bytes>>;

struct World {
    QTemporaryDir folder{scratchTemplate()};
    QString save;
    QString historyRoot;
    // Two editors, each the program below its window, with its own record
    // of what it wrote; they answer 覆盖 to a file another program wrote and
    // 重新写入 to a save that is gone.
    std::unique_ptr<testsupport::WorkflowEditor> editors[2];

    // The same paths as the power-cut model writes them.
    QString plainSave, plainBackup, plainHistory;

    World()
    {
        save = folder.filePath(QStringLiteral("存档01.dat"));
        historyRoot = folder.filePath(QStringLiteral("history"));
        for (auto& editor : editors) {
            editor = std::make_unique<testsupport::WorkflowEditor>(historyRoot);
            editor->player.newer = workflow::NewerFileAnswer::overwrite;
            editor->player.gone = workflow::GoneSaveAnswer::writeAnew;
        }
        plainSave = powercut::Disk::normalised(save);
        plainBackup = powercut::Disk::normalised(backup());
        plainHistory = powercut::Disk::normalised(historyRoot) + QLatin1Char('/');
    }

    QString backup() const { return io::backupPathFor(save); }

    // `path` as the model or QDirIterator writes it.
    bool holdsVersions(const QString& path) const
    {
        return path == plainSave || path == plainBackup ||
            (path.startsWith(plainHistory) && path.endsWith(QStringLiteral(".dat")));
    }

    Holders holders() const
    {
        Holders files;
        for (const QString& path : {save, backup()})
            if (QFileInfo(path).isFile())
                files.emplace_back(path, testsupport::readBytes(path));
        QDirIterator copies(historyRoot, {QStringLiteral("*.dat")}, QDir::Files, QDirIterator::Subdirectories);
        while (copies.hasNext()) {
            const QString path = copies.next();
            files.emplace_back(path, testsupport::readBytes(path));
        }
        return files;
    }

    // The holders among the files a power cut may leave.
    Holders holders(const powercut::State& state) const
    {
        Holders files;
        for (const auto& [path, bytes] : state)
            if (holdsVersions(path))
                files.emplace_back(path, bytes);
        return files;
    }
};

bool isHistoryCopy(const World& world, const QString& path)
{
    return path.startsWith(world.plainHistory) && path.endsWith(QStringLiteral(".dat"));
}

Bytes held(const Holders& files, const QString& path)
{
    const auto found = std::find_if(files.begin(), files.end(), [&](const auto& file) { return file.first == path; });
    return found == files.end() ? Bytes{} : found->second;
}

bool holdsSomewhere(const Holders& files, const Bytes& bytes)
{
    return std::any_of(files.begin(), files.end(), [&](const auto& file) { return file.second == bytes; });
}

// A file as a fault names it: copies by what they are, their names differ
// from case to case.
std::string nameOf(const World& world, const QString& path)
{
    return isHistoryCopy(world, path) ? std::string("a history copy") : QFileInfo(path).fileName().toStdString();
}

// The rule: every version on disk before is on disk after, whole. Two
// losses are not the editor's: what the game wrote over (`overwritten`),
// and a version only the history's oldest copies held once the history is
// full (its rotation).
std::string versionLost(const World& world, const Holders& before, const Holders& after, const Bytes& overwritten)
{
    const auto copies =
        std::count_if(after.begin(), after.end(), [&](const auto& file) { return isHistoryCopy(world, file.first); });
    // The oldest copy, by its number (the start of its name), is the one a
    // full history's rotation lets go, even of a version the .bak held too.
    const Bytes* oldest = nullptr;
    QString oldestName;
    for (const auto& [path, bytes] : before)
        if (isHistoryCopy(world, path) && (!oldest || QFileInfo(path).fileName() < oldestName)) {
            oldest = &bytes;
            oldestName = QFileInfo(path).fileName();
        }
    for (const auto& [path, bytes] : before) {
        if (holdsSomewhere(after, bytes) || bytes == overwritten)
            continue;
        const bool onlyInHistory = std::all_of(before.begin(), before.end(), [&](const auto& file) {
            return file.second != bytes || isHistoryCopy(world, file.first);
        });
        const bool rotated = (onlyInHistory || (oldest && *oldest == bytes)) && copies >= io::historyCopiesKept;
        if (!rotated)
            return "lost the version in " + nameOf(world, path);
    }
    // Torn: shorter than a whole save, as a file cut short is.
    for (const auto& [path, bytes] : after)
        if (bytes.size() < testsupport::fullSaveSize)
            return "torn file " + nameOf(world, path);
    return {};
}

// What an operation reports: the words the player is told ("" when none)
// and whether the save now holds what the operation wrote.
struct Told {
    QString words;
    QString own;  // the words without the caller's own sentence
    bool saveWritten = true;
    Bytes written;  // what the operation wrote to the save (a write)
    io::FileProblem saveProblem = io::FileProblem::none;
    bool byAnotherProgram = false;  // which the rule does not bind
};

using Operation = std::function<Told(World&)>;

// The sentences the workflow adds of its own to what failed: the rest is the
// file layer's, which must carry its own next step.
const QString keptOnFailure[] = {QStringLiteral("修改仍然保留，排除原因后可以再次保存。"),
                                 QStringLiteral("存档还是原来的样子，排除原因后可以再次恢复。"),
                                 QStringLiteral("存档现在是其他程序（如游戏）写入的版本，不是恢复前的样子。"
                                                "请先重新读取存档，看看它改了什么，再决定是否恢复。")};

Told told(testsupport::WorkflowEditor& editor, const workflow::Result& done, const Bytes& written)
{
    Told result;
    result.words = editor.player.takeTold();
    result.own = result.words;
    for (const QString& sentence : keptOnFailure)
        result.own.remove(sentence);
    result.own.remove(QRegularExpression(QStringLiteral("^[^|\\n]*\\|"), QRegularExpression::MultilineOption));
    result.saveWritten = done.done;
    result.written = written;
    return result;
}

// The editor `who` sets the first character's attack to `mark` and saves, as
// the program does: 覆盖 when another program wrote the save since, and again
// when it wrote it during the Save.
Operation saving(int who, int mark)
{
    return [=](World& world) {
        testsupport::WorkflowEditor& editor = *world.editors[who];
        editor.type(save::CharacterField::attack, mark);
        const Bytes bytes = editor.document.bytesToSave();
        return told(editor, editor.workflow->save(), bytes);
    };
}

// The editor `who` opens the save (a load, or 重新读取).
Operation reading(int who)
{
    return [=](World& world) {
        testsupport::WorkflowEditor& editor = *world.editors[who];
        editor.workflow->load(world.save);
        Told result;
        result.words = result.own = editor.player.takeTold();
        return result;
    };
}

// Another program writes the save in place.
Operation otherWrites(int mark)
{
    return [=](World& world) {
        EXPECT_TRUE(testsupport::writeBytes(world.save, version(mark)));
        Told result;
        result.byAnotherProgram = true;
        return result;
    };
}

// The editor puts back the oldest history copy (or the backup), as its
// history window read it.
Operation restoring(int who, bool backup)
{
    return [=](World& world) {
        testsupport::WorkflowEditor& editor = *world.editors[who];
        const std::vector<io::HistoryVersion> copies = editor.history->versions(world.save);
        const QString file = backup || copies.empty() ? world.backup() : copies.back().file;
        const Bytes shown = testsupport::readBytes(file);
        return told(editor, editor.workflow->restore({}, shown, QStringLiteral("那时")), shown);
    };
}

// A history at its limit of copies, written as earlier runs would have left
// it: the oldest holds the backup's version and the second the save's, so
// that the next Save offers the history two versions it holds already, and
// its new copy pushes the oldest out. The others are longer saves (each with
// a tail of its own length), which the history never reads to compare with a
// save or a copy of another length: the explorer need not fail each of their reads.
void fillHistory(World& world)
{
    const QString folder = world.editors[0]->history->folderFor(world.save);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QDateTime first(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
    for (int number = 1; number <= io::historyCopiesKept; ++number) {
        Bytes bytes = version(number == 1 ? 9 : number == 2 ? 10 : 100 + number);
        if (number > 2)
            bytes.resize(bytes.size() + 16 + static_cast<std::size_t>(number), 0);
        const io::HistoryVersion copy{{}, first.addSecs(number), static_cast<quint64>(number), {}};
        ASSERT_TRUE(testsupport::writeBytes(folder + QLatin1Char('/') + io::SaveHistory::copyName(copy), bytes));
    }
}

Operation historyFull()
{
    return [](World& world) {
        fillHistory(world);
        return Told{};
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
        {"Save with the history full", {reading(0), historyFull()}, {saving(0, 21)}},
    };
    return table;
}

// ---- One case: set up, run with the plan, check the rule.

struct Case {
    int call = -1;
    Fault fault = Fault::none;
    Error error{0, ""};
};

// What the run without a fault left, for the cases to be held to.
struct CleanRun {
    int calls = 0;
    std::vector<bool> changing;                    // per call
    std::vector<std::vector<Bytes>> historyAfter;  // per explored operation: the versions its copies hold
};

struct Verdict {
    bool fired = false;
    std::string fault;  // empty when the rule held
};

// Every power-cut state checked in this test, so that cases that reach the
// same state share the work.
std::set<std::size_t> checkedStates;

std::size_t fingerprint(const Holders& files, std::size_t seed)
{
    std::size_t hash = seed;
    for (const auto& [path, bytes] : files) {
        const std::string_view contents(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        hash = hash * 1000003u ^ qHash(path) ^ (std::hash<std::string_view>{}(contents) << 1);
    }
    return hash;
}

std::vector<Bytes> historyVersions(const World& world, const Holders& files)
{
    std::vector<Bytes> versions;
    for (const auto& [path, bytes] : files)
        if (isHistoryCopy(world, path))
            versions.push_back(bytes);
    return versions;
}

// The checks of what an operation that returned told, against what it did.
std::string toldFault(const World& world, const Told& result, const Holders& before, const Holders& after, bool fired,
                      const std::vector<Bytes>* cleanHistory)
{
    const bool gameWrote = plan.gameWrote && fired;
    const Bytes gamesVersion = version(gamesMark);
    if (gameWrote && !holdsSomewhere(after, gamesVersion) && !plan.gameInTheLastMoment)
        return "lost the version the game wrote";
    if (result.saveProblem == io::FileProblem::changedDuringSave && held(after, world.save) != gamesVersion)
        return "told the game wrote the save, yet the save does not hold the game's version";
    if (result.written.empty())
        return {};
    // Nothing told: the save holds the new version (or the game's, written
    // after it) and the backup the old.
    if (result.words.isEmpty()) {
        const bool gameLast = gameWrote && plan.gameAfterPlacing;
        if (held(after, world.save) != (gameLast ? gamesVersion : result.written))
            return "told nothing, yet the save does not hold the new version";
        if (const Bytes old = held(before, world.save);
            !gameWrote && !old.empty() && held(after, world.backup()) != old)
            return "told nothing, yet the backup does not hold the replaced version";
    }
    // Told it was not written: the save is as it was (or holds the game's).
    if (!result.saveWritten && held(after, world.save) != (gameWrote ? gamesVersion : held(before, world.save)))
        return "told the save was not written, yet it changed";
    if (!fired)
        return {};
    // The outcome's own words give the next step, not only the caller's; a
    // save another program wrote meanwhile is answered by asking the player
    // again whether to overwrite it.
    if (!result.saveWritten && result.saveProblem != io::FileProblem::changedDuringSave &&
        !(result.own.contains(QStringLiteral("请")) || result.own.contains(QStringLiteral("可以"))))
        return "no next step in: " + result.own.toStdString();
    // A copy the run without a fault made, missing, is told.
    if (result.saveWritten && !gameWrote && cleanHistory && !result.own.contains(QStringLiteral("没能写入历史存档"))) {
        const std::vector<Bytes> copies = historyVersions(world, after);
        for (const Bytes& bytes : *cleanHistory)
            if (std::find(copies.begin(), copies.end(), bytes) == copies.end())
                return "a history copy was not written, and not told: " + result.own.toStdString();
    }
    return {};
}

// Every state a power cut may leave now, against the versions durably on
// disk when the operation began. Returns how many new states were checked.
int checkPowerCutStates(const World& world, const Holders& durableBefore, std::size_t beforeFingerprint,
                        Verdict& verdict)
{
    if (!checkedStates.insert(disk.fingerprint() ^ beforeFingerprint).second)
        return 0;
    int checked = 0;
    const auto wanted = [&](const QString& path) { return world.holdsVersions(path); };
    const bool listed = disk.forEachState(wanted, [&](const std::vector<powercut::Disk::File>& files) {
        std::size_t hash = beforeFingerprint;
        for (const powercut::Disk::File& file : files)
            hash = (hash ^ qHash(file.path) ^ (file.hash << 1)) * 1099511628211u;
        if (!checkedStates.insert(hash).second)
            return;
        ++checked;
        Holders after;
        for (const powercut::Disk::File& file : files)
            after.emplace_back(file.path, *file.contents);
        if (const std::string lost = versionLost(world, durableBefore, after, {});
            !lost.empty() && verdict.fault.empty())
            verdict.fault = "after a power cut at call " + std::to_string(plan.calls - 1) + ": " + lost;
    });
    if (!listed && verdict.fault.empty())
        verdict.fault = "more operations not on disk than the model lists: " + std::to_string(disk.pendingOperations());
    return checked;
}

Verdict runCase(const Sequence& sequence, const Case& faultCase, CleanRun& clean, int& powerCutStates)
{
    const bool cleanRun = faultCase.fault == Fault::none;
    // A crash is a prefix of the run without a fault, and the game's write
    // is no call of the editor: their power-cut states are those of others.
    const bool modelled = !(faultCase.fault == Fault::crash || isGamesWrite(faultCase.fault));
    World world;
    EXPECT_TRUE(testsupport::writeBytes(world.save, version(10)));
    EXPECT_TRUE(testsupport::writeBytes(world.backup(), version(9)));
    for (const Operation& operation : sequence.setup)
        EXPECT_TRUE(operation(world).words.isEmpty());
    if (std::string(sequence.name).find("gone") != std::string::npos)
        QFile::remove(world.save);

    Verdict verdict;
    plan = Plan{};
    plan.armed = true;
    plan.target = faultCase.call;
    plan.fault = faultCase.fault;
    plan.error = faultCase.error.code;
    plan.save = world.save;
    if (modelled)
        disk.startFrom(world.folder.path());
    for (std::size_t step = 0; step < sequence.explored.size(); ++step) {
        const auto before = world.holders();
        const Holders durableBefore = modelled ? world.holders(disk.floor()) : Holders{};
        const std::size_t beforeFingerprint = fingerprint(durableBefore, 0);
        plan.savePlaced = false;
        // Checked once the fault fired: before, the case is the run without one.
        checkPowerCut = [&] {
            if (cleanRun || plan.fired || verdict.fired)
                powerCutStates += checkPowerCutStates(world, durableBefore, beforeFingerprint, verdict);
        };
        Told result;
        bool crashed = false;
        try {
            result = sequence.explored[step](world);
        } catch (const Crash&) {
            crashed = true;
        }
        checkPowerCut = nullptr;
        const bool fired = plan.fired;
        if (result.byAnotherProgram) {
            if (modelled)
                disk.startFrom(world.folder.path());  // the game's write counts as on disk
            continue;
        }
        const auto after = world.holders();
        if (const std::string lost =
                versionLost(world, before, after, plan.gameWrote && fired ? plan.overwritten : Bytes{});
            !lost.empty())
            verdict.fault = lost;
        if (cleanRun && disk.latest() != powercut::readTree(world.folder.path()))
            verdict.fault = "the power-cut model does not follow the disk";
        if (cleanRun)
            clean.historyAfter.push_back(historyVersions(world, after));
        const std::vector<Bytes>* cleanHistory =
            step < clean.historyAfter.size() && !cleanRun ? &clean.historyAfter[step] : nullptr;
        if (!crashed && verdict.fault.empty())
            verdict.fault = toldFault(world, result, before, after, fired, cleanHistory);
        verdict.fired = verdict.fired || fired;
        if (crashed || !verdict.fault.empty())
            break;
        plan.fired = false;
    }
    // The same fault in two cases reads the same.
    const std::string folder = world.folder.path().toStdString();
    for (std::size_t at; (at = verdict.fault.find(folder)) != std::string::npos;)
        verdict.fault.replace(at, folder.size(), "…");
    disk.stop();
    for (const std::intptr_t file : plan.openFiles)
        closeLeftOpen(file);
    if (cleanRun) {
        clean.calls = plan.calls;
        clean.changing = plan.changing;
    }
    plan = Plan{};
    return verdict;
}

class FaultExplorer : public testing::TestWithParam<std::size_t> {
protected:
    void SetUp() override
    {
        saved_ = io::systemCalls();
        io::systemCalls() = faulty();
        checkedStates.clear();
    }
    void TearDown() override { io::systemCalls() = saved_; }

private:
    io::SystemCalls saved_{};
};

const char* kindName(Fault fault)
{
    switch (fault) {
    case Fault::crash:
        return "crash after the call";
    case Fault::shortWrite:
        return "short write";
    case Fault::error:
        return "failing call";
    case Fault::gameWritesInPlace:
        return "the game writes the save in place after the call";
    case Fault::gameRenamesOver:
        return "the game renames its file over the save after the call";
    case Fault::none:
        break;
    }
    return "no fault";
}

std::string describeCase(const Sequence& sequence, const Case& faultCase)
{
    return std::string(sequence.name) + ", call " + std::to_string(faultCase.call) + ": " +
        (faultCase.fault == Fault::error ? faultCase.error.name : kindName(faultCase.fault));
}

// One test a sequence, so that ctest runs them side by side (under Wine
// each call is slow).
TEST_P(FaultExplorer, NoVersionIsLostWhicheverStepFailsOrIsTheLastBeforeACrash)
{
    const Sequence& sequence = sequences().at(GetParam());
    CleanRun clean;
    int powerCutStates = 0;
    const Verdict cleanVerdict = runCase(sequence, {}, clean, powerCutStates);
    EXPECT_EQ(cleanVerdict.fault, "") << sequence.name << " without a fault";

    std::map<Fault, int> cases;
    std::map<std::string, std::vector<std::string>> faults;  // by what went wrong, the cases
    for (int call = 0; call < clean.calls; ++call) {
        std::vector<Case> variants{
            {call, Fault::shortWrite}, {call, Fault::gameWritesInPlace}, {call, Fault::gameRenamesOver}};
        // After a call that changed nothing, a crash leaves what a crash
        // after the call before did.
        if (clean.changing.at(static_cast<std::size_t>(call)))
            variants.push_back({call, Fault::crash});
        for (const Error& error : errors)
            variants.push_back({call, Fault::error, error});
        for (const Case& variant : variants) {
            const Verdict verdict = runCase(sequence, variant, clean, powerCutStates);
            if (!verdict.fired)
                continue;  // a short write at a call that writes nothing
            ++cases[variant.fault];
            if (!verdict.fault.empty())
                faults[verdict.fault].push_back(describeCase(sequence, variant));
        }
    }
    std::cout << "fault explorer: \"" << sequence.name << "\", " << clean.calls << " calls:";
    for (const auto& [fault, count] : cases)
        std::cout << " " << count << " × " << kindName(fault) << ";";
    std::cout << " " << powerCutStates << " power-cut states\n";
    for (const auto& [fault, where] : faults) {
        std::string examples;
        for (std::size_t i = 0; i < where.size(); ++i)
            examples += "\n  " + where[i];
        ADD_FAILURE() << fault << " (" << where.size() << " cases):" << examples;
    }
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

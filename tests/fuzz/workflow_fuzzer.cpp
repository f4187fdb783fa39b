// Takes any bytes as a save and a script (workflow_script.h), and plays the
// script on the program's own file workflow (workflow::SaveWorkflow) in a
// temporary folder: the player edits through the document, saves, restores
// and reads the save again, answering every question as the script says,
// while another program (the game) writes the save between those steps and
// before any system call of the file layer inside them.
//
// After every step: each version the save held when the editor replaced it
// (the original, the editor's own writes, the game's) is in the save, the
// .bak or the history; a Save or restore told as done left the document's
// bytes in the save, unless the game wrote over them after; one told as not
// done left the save as it was, as the game left it, or as the editor last
// saved it; a Save the game did not disturb tells the player nothing. The
// history keeps fewer versions than its rotation would let go. The file
// layer's fsync is a stand-in that only returns (what a power cut does is
// the fault explorer's part).

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "io/save_file_io.h"
#include "io/system_calls.h"
#include "save/field_limits.h"
#include "save/layout.h"
#include "support/file_bytes.h"
#include "support/workflow_editor.h"
#include "workflow_script.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using workflowscript::GameAction;
using workflowscript::Step;

// WORKFLOW_FUZZ_TRACE=1 tells each step on stderr, to follow an input that fails.
bool tracing()
{
    static const bool on = std::getenv("WORKFLOW_FUZZ_TRACE") != nullptr;
    return on;
}

// A version, short: its size and a hash of its bytes.
std::string named(const std::optional<std::vector<std::uint8_t>>& bytes)
{
    if (!bytes)
        return "(none)";
    std::uint32_t hash = 2166136261u;
    for (const std::uint8_t b : *bytes)
        hash = (hash ^ b) * 16777619u;
    char text[32];
    std::snprintf(text, sizeof text, "%zu:%08x", bytes->size(), hash);
    return text;
}

// More versions than this and the history's rotation may let the oldest go.
constexpr std::size_t versionsFollowed = io::historyCopiesKept - 10;
constexpr int stepsPlayed = 60;

QString plain(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The file's bytes; none when there is no file.
std::optional<Bytes> bytesOf(const QString& path)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    return testsupport::readBytes(path);
}

struct GameWrite {
    GameAction action = GameAction::inPlace;
    int position = 0;
    std::uint8_t value = 0;
};

// What the file layer's system calls did to the save during one step, and
// the game acting before one of them.
struct Watch {
    QString save;  // clean and absolute
    Bytes original;
    io::SystemCalls real{};
    int calls = 0;
    int gameAt = -1;  // the call before which the game acts in this step
    GameWrite game;
    bool gameActed = false;
    std::optional<Bytes> gameLeft;  // what the save held after the game acted
    bool gameActedAfterPlacing = false;
    std::optional<Bytes> lastPlaced;            // what the editor last put at the save's name in this step
    QByteArray lastPlacedFrom;                  // and the file it came from
    std::optional<std::size_t> lastPlacedOver;  // the version that placing replaced, in `replaced`
    std::vector<Bytes> replaced;                // every version the save held when the editor replaced it

    void newStep()
    {
        calls = 0;
        gameAt = -1;
        gameActed = gameActedAfterPlacing = false;
        gameLeft.reset();
        lastPlaced.reset();
        lastPlacedFrom.clear();
        lastPlacedOver.reset();
    }
};

Watch& watch()
{
    static Watch w;
    return w;
}

bool isSave(const char* path)
{
    return !watch().save.isEmpty() && plain(QFile::decodeName(path)) == watch().save;
}

// The game saves as its fopen("wb") does, or by a file of its own renamed
// over the save, or cuts the save short, or deletes it.
void gameActs(const GameWrite& game)
{
    Watch& w = watch();
    const std::optional<Bytes> now = bytesOf(w.save);
    Bytes bytes = now && now->size() >= save::minimumSaveSize ? *now : w.original;
    if (!bytes.empty()) {
        std::uint8_t& at = bytes[static_cast<std::size_t>(game.position & 0xFFFF) % bytes.size()];
        at = at == game.value ? static_cast<std::uint8_t>(~game.value) : game.value;
    }
    switch (game.action) {
    case GameAction::inPlace:
        (void)testsupport::writeBytes(w.save, bytes);
        break;
    case GameAction::cutShort:
        bytes.resize(std::min(bytes.size(), static_cast<std::size_t>(game.position & 0xFFFF) % save::minimumSaveSize));
        (void)testsupport::writeBytes(w.save, bytes);
        break;
    case GameAction::byRename: {
        const QString own = QFileInfo(w.save).absolutePath() + QStringLiteral("/game-writing.tmp");
        if (testsupport::writeBytes(own, bytes))
            (void)::rename(QFile::encodeName(own).constData(), QFile::encodeName(w.save).constData());
        break;
    }
    case GameAction::deletes:
        (void)::unlink(QFile::encodeName(w.save).constData());
        break;
    }
    w.gameActed = true;
    w.gameActedAfterPlacing = w.lastPlaced.has_value();
    w.gameLeft = bytesOf(w.save);
    if (tracing())
        std::fprintf(stderr, "  game %d at call %d: %s\n", static_cast<int>(game.action), w.calls,
                     named(w.gameLeft).c_str());
}

void tick()
{
    Watch& w = watch();
    if (w.calls++ == w.gameAt)
        gameActs(w.game);
}

// A call is about to put another file at the save's name, or take the save
// away: the version it holds is one the editor replaces (its place in
// `replaced`), unless it is the editor's own file of this step that it takes
// back at once (the game wrote before it was put in place).
std::optional<std::size_t> beforeReplacing(const char* from)
{
    Watch& w = watch();
    const std::optional<Bytes> now = bytesOf(w.save);
    if (!now || (from && w.lastPlacedFrom == from && w.lastPlaced == now))
        return std::nullopt;
    if (tracing())
        std::fprintf(stderr, "  call %d replaces %s\n", w.calls, named(now).c_str());
    w.replaced.push_back(*now);
    return w.replaced.size() - 1;
}

// A file is now at the save's name. When the editor took its own file back
// (the same one it placed), the version that placing replaced is in the save
// again: it was not replaced after all.
void afterPlacing(const char* from, std::optional<std::size_t> replacedNow)
{
    Watch& w = watch();
    const std::optional<Bytes> now = bytesOf(w.save);
    if (w.lastPlacedFrom == from && w.lastPlacedOver && w.replaced[*w.lastPlacedOver] == now) {
        w.replaced.erase(w.replaced.begin() + static_cast<std::ptrdiff_t>(*w.lastPlacedOver));
        if (replacedNow && *replacedNow > *w.lastPlacedOver)
            --*replacedNow;
    }
    w.lastPlacedFrom = from;
    w.lastPlaced = now;
    w.lastPlacedOver = replacedNow;
    w.gameActedAfterPlacing = false;
}

int replacing(int (*call)(const char*, const char*), const char* from, const char* to)
{
    tick();
    std::optional<std::size_t> replacedNow;
    if (isSave(to))
        replacedNow = beforeReplacing(from);
    else if (isSave(from))
        (void)beforeReplacing(nullptr);
    const int result = call(from, to);
    if (result == 0 && isSave(to))
        afterPlacing(from, replacedNow);
    return result;
}

void watchSystemCalls()
{
    Watch& w = watch();
    w.real = io::systemCalls();
    io::SystemCalls& calls = io::systemCalls();
    calls.open = [](const char* path, int flags, unsigned mode) {
        tick();
        if (isSave(path) && (flags & (O_WRONLY | O_RDWR | O_TRUNC)))
            (void)beforeReplacing(nullptr);
        return watch().real.open(path, flags, mode);
    };
    calls.read = [](int fd, void* buffer, std::size_t size) {
        tick();
        return watch().real.read(fd, buffer, size);
    };
    calls.write = [](int fd, const void* buffer, std::size_t size) {
        tick();
        return watch().real.write(fd, buffer, size);
    };
    calls.fsync = [](int) {
        tick();
        return 0;
    };
    calls.close = [](int fd) {
        tick();
        return watch().real.close(fd);
    };
    calls.rename = [](const char* from, const char* to) { return replacing(watch().real.rename, from, to); };
    calls.exchange = [](const char* from, const char* to) { return replacing(watch().real.exchange, from, to); };
    calls.link = [](const char* from, const char* to) { return replacing(watch().real.link, from, to); };
    calls.unlink = [](const char* path) {
        tick();
        if (isSave(path))
            (void)beforeReplacing(nullptr);
        return watch().real.unlink(path);
    };
    calls.mkdir = [](const char* path, unsigned mode) {
        tick();
        return watch().real.mkdir(path, mode);
    };
    calls.fchmod = [](int fd, unsigned mode) {
        tick();
        return watch().real.fchmod(fd, mode);
    };
    calls.fchown = [](int fd, unsigned owner, unsigned group) {
        tick();
        return watch().real.fchown(fd, owner, group);
    };
    calls.flock = [](int fd, int operation) {
        tick();
        return watch().real.flock(fd, operation);
    };
    calls.startWriting = [](int, bool) {
        tick();
        return 0;
    };
}

void answer(testsupport::ScriptedPlayer& player, std::uint8_t answers)
{
    player.newer = static_cast<workflow::NewerFileAnswer>(answers & 3);
    player.gone = answers & 4 ? workflow::GoneSaveAnswer::writeAnew : workflow::GoneSaveAnswer::cancel;
    player.restore = static_cast<workflow::RestoreAnswer>((answers >> 3) & 3);
    player.unsavedEdits = static_cast<workflow::UnsavedEditsAnswer>(((answers >> 5) & 3) % 3);
    player.openIfNotASave = (answers & 0x80) != 0;
}

struct Run {
    QTemporaryDir scratch;
    QString save = scratch.filePath(QStringLiteral("saves/save01.dat"));
    testsupport::WorkflowEditor editor{scratch.filePath(QStringLiteral("history"))};

    // Every version the save, its backup and its history hold.
    std::set<Bytes> versionsOnDisk() const
    {
        std::set<Bytes> held;
        for (const QString& path : {save, io::backupPathFor(save)})
            if (const std::optional<Bytes> bytes = bytesOf(path))
                held.insert(*bytes);
        for (const io::HistoryVersion& copy : editor.history->versions(save))
            held.insert(testsupport::readBytes(copy.file));
        return held;
    }

    // The rule, after a step; `wrote` when the step may replace the save,
    // `done` when it said it did.
    void check(bool wrote, bool done, const std::optional<Bytes>& before)
    {
        const Watch& w = watch();
        const std::set<Bytes> held = versionsOnDisk();
        for (const Bytes& version : w.replaced)
            FUZZ_CHECK(held.count(version));  // a version the editor replaced is lost
        if (!wrote)
            return;
        const std::optional<Bytes> now = bytesOf(save);
        if (done && !w.gameActedAfterPlacing) {
            FUZZ_CHECK(now == editor.document.fileBytes());
            FUZZ_CHECK(now == editor.document.bytesToSave());
        }
        if (!done)
            FUZZ_CHECK(now == before || (w.gameActed && now == w.gameLeft) || now == editor.document.fileBytes());
    }

    std::size_t versionsReplaced() const
    {
        return std::set<Bytes>(watch().replaced.begin(), watch().replaced.end()).size();
    }

    workflow::Result restore(std::uint8_t which)
    {
        const std::vector<io::HistoryVersion> copies = editor.history->versions(save);
        const QString taken = QStringLiteral("那时");
        // As 历史存档 does: a kept version is read as the editor's own file
        // and what was read is what is put back.
        const auto restoreKept = [&](const QString& file) {
            const io::ReadResult version = io::readKeptVersion(file);
            return version.ok() ? editor.workflow->restore(save, version.bytes, taken) : workflow::Result{};
        };
        switch (which % 3) {
        case 0:
            if (!copies.empty())
                return restoreKept(copies[(which / 3) % copies.size()].file);
            [[fallthrough]];
        case 1:
            return restoreKept(io::backupPathFor(save));
        default:
            return editor.workflow->restore(save, watch().original, taken);
        }
    }

    bool readGame(fuzzscript::Reader& script, GameWrite& game)
    {
        std::uint8_t action = 0;
        if (!script.byte(action) || !script.i16(game.position) || !script.byte(game.value))
            return false;
        game.action = static_cast<GameAction>(action % workflowscript::gameActionCount);
        return true;
    }

    void play(fuzzscript::Reader& script)
    {
        Watch& w = watch();
        std::uint8_t kind = 0, a = 0, b = 0, c = 0;
        std::optional<GameWrite> during;
        int duringAt = 0;
        for (int played = 0; played < stepsPlayed && versionsReplaced() < versionsFollowed && script.byte(kind);
             ++played) {
            const auto step = static_cast<Step>(kind % workflowscript::stepCount);
            if (step == Step::gameWritesDuring) {
                GameWrite game;
                if (!script.byte(a) || !readGame(script, game))
                    return;
                during = game;
                duringAt = a;
                continue;
            }
            w.newStep();
            if (during) {
                w.game = *during;
                w.gameAt = duringAt;
                during.reset();
            }
            const std::optional<Bytes> before = bytesOf(save);
            editor.player.told.clear();
            bool wrote = false;
            bool done = false;
            switch (step) {
            case Step::edit:
                if (!script.byte(a) || !script.byte(b) || !script.byte(c))
                    return;
                editor.document.showCharacter(a % save::characterCount);
                editor.document.typeNumber(save::numberLimits[b % save::numberLimits.size()].field, std::to_string(c));
                editor.document.settle();
                break;
            case Step::undo:
                editor.document.undo();
                break;
            case Step::save:
                if (!script.byte(a))
                    return;
                answer(editor.player, a);
                wrote = true;
                done = editor.workflow->save().done;
                // Nothing went wrong but what the game did: nothing is told.
                if (!w.gameActed && editor.player.newer != workflow::NewerFileAnswer::reload)
                    FUZZ_CHECK(editor.player.told.isEmpty());
                break;
            case Step::gameWrites: {
                GameWrite game;
                if (!readGame(script, game))
                    return;
                gameActs(game);
                break;
            }
            case Step::restore:
                if (!script.byte(a) || !script.byte(b))
                    return;
                answer(editor.player, b);
                wrote = true;
                done = restore(a).done;
                break;
            case Step::reopen: {
                if (!script.byte(a))
                    return;
                answer(editor.player, a);
                wrote = editor.player.unsavedEdits == workflow::UnsavedEditsAnswer::save;
                workflow::Result saved;
                if (editor.workflow->saveOrDiscardEditsFirst(saved)) {
                    done = saved.done;
                    editor.workflow->load(save);
                }
                break;
            }
            case Step::gameWritesDuring:
                break;
            }
            if (tracing())
                std::fprintf(stderr, "step %d (answers %02x): done %d, save %s, .bak %s, told: %s\n",
                             static_cast<int>(step), a, done, named(bytesOf(save)).c_str(),
                             named(bytesOf(io::backupPathFor(save))).c_str(),
                             qPrintable(editor.player.told.join(QLatin1Char('/'))));
            check(wrote, done, before);
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Nothing the fuzzer runs may reach a player's own folders.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("cangqiong2-save-editor-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("workflow_fuzzer"));
    watchSystemCalls();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzscript::Reader input(std::span<const std::uint8_t>(data, size));
    Run run;
    FUZZ_CHECK(run.scratch.isValid() && QDir().mkpath(QFileInfo(run.save).absolutePath()));
    Watch& w = watch();
    const io::SystemCalls real = w.real;
    w = {};
    w.real = real;
    w.original = input.file();
    FUZZ_CHECK(testsupport::writeBytes(run.save, w.original));
    w.save = plain(run.save);
    run.editor.open(run.save);
    run.play(input);
    w.save.clear();
    return 0;
}

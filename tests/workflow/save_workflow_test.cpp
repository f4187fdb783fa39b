// The file workflow as the program runs it, answered from a script: what it
// asks, what it writes and what it tells.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <QTemporaryDir>

#include "io/save_file_io.h"
#include "save/game_tables.h"
#include "save/money.h"
#include "support/file_bytes.h"
#include "support/sample_save.h"
#include "support/workflow_editor.h"

namespace {

using testsupport::readBytes;
using testsupport::writeBytes;
using workflow::NewerFileAnswer;

struct Folder {
    QTemporaryDir saves;
    QTemporaryDir historyRoot;
    QString save = saves.filePath(QStringLiteral("save01.dat"));
    testsupport::WorkflowEditor editor{historyRoot.path()};
};

std::vector<std::uint8_t> withAttack(int value)
{
    std::vector<std::uint8_t> bytes = testsupport::sampleSave();
    bytes.at(testsupport::addressOf(0, save::CharacterField::attack)) = static_cast<std::uint8_t>(value);
    return bytes;
}

// A version that is no save at all is put back only when the player says so,
// as a file that is no save is opened only then.
TEST(SaveWorkflow, ARestoreOfAFileThatIsNoSaveAsksFirst)
{
    for (const bool anyway : {false, true}) {
        Folder folder;
        ASSERT_TRUE(writeBytes(folder.save, withAttack(10)));
        ASSERT_TRUE(folder.editor.open(folder.save));
        const std::vector<std::uint8_t> text(1221, static_cast<std::uint8_t>('a'));
        folder.editor.player.openIfNotASave = anyway;
        folder.editor.player.asked.clear();

        const workflow::Result result = folder.editor.workflow->restore({}, text, QStringLiteral("昨天"));

        EXPECT_EQ(result.done, anyway);
        const QStringList expected = anyway
            ? QStringList{QStringLiteral("restore not a save"), QStringLiteral("restore")}
            : QStringList{QStringLiteral("restore not a save")};
        EXPECT_EQ(folder.editor.player.asked, expected);
        EXPECT_EQ(readBytes(folder.save), anyway ? text : withAttack(10));
    }
}

// What a restore that met a fault tells names the restore, never a Save:
// the sentences of the file layer serve Save and restore alike. One that
// did not write says to restore again.
TEST(SaveWorkflow, ARestoreThatMetAFaultTellsOfTheRestore)
{
    struct Case {
        const char* what;
        std::function<void(Folder&)> breakIt;
        bool restored;
    };
    const Case cases[] = {
        {"a save made read-only",
         [](Folder& folder) { QFile::setPermissions(folder.save, QFileDevice::ReadOwner | QFileDevice::ReadUser); },
         false},
        {"a file where the history's folder goes",
         [](Folder& folder) {
             const QString history = folder.editor.history->folderFor(folder.save);
             QDir().mkpath(QFileInfo(history).absolutePath());
             QDir(history).removeRecursively();
             ASSERT_TRUE(writeBytes(history, {1}));
         },
         true},
    };
    for (const Case& broken : cases) {
        SCOPED_TRACE(broken.what);
        Folder folder;
        ASSERT_TRUE(writeBytes(folder.save, withAttack(10)));
        ASSERT_TRUE(folder.editor.open(folder.save));
        broken.breakIt(folder);
        folder.editor.player.takeTold();

        EXPECT_EQ(folder.editor.workflow->restore({}, withAttack(20), QStringLiteral("昨天")).done, broken.restored);

        const QString told = folder.editor.player.takeTold();
        EXPECT_FALSE(told.isEmpty());
        EXPECT_EQ(told.contains(QStringLiteral("再次恢复")), !broken.restored) << told.toStdString();
        for (const char* aSave : {"再保存一次", "再次保存", "已保存"})
            EXPECT_FALSE(told.contains(QString::fromUtf8(aSave))) << told.toStdString();
        EXPECT_EQ(readBytes(folder.save), broken.restored ? withAttack(20) : withAttack(10));
    }
}

// Save after each answer to "存档已被修改": what the save, the document and
// the question list hold afterwards.
TEST(SaveWorkflow, EachAnswerToANewerFileDoesWhatItSays)
{
    struct Case {
        NewerFileAnswer answer;
        int saveHolds;  // the attack the save holds afterwards
        bool saved;
        bool editsPending;  // afterwards
    };
    const Case cases[] = {
        {NewerFileAnswer::rebase, 55, true, false},
        {NewerFileAnswer::overwrite, 55, true, false},
        {NewerFileAnswer::reload, 31, false, false},
        {NewerFileAnswer::cancel, 31, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        Folder folder;
        ASSERT_TRUE(writeBytes(folder.save, withAttack(10)));
        ASSERT_TRUE(folder.editor.open(folder.save));
        folder.editor.type(save::CharacterField::attack, 55);
        ASSERT_TRUE(writeBytes(folder.save, withAttack(31)));  // the game autosaves
        folder.editor.player.newer = c.answer;

        EXPECT_EQ(folder.editor.save(), c.saved);
        EXPECT_EQ(folder.editor.player.asked.last(), QStringLiteral("newer file"));
        EXPECT_EQ(readBytes(folder.save), withAttack(c.saveHolds));
        EXPECT_EQ(folder.editor.document.saveWouldChangeFile(), c.editsPending);
        EXPECT_EQ(folder.editor.player.takeTold(), QString());
        // The game's version is kept whenever the save was replaced.
        if (c.saved) {
            EXPECT_TRUE(folder.editor.history->holds(folder.save, withAttack(31)));
        }
    }
}

// An attack typed and saved, then taken back: the window shows the file's
// old number with edits pending. The game writes the save meanwhile, and the
// player puts the edits on its file: the number shown is written, and one
// outside its box's limits, which the editor would not write, is named in the
// status line.
TEST(SaveWorkflow, ARebaseWritesTheNumberShownAfterAnUndoOrNamesIt)
{
    for (const int loaded : {20, 150}) {
        SCOPED_TRACE(loaded);
        Folder folder;
        ASSERT_TRUE(writeBytes(folder.save, withAttack(loaded)));
        ASSERT_TRUE(folder.editor.open(folder.save));
        folder.editor.type(save::CharacterField::attack, 55);
        ASSERT_TRUE(folder.editor.save());
        folder.editor.document.undo();
        ASSERT_TRUE(writeBytes(folder.save, withAttack(31)));  // the game autosaves
        folder.editor.player.newer = NewerFileAnswer::rebase;

        const workflow::Result result = folder.editor.workflow->save();

        EXPECT_TRUE(result.done);
        const bool within = loaded == 20;
        EXPECT_EQ(readBytes(folder.save), withAttack(within ? 20 : 31));
        EXPECT_EQ(result.status.contains(QStringLiteral("没有放到新存档上：人物攻击 150（艾尔文）")), !within)
            << result.status.toStdString();
    }
}

// The game and the player both changed the money, and each changed
// something of their own: the question gives both sides, and for the money
// the game's value, the player's and the one each answer keeps.
TEST(SaveWorkflow, ANewerFileIsAskedAboutWithBothSides)
{
    for (const NewerFileAnswer answer :
         {NewerFileAnswer::rebase, NewerFileAnswer::overwrite, NewerFileAnswer::reload}) {
        SCOPED_TRACE(static_cast<int>(answer));
        Folder folder;
        std::vector<std::uint8_t> loaded = withAttack(10);
        loaded[save::moneyOffset] = 100;  // 1000 金钱
        loaded[save::moneyOffset + 1] = 0;
        ASSERT_TRUE(writeBytes(folder.save, loaded));
        ASSERT_TRUE(folder.editor.open(folder.save));
        folder.editor.document.typeMoney("99990");
        folder.editor.type(save::CharacterField::defence, 44);
        std::vector<std::uint8_t> games = withAttack(31);  // the game autosaves
        games[save::moneyOffset] = 50;                     // 500 金钱
        games[save::moneyOffset + 1] = 0;
        ASSERT_TRUE(writeBytes(folder.save, games));
        folder.editor.player.newer = answer;

        folder.editor.save();

        const workflow::ConflictReport& conflict = folder.editor.player.newerConflict;
        const auto changes = [](const std::vector<save::Difference>& side) {
            std::vector<std::string> told;
            for (const save::Difference& d : side)
                told.push_back(d.who + "|" + d.change);
            return told;
        };
        const std::string elwin = save::characterName(0);
        EXPECT_EQ(changes(conflict.theirs), (std::vector<std::string>{"|金钱 1000→500", elwin + "|人物攻击 10→31"}));
        const std::string defence = std::to_string(loaded.at(testsupport::addressOf(0, save::CharacterField::defence)));
        EXPECT_EQ(changes(conflict.mine),
                  (std::vector<std::string>{"|金钱 1000→99990", elwin + "|人物防御 " + defence + "→44"}));
        ASSERT_EQ(conflict.both.size(), 1u);
        EXPECT_EQ(conflict.both[0].what, "金钱");
        EXPECT_EQ(conflict.both[0].theirs, "500");
        EXPECT_EQ(conflict.both[0].mine, "99990");
        EXPECT_EQ(conflict.both[0].rebased, "99990");
        // Each answer keeps what the question said it would.
        const int moneyNow = save::moneyShown(readBytes(folder.save));
        EXPECT_EQ(moneyNow, answer == NewerFileAnswer::reload ? 500 : 99990);
    }
}

}  // namespace

// The file workflow as the program runs it, answered from a script: what it
// asks, what it writes and what it tells.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "io/save_file_io.h"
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
        EXPECT_EQ(result.status.contains(QStringLiteral("没有放到新存档上：攻击 150（艾尔文）")), !within)
            << result.status.toStdString();
    }
}

}  // namespace

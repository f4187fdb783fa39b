/*
 * Tests the undo history, together with the helpers that record edits and turn a snapshot back
 * into shown values. The Editing fixture keeps the editing state, the campaign values and the
 * history side by side. Each step records an edit into the state and then files a snapshot of
 * state and campaign as a named step. An undo or redo only moves within the history, so the
 * snapshot it lands on must be restored into the state and campaign before the shown values
 * change. The last test checks the words describeChange gives for the difference between two
 * snapshots.
 */
#include <gtest/gtest.h>

#include <functional>

#include "save/bulk_edits.h"
#include "save/pending_changes.h"
#include "save/undo_history.h"
#include "support/sample_save.h"

using save::CharacterField;
using save::EditSnapshot;

namespace {

// Copying an Editing copies all three parts, so a test can try a change on a copy and keep the
// original as it was.
struct Editing {
    save::EditingState state;
    save::CampaignValues campaign;
    save::UndoHistory history;

    // The sample save with its money and stage set as the file holds them.
    Editing()
    {
        save::replaceImage(state, testsupport::sampleSave());
        // The campaign starts from the stage and money the loaded image shows, so the first
        // snapshot matches what the file holds.
        campaign = {save::shownStage(state, campaign), save::shownMoney(state, campaign)};
        state.moneyEdited = state.stageEdited = true;
        // The loaded state is the history's first entry, with nothing before it to undo.
        history.startFresh(now());
    }
    EditSnapshot now() const { return save::snapshotOf(state, campaign); }
    // Records first and files afterwards, so the snapshot filed under the name already holds the
    // new value.
    void edit(CharacterField field, int c, int value, const char* name)
    {
        save::recordEdit(state, field, c, value);
        history.fileStep(now(), name);
    }
    void undo()
    {
        history.undo();
        // Restores from present() after the move, because the history alone leaves the state and
        // campaign untouched.
        save::restoreSnapshot(state, campaign, history.present());
    }
    void redo()
    {
        history.redo();
        save::restoreSnapshot(state, campaign, history.present());
    }
    int attack(int c) const { return *save::displayedByte(state, CharacterField::attack, c); }
};

}  // namespace

TEST(UndoHistory, UndoAndRedoWalkTheSteps)
{
    Editing e;
    const int first = e.attack(0);
    e.edit(CharacterField::attack, 0, 55, "a");
    e.edit(CharacterField::attack, 0, 66, "b");
    EXPECT_EQ(e.history.undo(), "b");
    EXPECT_EQ(e.history.undo(), "a");
    EXPECT_EQ(e.history.undo(), std::nullopt);
    // The three undos moved only the history, so the values shown at the start come back only
    // through this restore.
    save::restoreSnapshot(e.state, e.campaign, e.history.present());
    EXPECT_EQ(e.attack(0), first);
    EXPECT_EQ(save::mergedImage(e.state, e.campaign), e.state.fileBytes)
        << "back at the loaded state, Save changes nothing";

    EXPECT_EQ(e.history.redo(), "a");
    save::restoreSnapshot(e.state, e.campaign, e.history.present());
    EXPECT_EQ(e.attack(0), 55);
    // A new step drops the step that was undone.
    e.edit(CharacterField::defence, 0, 7, "c");
    EXPECT_FALSE(e.history.canRedo());
    EXPECT_EQ(e.history.redo(), std::nullopt);
    EXPECT_EQ(e.history.undo(), "c");
    EXPECT_EQ(e.history.undo(), "a");
    EXPECT_FALSE(e.history.canUndo());
}

TEST(UndoHistory, OnlyAChangeIsAStep)
{
    Editing e;
    // A snapshot equal to the present entry is refused, so filing without a change adds no step.
    EXPECT_FALSE(e.history.fileStep(e.now(), "nothing"));
    e.campaign.money = 0;
    ASSERT_TRUE(e.history.fileStep(e.now(), "money"));
    // The money is already 0 in the present entry, so the same snapshot filed again is refused.
    EXPECT_FALSE(e.history.fileStep(e.now(), "again"));
    EXPECT_EQ(e.history.undo(), "money");
    EXPECT_FALSE(e.history.canUndo());
}

// A step that stays open takes in what follows it; back where it began, it is gone.
TEST(UndoHistory, AMergedStepIsOneStepAndGoesWhenItChangesNothing)
{
    Editing e;
    e.edit(CharacterField::defence, 0, 7, "defence");
    const int attack = e.attack(0);
    save::recordEdit(e.state, CharacterField::attack, 0, 5);
    ASSERT_TRUE(e.history.fileStep(e.now(), "5"));
    save::recordEdit(e.state, CharacterField::attack, 0, 55);
    // The new value joins the open step "5" under the name "55", so a single undo takes it back to
    // the defence step.
    EXPECT_TRUE(e.history.mergeIntoPresent(e.now(), "55"));
    EXPECT_EQ(e.history.undo(), "55");
    EXPECT_EQ(e.history.undo(), "defence");
    EXPECT_EQ(e.history.redo(), "defence");
    EXPECT_EQ(e.history.redo(), "55");

    // Merged back to the entry before it, the step is dropped.
    save::restoreSnapshot(e.state, e.campaign, e.history.beforePresent());
    // The state now equals the entry before the present one, so the merge reports false and the
    // open step is dropped, leaving nothing to redo.
    EXPECT_FALSE(e.history.mergeIntoPresent(e.now(), "back"));
    EXPECT_EQ(e.attack(0), attack);
    EXPECT_FALSE(e.history.canRedo());
    EXPECT_EQ(e.history.undo(), "defence");
}

// Undoing back over a Save brings the values from before it back: the image
// is part of each entry, what the file holds is not.
TEST(UndoHistory, UndoGoesBackOverASave)
{
    Editing e;
    save::applyCommand(e.state, save::CharacterCommand::allMagic, 1);
    e.history.fileStep(e.now(), "all magic");
    // Stands in for a Save: the image and the bytes the file holds both become what Save would
    // write.
    e.state.saveImage = save::mergedImage(e.state, e.campaign);
    e.state.fileBytes = e.state.saveImage;
    const auto savedFile = e.state.fileBytes;
    EXPECT_EQ(save::mergedImage(e.state, e.campaign), e.state.fileBytes);

    e.undo();
    // Undo changes the values in the image but leaves fileBytes as saved, so the image differs
    // from the file again and character 1 is marked.
    EXPECT_EQ(e.state.fileBytes, savedFile);
    EXPECT_EQ(save::displayedByte(e.state, CharacterField::magicBits, 1),
              testsupport::sampleSave()[testsupport::addressOf(1, CharacterField::magicBits)]);
    EXPECT_NE(save::mergedImage(e.state, e.campaign), e.state.fileBytes);
    EXPECT_TRUE(save::characterChangesFile(e.state, 1));
    e.redo();
    EXPECT_EQ(save::mergedImage(e.state, e.campaign), e.state.fileBytes);
}

TEST(UndoHistory, KeepsTheNewestStepsUpToItsLimit)
{
    Editing e;
    const int steps = static_cast<int>(save::UndoHistory::stepLimit) + 20;
    for (int i = 1; i <= steps; ++i)
        e.edit(CharacterField::experience, 0, i % 256, std::to_string(i).c_str());
    int undone = 0;
    std::optional<std::string> last;
    while (const auto name = e.history.undo()) {
        last = name;
        ++undone;
    }
    EXPECT_EQ(undone, static_cast<int>(save::UndoHistory::stepLimit));
    // Only the newest stepLimit steps are kept, so the oldest one still undoable is number steps −
    // stepLimit + 1, which is 21 whatever the limit.
    EXPECT_EQ(last, std::to_string(steps - static_cast<int>(save::UndoHistory::stepLimit) + 1));
}

TEST(PendingChanges, DescribesOneChangeInWords)
{
    Editing e;
    const EditSnapshot before = e.now();
    const auto shown = [&](CharacterField field, int c, int byte = 0) {
        return int{*save::displayedByte(e.state, field, c, byte)};
    };
    // A copy of the bit field with one bit flipped, as a toggle click files it.
    const auto flipped = [&](CharacterField field, int c, int byte, int mask) {
        std::vector<int> bytes;
        for (int b = 0; b < save::widthOf(field); ++b)
            bytes.push_back(shown(field, c, b) ^ (b == byte ? mask : 0));
        return bytes;
    };
    const auto described = [&](const std::function<void(Editing&)>& change) {
        // Each change is made on a copy, so every description compares against the same unchanged
        // before.
        Editing copy = e;
        change(copy);
        return save::describeChange(before, copy.now());
    };
    // A set bit is about to be cleared, so the first word is chosen when the shown bits include
    // the mask.
    const auto onOff = [](int shownBits, int mask) { return shownBits & mask ? std::string("取消") : "选中"; };

    EXPECT_EQ(described([](Editing& x) { save::recordEdit(x.state, CharacterField::attack, 0, 55); }),
              "人物攻击 " + std::to_string(shown(CharacterField::attack, 0)) + "→55（艾尔文）");
    EXPECT_EQ(described([&](Editing& x) {
                  save::recordEdit(x.state, CharacterField::magicBits, 1, flipped(CharacterField::magicBits, 1, 0, 1));
              }),
              onOff(shown(CharacterField::magicBits, 1), 1) + "魔法箭（莉亚娜）");
    // Value 16 of troop byte 3 is button 35.
    EXPECT_EQ(described([&](Editing& x) {
                  save::recordEdit(x.state, CharacterField::troopBits, 2, flipped(CharacterField::troopBits, 2, 3, 16));
              }),
              onOff(shown(CharacterField::troopBits, 2, 3), 16) + "兵种 35（拉娜（第1个））");
    EXPECT_EQ(described([&](Editing& x) {
                  // Writes 1 when the shown armour is 0 and 0 otherwise, so the value always
                  // changes and only the leading words are checked.
                  save::recordEdit(x.state, CharacterField::armourCode, 2, shown(CharacterField::armourCode, 2) == 0);
              }).rfind("防具 ", 0),
              0u);
    EXPECT_EQ(described([](Editing& x) { save::applyCommand(x.state, save::CharacterCommand::allTroops, 3); }),
              "兵种（雪莉）");
    EXPECT_EQ(described([](Editing& x) { x.campaign.money = 327670; }),
              "金钱 " + std::to_string(e.campaign.money) + "→327670");
    ASSERT_NE(e.campaign.stageSelection, 9);
    // stageSelection counts from 0 while the words count from 1, so selection 9 is described as
    // 10.
    EXPECT_EQ(described([](Editing& x) { x.campaign.stageSelection = 9; }),
              "关数 " + std::to_string(e.campaign.stageSelection + 1) + "→10");
    // More than one thing, or nothing shown: no words.
    EXPECT_EQ(described([](Editing& x) { save::applyCommand(x.state, save::CharacterCommand::maxAttributes, 0); }), "");
    EXPECT_EQ(described([](Editing& x) {
                  x.campaign.money = 0;
                  x.campaign.stageSelection = 2;
              }),
              "");
    EXPECT_EQ(described([](Editing&) {}), "");
}

/*
 * Checks the character commands against the editing state. Each case loads a file into a fresh
 * state, applies a command, then reads back per field what a Save would write, through
 * displayedByte, and compares it with bytes built independently here from the file and the troop
 * button table. A command must only add pending edits: saveImage stays as loaded, and mergedImage
 * differs from the file only in the commanded field. Troop bits without a button keep the file's
 * value, applying a command to all characters must equal applying it to each, and reverting must
 * restore what the file holds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "save/bulk_edits.h"
#include "save/field_limits.h"
#include "save/pending_changes.h"
#include "support/sample_save.h"

using save::CharacterCommand;
using save::CharacterField;
using testsupport::fieldByte;

namespace {

constexpr int troopBytes = save::troopByteCount;
constexpr int magicBytes = save::magicByteCount;

// A state whose image is the file, with no pending edits.
save::EditingState loaded(const std::vector<std::uint8_t>& file)
{
    save::EditingState state;
    save::replaceImage(state, file);
    return state;
}

// What a field would hold after Save.
std::vector<int> saved(const save::EditingState& state, CharacterField field, int c)
{
    std::vector<int> bytes;
    for (int b = 0; b < save::widthOf(field); ++b)
        bytes.push_back(save::displayedByte(state, field, c, b).value_or(-1));
    return bytes;
}

// The troop bytes the toggles build with every button on: the bit of each
// of the 67 buttons, looked up one by one.
std::vector<int> everyTroopButton()
{
    std::vector<int> bytes(troopBytes);
    for (int n = 1; n <= save::troopButtonCount; ++n) {
        const save::TroopBit bit = save::troopBitOf(n);
        // byteIndex picks the byte within the field and mask the bit; buttons that share a byte
        // are OR'd together.
        bytes[static_cast<std::size_t>(bit.byteIndex)] |= bit.mask;
    }
    return bytes;
}

std::vector<int> fileField(const std::vector<std::uint8_t>& file, CharacterField field, int c)
{
    std::vector<int> bytes;
    for (int b = 0; b < save::widthOf(field); ++b)
        bytes.push_back(file.at(testsupport::addressOf(c, field, b)));
    return bytes;
}

std::vector<int> inverted(std::vector<int> bytes, const std::vector<int>& mask)
{
    // The ints have their high bits set by ~, and the mask strips them: byte 0x0F under mask 0xFF
    // gives 0xF0.
    for (std::size_t b = 0; b < bytes.size(); ++b)
        bytes[b] = ~bytes[b] & mask[b];
    return bytes;
}

// `buttons`' troop bits with a button, and the file's own where none is.
std::vector<int> besideFileBits(std::vector<int> buttons, const std::vector<int>& inFile)
{
    for (std::size_t b = 0; b < buttons.size(); ++b)
        buttons[b] = (buttons[b] & save::troopButtonMask[b]) | (inFile[b] & ~save::troopButtonMask[b]);
    return buttons;
}

}  // namespace

// Every command on one character of a random file: the fields it files, and
// every other byte (other characters, the image itself) left alone.
TEST(BulkEdits, EachCommandFilesItsFieldsAndNothingElse)
{
    const auto file = testsupport::randomBytes(testsupport::fullSaveSize);
    const std::vector<int> allMagic(magicBytes, 0xFF);
    const std::vector<int> allTroops = everyTroopButton();
    const int c = 4;
    const std::vector<int> troopsInFile = fileField(file, CharacterField::troopBits, c);
    // The troop expectations go through besideFileBits, because a troop command must leave the
    // file's bits that have no button.
    const struct {
        CharacterCommand command;
        CharacterField field;
        std::vector<int> expected;
    } cases[] = {
        {CharacterCommand::allMagic, CharacterField::magicBits, allMagic},
        {CharacterCommand::noMagic, CharacterField::magicBits, std::vector<int>(magicBytes, 0)},
        {CharacterCommand::invertMagic, CharacterField::magicBits,
         inverted(fileField(file, CharacterField::magicBits, c), allMagic)},
        {CharacterCommand::allTroops, CharacterField::troopBits, besideFileBits(allTroops, troopsInFile)},
        {CharacterCommand::noTroops, CharacterField::troopBits,
         besideFileBits(std::vector<int>(troopBytes, 0), troopsInFile)},
        {CharacterCommand::invertTroops, CharacterField::troopBits,
         besideFileBits(inverted(troopsInFile, allTroops), troopsInFile)},
    };
    for (const auto& test : cases) {
        save::EditingState state = loaded(file);
        save::applyCommand(state, test.command, c);
        EXPECT_EQ(saved(state, test.field, c), test.expected) << static_cast<int>(test.command);
        EXPECT_EQ(state.saveImage, file) << "a command writes only pending edits";
        auto expectedImage = file;
        for (std::size_t b = 0; b < test.expected.size(); ++b)
            fieldByte(expectedImage, c, test.field, static_cast<int>(b)) = static_cast<std::uint8_t>(test.expected[b]);
        // Only the field's bytes are replaced in the expected image, so a change to any byte
        // outside the field, or to another character, fails here.
        EXPECT_EQ(save::mergedImage(state, {}), expectedImage) << static_cast<int>(test.command);
    }
}

TEST(BulkEdits, MaxAttributesTakesEachBoxToItsLimitButExperience)
{
    auto file = testsupport::sampleSave();
    fieldByte(file, 2, CharacterField::attack) = 150;  // above the box's limit: brought down to it
    save::EditingState state = loaded(file);
    save::applyCommand(state, CharacterCommand::maxAttributes, 2);
    for (const save::NumberLimit& limit : save::numberLimits) {
        // Experience must keep the file's value; every other box must reach its upper limit.
        const int expected =
            limit.field == CharacterField::experience ? file[testsupport::addressOf(2, limit.field)] : limit.upperLimit;
        EXPECT_EQ(saved(state, limit.field, 2), std::vector<int>{expected}) << static_cast<int>(limit.field);
    }
    EXPECT_EQ(save::editedFlags(state, CharacterField::experience)[2], 0);
    // Literal values pin two limits here, so a changed limits table also shows up in this test.
    EXPECT_EQ(saved(state, CharacterField::level, 2), std::vector<int>{10});
    EXPECT_EQ(saved(state, CharacterField::attack, 2), std::vector<int>{99});
}

// The five troop bits without a button keep what the file holds, set or
// clear, whatever a command or a toggle click does to the bits of the buttons.
TEST(BulkEdits, BitsWithoutAButtonKeepWhatTheFileHolds)
{
    for (const std::uint8_t fill : {std::uint8_t{0xFF}, std::uint8_t{0x00}}) {
        const std::vector<std::uint8_t> file(testsupport::fullSaveSize, fill);
        // For the all-set file the expected bits are exactly those outside the button mask; for
        // the all-clear file there are none.
        const std::vector<int> ownBits = fill ? std::vector<int>{2, 0, 0, 0, 0, 0, 0, 4, 0xE0} : std::vector<int>(9);
        const std::vector<std::function<void(save::EditingState&)>> edits{
            [](save::EditingState& s) { save::applyCommand(s, CharacterCommand::allTroops, 0); },
            [](save::EditingState& s) { save::applyCommand(s, CharacterCommand::noTroops, 0); },
            [](save::EditingState& s) { save::applyCommand(s, CharacterCommand::invertTroops, 0); },
            [](save::EditingState& s) { save::setToggle(s, CharacterField::troopBits, 0, 8, 1, false); },
            [](save::EditingState& s) { save::setToggle(s, CharacterField::troopBits, 0, 8, 1, true); },
        };
        for (std::size_t e = 0; e < edits.size(); ++e) {
            save::EditingState state = loaded(file);
            edits[e](state);
            std::vector<int> bytes = saved(state, CharacterField::troopBits, 0);
            for (std::size_t j = 0; j < bytes.size(); ++j)
                bytes[j] &= ~save::troopButtonMask[j];
            EXPECT_EQ(bytes, ownBits) << "edit " << e << ", file of " << int(fill);
        }
    }
}

TEST(BulkEdits, OnAllIsTheCommandOnEachCharacter)
{
    const auto file = testsupport::randomBytes(testsupport::fullSaveSize, 7);
    for (const auto command : {CharacterCommand::maxAttributes, CharacterCommand::invertMagic,
                               CharacterCommand::invertTroops, CharacterCommand::noTroops}) {
        save::EditingState onAll = loaded(file);
        save::applyCommandToAll(onAll, command);
        save::EditingState oneByOne = loaded(file);
        for (int c = 0; c < save::characterCount; ++c)
            save::applyCommand(oneByOne, command, c);
        // Equal fieldEdits means the all-character form adds exactly what the per-character calls
        // add, and no more.
        EXPECT_EQ(onAll.fieldEdits, oneByOne.fieldEdits);
        for (int c = 0; c < save::characterCount; ++c)
            EXPECT_TRUE(save::characterChangesFile(onAll, c)) << c;
    }
}

TEST(BulkEdits, RevertingTakesWhatTheFileHolds)
{
    const auto file = testsupport::sampleSave();
    save::EditingState state = loaded(file);
    save::applyCommand(state, CharacterCommand::allTroops, 2);
    save::applyCommand(state, CharacterCommand::maxAttributes, 5);
    state.saveImage[testsupport::addressOf(2, CharacterField::defence)] ^= 0x55;  // an image older than the file
    // A pending money edit belongs to no character; revertAll is expected to clear it.
    state.moneyEdited = 1;
    ASSERT_TRUE(save::characterChangesFile(state, 2));

    save::revertCharacter(state, 2);
    EXPECT_FALSE(save::characterChangesFile(state, 2));
    // Defence must come back as the file holds it, not as the altered image above holds it.
    EXPECT_EQ(saved(state, CharacterField::defence, 2), fileField(file, CharacterField::defence, 2));
    EXPECT_EQ(save::editedFlags(state, CharacterField::troopBits)[2], 0);
    EXPECT_TRUE(save::characterChangesFile(state, 5)) << "another character keeps its edits";

    save::revertAll(state);
    EXPECT_FALSE(save::characterChangesFile(state, 5));
    EXPECT_EQ(state.moneyEdited, 0);
    // With every edit reverted, a Save would write the file's bytes exactly.
    EXPECT_EQ(save::mergedImage(state, {}), state.fileBytes);
}

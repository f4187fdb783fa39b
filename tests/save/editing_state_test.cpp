/*
 * Tests the editing state, which holds a save image alongside per-field edited flags and pending
 * bytes for each character. replaceImage installs the image, and recordEdit stores pending values
 * and sets their flags. displayedByte shows the pending byte where the flag is set and the image
 * byte otherwise. mergedImage writes only flagged fields into a copy of the image, plus the money
 * and stage values when moneyEdited and stageEdited are set. startAfresh clears every flag and
 * pending value but keeps the image, and reads and writes past a short image are skipped.
 */
#include <gtest/gtest.h>

#include <set>

#include "save/editing_state.h"
#include "support/sample_save.h"
#include "support/same_state.h"

using save::CharacterField;
using testsupport::addressOf;

namespace {

// Marks every field of the character edited with values unlike the file's.
void editEveryField(save::EditingState& state, int characterIndex)
{
    // Each field gets width bytes of 0x100 + 7·b + character + field index, so only their low
    // eight bits land in the image. For example, character 17, field index 2, byte 1 gives 282,
    // and 282 & 0xFF = 26.
    for (const save::FieldPlace& place : save::fieldPlaces) {
        std::vector<int> values;
        for (int b = 0; b < place.width; ++b)
            values.push_back(0x100 + 7 * b + characterIndex + static_cast<int>(place.field));
        save::recordEdit(state, place.field, characterIndex, values);
    }
}

}  // namespace

TEST(EditingState, MergeChangesExactlyTheEditedFields)
{
    // The random image is 16 bytes longer than a full save, so any stray write, or a write past
    // the fields, shows up against file.
    const auto file = testsupport::randomBytes(testsupport::fullSaveSize + 16);
    save::EditingState state;
    save::replaceImage(state, file);
    editEveryField(state, 0);
    editEveryField(state, 17);
    state.stageEdited = true;
    state.moneyEdited = true;
    // Stage 76 is merged as 77 at byte 20. Money 12345 becomes 1234 at bytes 130–131,
    // little-endian, since 210 + 4·256 = 1234.
    state.saveImage = save::mergedImage(state, {76, 12345});

    std::set<std::size_t> fieldBytes{save::stageNumberOffset, save::moneyOffset, save::moneyOffset + 1};
    for (const int i : {0, 17}) {
        for (const save::FieldPlace& place : save::fieldPlaces) {
            for (int b = 0; b < place.width; ++b) {
                const std::size_t address = addressOf(i, place.field, b);
                fieldBytes.insert(address);
                const int expected = (0x100 + 7 * b + i + static_cast<int>(place.field)) & 0xFF;
                EXPECT_EQ(state.saveImage[address], expected) << "character " << i << " byte " << address;
            }
        }
    }
    // Counts stage, two money bytes and 23 field bytes for each of the two characters. A shared or
    // overlapping field address would shrink the set.
    EXPECT_EQ(fieldBytes.size(), 3u + 2 * 23);
    ASSERT_EQ(state.saveImage.size(), file.size());
    for (std::size_t a = 0; a < file.size(); ++a) {
        if (!fieldBytes.contains(a)) {
            EXPECT_EQ(state.saveImage[a], file[a]) << "byte " << a << " is no field's";
        }
    }
    EXPECT_EQ(state.saveImage[20], 77);
    EXPECT_EQ(state.saveImage[130], 210);
    EXPECT_EQ(state.saveImage[131], 4);

    // Merging clears nothing and is idempotent.
    const auto once = state.saveImage;
    // The flags are still set after merging, so merging the merged image again must give the same
    // bytes.
    state.saveImage = save::mergedImage(state, {76, 12345});
    EXPECT_EQ(state.saveImage, once);
    EXPECT_TRUE(save::editedFlags(state, CharacterField::level)[17]);
}

TEST(EditingState, MergeWithNoFlagSetChangesNothing)
{
    const auto file = testsupport::randomBytes(testsupport::fullSaveSize);
    save::EditingState state;
    save::replaceImage(state, file);
    // Sets a pending value without a flag. The merge must ignore it and return the file unchanged.
    save::pendingBytes(state, CharacterField::attack)[3] = 50;  // pending values without a flag do not count
    state.saveImage = save::mergedImage(state, {0, 0});
    EXPECT_EQ(state.saveImage, file);
}

TEST(EditingState, DisplayShowsPendingOnlyWhenTheFlagIsSet)
{
    auto file = testsupport::randomBytes(testsupport::fullSaveSize);
    file[addressOf(2, CharacterField::attack)] = 40;
    save::EditingState state;
    save::replaceImage(state, file);
    EXPECT_EQ(save::displayedByte(state, CharacterField::attack, 2), 40);
    // 50 + 256 = 306, and only its low byte, 50, is kept. Character 3's attack, which was not
    // edited, still reads from the image.
    save::recordEdit(state, CharacterField::attack, 2, 50 + 256);  // low eight bits kept
    EXPECT_EQ(save::displayedByte(state, CharacterField::attack, 2), 50);
    EXPECT_EQ(save::displayedByte(state, CharacterField::attack, 3), file[addressOf(3, CharacterField::attack)]);

    state.saveImage = save::mergedImage(state, {});
    // The unflagged character 3 is untouched, while the merged image holds the pending 50 at byte
    // 248.
    EXPECT_EQ(state.saveImage[248], 50);
}

TEST(EditingState, NeverReadsOrWritesPastTheImage)
{
    save::EditingState state;
    // In a 200-byte image, character 0's level lies inside and character 1's lies past the end, so
    // it reads as empty. The merge with every field of character 17 and the money flagged must
    // leave the size at 200.
    save::replaceImage(state, std::vector<std::uint8_t>(200, 9));
    EXPECT_EQ(save::displayedByte(state, CharacterField::level, 0), 9);
    EXPECT_FALSE(save::displayedByte(state, CharacterField::level, 1).has_value());
    editEveryField(state, 17);
    state.moneyEdited = true;
    state.saveImage = save::mergedImage(state, {0, 99990});
    EXPECT_EQ(state.saveImage.size(), 200u);
}

TEST(EditingState, StartAfreshClearsEveryFlagAndPendingValueButKeepsTheImage)
{
    save::EditingState state;
    save::replaceImage(state, testsupport::randomBytes(testsupport::fullSaveSize));
    const auto image = state.saveImage;
    for (int i = 0; i < save::characterCount; ++i)
        editEveryField(state, i);
    state.moneyEdited = state.stageEdited = true;
    // Every character's fields and both global flags are set first, so startAfresh must clear all
    // of them while keeping the image.
    save::startAfresh(state);
    EXPECT_EQ(state.saveImage, image);
    for (const save::FieldPlace& place : save::fieldPlaces) {
        EXPECT_EQ(save::editedFlags(state, place.field), save::EditedFlags{});
        for (int b = 0; b < place.width; ++b)
            EXPECT_EQ(save::pendingBytes(state, place.field, b), save::PendingBytes{});
    }
    EXPECT_FALSE(state.moneyEdited || state.stageEdited);
}

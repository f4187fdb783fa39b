// The merged image is what Save would write; it differs from the file exactly
// when the edits would change a byte of it.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <string>

#include "save/editing_state.h"
#include "save/money.h"
#include "support/sample_save.h"

using save::CharacterField;
using testsupport::addressOf;

namespace {

// One row of the parameterised test: an edit applied to a fresh state and campaign values, and the
// bytes expected to differ in the merged image. An empty map means the merge must equal the file.
struct MergeCase {
    const char* name;
    std::size_t fileSize;
    std::function<void(save::EditingState&, save::CampaignValues&)> edit;
    std::map<std::size_t, std::uint8_t> changedBytes;  // address -> byte in the merged image
};

// Lets gtest name a failing row by its name instead of dumping the struct's bytes.
void PrintTo(const MergeCase& c, std::ostream* out)
{
    *out << c.name;
}

// The pending-value row writes into pendingBytes without recordEdit, so no edit flag is set and
// the merge ignores it. In the short-image row, level of record 17 lies at 173 + 680 = 853, past a
// 200-byte file, so that edit leaves the merge unchanged.
const MergeCase mergeCases[] = {
    {"nothing edited", testsupport::fullSaveSize, [](auto&, auto&) {}, {}},
    {"a pending value without its flag",
     testsupport::fullSaveSize,
     [](save::EditingState& s, auto&) { save::pendingBytes(s, CharacterField::attack)[3] = 50; },
     {}},
    {"stage chosen",
     testsupport::fullSaveSize,
     [](save::EditingState& s, save::CampaignValues& c) {
         s.stageEdited = true;
         // The selection counts from 0 and the stored stage number from 1, so selection 9 writes
         // 10.
         c.stageSelection = 9;
     },
     {{save::stageNumberOffset, 10}}},
    {"stage chosen as the file holds it",
     testsupport::fullSaveSize,
     [](save::EditingState& s, save::CampaignValues& c) {
         s.stageEdited = true;
         // Choosing the stage the file already holds leaves every byte as it is. A set flag alone
         // does not make the merge differ.
         c.stageSelection = s.fileBytes[save::stageNumberOffset] - 1;
     },
     {}},
    {"money as shown after a load",
     testsupport::fullSaveSize,
     [](save::EditingState& s, save::CampaignValues& c) {
         s.moneyEdited = true;
         // The money shown after a load writes back to the same two bytes.
         c.money = save::moneyShown(s.fileBytes);
     },
     {}},
    {"money typed",
     testsupport::fullSaveSize,
     [](save::EditingState& s, save::CampaignValues& c) {
         s.moneyEdited = true;
         // 12345 stores 1234 = 4 × 256 + 210. The final 5 is dropped.
         c.money = 12345;
     },
     {{save::moneyOffset, 210}, {save::moneyOffset + 1, 4}}},
    {"attack of character 2 set to 50",
     testsupport::fullSaveSize,
     [](save::EditingState& s, auto&) { save::recordEdit(s, CharacterField::attack, 2, 50); },
     {{248, 50}}},
    {"attack of character 2 set to what the file holds",
     testsupport::fullSaveSize,
     [](save::EditingState& s, auto&) {
         save::recordEdit(s, CharacterField::attack, 2, s.fileBytes[addressOf(2, CharacterField::attack)]);
     },
     {}},
    {"magic bits of the last character",
     testsupport::fullSaveSize,
     [](save::EditingState& s, auto&) {
         const int bits[] = {1, 2, 3, 4};
         save::recordEdit(s, CharacterField::magicBits, 17, bits);
     },
     {{addressOf(17, CharacterField::magicBits, 0), 1},
      {addressOf(17, CharacterField::magicBits, 1), 2},
      {addressOf(17, CharacterField::magicBits, 2), 3},
      {addressOf(17, CharacterField::magicBits, 3), 4}}},
    {"a field past a short image's end",
     200,
     [](save::EditingState& s, auto&) { save::recordEdit(s, CharacterField::level, 17, 7); },
     {}},
};

class MergedImage : public testing::TestWithParam<MergeCase> {};

}  // namespace

TEST_P(MergedImage, ChangesExactlyTheEditedBytesAndTellsWhetherTheFileWouldChange)
{
    const MergeCase& c = GetParam();
    auto file = testsupport::randomBytes(c.fileSize);
    // The file's stage byte 5 and attack byte 40 differ from the edited values 10 and 50, so those
    // rows really change a byte.
    if (c.fileSize == testsupport::fullSaveSize) {  // unlike every edited value above
        file[save::stageNumberOffset] = 5;
        file[addressOf(2, CharacterField::attack)] = 40;
    }
    save::EditingState state;
    save::replaceImage(state, file);
    save::CampaignValues campaign;
    c.edit(state, campaign);

    auto expected = file;
    for (const auto& [address, byte] : c.changedBytes)
        expected.at(address) = byte;
    EXPECT_EQ(save::mergedImage(state, campaign), expected);
    // The merge differs from fileBytes exactly when the row expects a changed byte, which is what
    // tells whether anything is unsaved.
    EXPECT_EQ(save::mergedImage(state, campaign) != state.fileBytes, !c.changedBytes.empty());
    EXPECT_EQ(state.saveImage, file) << "the state is left as it was";

    // Save merges the same bytes; afterwards the file holds them and nothing
    // is left unsaved.
    state.saveImage = save::mergedImage(state, campaign);
    EXPECT_EQ(state.saveImage, expected);
    state.fileBytes = state.saveImage;
    EXPECT_EQ(save::mergedImage(state, campaign), state.fileBytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, MergedImage, testing::ValuesIn(mergeCases),
                         [](const testing::TestParamInfo<MergeCase>& row) {
                             // gtest accepts only letters, digits and underscores in test names,
                             // so every other character of the row name becomes '_'.
                             std::string name = row.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(MergedImage, AFailedWriteLeavesTheEditsUnsaved)
{
    save::EditingState state;
    save::replaceImage(state, testsupport::randomBytes(testsupport::fullSaveSize));
    save::recordEdit(state, CharacterField::attack, 2, 50);
    // saveImage now holds the edit but fileBytes does not. Because unsaved changes are judged
    // against fileBytes, the merge still differs from it.
    state.saveImage = save::mergedImage(state, {});  // merged into the image, but the file was never written
    EXPECT_NE(save::mergedImage(state, {}), state.fileBytes);
}

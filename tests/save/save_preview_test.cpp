// A save at a glance: stage with its name, money and the levels, read from
// the bytes alone.

#include <gtest/gtest.h>

#include "save/save_preview.h"
#include "support/sample_save.h"

using save::CharacterField;
using testsupport::fieldByte;

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(SavePreview, ReadsStageMoneyAndLevels)
{
    Bytes bytes = testsupport::sampleSave();  // stage 5, money 12340, levels 1 + i % 10
    const std::optional<save::SavePreview> preview = save::previewOf(bytes);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->stageNumber, 5);
    EXPECT_EQ(preview->stageName, "炎の中で");
    EXPECT_EQ(preview->money, "12340");
    EXPECT_EQ(preview->levels[0], 1);
    EXPECT_EQ(preview->levels[9], 10);
    EXPECT_EQ(preview->levels[17], 8);
    EXPECT_EQ(preview->highestLevel, 10);
    EXPECT_DOUBLE_EQ(preview->averageLevel, (55 + 36) / 18.0);
    EXPECT_EQ(save::levelsAtAGlance(*preview), "最高 10 · 平均 5.1");
}

TEST(SavePreview, AStageOutsideTheListHasNoName)
{
    Bytes bytes = testsupport::sampleSave();
    for (const int stage : {0, 79, 255}) {
        bytes[save::stageNumberOffset] = static_cast<std::uint8_t>(stage);
        EXPECT_EQ(save::previewOf(bytes)->stageName, "") << stage;
    }
}

TEST(SavePreview, LevelsOfTheWholeParty)
{
    Bytes bytes = testsupport::sampleSave();
    for (int c = 0; c < save::characterCount; ++c)
        fieldByte(bytes, c, CharacterField::level) = 3;
    fieldByte(bytes, 16, CharacterField::level) = 7;
    const save::SavePreview preview = *save::previewOf(bytes);
    EXPECT_EQ(preview.highestLevel, 7);
    EXPECT_EQ(save::levelsAtAGlance(preview), "最高 7 · 平均 3.2");
}

TEST(SavePreview, NothingForAnImageTooShort)
{
    EXPECT_FALSE(save::previewOf(Bytes(876, 5)));
    EXPECT_TRUE(save::previewOf(Bytes(877, 5)));
}

// Names as the stage list has them: one filling all 18 bytes, one with Latin
// letters, the first and the last.
TEST(StageName, TheListsNameWithoutPadding)
{
    EXPECT_EQ(save::stageName(1), "序章");
    EXPECT_EQ(save::stageName(11), "圣剑クエルマルチャ");
    EXPECT_EQ(save::stageName(38), "WANTED");
    EXPECT_EQ(save::stageName(47), "ダーク．ブレイカー");
    EXPECT_EQ(save::stageName(78), "はるか、传说へ");
    EXPECT_EQ(save::stageName(0), "");
    EXPECT_EQ(save::stageName(79), "");
}

}  // namespace

// The differences of two saves as rows: who, what, each side's value and
// the words of the history's summary.

#include <gtest/gtest.h>

#include "save/save_differences.h"
#include "support/sample_save.h"

using save::CharacterField;
using testsupport::fieldByte;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Joins each difference's five fields with "|" so a whole row compares as one string. Rows about
// the whole file leave the "who" field empty.
std::vector<std::string> rows(const Bytes& before, const Bytes& after)
{
    std::vector<std::string> shown;
    for (const save::Difference& d : save::differences(before, after))
        shown.push_back(d.who + "|" + d.what + "|" + d.before + "|" + d.after + "|" + d.change);
    return shown;
}

// Clears all troop bytes of character c before OR-ing in each button's bit, so the character ends
// up with exactly the listed buttons.
void setTroops(Bytes& bytes, int c, std::initializer_list<int> buttons)
{
    for (int b = 0; b < save::troopByteCount; ++b)
        fieldByte(bytes, c, CharacterField::troopBits, b) = 0;
    for (const int button : buttons) {
        const save::TroopBit bit = save::troopBitOf(button);
        fieldByte(bytes, c, CharacterField::troopBits, bit.byteIndex) |= bit.mask;
    }
}

TEST(SaveDifferences, EqualSavesHaveNone)
{
    EXPECT_TRUE(save::differences(testsupport::sampleSave(), testsupport::sampleSave()).empty());
}

TEST(SaveDifferences, OneRowPerThingInTheWindowsOrder)
{
    Bytes before = testsupport::sampleSave();
    Bytes after = before;
    after.resize(before.size() + 2, 0);
    // Zeroing the low money byte turns 1234 (4 × 256 + 210) into 1024, shown as 10240.
    after[save::moneyOffset] = 0;
    after[save::stageNumberOffset] = 6;
    fieldByte(after, 9, CharacterField::classCode) = 33;
    fieldByte(before, 9, CharacterField::classCode) = 12;
    fieldByte(after, 9, CharacterField::attack) = 99;
    fieldByte(before, 9, CharacterField::magicBits, 0) = 0b0000'0110;  // 爆炎, 雷电
    fieldByte(after, 9, CharacterField::magicBits, 0) = 0b0000'1100;   // 雷电, 火球
    fieldByte(before, 9, CharacterField::magicBits, 3) = 0;
    fieldByte(after, 9, CharacterField::magicBits, 3) = 0b0000'0100;  // 召唤1
    setTroops(before, 9, {1, 2, 3, 40});
    setTroops(after, 9, {1, 60, 61, 62});
    // A byte that belongs to no field is only counted in the last row. The two bytes added by the
    // resize show up as the length row instead.
    after[3] ^= 0xFF;

    const std::vector<std::string> expected{
        "|文件长度|884 字节|886 字节|文件长度 884→886 字节",
        "|金钱|12340|10240|金钱 12340→10240",
        "|关数|5|6|关数 5→6",
        "拉娜（第2个）|职业|巫师(0)|妖术师(1)|职业 巫师(0)→妖术师(1)",
        "拉娜（第2个）|人物攻击|29|99|人物攻击 29→99",
        "拉娜（第2个）|魔法与召唤|爆炎|火球、英灵殿女战士|魔法与召唤 +火球 +英灵殿女战士 −爆炎",
        "拉娜（第2个）|兵种|2、3、40|60–62|兵种 +3（60–62） −3（2、3、40）",
        "||||另有 1 个字节不同（游戏记录的其他数据，修改器不显示，也从不改动）",
    };
    EXPECT_EQ(rows(before, after), expected);
}

TEST(SaveDifferences, SwappedSidesSwapEveryRow)
{
    Bytes before = testsupport::sampleSave();
    Bytes after = before;
    fieldByte(after, 0, CharacterField::level) = 9;
    setTroops(after, 0, {5});
    const std::vector<save::Difference> forth = save::differences(before, after);
    const std::vector<save::Difference> back = save::differences(after, before);
    ASSERT_EQ(forth.size(), back.size());
    for (std::size_t i = 0; i < forth.size(); ++i) {
        // Swapping the inputs keeps the row order and only swaps each row's two values.
        EXPECT_EQ(forth[i].before, back[i].after);
        EXPECT_EQ(forth[i].after, back[i].before);
    }
}

TEST(NumberList, RunsOfThreeOrMoreAsRanges)
{
    EXPECT_EQ(save::numberList({}), "");
    EXPECT_EQ(save::numberList({7}), "7");
    EXPECT_EQ(save::numberList({1, 2}), "1、2");
    // Runs of three or more numbers collapse into a range with an en dash, while a pair such as
    // 5、6 stays listed.
    EXPECT_EQ(save::numberList({1, 2, 3, 5, 6, 8, 9, 10, 11}), "1–3、5、6、8–11");
}

}  // namespace

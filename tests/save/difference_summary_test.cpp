// The difference summary names each change as the player knows it, and
// leaves nothing that differs unmentioned.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "save/difference_summary.h"
#include "save/field_limits.h"
#include "support/sample_save.h"

using save::CharacterField;
using testsupport::fieldByte;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Edit = std::function<void(Bytes&)>;

// Each case builds two sample saves of the given sizes and edits each one, then compares the
// summary of before against after with expected.
struct SummaryCase {
    const char* name;
    std::size_t beforeSize;
    Edit editBefore;
    std::size_t afterSize;
    Edit editAfter;
    std::string expected;
};

// GoogleTest calls this to print a parameter, so failures show the case name instead of the
// function objects.
void PrintTo(const SummaryCase& c, std::ostream* out)
{
    *out << c.name;
}

// Leaves a sample untouched. It serves for cases where only one side, or only the length, differs.
const Edit unchanged = [](Bytes&) {};
// Given the lengths in the expected texts, this size is 884 bytes.
constexpr std::size_t full = testsupport::fullSaveSize;

void put(Bytes& bytes, int c, CharacterField field, int value, int byteIndex = 0)
{
    // Only the low byte of value is written, so 255 stays 255 while 256 would become 0.
    fieldByte(bytes, c, field, byteIndex) = static_cast<std::uint8_t>(value);
}

// A character with no spell, summon or troop type, then the ones listed.
void onlyBits(Bytes& bytes, int c, std::initializer_list<int> magicBits, std::initializer_list<int> troopButtons)
{
    // Clears every magic and troop byte first, so the bits listed are the only ones set. Magic bit
    // n goes to byte n / 8 with mask 1 << (n % 8), so bit 31 lands in byte 3 with mask 0x80. Troop
    // buttons use the byte and mask that troopBitOf gives.
    for (int b = 0; b < save::magicByteCount; ++b)
        put(bytes, c, CharacterField::magicBits, 0, b);
    for (int b = 0; b < save::troopByteCount; ++b)
        put(bytes, c, CharacterField::troopBits, 0, b);
    for (const int bit : magicBits)
        fieldByte(bytes, c, CharacterField::magicBits, bit / 8) |= static_cast<std::uint8_t>(1u << (bit % 8));
    for (const int button : troopButtons) {
        const save::TroopBit bit = save::troopBitOf(button);
        fieldByte(bytes, c, CharacterField::troopBits, bit.byteIndex) |= bit.mask;
    }
}

void money(Bytes& bytes, int stored)
{
    // Money is stored as two little-endian bytes, so 1234 is written as 210 (1234 % 256) and then
    // 4 (1234 / 256). The summary prints the stored value times ten, 12340.
    bytes[save::moneyOffset] = static_cast<std::uint8_t>(stored % 256);
    bytes[save::moneyOffset + 1] = static_cast<std::uint8_t>(stored / 256);
}

// Spell bits (by save::magicBitButtons): 2 雷电, 3 火球, 4 陨石, 26 召唤1, 31 召唤6.
const SummaryCase summaryCases[] = {
    {"equal images", full, unchanged, full, unchanged, "与现在的存档相同"},
    {"money and stage", full,
     [](Bytes& b) {
         money(b, 1234);
         b[save::stageNumberOffset] = 3;
     },
     full,
     [](Bytes& b) {
         money(b, 9999);
         b[save::stageNumberOffset] = 4;
     },
     "金钱 12340→99990；关数 3→4"},
    {"one character's numbers, spells and troop types", full,
     [](Bytes& b) {
         // Character 2 is the first 拉娜, so the summary writes it with "（第1个）".
         put(b, 2, CharacterField::level, 4);
         put(b, 2, CharacterField::attack, 55);
         // Before holds spell 2 (雷电) and troop 7. After holds spell 3 (火球) and troops 1, 35 and
         // 67, so the added and removed types are counted and then listed.
         onlyBits(b, 2, {2}, {7});
     },
     full,
     [](Bytes& b) {
         put(b, 2, CharacterField::level, 10);
         put(b, 2, CharacterField::attack, 99);
         onlyBits(b, 2, {3}, {1, 35, 67});
     },
     "拉娜（第1个）：人物等级 4→10，人物攻击 55→99，魔法与召唤 +火球 −雷电，兵种 +3（1、35、67） −1（7）"},
    {"the second 拉娜 and a character named once", full,
     [](Bytes& b) {
         // Character 9 is the second 拉娜. Spell bit 31 is 召唤6, and the summary names it by its
         // creature, 恶魔领主.
         onlyBits(b, 9, {4, 31}, {});
     },
     full,
     [](Bytes& b) {
         onlyBits(b, 9, {}, {23, 39});
         put(b, 0, CharacterField::experience, 200);
     },
     "艾尔文：人物经验 0→200；拉娜（第2个）：魔法与召唤 −陨石 −恶魔领主，兵种 +2（23、39）"},
    {"every number in the window's order", full,
     [](Bytes& b) {
         // Every limited number goes from 1 to 255, past some limits. The summary still prints the
         // raw values, in numberLimits order.
         for (const save::NumberLimit& number : save::numberLimits)
             put(b, 17, number.field, 1);
     },
     full,
     [](Bytes& b) {
         for (const save::NumberLimit& number : save::numberLimits)
             put(b, 17, number.field, 255);
     },
     "邪眼魔：人物等级 1→255，人物经验 1→255，人物攻击 1→255，人物防御 1→255，攻击修正 1→255，防御修正 1→255，魔法值 1→255"},
    {"class, weapon and armour by their names", full,
     [](Bytes& b) {
         // Class codes are named through the character's own list with their tier. Armour code 0
         // reads 未装备.
         put(b, 0, CharacterField::classCode, 14);
         put(b, 0, CharacterField::weaponCode, 1);
         put(b, 0, CharacterField::armourCode, 0);
         put(b, 1, CharacterField::classCode, 11);
     },
     full,
     [](Bytes& b) {
         put(b, 0, CharacterField::classCode, 53);
         put(b, 0, CharacterField::weaponCode, 7);
         put(b, 0, CharacterField::armourCode, 27);
         put(b, 1, CharacterField::classCode, 32);
     },
     "艾尔文：职业 法术师(0)→斗剑士(0)，武器 刀→屠龙剑，防具 未装备→龙鳞之铠；莉亚娜：职业 修女(0)→教士(1)"},
    {"names that read alike carry their codes; trailing blanks dropped", full,
     [](Bytes& b) {
         // 13 and 14 share the name 圣辉权杖, so both carry their codes. Code 12's name loses its
         // trailing blanks and reads 水晶.
         put(b, 3, CharacterField::weaponCode, 13);
         put(b, 4, CharacterField::weaponCode, 12);
     },
     full,
     [](Bytes& b) {
         put(b, 3, CharacterField::weaponCode, 14);
         put(b, 4, CharacterField::weaponCode, 16);
     },
     "雪莉：武器 圣辉权杖(13)→圣辉权杖(14)；海恩：武器 水晶→长弓"},
    {"codes that no entry of the character's lists carries", full,
     [](Bytes& b) {
         // A code that no entry of this character's lists carries is written as 代码N, even when it
         // is a class of another character.
         put(b, 1, CharacterField::classCode, 14);  // a class of 艾尔文's, not of 莉亚娜's
         put(b, 1, CharacterField::weaponCode, 25);
         put(b, 1, CharacterField::armourCode, 5);
     },
     full,
     [](Bytes& b) {
         put(b, 1, CharacterField::classCode, 11);
         put(b, 1, CharacterField::weaponCode, 2);
         put(b, 1, CharacterField::armourCode, 20);
     },
     "莉亚娜：职业 代码14→修女(0)，武器 代码25→战锤，防具 代码5→欧丁之盾"},
    {"troop types by number, three or more in a row as a range", full,
     [](Bytes& b) {
         // Three or more consecutive buttons are written as a range, so 3, 4 and 5 become 3–5. Two
         // in a row are written singly, as 9、10. Character 7 gets every button but 23, which gives
         // +66 (1–22、24–67).
         onlyBits(b, 7, {}, {});
         onlyBits(b, 8, {}, {1, 2});
     },
     full,
     [](Bytes& b) {
         onlyBits(b, 7, {}, {});
         for (int button = 1; button <= save::troopButtonCount; ++button)
             if (button != 23) {
                 const save::TroopBit bit = save::troopBitOf(button);
                 fieldByte(b, 7, CharacterField::troopBits, bit.byteIndex) |= bit.mask;
             }
         onlyBits(b, 8, {}, {1, 3, 4, 5, 9, 10});
     },
     "阿伦：兵种 +66（1–22、24–67）；雷斯达：兵种 +5（3–5、9、10） −1（2）"},
    {"summons by the creature they call", full, [](Bytes& b) { onlyBits(b, 5, {}, {}); }, full,
     [](Bytes& b) {
         // The bits are set out of order, but the summary lists 魔法箭 (bit 0) before the summon on
         // bit 26.
         onlyBits(b, 5, {26, 0}, {});
     },
     "斯科特：魔法与召唤 +魔法箭 +英灵殿女战士"},
    {"bytes the editor does not show are counted, a troop bit without a button too", full,
     [](Bytes& b) { onlyBits(b, 6, {}, {}); }, full,
     [](Bytes& b) {
         // Only button 52 is named. The buttonless troop bits and the bytes outside every field
         // are not named, only counted in the closing sentence.
         onlyBits(b, 6, {}, {52});
         fieldByte(b, 6, CharacterField::troopBits) |= 2;  // beside button 52, no button
         fieldByte(b, 6, CharacterField::troopBits, 8) |= 0x80;
         b[0] ^= 1;
         b[full - 1] ^= 0x10;  // past the last field
     },
     "奇斯：兵种 +1（52）；另有 4 个字节不同（游戏记录的其他数据，修改器不显示，也从不改动）"},
    {"a longer file with the same fields", full, unchanged, full + 16, unchanged, "文件长度 884→900 字节"},
    {"a shorter file with other money", full + 16, unchanged, full, [](Bytes& b) { money(b, 7); },
     "文件长度 900→884 字节；金钱 12340→70"},
    {"a file too short to hold the fields is compared by length and bytes", 100,
     [](Bytes& b) { b[save::stageNumberOffset] = 9; }, full, unchanged, "文件长度 100→884 字节；1 个字节不同"},
};

// Runs one parameterised test per element of summaryCases.
class DifferenceSummary : public testing::TestWithParam<SummaryCase> {};

TEST_P(DifferenceSummary, SaysWhatDiffers)
{
    const SummaryCase& c = GetParam();
    // Both sides come from the same sample, so only the edits and the sizes tell them apart.
    Bytes before = testsupport::sampleSave(c.beforeSize);
    Bytes after = testsupport::sampleSave(c.afterSize);
    c.editBefore(before);
    c.editAfter(after);
    EXPECT_EQ(save::differenceSummary(before, after), c.expected);
}

INSTANTIATE_TEST_SUITE_P(ImagePairs, DifferenceSummary, testing::ValuesIn(summaryCases));

// Whatever byte of a save differs, the summary never calls the two equal.
TEST(DifferenceSummaryEveryByte, NoDifferenceGoesUnmentioned)
{
    // Flips the lowest and then the highest bit of every byte of the sample in turn, each time
    // against the unflipped save. Every flip must produce something other than the "same"
    // sentence.
    const Bytes now = testsupport::sampleSave();
    for (std::size_t a = 0; a < now.size(); ++a)
        for (const int flip : {0x01, 0x80}) {
            Bytes version = now;
            version[a] = static_cast<std::uint8_t>(version[a] ^ flip);
            EXPECT_NE(save::differenceSummary(version, now), save::sameAsNowText) << a << " " << flip;
        }
}

}  // namespace

// Whether a file looks like a save: real-looking saves pass, with a few odd
// values too; random bytes, zeros, text and short files do not, and the
// reason says which codes fall outside the game's tables.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "save/plausibility.h"
#include "support/sample_save.h"

using save::CharacterField;
using testsupport::fieldByte;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A save as the game might leave it: every character in its own first
// class, a weapon and armour of the lists, levels 1 to 10, stage 12.
Bytes gameLikeSave()
{
    Bytes bytes = testsupport::sampleSave();
    // The first class code of each character's own list.
    constexpr int firstClass[save::characterCount] = {14, 11, 11,  10, 14, 254, 10, 2,  8,
                                                      12, 53, 216, 6,  1,  13,  13, 18, 15};
    for (int c = 0; c < save::characterCount; ++c)
        fieldByte(bytes, c, CharacterField::classCode) = static_cast<std::uint8_t>(firstClass[c]);
    bytes[save::stageNumberOffset] = 12;
    return bytes;
}

Bytes text(std::size_t size)
{
    const std::string line = "[settings]\r\nwindow=800x600\r\nlanguage=zh-CN\r\n";
    Bytes bytes;
    while (bytes.size() < size)
        bytes.insert(bytes.end(), line.begin(), line.end());
    bytes.resize(size);
    return bytes;
}

struct Case {
    const char* name;
    std::function<Bytes()> image;
    bool looksLikeSave;
    std::string reason;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

const Case cases[] = {
    {"a save as the game leaves it", gameLikeSave, true, "73 个代码都在游戏的表里"},
    {"a save a little longer than the fields",
     [] {
         Bytes b = gameLikeSave();
         b.resize(1024, 0);
         return b;
     },
     true, "73 个代码都在游戏的表里"},
    {"a save with a few odd values",
     [] {
         Bytes b = gameLikeSave();
         fieldByte(b, 1, CharacterField::classCode) = 14;  // 艾尔文's class, not 莉亚娜's: still the game's
         fieldByte(b, 2, CharacterField::classCode) = 0;   // no class of the game
         fieldByte(b, 4, CharacterField::level) = 12;
         fieldByte(b, 9, CharacterField::weaponCode) = 25;  // an armour code
         fieldByte(b, 9, CharacterField::armourCode) = 3;   // a weapon code
         return b;
     },
     true, "查了 73 个代码，其中 4 个游戏的表里没有（职业 1 个，武器 1 个，防具 1 个，人物等级 1 个）"},
    {"as many odd values as a save may have",
     [] {
         Bytes b = gameLikeSave();
         for (int c = 0; c < save::characterCount; ++c)
             fieldByte(b, c, CharacterField::level) = 0;
         return b;
     },
     true, "查了 73 个代码，其中 18 个游戏的表里没有（人物等级 18 个）"},
    {"one more than a save may have",
     [] {
         Bytes b = gameLikeSave();
         for (int c = 0; c < save::characterCount; ++c)
             fieldByte(b, c, CharacterField::level) = 0;
         b[save::stageNumberOffset] = 79;
         return b;
     },
     false, "查了 73 个代码，其中 19 个游戏的表里没有（关数 1 个，人物等级 18 个）"},
    {"4 KiB of random bytes", [] { return testsupport::randomBytes(4096); }, false,
     "查了 73 个代码，其中 62 个游戏的表里没有（关数 1 个，职业 11 个，武器 17 个，防具 17 个，人物等级 16 个）"},
    {"zeros", [] { return Bytes(testsupport::fullSaveSize, 0); }, false,
     "查了 73 个代码，其中 37 个游戏的表里没有（关数 1 个，职业 18 个，人物等级 18 个）"},
    {"text", [] { return text(2000); }, false,
     "查了 73 个代码，其中 52 个游戏的表里没有（职业 3 个，武器 13 个，防具 18 个，人物等级 18 个）"},
    {"too short for a save", [] { return Bytes(876, 1); }, false, "文件太短，存档至少有 877 个字节"},
    {"empty", [] { return Bytes(); }, false, "文件太短，存档至少有 877 个字节"},
};

class Plausibility : public testing::TestWithParam<Case> {};

TEST_P(Plausibility, TellsASaveFromOtherFiles)
{
    const Case& c = GetParam();
    const save::Plausibility verdict = save::checkPlausibility(c.image());
    EXPECT_EQ(verdict.looksLikeSave, c.looksLikeSave);
    EXPECT_EQ(verdict.reason, c.reason);
}

INSTANTIATE_TEST_SUITE_P(Files, Plausibility, testing::ValuesIn(cases));

// However random, a file of random bytes is never taken for a save.
TEST(PlausibilityOfRandomFiles, NoneLooksLikeASave)
{
    for (unsigned seed = 1; seed <= 200; ++seed)
        EXPECT_FALSE(save::checkPlausibility(testsupport::randomBytes(testsupport::fullSaveSize, seed)).looksLikeSave)
            << seed;
}

}  // namespace

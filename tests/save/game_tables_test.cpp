/*
 * Checks the tables behind the editor's lists and the text helpers that read them. tableLines() is
 * loaded once and passed to stageEntries, classEntries, weaponEntries and armourEntries, which
 * turn the raw lines into ComboEntry pairs of shown text and stored value. The tests pin the line
 * counts and widths, the entries built from them, and how splitLines, the separator helpers and
 * textToInteger treat edge cases. They also pin stageColumns, which splits a stage line into the
 * parts the player reads, and troopTypeName.
 */
#include <gtest/gtest.h>

#include "save/game_tables.h"
#include "save/text_functions.h"

using save::ComboEntry;

namespace save {
// Readable failure messages.
void PrintTo(const ComboEntry& entry, std::ostream* out)
{
    *out << '"' << entry.text << "\" " << entry.value;
}
}  // namespace save

// Every stage line must measure 39 under gbkWidth, so a name whose padding is one byte off fails
// here. The line ends in the stage number in hex: stage 11 gives 0B, stage 71 gives 47.
TEST(GameTables, LineCountsAndStageLineWidths)
{
    const save::TableLines& lines = save::tableLines();
    ASSERT_EQ(lines.stageLines.size(), 78u);
    EXPECT_EQ(lines.classLines.size(), 360u);
    EXPECT_EQ(lines.itemLines.size(), 36u);
    for (const std::string& line : lines.stageLines)
        EXPECT_EQ(save::gbkWidth(line), 39u) << line;
    // Names that fill all 18 bytes leave no padding before the route.
    EXPECT_EQ(lines.stageLines[10], "11 圣剑クエルマルチャ光辉11         0B ");
    EXPECT_EQ(lines.stageLines[70], "71 筋肉の神殿        光辉?1         47 ");
    EXPECT_EQ(lines.classLines[0], "法术师(0),14");
    EXPECT_EQ(lines.classLines[20], "修女(0),11");
    for (const std::size_t filler : {19u, 32u, 39u, 53u, 359u})
        EXPECT_EQ(lines.classLines[filler], "&&") << filler;
}

TEST(GameTables, StageEntries)
{
    // Stage values run 1 to 78 in table order, so each value is its index plus one. The shown text
    // is the whole line, trailing blank included.
    const auto entries = save::stageEntries(save::tableLines());
    ASSERT_EQ(entries.size(), 78u);
    EXPECT_EQ(entries.front(), (ComboEntry{"01 序章              光辉1          01 ", 1}));
    // 15 bytes cover "05 " and four three-byte UTF-8 characters, so the padding after the name is
    // left out of the comparison.
    EXPECT_EQ(entries[4].text.substr(0, 15), "05 炎の中で");
    for (std::size_t k = 0; k < entries.size(); ++k)
        EXPECT_EQ(entries[k].value, static_cast<int>(k) + 1);
    EXPECT_EQ(entries.back(), (ComboEntry{"78 はるか、传说へ    帝国21         4E ", 78}));
}

TEST(GameTables, ClassEntriesPerCharacter)
{
    const save::TableLines& lines = save::tableLines();
    // One count per character, indexed by character number. The array needs characterCount
    // elements or the loop reads past it.
    const std::size_t expectedCounts[] = {19, 12, 13, 13, 11, 11, 11, 12, 11, 13, 12, 12, 12, 11, 12, 11, 10, 10};
    for (int c = 0; c < save::characterCount; ++c)
        EXPECT_EQ(save::classEntries(lines, c).size(), expectedCounts[c]) << "character " << c;

    const auto first = save::classEntries(lines, 0);
    // A class line such as "法术师(0),14" becomes an entry whose text is the part before the comma
    // and whose value, 14, comes from the part after it.
    EXPECT_EQ(first.front(), (ComboEntry{"法术师(0)", 14}));
    EXPECT_EQ(first.back(), (ComboEntry{"皇家侍卫(4)", 105}));
    EXPECT_EQ(save::classEntries(lines, 1)[9], (ComboEntry{"大剑师(3)", 248}));
    // The two 拉娜 are different characters with lists of their own.
    EXPECT_EQ(save::classEntries(lines, 9).front(), (ComboEntry{"巫师(0)", 12}));
    EXPECT_NE(save::classEntries(lines, 9), save::classEntries(lines, 2));
    EXPECT_EQ(save::classEntries(lines, 17).back(), (ComboEntry{"吸血鬼领主(3)", 93}));
}

// Trailing blanks belong to the text. "圣辉权杖 " at 13 and "圣辉权杖" at 14 are separate entries that
// trimming would make look alike. Armour keeps 未装备 as 0 and then takes codes 20 to 35, so
// armour[k] is 19 + k, and armour[14] is 33.
TEST(GameTables, WeaponAndArmourEntriesKeepTrailingBlanks)
{
    const save::TableLines& lines = save::tableLines();
    const auto weapons = save::weaponEntries(lines);
    ASSERT_EQ(weapons.size(), 20u);
    EXPECT_EQ(weapons.front(), (ComboEntry{"未装备", 0}));
    EXPECT_EQ(weapons[12], (ComboEntry{"水晶 ", 12}));
    EXPECT_EQ(weapons[13], (ComboEntry{"圣辉权杖 ", 13}));
    EXPECT_EQ(weapons[14], (ComboEntry{"圣辉权杖", 14}));
    EXPECT_EQ(weapons.back(), (ComboEntry{"真魔剑", 19}));

    const auto armour = save::armourEntries(lines);
    ASSERT_EQ(armour.size(), 17u);
    EXPECT_EQ(armour[0], (ComboEntry{"未装备", 0}));
    EXPECT_EQ(armour[1], (ComboEntry{"欧丁之盾", 20}));
    EXPECT_EQ(armour[14], (ComboEntry{"王冠 ", 33}));
    EXPECT_EQ(armour.back(), (ComboEntry{"神秘之石", 35}));
}

TEST(TextFunctions, SplitLines)
{
    using Lines = std::vector<std::string>;
    // Only "\r\n" ends a line. A final CRLF adds no empty line, an empty line between two CRLFs is
    // kept, and a lone \r or \n stays inside the text.
    EXPECT_EQ(save::splitLines(""), Lines{});
    EXPECT_EQ(save::splitLines("ab\r\n\r\ncd"), (Lines{"ab", "", "cd"}));
    EXPECT_EQ(save::splitLines("ab\r\ncd\r\n"), (Lines{"ab", "cd"}));
    EXPECT_EQ(save::splitLines("a\rb\nc"), Lines{"a\rb\nc"});
}

TEST(TextFunctions, SeparatorsAndIntegers)
{
    // When the separator is missing, both halves come back empty, so an empty "before" part cannot
    // be told apart from a missing separator.
    EXPECT_EQ(save::textBeforeSeparator("a,b,c", ","), "a");
    EXPECT_EQ(save::textAfterSeparator("a,b,c", ","), "b,c");
    EXPECT_EQ(save::textBeforeSeparator(",b", ","), "");
    EXPECT_EQ(save::textAfterSeparator("ab,", ","), "");
    EXPECT_EQ(save::textBeforeSeparator("abc", ","), "");
    EXPECT_EQ(save::textAfterSeparator("abc", ","), "");

    // textToInteger skips leading white space, takes at most one sign and then ASCII digits, and
    // stops at the first other byte. A result outside 32 bits is clamped to the nearest end of the
    // range.
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {{"07", 7},
                 {"00", 0},
                 {"12ab", 12},
                 {"", 0},
                 {"  -5", -5},
                 {"+8", 8},
                 {"ab", 0},
                 {"-", 0},
                 {"99999999999", 2147483647},
                 {"-99999999999", -2147483647 - 1},
                 // White space only before the sign; one sign; ASCII digits only.
                 {"\t\r\n\v\f 42", 42},
                 {"- 3", 0},
                 {"+-3", 0},
                 {"1 2", 1},
                 {"-0", 0},
                 {"\xEF\xBC\x95", 0},
                 {"4\xEF\xBC\x95", 4},
                 // Saturation starts exactly past the 32-bit range.
                 {"2147483647", 2147483647},
                 {"2147483648", 2147483647},
                 {"-2147483648", -2147483647 - 1},
                 {"-2147483649", -2147483647 - 1},
                 {"000000000000002147483647", 2147483647}};
    for (const auto& c : cases)
        EXPECT_EQ(save::textToInteger(c.text), c.value) << '"' << c.text << '"';
}

TEST(GameTables, StageColumnsAsThePlayerReadsThem)
{
    const auto& lines = save::tableLines().stageLines;
    using Columns = save::StageColumns;
    // A short name, a name filling all 18 bytes, a route with a question mark, a Latin name.
    EXPECT_EQ(save::stageColumns(lines[0]), (Columns{"01", "序章", "光辉1"}));
    EXPECT_EQ(save::stageColumns(lines[10]), (Columns{"11", "圣剑クエルマルチャ", "光辉11"}));
    EXPECT_EQ(save::stageColumns(lines[70]), (Columns{"71", "筋肉の神殿", "光辉?1"}));
    EXPECT_EQ(save::stageColumns(lines[37]), (Columns{"38", "WANTED", "帝国9"}));
    for (const std::string& line : lines) {
        const Columns columns = save::stageColumns(line);
        EXPECT_EQ(columns.number, line.substr(0, 2));
        EXPECT_FALSE(columns.name.empty() || columns.route.empty()) << line;
        // The route is searched for only past the number and the name, so it must come after the
        // name even if its text also turns up earlier in the line.
        EXPECT_LT(line.find(columns.name), line.find(columns.route, 3 + columns.name.size())) << line;
    }
}

TEST(GameTables, TroopTypesAreNamedByNumberAndGroup)
{
    // The first and last button of each picture group.
    const std::pair<int, const char*> cases[] = {
        {1, "兵种 1（第 1 组）"},   {19, "兵种 19（第 1 组）"}, {20, "兵种 20（第 2 组）"}, {39, "兵种 39（第 2 组）"},
        {40, "兵种 40（第 3 组）"}, {51, "兵种 51（第 3 组）"}, {52, "兵种 52（第 4 组）"}, {59, "兵种 59（第 4 组）"},
        {60, "兵种 60（第 5 组）"}, {67, "兵种 67（第 5 组）"},
    };
    // The groups cover buttons 1–19, 20–39, 40–51, 52–59 and 60–67. Each case is a group's first
    // or last button, so a boundary off by one fails.
    for (const auto& [button, name] : cases)
        EXPECT_EQ(save::troopTypeName(button), name) << button;
}

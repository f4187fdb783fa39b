// Character cards: every character of a save read back from its own card,
// cards edited by hand as a player would, broken cards refused with the
// sentence that names the line, and a paste through the document.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "save/character_card.h"
#include "save/game_tables.h"
#include "save/save_document.h"
#include "support/sample_save.h"

using save::CharacterField;
using save::SaveDocument;

namespace {

// The sample save with every class one of its character's own list, so that
// cards name classes as players see them; the codes of the plain sample
// (outside the lists) are kept for character 17.
std::vector<std::uint8_t> cardSave()
{
    // Start from the plain sample. The loop stops one short of characterCount, so the last
    // character keeps the sample's own class code.
    auto file = testsupport::sampleSave();
    for (int c = 0; c + 1 < save::characterCount; ++c) {
        // Each character c takes entry c modulo the length of its own class list, narrowed to a
        // byte. For example, character 5 with a three-entry list takes entry 2, since 5 % 3 = 2.
        const auto entries = save::classEntries(save::tableLines(), c);
        testsupport::fieldByte(file, c, CharacterField::classCode) =
            static_cast<std::uint8_t>(entries[static_cast<std::size_t>(c) % entries.size()].value);
    }
    // Character 0 is overwritten after the loop. This lets the hand-edit, refusal and exact-text
    // tests rely on 艾尔文 being 骑士长(3) whatever the loop picked.
    testsupport::fieldByte(file, 0, CharacterField::classCode) = 76;  // 骑士长(3)
    return file;
}

// Loads a document from an image, by default cardSave(). A failed load is only a non-fatal
// expectation, so the calling test goes on with whatever the document holds.
SaveDocument loaded(std::vector<std::uint8_t> file = cardSave())
{
    SaveDocument document;
    EXPECT_TRUE(document.load(std::move(file), "save.dat"));
    return document;
}

save::CharacterBytes shownOf(const SaveDocument& document, int c)
{
    // The bytes a card is fitted against and compared with: the character's values as the
    // document's state currently shows them, pending edits included.
    return save::shownCharacterBytes(document.state(), c);
}

// Why a card is refused on character c, or "" when it fits.
std::string problemOf(const std::string& text, int c = 0)
{
    // Every call loads a fresh document, so no edit made by another test leaks in. A reading
    // problem is returned before any fitting, and only a card that reads is fitted against
    // character c's shown bytes, where class lists and current values matter.
    const SaveDocument document = loaded();
    const save::CardReading reading = save::readCard(text);
    if (!reading.card)
        return reading.problem;
    return save::fitCard(*reading.card, c, shownOf(document, c)).problem;
}

// The first line every card must begin with. The hand-edit and refusal cases append their own
// lines to it.
const std::string title = "苍穹棋局2 人物卡\n";

// Runs a round trip for every character of two saves. Each card must read, name its character, fit
// without a problem and give back exactly the shown bytes.
TEST(CharacterCard, EveryCharacterOfASaveComesBackFromItsOwnCard)
{
    // The plain sample too: classes outside the lists, troop bits without buttons.
    for (const auto& file : {cardSave(), testsupport::sampleSave()}) {
        // The file is passed by value to loaded, so each save gets its own document from an
        // unedited image.
        SaveDocument document = loaded(file);
        for (int c = 0; c < save::characterCount; ++c) {
            SCOPED_TRACE(save::characterName(c));
            // showCharacter picks the character that characterCard describes and that pasteCard
            // writes to.
            document.showCharacter(c);
            const std::string text = document.characterCard();
            const save::CardReading reading = save::readCard(text);
            ASSERT_TRUE(reading.card) << reading.problem;
            EXPECT_EQ(reading.card->character, save::characterName(c));
            const save::CardFit fit = save::fitCard(*reading.card, c, shownOf(document, c));
            EXPECT_EQ(fit.problem, "");
            EXPECT_EQ(fit.values, shownOf(document, c));
            // Its own card pasted on it is no step at all.
            const save::PasteOutcome pasted = document.pasteCard(text);
            EXPECT_EQ(pasted.refusal, "");
            EXPECT_EQ(pasted.report.status, "");
            EXPECT_FALSE(document.canUndo());
        }
    }
}

// Pins the exact card text for character 0. Each line reads "item：value" in window order, class
// and items read as name(code), spells are separated by spaces and troop types are listed by
// number.
TEST(CharacterCard, ReadsLikeTheWindow)
{
    SaveDocument document = loaded();
    // allMagic followed by setMagic(1, false) leaves every spell but one. noTroops followed by
    // setTroop on 1 and 17 gives the "兵种：1 17" line.
    document.runCommand(save::CharacterCommand::allMagic, false);
    document.runCommand(save::CharacterCommand::noTroops, false);
    document.setTroop(1, true);
    document.setTroop(17, true);
    document.setMagic(1, false);
    // Weapon 14 appears as 圣辉权杖(14), with its code in brackets, because code 13 carries the same
    // name.
    document.choose(CharacterField::weaponCode, 14);
    EXPECT_EQ(document.characterCard(),
              "苍穹棋局2 人物卡\n"
              "人物：艾尔文\n"
              "职业：骑士长(3)\n"
              "人物等级：1\n"
              "人物经验：0\n"
              "人物攻击：20\n"
              "人物防御：30\n"
              "攻击修正：0\n"
              "防御修正：0\n"
              "魔法值：40\n"
              "武器：圣辉权杖(14)\n"
              "防具：未装备\n"
              "魔法与召唤：魔法箭 雷电 火球 陨石 暴风雪 龙卷风 圣光 地震 回复1 回复2 部队回复1 部队回复2 催眠 禁魔 "
              "防御1 防御2 攻击1 攻击2 沉默 传送 抗魔 混乱 加速 再次行动 虚弱 英灵殿女战士 女神 白龙 火蛇 铁人 "
              "恶魔领主\n"
              "兵种：1 17\n");
    // After noMagic, the card for character 9 must still carry the spell label. Character 9 shares
    // its name with another character, so it is written with "（第2个）".
    document.runCommand(save::CharacterCommand::noMagic, false);
    document.showCharacter(9);
    const std::string second = document.characterCard();
    EXPECT_NE(second.find("人物：拉娜（第2个）\n"), std::string::npos) << second;
    EXPECT_NE(document.characterCard().find("魔法与召唤："), std::string::npos);
}

// A hand-edited card on 艾尔文 (骑士长(3), level 1, attack 20, weapon 0, no
// armour): the fields it changes; every other stays as shown.
struct HandEdit {
    // The label shown by SCOPED_TRACE when a case fails.
    const char* what;
    std::string text;
    // Per listed field, the expected bytes starting at byte 0. Every field that is not listed must
    // come out exactly as shown.
    std::vector<std::pair<CharacterField, std::vector<int>>> changed;
};

TEST(CharacterCard, TakesHandEditedCards)
{
    using F = CharacterField;
    // Blank lines, full-width forms, CRLF and a BOM are all accepted. The reversed run "3-1"
    // counts as 1 to 3, and a card that names another character still fits character 0.
    const std::vector<HandEdit> cases = {
        {"only the title: nothing changes", title, {}},
        {"full-width colons, blanks and digits, blank lines, another order, short words",
         "\n\n　苍穹棋局２　人物卡　\n\n攻击：５５\n\n  人物等级 :  7  \n经验:255\n",
         {{F::attack, {55}}, {F::level, {7}}, {F::experience, {255}}}},
        {"Windows line ends and a byte-order mark",
         "\xEF\xBB\xBF苍穹棋局2 人物卡\r\n人物：莉亚娜\r\n魔法值：0\r\n",
         {{F::magicPoints, {0}}}},
        {"a class by its name alone, and with full-width brackets", title + "职业：英雄\n", {{F::classCode, {100}}}},
        {"a class with its tier in full-width brackets", title + "职业：贤士（3）\n", {{F::classCode, {88}}}},
        {"a class by its code", title + "职业：代码22\n", {{F::classCode, {22}}}},
        {"an item by its name and code, armour by name",
         title + "武器：圣辉权杖（13）\n防具：龙鳞之铠\n",
         {{F::weaponCode, {13}}, {F::armourCode, {27}}}},
        {"an item by its code", title + "武器：3\n防具：代码0\n", {{F::weaponCode, {3}}}},
        {"spells by button and by creature, separated every way",
         title + "魔法与召唤：魔法箭、火球，召唤2 白龙;陨石\n",
         {{F::magicBits, {1 | 8 | 16, 0, 0, 8 | 16}}}},
        {"no spells at all", title + "魔法：无\n", {{F::magicBits, {0, 0, 0, 0}}}},
        {"troop runs with every dash, one backwards",
         title + "兵种：3-1 52 4～5 64–67\n",
         {{F::troopBits, {1 | 4 | 8 | 16 | 32, 1, 0, 0, 32 | 64 | 128, 1, 0, 0, 0}}}},
        {"no troops, written empty", title + "兵种：\n", {{F::troopBits, {0, 0, 0, 0, 0, 0, 0, 0, 0}}}},
        {"whose card it is does not matter", title + "人物：不认识的人\n人物攻击：99\n", {{F::attack, {99}}}},
    };
    // Every case is fitted onto character 0 of one loaded document, and shown is the baseline that
    // unlisted fields must keep.
    const SaveDocument document = loaded();
    const save::CharacterBytes shown = shownOf(document, 0);
    for (const HandEdit& edit : cases) {
        SCOPED_TRACE(edit.what);
        const save::CardReading reading = save::readCard(edit.text);
        ASSERT_TRUE(reading.card) << reading.problem;
        const save::CardFit fit = save::fitCard(*reading.card, 0, shown);
        ASSERT_EQ(fit.problem, "");
        save::CharacterBytes expected = shown;
        // The fit must start from shown, so a card that fails to change a field, or changes one it
        // does not name, makes fit.values differ.
        for (const auto& [field, bytes] : edit.changed) {
            // Of the bit fields, a card names only the bits that have a button.
            const std::span<const std::uint8_t> buttons = save::bitsWithButtons(field);
            for (std::size_t b = 0; b < bytes.size(); ++b) {
                // The card sets only the bits that have a button, while shown bits outside the
                // button mask survive. For example, with a button mask of 0xF0, a card byte of
                // 0x30 and a shown byte of 0x05, the result is 0x30 | 0x05 = 0x35. Past the span's
                // length, kept is 0 and the listed byte stands alone.
                const int kept = b < buttons.size() ? shown[save::indexOf(field)][b] & ~buttons[b] : 0;
                expected[save::indexOf(field)][b] = bytes[b] | kept;
            }
        }
        EXPECT_EQ(fit.values, expected);
    }
}

TEST(CharacterCard, RefusesBrokenCardsNamingTheLine)
{
    const struct {
        std::string text;
        std::string sentence;
    } cases[] = {
        {"", "这段文字不是人物卡：人物卡的第一行是“苍穹棋局2 人物卡”。"},
        {"人物攻击：99\n", "这段文字不是人物卡：人物卡的第一行是“苍穹棋局2 人物卡”。"},
        {title + "人物攻击 99\n", "第2行没有冒号：每一行写成“项目：值”，如“人物攻击：99”。"},
        {title + "力量：5\n", "第2行：不认识“力量”这一项。"},
        {title + "\n\n人物攻击：100\n", "第4行：人物攻击可填 0–99，卡上写的是 100。"},
        {title + "人物等级：0\n", "第2行：人物等级可填 1–10，卡上写的是 0。"},
        {title + "人物经验：256\n", "第2行：人物经验可填 0–255，卡上写的是 256。"},
        {title + "人物经验：99999999999\n", "第2行：人物经验可填 0–255，卡上写的是 99999999999。"},
        {title + "兵种：1-99999999999\n", "第2行：兵种“1-99999999999”不在 1–67 之间。"},
        {title + "人物攻击：很多\n", "第2行：人物攻击应当是一个数，卡上写的是“很多”。"},
        {title + "人物攻击：-5\n", "第2行：人物攻击应当是一个数，卡上写的是“-5”。"},
        {title + "人物攻击：5\n攻击：6\n", "第3行：人物攻击在第2行已经写过。"},
        {title + "人物：甲\n人物：乙\n", "第3行：人物在第2行已经写过。"},
        {title + "职业：厨师\n", "第2行：没有叫“厨师”的职业。"},
        {title + "职业：天使(4)\n", "第2行：艾尔文的职业里没有“天使(4)”。"},
        {title + "职业：代码87\n", "第2行：艾尔文的职业里没有代码为 87 的职业。"},
        {title + "武器：木棒\n", "第2行：没有叫“木棒”的武器。"},
        {title + "防具：圣剑\n", "第2行：没有叫“圣剑”的防具。"},
        {title + "武器：圣辉权杖\n", "第2行：武器“圣辉权杖”有两个，请写成“圣辉权杖(13)”或“圣辉权杖(14)”。"},
        {title + "武器：代码25\n", "第2行：武器里没有代码为 25 的一项。"},
        {title + "魔法与召唤：魔法箭 火焰\n", "第2行：不认识“火焰”这个魔法或召唤。"},
        {title + "兵种：1 70\n", "第2行：兵种“70”不在 1–67 之间。"},
        {title + "兵种：0-3\n", "第2行：兵种“0-3”不在 1–67 之间。"},
        {title + "兵种：骑兵\n", "第2行：兵种应当写成 1–67 的数，卡上有“骑兵”。"},
    };
    // Each case goes through problemOf, so it is judged on a fresh document against character 0,
    // 艾尔文.
    for (const auto& broken : cases) {
        SCOPED_TRACE(broken.text);
        EXPECT_EQ(problemOf(broken.text), broken.sentence);
    }
}

// Attack 150 lies above the 0–99 limit. A card may still carry it where the character already has
// 150, but the same line is refused on a character that does not.
TEST(CharacterCard, ANumberOutsideTheLimitsStandsOnlyWhereTheCharacterHasIt)
{
    auto file = cardSave();
    testsupport::fieldByte(file, 0, CharacterField::attack) = 150;
    SaveDocument document = loaded(file);
    // Both pastes keep the value the character already holds, so neither is refused and neither
    // adds an undo step.
    EXPECT_EQ(document.pasteCard(document.characterCard()).refusal, "");
    EXPECT_EQ(document.pasteCard(title + "人物攻击：150\n").refusal, "");
    EXPECT_FALSE(document.canUndo());
    document.showCharacter(1);
    // After switching to character 1, whose attack is not 150, the same line falls back to the
    // ordinary 0–99 limit.
    EXPECT_EQ(document.pasteCard(title + "人物攻击：150\n").refusal, "第2行：人物攻击可填 0–99，卡上写的是 150。");
}

TEST(CharacterCard, PastesAsOneStepThatUndoTakesBack)
{
    // Builds a card from character 5 after maximising attributes and adding all troops. That
    // character's bytes become the starting point of the expected result.
    SaveDocument document = loaded();
    document.showCharacter(5);
    document.runCommand(save::CharacterCommand::maxAttributes, false);
    document.runCommand(save::CharacterCommand::allTroops, false);
    const std::string card = document.characterCard();
    save::CharacterBytes expected = shownOf(document, 5);

    // The paste target is character 3, and before holds its bytes so undo can be checked against
    // them.
    document.showCharacter(3);
    const save::CharacterBytes before = shownOf(document, 3);
    // The troop bits without a button stay 雪莉's own.
    const std::size_t troops = save::indexOf(CharacterField::troopBits);
    // Bits inside troopButtonMask come from the card and bits outside it stay character 3's. For
    // example, with a mask byte of 0xF0, a card byte of 0xFF and a before byte of 0x05, the result
    // is 0xF0 | 0x05 = 0xF5.
    for (std::size_t b = 0; b < save::troopButtonMask.size(); ++b)
        expected[troops][b] =
            (expected[troops][b] & save::troopButtonMask[b]) | (before[troops][b] & ~save::troopButtonMask[b]);
    // 斯科特's class is not in 雪莉's list: the card goes on without it.
    std::string withoutClass = card;
    // Removes the whole class line including its newline: from "职业：" up to the next '\n', plus
    // one.
    const auto classLine = withoutClass.find("职业：");
    withoutClass.erase(classLine, withoutClass.find('\n', classLine) - classLine + 1);
    // Without a class line the target keeps its own class code.
    expected[save::indexOf(CharacterField::classCode)] = before[save::indexOf(CharacterField::classCode)];
    EXPECT_EQ(document.pasteCard(card).refusal,
              "第3行：雪莉的职业里没有“" +
                  save::classEntries(save::tableLines(), 5)[5 % save::classEntries(save::tableLines(), 5).size()].text +
                  "”。");

    // The paste becomes one undo step named after the target.
    const save::PasteOutcome pasted = document.pasteCard(withoutClass);
    EXPECT_EQ(pasted.refusal, "");
    EXPECT_EQ(pasted.report.status, "粘贴人物（雪莉）");
    // characterChangesFile is true only for the target and for character 5, whose commands above
    // already differ from the file.
    for (int c = 0; c < save::characterCount; ++c)
        EXPECT_EQ(document.characterChangesFile(c), c == 3 || c == 5) << c;  // 斯科特 was edited above
    EXPECT_EQ(document.undoName(), "粘贴人物（雪莉）");
    EXPECT_EQ(shownOf(document, 3), expected);

    // Undo must restore exactly the bytes before the paste, and redo must bring back exactly the
    // pasted result.
    EXPECT_EQ(document.undo().status, "已撤销：粘贴人物（雪莉）");
    EXPECT_EQ(shownOf(document, 3), before);
    EXPECT_EQ(document.redo().status, "已重做：粘贴人物（雪莉）");
    EXPECT_EQ(shownOf(document, 3), expected);

    // A class goes by its name in the character's own list: 贤士(3) is 88
    // for 艾尔文 and 87 for 莉亚娜.
    document.showCharacter(1);
    // The same class text resolves inside the target's own list, so it is 87 here where it would
    // be 88 on 艾尔文.
    EXPECT_EQ(document.pasteCard(title + "职业：贤士(3)\n").report.status, "粘贴人物（莉亚娜）");
    EXPECT_EQ(document.shown(CharacterField::classCode), 87);
}

TEST(CharacterCard, ARefusedCardChangesNothing)
{
    SaveDocument document = loaded();
    document.typeNumber(CharacterField::attack, "7");
    const save::CharacterBytes before = shownOf(document, 0);
    const std::string undoName = document.undoName();
    const save::PasteOutcome refused = document.pasteCard(title + "人物攻击：5\n职业：天使(4)\n");
    EXPECT_EQ(refused.refusal, "第3行：艾尔文的职业里没有“天使(4)”。");
    EXPECT_EQ(refused.report.status, "");
    EXPECT_TRUE(refused.report.saveWouldChangeFile);  // the attack typed before stays
    EXPECT_EQ(shownOf(document, 0), before);
    EXPECT_EQ(document.undoName(), undoName);
    EXPECT_EQ(document.numberText(CharacterField::attack), "7");
}

}  // namespace

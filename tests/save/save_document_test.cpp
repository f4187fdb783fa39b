// The save document's steps, as sequences of the player's actions: after
// each, what Save would write, the marks and the status line's words.

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "save/difference_summary.h"
#include "save/money.h"
#include "save/save_document.h"
#include "support/sample_save.h"

using save::CharacterField;
using save::SaveDocument;
using testsupport::addressOf;

namespace {

struct Step {
    const char* action;
    std::function<save::ChangeReport(SaveDocument&)> run;
    std::string status;    // the report's words for the status line
    int attack;            // of character 0, in the bytes Save would write
    int money;             // as the money box shows it
    std::set<int> marked;  // characters whose edits would change the file
};

struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

// The sample save: character 0 (艾尔文) with attack 20 and level 1, money 12340.
std::vector<std::uint8_t> loadedFile()
{
    auto file = testsupport::sampleSave();
    testsupport::fieldByte(file, 0, CharacterField::attack) = 20;
    testsupport::fieldByte(file, 0, CharacterField::level) = 1;
    return file;
}

auto type(CharacterField field, const char* text)
{
    return [=](SaveDocument& d) { return d.typeNumber(field, text); };
}
auto typeMoney(const char* text)
{
    return [=](SaveDocument& d) { return d.typeMoney(text); };
}
save::ChangeReport leave(SaveDocument& d)
{
    return d.settle();
}
save::ChangeReport saveNow(SaveDocument& d)
{
    d.settle();
    return d.markSaved(d.bytesToSave());
}
save::ChangeReport undo(SaveDocument& d)
{
    return d.undo();
}
save::ChangeReport redo(SaveDocument& d)
{
    return d.redo();
}
auto show(int c)
{
    return [=](SaveDocument& d) { return d.showCharacter(c); };
}

const int money = 12340;
const std::set<int> none;
const std::set<int> first{0};

const Sequence sequences[] = {
    {"typing, Enter, Save, undo and redo across the Save",
     {{"type 5", type(CharacterField::attack, "5"), "人物攻击 20→5（艾尔文）", 5, money, first},
      {"type 55", type(CharacterField::attack, "55"), "人物攻击 20→55（艾尔文）", 55, money, first},
      {"Enter", leave, "", 55, money, first},
      {"Save", saveNow, "", 55, money, none},
      {"undo", undo, "已撤销：人物攻击 20→55（艾尔文）", 20, money, first},
      {"Save", saveNow, "", 20, money, none},
      {"redo", redo, "已重做：人物攻击 20→55（艾尔文）", 55, money, first},
      {"undo", undo, "已撤销：人物攻击 20→55（艾尔文）", 20, money, none},
      {"nothing to undo", undo, "", 20, money, none}}},
    {"a second step back to what the file holds leaves nothing to save",
     {{"type 55", type(CharacterField::attack, "55"), "人物攻击 20→55（艾尔文）", 55, money, first},
      {"Enter", leave, "", 55, money, first},
      {"type 20", type(CharacterField::attack, "20"), "人物攻击 55→20（艾尔文）", 20, money, none},
      {"Enter", leave, "", 20, money, none},
      {"undo", undo, "已撤销：人物攻击 55→20（艾尔文）", 55, money, first}}},
    {"money typed and settled by leaving is one step",
     // While typing, the step names what leaving the box makes of the text.
     {{"type 1", typeMoney("1"), "金钱 12340→0", 20, 1, none},
      {"type 12345: it settles to the loaded money, no edit", typeMoney("12345"), "", 20, 12345, none},
      {"Tab: back to the loaded money, no edit", leave, "", 20, 12340, none},
      {"type 5", typeMoney("5"), "金钱 12340→0", 20, 5, none},
      {"Save settles it", saveNow, "", 20, 0, none},
      {"undo", undo, "已撤销：金钱 12340→0", 20, money, none},
      {"nothing left to undo", undo, "", 20, money, none}}},
    {"level typed as 0 and left is one step back to the loaded level",
     {{"type 0: it settles to the loaded level 1, no edit", type(CharacterField::level, "0"), "", 20, money, none},
      {"Tab", leave, "", 20, money, none},
      {"type 7", type(CharacterField::level, "7"), "人物等级 1→7（艾尔文）", 20, money, first},
      {"undo before leaving", undo, "已撤销：人物等级 1→7（艾尔文）", 20, money, none},
      {"redo", redo, "已重做：人物等级 1→7（艾尔文）", 20, money, first}}},
    {"commands and reverts are one step each",
     {{"all troops for everyone",
       [](SaveDocument& d) { return d.runCommand(save::CharacterCommand::allTroops, true); },
       "对全部人物：全部兵种",
       20,
       money,
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
      {"show 雪莉", show(3), "", 20, money, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
      {"revert her",
       [](SaveDocument& d) { return d.revertCharacter(); },
       "还原此人物（雪莉）",
       20,
       money,
       {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
      {"most money",
       [](SaveDocument& d) { return d.maximiseMoney(); },
       "金钱最大",
       20,
       327670,
       {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
      {"revert all", [](SaveDocument& d) { return d.revertAll(); }, "还原全部", 20, money, none},
      {"undo", undo, "已撤销：还原全部", 20, 327670, {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
      {"max attributes of 拉娜 the second",
       [](SaveDocument& d) {
           d.showCharacter(9);
           return d.runCommand(save::CharacterCommand::maxAttributes, false);
       },
       "属性全满（拉娜（第2个））",
       20,
       327670,
       {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}}}},
    {"a reload starts a new history",
     {{"type 9", type(CharacterField::attack, "9"), "人物攻击 20→9（艾尔文）", 9, money, first},
      {"reload", [](SaveDocument& d) { return *d.load(loadedFile(), "save.dat"); }, "", 20, money, none},
      {"nothing to undo", undo, "", 20, money, none}}},
};

class SaveDocumentSteps : public testing::TestWithParam<Sequence> {};

TEST_P(SaveDocumentSteps, ReportWriteAndMarkAfterEachStep)
{
    SaveDocument document;
    ASSERT_TRUE(document.load(loadedFile(), "save.dat"));
    for (const Step& step : GetParam().steps) {
        const save::ChangeReport report = step.run(document);
        EXPECT_EQ(report.status, step.status) << step.action;
        EXPECT_EQ(document.bytesToSave()[addressOf(0, CharacterField::attack)], step.attack) << step.action;
        EXPECT_EQ(document.moneyText(), std::to_string(step.money)) << step.action;
        std::set<int> marked;
        for (int c = 0; c < save::characterCount; ++c)
            if (document.characterChangesFile(c))
                marked.insert(c);
        EXPECT_EQ(marked, step.marked) << step.action;
        EXPECT_EQ(report.saveWouldChangeFile, document.saveWouldChangeFile()) << step.action;
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, SaveDocumentSteps, testing::ValuesIn(sequences), [](const auto& sequence) {
    std::string name = sequence.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

// Showing a character files nothing: a value outside its box's limits is
// shown and kept until the player edits that box, then the limits apply.
TEST(SaveDocument, ShowingFilesNothingAndKeepsValuesOutsideTheLimits)
{
    auto file = loadedFile();
    testsupport::fieldByte(file, 0, CharacterField::attack) = 150;
    testsupport::fieldByte(file, 0, CharacterField::level) = 0;
    file[save::moneyOffset] = file[save::moneyOffset + 1] = 255;
    SaveDocument document;
    ASSERT_TRUE(document.load(file, "save.dat"));
    for (const int c : {3, 0})
        document.showCharacter(c);
    EXPECT_EQ(document.numberText(CharacterField::attack), "150");
    EXPECT_EQ(document.moneyText(), "655350");
    EXPECT_TRUE(document.outsideLimits(CharacterField::attack));
    EXPECT_TRUE(document.outsideLimits(CharacterField::level));
    EXPECT_FALSE(document.outsideLimits(CharacterField::defence));
    EXPECT_TRUE(document.moneyOutsideLimits());
    EXPECT_FALSE(document.saveWouldChangeFile());
    EXPECT_FALSE(document.canUndo());

    document.typeMoney("500");
    document.settle();
    auto expected = file;
    expected[save::moneyOffset] = 50;
    expected[save::moneyOffset + 1] = 0;
    EXPECT_EQ(document.bytesToSave(), expected);

    EXPECT_EQ(document.typeNumber(CharacterField::attack, "150").status, "人物攻击 150→99（艾尔文）");
    EXPECT_EQ(document.numberText(CharacterField::attack), "99");
    EXPECT_FALSE(document.outsideLimits(CharacterField::attack));
}

// Another program wrote the save while edits were pending: the edits go on
// top of its file as one step, its own changes stay where nothing was edited.
TEST(SaveDocument, RebasePutsThePendingEditsOnTheNewerFileAsOneStep)
{
    auto file = loadedFile();
    SaveDocument document;
    // Spell bit 0 on, and an attack that is saved, so no longer the player's change.
    testsupport::fieldByte(file, 2, CharacterField::magicBits) = 0;
    ASSERT_TRUE(document.load(file, "save.dat"));
    document.showCharacter(2);
    document.typeNumber(CharacterField::attack, "30");
    document.settle();
    document.markSaved(document.bytesToSave());
    const auto saved = document.fileBytes();
    document.setMagic(0, true);
    document.typeMoney("500");
    document.typeNumber(CharacterField::defence, "44");  // character 2's, still being typed

    // The game changes the stage, the attack, the defence and spell bit 1 beside the player's bit 0.
    auto newer = saved;
    newer[save::stageNumberOffset] = 9;
    testsupport::fieldByte(newer, 2, CharacterField::attack) = 12;
    testsupport::fieldByte(newer, 2, CharacterField::defence) = 13;
    testsupport::fieldByte(newer, 2, CharacterField::magicBits) = 0b10;
    const std::optional<save::RebaseOutcome> rebased = document.rebase(newer);
    ASSERT_TRUE(rebased);
    EXPECT_EQ(rebased->report.status, save::rebaseStepName);
    EXPECT_EQ(document.undoName(), save::rebaseStepName);
    EXPECT_EQ(document.fileBytes(), newer);
    EXPECT_EQ(document.shownCharacter(), 2);
    auto expected = newer;
    expected[save::moneyOffset] = 50;
    expected[save::moneyOffset + 1] = 0;
    testsupport::fieldByte(expected, 2, CharacterField::defence) = 44;
    testsupport::fieldByte(expected, 2, CharacterField::magicBits) = 0b11;
    EXPECT_EQ(document.bytesToSave(), expected);

    // One undo: the newer file as it is; nothing before it.
    EXPECT_EQ(document.undo().status, "已撤销：" + std::string(save::rebaseStepName));
    EXPECT_EQ(document.bytesToSave(), newer);
    EXPECT_FALSE(document.saveWouldChangeFile());
    EXPECT_FALSE(document.canUndo());
    EXPECT_EQ(document.undoName(), "");
    EXPECT_EQ(document.redoName(), save::rebaseStepName);

    // A file too short for a save is refused and changes nothing.
    EXPECT_FALSE(document.rebase(std::vector<std::uint8_t>(save::minimumSaveSize - 1)));
    EXPECT_EQ(document.fileBytes(), newer);
    EXPECT_FALSE(SaveDocument().rebase(newer));
}

// Another program wrote the save while edits were pending, and the player
// puts the edits on its file: every value the window shows that the file did
// not hold when last read or written is carried, whatever step made it, and
// only that; a number the box's limits refuse is left as the newer file
// holds it and named. The newer file always holds a third value in the
// field, and a change of its own elsewhere that stays.
TEST(SaveDocument, RebaseCarriesEveryValueShownThatTheFileDoesNotHold)
{
    using Bytes = std::vector<std::uint8_t>;
    const auto number = [](CharacterField field) {
        return std::pair{[=](const Bytes& b) { return int(b.at(addressOf(0, field))); },
                         [=](Bytes& b, int v) { testsupport::fieldByte(b, 0, field) = std::uint8_t(v); }};
    };
    const auto bits = [](CharacterField field, int mask) {
        return std::pair{[=](const Bytes& b) { return b.at(addressOf(0, field)) & mask; },
                         [=](Bytes& b, int v) {
                             std::uint8_t& byte = testsupport::fieldByte(b, 0, field);
                             byte = std::uint8_t((byte & ~mask) | v);
                         }};
    };
    using Read = std::function<int(const Bytes&)>;
    using Write = std::function<void(Bytes&, int)>;
    using Edit = std::function<void(SaveDocument&, int)>;
    const auto typeIn = [](CharacterField field) {
        return [=](SaveDocument& d, int v) {
            d.typeNumber(field, std::to_string(v));
            d.settle();
        };
    };
    const auto choose = [](CharacterField field) { return [=](SaveDocument& d, int v) { d.choose(field, v); }; };
    struct Kind {
        const char* name;
        std::pair<Read, Write> value;
        Edit edit;
        int loaded, edited, game;  // in the file as loaded, as the player edits it, in the newer file
        // After the rebase, when the player's edit was made, undone after a
        // Save, redone, or when the field was left untouched.
        std::array<int, 4> carried;
        std::string named;  // the words that name a value left out when undone after a Save
    };
    const auto moneyValue =
        std::pair{Read([](const Bytes& b) { return save::moneyShown(b); }), Write([](Bytes& b, int v) {
                      const auto stored = save::moneyBytes(v);
                      b[save::moneyOffset] = stored[0];
                      b[save::moneyOffset + 1] = stored[1];
                  })};
    const Edit typeMoneyIn = [](SaveDocument& d, int v) {
        d.typeMoney(std::to_string(v));
        d.settle();
    };
    // 魔法箭 is bit 0 of the first spell byte, 爆炎 bit 1; troop button 52 is
    // bit 0 of the first troop byte, bit 1 has no button, button 3 is bit 2.
    const Kind kinds[] = {
        {"number", number(CharacterField::attack), typeIn(CharacterField::attack), 20, 55, 70, {55, 20, 55, 70}, ""},
        {"number outside its limits",
         number(CharacterField::attack),
         typeIn(CharacterField::attack),
         150,
         55,
         70,
         {55, 70, 55, 70},
         "人物攻击 150（艾尔文）"},
        {"money", moneyValue, typeMoneyIn, 12340, 500, 7770, {500, 12340, 500, 7770}, ""},
        {"money outside its limits", moneyValue, typeMoneyIn, 655350, 500, 7770, {500, 7770, 500, 7770}, "金钱 655350"},
        {"class", number(CharacterField::classCode), choose(CharacterField::classCode), 1, 2, 3, {2, 1, 2, 3}, ""},
        {"weapon", number(CharacterField::weaponCode), choose(CharacterField::weaponCode), 0, 5, 7, {5, 0, 5, 7}, ""},
        {"armour",
         number(CharacterField::armourCode),
         choose(CharacterField::armourCode),
         0,
         21,
         22,
         {21, 0, 21, 22},
         ""},
        {"stage",
         {[](const Bytes& b) { return int(b[save::stageNumberOffset]); },
          [](Bytes& b, int v) { b[save::stageNumberOffset] = std::uint8_t(v); }},
         [](SaveDocument& d, int v) { d.chooseStage(v - 1); },
         5,
         9,
         7,
         {9, 5, 9, 7},
         ""},
        {"spell bit",
         bits(CharacterField::magicBits, 0b11),
         [](SaveDocument& d, int v) { d.setMagic(0, v & 1); },
         0b00,
         0b01,
         0b10,
         {0b11, 0b10, 0b11, 0b10},
         ""},
        {"troop bit",
         bits(CharacterField::troopBits, 0b111),
         [](SaveDocument& d, int v) { d.setTroop(52, v & 1); },
         0b000,
         0b001,
         0b110,
         {0b111, 0b110, 0b111, 0b110},
         ""},
    };
    enum Row { edited, undoneAfterSave, redone, untouched };
    const char* rowNames[] = {"edited", "undone after a Save", "redone", "untouched"};
    for (const Kind& kind : kinds)
        for (const Row row : {edited, undoneAfterSave, redone, untouched}) {
            SCOPED_TRACE(std::string(kind.name) + ", " + rowNames[row]);
            auto file = loadedFile();
            kind.value.second(file, kind.loaded);
            SaveDocument document;
            ASSERT_TRUE(document.load(file, "save.dat"));
            if (row != untouched)
                kind.edit(document, kind.edited);
            if (row == undoneAfterSave) {
                document.markSaved(document.bytesToSave());
                document.undo();
            }
            if (row == redone) {
                document.undo();
                document.redo();
            }
            ASSERT_EQ(kind.value.first(document.bytesToSave()),
                      row == undoneAfterSave ? kind.loaded
                          : row == untouched ? kind.loaded
                                             : kind.edited);
            auto newer = document.fileBytes();
            kind.value.second(newer, kind.game);
            testsupport::fieldByte(newer, 7, CharacterField::defence) = 77;

            const auto rebased = document.rebase(newer);
            ASSERT_TRUE(rebased);
            const Bytes written = document.bytesToSave();
            EXPECT_EQ(kind.value.first(written), kind.carried[row]);
            EXPECT_EQ(written.at(addressOf(7, CharacterField::defence)), 77);
            // Nothing else: the rest is the newer file's.
            auto expected = newer;
            kind.value.second(expected, kind.carried[row]);
            EXPECT_EQ(written, expected);
            EXPECT_EQ(rebased->leftOut, row == undoneAfterSave ? kind.named : "");
        }
}

TEST(SaveDocument, RefusesAShortFileAndDoesNothingBeforeALoad)
{
    SaveDocument document;
    EXPECT_FALSE(document.load(std::vector<std::uint8_t>(save::minimumSaveSize - 1), "short.dat"));
    EXPECT_FALSE(document.isLoaded());
    EXPECT_EQ(document.typeNumber(CharacterField::attack, "5").status, "");
    EXPECT_EQ(document.runCommand(save::CharacterCommand::allMagic, true).status, "");
    EXPECT_FALSE(document.saveWouldChangeFile());
    EXPECT_FALSE(document.canUndo());
}

// The file's revision, which the windows showing files follow, goes up with
// each read, write and new name of the file behind the document, and with
// nothing else: an edit, an undo, a refused file.
TEST(SaveDocument, TheFileRevisionCountsReadsAndWritesOfTheFile)
{
    SaveDocument document;
    const auto changes = [&document](const std::function<void()>& action) {
        const std::uint64_t before = document.fileRevision();
        action();
        return document.fileRevision() - before;
    };
    const std::vector<std::uint8_t> file = loadedFile();
    EXPECT_EQ(changes([&] { document.load(std::vector<std::uint8_t>(save::minimumSaveSize - 1), "short.dat"); }), 0u);
    EXPECT_EQ(changes([&] { document.markSaved(file); }), 0u);  // nothing loaded
    EXPECT_EQ(changes([&] { document.load(file, "save00.dat"); }), 1u);
    EXPECT_EQ(changes([&] { document.typeNumber(CharacterField::attack, "55"); }), 0u);
    EXPECT_EQ(changes([&] { document.settle(); }), 0u);
    EXPECT_EQ(changes([&] { document.undo(); }), 0u);
    EXPECT_EQ(changes([&] { document.redo(); }), 0u);
    EXPECT_EQ(changes([&] { document.markSaved(document.bytesToSave()); }), 1u);
    EXPECT_EQ(changes([&] { document.markSavedAs(document.bytesToSave(), "other.dat"); }), 1u);
    EXPECT_EQ(changes([&] { document.rebase(std::vector<std::uint8_t>(3)); }), 0u);
    EXPECT_EQ(changes([&] { document.rebase(file); }), 1u);
    EXPECT_EQ(changes([&] { document.load(file, "other.dat"); }), 1u);
}

// The troop bytes' five bits without a button are the game's own data that
// no control shows: a troop click or command rebuilds the bits of the buttons
// and leaves those five as the file has them, set or clear, so nothing the
// player cannot see or undo is written.
TEST(SaveDocument, TroopEditsKeepTheBitsWithoutAButtonAsTheFileHasThem)
{
    using save::CharacterCommand;
    const auto withoutButton = [](const std::vector<std::uint8_t>& bytes, int c) {
        std::vector<int> bits;
        for (int j = 0; j < save::troopByteCount; ++j)
            bits.push_back(bytes.at(addressOf(c, CharacterField::troopBits, j)) &
                           ~save::troopButtonMask[static_cast<std::size_t>(j)]);
        return bits;
    };
    const auto flipTroop = [](SaveDocument& d, int button) {
        const save::TroopBit bit = save::troopBitOf(button);
        d.setTroop(button, !(d.shown(CharacterField::troopBits, bit.byteIndex) & bit.mask));
    };
    const std::vector<int> allFive{2, 0, 0, 0, 0, 0, 0, 4, 0xE0};
    const struct {
        const char* name;
        std::function<void(SaveDocument&)> edit;
    } edits[] = {
        {"a click", [&](SaveDocument& d) { flipTroop(d, 52); }},
        {"two clicks",
         [&](SaveDocument& d) {
             flipTroop(d, 1);
             flipTroop(d, 62);
         }},
        {"全部兵种", [](SaveDocument& d) { d.runCommand(CharacterCommand::allTroops, false); }},
        {"清除兵种", [](SaveDocument& d) { d.runCommand(CharacterCommand::noTroops, false); }},
        {"反选兵种", [](SaveDocument& d) { d.runCommand(CharacterCommand::invertTroops, false); }},
        {"反选兵种 for everyone", [](SaveDocument& d) { d.runCommand(CharacterCommand::invertTroops, true); }},
    };
    for (const bool set : {true, false}) {
        auto file = testsupport::sampleSave();
        for (int c = 0; c < save::characterCount; ++c)
            for (int j = 0; j < save::troopByteCount; ++j) {
                const auto mask = save::troopButtonMask[static_cast<std::size_t>(j)];
                std::uint8_t& byte = testsupport::fieldByte(file, c, CharacterField::troopBits, j);
                byte = static_cast<std::uint8_t>(set ? (byte | ~mask) : (byte & mask));
            }
        for (const auto& edit : edits) {
            SCOPED_TRACE(std::string(edit.name) + (set ? ", the five bits set" : ", the five bits clear"));
            SaveDocument document;
            ASSERT_TRUE(document.load(file, "save.dat"));
            document.showCharacter(3);
            edit.edit(document);
            ASSERT_TRUE(document.saveWouldChangeFile());
            const auto written = document.bytesToSave();
            for (int c = 0; c < save::characterCount; ++c)
                EXPECT_EQ(withoutButton(written, c), set ? allFive : std::vector<int>(9, 0)) << c;
            // Every byte that differs is told by name: none is the game's own data.
            const std::string summary = save::differenceSummary(file, written);
            EXPECT_EQ(summary.find("另有"), std::string::npos) << summary.substr(summary.rfind("；") + 1);
        }
        // A click and a click back leave nothing for Save to write.
        SaveDocument document;
        ASSERT_TRUE(document.load(file, "save.dat"));
        document.setTroop(1, true);
        document.setTroop(1, false);
        EXPECT_FALSE(document.saveWouldChangeFile());
    }

    // The file as last read: after a rebase on a file whose five bits another
    // program changed, a click keeps that program's bits.
    auto file = testsupport::sampleSave();
    SaveDocument document;
    ASSERT_TRUE(document.load(file, "save.dat"));
    document.showCharacter(3);
    document.setTroop(1, !(testsupport::fieldByte(file, 3, CharacterField::troopBits) & 16));
    auto newer = file;
    testsupport::fieldByte(newer, 3, CharacterField::troopBits, 8) ^= 0xE0;
    ASSERT_TRUE(document.rebase(newer));
    document.setTroop(2, true);
    EXPECT_EQ(withoutButton(document.bytesToSave(), 3), withoutButton(newer, 3));
}

}  // namespace

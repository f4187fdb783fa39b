// Writes a fuzzer's seed inputs into the folder named on the command line.
// For the save core (the default): whole saves with edit scripts and scripts
// of steps, a save of exactly the shortest length, files that are one byte
// too short, and empty input. For the workflow: a save with every step and
// every answer, the game writing between steps and during them in each way.
// For the character card: each character's own card, cards edited by hand,
// and cards the reader refuses.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "edit_script.h"
#include "workflow_script.h"
#include "save/layout.h"
#include "save/save_document.h"
#include "support/sample_save.h"

using save::CharacterField;

namespace {

using testsupport::patternedBytes;

// One edit of every kind, on the first and the last character, with texts
// that the boxes correct and texts that stand.
fuzzscript::Writer everyEdit(const std::vector<std::uint8_t>& file)
{
    fuzzscript::Writer w(file);
    w.number(0, 0, "0").number(0, 1, "300").number(17, 2, "-5").number(17, 6, "42abc").number(5, 3, " +7");
    const auto field = [](CharacterField f) { return static_cast<int>(save::indexOf(f)); };
    w.field(0, field(CharacterField::classCode), {3}).field(17, field(CharacterField::weaponCode), {19});
    w.field(17, field(CharacterField::armourCode), {35}).field(9, field(CharacterField::classCode), {-1});
    w.field(0, field(CharacterField::magicBits), {0xFF, 0x00, 0x80, 0x01});
    w.field(17, field(CharacterField::troopBits), {1, 2, 4, 8, 16, 32, 64, 128, 0xFF});
    w.money("12340").stage(4);
    w.merge();
    w.number(0, 0, "10").money("999999").stage(-1).stage(200);
    return w;
}

// Typing, leaving, Save, undo and redo across it, commands, reverts, a reload.
fuzzscript::Writer everyStep(const std::vector<std::uint8_t>& file)
{
    fuzzscript::Writer w(file);
    w.number(0, 2, "55").leave().merge().undo().merge().redo();
    w.money("12345").leave().undo().merge().number(3, 0, "0").leave().undo();
    w.command(2, 0, false).command(0, 4, true).revertCharacter(2).undo().undo().redo();
    w.number(1, 1, "7").merge().revertAll().redo().reload().number(4, 3, "150").undo().redo();
    return w;
}

using Seeds = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;

Seeds saveCoreSeeds()
{
    const auto full = patternedBytes(testsupport::fullSaveSize);
    return {
        {"save-884-no-edits", fuzzscript::Writer(full).bytes()},
        {"save-884-every-edit", everyEdit(full).bytes()},
        {"save-877-every-edit", everyEdit(patternedBytes(save::minimumSaveSize)).bytes()},
        {"save-884-every-step", everyStep(full).bytes()},
        {"short-876-every-edit", everyEdit(patternedBytes(save::minimumSaveSize - 1)).bytes()},
        {"short-131-money", fuzzscript::Writer(patternedBytes(131)).money("50").merge().bytes()},
        {"empty-file-with-edits", everyEdit({}).bytes()},
        {"empty-input", {}},
    };
}

// Answers, as workflow_script.h packs them.
constexpr int rebase = 0, overwrite = 1, reload = 2, writeAnew = 4, saveFirst = 0, restoreAnyway = 0x80;

Seeds workflowSeeds()
{
    using workflowscript::GameAction;
    using workflowscript::Writer;
    const auto save = testsupport::sampleSave();
    Seeds seeds{
        {"edit-save-restore",
         Writer(save)
             .edit(0, 2, 55)
             .save(overwrite)
             .edit(1, 2, 60)
             .save(overwrite)
             .restore(0, restoreAnyway)
             .restore(1, restoreAnyway | 8)
             .restore(2, restoreAnyway | 16)
             .bytes()},
        {"reopen-with-edits",
         Writer(save)
             .edit(2, 0, 5)
             .gameWrites(GameAction::inPlace, 500, 1)
             .reopen(saveFirst | overwrite)
             .edit(2, 0, 6)
             .reopen(32)
             .undo()
             .bytes()},
    };
    // The game writes between the player's steps, in each way; each answer to the question that follows.
    struct GameThenSave {
        GameAction action;
        int position;
        int answer;
    };
    Writer between(save);
    for (const GameThenSave& g :
         {GameThenSave{GameAction::inPlace, 300, rebase}, GameThenSave{GameAction::byRename, 301, overwrite},
          GameThenSave{GameAction::cutShort, 400, reload}, GameThenSave{GameAction::deletes, 0, writeAnew}})
        between.edit(0, 2, 55 + g.position % 7).gameWrites(g.action, g.position, 7).save(g.answer);
    seeds.emplace_back("game-between-each-answer", between.bytes());
    // The game at each of a Save's and a restore's system calls, in each way.
    for (int action = 0; action < workflowscript::gameActionCount; ++action) {
        Writer during(save);
        during.edit(0, 2, 70).save(overwrite);
        for (int call = 0; call < 120; call += 10)
            during.edit(0, 2, 71 + call % 20)
                .gameWritesDuring(call, static_cast<GameAction>(action), 300 + call, call)
                .save(call % 2 ? rebase : overwrite | writeAnew);
        seeds.emplace_back("game-during-saves-" + std::to_string(action), during.bytes());
        Writer restoring(save);
        restoring.edit(0, 2, 70).save(overwrite);
        for (int call = 0; call < 120; call += 10)
            restoring.gameWritesDuring(call, static_cast<GameAction>(action), 310 + call, call)
                .restore(call % 3, restoreAnyway | overwrite);
        seeds.emplace_back("game-during-restores-" + std::to_string(action), restoring.bytes());
    }
    return seeds;
}

// A card input: the character it is pasted on, the flags byte, the text.
std::vector<std::uint8_t> cardInput(int character, int flags, const std::string& text)
{
    std::vector<std::uint8_t> input{static_cast<std::uint8_t>(character), static_cast<std::uint8_t>(flags)};
    input.insert(input.end(), text.begin(), text.end());
    return input;
}

Seeds cardSeeds()
{
    save::SaveDocument document;
    (void)document.load(testsupport::sampleSave(), "save.dat");
    Seeds seeds;
    for (const int character : {0, 5, 17}) {
        document.showCharacter(character);
        seeds.emplace_back("own-card-" + std::to_string(character), cardInput(character, 0, document.characterCard()));
        seeds.emplace_back("own-card-outside-limits-" + std::to_string(character),
                           cardInput(character, 1, document.characterCard()));
    }
    // A card of a character whose file holds numbers outside the boxes'
    // limits, pasted on the same character of a file that does not hold
    // them, and of one that does.
    std::vector<std::uint8_t> outside = testsupport::sampleSave();
    testsupport::fieldByte(outside, 6, save::CharacterField::attack) = 150;
    testsupport::fieldByte(outside, 6, save::CharacterField::level) = 0;
    (void)document.load(outside, "outside.dat");
    document.showCharacter(6);
    seeds.emplace_back("card-outside-limits-not-held", cardInput(6, 0, document.characterCard()));
    seeds.emplace_back("card-outside-limits-held", cardInput(6, 1, document.characterCard()));
    const std::string title = "苍穹棋局2 人物卡\n";
    seeds.emplace_back("hand-edited",
                       cardInput(3, 0,
                                 "\xEF\xBB\xBF  苍穹棋局2 人物卡\r\n\n攻击： ９９\n等级:10\n职业：贤士(3)\n"
                                 "武器：代码14\n防具：无\n魔法：魔法箭 火球\n兵种：1-22 30\n"));
    seeds.emplace_back("refused-twice-given", cardInput(1, 0, title + "人物攻击：5\n攻击：6\n"));
    seeds.emplace_back("refused-no-colon", cardInput(2, 0, title + "人物攻击 5\n"));
    seeds.emplace_back("not-a-card", cardInput(4, 0, "人物攻击：5\n"));
    return seeds;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string kind = argc == 3 ? argv[2] : "save";
    if ((argc != 2 && argc != 3) || (kind != "save" && kind != "workflow" && kind != "card")) {
        std::fprintf(stderr, "usage: %s <seed folder> [save|workflow|card]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const Seeds seeds = kind == "save" ? saveCoreSeeds() : kind == "workflow" ? workflowSeeds() : cardSeeds();
    for (const auto& [name, bytes] : seeds) {
        std::ofstream out(folder / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", (folder / name).string().c_str());
            return 1;
        }
    }
    return 0;
}

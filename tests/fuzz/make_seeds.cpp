// Writes the fuzzer's seed inputs into the folder named on the command line:
// whole saves with edit scripts and scripts of steps, a save of exactly the shortest length, files
// that are one byte too short, and empty input.

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "edit_script.h"
#include "save/layout.h"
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

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);

    const auto full = patternedBytes(testsupport::fullSaveSize);
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> seeds{
        {"save-884-no-edits", fuzzscript::Writer(full).bytes()},
        {"save-884-every-edit", everyEdit(full).bytes()},
        {"save-877-every-edit", everyEdit(patternedBytes(save::minimumSaveSize)).bytes()},
        {"save-884-every-step", everyStep(full).bytes()},
        {"short-876-every-edit", everyEdit(patternedBytes(save::minimumSaveSize - 1)).bytes()},
        {"short-131-money", fuzzscript::Writer(patternedBytes(131)).money("50").merge().bytes()},
        {"empty-file-with-edits", everyEdit({}).bytes()},
        {"empty-input", {}},
    };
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

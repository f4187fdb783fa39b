/*
 * Decides whether an image plausibly is a save by counting table-named codes that fall outside the
 * game's tables. codes() builds the known class, weapon and armour lists once, on first use.
 * checkPlausibility rejects a short image before reading any byte. It then checks the stage and
 * four codes per character, compares the outside share with mostCodesOutsideOfASave, and writes
 * the reason text.
 */
#include "save/plausibility.h"

#include <algorithm>
#include <vector>

#include "save/game_tables.h"
#include "save/layout.h"

namespace save {
namespace {

bool inEntries(const std::vector<ComboEntry>& entries, int code)
{
    return std::any_of(entries.begin(), entries.end(), [code](const ComboEntry& entry) { return entry.value == code; });
}

// Every class code of the class table (a character's class from another's
// list is still the game's); the item codes of the two lists.
struct Codes {
    std::vector<ComboEntry> classes;
    std::vector<ComboEntry> weapons;
    std::vector<ComboEntry> armour;
};

const Codes& codes()
{
    // The static initialiser runs once, on first call. Every character's class list is appended,
    // so duplicates can remain, which is harmless because inEntries only tests membership.
    static const Codes known = [] {
        Codes c;
        const TableLines& lines = tableLines();
        for (int i = 0; i < characterCount; ++i)
            for (ComboEntry& entry : classEntries(lines, i))
                c.classes.push_back(std::move(entry));
        c.weapons = weaponEntries(lines);
        c.armour = armourEntries(lines);
        return c;
    }();
    return known;
}

std::string outsideText(const Plausibility& p)
{
    struct Kind {
        int count;
        const char* word;
    };
    std::string kinds;
    for (const Kind& kind :
         {Kind{p.stagesOutside, stageWord}, Kind{p.classesOutside, wordOf(CharacterField::classCode)},
          Kind{p.weaponsOutside, wordOf(CharacterField::weaponCode)},
          Kind{p.armourOutside, wordOf(CharacterField::armourCode)},
          Kind{p.levelsOutside, wordOf(CharacterField::level)}})
        if (kind.count > 0)
            kinds += std::string(kinds.empty() ? "" : "，") + kind.word + " " + std::to_string(kind.count) + " 个";
    return "查了 " + std::to_string(p.codesChecked) + " 个代码，其中 " + std::to_string(p.codesOutside()) +
        " 个游戏的表里没有（" + kinds + "）";
}

}  // namespace

Plausibility checkPlausibility(std::span<const std::uint8_t> image)
{
    Plausibility p;
    // This return comes before any indexing, leaving looksLikeSave false and every count 0.
    if (image.size() < minimumSaveSize) {
        p.reason = "文件太短，存档至少有 " + std::to_string(minimumSaveSize) + " 个字节";
        return p;
    }
    const Codes& known = codes();
    const int stage = image[stageNumberOffset];
    // The bool becomes 0 or 1, and the stage is one checked code.
    p.stagesOutside = stage < 1 || stage > stageCount;
    p.codesChecked = 1;
    for (int c = 0; c < characterCount; ++c) {
        const auto at = [&](CharacterField field) {
            return static_cast<int>(image[fieldAddress(recordBase(c), recordOffsetOf(field))]);
        };
        p.classesOutside += !inEntries(known.classes, at(CharacterField::classCode));
        p.weaponsOutside += !inEntries(known.weapons, at(CharacterField::weaponCode));
        p.armourOutside += !inEntries(known.armour, at(CharacterField::armourCode));
        const int level = at(CharacterField::level);
        p.levelsOutside += level < 1 || level > highestLevel;
        // Class, weapon, armour and level make four codes per character, so codesChecked ends at 1
        // + 4 × characterCount.
        p.codesChecked += 4;
    }
    // The allowed count truncates. With 41 codes checked, 41 × 0.25 = 10.25 becomes 10, so 10
    // codes outside passes and 11 fails.
    p.looksLikeSave = p.codesOutside() <= static_cast<int>(p.codesChecked * mostCodesOutsideOfASave);
    p.reason = p.codesOutside() == 0 ? std::to_string(p.codesChecked) + " 个代码都在游戏的表里" : outsideText(p);
    return p;
}

}  // namespace save

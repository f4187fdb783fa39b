#pragma once
// Whether a file looks like a save at all. The format carries no signature,
// so the check counts the codes the game's tables give names to (the stage,
// and each character's class, weapon, armour and level) that fall outside
// those tables (a class code outside the whole class table): a save has few or none, other files have most of them out.

#include <cstdint>
#include <span>
#include <string>

namespace save {

struct Plausibility {
    // The codes looked at and those outside the game's tables, by kind.
    int codesChecked = 0;
    int stagesOutside = 0;
    int classesOutside = 0;
    int weaponsOutside = 0;
    int armourOutside = 0;
    int levelsOutside = 0;
    bool looksLikeSave = false;
    // Why, in the player's words: "73 个代码都在游戏的表里" or which kinds
    // fall outside and how many.
    std::string reason;

    int codesOutside() const { return stagesOutside + classesOutside + weaponsOutside + armourOutside + levelsOutside; }
};

// A level the game gives a character: 1 to 10, as the level box allows.
inline constexpr int highestLevel = 10;

// At most this share of the codes may lie outside the tables for a file to
// pass as a save: a save with a few odd values (a level past 10, an armour
// code among the weapons) still does; random bytes, zeros and
// text do not.
inline constexpr double mostCodesOutsideOfASave = 0.25;

// An image shorter than a save never looks like one.
Plausibility checkPlausibility(std::span<const std::uint8_t> image);

}  // namespace save

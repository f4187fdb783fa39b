#pragma once
// What differs between two save images, one entry per thing the player
// knows by name: the file's length, money, stage and, per character, class,
// the seven numbers, weapon, armour, the spells and summons and the troop
// types each side has that the other lacks; then how many bytes the editor
// does not show differ. The history's one-line summary and the comparison
// window's rows are both made of these entries.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace save {

struct Difference {
    std::string who;  // the character ("拉娜（第1个）"); empty for the file and the campaign
    std::string what;  // "金钱", "关数", "人物等级", "魔法与召唤", "兵种", ...; empty for the bytes not shown
    std::string before;  // the first image's value; for spells and troop types what only it has
    std::string after;   // the second image's, likewise
    std::string change;  // both in one: "人物等级 4→10", "魔法与召唤 +火球 −雷电", "兵种 +2（1、35）"
};

// In the order the window shows things: length, money, stage, then each
// character in list order. An image too short to hold every field is only
// compared by length and bytes. Equal images give no entry.
std::vector<Difference> differences(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after);

// "1–22、24、67": troop-type numbers, ascending, runs of three or more as a range.
std::string numberList(const std::vector<int>& ascending);

}  // namespace save

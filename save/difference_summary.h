#pragma once
// What differs between two versions of a save, told in the player's words:
// "金钱 12340→99990；关数 3→4；拉娜：等级 4→10，攻击 55→99，魔法 +火球 −雷电，兵种 +3 −1".

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace save {

inline constexpr std::string_view sameAsNowText = "与现在的存档相同";

// Each difference reads "before→after": a length difference first, then
// money and stage, then each character in list order with its class, seven
// numbers, weapon, armour, the spells and summons gained (+) and lost (−) and
// how many troop types were gained and lost. Bytes the editor does not show
// are counted at the end. An image too short to hold every field is only
// compared by length and bytes. Equal images give sameAsNowText.
std::string differenceSummary(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after);

}  // namespace save

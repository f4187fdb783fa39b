#pragma once
// What differs between two versions of a save, told in the player's words on
// one line: "金钱 12340→99990；关数 3→4；拉娜（第1个）：等级 4→10，攻击 55→99，
// 魔法与召唤 +火球 −雷电，兵种 +2（1、35） −1（7）". The words are those of
// save::differences(), which the comparison window shows row by row.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "save/save_differences.h"

namespace save {

inline constexpr std::string_view sameAsNowText = "与现在的存档相同";

// The differences in their order, a character's joined after its name.
// Equal images give sameAsNowText.
std::string differenceSummary(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after);

// The same line for differences already found; none gives an empty line.
std::string summaryOf(const std::vector<Difference>& differences);

}  // namespace save

#pragma once
// The money field: two bytes at offset 130, little-endian, in units of ten.
// It is shown as the stored value followed by one "0".

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace save {

// "12340" for a stored 1234. The image must hold the field.
std::string moneyText(std::span<const std::uint8_t> image);

// The two bytes that a shown money text is written back as: the text loses
// its last character, the rest is read as m, and m is stored as
// (m mod 256, m / 256), both truncated toward zero, low eight bits kept.
std::array<std::uint8_t, 2> moneyBytesFromText(std::string_view shownText);

}  // namespace save

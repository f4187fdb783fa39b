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

// The money as the box shows it: ten times the stored value. The image must
// hold the field.
int moneyShown(std::span<const std::uint8_t> image);

// The two bytes that money shown as `shown` (0 or more) is stored as: a
// tenth of it, truncated, low byte first; bits above 16 are dropped.
std::array<std::uint8_t, 2> moneyBytes(int shown);

// The two bytes that a shown money text is written back as: the text loses
// its last character, the rest is read as m, and m is stored as
// (m mod 256, m / 256), both truncated toward zero, low eight bits kept.
std::array<std::uint8_t, 2> moneyBytesFromText(std::string_view shownText);

}  // namespace save

/*
 * Converts the two-byte money field between the save image, the shown amount and the shown text.
 * The field is stored little-endian in tens. For example, bytes {0xD2, 0x04} hold 1234, which
 * reads as 12340 or "12340". Writing 12345 back stores 1234 again, because moneyBytes truncates to
 * a tenth. A shown text is written back by dropping its last character instead of dividing.
 */
#include "save/money.h"

#include "save/layout.h"
#include "save/text_functions.h"

namespace save {

std::string moneyText(std::span<const std::uint8_t> image)
{
    // Low byte first. For bytes {0xD2, 0x04}: 210 + 256 × 4 = 1234, and appending one "0" gives
    // "12340", the same digits moneyShown yields as a number.
    const unsigned stored = image[moneyOffset] + 256u * image[moneyOffset + 1];
    return std::to_string(stored) + "0";
}

int moneyShown(std::span<const std::uint8_t> image)
{
    return 10 * (image[moneyOffset] + 256 * image[moneyOffset + 1]);
}

std::array<std::uint8_t, 2> moneyBytes(int shown)
{
    const int stored = shown / 10;
    return {static_cast<std::uint8_t>(stored & 0xFF), static_cast<std::uint8_t>((stored >> 8) & 0xFF)};
}

std::array<std::uint8_t, 2> moneyBytesFromText(std::string_view shownText)
{
    // Drop the last character, with all its UTF-8 continuation bytes.
    std::size_t keep = shownText.size();
    // Continuation bytes match 10xxxxxx, so stepping back over them and then one more removes a
    // whole multi-byte character. "12340" keeps 4 and reads "1234". An empty text keeps 0.
    while (keep > 0 && (static_cast<unsigned char>(shownText[keep - 1]) & 0xC0) == 0x80)
        --keep;
    if (keep > 0)
        --keep;
    const std::int32_t m = textToInteger(shownText.substr(0, keep));
    const std::int32_t quotient = m / 256;
    // For m = 1234 the quotient is 4 and the remainder 210, giving {210, 4}.
    const std::int32_t remainder = m - 256 * quotient;
    return {static_cast<std::uint8_t>(remainder & 0xFF), static_cast<std::uint8_t>(quotient & 0xFF)};
}

}  // namespace save

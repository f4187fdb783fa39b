/*
 * Builds a quick summary of a save straight from its raw bytes: the stage byte and the stage
 * list's name for it, the money text, each character's level byte, the highest and average level,
 * and the plausibility verdict. The stage name is cut from the stage list's line by GBK byte
 * columns. The line itself is UTF-8, so gbkColumns walks it one UTF-8 character at a time and
 * advances a GBK column count. Too short an image gives no preview at all.
 */
#include "save/save_preview.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "save/game_tables.h"
#include "save/money.h"

namespace save {
namespace {

// The name column of a stage line: GBK bytes 3 to 20 (the number and a
// blank before it, the route after it).
constexpr std::size_t nameStart = 3;
constexpr std::size_t nameEnd = 21;

// The UTF-8 characters of `line` whose GBK bytes lie in [from, to).
std::string gbkColumns(std::string_view line, std::size_t from, std::size_t to)
{
    std::string text;
    std::size_t column = 0;
    for (std::size_t i = 0; i < line.size();) {
        std::size_t length = 1;
        // Continuation bytes (10xxxxxx) extend the character, so `length` spans one whole UTF-8
        // sequence.
        while (i + length < line.size() && (static_cast<unsigned char>(line[i + length]) & 0xC0) == 0x80)
            ++length;
        const std::string_view character = line.substr(i, length);
        // Only the character's starting column is tested, so a character starting at column 20 is
        // kept whole even if its GBK bytes run past 21.
        if (column >= from && column < to)
            text += character;
        column += gbkWidth(character);
        i += length;
    }
    return text;
}

}  // namespace

std::string stageName(int number)
{
    const std::vector<std::string>& lines = tableLines().stageLines;
    // Stage 0, a negative number or one past the last line gives an empty name.
    if (number < 1 || number > static_cast<int>(lines.size()))
        return {};
    std::string name = gbkColumns(lines[static_cast<std::size_t>(number - 1)], nameStart, nameEnd);
    // An all-blank or empty name makes find_last_not_of return npos, and npos + 1 wraps to 0, so
    // the whole name is erased.
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

std::optional<SavePreview> previewOf(std::span<const std::uint8_t> image)
{
    if (image.size() < minimumSaveSize)
        return std::nullopt;
    SavePreview preview;
    preview.stageNumber = image[stageNumberOffset];
    preview.stageName = stageName(preview.stageNumber);
    preview.money = moneyText(image);
    for (int c = 0; c < characterCount; ++c)
        preview.levels[static_cast<std::size_t>(c)] =
            image[fieldAddress(recordBase(c), recordOffsetOf(CharacterField::level))];
    preview.highestLevel = *std::max_element(preview.levels.begin(), preview.levels.end());
    // Starting the sum at 0.0 makes it a double, so the average keeps its fraction instead of
    // being cut by integer division.
    preview.averageLevel = std::accumulate(preview.levels.begin(), preview.levels.end(), 0.0) / characterCount;
    preview.plausibility = checkPlausibility(image);
    return preview;
}

std::string levelsAtAGlance(const SavePreview& preview)
{
    char average[16];
    // Rounds to one decimal, e.g. 6.44 becomes "6.4".
    std::snprintf(average, sizeof average, "%.1f", preview.averageLevel);
    return "最高 " + std::to_string(preview.highestLevel) + " · 平均 " + average;
}

}  // namespace save

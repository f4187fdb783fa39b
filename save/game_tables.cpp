/*
 * Turns the table texts into list entries and names: tableLines splits the three texts once and
 * keeps them for the program's life, and each entry builder reads its lines by position.
 * Character, summon, stage-column and troop-type names are made here too, with text widths counted
 * in GBK bytes from UTF-8.
 */
#include "save/game_tables.h"

#include "save/text_functions.h"

namespace save {
namespace {

// Item lines put the code before the comma and the name after it; class lines are the reverse.
ComboEntry itemEntry(const std::string& line)
{
    return {textAfterSeparator(line, ","), textToInteger(textBeforeSeparator(line, ","))};
}

}  // namespace

const TableLines& tableLines()
{
    static const TableLines lines{splitLines(stageTableText()), splitLines(classTableText()),
                                  splitLines(itemTableText())};
    return lines;
}

std::vector<ComboEntry> stageEntries(const TableLines& lines)
{
    std::vector<ComboEntry> entries;
    for (const std::string& line : lines.stageLines)
        entries.push_back({line, textToInteger(std::string_view(line).substr(0, 2))});
    return entries;
}

std::vector<ComboEntry> classEntries(const TableLines& lines, int characterIndex)
{
    std::vector<ComboEntry> entries;
    const auto first = static_cast<std::size_t>(classSlotsPerCharacter * characterIndex);
    for (std::size_t k = first; k < first + classSlotsPerCharacter && k < lines.classLines.size(); ++k) {
        const std::string& line = lines.classLines[k];
        if (line == "&&")
            continue;
        entries.push_back({textBeforeSeparator(line, ","), textToInteger(textAfterSeparator(line, ","))});
    }
    return entries;
}

std::vector<ComboEntry> weaponEntries(const TableLines& lines)
{
    std::vector<ComboEntry> entries;
    for (std::size_t k = 0; k < weaponLineCount && k < lines.itemLines.size(); ++k)
        entries.push_back(itemEntry(lines.itemLines[k]));
    return entries;
}

std::vector<ComboEntry> armourEntries(const TableLines& lines)
{
    // "未装备" comes from the program, not from item line 0.
    std::vector<ComboEntry> entries{{nothingEquipped, 0}};
    // Every item line from 20 on is armour, so the armour list has one entry more than those
    // lines.
    for (std::size_t k = weaponLineCount; k < lines.itemLines.size(); ++k)
        entries.push_back(itemEntry(lines.itemLines[k]));
    return entries;
}

std::string_view magicName(std::string_view button)
{
    for (const SummonName& summon : summonNames)
        if (button == summon.button)
            return summon.creature;
    return button;
}

std::size_t gbkWidth(std::string_view utf8Text)
{
    std::size_t width = 0;
    for (const char c : utf8Text) {
        const auto byte = static_cast<unsigned char>(c);
        // Continuation bytes add nothing, so each character counts once by its lead byte: "序章" is
        // 4, "01" is 2.
        if (byte < 0x80)
            width += 1;
        else if ((byte & 0xC0) != 0x80)
            width += 2;  // the lead byte of a multi-byte character
    }
    return width;
}

std::string characterName(int characterIndex)
{
    const std::string_view name = characterNames[static_cast<std::size_t>(characterIndex)];
    int sameNamed = 0;
    int place = 0;
    for (int i = 0; i < characterCount; ++i)
        if (name == characterNames[static_cast<std::size_t>(i)]) {
            ++sameNamed;
            // place counts same-named entries up to this one: index 9, the second 拉娜, gets 第2个.
            if (i <= characterIndex)
                ++place;
        }
    if (sameNamed == 1)
        return std::string(name);
    return std::string(name) + "（第" + std::to_string(place) + "个）";
}

StageColumns stageColumns(std::string_view stageLine)
{
    // The columns' GBK byte ranges: number 0-1, name 3-20, route 21-35.
    struct Range {
        std::size_t first;
        std::size_t end;
    };
    constexpr std::array<Range, 3> ranges{{{0, 2}, {3, 21}, {21, 36}}};
    std::array<std::string, 3> columns;
    std::size_t at = 0;  // GBK byte position of the character being read
    // Each UTF-8 character goes to the column whose GBK range holds its start position; byte 2 and
    // bytes from 36 on belong to no column.
    for (std::size_t i = 0; i < stageLine.size();) {
        std::size_t length = 1;
        while (i + length < stageLine.size() && (static_cast<unsigned char>(stageLine[i + length]) & 0xC0) == 0x80)
            ++length;
        const std::string_view character = stageLine.substr(i, length);
        for (std::size_t c = 0; c < ranges.size(); ++c)
            if (at >= ranges[c].first && at < ranges[c].end)
                columns[c] += character;
        at += gbkWidth(character);
        i += length;
    }
    const auto trimmed = [](const std::string& text) {
        const auto first = text.find_first_not_of(' ');
        // An all-blank column gives an empty string.
        return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
    };
    return {trimmed(columns[0]), trimmed(columns[1]), trimmed(columns[2])};
}

std::string troopTypeNumber(int button)
{
    return "兵种 " + std::to_string(button);
}

std::string troopTypeName(int button)
{
    // Button 20 follows list 1's 19 buttons, so it is named "兵种 20（第 2 组）".
    return troopTypeNumber(button) + "（第 " + std::to_string(troopPicture(button).list) + " 组）";
}

}  // namespace save

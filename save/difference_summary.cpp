#include "save/difference_summary.h"

#include <algorithm>
#include <array>
#include <vector>

#include "save/game_tables.h"
#include "save/layout.h"
#include "save/money.h"

namespace save {
namespace {

using Image = std::span<const std::uint8_t>;

struct NumberWord {
    CharacterField field;
    const char* word;
};

// The seven numbers of a character, in the order the window shows them.
constexpr std::array<NumberWord, 7> numberWords{{
    {CharacterField::level, "等级"},
    {CharacterField::experience, "经验"},
    {CharacterField::attack, "攻击"},
    {CharacterField::defence, "防御"},
    {CharacterField::attackModifier, "攻击修正"},
    {CharacterField::defenceModifier, "防御修正"},
    {CharacterField::magicPoints, "魔法值"},
}};

std::uint8_t fieldByte(Image image, int characterIndex, CharacterField field, int byteIndex = 0)
{
    return image[fieldAddress(recordBase(characterIndex), recordOffsetOf(field) + byteIndex)];
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator)
{
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty())
            text += separator;
        text += part;
    }
    return text;
}

std::string change(std::string_view what, const std::string& before, const std::string& after)
{
    return std::string(what) + " " + before + "→" + after;
}

// The table entry's name without its trailing blanks; a code no entry
// carries is shown as the code.
std::string entryName(const std::vector<ComboEntry>& entries, int code)
{
    for (const ComboEntry& entry : entries)
        if (entry.value == code)
            return entry.text.substr(0, entry.text.find_last_not_of(' ') + 1);
    return "代码" + std::to_string(code);
}

// Two codes whose names read alike (圣辉权杖 is item 13 and 14) carry their codes.
std::string namedChange(std::string_view what, const std::vector<ComboEntry>& entries, int before, int after)
{
    std::string beforeName = entryName(entries, before);
    std::string afterName = entryName(entries, after);
    if (beforeName == afterName) {
        beforeName += "(" + std::to_string(before) + ")";
        afterName += "(" + std::to_string(after) + ")";
    }
    return change(what, beforeName, afterName);
}

std::string magicChange(Image before, Image after, int c)
{
    std::string gained;
    std::string lost;
    for (std::size_t bit = 0; bit < magicBitButtons.size(); ++bit) {
        const int byteIndex = static_cast<int>(bit / 8);
        const auto mask = static_cast<std::uint8_t>(1u << (bit % 8));
        const bool had = fieldByte(before, c, CharacterField::magicBits, byteIndex) & mask;
        const bool has = fieldByte(after, c, CharacterField::magicBits, byteIndex) & mask;
        if (had != has)
            (has ? gained : lost) += std::string(has ? " +" : " −") + std::string(magicName(magicBitButtons[bit]));
    }
    return gained.empty() && lost.empty() ? std::string() : "魔法" + gained + lost;
}

std::string troopChange(Image before, Image after, int c)
{
    int gained = 0;
    int lost = 0;
    for (std::size_t j = 0; j < troopBitButtons.size(); ++j) {
        const std::uint8_t was = fieldByte(before, c, CharacterField::troopBits, static_cast<int>(j));
        const std::uint8_t is = fieldByte(after, c, CharacterField::troopBits, static_cast<int>(j));
        for (std::size_t b = 0; b < 8; ++b) {
            if (troopBitButtons[j][b] == 0)
                continue;  // no troop type: counted with the bytes not shown
            const bool had = (was >> b) & 1;
            const bool has = (is >> b) & 1;
            gained += !had && has;
            lost += had && !has;
        }
    }
    std::string text = "兵种";
    if (gained > 0)
        text += " +" + std::to_string(gained);
    if (lost > 0)
        text += " −" + std::to_string(lost);
    return gained + lost > 0 ? text : std::string();
}

std::string characterChanges(Image before, Image after, int c)
{
    std::vector<std::string> parts;
    const auto was = [&](CharacterField field) { return static_cast<int>(fieldByte(before, c, field)); };
    const auto is = [&](CharacterField field) { return static_cast<int>(fieldByte(after, c, field)); };
    const TableLines& lines = tableLines();

    if (was(CharacterField::classCode) != is(CharacterField::classCode))
        parts.push_back(
            namedChange("职业", classEntries(lines, c), was(CharacterField::classCode), is(CharacterField::classCode)));
    for (const NumberWord& number : numberWords)
        if (was(number.field) != is(number.field))
            parts.push_back(change(number.word, std::to_string(was(number.field)), std::to_string(is(number.field))));
    if (was(CharacterField::weaponCode) != is(CharacterField::weaponCode))
        parts.push_back(
            namedChange("武器", weaponEntries(lines), was(CharacterField::weaponCode), is(CharacterField::weaponCode)));
    if (was(CharacterField::armourCode) != is(CharacterField::armourCode))
        parts.push_back(
            namedChange("防具", armourEntries(lines), was(CharacterField::armourCode), is(CharacterField::armourCode)));
    for (std::string bits : {magicChange(before, after, c), troopChange(before, after, c)})
        if (!bits.empty())
            parts.push_back(std::move(bits));

    return parts.empty() ? std::string() : characterName(c) + "：" + joined(parts, "，");
}

// Per byte of a save, the bits the summary tells about by name: whole bytes
// for money, stage and the character fields, the bits with a troop-type
// button in the troop bytes.
const std::vector<std::uint8_t>& toldBits()
{
    static const std::vector<std::uint8_t> bits = [] {
        std::vector<std::uint8_t> told(minimumSaveSize, 0);
        told[stageNumberOffset] = 0xFF;
        for (std::size_t b = 0; b < moneyWidth; ++b)
            told[moneyOffset + b] = 0xFF;
        for (int c = 0; c < characterCount; ++c)
            for (const FieldPlace& place : fieldPlaces)
                for (int b = 0; b < place.width; ++b)
                    told[fieldAddress(recordBase(c), place.recordOffset + b)] = 0xFF;
        for (int c = 0; c < characterCount; ++c)
            for (std::size_t j = 0; j < troopBitButtons.size(); ++j) {
                std::uint8_t named = 0;
                for (std::size_t b = 0; b < 8; ++b)
                    if (troopBitButtons[j][b] != 0)
                        named = static_cast<std::uint8_t>(named | (1u << b));
                told[fieldAddress(recordBase(c), recordOffsetOf(CharacterField::troopBits) + static_cast<int>(j))] =
                    named;
            }
        return told;
    }();
    return bits;
}

// Bytes present in both images that differ in bits not told about by name.
std::size_t untoldDifferences(Image before, Image after, bool fieldsTold)
{
    const std::vector<std::uint8_t>& told = toldBits();
    std::size_t count = 0;
    for (std::size_t a = 0; a < std::min(before.size(), after.size()); ++a) {
        const auto toldHere = fieldsTold && a < told.size() ? told[a] : std::uint8_t{0};
        count += ((before[a] ^ after[a]) & ~toldHere) != 0;
    }
    return count;
}

}  // namespace

std::string differenceSummary(Image before, Image after)
{
    std::vector<std::string> parts;
    if (before.size() != after.size())
        parts.push_back(change("文件长度", std::to_string(before.size()), std::to_string(after.size()) + " 字节"));

    const bool fieldsTold = before.size() >= minimumSaveSize && after.size() >= minimumSaveSize;
    if (fieldsTold) {
        if (const std::string was = moneyText(before), is = moneyText(after); was != is)
            parts.push_back(change("金钱", was, is));
        if (before[stageNumberOffset] != after[stageNumberOffset])
            parts.push_back(
                change("关数", std::to_string(before[stageNumberOffset]), std::to_string(after[stageNumberOffset])));
        for (int c = 0; c < characterCount; ++c)
            if (std::string character = characterChanges(before, after, c); !character.empty())
                parts.push_back(std::move(character));
    }

    if (const std::size_t untold = untoldDifferences(before, after, fieldsTold); untold > 0)
        parts.push_back(fieldsTold ? "另有 " + std::to_string(untold) + " 个字节不同（修改器不显示的数据）"
                                   : std::to_string(untold) + " 个字节不同");
    return parts.empty() ? std::string(sameAsNowText) : joined(parts, "；");
}

}  // namespace save

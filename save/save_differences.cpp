/*
 * Lists the differences between two save images as Difference entries. The length comes first,
 * then money, stage and each character's fields, spells and troop types. A final entry counts the
 * remaining bytes that differ outside the named bits. toldBits is a static per-byte mask of what
 * the named entries already cover, and untoldDifferences subtracts it. Fields are compared only
 * when both images are at least minimumSaveSize long. Otherwise the entries are just length and
 * raw bytes.
 */
#include "save/save_differences.h"

#include <algorithm>
#include <array>

#include "save/game_tables.h"
#include "save/layout.h"
#include "save/money.h"

namespace save {
namespace {

using Image = std::span<const std::uint8_t>;

// The seven numbers of a character, in the order the window shows them.
constexpr std::array<CharacterField, 7> numberFields{
    CharacterField::level,       CharacterField::experience,     CharacterField::attack,
    CharacterField::defence,     CharacterField::attackModifier, CharacterField::defenceModifier,
    CharacterField::magicPoints,
};

std::uint8_t fieldByte(Image image, int characterIndex, CharacterField field, int byteIndex = 0)
{
    // There is no bounds check here. The only caller path, through addCharacterChanges, runs when
    // both images are at least minimumSaveSize long.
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

Difference valueChange(std::string who, std::string what, std::string before, std::string after)
{
    std::string change = what + " " + before + "→" + after;
    // The change text is filled in before the strings are moved into the struct.
    return {std::move(who), std::move(what), std::move(before), std::move(after), std::move(change)};
}

// The table entry's name without its trailing blanks; a code no entry
// carries is shown as the code.
std::string entryName(const std::vector<ComboEntry>& entries, int code)
{
    for (const ComboEntry& entry : entries)
        if (entry.value == code)
            return entry.text.substr(0, entry.text.find_last_not_of(' ') + 1);
    // Codes no table entry carries show as "代码" followed by the number.
    return "代码" + std::to_string(code);
}

// Two codes whose names read alike (圣辉权杖 is item 13 and 14) carry their codes.
Difference namedChange(const std::string& who, const char* what, const std::vector<ComboEntry>& entries, int before,
                       int after)
{
    std::string beforeName = entryName(entries, before);
    std::string afterName = entryName(entries, after);
    // The codes are appended only when the two names match. Two unknown codes already differ as
    // "代码13" and "代码14".
    if (beforeName == afterName) {
        beforeName += "(" + std::to_string(before) + ")";
        afterName += "(" + std::to_string(after) + ")";
    }
    return valueChange(who, what, std::move(beforeName), std::move(afterName));
}

void addMagicChange(std::vector<Difference>& out, const std::string& who, Image before, Image after, int c)
{
    std::vector<std::string> onlyBefore;
    std::vector<std::string> onlyAfter;
    for (std::size_t bit = 0; bit < magicBitButtons.size(); ++bit) {
        const int byteIndex = static_cast<int>(bit / 8);
        // Bit i lives in byte i / 8 under mask 1 << (i % 8). For example, bit 10 is byte 1 with
        // mask 0x04.
        const auto mask = static_cast<std::uint8_t>(1u << (bit % 8));
        const bool had = fieldByte(before, c, CharacterField::magicBits, byteIndex) & mask;
        const bool has = fieldByte(after, c, CharacterField::magicBits, byteIndex) & mask;
        if (had != has)
            (has ? onlyAfter : onlyBefore).emplace_back(magicName(magicBitButtons[bit]));
    }
    if (onlyBefore.empty() && onlyAfter.empty())
        return;
    // Gained spells come first with "+", then lost ones with "−". The before and after fields hold
    // only the lost and the gained names.
    std::string change = wordOf(CharacterField::magicBits);
    for (const std::string& name : onlyAfter)
        change += " +" + name;
    for (const std::string& name : onlyBefore)
        change += " −" + name;
    out.push_back(
        {who, wordOf(CharacterField::magicBits), joined(onlyBefore, "、"), joined(onlyAfter, "、"), std::move(change)});
}

void addTroopChange(std::vector<Difference>& out, const std::string& who, Image before, Image after, int c)
{
    std::vector<int> onlyBefore;
    std::vector<int> onlyAfter;
    // Buttons are numbered from 1 and visited in ascending order, which numberList requires.
    // troopBitOf maps each button to its byte and mask.
    for (int button = 1; button <= troopButtonCount; ++button) {
        const TroopBit bit = troopBitOf(button);
        const bool had = fieldByte(before, c, CharacterField::troopBits, bit.byteIndex) & bit.mask;
        const bool has = fieldByte(after, c, CharacterField::troopBits, bit.byteIndex) & bit.mask;
        if (had != has)
            (has ? onlyAfter : onlyBefore).push_back(button);
    }
    if (onlyBefore.empty() && onlyAfter.empty())
        return;
    std::string change = wordOf(CharacterField::troopBits);
    if (!onlyAfter.empty())
        change += " +" + std::to_string(onlyAfter.size()) + "（" + numberList(onlyAfter) + "）";
    if (!onlyBefore.empty())
        change += " −" + std::to_string(onlyBefore.size()) + "（" + numberList(onlyBefore) + "）";
    out.push_back(
        {who, wordOf(CharacterField::troopBits), numberList(onlyBefore), numberList(onlyAfter), std::move(change)});
}

void addCharacterChanges(std::vector<Difference>& out, Image before, Image after, int c)
{
    const std::string who = characterName(c);
    const auto was = [&](CharacterField field) { return static_cast<int>(fieldByte(before, c, field)); };
    const auto is = [&](CharacterField field) { return static_cast<int>(fieldByte(after, c, field)); };
    const TableLines& lines = tableLines();

    // Entries follow the window's order: class, the seven numbers, weapon, armour, spells, then
    // troop types.
    if (was(CharacterField::classCode) != is(CharacterField::classCode))
        out.push_back(namedChange(who, wordOf(CharacterField::classCode), classEntries(lines, c),
                                  was(CharacterField::classCode), is(CharacterField::classCode)));
    for (const CharacterField number : numberFields)
        if (was(number) != is(number))
            out.push_back(valueChange(who, wordOf(number), std::to_string(was(number)), std::to_string(is(number))));
    if (was(CharacterField::weaponCode) != is(CharacterField::weaponCode))
        out.push_back(namedChange(who, wordOf(CharacterField::weaponCode), weaponEntries(lines),
                                  was(CharacterField::weaponCode), is(CharacterField::weaponCode)));
    if (was(CharacterField::armourCode) != is(CharacterField::armourCode))
        out.push_back(namedChange(who, wordOf(CharacterField::armourCode), armourEntries(lines),
                                  was(CharacterField::armourCode), is(CharacterField::armourCode)));
    addMagicChange(out, who, before, after, c);
    addTroopChange(out, who, before, after, c);
}

// Per byte of a save, the bits told about by name: whole bytes for money,
// stage and the character fields, the bits with a troop-type button in the
// troop bytes.
const std::vector<std::uint8_t>& toldBits()
{
    // The mask is built once and sized to minimumSaveSize, so later bytes have no told bits. The
    // troop loop runs after the whole-field loop, so any troop byte that loop marked 0xFF is
    // narrowed to the button bits; swapping the loops would lose that.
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
            for (std::size_t j = 0; j < troopButtonMask.size(); ++j)
                told[fieldAddress(recordBase(c), recordOffsetOf(CharacterField::troopBits) + static_cast<int>(j))] =
                    troopButtonMask[j];
        return told;
    }();
    return bits;
}

// Bytes present in both images that differ in bits not told about by name.
std::size_t untoldDifferences(Image before, Image after, bool fieldsTold)
{
    const std::vector<std::uint8_t>& told = toldBits();
    std::size_t count = 0;
    // Only the shared prefix is compared; a length difference has its own entry.
    for (std::size_t a = 0; a < std::min(before.size(), after.size()); ++a) {
        // When the fields are not told, every differing byte counts.
        const auto toldHere = fieldsTold && a < told.size() ? told[a] : std::uint8_t{0};
        // For before 0x0F, after 0x1F and told 0xF0: the XOR is 0x10, and masking with ~0xF0
        // leaves 0, so the byte is not counted.
        count += ((before[a] ^ after[a]) & ~toldHere) != 0;
    }
    return count;
}

}  // namespace

// For [1, 2, 3, 5, 6] the result is "1–3、5、6". The input must be ascending for runs to be found.
std::string numberList(const std::vector<int>& ascending)
{
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < ascending.size();) {
        std::size_t end = i + 1;
        while (end < ascending.size() && ascending[end] == ascending[end - 1] + 1)
            ++end;
        // A run of two stays as separate numbers; only three or more collapse into a range.
        if (end - i >= 3) {
            parts.push_back(std::to_string(ascending[i]) + "–" + std::to_string(ascending[end - 1]));
        } else {
            for (std::size_t k = i; k < end; ++k)
                parts.push_back(std::to_string(ascending[k]));
        }
        i = end;
    }
    return joined(parts, "、");
}

std::vector<Difference> differences(Image before, Image after)
{
    std::vector<Difference> out;
    // The who field stays empty, and " 字节" is added to before, after and the change text alike.
    if (before.size() != after.size()) {
        Difference length = valueChange({}, "文件长度", std::to_string(before.size()), std::to_string(after.size()));
        length.change += " 字节";
        length.before += " 字节";
        length.after += " 字节";
        out.push_back(std::move(length));
    }

    // Both images must hold every field; otherwise only the length and a raw byte count are
    // reported.
    const bool fieldsTold = before.size() >= minimumSaveSize && after.size() >= minimumSaveSize;
    if (fieldsTold) {
        if (std::string was = moneyText(before), is = moneyText(after); was != is)
            out.push_back(valueChange({}, moneyWord, std::move(was), std::move(is)));
        // The stage is compared and shown as the stored byte, starting at 1, not as the index
        // shownStage returns.
        if (before[stageNumberOffset] != after[stageNumberOffset])
            out.push_back(valueChange({}, stageWord, std::to_string(before[stageNumberOffset]),
                                      std::to_string(after[stageNumberOffset])));
        for (int c = 0; c < characterCount; ++c)
            addCharacterChanges(out, before, after, c);
    }

    // When fields were compared, the count covers only bytes left unexplained. Otherwise it covers
    // every differing byte in the shared prefix.
    if (const std::size_t untold = untoldDifferences(before, after, fieldsTold); untold > 0)
        out.push_back({{},
                       {},
                       {},
                       {},
                       fieldsTold ? "另有 " + std::to_string(untold) +
                               " 个字节不同（游戏记录的其他数据，修改器不显示，也从不改动）"
                                  : std::to_string(untold) + " 个字节不同"});
    return out;
}

}  // namespace save

#pragma once
// Where everything the editor understands lives in a save file (*.dat).
//
// The file has no header, signature or checksum. Two campaign-wide fields
// come first, then 18 character records of 40 bytes each. Every other byte
// is carried through unchanged. All offsets are 0-based; all fields are
// unsigned; the one two-byte field is little-endian.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace save {

inline constexpr int characterCount = 18;
inline constexpr int recordSize = 40;

// The record base of character i is the 1-based position of its record's
// first byte; the character list carries it as each entry's item value.
inline constexpr int firstRecordBase = 165;
constexpr int recordBase(int characterIndex)
{
    return firstRecordBase + recordSize * characterIndex;
}

// A field at record offset k of a record lies at recordBase + k - 1.
constexpr std::size_t fieldAddress(int recordBaseValue, int recordOffset)
{
    return static_cast<std::size_t>(recordBaseValue + recordOffset - 1);
}

// Campaign-wide fields.
inline constexpr std::size_t stageNumberOffset = 20;  // 1-based position in the stage list
inline constexpr std::size_t moneyOffset = 130;       // little-endian, units of ten
inline constexpr std::size_t moneyWidth = 2;
// The player's words for them, everywhere the editor names them.
inline constexpr const char* moneyWord = "金钱";
inline constexpr const char* stageWord = "关数";

// The editable fields of a character record, in the order Save merges them.
// Each has one row in fieldPlaces, at its own position.
enum class CharacterField {
    classCode,
    level,
    experience,
    attack,
    defence,
    attackModifier,
    defenceModifier,
    magicPoints,
    magicBits,
    troopBits,
    weaponCode,
    armourCode,
};

struct FieldPlace {
    CharacterField field;
    int recordOffset;
    int width;
    const char* word;  // the player's word for it, everywhere the editor names it: the window's label
};

// The one table of record offsets and widths, in merge order. Everything
// held per field (pending edits, the merge, the fuzzer) follows it.
inline constexpr auto fieldPlaces = std::to_array<FieldPlace>({
    {CharacterField::classCode, 0, 1, "职业"},
    {CharacterField::level, 9, 1, "人物等级"},
    {CharacterField::experience, 3, 1, "人物经验"},
    {CharacterField::attack, 4, 1, "人物攻击"},
    {CharacterField::defence, 5, 1, "人物防御"},
    {CharacterField::attackModifier, 7, 1, "攻击修正"},
    {CharacterField::defenceModifier, 8, 1, "防御修正"},
    {CharacterField::magicPoints, 2, 1, "魔法值"},
    {CharacterField::magicBits, 12, 4, "魔法与召唤"},
    {CharacterField::troopBits, 20, 9, "兵种"},
    {CharacterField::weaponCode, 31, 1, "武器"},
    {CharacterField::armourCode, 32, 1, "防具"},
});
inline constexpr std::size_t characterFieldCount = fieldPlaces.size();
static_assert(
    [] {
        for (std::size_t i = 0; i < characterFieldCount; ++i)
            if (static_cast<std::size_t>(fieldPlaces[i].field) != i)
                return false;
        return true;
    }(),
    "fieldPlaces lists every CharacterField at its own position");

constexpr std::size_t indexOf(CharacterField field)
{
    return static_cast<std::size_t>(field);
}
constexpr const FieldPlace& placeOf(CharacterField field)
{
    return fieldPlaces[indexOf(field)];
}
constexpr const char* wordOf(CharacterField field)
{
    return placeOf(field).word;
}
constexpr int recordOffsetOf(CharacterField field)
{
    return placeOf(field).recordOffset;
}
constexpr int widthOf(CharacterField field)
{
    return placeOf(field).width;
}

inline constexpr int magicByteCount = widthOf(CharacterField::magicBits);
inline constexpr int troopByteCount = widthOf(CharacterField::troopBits);
// The widest field's width: how many pending bytes a field may need.
inline constexpr int maxFieldWidth = [] {
    int widest = 0;
    for (const FieldPlace& place : fieldPlaces)
        widest = std::max(widest, place.width);
    return widest;
}();

// Every record offset the editor touches, ascending: 23 of them.
inline constexpr std::size_t fieldOffsetCount = [] {
    std::size_t count = 0;
    for (const FieldPlace& place : fieldPlaces)
        count += static_cast<std::size_t>(place.width);
    return count;
}();
inline constexpr std::array<int, fieldOffsetCount> fieldOffsets = [] {
    std::array<int, fieldOffsetCount> offsets{};
    std::size_t n = 0;
    for (const FieldPlace& place : fieldPlaces)
        for (int b = 0; b < place.width; ++b)
            offsets[n++] = place.recordOffset + b;
    std::sort(offsets.begin(), offsets.end());
    return offsets;
}();

// One past the highest offset the editor uses (the armour byte of the last
// record, 876). A shorter file lacks fields and is refused by the load.
inline constexpr std::size_t minimumSaveSize = fieldAddress(recordBase(characterCount - 1), fieldOffsets.back()) + 1;
static_assert(minimumSaveSize == 877, "a field past the armour byte changes which files the load takes");
static_assert(fieldOffsets.front() == 0 && fieldOffsets.back() == 32);
static_assert(std::adjacent_find(fieldOffsets.begin(), fieldOffsets.end()) == fieldOffsets.end(),
              "no two fields share a byte, so the merge order does not matter");

// magicBits: button names, by bit. Entry 8*j + b is bit value (1 << b) of
// record byte 12 + j. 召唤1 to 召唤6 are the summons.
inline constexpr std::array<const char*, 32> magicBitButtons{
    "魔法箭",    "爆炎",      "雷电",     "火球", "陨石",  "暴风雪", "龙卷风", "圣光",  "地震",  "回复1", "回复2",
    "部队回复1", "部队回复2", "催眠",     "禁魔", "防御1", "防御2",  "攻击1",  "攻击2", "沉默",  "传送",  "抗魔",
    "混乱",      "加速",      "再次行动", "虚弱", "召唤1", "召唤2",  "召唤3",  "召唤4", "召唤5", "召唤6",
};

// troopBits: troop-type button number (1 to 67) by bit; 0 marks the five bits
// that have no button. Entry [j][b] is bit value (1 << b) of record byte 20 + j.
//
// Buttons 23, 35 and 39 could be read from two different arrangements of
// three bits. The editor uses one, for reading and writing alike, so a bit
// read from a file always goes back into the same bit: value 1 of byte 23 is
// button 23, value 16 of byte 23 is button 35, value 1 of byte 24 is button 39.
inline constexpr std::array<std::array<int, 8>, 9> troopBitButtons{{
    {52, 0, 3, 2, 1, 4, 7, 6},
    {5, 8, 11, 10, 9, 12, 15, 14},
    {13, 16, 19, 18, 17, 22, 21, 20},
    {23, 34, 33, 32, 35, 38, 37, 36},
    {39, 43, 42, 41, 40, 64, 65, 66},
    {67, 45, 44, 47, 46, 49, 48, 51},
    {50, 26, 24, 25, 27, 30, 28, 29},
    {31, 53, 0, 55, 54, 57, 56, 59},
    {58, 62, 63, 61, 60, 0, 0, 0},
}};
inline constexpr int troopButtonCount = 67;

// Per byte of a bit field, the bits that have a button. A click or a command
// rebuilds these bits from the buttons; the others are the game's own data,
// which no control shows: they keep what the file holds.
inline constexpr std::array<std::uint8_t, magicByteCount> magicButtonMask = [] {
    std::array<std::uint8_t, magicByteCount> mask{};
    for (std::size_t bit = 0; bit < magicBitButtons.size(); ++bit)
        if (magicBitButtons[bit][0] != '\0')
            mask[bit / 8] = static_cast<std::uint8_t>(mask[bit / 8] | 1u << (bit % 8));
    return mask;
}();
inline constexpr std::array<std::uint8_t, troopByteCount> troopButtonMask = [] {
    std::array<std::uint8_t, troopByteCount> mask{};
    for (std::size_t j = 0; j < troopBitButtons.size(); ++j)
        for (std::size_t b = 0; b < 8; ++b)
            if (troopBitButtons[j][b] != 0)
                mask[j] = static_cast<std::uint8_t>(mask[j] | 1u << b);
    return mask;
}();

constexpr std::span<const std::uint8_t> bitsWithButtons(CharacterField field)
{
    return field == CharacterField::magicBits ? std::span<const std::uint8_t>(magicButtonMask)
                                              : std::span<const std::uint8_t>(troopButtonMask);
}

struct TroopBit {
    int byteIndex;      // 0 to 8, from record offset 20
    std::uint8_t mask;  // the bit's value
};

// Where troop-type button n (1 to 67) keeps its bit.
constexpr TroopBit troopBitOf(int button)
{
    if (button < 1)
        return {-1, 0};
    for (std::size_t j = 0; j < troopBitButtons.size(); ++j)
        for (std::size_t b = 0; b < 8; ++b)
            if (troopBitButtons[j][b] == button)
                return {static_cast<int>(j), static_cast<std::uint8_t>(1u << b)};
    return {-1, 0};
}

}  // namespace save

#pragma once
// Save images built byte by byte, and where a character's fields lie in them.

#include <cstdint>
#include <random>
#include <vector>

#include "save/layout.h"

namespace testsupport {

inline constexpr std::size_t fullSaveSize = 884;  // the eighteenth record ends at 883

// Every byte a plain function of its offset.
inline std::vector<std::uint8_t> patternedBytes(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t a = 0; a < size; ++a)
        bytes[a] = static_cast<std::uint8_t>((a * 37 + 11) & 0xFF);
    return bytes;
}

// Random bytes, the same for the same seed.
inline std::vector<std::uint8_t> randomBytes(std::size_t size, unsigned seed = 20261212)
{
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(byte(generator));
    return bytes;
}

inline std::size_t addressOf(int characterIndex, save::CharacterField field, int byteIndex = 0)
{
    return save::fieldAddress(save::recordBase(characterIndex), save::recordOffsetOf(field) + byteIndex);
}

inline std::uint8_t& fieldByte(std::vector<std::uint8_t>& bytes, int characterIndex, save::CharacterField field,
                               int byteIndex = 0)
{
    return bytes.at(addressOf(characterIndex, field, byteIndex));
}

// The patterned bytes as a save: a stage within the list, money 12340 and
// every character's shown numbers within their boxes' limits, so that showing
// a character changes none of them. Shorter than a save, only the pattern.
inline std::vector<std::uint8_t> sampleSave(std::size_t size = fullSaveSize)
{
    std::vector<std::uint8_t> bytes = patternedBytes(size);
    if (size < save::minimumSaveSize)
        return bytes;
    using save::CharacterField;
    for (int i = 0; i < save::characterCount; ++i) {
        const auto put = [&](CharacterField field, int value) {
            fieldByte(bytes, i, field) = static_cast<std::uint8_t>(value);
        };
        put(CharacterField::level, 1 + i % 10);
        put(CharacterField::experience, 10 * i);
        put(CharacterField::attack, 20 + i);
        put(CharacterField::defence, 30 + i);
        put(CharacterField::attackModifier, i);
        put(CharacterField::defenceModifier, 2 * i);
        put(CharacterField::magicPoints, 40 + i);
        put(CharacterField::weaponCode, i % 20);
        put(CharacterField::armourCode, i % 2 ? 20 + i % 16 : 0);
    }
    bytes[save::stageNumberOffset] = 5;
    bytes[save::moneyOffset] = 210;
    bytes[save::moneyOffset + 1] = 4;
    return bytes;
}

}  // namespace testsupport

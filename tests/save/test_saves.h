#pragma once
// Save images built byte by byte for the tests.

#include <cstdint>
#include <random>
#include <vector>

#include "save/layout.h"

namespace testsaves {

inline constexpr std::size_t fullSaveSize = 884;  // the eighteenth record ends at 883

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

}  // namespace testsaves

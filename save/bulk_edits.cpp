#include "save/bulk_edits.h"

#include <array>
#include <span>

#include "save/field_limits.h"

namespace save {
namespace {

template <std::size_t N>
using Bytes = std::array<int, N>;

enum class BitChange { all, none, invert };

template <std::size_t N>
void changeBits(EditingState& state, CharacterField field, int c, const std::array<std::uint8_t, N>& mask,
                BitChange change)
{
    Bytes<N> bytes{};
    for (std::size_t b = 0; b < N; ++b) {
        const int shown = displayedByte(state, field, c, static_cast<int>(b)).value_or(0);
        switch (change) {
        case BitChange::all:
            bytes[b] = mask[b];
            break;
        case BitChange::none:
            bytes[b] = 0;
            break;
        case BitChange::invert:
            bytes[b] = ~shown & mask[b];
            break;
        }
    }
    recordEdit(state, field, c, bytes);
}

void maxAttributes(EditingState& state, int c)
{
    for (const NumberLimit& limit : numberLimits)
        if (limit.field != CharacterField::experience)
            recordEdit(state, limit.field, c, limit.upperLimit);
}

void dropPending(EditingState& state, int c)
{
    const auto at = static_cast<std::size_t>(c);
    for (FieldEdits& edits : state.fieldEdits) {
        edits.flags.at(at) = false;
        for (PendingBytes& bytes : edits.bytes)
            bytes.at(at) = 0;
    }
}

}  // namespace

void applyCommand(EditingState& state, CharacterCommand command, int c)
{
    using F = CharacterField;
    switch (command) {
    case CharacterCommand::maxAttributes:
        return maxAttributes(state, c);
    case CharacterCommand::allMagic:
        return changeBits(state, F::magicBits, c, magicButtonMask, BitChange::all);
    case CharacterCommand::noMagic:
        return changeBits(state, F::magicBits, c, magicButtonMask, BitChange::none);
    case CharacterCommand::invertMagic:
        return changeBits(state, F::magicBits, c, magicButtonMask, BitChange::invert);
    case CharacterCommand::allTroops:
        return changeBits(state, F::troopBits, c, troopButtonMask, BitChange::all);
    case CharacterCommand::noTroops:
        return changeBits(state, F::troopBits, c, troopButtonMask, BitChange::none);
    case CharacterCommand::invertTroops:
        return changeBits(state, F::troopBits, c, troopButtonMask, BitChange::invert);
    }
}

const char* commandName(CharacterCommand command)
{
    for (const CommandWords& words : characterCommands)
        if (words.command == command)
            return words.name;
    return "";
}

void setToggle(EditingState& state, CharacterField field, int c, int byteIndex, std::uint8_t mask, bool on)
{
    const auto& buttons = field == CharacterField::magicBits ? std::span<const std::uint8_t>(magicButtonMask)
                                                             : std::span<const std::uint8_t>(troopButtonMask);
    std::array<int, maxFieldWidth> bytes{};
    for (int b = 0; b < widthOf(field); ++b) {
        const auto i = static_cast<std::size_t>(b);
        bytes[i] = displayedByte(state, field, c, b).value_or(0) & buttons[i];
        if (b == byteIndex)
            bytes[i] = on ? (bytes[i] | mask) : (bytes[i] & ~mask);
    }
    recordEdit(state, field, c, std::span<const int>(bytes.data(), static_cast<std::size_t>(widthOf(field))));
}

void applyCommandToAll(EditingState& state, CharacterCommand command)
{
    for (int c = 0; c < characterCount; ++c)
        applyCommand(state, command, c);
}

void revertCharacter(EditingState& state, int c)
{
    dropPending(state, c);
    // After an undo back past a Save the image may still hold the older
    // values; the character's fields come from the file itself.
    for (const FieldPlace& place : fieldPlaces)
        for (int b = 0; b < place.width; ++b) {
            const std::size_t address = fieldAddress(recordBase(c), place.recordOffset + b);
            if (address < state.saveImage.size() && address < state.fileBytes.size())
                state.saveImage[address] = state.fileBytes[address];
        }
}

void revertAll(EditingState& state)
{
    startAfresh(state);
    state.saveImage = state.fileBytes;
}

}  // namespace save

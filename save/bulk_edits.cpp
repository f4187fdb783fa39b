#include "save/bulk_edits.h"

#include <array>
#include <string_view>

#include "save/field_limits.h"

namespace save {
namespace {

template <std::size_t N>
using Bytes = std::array<int, N>;

// The bits that have a button, per byte of the field.
constexpr Bytes<magicByteCount> magicButtonMask = [] {
    Bytes<magicByteCount> mask{};
    for (std::size_t bit = 0; bit < magicBitButtons.size(); ++bit)
        if (!std::string_view(magicBitButtons[bit]).empty())
            mask[bit / 8] |= 1 << (bit % 8);
    return mask;
}();
constexpr Bytes<troopByteCount> troopButtonMask = [] {
    Bytes<troopByteCount> mask{};
    for (std::size_t j = 0; j < troopBitButtons.size(); ++j)
        for (std::size_t b = 0; b < 8; ++b)
            if (troopBitButtons[j][b] != 0)
                mask[j] |= 1 << b;
    return mask;
}();

enum class BitChange { all, none, invert };

template <std::size_t N>
void changeBits(EditingState& state, CharacterField field, int c, const Bytes<N>& mask, BitChange change)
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
        edits.flags.at(at) = 0;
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

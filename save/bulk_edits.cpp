/*
 * Turns character commands, toggle clicks and carried bits into pending edits through recordEdit,
 * and reverts one character or the whole state. Every bit-field change goes through
 * recordRebuiltBits: it reads each byte as displayed, lets a per-byte function change only the
 * bits that have buttons, and takes every other bit from fileBytes. Number fields go straight to
 * recordEdit at their upper limits. Reverting clears the pending flags and bytes, then copies the
 * file's bytes into saveImage.
 */
#include "save/bulk_edits.h"

#include <array>
#include <span>

#include "save/field_limits.h"

namespace save {
namespace {

// How changeBits rebuilds the bits that have buttons: set them all, clear them all, or flip each
// one from what is shown.
enum class BitChange { all, none, invert };

// Records a bit field rebuilt from its buttons: `fromButtons(byteIndex,
// shown)` gives each byte's bits that have a button; every other bit is kept
// as the file holds it (as last read or written). No control shows those
// bits, so the editor never changes them.
template <typename FromButtons>
void recordRebuiltBits(EditingState& state, CharacterField field, int c, FromButtons fromButtons)
{
    // One mask per byte of the field, with a bit set where a button shows that bit; it is read at
    // each of the field's widthOf(field) bytes.
    const std::span<const std::uint8_t> buttons = bitsWithButtons(field);
    // Sized for the widest field; only the first widthOf(field) entries are passed to recordEdit.
    std::array<int, maxFieldWidth> bytes{};
    for (int b = 0; b < widthOf(field); ++b) {
        const auto i = static_cast<std::size_t>(b);
        const std::size_t address = fieldAddress(recordBase(c), recordOffsetOf(field) + b);
        // A byte past the end of the file's bytes counts as 0, so its bits without buttons are
        // recorded as 0.
        const int inFile = address < state.fileBytes.size() ? state.fileBytes[address] : 0;
        const int shown = displayedByte(state, field, c, b).value_or(0);
        // Worked example, invert with buttons 0x0F, shown 0x05 and file 0xA3: ~0x05 masked to
        // 0x0A, file bits outside the mask 0xA0, recorded 0xAA. Masking the callback's result
        // stops invert's high bits from reaching bits without buttons.
        bytes[i] = (fromButtons(b, shown & buttons[i]) & buttons[i]) | (inFile & ~buttons[i]);
    }
    // The whole field goes to recordEdit in one call, one edit per field.
    recordEdit(state, field, c, std::span<const int>(bytes.data(), static_cast<std::size_t>(widthOf(field))));
}

void changeBits(EditingState& state, CharacterField field, int c, BitChange change)
{
    recordRebuiltBits(state, field, c, [change](int, int shown) {
        switch (change) {
        case BitChange::all:
            return 0xFF;
        case BitChange::none:
            return 0;
        case BitChange::invert:
            return ~shown;
        }
        // Reached by none of the three enum values; it lets the lambda return on every path.
        return shown;
    });
}

void maxAttributes(EditingState& state, int c)
{
    // Each limited field except experience is set to its upper limit; experience is not touched.
    for (const NumberLimit& limit : numberLimits)
        if (limit.field != CharacterField::experience)
            recordEdit(state, limit.field, c, limit.upperLimit);
}

void dropPending(EditingState& state, int c)
{
    // at() throws std::out_of_range for a character index outside the per-character arrays.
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
        return changeBits(state, F::magicBits, c, BitChange::all);
    case CharacterCommand::noMagic:
        return changeBits(state, F::magicBits, c, BitChange::none);
    case CharacterCommand::invertMagic:
        return changeBits(state, F::magicBits, c, BitChange::invert);
    case CharacterCommand::allTroops:
        return changeBits(state, F::troopBits, c, BitChange::all);
    case CharacterCommand::noTroops:
        return changeBits(state, F::troopBits, c, BitChange::none);
    case CharacterCommand::invertTroops:
        return changeBits(state, F::troopBits, c, BitChange::invert);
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
    // Only bits in `mask` of byte byteIndex change; the other bytes keep what is shown. A mask bit
    // without a button is dropped by recordRebuiltBits, so it changes nothing.
    recordRebuiltBits(state, field, c, [&](int b, int shown) {
        if (b != byteIndex)
            return shown;
        return on ? (shown | mask) : (shown & ~mask);
    });
}

void carryBits(EditingState& state, CharacterField field, int c, std::span<const std::uint8_t> values,
               std::span<const std::uint8_t> which)
{
    recordRebuiltBits(state, field, c, [&](int b, int shown) {
        const auto i = static_cast<std::size_t>(b);
        // Both spans are indexed by byte, so each needs at least widthOf(field) entries.
        return (shown & ~which[i]) | (values[i] & which[i]);
    });
}

void applyCommandToAll(EditingState& state, CharacterCommand command)
{
    // Each character in turn files its own pending edits.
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
            // Only addresses inside both the image and the file's bytes are copied; any other
            // address keeps what the image holds.
            if (address < state.saveImage.size() && address < state.fileBytes.size())
                state.saveImage[address] = state.fileBytes[address];
        }
}

void revertAll(EditingState& state)
{
    // startAfresh drops the pending edits; the image then becomes a full copy of the file's bytes,
    // its size included.
    startAfresh(state);
    state.saveImage = state.fileBytes;
}

}  // namespace save

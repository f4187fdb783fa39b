/*
 * Holds edits apart from the image until Save: recordEdit flags a character's field and stores its
 * bytes as pending, displayedByte shows a pending byte while the flag is set and the image byte
 * otherwise, and mergedImage writes flagged fields, money and stage into a copy. replaceImage and
 * startAfresh swap in a new file or drop all edits.
 */
#include "save/editing_state.h"

#include <stdexcept>

#include "save/money.h"

namespace save {
namespace {

// One template serves the const and non-const pendingBytes, so the width check is in one place:
// byte 1 of the one-byte level throws.
template <typename State>
auto& pendingOf(State& state, CharacterField field, int byteIndex)
{
    if (byteIndex < 0 || byteIndex >= widthOf(field))
        throw std::out_of_range("byte index beyond the field");
    return state.edits(field).bytes[static_cast<std::size_t>(byteIndex)];
}

std::size_t at(int characterIndex)
{
    return static_cast<std::size_t>(characterIndex);
}

// An address past the image's end is skipped, never appended.
void writeByte(std::vector<std::uint8_t>& image, std::size_t address, std::uint8_t value)
{
    if (address < image.size())
        image[address] = value;
}

}  // namespace

PendingBytes& pendingBytes(EditingState& state, CharacterField field, int byteIndex)
{
    return pendingOf(state, field, byteIndex);
}
const PendingBytes& pendingBytes(const EditingState& state, CharacterField field, int byteIndex)
{
    return pendingOf(state, field, byteIndex);
}

void recordEdit(EditingState& state, CharacterField field, int characterIndex, std::span<const int> values)
{
    editedFlags(state, field).at(at(characterIndex)) = true;
    // Stops at the field's width or the values' end: extra values are dropped, bytes without a
    // value keep their earlier pending byte, and 300 is stored as 44.
    for (int b = 0; b < widthOf(field) && static_cast<std::size_t>(b) < values.size(); ++b)
        pendingBytes(state, field, b).at(at(characterIndex)) =
            static_cast<std::uint8_t>(values[static_cast<std::size_t>(b)] & 0xFF);
}

void recordEdit(EditingState& state, CharacterField field, int characterIndex, int value)
{
    recordEdit(state, field, characterIndex, std::span<const int>(&value, 1));
}

std::optional<std::uint8_t> displayedByte(const EditingState& state, CharacterField field, int characterIndex,
                                          int byteIndex)
{
    if (editedFlags(state, field).at(at(characterIndex)))
        return pendingBytes(state, field, byteIndex).at(at(characterIndex));
    // Character 0's level, record offset 9, is image byte 165 + 9 - 1 = 173.
    const std::size_t address = fieldAddress(recordBase(characterIndex), recordOffsetOf(field) + byteIndex);
    if (address >= state.saveImage.size())
        return std::nullopt;
    return state.saveImage[address];
}

std::vector<std::uint8_t> mergedImage(const EditingState& state, const CampaignValues& campaign)
{
    std::vector<std::uint8_t> image = state.saveImage;
    if (state.stageEdited)
        writeByte(image, stageNumberOffset, static_cast<std::uint8_t>((campaign.stageSelection + 1) & 0xFF));
    if (state.moneyEdited) {
        const auto money = moneyBytes(campaign.money);
        writeByte(image, moneyOffset, money[0]);
        writeByte(image, moneyOffset + 1, money[1]);
    }
    for (int i = 0; i < characterCount; ++i) {
        for (const FieldPlace& place : fieldPlaces) {
            if (!editedFlags(state, place.field)[at(i)])
                continue;
            for (int b = 0; b < place.width; ++b)
                writeByte(image, fieldAddress(recordBase(i), place.recordOffset + b),
                          pendingBytes(state, place.field, b)[at(i)]);
        }
    }
    return image;
}

void replaceImage(EditingState& state, std::vector<std::uint8_t> fileBytes)
{
    state.saveImage = fileBytes;
    state.fileBytes = std::move(fileBytes);
}

void startAfresh(EditingState& state)
{
    std::vector<std::uint8_t> image = std::move(state.saveImage);
    std::vector<std::uint8_t> file = std::move(state.fileBytes);
    // Resetting the whole struct clears every flag and pending byte; image and file bytes are
    // moved out first so they survive.
    state = EditingState{};
    state.saveImage = std::move(image);
    state.fileBytes = std::move(file);
}

}  // namespace save

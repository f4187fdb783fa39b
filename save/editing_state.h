#pragma once
// Everything the editor remembers between two events: the save image and,
// per character and field, whether the field was edited and to what.
//
// An edit never goes into the image when it is made; it waits as a pending
// value with an edited flag until Save merges it.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "save/layout.h"

namespace save {

// Indexed by character.
using EditedFlags = std::array<bool, characterCount>;
using PendingBytes = std::array<std::uint8_t, characterCount>;

// The edits of one character field: per character, its flag and its bytes.
// A field uses the first widthOf(field) entries of `bytes`; the rest stay 0.
struct FieldEdits {
    EditedFlags flags{};
    std::array<PendingBytes, maxFieldWidth> bytes{};  // bytes[b][character]: byte b of the field

    friend bool operator==(const FieldEdits&, const FieldEdits&) = default;
};

struct EditingState {
    std::vector<std::uint8_t> saveImage;
    // What the save file held when the editor last read or wrote it: Save
    // compares the file with these bytes to notice another program's write.
    std::vector<std::uint8_t> fileBytes;

    std::array<FieldEdits, characterFieldCount> fieldEdits{};  // by CharacterField, as fieldPlaces

    bool moneyEdited = false;
    bool stageEdited = false;

    FieldEdits& edits(CharacterField field) { return fieldEdits[indexOf(field)]; }
    const FieldEdits& edits(CharacterField field) const { return fieldEdits[indexOf(field)]; }
};

// The campaign-wide values the player set: Save writes each one whose
// flag (moneyEdited, stageEdited) is set.
struct CampaignValues {
    int stageSelection = -1;  // index in the stage list; the stored number is one more
    int money = 0;            // as the money box shows it: ten times the stored value

    friend bool operator==(const CampaignValues&, const CampaignValues&) = default;
};

inline EditedFlags& editedFlags(EditingState& state, CharacterField field)
{
    return state.edits(field).flags;
}
inline const EditedFlags& editedFlags(const EditingState& state, CharacterField field)
{
    return state.edits(field).flags;
}
// byteIndex counts from the field's first byte, below the field's width
// (std::out_of_range otherwise).
PendingBytes& pendingBytes(EditingState& state, CharacterField field, int byteIndex = 0);
const PendingBytes& pendingBytes(const EditingState& state, CharacterField field, int byteIndex = 0);

// Records an edit of the character's field: sets its flag and stores every
// byte of the field (one value per byte, low eight bits kept).
void recordEdit(EditingState& state, CharacterField field, int characterIndex, std::span<const int> values);
void recordEdit(EditingState& state, CharacterField field, int characterIndex, int value);

// The byte to show: the pending value when the field was edited, otherwise
// the image byte; nothing when the image ends before the byte.
std::optional<std::uint8_t> displayedByte(const EditingState& state, CharacterField field, int characterIndex,
                                          int byteIndex = 0);

// The image with stage, money, then every set field of characters 0 to 17
// written in; the state is not touched. Never writes past the image's end.
std::vector<std::uint8_t> mergedImage(const EditingState& state, const CampaignValues& campaign);

// Takes a freshly read file as the image and as what the file holds.
void replaceImage(EditingState& state, std::vector<std::uint8_t> fileBytes);

// Clears every flag and pending value, as at program start.
void startAfresh(EditingState& state);

}  // namespace save

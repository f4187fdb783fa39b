#pragma once
// Everything the editor remembers between two events: the save image and,
// per character and field, whether the field was edited and to what.
//
// An edit never goes into the image when it is made; it waits as a pending
// value with an edited flag until Save merges it. Only a flag of exactly 1
// counts as set.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "save/layout.h"

namespace save {

using EditedFlags = std::array<int, characterCount>;
using PendingBytes = std::array<std::uint8_t, characterCount>;

struct EditingState {
    std::vector<std::uint8_t> saveImage;
    // What the save file held when the editor last read or wrote it: Save
    // compares the file with these bytes to notice another program's write.
    std::vector<std::uint8_t> fileBytes;

    EditedFlags classEdited{}, levelEdited{}, experienceEdited{}, attackEdited{}, defenceEdited{},
        attackModifierEdited{}, defenceModifierEdited{}, magicPointsEdited{}, magicEdited{}, troopEdited{},
        weaponEdited{}, armourEdited{};

    PendingBytes classPending{}, levelPending{}, experiencePending{}, attackPending{}, defencePending{},
        attackModifierPending{}, defenceModifierPending{}, magicPointsPending{}, weaponPending{}, armourPending{};
    std::array<PendingBytes, magicByteCount> magicPending{};  // record offsets 12 to 15
    std::array<PendingBytes, troopByteCount> troopPending{};  // record offsets 20 to 28

    int moneyEdited = 0;
    int stageEdited = 0;
};

// The campaign-wide values Save takes from the window when it runs.
struct CampaignValues {
    int stageSelection = -1;  // index in the stage list; the stored number is one more
    std::string moneyText;    // the money box's text
};

EditedFlags& editedFlags(EditingState& state, CharacterField field);
const EditedFlags& editedFlags(const EditingState& state, CharacterField field);
// byteIndex counts from the field's first byte; one-byte fields have only 0.
PendingBytes& pendingBytes(EditingState& state, CharacterField field, int byteIndex = 0);
const PendingBytes& pendingBytes(const EditingState& state, CharacterField field, int byteIndex = 0);

// Records an edit of the character's field: sets its flag and stores every
// byte of the field (one value per byte, low eight bits kept).
void recordEdit(EditingState& state, CharacterField field, int characterIndex, std::span<const int> values);
void recordEdit(EditingState& state, CharacterField field, int characterIndex, int value);

// The byte to show: the pending value when the flag is exactly 1, otherwise
// the image byte; nothing when the image ends before the byte.
std::optional<std::uint8_t> displayedByte(const EditingState& state, CharacterField field, int characterIndex,
                                          int byteIndex = 0);

// The image with stage, money, then every set field of characters 0 to 17
// written in; the state is not touched. Never writes past the image's end.
std::vector<std::uint8_t> mergedImage(const EditingState& state, const CampaignValues& campaign);

// Takes the merged image as the image. Clears nothing, so merging again
// writes the same bytes.
void mergeEdits(EditingState& state, const CampaignValues& campaign);

// Whether saving now would change the save file: the merged image differs
// from what the file holds as last read or written.
bool hasUnsavedEdits(const EditingState& state, const CampaignValues& campaign);

// Takes a freshly read file as the image and as what the file holds.
void replaceImage(EditingState& state, std::vector<std::uint8_t> fileBytes);

// Clears every flag and pending value, as at program start.
void startAfresh(EditingState& state);

}  // namespace save

#pragma once
// Commands that edit a whole character at once, and reverting pending edits.
// Each command files ordinary pending edits, as the controls do: nothing
// reaches the image before Save, every number stays within its box's limit,
// and a bit field is rebuilt the way its toggles rebuild it (a bit without a
// button becomes 0).

#include "save/editing_state.h"

namespace save {

enum class CharacterCommand {
    maxAttributes,  // level, attack, defence, both modifiers, magic points
    allMagic,
    noMagic,
    invertMagic,
    allTroops,
    noTroops,
    invertTroops,
};

void applyCommand(EditingState& state, CharacterCommand command, int characterIndex);
void applyCommandToAll(EditingState& state, CharacterCommand command);

// Drops the character's pending edits and takes its fields as the file holds
// them, so that it shows what Save would leave unchanged.
void revertCharacter(EditingState& state, int characterIndex);

// Drops every pending edit, money and stage included, and takes the file's
// bytes as the image.
void revertAll(EditingState& state);

}  // namespace save

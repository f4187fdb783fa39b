#pragma once
// Commands that edit a whole character at once, and reverting pending edits.
// Each command files ordinary pending edits, as the controls do: nothing
// reaches the image before Save, every number stays within its box's limit,
// and a bit field is rebuilt the way its toggles rebuild it (a bit without a
// button keeps what the file holds).

#include <array>
#include <cstdint>
#include <span>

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

// The character commands as the menus list them: the name (also the step's
// name in the status line) and the menu accelerator.
struct CommandWords {
    CharacterCommand command;
    const char* name;
    char key;
};
inline constexpr std::array<CommandWords, 7> characterCommands{{
    {CharacterCommand::maxAttributes, "属性全满", 'M'},
    {CharacterCommand::allMagic, "全部魔法与召唤", 'A'},
    {CharacterCommand::noMagic, "清除魔法与召唤", 'C'},
    {CharacterCommand::invertMagic, "反选魔法与召唤", 'I'},
    {CharacterCommand::allTroops, "全部兵种", 'T'},
    {CharacterCommand::noTroops, "清除兵种", 'R'},
    {CharacterCommand::invertTroops, "反选兵种", 'V'},
}};
const char* commandName(CharacterCommand command);

void applyCommand(EditingState& state, CharacterCommand command, int characterIndex);
void applyCommandToAll(EditingState& state, CharacterCommand command);

// A click on a toggle: the field is rebuilt from its buttons as shown, with
// the bit `mask` of byte `byteIndex` on or off.
void setToggle(EditingState& state, CharacterField field, int characterIndex, int byteIndex, std::uint8_t mask,
               bool on);

// Puts bits of `values` into a bit field of the character: of each byte,
// the bits in `which` that have a button; the other bits with a button stay
// as shown, those without one as the file holds them (as every click does).
void carryBits(EditingState& state, CharacterField field, int characterIndex, std::span<const std::uint8_t> values,
               std::span<const std::uint8_t> which);

// Drops the character's pending edits and takes its fields as the file holds
// them, so that it shows what Save would leave unchanged.
void revertCharacter(EditingState& state, int characterIndex);

// Drops every pending edit, money and stage included, and takes the file's
// bytes as the image.
void revertAll(EditingState& state);

}  // namespace save

#pragma once
// A character card: one character's values as a short Chinese text that a
// player can read, post in a chat, edit by hand and paste on a character of
// any save. One field a line, in the window's own words:
//
//   苍穹棋局2 人物卡
//   人物：艾尔文
//   职业：骑士长(3)
//   人物等级：10
//   ...
//   武器：圣剑
//   防具：龙鳞之铠
//   魔法与召唤：魔法箭 火球 英灵殿女战士
//   兵种：1 2 5 17
//
// Reading takes what a hand edit leaves: blank lines, full-width or
// half-width colons, blanks and digits, fields in any order, a field's short
// word ("攻击" for 人物攻击). A field left out is not changed. The 人物 line
// only says whose card it is. Anything else is refused with one sentence that
// names the line.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "save/editing_state.h"
#include "save/layout.h"

namespace save {

inline constexpr std::string_view cardTitle = "苍穹棋局2 人物卡";
inline constexpr std::string_view cardCharacterLabel = "人物";

// A character's fields, by CharacterField as fieldPlaces; a field uses its
// first widthOf(field) bytes.
using CharacterBytes = std::array<std::array<int, maxFieldWidth>, characterFieldCount>;

// What Save would write for the character: its shown values.
CharacterBytes shownCharacterBytes(const EditingState& state, int characterIndex);

// The card of a character showing `shown`.
std::string cardText(int characterIndex, const CharacterBytes& shown);

struct CharacterCard {
    std::string character;                         // the 人物 line's value; empty when left out
    std::array<int, characterFieldCount> lines{};  // the line giving each field, counted from 1; 0: left out
    CharacterBytes bytes{};
    // The class as named ("骑士长(3)", or "骑士长" when the name alone says
    // which): its code depends on the character it goes on. Empty when the
    // card gives the class as a code.
    std::string className;
};

struct CardReading {
    std::optional<CharacterCard> card;
    std::string problem;  // why the text is refused, when it is
};
CardReading readCard(std::string_view text);

struct CardFit {
    CharacterBytes values;  // the character's values with the card's in place
    std::string problem;    // a value the character cannot take, when there is one
};

// The card's values as character `characterIndex`, showing `shown`, would
// take them. A number outside its box's limits and a class, weapon or armour
// code that no list entry of the character carries are refused, unless the
// character shows that very value now (a value the file holds is kept, as
// the boxes keep it); the class is looked up in the character's own list.
CardFit fitCard(const CharacterCard& card, int characterIndex, const CharacterBytes& shown);

}  // namespace save

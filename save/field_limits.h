#pragma once
// The limits the editor keeps on typed numbers. While the player types, a
// number above its box's limit is cut to the limit at once; everything else
// stands as typed until the box is left, when it settles to the number the
// save will hold. The text shown is what gets stored.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "save/layout.h"

namespace save {

struct NumberLimit {
    CharacterField field;
    int lowerLimit;  // the level: a character is at least level 1
    int upperLimit;
};

// The seven per-character number boxes, in the order the view fills them.
inline constexpr std::array<NumberLimit, 7> numberLimits{{
    {CharacterField::level, 1, 10},
    {CharacterField::experience, 0, 255},
    {CharacterField::attack, 0, 99},
    {CharacterField::defence, 0, 99},
    {CharacterField::attackModifier, 0, 99},
    {CharacterField::defenceModifier, 0, 99},
    {CharacterField::magicPoints, 0, 99},
}};

// The money box shows ten times the stored value, which fits 15 bits: the
// save keeps money in steps of moneyStep up to moneyShownLimit.
inline constexpr int moneyStep = 10;
inline constexpr int moneyShownLimit = 327670;

// The limits of the field's number box; nothing for a field without one.
const NumberLimit* findNumberLimit(CharacterField field);
const NumberLimit& numberLimitOf(CharacterField field);

// While typing: the text that replaces `text` in a box with these limits, or
// nothing when the text may stand. Only a value above the limit is replaced,
// by the limit; an empty or too small value stands until the box is left.
// Nothing is done about a sign: the boxes take digits only, so a correction
// never has to rewrite what the player is typing.
std::optional<std::string> correctedNumberText(const NumberLimit& limit, std::string_view text);
std::optional<std::string> correctedMoneyText(std::string_view text);

// When the box is left: the value of `text` held to the limits, as the save
// will hold it ("" and "0" are "1" for the level). Money goes down to its step
// ("12345" is "12340", "5" is "0").
std::string settledNumberText(const NumberLimit& limit, std::string_view text);
std::string settledMoneyText(std::string_view text);

}  // namespace save

#pragma once
// The limits the editor keeps on typed numbers. A box whose text breaks its
// limit has the text replaced; the corrected text is what gets stored.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "save/layout.h"

namespace save {

struct NumberLimit {
    CharacterField field;
    int upperLimit;
    bool zeroBecomesOne;  // the level: a character is at least level 1
};

// The seven per-character number boxes, in the order the view fills them.
inline constexpr std::array<NumberLimit, 7> numberLimits{{
    {CharacterField::level, 10, true},
    {CharacterField::experience, 255, false},
    {CharacterField::attack, 99, false},
    {CharacterField::defence, 99, false},
    {CharacterField::attackModifier, 99, false},
    {CharacterField::defenceModifier, 99, false},
    {CharacterField::magicPoints, 99, false},
}};

// The money box shows ten times the stored value, which fits 15 bits.
inline constexpr int moneyShownLimit = 327670;

const NumberLimit& numberLimitOf(CharacterField field);

// The text that replaces `text` in a box with these limits, or nothing when
// the text may stand. Values above the limit become the limit, and for the
// level 0 becomes "1". Nothing is done about a sign: the boxes take digits
// only, so a correction never has to rewrite what the player is typing.
std::optional<std::string> correctedNumberText(const NumberLimit& limit, std::string_view text);
std::optional<std::string> correctedMoneyText(std::string_view text);

}  // namespace save

/*
 * Backs the number boxes: corrected replaces a value above the upper limit while typing, held
 * clamps to both limits when the box is left, and settled money is then cut down to moneyStep.
 */
#include "save/field_limits.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "save/text_functions.h"

namespace save {
namespace {

std::optional<std::string> corrected(int upperLimit, std::string_view text)
{
    if (textToInteger(text) > upperLimit)
        return std::to_string(upperLimit);
    return std::nullopt;
}

std::int32_t held(std::string_view text, int lowerLimit, int upperLimit)
{
    // For the level, "0" becomes 1 and "300" becomes 10.
    return std::clamp(textToInteger(text), std::int32_t{lowerLimit}, std::int32_t{upperLimit});
}

}  // namespace

const NumberLimit* findNumberLimit(CharacterField field)
{
    for (const NumberLimit& limit : numberLimits)
        if (limit.field == field)
            return &limit;
    return nullptr;
}

const NumberLimit& numberLimitOf(CharacterField field)
{
    if (const NumberLimit* limit = findNumberLimit(field))
        return *limit;
    // Callers that may meet a field without a box use findNumberLimit and its null instead.
    throw std::out_of_range("field has no number box");
}

std::optional<std::string> correctedNumberText(const NumberLimit& limit, std::string_view text)
{
    return corrected(limit.upperLimit, text);
}

std::optional<std::string> correctedMoneyText(std::string_view text)
{
    return corrected(moneyShownLimit, text);
}

std::string settledNumberText(const NumberLimit& limit, std::string_view text)
{
    return std::to_string(held(text, limit.lowerLimit, limit.upperLimit));
}

std::string settledMoneyText(std::string_view text)
{
    const std::int32_t money = held(text, 0, moneyShownLimit);
    // "12345" gives 12345 - 5 = 12340; "400000" is first held to 327670, already a whole step.
    return std::to_string(money - money % moneyStep);
}

}  // namespace save

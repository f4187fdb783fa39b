#include "save/field_limits.h"

#include <stdexcept>

#include "save/text_functions.h"

namespace save {
namespace {

std::optional<std::string> corrected(int upperLimit, bool zeroBecomesOne, std::string_view text)
{
    const std::int32_t value = textToInteger(text);
    if (value > upperLimit)
        return std::to_string(upperLimit);
    if (zeroBecomesOne && value == 0)
        return "1";
    return std::nullopt;
}

}  // namespace

const NumberLimit& numberLimitOf(CharacterField field)
{
    for (const NumberLimit& limit : numberLimits)
        if (limit.field == field)
            return limit;
    throw std::out_of_range("field has no number box");
}

std::optional<std::string> correctedNumberText(const NumberLimit& limit, std::string_view text)
{
    return corrected(limit.upperLimit, limit.zeroBecomesOne, text);
}

std::optional<std::string> correctedMoneyText(std::string_view text)
{
    return corrected(moneyShownLimit, false, text);
}

}  // namespace save

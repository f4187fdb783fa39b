#include <gtest/gtest.h>

#include "save/field_limits.h"

using save::CharacterField;

TEST(FieldLimits, CorrectedTexts)
{
    const auto& level = save::numberLimitOf(CharacterField::level);
    const auto& experience = save::numberLimitOf(CharacterField::experience);
    const auto& attack = save::numberLimitOf(CharacterField::attack);
    const struct {
        const save::NumberLimit& limit;
        const char* typed;
        std::optional<std::string> corrected;
    } cases[] = {
        {level, "12", "10"},
        // The lower limit waits until the box is left: the player who clears
        // the level to type 7 sees neither a 1 nor, after the 7, a 17.
        {level, "0", std::nullopt},
        {level, "", std::nullopt},
        {level, "7", std::nullopt},
        {experience, "300", "255"},
        {experience, "255", std::nullopt},
        {attack, "100", "99"},
        {attack, "-5", std::nullopt},
        {attack, "ab", std::nullopt},
        {attack, "0", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(save::correctedNumberText(c.limit, c.typed), c.corrected) << c.typed;

    EXPECT_EQ(save::correctedMoneyText("655350"), "327670");
    // A sign is the boxes' business (they take digits only): a correction that
    // rewrote "-1" as "0" while the player typed on would give "02340".
    EXPECT_EQ(save::correctedMoneyText("-12340"), std::nullopt);
    EXPECT_EQ(save::correctedMoneyText("327670"), std::nullopt);
}

TEST(FieldLimits, SettledTexts)
{
    const auto& level = save::numberLimitOf(CharacterField::level);
    const auto& experience = save::numberLimitOf(CharacterField::experience);
    const struct {
        const save::NumberLimit& limit;
        const char* typed;
        const char* settled;
    } cases[] = {
        {level, "", "1"},    {level, "0", "1"},     {level, "007", "7"},
        {level, "12", "10"}, {experience, "", "0"}, {experience, "0300", "255"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(save::settledNumberText(c.limit, c.typed), c.settled) << c.typed;

    const std::pair<const char*, const char*> money[] = {
        {"12345", "12340"}, {"5", "0"}, {"", "0"}, {"10", "10"}, {"999999", "327670"}, {"327679", "327670"},
    };
    for (const auto& [typed, settled] : money)
        EXPECT_EQ(save::settledMoneyText(typed), settled) << typed;
}

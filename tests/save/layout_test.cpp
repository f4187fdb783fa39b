/*
 * Pins the save layout: where each field of the 18 character records lies, which bit each troop
 * button owns, and how money is stored. addressOf and recordBase give byte addresses,
 * troopBitButtons and troopBitOf map buttons to a troop byte and mask, and moneyText and
 * moneyBytesFromText read and write the two money bytes.
 */
#include <gtest/gtest.h>

#include <set>

#include "save/layout.h"
#include "save/money.h"
#include "support/sample_save.h"

using save::CharacterField;
using testsupport::addressOf;

TEST(Layout, FieldAddressesOfFirstAndLastRecord)
{
    struct Case {
        CharacterField field;
        std::size_t first;  // in record 0
    };
    const Case cases[] = {
        {CharacterField::classCode, 164},       {CharacterField::magicPoints, 166},
        {CharacterField::experience, 167},      {CharacterField::attack, 168},
        {CharacterField::defence, 169},         {CharacterField::attackModifier, 171},
        {CharacterField::defenceModifier, 172}, {CharacterField::level, 173},
        {CharacterField::magicBits, 176},       {CharacterField::troopBits, 184},
        {CharacterField::weaponCode, 195},      {CharacterField::armourCode, 196},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(addressOf(0, c.field), c.first);
        // Records lie 40 bytes apart: record 17 starts 17 × 40 = 680 bytes after record 0.
        EXPECT_EQ(addressOf(17, c.field), c.first + 680);
    }
    EXPECT_EQ(addressOf(0, CharacterField::magicBits, 3), 179u);
    EXPECT_EQ(addressOf(0, CharacterField::troopBits, 8), 192u);
    EXPECT_EQ(addressOf(17, CharacterField::armourCode), 876u);
    EXPECT_EQ(save::recordBase(2), 245);
    // Multi-byte fields use consecutive offsets. magicBits takes 12 to 15 (addresses 176–179), and
    // troopBits takes 20 to 28, nine bytes, so its index 8 lands at 184 + 8 = 192.
    const std::array<int, 23> offsets{0,  2,  3,  4,  5,  7,  8,  9,  12, 13, 14, 15,
                                      20, 21, 22, 23, 24, 25, 26, 27, 28, 31, 32};
    EXPECT_EQ(save::fieldOffsets, offsets);
}

TEST(Layout, EveryTroopButtonHasExactlyOneBitAndFiveBitsHaveNone)
{
    std::set<int> buttons;
    int bitsWithoutButton = 0;
    // Each troop bit holds one button number, with 0 for a bit no button uses. 67 buttons plus 5
    // unused bits make up the bits counted here.
    for (const auto& byte : save::troopBitButtons)
        for (const int button : byte) {
            if (button == 0)
                ++bitsWithoutButton;
            else
                EXPECT_TRUE(buttons.insert(button).second) << "button " << button << " twice";
        }
    EXPECT_EQ(bitsWithoutButton, 5);
    EXPECT_EQ(buttons.size(), 67u);
    EXPECT_EQ(*buttons.begin(), 1);
    EXPECT_EQ(*buttons.rbegin(), 67);
    // The three buttons whose bits the editor chose.
    EXPECT_EQ(save::troopBitOf(23).byteIndex, 3);
    EXPECT_EQ(save::troopBitOf(23).mask, 1);
    EXPECT_EQ(save::troopBitOf(35).byteIndex, 3);
    EXPECT_EQ(save::troopBitOf(35).mask, 16);
    EXPECT_EQ(save::troopBitOf(39).byteIndex, 4);
    EXPECT_EQ(save::troopBitOf(39).mask, 1);
    EXPECT_EQ(save::troopBitOf(52).mask, 1);
    // byteIndex counts from the first troop byte, and -1 marks a button with no bit.
    EXPECT_EQ(save::troopBitOf(0).byteIndex, -1);
}

TEST(Money, ShownAsTenTimesTheStoredValueAndWrittenBack)
{
    std::vector<std::uint8_t> image(save::minimumSaveSize);
    const struct {
        std::uint8_t low, high;
        const char* shown;
    } stored[] = {{210, 4, "12340"}, {0, 0, "00"}, {255, 255, "655350"}};
    for (const auto& s : stored) {
        // Money is stored low byte first at 130, and the shown value is the stored number followed
        // by a 0. For example, 4 × 256 + 210 = 1234 shows as "12340", and 0 shows as "00".
        image[130] = s.low;
        image[131] = s.high;
        EXPECT_EQ(save::moneyText(image), s.shown);
    }

    const struct {
        const char* shown;
        std::array<std::uint8_t, 2> bytes;
    } written[] = {
        {"12340", {210, 4}}, {"12345", {210, 4}},    {"00", {0, 0}},        {"0", {0, 0}},
        {"", {0, 0}},        {"327670", {255, 127}}, {"-12340", {46, 252}},
    };
    // Writing drops the last digit, so "12345" stores 1234 just as "12340" does, and "327670"
    // stores 32767 as {255, 127}.
    for (const auto& w : written)
        EXPECT_EQ(save::moneyBytesFromText(w.shown), w.bytes) << w.shown;
}

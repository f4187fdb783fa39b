/*
 * Compares two edit snapshots, and compares the editing state with the bytes last read from the
 * file. Each field byte is read through displayedByte, and a missing value counts as 0.
 * charactersChangedBetween and singleFieldChange walk every character and every field place,
 * stopping once the answer is known. describeChange reports money first, then stage, then the one
 * changed field. That field is formatted either as an arrow between value texts or as one named
 * bit toggle.
 */
#include "save/pending_changes.h"

#include <array>
#include <optional>
#include <utility>

#include "save/game_tables.h"
#include "save/money.h"

namespace save {
namespace {

int shown(const EditSnapshot& snapshot, CharacterField field, int c, int byteIndex = 0)
{
    // Because a missing byte reads as 0, a byte absent on one side equals a 0 on the other.
    return displayedByte(snapshot.edits, field, c, byteIndex).value_or(0);
}

bool fieldDiffers(const EditSnapshot& a, const EditSnapshot& b, CharacterField field, int c)
{
    // Each of the field's widthOf bytes is checked, and the first mismatch ends the scan.
    for (int byte = 0; byte < widthOf(field); ++byte)
        if (shown(a, field, c, byte) != shown(b, field, c, byte))
            return true;
    return false;
}

struct FieldChange {
    int character;
    CharacterField field;
};

// The one character field that differs, when exactly one does.
std::optional<FieldChange> singleFieldChange(const EditSnapshot& before, const EditSnapshot& after)
{
    std::optional<FieldChange> found;
    for (int c = 0; c < characterCount; ++c)
        for (const FieldPlace& place : fieldPlaces)
            if (fieldDiffers(before, after, place.field, c)) {
                // A second differing field, whether of the same character or another, gives
                // nullopt. With no difference, found stays empty, so that also gives nullopt.
                if (found)
                    return std::nullopt;
                found = FieldChange{c, place.field};
            }
    return found;
}

// The entry text carrying `value`, or the number itself.
std::string entryText(const std::vector<ComboEntry>& entries, int value)
{
    for (const ComboEntry& entry : entries)
        if (entry.value == value)
            return entry.text;
    return std::to_string(value);
}

std::string valueText(CharacterField field, int c, int value)
{
    // Class names come from that character's own list, because classEntries takes c. Weapon and
    // armour lists are shared. Every other field is shown as its number.
    switch (field) {
    case CharacterField::classCode:
        return entryText(classEntries(tableLines(), c), value);
    case CharacterField::weaponCode:
        return entryText(weaponEntries(tableLines()), value);
    case CharacterField::armourCode:
        return entryText(armourEntries(tableLines()), value);
    default:
        return std::to_string(value);
    }
}

// The name of the one bit that differs, "选中" or "取消" before it; empty
// when more than one does.
std::string bitChange(const EditSnapshot& before, const EditSnapshot& after, CharacterField field, int c)
{
    std::string change;
    for (int byte = 0; byte < widthOf(field); ++byte) {
        // The XOR leaves exactly the bits that flipped in this byte.
        const int differing = shown(before, field, c, byte) ^ shown(after, field, c, byte);
        for (int bit = 0; bit < 8; ++bit) {
            if (!(differing & (1 << bit)))
                continue;
            // A second flipped bit anywhere in the field returns empty, so several toggles fall
            // back to the field word alone.
            if (!change.empty())
                return {};
            // The bit's position counts across bytes: byte 1, bit 2 is entry 10 of
            // magicBitButtons. Troop bits are looked up by byte and bit instead.
            const auto entry = static_cast<std::size_t>(8 * byte + bit);
            const std::string name = field == CharacterField::magicBits
                ? std::string(magicBitButtons[entry])
                : troopTypeNumber(troopBitButtons[static_cast<std::size_t>(byte)][static_cast<std::size_t>(bit)]);
            // The prefix follows the after value: a bit now set is "选中", and a bit now clear is
            // "取消".
            change = (shown(after, field, c, byte) & (1 << bit) ? "选中" : "取消") + name;
        }
    }
    return change;
}

std::string arrow(const std::string& from, const std::string& to)
{
    return from + "→" + to;
}

}  // namespace

int shownMoney(const EditingState& state, const CampaignValues& campaign)
{
    // Once the player has edited the money, the campaign value wins. Otherwise the image is read,
    // but only if it holds both money bytes.
    if (state.moneyEdited)
        return campaign.money;
    return state.saveImage.size() >= moneyOffset + moneyWidth ? moneyShown(state.saveImage) : 0;
}

int shownStage(const EditingState& state, const CampaignValues& campaign)
{
    if (state.stageEdited)
        return campaign.stageSelection;
    // The byte holds the stage number, starting at 1, and the index is one less: a stored 3 shows
    // as index 2. describeChange adds the 1 back for the text.
    return stageNumberOffset < state.saveImage.size() ? state.saveImage[stageNumberOffset] - 1 : -1;
}

bool characterChangesFile(const EditingState& state, int c)
{
    for (const FieldPlace& place : fieldPlaces)
        for (int b = 0; b < place.width; ++b) {
            const std::size_t address = fieldAddress(recordBase(c), place.recordOffset + b);
            const auto saved = displayedByte(state, place.field, c, b);
            // A byte counts only when it has a displayed value and its address lies inside
            // fileBytes. Bytes without a value, or past the file's end, never mark a change.
            if (saved && address < state.fileBytes.size() && *saved != state.fileBytes[address])
                return true;
        }
    return false;
}

std::vector<int> charactersChangedBetween(const EditSnapshot& before, const EditSnapshot& after)
{
    std::vector<int> changed;
    for (int c = 0; c < characterCount; ++c)
        for (const FieldPlace& place : fieldPlaces)
            if (fieldDiffers(before, after, place.field, c)) {
                changed.push_back(c);
                // Breaking after the first differing field lists each character once. Because c
                // counts upward, the result comes out ascending.
                break;
            }
    return changed;
}

std::string describeChange(const EditSnapshot& before, const EditSnapshot& after)
{
    const int moneyBefore = shownMoney(before.edits, before.campaign);
    const int moneyAfter = shownMoney(after.edits, after.campaign);
    const int stageBefore = shownStage(before.edits, before.campaign);
    const int stageAfter = shownStage(after.edits, after.campaign);
    const bool moneyChanged = moneyBefore != moneyAfter;
    const bool stageChanged = stageBefore != stageAfter;
    const auto field = singleFieldChange(before, after);
    // Each bool adds 0 or 1, so exactly one kind must differ. Money and stage changing together
    // gives empty. So do two field changes, since singleFieldChange then returns none and the sum
    // is 0.
    if (moneyChanged + stageChanged + field.has_value() != 1)
        return {};
    if (moneyChanged)
        return std::string(moneyWord) + " " + arrow(std::to_string(moneyBefore), std::to_string(moneyAfter));
    if (stageChanged)
        return std::string(stageWord) + " " + arrow(std::to_string(stageBefore + 1), std::to_string(stageAfter + 1));

    const auto [c, f] = *field;
    std::string change = wordOf(f);
    // Bit fields name the single toggle rather than showing an arrow between raw bytes.
    if (f == CharacterField::magicBits || f == CharacterField::troopBits) {
        // One toggle is named; several are only the field.
        if (std::string bit = bitChange(before, after, f, c); !bit.empty())
            change = std::move(bit);
    } else {
        // Only byte 0 of the field is turned into a value, for example "攻击 55→99".
        change += " " + arrow(valueText(f, c, shown(before, f, c)), valueText(f, c, shown(after, f, c)));
    }
    return change + "（" + characterName(c) + "）";
}

}  // namespace save

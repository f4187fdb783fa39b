// Takes any text as a character card a player pastes (人物 › 粘贴人物) on a
// character of a save. The input: a byte naming the character, a byte of
// flags (bit 0: the save holds that character's attack and level outside
// their boxes' limits, as a file may), then the text.
//
// A refused card changes nothing. A card taken is one undo step that
// changes only that character: each number the card gives is within its
// box's limits or the value the character showed, each class, weapon and
// armour one of the character's lists holds or the value it showed, the
// magic and troop bits without a button stay as they were; undo gives the
// document before it back, redo the document after. The character's card
// then pasted again changes nothing.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "save/character_card.h"
#include "save/field_limits.h"
#include "save/game_tables.h"
#include "save/save_document.h"
#include "support/sample_save.h"

namespace {

using save::CharacterField;

std::vector<save::CharacterBytes> everyCharacter(const save::SaveDocument& document)
{
    std::vector<save::CharacterBytes> all;
    for (int c = 0; c < save::characterCount; ++c)
        all.push_back(save::shownCharacterBytes(document.state(), c));
    return all;
}

bool listHolds(const std::vector<save::ComboEntry>& entries, int value)
{
    return std::any_of(entries.begin(), entries.end(), [value](const save::ComboEntry& e) { return e.value == value; });
}

// Whether a field's new value is one the character may take after a paste.
bool mayTake(CharacterField field, int character, int value, int before)
{
    if (value == before)
        return true;
    if (const save::NumberLimit* limit = save::findNumberLimit(field))
        return value >= limit->lowerLimit && value <= limit->upperLimit;
    switch (field) {
    case CharacterField::classCode:
        return listHolds(save::classEntries(save::tableLines(), character), value);
    case CharacterField::weaponCode:
        return listHolds(save::weaponEntries(save::tableLines()), value);
    case CharacterField::armourCode:
        return listHolds(save::armourEntries(save::tableLines()), value);
    default:
        return true;
    }
}

void checkTaken(int character, const save::CharacterBytes& before, const save::CharacterBytes& after)
{
    for (const save::FieldPlace& place : save::fieldPlaces) {
        const std::size_t i = save::indexOf(place.field);
        if (place.field == CharacterField::magicBits || place.field == CharacterField::troopBits) {
            const std::span<const std::uint8_t> buttons = save::bitsWithButtons(place.field);
            for (std::size_t b = 0; b < buttons.size(); ++b)
                FUZZ_CHECK((after[i][b] & ~buttons[b] & 0xFF) == (before[i][b] & ~buttons[b] & 0xFF));
            continue;
        }
        for (int b = 0; b < place.width; ++b) {
            const auto at = static_cast<std::size_t>(b);
            FUZZ_CHECK(after[i][at] >= 0 && after[i][at] <= 255);
        }
        FUZZ_CHECK(mayTake(place.field, character, after[i][0], before[i][0]));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int character = data[0] % save::characterCount;
    std::vector<std::uint8_t> file = testsupport::sampleSave();
    if (data[1] & 1) {
        testsupport::fieldByte(file, character, CharacterField::attack) = 150;
        testsupport::fieldByte(file, character, CharacterField::level) = 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

    // Reading alone: a card or a sentence, never both, never neither.
    const save::CardReading reading = save::readCard(text);
    FUZZ_CHECK(reading.card.has_value() == reading.problem.empty());

    save::SaveDocument document;
    FUZZ_CHECK(document.load(file, "save.dat").has_value());
    document.showCharacter(character);
    const std::vector<std::uint8_t> bytesBefore = document.bytesToSave();
    const std::vector<save::CharacterBytes> before = everyCharacter(document);
    const std::string undoBefore = document.undoName();

    const save::PasteOutcome pasted = document.pasteCard(text);
    const std::vector<save::CharacterBytes> after = everyCharacter(document);
    if (!pasted.refusal.empty()) {
        FUZZ_CHECK(document.bytesToSave() == bytesBefore);
        FUZZ_CHECK(after == before);
        FUZZ_CHECK(document.undoName() == undoBefore);
        return 0;
    }
    FUZZ_CHECK(reading.card.has_value());
    for (int c = 0; c < save::characterCount; ++c)
        if (c != character)
            FUZZ_CHECK(after[static_cast<std::size_t>(c)] == before[static_cast<std::size_t>(c)]);
    const auto c = static_cast<std::size_t>(character);
    checkTaken(character, before[c], after[c]);
    // Only the character's own fields change in the file Save would write.
    const std::vector<std::uint8_t> bytesAfter = document.bytesToSave();
    FUZZ_CHECK(bytesAfter.size() == bytesBefore.size());
    for (std::size_t a = 0; a < bytesAfter.size(); ++a)
        if (bytesAfter[a] != bytesBefore[a]) {
            bool inRecord = false;
            for (const int offset : save::fieldOffsets)
                inRecord = inRecord || a == save::fieldAddress(save::recordBase(character), offset);
            FUZZ_CHECK(inRecord);
        }
    if (after[c] != before[c]) {
        document.undo();
        FUZZ_CHECK(document.bytesToSave() == bytesBefore);
        document.redo();
        FUZZ_CHECK(document.bytesToSave() == bytesAfter);
    }
    // The character's own card, pasted back, changes nothing.
    const save::PasteOutcome again = document.pasteCard(document.characterCard());
    FUZZ_CHECK(again.refusal.empty());
    FUZZ_CHECK(document.bytesToSave() == bytesAfter);
    return 0;
}

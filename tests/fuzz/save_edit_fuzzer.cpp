// Takes any bytes as a save file, loads it as the editor does, applies a
// script of edits as the window makes them and saves: Save must change
// exactly the edited fields to exactly their pending values, keep every other
// byte and the length, and give the same bytes when run twice.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

#include "edit_script.h"
#include "save/editing_state.h"
#include "save/field_limits.h"
#include "save/layout.h"
#include "save/money.h"
#include "save/text_functions.h"
#include "support/sample_save.h"
#include "support/same_state.h"

namespace {

using save::CharacterField;
using testsupport::addressOf;

[[noreturn]] void fail(const char* what, int line)
{
    std::fprintf(stderr, "save_edit_fuzzer.cpp:%d: broken: %s\n", line, what);
    std::abort();
}
#define FUZZ_CHECK(condition) ((condition) ? void() : fail(#condition, __LINE__))

// Every address Save may write: stage, money and the fields of every record.
const std::array<bool, save::minimumSaveSize>& fieldAddresses()
{
    static const std::array<bool, save::minimumSaveSize> addresses = [] {
        std::array<bool, save::minimumSaveSize> all{};
        all[save::stageNumberOffset] = all[save::moneyOffset] = all[save::moneyOffset + 1] = true;
        for (int c = 0; c < save::characterCount; ++c)
            for (int offset : save::fieldOffsets)
                all[save::fieldAddress(save::recordBase(c), offset)] = true;
        return all;
    }();
    return addresses;
}

// What the edits should have left pending, kept apart from the editing state.
struct Expected {
    std::map<std::size_t, std::uint8_t> fieldBytes;  // by address, for every edited character field
    std::optional<int> stageSelection;
    std::optional<std::string> moneyText;
};

struct Run {
    std::vector<std::uint8_t> file;
    save::EditingState state;
    save::CampaignValues campaign;
    Expected expected;

    void edit(CharacterField field, int character, std::span<const int> values)
    {
        save::recordEdit(state, field, character, values);
        for (int b = 0; b < save::widthOf(field); ++b)
            expected.fieldBytes[addressOf(character, field, b)] =
                static_cast<std::uint8_t>(values[static_cast<std::size_t>(b)] & 0xFF);
    }

    // A number box: it takes digits only (minus, letters and blanks are
    // refused as they are typed), and a correction writes the box, which runs
    // the handler again; leaving the box settles it (the level's "0" becomes
    // "1"); the value is read from what stands.
    void typeNumber(int character, int box, const std::string& typed)
    {
        const save::NumberLimit& limit = save::numberLimits[static_cast<std::size_t>(box) % save::numberLimits.size()];
        std::string shown;
        for (const char ch : typed)
            if (ch >= '0' && ch <= '9')
                shown += ch;
        for (int round = 0; round < 3; ++round)
            shown = save::correctedNumberText(limit, shown).value_or(shown);
        FUZZ_CHECK(!save::correctedNumberText(limit, shown));
        shown = save::settledNumberText(limit, shown);
        const int value = save::textToInteger(shown);
        FUZZ_CHECK(value >= limit.lowerLimit && value <= limit.upperLimit);
        edit(limit.field, character, std::span<const int>(&value, 1));
    }

    void typeMoney(const std::string& typed)
    {
        const std::string typedShown = save::correctedMoneyText(typed).value_or(typed);
        FUZZ_CHECK(!save::correctedMoneyText(typedShown));
        const std::string shown = save::settledMoneyText(typedShown);
        campaign.moneyText = shown;
        state.moneyEdited = 1;
        expected.moneyText = shown;
    }

    void chooseStage(int selection)
    {
        campaign.stageSelection = selection;
        state.stageEdited = 1;
        expected.stageSelection = selection;
    }

    void checkPending() const
    {
        for (int c = 0; c < save::characterCount; ++c)
            for (const save::FieldPlace& place : save::fieldPlaces) {
                const bool edited = expected.fieldBytes.count(addressOf(c, place.field, 0)) > 0;
                FUZZ_CHECK(save::editedFlags(state, place.field)[static_cast<std::size_t>(c)] == (edited ? 1 : 0));
                for (int b = 0; b < place.width; ++b) {
                    const std::size_t address = addressOf(c, place.field, b);
                    const auto shown = save::displayedByte(state, place.field, c, b);
                    if (edited) {
                        const std::uint8_t value = expected.fieldBytes.at(address);
                        FUZZ_CHECK(save::pendingBytes(state, place.field, b)[static_cast<std::size_t>(c)] == value);
                        FUZZ_CHECK(shown == value);
                    } else if (address < state.saveImage.size()) {
                        FUZZ_CHECK(shown == state.saveImage[address]);
                    } else {
                        FUZZ_CHECK(!shown);
                    }
                }
            }
    }

    void saveAndCheck()
    {
        save::mergeEdits(state, campaign);
        checkPending();

        std::vector<std::uint8_t> wanted = file;
        const auto put = [&](std::size_t address, std::uint8_t value) {
            FUZZ_CHECK(address < save::minimumSaveSize && fieldAddresses()[address]);
            if (address < wanted.size())
                wanted[address] = value;
        };
        if (expected.stageSelection)
            put(save::stageNumberOffset, static_cast<std::uint8_t>((*expected.stageSelection + 1) & 0xFF));
        if (expected.moneyText) {
            const auto money = save::moneyBytesFromText(*expected.moneyText);
            put(save::moneyOffset, money[0]);
            put(save::moneyOffset + 1, money[1]);
        }
        for (const auto& [address, value] : expected.fieldBytes)
            put(address, value);
        // Same length, every other byte kept, every edited field exactly its pending value.
        FUZZ_CHECK(state.saveImage == wanted);

        save::EditingState again = state;
        save::mergeEdits(again, campaign);
        FUZZ_CHECK(again.saveImage == state.saveImage);
        FUZZ_CHECK(testsupport::samePendingEdits(again, state));
    }

    void play(fuzzscript::Reader& script)
    {
        using fuzzscript::Op;
        std::uint8_t op = 0, character = 0, box = 0, fieldIndex = 0;
        int value = 0;
        std::string text;
        std::vector<int> values;
        while (script.byte(op)) {
            const auto which = static_cast<Op>(op % fuzzscript::opCount);
            if (which == Op::merge) {
                saveAndCheck();
                continue;
            }
            if (which == Op::money) {
                if (!script.text(text))
                    break;
                typeMoney(text);
                continue;
            }
            if (which == Op::stage) {
                if (!script.i16(value))
                    break;
                chooseStage(value);
                continue;
            }
            if (!script.byte(character))
                break;
            const int c = character % save::characterCount;
            bool complete = true;
            switch (which) {
            case Op::number:
                complete = script.byte(box) && script.text(text);
                if (complete)
                    typeNumber(c, box, text);
                break;
            case Op::field: {
                complete = script.byte(fieldIndex);
                if (!complete)
                    break;
                const save::FieldPlace& place = save::fieldPlaces[fieldIndex % save::characterFieldCount];
                values.assign(static_cast<std::size_t>(place.width), 0);
                for (int& v : values)
                    complete = complete && script.i16(v);
                if (complete)
                    edit(place.field, c, values);
                break;
            }
            default:
                break;
            }
            if (!complete)
                break;
        }
        saveAndCheck();
    }
};

// The editor as the player left it: a save loaded, a few edits pending.
save::EditingState previousState()
{
    save::EditingState state;
    save::replaceImage(state, testsupport::sampleSave());
    save::recordEdit(state, CharacterField::attack, 3, 55);
    state.moneyEdited = 1;
    return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzscript::Reader input(std::span<const std::uint8_t>(data, size));
    Run run;
    run.file = input.file();

    // The load refuses a file too short to hold every field and changes
    // nothing; it takes a whole one with every pending edit gone.
    save::EditingState window = previousState();
    const save::EditingState before = window;
    if (!save::loadFile(window, run.file)) {
        FUZZ_CHECK(run.file.size() < save::minimumSaveSize);
        FUZZ_CHECK(testsupport::sameState(window, before));
        // Merging into a short image must still stay inside it.
        save::replaceImage(run.state, run.file);
    } else {
        FUZZ_CHECK(run.file.size() >= save::minimumSaveSize);
        FUZZ_CHECK(testsupport::samePendingEdits(window, save::EditingState{}));
        FUZZ_CHECK(window.saveImage == run.file && window.fileBytes == run.file);
        // The money shown writes back as the bytes it was read from.
        const auto money = save::moneyBytesFromText(save::moneyText(window.saveImage));
        FUZZ_CHECK(money[0] == run.file[save::moneyOffset] && money[1] == run.file[save::moneyOffset + 1]);
        run.state = std::move(window);
    }
    run.play(input);
    return 0;
}

// Takes any bytes as a save file and opens it in a save document, then plays
// a script of the player's actions as the same document operations the
// window calls (typing, leaving a box, choosing, toggles, commands, reverts,
// Save, undo, redo, a reload). Every Save must keep the length and every byte
// that is no field's, hold each edited number within its box's limits, and
// give the same bytes when run twice; undoing every step must come back to
// the loaded file, and redoing them to the same bytes again.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "edit_script.h"
#include "fuzz_check.h"
#include "save/editing_state.h"
#include "save/field_limits.h"
#include "save/layout.h"
#include "save/money.h"
#include "save/save_document.h"
#include "support/sample_save.h"
#include "support/same_state.h"

namespace {

using save::CharacterField;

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

// A number box takes digits only: the rest is refused as it is typed.
std::string digitsOf(const std::string& typed)
{
    std::string digits;
    for (const char ch : typed)
        if (ch >= '0' && ch <= '9')
            digits += ch;
    return digits;
}

struct Run {
    std::vector<std::uint8_t> loaded;  // the file as last loaded
    std::vector<std::uint8_t> onDisk;  // the file as last loaded or saved
    save::SaveDocument document;
    std::size_t steps = 0;  // operations since the load, at most the steps the history holds

    void saveAndCheck()
    {
        document.settle();
        const std::vector<std::uint8_t> written = document.bytesToSave();
        FUZZ_CHECK(written.size() == loaded.size());
        for (std::size_t a = 0; a < written.size(); ++a)
            if (a >= save::minimumSaveSize || !fieldAddresses()[a])
                FUZZ_CHECK(written[a] == loaded[a]);
        // Each number the player edited is within its box's limits.
        const save::EditingState& state = document.state();
        for (int c = 0; c < save::characterCount; ++c)
            for (const save::NumberLimit& limit : save::numberLimits)
                if (save::editedFlags(state, limit.field)[static_cast<std::size_t>(c)]) {
                    const int value = written[testsupport::addressOf(c, limit.field)];
                    FUZZ_CHECK(value >= limit.lowerLimit && value <= limit.upperLimit);
                }
        document.markSaved(written);
        onDisk = written;
        FUZZ_CHECK(!document.saveWouldChangeFile());
        FUZZ_CHECK(document.bytesToSave() == written);
    }

    // Undo to the load gives the loaded file back; redo gives the bytes of now.
    void walkBackAndForth()
    {
        document.settle();
        const std::vector<std::uint8_t> now = document.bytesToSave();
        std::size_t undone = 0;
        while (document.canUndo()) {
            document.undo();
            ++undone;
        }
        if (steps < save::UndoHistory::stepLimit) {
            FUZZ_CHECK(document.bytesToSave() == loaded);
            FUZZ_CHECK(testsupport::samePendingEdits(document.state(), save::EditingState{}));
        }
        for (std::size_t i = 0; i < undone; ++i)
            document.redo();
        FUZZ_CHECK(document.bytesToSave() == now);
    }

    void field(int c, const save::FieldPlace& place, const std::vector<int>& values)
    {
        document.showCharacter(c);
        switch (place.field) {
        case CharacterField::classCode:
        case CharacterField::weaponCode:
        case CharacterField::armourCode:
            document.choose(place.field, values[0]);
            break;
        case CharacterField::magicBits:
            document.setMagic((values[0] & 0xFFFF) % 32, values[1] & 1);
            break;
        case CharacterField::troopBits:
            document.setTroop(1 + (values[0] & 0xFFFF) % save::troopButtonCount, values[1] & 1);
            break;
        default:
            document.typeNumber(place.field, std::to_string(values[0] & 0xFFFF));
            break;
        }
    }

    // The edits put on a file another program wrote are one step: undone,
    // the file as it wrote it; redone, the edits on top again.
    void rebase(std::size_t position, std::uint8_t value)
    {
        std::vector<std::uint8_t> newer = onDisk;
        newer[position % newer.size()] = value;
        FUZZ_CHECK(document.rebase(newer).has_value());
        FUZZ_CHECK(document.fileBytes() == newer);
        const std::vector<std::uint8_t> rebased = document.bytesToSave();
        FUZZ_CHECK(document.canUndo() || rebased == newer);
        if (document.canUndo()) {
            document.undo();
            FUZZ_CHECK(document.bytesToSave() == newer);
            FUZZ_CHECK(!document.canUndo());
            document.redo();
        }
        FUZZ_CHECK(document.bytesToSave() == rebased);
        loaded = onDisk = newer;
        steps = 0;
    }

    void play(fuzzscript::Reader& script)
    {
        using fuzzscript::Op;
        std::uint8_t op = 0, character = 0, argument = 0;
        int value = 0;
        std::string text;
        std::vector<int> values;
        while (script.byte(op)) {
            const auto which = static_cast<Op>(op % fuzzscript::opCount);
            ++steps;
            bool complete = true;
            switch (which) {
            case Op::merge:
                saveAndCheck();
                break;
            case Op::leave:
                document.settle();
                break;
            case Op::undo:
                document.undo();
                break;
            case Op::redo:
                document.redo();
                break;
            case Op::revertAll:
                document.revertAll();
                break;
            case Op::reload:
                loaded = onDisk;
                document.load(loaded, document.path());
                steps = 0;
                break;
            case Op::rebase:
                if ((complete = script.i16(value) && script.byte(argument)))
                    rebase(static_cast<std::size_t>(value & 0xFFFF), argument);
                break;
            case Op::money:
                if ((complete = script.text(text)))
                    document.typeMoney(digitsOf(text));
                break;
            case Op::stage:
                if ((complete = script.i16(value)))
                    document.chooseStage(value);
                break;
            case Op::number:
                if ((complete = script.byte(character) && script.byte(argument) && script.text(text))) {
                    document.showCharacter(character % save::characterCount);
                    document.typeNumber(save::numberLimits[argument % save::numberLimits.size()].field, digitsOf(text));
                }
                break;
            case Op::field: {
                complete = script.byte(character) && script.byte(argument);
                if (!complete)
                    break;
                const save::FieldPlace& place = save::fieldPlaces[argument % save::characterFieldCount];
                values.assign(static_cast<std::size_t>(std::max(place.width, 2)), 0);
                for (int& v : values)
                    complete = complete && script.i16(v);
                if (complete)
                    field(character % save::characterCount, place, values);
                break;
            }
            case Op::command:
                if ((complete = script.byte(character) && script.byte(argument))) {
                    document.showCharacter(character % save::characterCount);
                    document.runCommand(
                        save::characterCommands[(argument / 2) % save::characterCommands.size()].command, argument & 1);
                }
                break;
            case Op::revertCharacter:
                if ((complete = script.byte(character))) {
                    document.showCharacter(character % save::characterCount);
                    document.revertCharacter();
                }
                break;
            }
            if (!complete)
                break;
        }
        saveAndCheck();
        walkBackAndForth();
    }
};

// A file too short for every field is refused, and merging edits into such an
// image still stays inside it.
void checkShortFile(const std::vector<std::uint8_t>& file)
{
    save::SaveDocument document;
    const auto before = document.load(testsupport::sampleSave(), "save.dat");
    FUZZ_CHECK(before.has_value());
    document.typeNumber(CharacterField::attack, "55");
    const save::EditingState state = document.state();
    FUZZ_CHECK(!document.load(file, "short.dat"));
    FUZZ_CHECK(testsupport::sameState(document.state(), state));
    FUZZ_CHECK(document.path() == "save.dat");

    save::EditingState shortImage;
    save::replaceImage(shortImage, file);
    for (int c = 0; c < save::characterCount; ++c)
        for (const save::FieldPlace& place : save::fieldPlaces)
            save::recordEdit(shortImage, place.field, c, std::vector<int>(static_cast<std::size_t>(place.width), c));
    shortImage.moneyEdited = shortImage.stageEdited = true;
    FUZZ_CHECK(save::mergedImage(shortImage, {3, 12340}).size() == file.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzscript::Reader input(std::span<const std::uint8_t>(data, size));
    Run run;
    run.loaded = run.onDisk = input.file();
    if (run.loaded.size() < save::minimumSaveSize) {
        checkShortFile(run.loaded);
        return 0;
    }
    const auto loaded = run.document.load(run.loaded, "save.dat");
    FUZZ_CHECK(loaded && !loaded->saveWouldChangeFile);
    FUZZ_CHECK(run.document.state().saveImage == run.loaded && run.document.fileBytes() == run.loaded);
    // The money shown writes back as the bytes it was read from.
    const auto money = save::moneyBytes(save::moneyShown(run.loaded));
    FUZZ_CHECK(money[0] == run.loaded[save::moneyOffset] && money[1] == run.loaded[save::moneyOffset + 1]);
    run.play(input);
    return 0;
}

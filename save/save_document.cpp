#include "save/save_document.h"

#include <algorithm>
#include <array>
#include <span>
#include <cassert>
#include <utility>

#include "save/character_card.h"
#include "save/field_limits.h"
#include "save/game_tables.h"
#include "save/money.h"
#include "save/pending_changes.h"
#include "save/text_functions.h"

namespace save {
namespace {

// Whether Save would write the same from both: every value shown is the same.
bool showTheSame(const EditSnapshot& a, const EditSnapshot& b)
{
    return charactersChangedBetween(a, b).empty() &&
        shownMoney(a.edits, a.campaign) == shownMoney(b.edits, b.campaign) &&
        shownStage(a.edits, a.campaign) == shownStage(b.edits, b.campaign);
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator)
{
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : std::string(separator)) + part;
    return text;
}

std::string inParentheses(int characterIndex)
{
    return "（" + characterName(characterIndex) + "）";
}

}  // namespace

std::optional<ChangeReport> SaveDocument::load(std::vector<std::uint8_t> fileBytes, std::string path)
{
    if (fileBytes.size() < minimumSaveSize)
        return std::nullopt;
    state_ = EditingState{};
    replaceImage(state_, std::move(fileBytes));
    campaign_ = {};
    typing_.reset();
    history_.startFresh(snapshot());
    path_ = std::move(path);
    loaded_ = true;
    ++fileRevision_;
    return reported({});
}

std::optional<RebaseOutcome> SaveDocument::rebase(std::vector<std::uint8_t> newer)
{
    if (!loaded_ || newer.size() < minimumSaveSize)
        return std::nullopt;
    settleTyping();
    // What the player changed is every value shown that the file did not
    // hold when last read or written, whichever step made it: an edit, or an
    // undo back past a Save. Edits already saved change nothing.
    const std::vector<std::uint8_t> base = state_.fileBytes;
    const std::vector<std::uint8_t> mine = bytesToSave();
    const auto changedByPlayer = [&](std::size_t at, std::size_t width) {
        return !std::equal(mine.begin() + static_cast<std::ptrdiff_t>(at),
                           mine.begin() + static_cast<std::ptrdiff_t>(at + width),
                           base.begin() + static_cast<std::ptrdiff_t>(at));
    };
    const int shownCharacter = shownCharacter_;
    load(newer, path_);
    shownCharacter_ = shownCharacter;

    // A number outside its box's limits is no edit the player could make:
    // it stays as the newer file holds it, and is named.
    std::vector<std::string> leftOut;
    ChangeReport rebased = edit(std::string(rebaseStepName), [&] {
        if (changedByPlayer(moneyOffset, moneyWidth)) {
            if (const int money = moneyShown(mine); money <= moneyShownLimit) {
                state_.moneyEdited = true;
                campaign_.money = money;
            } else {
                leftOut.push_back(std::string(moneyWord) + " " + std::to_string(money));
            }
        }
        if (changedByPlayer(stageNumberOffset, 1)) {
            state_.stageEdited = true;
            campaign_.stageSelection = mine[stageNumberOffset] - 1;
        }
        // A number or a choice the player changed is theirs whole; of the
        // spell and troop bits, only the bits with a button they changed, so
        // that what the other program changed beside them stays.
        for (int c = 0; c < characterCount; ++c)
            for (const FieldPlace& place : fieldPlaces) {
                const std::size_t at = fieldAddress(recordBase(c), place.recordOffset);
                if (!changedByPlayer(at, static_cast<std::size_t>(place.width)))
                    continue;
                if (place.field == CharacterField::magicBits || place.field == CharacterField::troopBits) {
                    std::array<std::uint8_t, maxFieldWidth> changed{};
                    for (std::size_t b = 0; b < static_cast<std::size_t>(place.width); ++b)
                        changed[b] = static_cast<std::uint8_t>(mine[at + b] ^ base[at + b]);
                    carryBits(state_, place.field, c, std::span(mine).subspan(at, changed.size()), changed);
                } else if (const NumberLimit* limit = findNumberLimit(place.field);
                           limit && (mine[at] < limit->lowerLimit || mine[at] > limit->upperLimit)) {
                    leftOut.push_back(std::string(place.word) + " " + std::to_string(mine[at]) + inParentheses(c));
                } else {
                    recordEdit(state_, place.field, c, mine[at]);
                }
            }
    });
    return RebaseOutcome{rebased, joined(leftOut, "、")};
}

int SaveDocument::shown(CharacterField field, int byteIndex) const
{
    return displayedByte(state_, field, shownCharacter_, byteIndex).value_or(0);
}

std::string SaveDocument::numberText(CharacterField field) const
{
    if (typing_ && typing_->field == field && typing_->character == shownCharacter_)
        return typing_->text;
    return std::to_string(shown(field));
}

std::string SaveDocument::moneyText() const
{
    if (typing_ && !typing_->field)
        return typing_->text;
    return std::to_string(shownMoney(state_, campaign_));
}

int SaveDocument::stageIndex() const
{
    return shownStage(state_, campaign_);
}

bool SaveDocument::outsideLimits(CharacterField field) const
{
    if (!loaded_ || editedFlags(state_, field).at(static_cast<std::size_t>(shownCharacter_)))
        return false;
    const NumberLimit& limit = numberLimitOf(field);
    const int value = shown(field);
    return value < limit.lowerLimit || value > limit.upperLimit;
}

bool SaveDocument::moneyOutsideLimits() const
{
    return loaded_ && !state_.moneyEdited && shownMoney(state_, campaign_) > moneyShownLimit;
}

bool SaveDocument::characterChangesFile(int characterIndex) const
{
    return loaded_ && save::characterChangesFile(state_, characterIndex);
}

bool SaveDocument::saveWouldChangeFile() const
{
    return loaded_ && mergedImage(state_, campaign_) != state_.fileBytes;
}

ChangeReport SaveDocument::showCharacter(int characterIndex)
{
    if (characterIndex < 0 || characterIndex >= characterCount)
        return {};
    std::string settled = settleTyping();
    shownCharacter_ = characterIndex;
    return reported(std::move(settled));
}

ChangeReport SaveDocument::typeNumber(CharacterField field, std::string_view text)
{
    if (!loaded_)
        return {};
    return typed(field, correctedNumberText(numberLimitOf(field), text).value_or(std::string(text)));
}

ChangeReport SaveDocument::typeMoney(std::string_view text)
{
    if (!loaded_)
        return {};
    return typed(std::nullopt, correctedMoneyText(text).value_or(std::string(text)));
}

ChangeReport SaveDocument::typed(std::optional<CharacterField> field, std::string text)
{
    if (typing_ && (typing_->field != field || typing_->character != shownCharacter_))
        settleTyping();
    if (!typing_)
        typing_ = Typing{field, shownCharacter_, {}, false};
    typing_->text = std::move(text);
    return enterTyped();
}

ChangeReport SaveDocument::enterTyped()
{
    // The step runs from the entry before the typing began to the value now.
    const EditSnapshot start = typing_->stepOpen ? history_.beforePresent() : history_.present();
    // What is typed counts as what leaving the box makes of it ("" is 1 for
    // the level, money 12345 is 12340): the step and the status never name a
    // value Save would not write.
    const std::string settled = typing_->field ? settledNumberText(numberLimitOf(*typing_->field), typing_->text)
                                               : settledMoneyText(typing_->text);
    const int value = textToInteger(settled);
    if (typing_->field) {
        recordEdit(state_, *typing_->field, typing_->character, value);
    } else {
        campaign_.money = value;
        state_.moneyEdited = true;
    }
    // Typed back to what it showed, the box holds no edit: nothing is written.
    if (showTheSame(start, snapshot()))
        restoreSnapshot(state_, campaign_, start);
    std::string name = describeChange(start, snapshot());
    if (typing_->stepOpen) {
        typing_->stepOpen = history_.mergeIntoPresent(snapshot(), name);
    } else {
        typing_->stepOpen = history_.fileStep(snapshot(), name);
    }
    return reported(typing_->stepOpen ? std::move(name) : std::string());
}

std::string SaveDocument::settleTyping()
{
    if (!typing_)
        return {};
    const std::string settled = typing_->field ? settledNumberText(numberLimitOf(*typing_->field), typing_->text)
                                               : settledMoneyText(typing_->text);
    std::string name;
    if (settled != typing_->text) {
        typing_->text = settled;
        name = enterTyped().status;
    }
    typing_.reset();
    return name;
}

ChangeReport SaveDocument::settle()
{
    std::string name = settleTyping();
    return reported(std::move(name));
}

ChangeReport SaveDocument::choose(CharacterField field, int value)
{
    return edit(std::string(), [&] { recordEdit(state_, field, shownCharacter_, value); });
}

ChangeReport SaveDocument::chooseStage(int index)
{
    return edit(std::string(), [&] {
        campaign_.stageSelection = index;
        state_.stageEdited = true;
    });
}

ChangeReport SaveDocument::setMagic(int bit, bool on)
{
    return edit(std::string(), [&] {
        setToggle(state_, CharacterField::magicBits, shownCharacter_, bit / 8,
                  static_cast<std::uint8_t>(1u << (bit % 8)), on);
    });
}

ChangeReport SaveDocument::setTroop(int button, bool on)
{
    const TroopBit bit = troopBitOf(button);
    if (bit.byteIndex < 0)
        return {};
    return edit(std::string(),
                [&] { setToggle(state_, CharacterField::troopBits, shownCharacter_, bit.byteIndex, bit.mask, on); });
}

ChangeReport SaveDocument::runCommand(CharacterCommand command, bool onEveryCharacter)
{
    if (onEveryCharacter)
        return edit(std::string("对全部人物：") + commandName(command), [&] { applyCommandToAll(state_, command); });
    return edit(commandName(command) + inParentheses(shownCharacter_),
                [&] { applyCommand(state_, command, shownCharacter_); });
}

ChangeReport SaveDocument::maximiseMoney()
{
    return edit("金钱最大", [&] {
        campaign_.money = moneyShownLimit;
        state_.moneyEdited = true;
    });
}

ChangeReport SaveDocument::revertCharacter()
{
    return edit("还原此人物" + inParentheses(shownCharacter_), [&] { save::revertCharacter(state_, shownCharacter_); });
}

ChangeReport SaveDocument::revertAll()
{
    return edit("还原全部", [&] {
        save::revertAll(state_);
        campaign_ = {};
    });
}

std::string SaveDocument::characterCard() const
{
    return loaded_ ? cardText(shownCharacter_, shownCharacterBytes(state_, shownCharacter_)) : std::string();
}

PasteOutcome SaveDocument::pasteCard(std::string_view text)
{
    if (!loaded_)
        return {{}, "没有读取存档，无处粘贴人物。"};
    const CardReading reading = readCard(text);
    if (!reading.card)
        return {reported({}), reading.problem};
    const CharacterCard& card = *reading.card;
    // Checked before the box being typed in settles, so that a refusal changes nothing.
    if (std::string problem = fitCard(card, shownCharacter_, shownCharacterBytes(state_, shownCharacter_)).problem;
        !problem.empty())
        return {reported({}), std::move(problem)};
    return {edit("粘贴人物" + inParentheses(shownCharacter_),
                 [&] {
                     const CharacterBytes shown = shownCharacterBytes(state_, shownCharacter_);
                     const CardFit fit = fitCard(card, shownCharacter_, shown);
                     for (const FieldPlace& place : fieldPlaces) {
                         const auto& values = fit.values[indexOf(place.field)];
                         if (values != shown[indexOf(place.field)])
                             recordEdit(state_, place.field, shownCharacter_,
                                        std::span<const int>(values.data(), static_cast<std::size_t>(place.width)));
                     }
                 }),
            {}};
}

ChangeReport SaveDocument::undo()
{
    return walk(false);
}

ChangeReport SaveDocument::redo()
{
    return walk(true);
}

ChangeReport SaveDocument::walk(bool forward)
{
    if (!loaded_)
        return {};
    const EditSnapshot before = snapshot();
    // The typing in a box settles into its own step first, so that every
    // step undo and redo walk holds settled values: undo takes it back whole.
    settleTyping();
    const std::optional<std::string> name = forward ? history_.redo() : history_.undo();
    if (!name)
        return reported({});
    restoreSnapshot(state_, campaign_, history_.present());
    // The character the step changed comes into view.
    const std::vector<int> changed = charactersChangedBetween(before, history_.present());
    if (!changed.empty() && std::find(changed.begin(), changed.end(), shownCharacter_) == changed.end())
        shownCharacter_ = changed.front();
    return reported((forward ? "已重做：" : "已撤销：") + *name);
}

std::vector<std::uint8_t> SaveDocument::bytesToSave() const
{
    return mergedImage(state_, campaign_);
}

ChangeReport SaveDocument::markSaved(std::vector<std::uint8_t> written)
{
    if (!loaded_)
        return {};
    settleTyping();
    state_.fileBytes = std::move(written);
    ++fileRevision_;
    return reported({});
}

ChangeReport SaveDocument::markSavedAs(std::vector<std::uint8_t> written, std::string path)
{
    if (!loaded_)
        return {};
    path_ = std::move(path);
    return markSaved(std::move(written));
}

template <typename Change>
ChangeReport SaveDocument::edit(std::string name, Change change)
{
    if (!loaded_)
        return {};
    // A number still being typed is a step of its own, before this one.
    settleTyping();
    const EditSnapshot start = snapshot();
    change();
    if (name.empty()) {
        // A choice of what is shown already (the same entry, the same stage) is no edit.
        if (showTheSame(start, snapshot()))
            restoreSnapshot(state_, campaign_, start);
        name = describeChange(start, snapshot());
    }
    if (!history_.fileStep(snapshot(), name))
        name.clear();
    return reported(std::move(name));
}

ChangeReport SaveDocument::reported(std::string status) const
{
    // The history's present entry is the state: an undo always lands where
    // the player left it.
    assert(!loaded_ || sameEdits(snapshot(), history_.present()));
    return {saveWouldChangeFile(), std::move(status)};
}

}  // namespace save

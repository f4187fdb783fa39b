#pragma once
// The save being edited, as one document: the loaded image, the pending
// edits, money and stage, the undo history, the save's path and the
// character shown. Every player action is one operation of it,
// and the window only shows what it holds and forwards events to it.
//
// Each operation leaves the present undo entry equal to the state and
// returns what it changed. Showing a character files nothing: a number
// outside its box's limits stays as the file holds it until the player edits
// that box.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "save/bulk_edits.h"
#include "save/editing_state.h"
#include "save/layout.h"
#include "save/undo_history.h"

namespace save {

// The step that puts pending edits back on a file another program wrote.
inline constexpr std::string_view rebaseStepName = "把修改放到新的存档上";

// What one operation leaves for the window to show; the window draws the
// rest from the document itself.
struct ChangeReport {
    bool saveWouldChangeFile = false;  // after the operation
    // For the status line: the step made, undone or redone; empty when the
    // operation made none.
    std::string status;
};

// A rebase: what changed, and in words the values shown that it left as
// the newer file holds them; empty when it carried every one.
struct RebaseOutcome {
    ChangeReport report;
    std::string leftOut;
};

// A character card put on the shown character: what changed, or why the card
// was refused (then nothing changed).
struct PasteOutcome {
    ChangeReport report;
    std::string refusal;
};

class SaveDocument {
public:
    // Loading, reloading and restoring: takes a freshly read file as the save
    // being edited, every pending edit gone, and starts a new history. A file
    // too short to hold every field is refused: nothing, and nothing changes.
    std::optional<ChangeReport> load(std::vector<std::uint8_t> fileBytes, std::string path);

    // The file changed on disk since it was read: takes `newer` as the file,
    // as load() does, and puts what the player changed (every value shown
    // that the file did not hold when last read or written, an edit undone
    // after a Save included) on top of it as one step that undo takes back:
    // each number, money, stage and choice whole, and of the spell and troop
    // bits only those with a button the player changed; the rest is the newer
    // file's. A number outside its box's limits is left out and named.
    // Nothing when no save is loaded or `newer` is refused.
    std::optional<RebaseOutcome> rebase(std::vector<std::uint8_t> newer);

    bool isLoaded() const { return loaded_; }
    const std::string& path() const { return path_; }
    // Goes up each time the file behind the document is read (load,
    // rebase), written (markSaved) or becomes another (markSavedAs): a view
    // of the file on disk, or of its kept versions, draws again when it does.
    std::uint64_t fileRevision() const { return fileRevision_; }
    const EditingState& state() const { return state_; }
    // What the file holds as last read or written.
    const std::vector<std::uint8_t>& fileBytes() const { return state_.fileBytes; }

    // What the window shows.
    int shownCharacter() const { return shownCharacter_; }
    int shown(CharacterField field, int byteIndex = 0) const;  // of the shown character
    // The text of a number box: what is being typed in it, else its value.
    std::string numberText(CharacterField field) const;
    std::string moneyText() const;
    int stageIndex() const;
    // A value outside its box's limits, shown and kept as the file holds it.
    bool outsideLimits(CharacterField field) const;
    bool moneyOutsideLimits() const;
    bool characterChangesFile(int characterIndex) const;
    bool saveWouldChangeFile() const;
    bool canUndo() const { return loaded_ && history_.canUndo(); }
    bool canRedo() const { return loaded_ && history_.canRedo(); }
    // The steps undo and redo would take, as the menu names them; empty when none.
    std::string undoName() const { return loaded_ ? history_.undoName() : std::string(); }
    std::string redoName() const { return loaded_ ? history_.redoName() : std::string(); }

    // The player's actions. Without a save loaded, each changes nothing.
    ChangeReport showCharacter(int characterIndex);
    // Typing in a number box: `text` is what the box holds now. A value above
    // the limit is cut to it at once; the rest stands until the box is left.
    // The typing in one box and its settling are one step.
    ChangeReport typeNumber(CharacterField field, std::string_view text);
    ChangeReport typeMoney(std::string_view text);
    // The box being typed in is left (Enter, Tab, a click elsewhere, Save):
    // it settles to what the save will hold (the level at least 1, money
    // down to its step). Nothing when no box is being typed in.
    ChangeReport settle();
    ChangeReport choose(CharacterField field, int value);  // class, weapon or armour
    ChangeReport chooseStage(int index);
    ChangeReport setMagic(int bit, bool on);     // bit 8*j + b of the spells
    ChangeReport setTroop(int button, bool on);  // troop-type button 1 to 67
    ChangeReport runCommand(CharacterCommand command, bool onEveryCharacter);
    ChangeReport maximiseMoney();
    ChangeReport revertCharacter();
    ChangeReport revertAll();
    // The shown character as a card (save/character_card.h); empty without a save.
    std::string characterCard() const;
    // A card's values on the shown character, as one step named
    // "粘贴人物（艾尔文）"; a field the card leaves out stays as shown.
    PasteOutcome pasteCard(std::string_view cardText);
    ChangeReport undo();
    ChangeReport redo();

    // Save: the bytes to write (settle first), then, once they are written,
    // markSaved with them.
    std::vector<std::uint8_t> bytesToSave() const;
    ChangeReport markSaved(std::vector<std::uint8_t> written);
    // 另存为: the bytes were written to `path`, which is the save from now on
    // (the undo history goes on).
    ChangeReport markSavedAs(std::vector<std::uint8_t> written, std::string path);

private:
    struct Typing {
        std::optional<CharacterField> field;  // none: the money box
        int character = 0;
        std::string text;
        bool stepOpen = false;  // the present step is this typing's and takes its next keys
    };

    EditSnapshot snapshot() const { return snapshotOf(state_, campaign_); }
    // Files what changed since `before` as one step; a typing step is
    // merged into while it is open.
    // An edit of its own step named `name` (described from what changed when empty).
    template <typename Change>
    ChangeReport edit(std::string name, Change change);
    ChangeReport typed(std::optional<CharacterField> field, std::string text);
    // Enters the typed text's value and files it into the typing's step.
    ChangeReport enterTyped();
    // Settles the box being typed in; the name of the step it changed, if any.
    std::string settleTyping();
    ChangeReport walk(bool forward);
    // The report of an operation that left the state as it is now.
    ChangeReport reported(std::string status) const;

    EditingState state_;
    CampaignValues campaign_;
    UndoHistory history_;
    std::optional<Typing> typing_;
    std::string path_;
    bool loaded_ = false;
    std::uint64_t fileRevision_ = 0;
    int shownCharacter_ = 0;
};

}  // namespace save

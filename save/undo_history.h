#pragma once
// Undo and redo over the pending edits, as plain values. An entry is all
// that the player can change (the image with the pending edits, money and
// stage); a step leads from one entry to the next. What the file holds is no
// part of an entry: undo never changes that, and whether Save would change
// the file is told by the bytes themselves (SaveDocument::saveWouldChangeFile),
// never by where in the history the player stands. A step may stay open to
// take in what follows it (the typing in one box and its settling), as
// QUndoCommand::mergeWith does.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "save/editing_state.h"

namespace save {

struct EditSnapshot {
    EditingState edits;  // fileBytes stays empty
    CampaignValues campaign;
};

// The snapshot of the state now.
EditSnapshot snapshotOf(const EditingState& state, const CampaignValues& campaign);

// Whether the two hold the same image, pending edits and campaign values.
bool sameEdits(const EditSnapshot& a, const EditSnapshot& b);

// Takes the snapshot's image, pending edits and campaign values; what the
// file holds stays.
void restoreSnapshot(EditingState& state, CampaignValues& campaign, const EditSnapshot& snapshot);

class UndoHistory {
public:
    // The oldest steps are dropped beyond this many.
    static constexpr std::size_t stepLimit = 500;

    // A history with `present` as its only entry, as after a load.
    void startFresh(EditSnapshot present);

    // Files `now` as a step named `name`, unless it holds the same edits as
    // the present entry. Steps that were undone are dropped. True when filed.
    bool fileStep(EditSnapshot now, std::string name);

    // Puts `now` in place of the present step, renamed, as the step's own
    // continuation; when `now` holds the same edits as the entry before the
    // step, the step is dropped (false). There must be a step to take it.
    bool mergeIntoPresent(EditSnapshot now, std::string name);

    const EditSnapshot& present() const { return entries_[present_].snapshot; }
    // The entry the present step was made from; the present one for the first.
    const EditSnapshot& beforePresent() const { return entries_[present_ > 0 ? present_ - 1 : 0].snapshot; }
    bool canUndo() const { return present_ > 0; }
    bool canRedo() const { return present_ + 1 < entries_.size(); }
    bool atNewestStep() const { return canUndo() && !canRedo(); }
    // The names of the steps undo and redo would take; empty when there is none.
    std::string undoName() const { return canUndo() ? entries_[present_].stepName : std::string(); }
    std::string redoName() const { return canRedo() ? entries_[present_ + 1].stepName : std::string(); }

    // Goes back one step and returns its name; present() is then the entry to
    // restore. Nothing when there is no step to take back.
    std::optional<std::string> undo();
    // Goes forward one undone step and returns its name.
    std::optional<std::string> redo();

private:
    struct Entry {
        EditSnapshot snapshot;
        std::string stepName;  // the step that led here; empty for the first entry
    };
    std::deque<Entry> entries_{Entry{}};
    std::size_t present_ = 0;
};

}  // namespace save

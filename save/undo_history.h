#pragma once
// Undo and redo over the pending edits, as plain values. An entry is all
// that the player can change (the image with the pending edits, money and
// stage as the window holds them); a step leads from one entry to the next.
// What the file holds is no part of an entry: undo never changes that.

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

// The snapshot of the state now. The money text is kept as its number reads
// ("" and "0" are the same money), so that settling a box is no change.
EditSnapshot snapshotOf(const EditingState& state, const CampaignValues& campaign);

// Whether the two hold the same image, pending edits and campaign values.
bool sameEdits(const EditSnapshot& a, const EditSnapshot& b);

// Takes the snapshot's image and pending edits into the state; what the file
// holds stays. The campaign values are the window's to show.
void restoreSnapshot(EditingState& state, const EditSnapshot& snapshot);

class UndoHistory {
public:
    // The oldest steps are dropped beyond this many.
    static constexpr std::size_t stepLimit = 500;

    // A history with `present` as its only entry, as after a load.
    void startFresh(EditSnapshot present);

    // Files `now` as a step named `name`, unless it holds the same edits as
    // the present entry. Steps that were undone are dropped. True when filed.
    bool fileStep(EditSnapshot now, std::string name);

    // Replaces the present entry without a step: values filed by showing a
    // character, which belong to whatever step comes before them.
    void amendPresent(EditSnapshot now);

    const EditSnapshot& present() const { return entries_[present_].snapshot; }
    bool canUndo() const { return present_ > 0; }
    bool canRedo() const { return present_ + 1 < entries_.size(); }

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

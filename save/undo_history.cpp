/*
 * Keeps a list of snapshots with an index for the present one. A snapshot leaves out the file
 * bytes, so comparing and restoring touch only the edits and campaign values. fileStep discards
 * any redo entries past the present before appending, and drops the oldest entry when there are
 * too many. mergeIntoPresent rewrites the present entry so that a run of typing stays one step.
 * undo and redo only move the index; the caller then restores present().
 */
#include "save/undo_history.h"

#include <utility>

namespace save {

EditSnapshot snapshotOf(const EditingState& state, const CampaignValues& campaign)
{
    EditSnapshot snapshot{state, campaign};
    // The file bytes are cleared, so a snapshot never holds them, and restoreSnapshot leaves
    // state.fileBytes as it is.
    snapshot.edits.fileBytes.clear();
    return snapshot;
}

bool sameEdits(const EditSnapshot& a, const EditSnapshot& b)
{
    return a.edits.saveImage == b.edits.saveImage && a.edits.fieldEdits == b.edits.fieldEdits &&
        a.edits.moneyEdited == b.edits.moneyEdited && a.edits.stageEdited == b.edits.stageEdited &&
        a.campaign == b.campaign;
}

void restoreSnapshot(EditingState& state, CampaignValues& campaign, const EditSnapshot& snapshot)
{
    state.saveImage = snapshot.edits.saveImage;
    state.fieldEdits = snapshot.edits.fieldEdits;
    state.moneyEdited = snapshot.edits.moneyEdited;
    state.stageEdited = snapshot.edits.stageEdited;
    campaign = snapshot.campaign;
}

void UndoHistory::startFresh(EditSnapshot present)
{
    entries_.clear();
    entries_.push_back({std::move(present), {}});
    present_ = 0;
}

bool UndoHistory::fileStep(EditSnapshot now, std::string name)
{
    // An unchanged state files nothing, and false tells the caller the step has no name.
    if (sameEdits(now, present()))
        return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(present_ + 1), entries_.end());
    entries_.push_back({std::move(now), std::move(name)});
    // The base entry plus stepLimit steps may stay; present_ is recomputed after the pop.
    if (entries_.size() > stepLimit + 1)
        entries_.pop_front();
    present_ = entries_.size() - 1;
    return true;
}

bool UndoHistory::mergeIntoPresent(EditSnapshot now, std::string name)
{
    if (present_ == 0)
        return fileStep(std::move(now), std::move(name));
    // Typing back to the previous entry removes this step and any after it, and returns false to
    // close it.
    if (sameEdits(now, beforePresent())) {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(present_), entries_.end());
        --present_;
        return false;
    }
    entries_[present_] = {std::move(now), std::move(name)};
    return true;
}

std::optional<std::string> UndoHistory::undo()
{
    if (!canUndo())
        return std::nullopt;
    // Post-decrement: the name returned is that of the step being left.
    return entries_[present_--].stepName;
}

std::optional<std::string> UndoHistory::redo()
{
    if (!canRedo())
        return std::nullopt;
    return entries_[++present_].stepName;
}

}  // namespace save

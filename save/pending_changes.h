#pragma once
// What pending edits change: which characters Save would change in the file,
// and what one step changed, in words for the status line.

#include <string>
#include <vector>

#include "save/editing_state.h"
#include "save/undo_history.h"

namespace save {

// The money and the stage index shown: the player's value once set, else
// what the image holds (0 and -1 for an image too short to hold them).
int shownMoney(const EditingState& state, const CampaignValues& campaign);
int shownStage(const EditingState& state, const CampaignValues& campaign);

// Whether Save would change a byte of the character's fields in the file
// (what the file held when last read or written).
bool characterChangesFile(const EditingState& state, int characterIndex);

// The characters whose shown fields differ between the two, ascending.
std::vector<int> charactersChangedBetween(const EditSnapshot& before, const EditSnapshot& after);

// The change from `before` to `after` in words when it is one field of one
// character ("攻击 55→99（艾尔文）", "选中魔法箭（艾尔文）"), the money or the
// stage; empty when it is more than that or nothing shown changed.
std::string describeChange(const EditSnapshot& before, const EditSnapshot& after);

}  // namespace save

#pragma once
// Two sets of edits that touch the same fields with different values, so a
// save alternating between them holds one of two known versions, A or B.
// The edits reach from the stage byte to the last record, so a torn write
// anywhere in the fields shows.

#include <string>
#include <vector>

#include "save/editing_state.h"
#include "save/layout.h"

namespace safetytest {

inline void recordVersion(save::EditingState& state, save::CampaignValues& campaign, int version)
{
    using save::CharacterField;
    for (int c = 0; c < save::characterCount; ++c) {
        const int v = version * 100 + c;
        save::recordEdit(state, CharacterField::attack, c, v % 99);
        save::recordEdit(state, CharacterField::magicBits, c, std::vector<int>{v, v + 1, v + 2, v + 3});
        save::recordEdit(state, CharacterField::troopBits, c, std::vector<int>(9, version ? 0xA5 : 0x5A));
    }
    campaign.stageSelection = version ? 40 : 3;
    campaign.money = version ? 50000 : 1230;
    state.stageEdited = true;
    state.moneyEdited = true;
}

// The file a save of `base` holds after merging version 0 or 1.
inline std::vector<std::uint8_t> versionOf(const std::vector<std::uint8_t>& base, int version)
{
    save::EditingState state;
    save::CampaignValues campaign;
    save::replaceImage(state, base);
    recordVersion(state, campaign, version);
    save::mergeEdits(state, campaign);
    return state.saveImage;
}

}  // namespace safetytest

/*
 * Finds the fields that both the other program and the player changed, and changed differently, by
 * comparing each version against the file as first read. theirs and mine come from
 * save::differences on loaded; each of theirs that is a player's field and that mine also changed
 * in another way becomes a BothChanged entry. Its rebased value is looked up among the differences
 * between loaded and rebased.
 */
#include "workflow/conflict_report.h"

#include <algorithm>

#include "save/layout.h"

namespace workflow {
namespace {

using save::Difference;

// Differences are matched by character and field only; the first match is taken.
const Difference* sameThing(const std::vector<Difference>& in, const Difference& like)
{
    const auto found = std::find_if(in.begin(), in.end(),
                                    [&](const Difference& d) { return d.who == like.who && d.what == like.what; });
    return found == in.end() ? nullptr : &*found;
}

// Spells and troop types are told as what was added and taken away; every
// other field by its value.
bool toldAsChange(const Difference& difference)
{
    return difference.what == save::wordOf(save::CharacterField::magicBits) ||
        difference.what == save::wordOf(save::CharacterField::troopBits);
}

std::string valueOf(const Difference& difference)
{
    if (!toldAsChange(difference))
        return difference.after;
    const std::string prefix = difference.what + " ";
    // The change text starts with the field name; "X +a" for field "X" gives "+a". Without that
    // prefix the whole text is kept.
    return difference.change.rfind(prefix, 0) == 0 ? difference.change.substr(prefix.size()) : difference.change;
}

}  // namespace

ConflictReport conflictReport(std::span<const std::uint8_t> loaded, std::span<const std::uint8_t> onDisk,
                              std::span<const std::uint8_t> mine, std::span<const std::uint8_t> rebased)
{
    ConflictReport report{save::differences(loaded, onDisk), save::differences(loaded, mine), {}};
    const std::vector<Difference> afterRebase = save::differences(loaded, rebased);
    for (const Difference& theirs : report.theirs) {
        // The file's length and the bytes no control shows are not the player's to change.
        const bool playersField =
            !theirs.who.empty() || theirs.what == save::moneyWord || theirs.what == save::stageWord;
        if (!playersField)
            continue;
        const Difference* mineToo = sameThing(report.mine, theirs);
        // The same before and after on both sides is one change, not a conflict.
        if (!mineToo || (mineToo->before == theirs.before && mineToo->after == theirs.after))
            continue;
        const Difference* kept = sameThing(afterRebase, theirs);
        // When rebased shows no difference, it holds the loaded value: the old value for plain
        // fields, or no change (empty) for spells and troops.
        const std::string rebasedValue = kept ? valueOf(*kept) : toldAsChange(theirs) ? std::string() : theirs.before;
        // All three values are given in the same form, a value or a change.
        report.both.push_back({theirs.who, theirs.what, valueOf(theirs), valueOf(*mineToo), rebasedValue});
    }
    return report;
}

}  // namespace workflow

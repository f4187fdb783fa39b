/*
 * Builds the one-line summary: summaryOf joins rows of save::differences in their order, and
 * differenceSummary finds those rows for two images and gives sameAsNowText when none differ.
 */
#include "save/difference_summary.h"

#include "save/save_differences.h"

namespace save {

std::string summaryOf(const std::vector<Difference>& differences)
{
    // One part per campaign-wide difference, one per character with its
    // changes after its name.
    std::string text;
    std::string lastWho;
    for (const Difference& difference : differences) {
        // Adjacent rows of one non-empty who share its name, joined by "，"; every other break gets
        // "；".
        const bool sameCharacter = !difference.who.empty() && difference.who == lastWho;
        if (!text.empty())
            text += sameCharacter ? "，" : "；";
        if (!difference.who.empty() && !sameCharacter)
            text += difference.who + "：";
        text += difference.change;
        lastWho = difference.who;
    }
    return text;
}

std::string differenceSummary(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after)
{
    const std::string text = summaryOf(differences(before, after));
    return text.empty() ? std::string(sameAsNowText) : text;
}

}  // namespace save

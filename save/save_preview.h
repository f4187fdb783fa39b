#pragma once
// What a save holds at a glance, read from its bytes without opening it for
// editing: the stage, the money and the eighteen characters' levels, with
// the verdict whether it looks like a save at all.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "save/layout.h"
#include "save/plausibility.h"

namespace save {

struct SavePreview {
    int stageNumber = 0;    // the stage byte as stored
    std::string stageName;  // the stage list's name for it, empty for a number outside the list
    std::string money;      // as the money box shows it: "12340"
    std::array<int, characterCount> levels{};
    int highestLevel = 0;
    double averageLevel = 0;
    Plausibility plausibility;
};

// Nothing for an image too short to hold every field.
std::optional<SavePreview> previewOf(std::span<const std::uint8_t> image);

// The name of stage `number` (1 to 78) without its padding, as the stage
// list's line gives it; empty for a number outside the list.
std::string stageName(int number);

// "最高 10 · 平均 6.4": the levels of a preview in one short text.
std::string levelsAtAGlance(const SavePreview& preview);

}  // namespace save

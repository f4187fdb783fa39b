#pragma once
// Both sides of "存档已被修改": what the other program (the game's autosave,
// a second editor) changed in the save since the editor read it, what the
// player changed and has not saved, and each thing both changed differently
// with what each answer keeps of it: 把我的修改放到新存档上 the value the
// rebased document holds, 覆盖 the player's, 重新读取 the other program's.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "save/save_differences.h"

namespace workflow {

struct BothChanged {
    std::string who;      // the character; empty for money and stage
    std::string what;     // the field, as save::Difference names it
    std::string theirs;   // the other program's value ("12"), or for spells and troops its change ("+火球")
    std::string mine;     // the player's, likewise
    std::string rebased;  // what putting the edits on the newer file leaves, likewise
};

struct ConflictReport {
    std::vector<save::Difference> theirs;  // from the file as read to the file now
    std::vector<save::Difference> mine;    // from the file as read to what Save would write
    std::vector<BothChanged> both;         // in the order of `theirs`
};

// `loaded` the file as the editor read it, `onDisk` as it is now, `mine` what
// Save would write, `rebased` what Save would write after the edits were put
// on `onDisk`.
ConflictReport conflictReport(std::span<const std::uint8_t> loaded, std::span<const std::uint8_t> onDisk,
                              std::span<const std::uint8_t> mine, std::span<const std::uint8_t> rebased);

}  // namespace workflow

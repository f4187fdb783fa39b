#pragma once
// Two sets of edits, made as a player makes them, that touch the same fields
// with different values, so a save alternating between them holds one of
// two known versions, A or B. The edits reach from the stage byte to the
// last record, so a torn write anywhere in the fields shows.

#include <string>
#include <vector>

#include "save/bulk_edits.h"
#include "save/layout.h"
#include "save/save_document.h"

namespace safetytest {

inline void recordVersion(save::SaveDocument& document, int version)
{
    using save::CharacterCommand;
    for (int c = 0; c < save::characterCount; ++c) {
        document.showCharacter(c);
        document.typeNumber(save::CharacterField::attack, std::to_string((version * 100 + c) % 99));
        document.settle();
    }
    document.runCommand(version ? CharacterCommand::allMagic : CharacterCommand::noMagic, true);
    document.runCommand(version ? CharacterCommand::allTroops : CharacterCommand::noTroops, true);
    document.chooseStage(version ? 40 : 3);
    document.typeMoney(version ? "50000" : "1230");
    document.settle();
}

// The file a Save of `base` writes after the edits of version 0 or 1.
inline std::vector<std::uint8_t> versionOf(const std::vector<std::uint8_t>& base, int version)
{
    save::SaveDocument document;
    (void)document.load(base, "save.dat");
    recordVersion(document, version);
    return document.bytesToSave();
}

}  // namespace safetytest

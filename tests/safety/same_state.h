#pragma once
// Whether two editing states hold the same image, file bytes, flags and pending values:
// what "nothing changed" means after a refused load or a failed save.

#include "save/editing_state.h"
#include "save/layout.h"

namespace safetytest {

inline bool samePendingEdits(const save::EditingState& a, const save::EditingState& b)
{
    if (a.moneyEdited != b.moneyEdited || a.stageEdited != b.stageEdited)
        return false;
    for (const save::FieldPlace& place : save::fieldPlaces) {
        if (save::editedFlags(a, place.field) != save::editedFlags(b, place.field))
            return false;
        for (int byte = 0; byte < place.width; ++byte)
            if (save::pendingBytes(a, place.field, byte) != save::pendingBytes(b, place.field, byte))
                return false;
    }
    return true;
}

inline bool sameState(const save::EditingState& a, const save::EditingState& b)
{
    return a.saveImage == b.saveImage && a.fileBytes == b.fileBytes && samePendingEdits(a, b);
}

}  // namespace safetytest

#pragma once
// Whether two editing states hold the same image, file bytes, flags and pending values:
// what "nothing changed" means after a refused load or a failed save.

#include "save/editing_state.h"

namespace testsupport {

inline bool samePendingEdits(const save::EditingState& a, const save::EditingState& b)
{
    return a.moneyEdited == b.moneyEdited && a.stageEdited == b.stageEdited && a.fieldEdits == b.fieldEdits;
}

inline bool sameState(const save::EditingState& a, const save::EditingState& b)
{
    return a.saveImage == b.saveImage && a.fileBytes == b.fileBytes && samePendingEdits(a, b);
}

}  // namespace testsupport

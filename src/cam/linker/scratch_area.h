// The program-record scratch area: a path whose leading records are known
// only after the path itself is written is parked well behind the list, the
// leading records are written at its old place, and the path comes back
// behind them. Order of use: s = GetScratchRecordIndex();
// gScratchRecordIndex = s + 1; MoveRunToScratch; write the records in front
// and leave gProgramRecordIndex on the last; MoveRunFromScratch(s).
#pragma once
#include <cstdint>

// The last slot of the block after the one holding gProgramRecordIndex + 256.
int32_t GetScratchRecordIndex();
// Parks gLinkAppendIndex .. gProgramRecordIndex, last first, in the slots
// below gScratchRecordIndex, which ends on the first parked record; the old
// slots are cleared. -1 when the store cannot grow (the store-full box has
// been shown), 126 on an abort.
void MoveRunToScratch(int16_t& error);
// Appends the parked records gScratchRecordIndex .. last, first first,
// behind gProgramRecordIndex and clears their scratch slots. 81 when the
// list is full, 126 on an abort, -1 as above.
void MoveRunFromScratch(int32_t last, int16_t& error);

// The workpiece zero point: storing the active one in the table of twenty
// (entry 1 the base zero point in machine coordinates, the others offsets
// from it), selecting a stored one, and the fixed moves of G74 (to the work
// zero point), G77 (the unclamp position) and M99 (reference run Z, X, Y),
// and the program's zero-point record (record 54) driven by the run.
// Coordinates are 1/100 mm; machine Z counts downward from the switch.
#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "core/records/program_record.h"

// Axis bits of the zero point: 1 X, 2 Y, 4 Z, 8 U.
// Writes these axes of the active zero point into the active table entry.
void StoreActiveZeroPoint(int16_t axes);
// The zero point becomes entry 1, plus entry n for n 2..20 (all four axes);
// gLastPos* take it; the window shows n and the entry's remark. Numbers
// outside 1..20 change nothing.
void SelectWorkZeroPoint(int16_t number, bool refresh, int16_t& err);
// The work zero point of table entry number (1 the base, the others relative
// to it), without showing it; false for a number outside the table.
bool SetWorkZeroFromTable(int16_t number);
// The work zero point table entry number gives (X, Y, Z, U), changing
// nothing; false for a number outside the table.
bool WorkZeroOfTableEntry(int16_t number, std::array<int32_t, 4>& zero);
// Every change of the active zero point calls this listener (the manual
// drilling mode resends its depth limit from the new Z); empty removes it.
void SetWorkZeroChangedListener(std::function<void()> listener);
// G74: Z up, X and Y (and U) over the zero point, Z down at feed 5.
void MoveToWorkZeroPoint(int16_t& err);
// G77: Z to the switch, then X to 0 and Y to the end of its travel (a lathe: X only).
void MoveToUnclampPosition(int16_t& err);
// M99: Z, X, Y each to its switch and referenced; any error ends the sequence.
void RunReferenceRunZXY(int16_t& err);
// True when the U axis takes part (capability bit 1 and the axis mounted).
bool ZarnUAxisUsable();
// Program record 54 at index: with a non-zero axis mask the machine
// position becomes the zero point (outputs x..u receive it); otherwise the
// record's values shift it axis by axis (20 X, 21 Y, 22 Z, 140 U outside the
// travel: that axis and the later ones keep their values).
void RunZeroPointRecord(int32_t index, int32_t& x, int32_t& y, int32_t& z, int32_t& u, int16_t& err);
// Record 54 itself, position the axes reached: what RunZeroPointRecord does
// to the work zero and the table, for the record given (the travel check
// walks the same).
void ApplyZeroPointRecord(const ProgramRecord& r, const std::array<int32_t, 4>& position, int16_t& err);

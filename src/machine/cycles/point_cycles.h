// Position records and the point cycle they run: drilling (81), a pocket or
// slot at the point (87, 88, 89) and the linker's pecking or dosing dot
// (281); and the move to machine coordinates of the tool-change program.
// Direct and spooled; machine units, Z positive downward.
#pragma once
#include <cstdint>

#include "core/records/program_record.h"
#include "machine/cycles/motion_port.h"

// The approach in safe order, then one plunge and the retract.
void RunZarnPositionRecord(MotionPort& port, const ProgramRecord& r, int16_t& err);
// The approach, then cycle 87, 88 or 89 with the point as its origin and the
// surface under the tool as the work zero's Z (restored afterwards).
void RunZarnApproachAndCycle(MotionPort& port, int16_t code, const ProgramRecord& r, int16_t& err);
// Safe level, point, approach level, then pecking by infeedStep to the depth
// (one plunge when the step is 0 or less) or one dosing dot.
void RunZarnDrillRecord(MotionPort& port, const ProgramRecord& r, int32_t infeedStep, int16_t& err);

// Moves the axes of the mask (1 X, 2 Y, 4 Z, 8 U) to machine coordinates;
// while gToolProgramRelative is set the values are distances. moveMode 0
// rapid, else at the current feed.
void MoveZarnAbsolute(MotionPort& port, int16_t mask, int16_t moveMode, int32_t x, int32_t y, int32_t z, int32_t u,
                      int16_t& err);

// The round cycles: arc records 202/203, the circular pocket 302, the
// stepped circular pocket 304 and the circle contours 305/307, each direct
// (the record-by-record run) and spooled (the packet stream). Every arc and
// circle is one step-coded arc. Machine units; the error word is last.
#pragma once
#include <cstdint>

#include "core/records/program_record.h"
#include "machine/cycles/motion_port.h"

// The arc record's own fields: x, y centre minus start; z, u end (absolute or,
// in relative mode, distances); value1 radius; param3 plane code (3 XY, 5 XZ,
// other YZ); param2 octant code; axisMask's low word the axis code.
void RunZarnArcRecord(MotionPort& port, const ProgramRecord& r, int16_t& err);

struct CircularPocketArgs {
  int32_t cx = 0, cy = 0;
  int32_t radius = 0;
  int32_t depth = 0;
  int32_t safety = 0;
  int16_t infeed = 0;
  int16_t toolRadius = 0;
  int32_t edgeWidth = 0;
  int16_t direction = 0;  // non-zero clockwise
};
void RunZarnCircularPocket(MotionPort& port, const CircularPocketArgs& a, int16_t& err);

struct SteppedPocketArgs {
  int32_t cx = 0, cy = 0;
  int32_t radius1 = 0, radius2 = 0;
  int32_t depth = 0;
  int32_t stepDepth = 0;
  int16_t safety = 0;
  int16_t infeed = 0;
  int16_t toolRadius = 0;
  int32_t edgeWidth = 0;
  int16_t direction = 0;
};
void RunZarnSteppedCircularPocket(MotionPort& port, const SteppedPocketArgs& a, int16_t& err);

struct OffsetCycleArgs {
  int32_t cx = 0, cy = 0;
  int32_t radius = 0;
  int32_t depth = 0;
  int32_t prePassDepth = 0;
  int32_t safety = 0;
  int16_t infeed = 0;
  int16_t toolRadius = 0;
  int32_t edgeWidth = 0;
  int16_t direction = 0;
};
// outside: the tool runs outside the circle (307), else inside (305).
void RunZarnOffsetCycle(MotionPort& port, const OffsetCycleArgs& a, bool outside, int16_t& err);

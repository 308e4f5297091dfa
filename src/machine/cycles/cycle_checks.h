// The argument checks of the milling cycles, as pure functions of a record's
// values: each cycle calls its check at its start, and a run can check a
// whole program list with the same functions before the first move. A record
// the cycle could never finish (no infeed with a depth to reach, a radial
// step or lead of 0, a chamfer that cannot reach its end) is refused with 19.
#pragma once
#include <cstdint>

#include "machine/cycles/helix_cycles.h"

struct ZarnCycleCheck {
  int16_t error = 0;
  // The cycle requests the interval stop and goes to the safety height
  // before it reports the error (as the machine expects of these records).
  bool afterRetract = false;
};

// 202, 203: centre offsets and the end relative to the current position
// (machine units); 44 when the radius is more than 3 units off, 29 when the
// centre lies on the start within half a step.
ZarnCycleCheck CheckZarnArcRecord(int32_t i, int32_t j, int32_t relEndA, int32_t relEndB, int32_t radius);
// 302.
ZarnCycleCheck CheckZarnCircularPocket(int32_t radius, int32_t depth, int32_t infeed, int32_t toolRadius,
                                       int16_t dosing);
// 304.
ZarnCycleCheck CheckZarnSteppedCircularPocket(int32_t radius1, int32_t radius2, int32_t depth, int32_t stepDepth,
                                              int32_t infeed, int32_t toolRadius, int16_t dosing);
// 305, 307.
ZarnCycleCheck CheckZarnOffsetCycle(int32_t radius, int32_t depth, int32_t prePassDepth, int32_t infeed,
                                    int32_t toolRadius, int16_t dosing);
// 316.
ZarnCycleCheck CheckZarnSlotContour(int32_t length, int32_t width, int32_t depth, int32_t infeed, int16_t dosing);
// 317, 318, 319.
ZarnCycleCheck CheckZarnSlotPocket(int32_t length, int32_t width, int32_t depth, int32_t infeed, int32_t toolRadius,
                                   int16_t dosing);
// 306.
ZarnCycleCheck CheckZarnRectangleOutline(int32_t width, int32_t height, int32_t depth, int32_t infeed,
                                         int16_t dosing);
// 300, 301.
ZarnCycleCheck CheckZarnRotatedRecord(int32_t sideA, int32_t sideB, int32_t depth, int32_t infeed,
                                      int32_t toolRadius, int16_t dosing);
// 320.
ZarnCycleCheck CheckZarnEllipseOutline(int32_t axisA, int32_t axisB, int32_t depth, int32_t infeed, int16_t dosing);
// 321.
ZarnCycleCheck CheckZarnEllipsePocket(int32_t axisA, int32_t axisB, int32_t depth, int32_t infeed,
                                      int32_t toolRadius, int16_t dosing);

// The entry chamfer of a thread: each step moves the chamfer radius from
// innerStart one radius step toward ringStart and cuts rings from ringStart
// to it, one depth step lower, until the two meet.
struct ThreadChamferValues {
  int32_t innerStart = 0;  // chamfer radius before the first step (10 % beyond the thread)
  int32_t ringStart = 0;   // radius where every step's rings start
  int32_t radiusStep = 0;
  int32_t depthSpan = 0;   // depth of the whole chamfer
};
ThreadChamferValues ComputeThreadChamfer(const ThreadMillingArgs& a);
// 800.
ZarnCycleCheck CheckZarnThreadMilling(const ThreadMillingArgs& a);

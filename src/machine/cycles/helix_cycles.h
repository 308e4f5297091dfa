// Helical motions and thread milling: the helical circle (the plunge of the
// pocket cycles), the thread helix of a given lead, concentric ring passes
// and the thread-milling cycle of record 800, each direct and spooled.
// Machine units, Z positive downward; every routine ends with an error word.
#pragma once
#include <cstdint>

#include "machine/cycles/motion_port.h"

// The chords of a full circle from (sx, sy) about (cx, cy), Z going evenly
// from z0 to z1, ending on the start at z1; reverse 0 counterclockwise. The
// tool stands at (sx, sy, z0).
void RunHelicalCircleChords(MotionPort& port, int32_t sx, int32_t sy, int32_t cx, int32_t cy, int32_t z0, int32_t z1,
                            int16_t reverse, int16_t& err);
// Whole turns of the lead, then the rest of a turn as an arc, from z0 to z1
// (upward when z1 < z0); leftHand non-zero counterclockwise.
void RunThreadHelixChords(MotionPort& port, int32_t sx, int32_t sy, int32_t cx, int32_t cy, int32_t z0, int32_t z1,
                          int32_t lead, int16_t leftHand, int16_t& err);

// Full circles stepped from one radius to the other, starting a stepover
// beyond the start radius and ending on the end radius, each one buffered
// circle.
void RunZarnRingPasses(MotionPort& port, int32_t cx, int32_t cy, int32_t startRadius, int32_t endRadius,
                       int32_t toolRadius, int16_t reverse, int16_t outside, int16_t& err);

// Record 800, in the order the executor passes its fields.
struct ThreadMillingArgs {
  int32_t cx = 0, cy = 0;
  int32_t majorDiameter = 0;  // D
  int32_t minorDiameter = 0;  // d
  int32_t lead = 0;           // Z per turn
  int32_t threadDepth = 0;    // Z where the helices end
  int32_t safety = 0;
  int32_t radialStep = 0;     // radius per thread pass
  int32_t toolRadius = 0;
  int32_t chamferStep = 0;    // depth step of the entry chamfer
  int32_t chamferToolRadius = 0;
  int16_t threadFlags = 0;    // bit 0 outside thread, bit 1 left-hand
  int16_t chamferMode = 0;    // 0 none, 2 radius step 1.732051 x depth step, other: equal steps
  int16_t springPasses = 1;
  int16_t ringDirection = 0;  // reverse flag of the chamfer rings
};
void RunZarnThreadMilling(MotionPort& port, const ThreadMillingArgs& a, int16_t& err);

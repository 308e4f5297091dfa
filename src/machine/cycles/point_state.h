// The values the point cycles and the engraving cycles run with: the point
// cycle in force and its words (set by the cycle-definition records and the
// typed blocks), the chain of successive position records, and the
// engraving parameters. ResetMachineState resets them too.
#pragma once
#include <cstdint>

// The point cycle that position records run (81, 87, 88, 89, 281; set by
// the cycle-definition records) and its values. Machine units.
inline int16_t gActiveCycleCode = 0;
inline int32_t gCycleDepth = 0;        // 81, 87-89: below the surface; 281: absolute end Z
inline int32_t gCycleClearance = 0;    // 81, 87-89: above the surface; 281: absolute safe Z
inline int32_t gCycleApproachZ = 0;    // 281: absolute approach Z
inline int32_t gCycleInfeedStep = 0;   // 281: depth per pecking plunge
// Words X, Y, K, T and J of the pocket cycles run at a point.
inline int32_t gCycleParamX = 0, gCycleParamY = 0, gCycleParamK = 0, gCycleParamT = 0;
inline int16_t gCycleParamJ = 0;
inline int32_t gCyclePointU = 0;         // U of the last position record that carried one
inline int32_t gCyclePrevClearance = 0;  // clearance in force when the last position record ended
inline int32_t gCycleRefZ = 0;           // Z where the last position record left the tool
// Engraving: font (index into gStrokeFont), letter spacing (font units),
// character height (1/100 mm), depth, infeed and safe height (machine
// units), text direction and slant (radians), and the approach gap above
// the work zero each text or glyph sets at its start.
inline int16_t gEngraveFont = 0;
inline int16_t gEngraveSpacing = 20;
inline int32_t gEngraveHeight = 0;
inline int32_t gEngraveDepth = 0;
inline int32_t gEngraveInfeed = 0;
inline int32_t gEngraveSafeZ = 0;
inline float gEngraveAngle = 0;
inline float gEngraveSlant = 0;
inline int32_t gEngraveApproachHeight = 0;
void ResetPointCycleState();

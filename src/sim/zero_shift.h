// The simulated zero-point record (G54) and the positioning records G74, G76
// and G77.
#pragma once
#include <cstdint>

// takeCurrent != 0: the tool position becomes the zero point; else the zero
// shifts by (x, y, z) table units, axis by axis (20, 21, 22 when an axis
// leaves the travel; the axes before it keep their shift).
void SimSetZeroPoint(int16_t takeCurrent, int32_t x, int32_t y, int32_t z, int16_t& err);

void SimulateMoveToWorkZero(int16_t& err);
void SimulateReferenceRun(int16_t mask, int16_t& err);
void SimulateUnclampPosition(int16_t& err);

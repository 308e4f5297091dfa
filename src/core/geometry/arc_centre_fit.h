// The centre of an arc given by its start, its end and a click near the
// centre.
#pragma once
#include <cstdint>

// A click at equal distance from both ends (within 2 hundredths) is the
// centre; otherwise the centre moves onto the perpendicular bisector of the
// chord, on the click's side, at the click's distance from the start - or to
// the chord's middle when that distance is no more than half the chord.
void FitArcCentre(int32_t sx, int32_t sy, int32_t ex, int32_t ey, int32_t cx, int32_t cy, int32_t& mx, int32_t& my);

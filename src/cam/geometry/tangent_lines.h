// Tangent points and parallel lines: what the tangent commands build their
// lines from.
#pragma once
#include <cstdint>

// The point where a tangent from (px, py) touches the circle about (cx, cy)
// with radius r (1/100 mm): on the left of the direction from the centre
// towards the outside point when side is 0, on its right otherwise. -1 with
// the point in outX/outY; 0 (outX/outY untouched) when the outside point is
// not farther than r from the centre.
int16_t ComputePointAtRadiusBeside(int32_t& outX, int32_t& outY, int32_t px, int32_t py, int32_t cx, int32_t cy,
                                   float r, int16_t side);

// Moves both ends of the line by d perpendicular to it: to its left when side
// is 0, to its right otherwise (each offset component rounded half to even).
void OffsetLineParallel(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2, float d, int16_t side);

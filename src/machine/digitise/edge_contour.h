// Digitising of the edge of a part on a grid: the probe seeks the edge in a
// direction, then walks once around the part (kept on its right) between
// the grid's nodes; every contact becomes a vertex of the drawing's polygon
// command. Steps 1/100 mm; err is reported inside and 0 on return.
#pragma once
#include <cstdint>

void DigitiseEdgeContour(int16_t direction, int32_t stepX, int32_t stepY, float feed, int16_t& err);

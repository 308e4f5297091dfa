// The start quadrant of a step-coded arc, as the controller's arc command
// and the table simulation's copy of it take it: one table for the DIN
// arcs (G02/G03) and the simulation's half circles.
#pragma once
#include <cstdint>

struct ArcStartQuadrant {
  int16_t k = 0;          // the quadrant code, the last two bits of the sign code
  bool exchange = false;  // the two plane axes exchange their roles in the axis code
};

// From the signs of the two plane offsets p and q (the DIN arc's centre
// offsets I, J; the half circle's target seen from its centre), clockwise
// or not; the first matching row of the table holds:
//   clockwise:         p <= 0, q < 0: 1 | p < 0, q >= 0: 3, exchanged | p >= 0, q > 0: 2 | else 0, exchanged
//   counter-clockwise: p < 0, q <= 0: 2, exchanged | p <= 0, q > 0: 0 | p > 0, q >= 0: 1, exchanged | else 3
ArcStartQuadrant StartQuadrantOf(bool clockwise, int32_t p, int32_t q);

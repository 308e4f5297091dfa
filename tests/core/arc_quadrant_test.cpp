// The start quadrant of a step-coded arc on every side of the centre and on
// each boundary between two quadrants, both ways round: the table of the
// controller's arc command (G02 clockwise, G03 counter-clockwise), which
// the DIN arcs and the simulation's half circles share.
#include <gtest/gtest.h>

#include "core/geometry/arc_quadrant.h"

namespace {

struct QuadrantCase {
  bool clockwise;
  int32_t p, q;
  int16_t k;
  bool exchange;
};

// Worked through the table by hand, its first matching row each.
constexpr QuadrantCase kCases[] = {
    // Clockwise (G02, the half circle's direction 0).
    {true, 0, -1, 1, false},   // on -Y: p <= 0 and q < 0
    {true, -1, -1, 1, false},
    {true, -1, 0, 3, true},    // on -X: p < 0 and q >= 0
    {true, -1, 1, 3, true},
    {true, 0, 1, 2, false},    // on +Y: p >= 0 and q > 0
    {true, 1, 1, 2, false},
    {true, 1, 0, 0, true},     // on +X: no row before the last
    {true, 1, -1, 0, true},
    {true, 0, 0, 0, true},     // the centre itself
    // Counter-clockwise (G03, direction 1).
    {false, -1, 0, 2, true},   // on -X: p < 0 and q <= 0
    {false, -1, -1, 2, true},
    {false, 0, 1, 0, false},   // on +Y: p <= 0 and q > 0
    {false, -1, 1, 0, false},
    {false, 1, 0, 1, true},    // on +X: p > 0 and q >= 0
    {false, 1, 1, 1, true},
    {false, 0, -1, 3, false},  // on -Y: no row before the last
    {false, 1, -1, 3, false},
    {false, 0, 0, 3, false},
};

TEST(ArcStartQuadrant, EachSideAndBoundaryOfTheCentreGivesItsRow) {
  for (const QuadrantCase& c : kCases) {
    const ArcStartQuadrant got = StartQuadrantOf(c.clockwise, c.p, c.q);
    EXPECT_EQ(got.k, c.k) << (c.clockwise ? "G02" : "G03") << " (" << c.p << ", " << c.q << ")";
    EXPECT_EQ(got.exchange, c.exchange) << (c.clockwise ? "G02" : "G03") << " (" << c.p << ", " << c.q << ")";
  }
}

}  // namespace

// The board outline geometry: rounded line intersections, the point-on-segment
// tolerance, segment meetings and their kinds, direction codes and turn ranks.
#include <gtest/gtest.h>

#include "core/geometry/outline_geometry.h"

namespace {

struct LinesCase {
  int32_t x1, y1, x2, y2, x3, y3, x4, y4;
  int16_t found;
  int32_t x, y;  // expected when found
};

TEST(IntersectLinesRounded, CrossingsAndParallels) {
  const LinesCase cases[] = {
      {0, 0, 10, 0, 5, -5, 5, 5, -1, 5, 0},
      {0, 0, 0, 10, -5, 3, 5, 4, -1, 0, 4},    // 3.5 rounds upwards
      {0, 0, 10, 0, 0, 5, 10, 5, 0, 77, 88},   // parallel: untouched
      {0, 0, 0, 10, 5, 0, 5, 10, 0, 77, 88},   // both vertical
      {0, 0, 10, 10, 0, 10, 10, 0, -1, 5, 5},
      {0, 0, 10, 10, 0, 10, 20, 5, -1, 8, 8},  // 8 and 8 from u = 8
  };
  for (const LinesCase& c : cases) {
    int32_t x = 77, y = 88;
    int16_t found = 5;
    IntersectLinesRounded(x, y, c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, found);
    EXPECT_EQ(found, c.found) << c.x3 << "," << c.y3;
    EXPECT_EQ(x, c.x) << c.x3 << "," << c.y3;
    EXPECT_EQ(y, c.y) << c.x3 << "," << c.y3;
  }
}

TEST(IntersectOutlineLines, RoundsHalvesToEven) {
  int32_t x = 0, y = 0;
  int16_t found = 0;
  // x = 0 on the vertical, y = 0.5 from the other line: 0 half to even, 1 half up.
  IntersectOutlineLines(x, y, 0, 0, 0, 10, -10, 0, 10, 1, found);
  EXPECT_EQ(found, -1);
  EXPECT_EQ(y, 0);
  IntersectLinesRounded(x, y, 0, 0, 0, 10, -10, 0, 10, 1, found);
  EXPECT_EQ(y, 1);
}

TEST(VectorAngleTenths, Quadrants) {
  const struct { int32_t a, b; int16_t tenths; } cases[] = {
      {1, 1, 450}, {-1, 0, 1800}, {0, -5, 2700}, {1, -1, 3150}, {5, 0, 0}, {0, 3, 900}, {-1, 1, 1350},
      {-1, -1, 2250}, {100, 1, 6},
  };
  for (const auto& c : cases) EXPECT_EQ(VectorAngleTenths(c.a, c.b), c.tenths) << c.a << "," << c.b;
}

TEST(IsPointOnSegment, AxesExactDiagonalsByAngle) {
  const struct { int32_t x1, y1, x2, y2, px, py; bool on; } cases[] = {
      {0, 0, 100, 100, 50, 50, true},   {0, 0, 100, 100, 50, 49, true},   // angles 450 and 444
      {0, 0, 100, 100, 50, 40, false},  {0, 0, 100, 100, 5, 4, true},     // wide near the start
      {0, 0, 100, 100, 100, 0, false},  {0, 0, 100, 100, -1, -1, false},
      {0, 0, 100, 100, 100, 100, true}, {0, 0, 100, 100, 101, 101, false},
      {0, 0, 0, 100, 0, 30, true},      {0, 0, 0, 100, 1, 30, false},     {0, 0, 0, 100, 0, -1, false},
      {0, 0, 100, 0, 30, 0, true},      {0, 0, 100, 0, 30, 1, false},     {0, 0, 100, 0, 0, 5, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsPointOnSegment(c.x1, c.y1, c.x2, c.y2, c.px, c.py), c.on) << c.px << "," << c.py;
}

TEST(IntersectOutlineSegments, KindsOfMeeting) {
  const struct { OutlineSegment a, b; int16_t kind; int32_t x, y; } cases[] = {
      {{0, 0, 100, 0}, {100, 0, 100, 50}, 1, 100, 0},   // b starts at a's end
      {{100, 0, 100, 50}, {0, 0, 100, 0}, 2, 0, 0},     // b ends on a
      {{0, 0, 100, 0}, {50, 0, 150, 0}, 1, 50, 0},      // collinear, b starts on a
      {{0, 0, 100, 0}, {-50, 0, 50, 0}, 2, 0, 0},       // collinear, only b's end on a
      {{0, 0, 10, 10}, {10, 10, 20, 0}, 1, 10, 10},     // boxes that only touch
      {{0, 0, 100, 0}, {50, -50, 50, 50}, 1, 50, 0},    // plain crossing
      {{0, 0, 100, 0}, {50, 10, 50, 50}, 0, 0, 0},      // boxes apart
      {{0, 0, 100, 0}, {200, -5, 200, 5}, 0, 0, 0},
      {{0, 0, 100, 100}, {0, 100, 40, 60}, 0, 0, 0},    // the lines cross beyond b's end
  };
  for (const auto& c : cases) {
    int32_t x = 0, y = 0;
    int16_t kind = -7;
    IntersectOutlineSegments(c.a, c.b, x, y, kind);
    EXPECT_EQ(kind, c.kind) << c.b.x1 << "," << c.b.y1;
    if (c.kind == 1) {
      EXPECT_EQ(x, c.x);
      EXPECT_EQ(y, c.y);
    }
  }
}

TEST(SegmentDirectionCode, EightWaysAndNull) {
  const struct { int32_t dx, dy; int16_t code; } cases[] = {
      {5, 0, 1}, {5, -3, 2}, {0, -1, 3}, {-2, -2, 4}, {-1, 0, 5}, {-1, 9, 6}, {0, 7, 7}, {3, 3, 8}, {0, 0, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(SegmentDirectionCode(c.dx, c.dy), c.code) << c.dx << "," << c.dy;
}

TEST(TurnRank, SeenFromPlusX) {
  const int16_t ranks[9] = {0, 4, 3, 2, 1, 0, 7, 6, 5};  // by candidate code 0..8
  for (int16_t c = 1; c <= 8; ++c) EXPECT_EQ(TurnRank(1, c), ranks[c]) << c;
  EXPECT_EQ(TurnRank(1, -1), 0);
  EXPECT_EQ(TurnRank(5, 5), 4);
  EXPECT_EQ(TurnRank(8, 1), 3);  // from +x+y to +x is a right turn
  EXPECT_EQ(TurnRank(-1, 1), 4); // a null segment counts as +x
}

TEST(IsPointAhead, BySigns) {
  EXPECT_TRUE(IsPointAhead(1, 0, 5, 0));
  EXPECT_FALSE(IsPointAhead(1, 0, -1, 0));
  EXPECT_TRUE(IsPointAhead(1, 0, 5, 100));  // sideways counts as ahead
  EXPECT_FALSE(IsPointAhead(0, -1, 0, 1));
  EXPECT_TRUE(IsPointAhead(0, 0, -5, 5));
}

}  // namespace

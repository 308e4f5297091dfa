// Vector angles in hundredths of a degree, the nearer tangent point and the
// compaction of segment lists.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/geometry/vector_angle.h"

namespace {

TEST(VectorAngle36000, AxesQuadrantsAndTheWrap) {
  struct Case {
    int32_t dx, dy, angle;
  };
  const Case cases[] = {{0, 0, 0},       {1, 0, 0},          {-5, 0, 18000},     {0, 3, 9000},
                        {0, -3, 27000},  {1, 1, 4500},       {-1, 1, 13500},     {-1, -1, 22500},
                        {1, -1, 31500},  {1000000, -1, 0},   {3, 4, 5313}};
  for (const Case& k : cases) EXPECT_EQ(GetVectorAngle36000(k.dx, k.dy), k.angle) << k.dx << "," << k.dy;
}

TEST(NearerTangentPoint, PicksTheTangentPointNearerTheReference) {
  // Circle of radius 500 around the origin, point at (1000, 0): the tangent
  // points lie at 60 degrees above and below the x axis.
  int32_t x = 0, y = 0;
  PickNearerPointAtDistance(x, y, 0, 0, 500, 0, 0, 1000, 1000, 0);
  EXPECT_NEAR(x, 250, 1);
  EXPECT_NEAR(y, 433, 1);
  PickNearerPointAtDistance(x, y, 0, 0, 500, 0, 0, -1000, 1000, 0);
  EXPECT_NEAR(x, 250, 1);
  EXPECT_NEAR(y, -433, 1);
  // A reference exactly between both: the second one, at alpha - beta + 90 degrees.
  int32_t x2 = 0, y2 = 0;
  PickNearerPointAtDistance(x2, y2, 0, 0, 500, 0, 0, 0, 1000, 0);
  EXPECT_NEAR(x2, 250, 1);
  EXPECT_NEAR(y2, 433, 1);
}

TEST(NearerTangentPoint, PointInsideTheCircleComesBackItself) {
  int32_t x = -1, y = -1;
  PickNearerPointAtDistance(x, y, 100, 100, 300, 400, 0, 0, 150, 120);
  EXPECT_EQ(x, 150);
  EXPECT_EQ(y, 120);
}

struct Segment {
  int16_t kind = 0;
  int32_t tag = 0;
};

TEST(CompactSegments, KeepsTheOrderOfWhatStays) {
  std::vector<Segment> s = {{1, 10}, {-1, 11}, {2, 12}, {-1, 13}, {3, 14}};
  int16_t last = 4;
  CompactContourRecords(s.data(), 0, last);
  EXPECT_EQ(last, 2);
  EXPECT_EQ(s[0].tag, 10);
  EXPECT_EQ(s[1].tag, 12);
  EXPECT_EQ(s[2].tag, 14);

  std::vector<Segment> none = {{1, 1}, {1, 2}};
  last = 1;
  CompactContourRecords(none.data(), 0, last);
  EXPECT_EQ(last, 1);
  EXPECT_EQ(none[1].tag, 2);

  std::vector<Segment> all = {{0, 0}, {-1, 1}, {-1, 2}};
  last = 2;
  CompactContourRecords(all.data(), 1, last);
  EXPECT_EQ(last, 0);  // first - 1
}

}  // namespace

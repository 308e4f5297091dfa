// The geometry of the edge kinds: offset passes beside a closed outline,
// the subdivision of long segments, and the angle walk of the circle figure.
#include <gtest/gtest.h>

#include <cmath>

#include "machine/digitise/circle_figure.h"
#include "machine/digitise/outline_passes.h"
#include "platform/contour_offset.h"

namespace {

PathSegmentRecord Seg(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  PathSegmentRecord s;
  s.kind = 4;
  s.quadrantCode = 3;
  s.startX = x1, s.startY = y1, s.endX = x2, s.endY = y2;
  return s;
}

// A 40 x 40 mm square, counter-clockwise.
SegmentList Square() {
  return {Seg(0, 0, 4000, 0), Seg(4000, 0, 4000, 4000), Seg(4000, 4000, 0, 4000), Seg(0, 4000, 0, 0)};
}

// The closed rings of a pass path: a ring ends where a segment returns to
// its first start; the one segment after it is the connector.
size_t ClosedRings(const SegmentList& path) {
  size_t rings = 0;
  bool connector = false;
  const PathSegmentRecord* first = nullptr;
  for (const PathSegmentRecord& s : path) {
    if (connector) {
      connector = false;
      continue;
    }
    if (first == nullptr) first = &s;
    if (s.endX == first->startX && s.endY == first->startY) {
      ++rings;
      first = nullptr;
      connector = true;
    }
  }
  return rings;
}

TEST(DigitisePassesTest, PassCountFollowsWidthAndPassDistance) {
  struct Case {
    int32_t width, pass, count;
  } cases[] = {{1000, 200, 6}, {900, 200, 6}, {50, 200, 2}, {0, 200, 2}};
  for (const Case& c : cases) EXPECT_EQ(OutlinePassCount(c.width, c.pass), c.count) << c.width;
}

TEST(DigitisePassesTest, PassesAreClosedRingsChainedByConnectors) {
  struct Case {
    int16_t side;
    int32_t width;
    double outermost;  // distance of the last pass from the outline
  } cases[] = {{kSideOutside, 1000, 1100}, {kSideOutside, 900, 1000}, {kSideInside, 1000, 1100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.side << " " << c.width);
    SegmentList passes;
    int16_t err = 0;
    BuildOutlinePassesFromSegments(c.side, 100, 200, c.width, passes, Square(), err);
    ASSERT_EQ(err, 0);
    // One continuous path.
    for (size_t i = 1; i < passes.size(); ++i) {
      EXPECT_EQ(passes[i].startX, passes[i - 1].endX) << i;
      EXPECT_EQ(passes[i].startY, passes[i - 1].endY) << i;
    }
    // Six closed passes, chained by five connectors.
    EXPECT_EQ(ClosedRings(passes), 6u);
    // The farthest pass lies at the edge distance plus the width (its
    // straight sides; the outer corners are rounded).
    double far = c.side == kSideOutside ? 0 : 1e9;
    for (const PathSegmentRecord& s : passes) {
      const double d = std::max(std::abs(s.startX - 2000.0), std::abs(s.startY - 2000.0));
      far = c.side == kSideOutside ? std::max(far, d) : std::min(far, d);
    }
    const double expected = c.side == kSideOutside ? 2000 + c.outermost : 2000 - c.outermost;
    EXPECT_LE(std::abs(far - expected), 2) << far;
    for (const PathSegmentRecord& s : passes) EXPECT_EQ(s.quadrantCode, 3);
  }
}

TEST(DigitisePassesTest, OpenOutlineAndSideThree) {
  SegmentList passes;
  int16_t err = 0;
  SegmentList open = Square();
  open.pop_back();
  BuildOutlinePassesFromSegments(kSideOutside, 100, 200, 1000, passes, open, err);
  EXPECT_EQ(err, 174);
  EXPECT_TRUE(passes.empty());
  BuildOutlinePassesFromSegments(kSideNone, 100, 200, 1000, passes, Square(), err);
  EXPECT_EQ(err, 0);
  EXPECT_TRUE(passes.empty());
}

TEST(DigitisePassesTest, LongSegmentsSplitIntoRoundedPieces) {
  struct Case {
    int32_t length, max;
    size_t pieces;
  } cases[] = {{1000, 300, 3}, {300, 300, 1}, {1000, 1, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    SegmentList s{Seg(0, 0, c.length, 0)};
    s[0].centreX = 77;
    SubdivideLongSegments(s, c.max);
    ASSERT_EQ(s.size(), c.pieces);
    EXPECT_EQ(s.back().endX, c.length);
    for (size_t i = 1; i < s.size(); ++i) EXPECT_EQ(s[i].startX, s[i - 1].endX);
    for (const PathSegmentRecord& p : s) EXPECT_EQ(p.centreX, 77);
  }
}

TEST(DigitisePassesTest, OffsetKeepsOrientationAndStartsNearTheFirstPoint) {
  const contouroffset::Ring square{{0, 0}, {4000, 0}, {4000, 4000}, {0, 4000}};
  const contouroffset::Ring out = contouroffset::OffsetClosedRing(square, 500, 2);
  ASSERT_GE(out.size(), 4u);
  EXPECT_LE(std::hypot(static_cast<double>(out[0].x), static_cast<double>(out[0].y)), 800);
  double area = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const auto& a = out[i];
    const auto& b = out[(i + 1) % out.size()];
    area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  EXPECT_GT(area, 0);  // counter-clockwise like the input
  // Shrunk beyond its half width, nothing is left.
  EXPECT_TRUE(contouroffset::OffsetClosedRing(square, 2500, 1).empty());
}

TEST(DigitiseCircleTest, AnglesAndTangentSteps) {
  EXPECT_DOUBLE_EQ(SweptAngleDelta(5, 355), 10);
  EXPECT_DOUBLE_EQ(SweptAngleDelta(100, 90), 10);
  struct Case {
    double x, y, degrees;
  } cases[] = {{10, 0, 0}, {0, 10, 90}, {-10, 0, 180}, {0, -10, 270}, {10, 10, 45}, {-10, -10, 225}};
  for (const Case& c : cases) {
    double d = -1, r = -1;
    PolarAngleDegrees(d, r, 0, 0, c.x, c.y);
    EXPECT_NEAR(d, c.degrees, 1e-4) << c.x << "," << c.y;
  }
  double d = 123, r = 4;
  PolarAngleDegrees(d, r, 5, 5, 5, 5);  // at the centre: unchanged
  EXPECT_EQ(d, 123);
  int32_t tx = 0, ty = 0;
  TangentStepTarget(tx, ty, 1000, 0, 0, 0, 100);  // on +X: clockwise is -Y
  EXPECT_EQ(tx, 1000);
  EXPECT_EQ(ty, -100);
}

}  // namespace

// Moving a profile chain by the tool radius and trimming it again, and the
// removal of backward pieces.
#include <gtest/gtest.h>

#include <cstdlib>

#include "model3d/zonepaths/segment_trimming.h"

namespace {

constexpr int32_t R = 100;

PathSegmentRecord Line(int32_t sx, int32_t sy, int32_t ex, int32_t ey) {
  return MakePathSegment(kSegLine, sx, sy, ex, ey);
}

// The slot layout the trimming expects, around the pieces.
SegmentChain Slotted(const std::vector<PathSegmentRecord>& pieces, int32_t& last) {
  SegmentChain c(2 * pieces.size() + 2, MakePathSegment(kSegEmpty, 0, 0, 0, 0));
  for (size_t k = 0; k < pieces.size(); ++k) c[2 * k + 1] = pieces[k];
  last = static_cast<int32_t>(2 * pieces.size() + 1);
  return c;
}

SegmentChain Resolved(const std::vector<PathSegmentRecord>& pieces, int16_t mode = 1) {
  int32_t last = 0;
  SegmentChain c = Slotted(pieces, last);
  const PathSegmentRecord& f = pieces.front();
  const PathSegmentRecord& l = pieces.back();
  ResolvePathSegmentIntersections(c, last, mode, f.startX, f.startY, l.endX, l.endY, R);
  last = CompactPathSegments(c, last);
  c.resize(static_cast<size_t>(last + 1));
  return c;
}

TEST(ResolvePathSegmentIntersectionsTest, OneHorizontalLineGrowsByTheRadiusAtBothEnds) {
  const SegmentChain c = Resolved({Line(0, -100, 1000, -100)});
  ASSERT_EQ(c.size(), 1u) << "no lead-in or lead-out: the ends lie inside the line";
  EXPECT_EQ(c[0], Line(-R, -100, 1000 + R, -100));
}

TEST(ResolvePathSegmentIntersectionsTest, RidgeIsBridgedAndValleyIsCut) {
  // A ridge: the rising line moves back, the falling one forward: a gap of 2R.
  const SegmentChain ridge = Resolved({Line(0, -500, 500, 0), Line(500, 0, 1000, -500)});
  ASSERT_EQ(ridge.size(), 3u) << "no lead-in or -out: the moved ends lie beyond the given ones";
  EXPECT_EQ(ridge[1], Line(500 - R, 0, 500 + R, 0)) << "the bridge in the slot between them";
  // A valley: both lines move towards each other and are cut where they meet.
  // The lines move along x, so they meet R above the bottom; lead-in and
  // lead-out join the given ends.
  const SegmentChain valley = Resolved({Line(0, 0, 500, -500), Line(500, -500, 1000, 0)});
  const SegmentChain expected = {Line(0, 0, R, 0), Line(R, 0, 500, -500 + R), Line(500, -500 + R, 1000 - R, 0),
                                 Line(1000 - R, 0, 1000, 0)};
  EXPECT_EQ(valley, expected);
}

TEST(ResolvePathSegmentIntersectionsTest, OverlappingParallelLinesDropTheFirst) {
  const SegmentChain c = Resolved({Line(0, 0, 500, -500), Line(400, -400, 900, -900)});
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0], Line(0, 0, R, 0)) << "the lead-in from the first point";
  EXPECT_EQ(c[1], Line(R, 0, 900 + R, -900)) << "the second stretched back to the first's start";
}

TEST(RemoveBackwardPathSegmentsTest, LeavesAForwardChainAloneAndDropsABackwardRunAtTheStart) {
  SegmentChain c = {Line(0, 0, 100, 0), Line(100, 0, 200, -10), PathSegmentRecord{}};
  int32_t last = 2;
  RemoveBackwardPathSegments(c, last, 1);
  EXPECT_EQ(last, 2) << "nothing removed: not packed, the zeroed entry stays";
  SegmentChain d = {Line(100, 0, 50, -10), Line(50, -10, 300, -20), Line(300, -20, 400, -20)};
  last = 2;
  RemoveBackwardPathSegments(d, last, 1);
  ASSERT_EQ(last, 1);
  EXPECT_EQ(d[0], Line(50, -10, 300, -20)) << "removed without joining";
}

TEST(RemoveBackwardPathSegmentsTest, NeighboursOfARemovedRunAreJoined) {
  // An undercut: the middle piece runs back; its neighbours cross.
  SegmentChain c = {Line(0, 0, 600, -600), Line(600, -600, 400, -600), Line(400, -600, 1000, 0)};
  int32_t last = 2;
  RemoveBackwardPathSegments(c, last, 1);
  ASSERT_EQ(last, 1);
  EXPECT_EQ(c[0].endX, 500);
  EXPECT_EQ(c[0].endY, -500);
  EXPECT_EQ(c[1].startX, 500);
}

TEST(IntersectionGuardsTest, NoPointLeavesTheOutputsAsTheyWere) {
  int32_t x = 7, y = 8;
  const PathSegmentRecord a = MakePathSegment(kSegArcCw, 100, 0, -100, 0, 0, 0);
  const PathSegmentRecord b = MakePathSegment(kSegArcCw, 50, 0, -50, 0, 0, 0);
  EXPECT_FALSE(IntersectArcArc(1, a, b, x, y)) << "one centre";
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 8);
  // A line that misses the circle: the tangent point from the line's start,
  // the one nearer to the line's end.
  const PathSegmentRecord big = MakePathSegment(kSegArcCw, 1000, 0, -1000, 0, 0, 0);
  ASSERT_TRUE(IntersectLineArc(Line(-2000, 2000, 2000, 2000), big, x, y, 0));
  EXPECT_NEAR(static_cast<double>(x) * x + static_cast<double>(y) * y, 1e6, 3000.0);
  EXPECT_GT(y, 0);
}

TEST(IntersectionsTest, LineAndArcPicksByChoiceAndArcsMeet) {
  const PathSegmentRecord arc = MakePathSegment(kSegArcCw, 1000, 0, -1000, 0, 0, 0);
  int32_t x = 0, y = 0;
  ASSERT_TRUE(IntersectLineArc(Line(-2000, 0, 2000, 0), arc, x, y, 0));
  EXPECT_EQ(x, -1000) << "nearer to the line's start";
  ASSERT_TRUE(IntersectLineArc(Line(-2000, 0, 2000, 0), arc, x, y, -1));
  EXPECT_EQ(x, 1000) << "nearer to the line's end";
  ASSERT_TRUE(IntersectLineArc(Line(600, -2000, 600, 2000), arc, x, y, 0));
  EXPECT_EQ(x, 600);
  EXPECT_EQ(y, -800);
  // Two circles of 1000 about (0, 0) and (1200, 0) meet at (600, +-800).
  const PathSegmentRecord b = MakePathSegment(kSegArcCw, 2200, 0, 200, 0, 1200, 0);
  ASSERT_TRUE(IntersectArcArc(1, arc, b, x, y));
  EXPECT_EQ(x, 600);
  EXPECT_EQ(std::abs(y), 800);
  EXPECT_FLOAT_EQ(ArcSinSingle(1.0f), 1.570796f);
}

}  // namespace

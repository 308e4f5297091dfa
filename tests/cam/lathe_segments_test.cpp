// The segment-list operations of the turning cycles: merging straight runs
// along one axis-parallel line, and the shift across the axis.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cam/linker/lathe_segments.h"

namespace {

// One row of the table. The `what` text appears in the test name as well, so two rows must still
// differ once their punctuation and spaces have become underscores.
struct MergeCase {
  std::string what;
  std::vector<PathSegmentRecord> in;
  std::vector<PathSegmentRecord> out;
};

class MergeAxisParallelSegmentsTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeAxisParallelSegmentsTest, MergesOnlyContinuingStraightSegments) {
  const MergeCase& c = GetParam();
  // The operation edits the list in place, so it works on a copy and the row keeps its input for
  // the size comparison below.
  std::vector<PathSegmentRecord> list = c.in;
  // Room behind the entries, as the cycles keep it: nothing there may move.
  list.push_back(MakePathSegment(-1, 7, 7, 7, 7));
  // The index of the last valid entry goes in by reference and comes back lowered by the number of
  // segments merged away: three horizontals go in with 2 and come out with 0.
  int32_t last = static_cast<int32_t>(c.in.size()) - 1;
  MergeAxisParallelSegments(list, last);
  ASSERT_EQ(last, static_cast<int32_t>(c.out.size()) - 1);
  for (size_t i = 0; i < c.out.size(); ++i) EXPECT_EQ(list[i], c.out[i]) << "entry " << i;
  // The spare entry is compared only in rows where nothing merges.
  if (c.out.size() == c.in.size()) {
    EXPECT_EQ(list.back(), MakePathSegment(-1, 7, 7, 7, 7));
  }
}

// A quarter circle of radius 100 about (400, 400), from (400, 500) to (500, 400). It starts
// exactly where the horizontals at y 500 end, so in those rows the kind of the segment stops the
// merge and not a gap.
const PathSegmentRecord kArc = [] {
  PathSegmentRecord a = MakePathSegment(2, 400, 500, 500, 400);
  a.centreX = 400;
  a.centreY = 400;
  return a;
}();

// In the row of verticals the third segment starts on the line x 300 but leaves it for x 500, so
// the merged run ends at y 350 and that segment stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeAxisParallelSegmentsTest,
    ::testing::Values(
        MergeCase{"three horizontal at y 500 become one",
                  {MakePathSegment(1, 0, 500, 100, 500), MakePathSegment(1, 100, 500, 250, 500), MakePathSegment(1, 250, 500, 400, 500)},
                  {MakePathSegment(1, 0, 500, 400, 500)}},
        MergeCase{"horizontal followed by an arc stays",
                  {MakePathSegment(1, 0, 500, 400, 500), kArc},
                  {MakePathSegment(1, 0, 500, 400, 500), kArc}},
        MergeCase{"horizontal followed by a vertical stays",
                  {MakePathSegment(1, 0, 500, 400, 500), MakePathSegment(1, 400, 500, 400, 0)},
                  {MakePathSegment(1, 0, 500, 400, 500), MakePathSegment(1, 400, 500, 400, 0)}},
        MergeCase{"horizontals at different heights stay",
                  {MakePathSegment(1, 0, 500, 100, 500), MakePathSegment(1, 100, 600, 200, 600)},
                  {MakePathSegment(1, 0, 500, 100, 500), MakePathSegment(1, 100, 600, 200, 600)}},
        MergeCase{"verticals merge taking the last end y",
                  {MakePathSegment(1, 300, 0, 300, 100), MakePathSegment(1, 300, 100, 300, 350), MakePathSegment(1, 300, 350, 500, 350)},
                  {MakePathSegment(1, 300, 0, 300, 350), MakePathSegment(1, 300, 350, 500, 350)}},
        MergeCase{"a merge stops at the first segment off the line",
                  {MakePathSegment(1, 0, 0, 10, 0), MakePathSegment(1, 10, 0, 20, 0), kArc, MakePathSegment(1, 500, 400, 600, 400),
                   MakePathSegment(1, 600, 400, 700, 400)},
                  {MakePathSegment(1, 0, 0, 20, 0), kArc, MakePathSegment(1, 500, 400, 700, 400)}},
        MergeCase{"the last entry heads no merge", {MakePathSegment(1, 0, 0, 10, 10)}, {MakePathSegment(1, 0, 0, 10, 10)}},
        MergeCase{"rapid moves are no straight segments",
                  {MakePathSegment(5, 0, 0, 10, 0), MakePathSegment(1, 10, 0, 20, 0)},
                  {MakePathSegment(5, 0, 0, 10, 0), MakePathSegment(1, 10, 0, 20, 0)}}),
    [](const auto& info) {
      // GoogleTest takes only letters, digits and underscores here: "three horizontal at y 500
      // become one" becomes "three_horizontal_at_y_500_become_one".
      std::string n = info.param.what;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// The index 1 is included in the shift, so two of the three entries move.
TEST(ShiftSegmentsYTest, MovesStartCentreAndEndYOnly) {
  std::vector<PathSegmentRecord> list{MakePathSegment(1, 0, 500, 100, 500), kArc, MakePathSegment(4, 9, 9, 9, 9)};
  // Values set by hand, so that a shift which rebuilt the entry and lost its other fields would
  // show.
  list[0].quadrantCode = 3;
  list[0].contourNo = 4;
  ShiftSegmentsY(list, 1, -300);
  EXPECT_EQ(list[0].startY, 200);
  EXPECT_EQ(list[0].endY, 200);
  EXPECT_EQ(list[0].startX, 0);
  EXPECT_EQ(list[0].endX, 100);
  EXPECT_EQ(list[0].quadrantCode, 3);
  EXPECT_EQ(list[0].contourNo, 4);
  // The arc moves as a whole: start 500 - 300 = 200, centre and end 400 - 300 = 100. Leaving the
  // centre behind would change its radius.
  EXPECT_EQ(list[1].startY, 200);
  EXPECT_EQ(list[1].centreY, 100);
  EXPECT_EQ(list[1].endY, 100);
  EXPECT_EQ(list[1].centreX, 400);
  EXPECT_EQ(list[1].kind, 2);
  EXPECT_EQ(list[2], MakePathSegment(4, 9, 9, 9, 9)) << "beyond last";
}

}  // namespace

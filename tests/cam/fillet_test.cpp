// Fillets and chamfers of segment lists: lists in, lists out.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "cam/geometry/fillet.h"

namespace {

PathSegmentRecord L(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { return MakePathSegment(kSegLine, x1, y1, x2, y2); }
PathSegmentRecord Ccw(int32_t sx, int32_t sy, int32_t cx, int32_t cy, int32_t ex, int32_t ey) {
  return MakePathSegment(kSegArcCcw, sx, sy, ex, ey, cx, cy);
}
PathSegmentRecord Cw(int32_t sx, int32_t sy, int32_t cx, int32_t cy, int32_t ex, int32_t ey) {
  return MakePathSegment(kSegArcCw, sx, sy, ex, ey, cx, cy);
}

std::string Show(const std::vector<PathSegmentRecord>& list) {
  std::string s;
  for (const PathSegmentRecord& r : list) {
    s += std::to_string(r.kind) + " (" + std::to_string(r.startX) + "," + std::to_string(r.startY) + ")";
    if (r.kind != kSegLine) s += " c(" + std::to_string(r.centreX) + "," + std::to_string(r.centreY) + ")";
    s += " (" + std::to_string(r.endX) + "," + std::to_string(r.endY) + ")\n";
  }
  return s;
}

struct FilletCase {
  const char* name;
  std::vector<PathSegmentRecord> in;
  int16_t mode;
  int32_t value;
  int16_t error;
  std::vector<PathSegmentRecord> out;  // the input again when the call fails
};

void PrintTo(const FilletCase& c, std::ostream* os) { *os << c.name; }

class FilletTable : public testing::TestWithParam<FilletCase> {};

TEST_P(FilletTable, GivesTheList) {
  const FilletCase& c = GetParam();
  std::vector<PathSegmentRecord> list = c.in;
  int32_t last = static_cast<int32_t>(list.size()) - 1;
  int16_t error = -5;
  FilletBetweenElements(list, last, c.mode, c.value, error);
  EXPECT_EQ(error, c.error);
  ASSERT_EQ(last, static_cast<int32_t>(c.out.size()) - 1);
  list.resize(static_cast<size_t>(last) + 1);
  EXPECT_EQ(Show(list), Show(c.out));
}

const std::vector<PathSegmentRecord> kRectangle = {L(0, 0, 2000, 0), L(2000, 0, 2000, 1000), L(2000, 1000, 0, 1000),
                                                   L(0, 1000, 0, 0)};

INSTANTIATE_TEST_SUITE_P(
    Lists, FilletTable,
    testing::Values(
        // A closed rectangle: every corner, the closing one included, and the
        // first line starts where the closing arc ends.
        FilletCase{"ClosedRectangle", kRectangle, kFilletModeRound, 300, 0,
                   {L(300, 0, 1700, 0), Ccw(1700, 0, 1700, 300, 2000, 300), L(2000, 300, 2000, 700),
                    Ccw(2000, 700, 1700, 700, 1700, 1000), L(1700, 1000, 300, 1000),
                    Ccw(300, 1000, 300, 700, 0, 700), L(0, 700, 0, 300), Ccw(0, 300, 300, 300, 300, 0)}},
        // Drawn clockwise the arcs turn clockwise.
        FilletCase{"RightTurn", {L(0, 1000, 0, 0), L(0, 0, -1000, 0)}, kFilletModeRound, 200, 0,
                   {L(0, 1000, 0, 200), Cw(0, 200, -200, 200, -200, 0), L(-200, 0, -1000, 0)}},
        // c / sqrt 2 off both lines: 300 -> 212.13, 500 -> 353.55.
        FilletCase{"Chamfer300", {L(0, 1000, 0, 0), L(0, 0, 1000, 0)}, kFilletModeChamfer, 300, 0,
                   {L(0, 1000, 0, 212), L(0, 212, 212, 0), L(212, 0, 1000, 0)}},
        FilletCase{"Chamfer500", {L(0, 1000, 0, 0), L(0, 0, 1000, 0)}, kFilletModeChamfer, 500, 0,
                   {L(0, 1000, 0, 354), L(0, 354, 354, 0), L(354, 0, 1000, 0)}},
        // Lines that continue each other or fold back have no corner.
        FilletCase{"Continuing", {L(0, 0, 1000, 0), L(1000, 0, 2000, 0)}, kFilletModeRound, 300, 0,
                   {L(0, 0, 1000, 0), L(1000, 0, 2000, 0)}},
        FilletCase{"FoldingBack", {L(0, 0, 1000, 0), L(1000, 0, 400, 0)}, kFilletModeRound, 300, 0,
                   {L(0, 0, 1000, 0), L(1000, 0, 400, 0)}},
        // Only the corner of two lines is rounded; the arc and its corners stay.
        FilletCase{"LinesAndArc",
                   {L(0, 1000, 0, 0), L(0, 0, 1000, 0), Ccw(1000, 0, 1000, 500, 1000, 1000)},
                   kFilletModeRound, 200, 0,
                   {L(0, 1000, 0, 200), Ccw(0, 200, 200, 200, 200, 0), L(200, 0, 1000, 0),
                    Ccw(1000, 0, 1000, 500, 1000, 1000)}},
        // A closed list that starts with an arc keeps its last line.
        FilletCase{"ClosedStartingWithArc",
                   {Ccw(0, 0, 500, 0, 1000, 0), L(1000, 0, 1000, 1000), L(1000, 1000, 0, 1000), L(0, 1000, 0, 0)},
                   kFilletModeRound, 100, 0,
                   {Ccw(0, 0, 500, 0, 1000, 0), L(1000, 0, 1000, 900), Ccw(1000, 900, 900, 900, 900, 1000),
                    L(900, 1000, 100, 1000), Ccw(100, 1000, 100, 900, 0, 900), L(0, 900, 0, 0)}},
        // The middle line of a U vanishes exactly; its two fillets share a
        // centre and become one half circle.
        FilletCase{"TwoFilletsBecomeOneArc",
                   {L(0, 2000, 0, 0), L(0, 0, 1000, 0), L(1000, 0, 1000, 2000)}, kFilletModeRound, 500, 0,
                   {L(0, 2000, 0, 500), Ccw(0, 500, 500, 500, 1000, 500), L(1000, 500, 1000, 2000)}},
        // Too large for a leg: the list stays, 159 or 160.
        FilletCase{"RadiusTooLarge", {L(0, 1000, 0, 0), L(0, 0, 300, 0)}, kFilletModeRound, 400, 159,
                   {L(0, 1000, 0, 0), L(0, 0, 300, 0)}},
        FilletCase{"ChamferTooLong", {L(0, 1000, 0, 0), L(0, 0, 300, 0)}, kFilletModeChamfer, 500, 160,
                   {L(0, 1000, 0, 0), L(0, 0, 300, 0)}},
        // Each corner fits the 1000 line alone, both together do not.
        FilletCase{"BothCornersOfOneLine",
                   {L(0, 2000, 0, 0), L(0, 0, 1000, 0), L(1000, 0, 1000, 2000)}, kFilletModeRound, 600, 159,
                   {L(0, 2000, 0, 0), L(0, 0, 1000, 0), L(1000, 0, 1000, 2000)}}),
    [](const testing::TestParamInfo<FilletCase>& info) { return std::string(info.param.name); });

TEST(FilletHelpers, DirectionsByQuadrantAndTheAngleBetween) {
  EXPECT_FLOAT_EQ(DirectionAngleRad(0, 0, 1, 0), 0);
  EXPECT_FLOAT_EQ(DirectionAngleRad(0, 0, 0, 1), 1.570796f);
  EXPECT_FLOAT_EQ(DirectionAngleRad(0, 0, -1, 0), 3.141593f);
  EXPECT_FLOAT_EQ(DirectionAngleRad(0, 0, 0, -1), 4.712389f);
  EXPECT_FLOAT_EQ(DirectionAngleRad(5, 5, 5, 5), 0);
  EXPECT_NEAR(DirectionAngleRad(0, 0, -1, -1), 3.92699f, 1e-5);
  // Exactly opposite counts as no angle at all.
  EXPECT_EQ(AngleBetweenDirections(0, 3.141593f), 0);
  EXPECT_NEAR(AngleBetweenDirections(0.1f, 6.2f), 0.183185f, 1e-5);
  EXPECT_EQ(QuantiseToTenth(1234), 1230);
  EXPECT_EQ(QuantiseToTenth(1235), 1240);
  EXPECT_EQ(CosByQuadrant(7.0f), 0);
}

}  // namespace

// The zone model's queries and the profile tracing beyond the golden cases:
// the arc chords, the tolerance setting left alone, the orientation and the
// marks.
#include <gtest/gtest.h>

#include "core/geometry/chord_points.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "model3d/zones/profile_trace.h"
#include "model3d/zones/zone_model.h"
#include "startup/state.h"
#include "zone_fixture.h"

namespace {

// Checks how arcs become straight pieces, how a row of pieces is turned and how a section's
// elements are traced into a row. AppendArcChords and TraceSectionProfile report the index of the
// last piece, so -1 stands for an empty row. The first three tests build their input in place; the
// last stores elements through the fixture, finds the section's ends and starts the trace at the
// left one.
TEST(ArcChordsTest, QuarterArcCounterClockwiseGivesEighteenPiecesOnTheFiveDegreeGrid) {
  ProfileRow row;
  int32_t last = -1;
  const double length = AppendArcChords(MakePathSegment(kSegArcCcw, 1000, 0, 0, 1000, 0, 0), row, last);
  ASSERT_EQ(last, 17);
  EXPECT_EQ(row[0].segment.startX, 1000);
  // One 5 degree step on radius 1000 ends at 1000*cos 5 = 996.2 and 1000*sin 5 = 87.2, kept as
  // whole numbers.
  EXPECT_EQ(row[0].segment.endX, 996);
  EXPECT_EQ(row[0].segment.endY, 87);
  EXPECT_EQ(row[17].segment.endX, 0);
  EXPECT_EQ(row[17].segment.endY, 1000);
  EXPECT_EQ(row[0].xDirection, -1);
  // The true arc is 1000*pi/2 = 1570.8 long and eighteen exact chords add up to 1570.3; the margin
  // accepts either.
  EXPECT_NEAR(length, 1570.7, 1.0);

  // Clockwise from the other end: the same points in the opposite order.
  ProfileRow back;
  int32_t lastBack = -1;
  AppendArcChords(MakePathSegment(kSegArcCw, 0, 1000, 1000, 0, 0, 0), back, lastBack);
  ASSERT_EQ(lastBack, 17);
  for (int32_t i = 0; i <= 17; ++i) {
    EXPECT_EQ(back[static_cast<size_t>(i)].segment.startX, row[static_cast<size_t>(17 - i)].segment.endX);
    EXPECT_EQ(back[static_cast<size_t>(i)].segment.startY, row[static_cast<size_t>(17 - i)].segment.endY);
    EXPECT_EQ(back[static_cast<size_t>(i)].xDirection, -row[static_cast<size_t>(17 - i)].xDirection);
  }
}

TEST(ArcChordsTest, ShortArcIsOnePieceAndTheToleranceSettingStaysAsConfigured) {
  gChordTolerance = 10;
  const int16_t configured = gArcChordTolerance;
  ProfileRow row;
  int32_t last = -1;
  // About 1 degree of a 10 mm radius, below its 5 degree step: one piece.
  AppendArcChords(MakePathSegment(kSegArcCcw, 1000, 0, 1000, 17, 0, 0), row, last);
  EXPECT_EQ(last, 0);
  EXPECT_EQ(row[0].segment.endY, 17);
  EXPECT_EQ(gChordTolerance, 10);
  EXPECT_EQ(gArcChordTolerance, configured);
  // Steps are in tenths of a degree and grow as the radius shrinks, here from 5 to 45 degrees.
  EXPECT_EQ(GetArcChordStepTenthDeg(1000.0f, 1), 50);
  EXPECT_EQ(GetArcChordStepTenthDeg(100.0f, 1), 150);
  EXPECT_EQ(GetArcChordStepTenthDeg(1.0f, 1), 450);
}

TEST(OrientProfileRowTest, ReversesOnlyWhenTheRowRunsTheOtherWay) {
  ProfileRow row = {MakeProfilePiece(0, 0, 100, 10), MakeProfilePiece(100, 10, 200, 0),
                    MakeProfilePiece(200, 0, 300, 5)};
  // The last argument picks the direction: -1 asks for rising x, 0 for falling x. Turning swaps
  // the order of the pieces and the ends of each, so the chain stays joined: 300 to 200, 200 to
  // 100, 100 to 0.
  OrientProfileRow(row, 0, 2, -1);
  EXPECT_EQ(row[0].segment.startX, 0) << "already towards larger x";
  OrientProfileRow(row, 0, 2, 0);
  EXPECT_EQ(row[0].segment.startX, 300);
  EXPECT_EQ(row[0].segment.endX, 200);
  EXPECT_EQ(row[1].segment.startX, 200) << "the middle piece keeps its place, turned";
  EXPECT_EQ(row[1].xDirection, -1);
  EXPECT_EQ(row[2].segment.endX, 0);
  ProfileRow flat = {MakeProfilePiece(0, 0, 100, 10), MakeProfilePiece(100, 10, 0, 20)};
  OrientProfileRow(flat, 0, 1, -1);
  EXPECT_EQ(flat[0].segment.startY, 0) << "first start x equals last end x: left alone";
}

class ZoneModelTest : public ZoneTest {};

TEST_F(ZoneModelTest, TracingClearsTheMarksOfWhatItTookAndATraceAtElementZeroIsEmpty) {
  ASSERT_EQ(AddElements({"element 1 layer=1 x1=0 y1=0 x2=100 y2=0 zoneId=1 zoneSection=1 section=-1",
                         "element 1 layer=1 x1=100 y1=0 x2=200 y2=50 zoneId=1 zoneSection=1 section=-1",
                         "element 2 layer=1 x1=0 y1=0 x2=50 y2=0 zoneId=1 zoneSection=1 section=-1"}),
            "");
  int32_t lx = 0, ly = -7, rx = 0, ry = 0, le = 0, re = 0;
  FindSectionEndpoints(1, 1, lx, ly, rx, ry, le, re);
  // Element numbers count from 1, which leaves 0 free to mean that no element was found.
  EXPECT_EQ(le, 1);
  EXPECT_EQ(re, 2);
  ProfileArray profile(1);
  double length = 0;
  int32_t last = -1;
  int16_t error = 0;
  TraceSectionProfile(1, 1, le, lx, ly, 0, length, last, profile, error);
  EXPECT_EQ(last, 1);
  for (int32_t i = 1; i <= 3; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(i, slot, block, -1, full);
    EXPECT_EQ(gElementStore[slot].state, 0) << i;
  }
  // A section without an open profile: the start values, and no row.
  FindSectionEndpoints(1, 9, lx, ly, rx, ry, le, re);
  // The left bound starts far above and the right bound far below the drawn coordinates; unchanged
  // values mean nothing matched.
  EXPECT_EQ(lx, 2000000000);
  EXPECT_EQ(rx, -2000000000);
  EXPECT_EQ(le, 0);
  TraceSectionProfile(1, 9, le, lx, ly, 0, length, last, profile, error);
  // last still held 1 from the first trace, so the call itself has to reset it.
  EXPECT_EQ(last, -1);
  EXPECT_EQ(length, 0);
}

}  // namespace

// The zone path builders beyond the golden cases: the row step, the record
// frame of a zone, the guards of the fault decisions, the matched rows, the
// axis clipping, the lengthwise and ring writers, the surface rows, and a
// link through the linker's machining port.
#include <gtest/gtest.h>

#include <algorithm>

#include "cam/linker/link_driver.h"
#include "cam/linker/state.h"
#include "core/services/user_abort.h"
#include "core/state.h"
#include "files/state.h"
#include "model3d/zonepaths/circle_zone_paths.h"
#include "model3d/zonepaths/rect_zone_paths.h"
#include "model3d/zonepaths/surface_rows.h"
#include "model3d/zonepaths/zone_link_machining.h"
#include "zone_fixture.h"

namespace {

const std::vector<std::string> kTwoSectionZone = {
    "element 31 layer=1 x1=0 y1=0 x2=2000 y2=1000 angle1=0 angle2=1.570796 zoneId=1",
    "element 34 layer=1 x1=0 y1=200 x2=2000 y2=200 zoneId=1 zoneSection=1",
    "element 34 layer=1 x1=0 y1=800 x2=2000 y2=800 zoneId=1 zoneSection=2",
    "element 1 layer=1 x1=0 y1=-200 x2=1000 y2=-500 zoneId=1 zoneSection=1 section=-1",
    "element 1 layer=1 x1=1000 y1=-500 x2=2000 y2=-200 zoneId=1 zoneSection=1 section=-1",
    "element 1 layer=1 x1=0 y1=-100 x2=2000 y2=-300 zoneId=1 zoneSection=2 section=-1"};

// Radius 1000 about (2000, 3000), with the circle element itself as section 1. The profile runs
// from the rim at x 0 to the axis at x 1000.
const std::vector<std::string> kCircleZone = {
    "element 32 layer=1 x1=2000 y1=3000 x2=3000 y2=3000 zoneId=5 zoneSection=1",
    "element 1 layer=1 x1=0 y1=0 x2=500 y2=-400 zoneId=5 zoneSection=1 section=-1",
    "element 1 layer=1 x1=500 y1=-400 x2=1000 y2=-400 zoneId=5 zoneSection=1 section=-1"};

TEST(ZoneRowStepTest, OverlapGivesTheStepInToolRadii) {
  struct Case {
    float overlap;
    int32_t radius, step;
  };
  // The step is the uncovered share of the tool diameter: 75 % at radius 200 leaves 400 * 0.25 =
  // 100. An overlap of 0 or less gives one radius, as 50 % does. Above 100 % the step turns
  // negative, 400 * -0.2 = -80.
  for (const Case& c : {Case{75, 200, 100}, Case{75, 150, 75}, Case{50, 200, 200}, Case{0, 200, 200},
                        Case{-5, 200, 200}, Case{100, 200, 0}, Case{120, 200, -80}, Case{50, 0, 0}})
    EXPECT_EQ(ZoneRowStep(c.overlap, c.radius), c.step) << c.overlap << " " << c.radius;
  // A tenth of the distance but at least 10: for 50 the tenth would be 5, so 10 applies.
  EXPECT_EQ(ZoneApproachDistance(50), 10);
  EXPECT_EQ(ZoneApproachDistance(250), 25);
  EXPECT_EQ(ZoneApproachDistance(1050), 105);
}

class ZonePathsTest : public ZoneTest {
 protected:
  std::vector<ProgramRecord> Records() {
    std::vector<ProgramRecord> out;
    // gProgramRecordIndex is the index of the last record; at -1 nothing was written and the list
    // stays empty.
    for (int32_t i = 0; i <= gProgramRecordIndex; ++i) out.push_back(RecordAt(i));
    return out;
  }
  static size_t Count(const std::vector<ProgramRecord>& list, int16_t code) {
    return static_cast<size_t>(
        std::count_if(list.begin(), list.end(), [code](const ProgramRecord& r) { return r.code == code; }));
  }
};

TEST_F(ZonePathsTest, TwoSectionZoneIsFramedBy322And323WithTheMasksOfItsTurn) {
  for (const float angle : {0.0f, 0.5235988f}) {
    // The second pass must not see the elements and records of the first.
    SetUp();
    std::vector<std::string> lines = kTwoSectionZone;
    // 0.5235988 is 30 degrees, enough to make every row change in both x and y.
    if (angle != 0.0f) lines[0] = "element 31 layer=1 x1=0 y1=0 x2=2000 y2=1000 angle1=0.5235988 zoneId=1";
    ASSERT_EQ(AddElements(lines), "");
    TakeZone(1);
    params.toolRadius = 200;
    int16_t error = 0;
    LinkRectZonePaths(params, error);
    ASSERT_EQ(error, 0);
    const std::vector<ProgramRecord> list = Records();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(Count(list, 322), 1u);
    EXPECT_EQ(Count(list, 323), 1u);
    const auto start = std::find_if(list.begin(), list.end(), [](const ProgramRecord& r) { return r.code == 322; });
    EXPECT_EQ(start->param5, 0) << "the frame records carry no tool-radius word";
    for (auto it = start + 1; it != list.end() && it->code != 323; ++it) {
      if (it->code == 1) {
        // The mask adds 1 for x, 2 for y and 4 for z. An unturned row keeps its y and needs x and
        // z, 5; the turned one needs all three, 7.
        EXPECT_EQ(it->axisMask, angle == 0 ? 5 : 7);
      }
      // Rapids along a row: 1, or 3 when turned; the row approaches carry 3.
      if (it->code == 0 && it->axisMask != 4) {
        EXPECT_TRUE(it->axisMask == 3 || (angle == 0 && it->axisMask == 1)) << it->axisMask;
      }
      EXPECT_EQ(it->param5, 200);
      EXPECT_EQ(it->param1, 200) << "the linker's feed code, copied";
      EXPECT_EQ(it->stepNo, 1000);
    }
  }
}

TEST_F(ZonePathsTest, ARowStepOfZeroIsRefusedBeforeAnyRecord) {
  ASSERT_EQ(AddElements(kTwoSectionZone), "");
  TakeZone(1);
  // 100 % gives a step of 0 and 150 % a negative one. With neither would the rows ever advance to
  // the far side of the zone.
  for (const float overlap : {100.0f, 150.0f}) {
    params.overlapPercent = overlap;
    int16_t error = 0;
    LinkRectZonePaths(params, error);
    EXPECT_EQ(error, kZoneErrNoRowStep);
    LinkRectZoneLengthwiseRows(params, -1, error);
    EXPECT_EQ(error, kZoneErrNoRowStep);
    EXPECT_EQ(gProgramRecordIndex, -1);
  }
  params.overlapPercent = 0;
  // The overlap of 0 falls back to one tool radius, but with a radius of 0 the step is still 0.
  params.toolRadius = 0;
  int16_t error = 0;
  LinkRectZonePaths(params, error);
  EXPECT_EQ(error, kZoneErrNoRowStep);
  EXPECT_EQ(gProgramRecordIndex, -1);
}

// Reports an empty result through last alone and leaves the vector filled, so a builder has to go
// by last and not by the vector's size.
void EmptyRoughing(std::vector<PathSegmentRecord>&, int32_t& last, const RoughingParams&, int16_t&, int16_t& error) {
  last = -1;
  error = 0;
}

TEST_F(ZonePathsTest, AnEmptyRoughedListWritesNothingAndReportsZero) {
  ASSERT_EQ(AddElements(kCircleZone), "");
  TakeZone(1);
  params.roughing = &EmptyRoughing;
  int16_t error = 0;
  LinkCircleZoneRotatedPaths(params, error);
  EXPECT_EQ(error, 0);
  LinkCircleZoneRowPaths(params, -1, error);
  EXPECT_EQ(error, 0);
  // Not even the 322 and 323 frame is written, unlike a zone whose roughed profile exists but
  // yields no passes.
  EXPECT_EQ(gProgramRecordIndex, -1);
}

TEST_F(ZonePathsTest, TinyRadiusAgainstTheStepGivesNoPassesButAClosedFrame) {
  // The profile starts 10 from the axis: R pi/2 is below half the row step.
  ASSERT_EQ(AddElements({"element 32 layer=1 x1=2990 y1=3000 x2=3000 y2=3000 zoneId=5 zoneSection=1",
                         "element 1 layer=1 x1=0 y1=-100 x2=10 y2=-100 zoneId=5 zoneSection=1 section=-1"}),
            "");
  TakeZone(1);
  params.toolRadius = 200;
  params.pathCorrection = 2;  // no tool-radius move
  int16_t error = 0;
  LinkCircleZoneRotatedPaths(params, error);
  EXPECT_EQ(error, 0);
  const std::vector<ProgramRecord> list = Records();
  // Guards the index size() - 2 used next.
  ASSERT_GE(list.size(), 2u);
  // 322 directly before 323 means that no pass was written in between, yet the frame is closed.
  EXPECT_EQ(list[list.size() - 2].code, 322);
  EXPECT_EQ(list.back().code, 323);
}

TEST_F(ZonePathsTest, AUserStopEndsTheBuilderWith126AfterTheCurrentRow) {
  ASSERT_EQ(AddElements(kTwoSectionZone), "");
  TakeZone(1);
  params.toolRadius = 100;
  // Record 2 falls within the first row. The press is only latched there, and the builder acts on
  // it at the row's end, with the tool already lifted.
  pump.when = [] { return gProgramRecordIndex >= 2; };
  pump.action = [] { LatchUserAbortPress(); };
  int16_t error = 0;
  LinkRectZonePaths(params, error);
  EXPECT_EQ(error, kZoneErrUserAbort);
  const std::vector<ProgramRecord> list = Records();
  // The frame stays open after a stop; only a completed zone gets its 323.
  EXPECT_EQ(Count(list, 323), 0u);
  EXPECT_EQ(list.back().code, 0) << "the row ended with its final lift";
  EXPECT_EQ(list.back().axisMask, 4);
}

TEST(MatchedRowsTest, OneSegmentAgainstFiveGetsFiveAtTheSameRelativeLengths) {
  ProfileRow a = {MakeProfilePiece(0, 0, 1000, 0)};
  ProfileRow b;
  for (int32_t i = 0; i < 5; ++i) b.push_back(MakeProfilePiece(i * 100, 0, (i + 1) * 100, 0));
  ProfileRow ra, rb;
  // The lengths go in as a ratio, own row over other row. A joint of b at 100 therefore cuts a at
  // 200, and the returned 4 is the last index of five pieces.
  EXPECT_EQ(BuildMatchedSectionRow(a, 0, b, 4, 1000.0 / 500.0, ra), 4);
  // The other way round a has no inner joint, so b keeps its pieces of 100.
  EXPECT_EQ(BuildMatchedSectionRow(b, 4, a, 0, 500.0 / 1000.0, rb), 4);
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(ra[static_cast<size_t>(i)].segment.endX, (i + 1) * 200);
    EXPECT_EQ(rb[static_cast<size_t>(i)].segment.endX, (i + 1) * 100);
  }
  // The end is checked apart from the loop: the last piece must reach the row's true end and not a
  // scaled position.
  EXPECT_EQ(ra[4].segment.endX, 1000);
  // A piece of zero length where a matched position falls adds its start.
  ProfileRow z = {MakeProfilePiece(0, 0, 0, 0), MakeProfilePiece(0, 0, 1000, 0)};
  ProfileRow rz;
  EXPECT_GE(BuildMatchedSectionRow(z, 1, b, 4, 1000.0 / 500.0, rz), 1);
  EXPECT_EQ(rz.back().segment.endX, 1000);
}

TEST(ClipSegmentsAtAxisTest, KeepsThePartAtOrLeftOfTheAxis) {
  SegmentChain c = {MakePathSegment(kSegLine, 0, 0, 600, -400), MakePathSegment(kSegLine, 600, -400, 1200, -400)};
  int32_t last = 1;
  ClipSegmentsAtAxis(c, last, 2000, -1);
  EXPECT_EQ(last, 1) << "never reaches the axis: unchanged";
  // The cut falls halfway through the first piece, so its height is -400 * 300 / 600 = -200, and
  // the second piece is dropped.
  ClipSegmentsAtAxis(c, last, 300, -1);
  EXPECT_EQ(last, 0);
  EXPECT_EQ(c[0].endX, 300);
  EXPECT_EQ(c[0].endY, -200) << "the cut end's height interpolated";
  // The same profile run from right to left. Here the part to remove lies at the start, which is
  // what mode 0 is for.
  SegmentChain d = {MakePathSegment(kSegLine, 1200, -400, 600, -400), MakePathSegment(kSegLine, 600, -400, 0, 0)};
  last = 1;
  ClipSegmentsAtAxis(d, last, -10, 0);
  EXPECT_EQ(last, -1) << "mode 0, wholly right of the axis: empty";
  // last is both input and output, and the call before has set it to -1.
  last = 1;
  ClipSegmentsAtAxis(d, last, 300, 0);
  ASSERT_EQ(last, 0);
  // The first piece lies wholly right of 300 and goes; the second is cut and moves up to index 0.
  EXPECT_EQ(d[0].startX, 300);
  EXPECT_EQ(d[0].startY, -200);
}

class WritersTest : public ZonePathsTest {};

TEST_F(WritersTest, FlatRowsEndExactlyOnTheirEndInBothDirections) {
  int16_t error = 0;
  ZoneRecordWriter w(params, error);
  LengthwiseRowState s;
  // 0 says that a first row is already there, so the writer begins with a step across instead of a
  // row at the start position.
  s.first = 0;
  s.nearY = 0, s.farY = 1000;
  WriteFlatLengthwiseRows(w, 1000, 750, 100, s);
  // From 1000 down to 750 in steps of 100 the rows lie at 900, 800 and 750; the last step is
  // shortened to 50 to hit the end.
  std::vector<ProgramRecord> list = Records();
  ASSERT_EQ(list.size(), 6u) << "three steps across and three rows";
  EXPECT_EQ(list[4].x, 750);
  // The rows alternate between farY and nearY, so an odd number of them finishes at farY.
  EXPECT_EQ(list[5].y, 1000) << "the third row runs to the far edge again";
  // The state carries over from the call before, so this row continues from the side where the
  // last one ended.
  WriteFlatLengthwiseRows(w, 750, 700, 100, s);
  list = Records();
  ASSERT_EQ(list.size(), 8u) << "shorter than a step: one step and one row";
  EXPECT_EQ(list[6].x, 700);
  // A sloped piece of zero length writes nothing, even asked for a first row.
  s.first = -1;
  WriteSlopedLengthwiseRows(w, 700, -100, 700, -100, 100, 100, s);
  EXPECT_EQ(Records().size(), 8u);
  // A ring within 1 of the axis is not written.
  int16_t first = -1;
  // At x 999 the ring has radius 1 about the axis at 1000. The request for a first row still
  // counts as served, so first becomes 0.
  WriteFlatRingRow(w, 999, 999, 1000, 100, first);
  EXPECT_EQ(Records().size(), 8u);
  EXPECT_EQ(first, 0);
  WriteFlatRingRow(w, 500, 500, 1000, 100, first);
  EXPECT_EQ(Records().size(), 8u) << "equal ends and first 0: nothing";
}

TEST_F(ZonePathsTest, SurfaceRowsTakeNoStateOfAnEarlierLink) {
  ASSERT_EQ(AddElements(kTwoSectionZone), "");
  TakeZone(1);
  gCurrentZoneElement.linkX1 = 5000;  // a stale saved copy
  // A radius and correction side left from a link would shift the profile; the start x of 0 below
  // shows that neither is applied.
  gLinkToolRadius = 300;
  gCorrectionSide = 1;
  ProfileArray paths;
  SectionList sections;
  int32_t last = -1, step = 0;
  int16_t error = 0;
  BuildPlasticZoneSurfaceRows(0, 1.0f, error, paths, sections, last, step);
  // An index, so two sections. They keep their real order, with the one at y 200 first.
  ASSERT_EQ(last, 1);
  EXPECT_EQ(sections[0].position, 200);
  ASSERT_EQ(sections[0].lastSegment, 1);
  EXPECT_EQ(paths[0][0].segment.startX, 0) << "the zone's real first point, no radius move";
  EXPECT_EQ(paths[0][0].segment.startY, -200) << "not inverted";
  EXPECT_EQ(paths[0][1].segment.endX, 2000);
  // Each of the two pieces spans 1000 by 300, a length of 1044.03.
  EXPECT_NEAR(sections[0].profileLength, 2 * 1044.03, 0.01);
  // Sections holding nothing: -1 and no paths.
  SetUp();
  ASSERT_EQ(AddElements({kTwoSectionZone[0], kTwoSectionZone[1]}), "");
  TakeZone(1);
  // paths and sections still hold the result of the first call, so the empty path list shows that
  // they are reset.
  BuildPlasticZoneSurfaceRows(0, 1.0f, error, paths, sections, last, step);
  EXPECT_EQ(last, -1);
  EXPECT_TRUE(paths.empty());
}

TEST(ArcCosClampedTest, EndsAreClamped) {
  EXPECT_EQ(ArcCosClamped(1), 0);
  // The true arc cosine here is about 0.00003, so the result 0 shows that values just short of 1
  // are clamped as well.
  EXPECT_EQ(ArcCosClamped(0.9999999995), 0);
  EXPECT_EQ(ArcCosClamped(-1), 3.14159265358979);
  EXPECT_EQ(ArcCosClamped(-0.9999999995), 3.14159265358979);
  EXPECT_NEAR(ArcCosClamped(0), 1.5707963267948966, 1e-15);
  EXPECT_NEAR(ArcCosClamped(0.5), 1.0471975511965976, 1e-15);
}

// The linker reaches the builders through its machining port.
class ZoneLinkTest : public ZoneTest {
 protected:
  ZoneLinkMachining zones;
};

TEST_F(ZoneLinkTest, ADrawingWithARectangularAndACircularZoneLinks) {
  // Registers the zone builders with the linker for the length of this test only.
  ScopedPort<LinkMachining> scope{LinkMachiningPort(), &zones};
  TechnoRecord rect = PlainTechno(0, 1);
  rect.toolDiameter = 400;
  rect.totalDepth = 500;
  rect.partialInfeed = 100;
  rect.targetKind = 1;
  rect.overlapFactor = 5000;  // 50 %
  AddTechno(rect);
  AddMarker(1, 0, 0);
  TechnoRecord circle = PlainTechno(0, 2);
  circle.toolDiameter = 400;
  circle.totalDepth = 500;
  circle.partialInfeed = 100;
  circle.targetKind = 2;
  circle.machiningKind = 3;
  circle.overlapFactor = 5000;
  AddTechno(circle);
  AddMarker(2, 2000, 3000);
  std::vector<std::string> lines = kTwoSectionZone;
  // The circular zone and its profile on the second technology's layer.
  for (std::string c : kCircleZone) lines.push_back(c.replace(c.find("layer=1"), 7, "layer=2"));
  ASSERT_EQ(AddElements(lines), "");
  int16_t error = 0;
  LinkDrawingToProgram(error);
  EXPECT_EQ(error, 0) << gLinkReportedError;
  int32_t starts = 0, ends = 0, rings = 0;
  // After a full link the list ends at gProgramLastIndex, not at the write position the builder
  // tests read.
  for (int32_t i = 0; i <= gProgramLastIndex; ++i) {
    const ProgramRecord r = RecordAt(i);
    starts += r.code == 322;
    ends += r.code == 323;
    rings += r.code == 2 || r.code == 3;
  }
  // One frame for each zone, so both technologies reached their builder and ran to the end.
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(ends, 2);
  EXPECT_GT(rings, 0);
}

}  // namespace

// The element handlers at handler level: the arc step encoder, the scratch
// area, the switching-point table, the curve pinned to its control points,
// and the lathe branches of the line handler.
#include <gtest/gtest.h>

#include <cmath>

#include "cam/linker/arc_encoding.h"
#include "cam/linker/contour_follow.h"
#include "cam/linker/line_handler.h"
#include "cam/linker/link_io.h"
#include "cam/linker/path_finish.h"
#include "cam/linker/link_coordinates.h"
#include "cam/linker/polylines.h"
#include "cam/linker/scratch_area.h"
#include "cam/linker/state.h"
#include "cam/linker/switch_points.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/techno_state.h"
#include "linker_fixture.h"
#include "machine/state.h"
#include "platform/draw_library.h"
#include "platform/pocketlib/pocketlib.h"
#include "platform/system_figures.h"

namespace {

// ---- Arc step encoding ----

struct ArcCase {
  const char* name;
  // 1 turns clockwise and yields record code 2, 0 turns counter-clockwise and yields code 3.
  int16_t direction;
  int32_t x, y;  // start to centre
  // Expected codes[0], codes[1] and codes[3]. The mask reads as 16*B + 4*A + C over three axis
  // numbers, so 18 is (1, 0, 2) and 6 is (0, 1, 2). The pattern is 24 plus a number from 0 to 3
  // that depends on the turning direction and on which side the centre lies.
  int16_t code, mask, pattern;
};

TEST(ArcEncoding, FullClockwiseCircleFieldByField) {
  ResetLinkerState();
  const float saved = gAxisTravelPerStep[0];
  // One unit of travel per step makes drawing units and steps the same number, so the vector of
  // 1000 units below must come back as a radius of 1000 steps. The factor is a global and is put
  // back at the end of the test.
  gAxisTravelPerStep[0] = 1.0f;
  gLinkFeedCode = 200;
  float sweep = 6.283185f;
  ArcCodes arc;
  int16_t error = 0;
  EncodeArcOctants(1, sweep, 1000, 0, arc, error);
  EXPECT_EQ(arc.codes[0], 2);
  EXPECT_EQ(arc.codes[1], 18);
  EXPECT_EQ(arc.codes[2], 200);
  EXPECT_EQ(arc.codes[3], 24);
  EXPECT_EQ(arc.values[0], 0);     // su
  EXPECT_EQ(arc.values[1], 1000);  // sv
  EXPECT_EQ(arc.values[2], 1000);  // r
  EXPECT_EQ(arc.values[3], 999);   // e
  EXPECT_EQ(arc.values[4], 5656);  // n = 4 quarter circles of 1414 steps
  EXPECT_EQ(arc.values[5], 0);
  // The encoder takes the sweep by reference and uses it up: after the full circle next to nothing
  // of the 2 pi is left. A caller that needs the angle again has to keep its own copy.
  EXPECT_LT(std::fabs(sweep), 0.0001f);
  EXPECT_EQ(error, 0);

  ProgramRecord rec;
  // The copy fixes which record field each array entry lands in: codes go to code, axisMask,
  // param1 and param2, values to x, y, z, u and value44 in that order.
  CopyArcCodes(arc, rec);
  EXPECT_EQ(rec.code, 2);
  EXPECT_EQ(rec.axisMask, 18);
  EXPECT_EQ(rec.param1, 200);
  EXPECT_EQ(rec.param2, 24);
  EXPECT_EQ(rec.x, 0);
  EXPECT_EQ(rec.y, 1000);
  EXPECT_EQ(rec.z, 1000);
  EXPECT_EQ(rec.u, 999);
  EXPECT_EQ(rec.value44, 5656);
  gAxisTravelPerStep[0] = saved;
}

TEST(ArcEncoding, QuadrantCodesAndAxisExchangeByStartVector) {
  ResetLinkerState();
  const float saved = gAxisTravelPerStep[0];
  gAxisTravelPerStep[0] = 1.0f;
  // A start vector along x gives mask 18 and one along y gives mask 6, which is the same three
  // axis numbers with the first two exchanged. Each direction meets all four patterns 24 to 27
  // once, in a different assignment to the sides.
  const ArcCase cases[] = {
      {"cw, centre below", 1, 0, -1000, 2, 6, 24 + 1},
      {"cw, centre left", 1, -1000, 0, 2, 18, 24 + 3},
      {"cw, centre above", 1, 0, 1000, 2, 6, 24 + 2},
      {"cw, centre right", 1, 1000, 0, 2, 18, 24 + 0},
      {"ccw, centre left", 0, -1000, 0, 3, 18, 24 + 2},
      {"ccw, centre above", 0, 0, 1000, 3, 6, 24 + 0},
      {"ccw, centre right", 0, 1000, 0, 3, 18, 24 + 1},
      {"ccw, centre below", 0, 0, -1000, 3, 6, 24 + 3},
  };
  for (const ArcCase& c : cases) {
    // Set anew for each case, because the encoder reduces the sweep it is given.
    float sweep = 6.283185f;
    ArcCodes arc;
    int16_t error = 0;
    EncodeArcOctants(c.direction, sweep, c.x, c.y, arc, error);
    EXPECT_EQ(arc.codes[0], c.code) << c.name;
    EXPECT_EQ(arc.codes[1], c.mask) << c.name;
    EXPECT_EQ(arc.codes[3], c.pattern) << c.name;
    EXPECT_EQ(arc.values[2], 1000) << c.name;
  }
  gAxisTravelPerStep[0] = saved;
}

TEST(ArcEncoding, TurningPlaneDiffersInStepAndAxisNumbersOnly) {
  ResetLinkerState();
  // The whole table is saved here, since the test changes two of its entries.
  const auto saved = gAxisTravelPerStep;
  gAxisTravelPerStep[0] = 1.0f;
  gAxisTravelPerStep[2] = 2.0f;  // the larger factor is the step
  float a = 6.283185f, b = 6.283185f;
  ArcCodes xy, xz;
  int16_t error = 0;
  EncodeArcOctants(1, a, 2000, 0, xy, error);
  EncodeArcOctantsXZ(1, b, 4000, 0, xz, error);
  // 2000 units at 1 per step and 4000 units at 2 per step are both 2000 steps, so the step values
  // must agree although the lengths differ.
  EXPECT_EQ(xz.values, xy.values);
  EXPECT_EQ(xz.codes[1], 33);  // (B, A, C) = (2, 0, 1)
  EXPECT_EQ(xz.codes[3], 36);
  EXPECT_EQ(xy.codes[1], 18);
  EXPECT_EQ(xy.codes[3], 24);
  gAxisTravelPerStep = saved;
}

TEST(ArcEncoding, StepsRoundHalfUpAndAZeroVectorHasNoArc) {
  ResetLinkerState();
  const float saved = gAxisTravelPerStep[0];
  gAxisTravelPerStep[0] = 2.0f;
  // 5 / 2 = 2.5 gives 3 steps, -5 / 2 = -2.5 gives -2.
  float sweep = 6.283185f;
  ArcCodes arc;
  int16_t error = 0;
  EncodeArcOctants(1, sweep, 5, 0, arc, error);
  EXPECT_EQ(arc.values[2], 3);
  // The first call has consumed the sweep, so the second needs a full circle again.
  sweep = 6.283185f;
  EncodeArcOctants(1, sweep, -5, 0, arc, error);
  EXPECT_EQ(arc.values[2], 2);
  EXPECT_TRUE(StartVectorInSteps(ArcPlaneXY(), 1, 0));   // 0.5 rounds up
  EXPECT_FALSE(StartVectorInSteps(ArcPlaneXY(), -1, 0)); // -0.5 rounds to 0
  EXPECT_FALSE(StartVectorInSteps(ArcPlaneXY(), 0, 0));
  gAxisTravelPerStep[0] = saved;
}

// ---- The scratch area ----

class ScratchAreaTest : public LinkerTest {
 protected:
  // Writes records from .. to with x = 1000 + index, so a moved record still tells where it came
  // from. The slot is sought again for each index because a run can cross a block border, and the
  // block is marked changed after each write. A failing ASSERT in here ends only this helper, not
  // the calling test.
  void Fill(int32_t from, int32_t to) {
    for (int32_t i = from; i <= to; ++i) {
      int16_t slot = 0, block = 0, full = 0;
      SeekProgramRecord(i, slot, block, -1, full);
      ASSERT_EQ(full, 0);
      gProgramStore[slot] = ProgramRecord{};
      gProgramStore[slot].code = 1;
      gProgramStore[slot].x = 1000 + i;
      gProgramStore.MarkCurrentBlockChanged();
    }
  }
};

TEST_F(ScratchAreaTest, ParksAndUnparksAPathAcrossBlocksInItsOrder) {
  ASSERT_EQ(gProgramStore.blockLength, 16);
  // A run of 40 records over three blocks, from index 5.
  Fill(5, 44);
  gLinkAppendIndex = 5;
  gProgramRecordIndex = 44;
  // The run ends at 44, and 300 / 16 puts 300 in block 18, so the scratch run is filled downwards
  // from the end of block 19, at index 319.
  const int32_t s = GetScratchRecordIndex();
  // The last slot of the block after the one holding 44 + 256 = 300 (block 18).
  EXPECT_EQ(s, 19 * 16 + 15);
  // The scratch index names the lowest record in use, so an empty scratch area stands one above
  // its top. Parking 40 records lowers it from 320 to 280.
  gScratchRecordIndex = s + 1;
  int16_t error = 0;
  MoveRunToScratch(error);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(gScratchRecordIndex, s - 39);
  // Parking moves rather than copies: the places the run came from are left with code 0.
  for (int32_t i = 5; i <= 44; ++i) EXPECT_EQ(RecordAt(i).code, 0) << i;
  // The run keeps its order while parked: the last record, 44, sits at the top (319) and the
  // first, 5, at the bottom (280).
  EXPECT_EQ(RecordAt(s).x, 1044);
  EXPECT_EQ(RecordAt(s - 39).x, 1005);

  // Three records in front, then the path comes back behind them.
  gProgramRecordIndex = 7;
  MoveRunFromScratch(s, error);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(gProgramRecordIndex, 47);
  for (int32_t k = 0; k < 40; ++k) EXPECT_EQ(RecordAt(8 + k).x, 1005 + k) << k;
  for (int32_t i = s - 39; i <= s; ++i) EXPECT_EQ(RecordAt(i).code, 0) << i;
}

TEST_F(ScratchAreaTest, AFullDiskStopsTheMoveWithMinusOneAndTheStoreFullBox) {
  Fill(0, 9);
  gLinkAppendIndex = 0;
  gProgramRecordIndex = 9;
  auto saved = CurrentSystemFigures().diskAllocation;
  // Reports a disk without a free cluster. The records written so far end at index 9 while the
  // scratch area lies around index 287, so the store has to grow for the move and cannot.
  CurrentSystemFigures().diskAllocation = [](const std::string&, DiskAllocation& a) {
    a.bytesPerCluster = 4096;
    a.freeClusters = 0;
    return true;
  };
  const int32_t s = GetScratchRecordIndex();
  gScratchRecordIndex = s + 1;
  int16_t error = 0;
  MoveRunToScratch(error);
  // Put back before the first check, so that an ASSERT that leaves the test early cannot leave the
  // replaced function behind for other tests.
  CurrentSystemFigures().diskAllocation = saved;
  EXPECT_EQ(error, -1);
  EXPECT_EQ(gProgramStoreHasRoom, 0);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Listenspeicher voll !!");
}

// ---- Switching points ----

class SwitchPointTest : public LinkerTest {
 protected:
  // A switching point needs two parts: the entry in the additional-technology table and an element
  // on layer 10 whose refIndex names that entry. The entry's technoNumber decides which
  // technology's lines pick the point up.
  void AddPoint(int16_t entry, int16_t techno, int32_t x, int32_t y, int16_t value = 0) {
    AddTechnoRecord a = MakeAddTechnoDefault();
    a.technoNumber = techno;
    a.waitTime = value;
    gAddTechnoTable[static_cast<size_t>(entry)] = a;
    // The count is one past the highest entry used, so it is only ever raised here and entries may
    // be added in any order.
    if (gAddTechnoCount <= entry) gAddTechnoCount = static_cast<int16_t>(entry + 1);
    ElementRecord e;
    e.type = kElAddTechnology;
    e.layer = 10;
    e.x1 = x;
    e.y1 = y;
    e.refIndex = entry;
    AppendElement(e);
  }
  std::vector<int32_t> Positions() {
    std::vector<int32_t> out;
    // Entry 0 of the point table is not used: points start at 1, and a count of 1 means an empty
    // table.
    for (int16_t i = 1; i < gAddTechnoPointCount; ++i) out.push_back(gAddTechnoPoints[static_cast<size_t>(i)].position);
    return out;
  }
};

TEST_F(SwitchPointTest, TheMainAxisIsXUnlessTheLineIsSteeperThan45Degrees) {
  AddPoint(1, 1, 100, 300);
  AddPoint(2, 1, 200, 200);
  AddPoint(3, 1, 0, 0);  // on a corner of the box: taken
  AddPoint(4, 2, 150, 150);  // another technology
  PrepareLinkCoordinates();
  int16_t error = 0;
  // Vertical: box width 0, the position is y.
  EXPECT_TRUE(CollectLineSwitchPoints(1, 100, 300, 100, 1000, error));
  EXPECT_EQ(Positions(), (std::vector<int32_t>{300}));
  // Empties the table, since collecting appends behind the points already there.
  gAddTechnoPointCount = 1;
  // 45 degrees: x.
  EXPECT_TRUE(CollectLineSwitchPoints(1, 0, 0, 300, 300, error));
  EXPECT_EQ(Positions(), (std::vector<int32_t>{100, 200, 0}));
  // Both bounds belong to the range, so 1 to 3 sorts all three points.
  SortSwitchPointsDescending(1, 3);
  EXPECT_EQ(Positions(), (std::vector<int32_t>{200, 100, 0}));
  SortSwitchPointsDescending(2, 2);  // one entry: nothing
  EXPECT_EQ(Positions(), (std::vector<int32_t>{200, 100, 0}));
  EXPECT_EQ(error, 0);
}

TEST_F(SwitchPointTest, FlagsKeepBits1And2AndGetBit3ForAPositiveValue) {
  gAddTechnoPointCount = 3;
  gAddTechnoPoints[1].flags = static_cast<int16_t>(0xFFFF);
  gAddTechnoPoints[1].waitTime = 0;
  gAddTechnoPoints[2].flags = 2;
  gAddTechnoPoints[2].waitTime = 1;
  FinishSwitchPointFlags();
  // Of 0xFFFF bits 1 and 2 remain, which is 6, and bit 0 is set as well: 7. Bit 3 is dropped
  // because the wait time is 0.
  EXPECT_EQ(gAddTechnoPoints[1].flags, 7);
  // Bit 1 is kept (2), bit 0 is added (1), and the wait time of 1 adds bit 3 (8): 11.
  EXPECT_EQ(gAddTechnoPoints[2].flags, 11);
}

TEST_F(SwitchPointTest, AFullTableStopsWith64AfterNamingIt) {
  AddPoint(1, 1, 100, 0);
  AddPoint(2, 1, 200, 0);
  PrepareLinkCoordinates();
  // Leaves room for a single point while two lie on the line.
  gAddTechnoPointCount = static_cast<int16_t>(gAddTechnoPoints.size() - 1);
  int16_t error = 0;
  // The result is true in spite of the full table, so a caller has to look at the error as well.
  // The count stops at the table size and does not run past it.
  EXPECT_TRUE(CollectLineSwitchPoints(1, 0, 0, 1000, 0, error));
  EXPECT_EQ(error, 64);
  EXPECT_EQ(gAddTechnoPointCount, static_cast<int16_t>(gAddTechnoPoints.size()));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Schaltpunkttabelle voll !!");
}

// ---- Curves pinned to their control points ----

TEST(PinControlPoints, InsertsMissedControlPointsAndEndsAtTheLast) {
  const std::vector<CurvePoint> control = {{0, 0}, {1000, 0}, {2000, 0}};
  // Samples that miss the middle control point and run past the last one.
  std::vector<CurvePoint> curve = {{0, 0}, {400, 5}, {990, 8}, {1500, 4}, {2000, 0}, {2100, 0}};
  // Index of the last valid sample, not their number. The function moves it along with the samples
  // it inserts or cuts off.
  int32_t last = 5;
  std::vector<int32_t> at;
  PinControlPoints(control, curve, last, at);
  ASSERT_EQ(at.size(), 3u);
  EXPECT_EQ(at[0], 0);
  EXPECT_EQ(curve[static_cast<size_t>(at[1])].x, 1000);
  EXPECT_EQ(curve[static_cast<size_t>(at[1])].y, 0);
  EXPECT_EQ(at[1], 3);  // behind the sample at 990
  // The insertion at 3 pushes (1500, 4) to 4 and (2000, 0) to 5. The sample at 2100 behind the
  // last control point is cut off, so the curve again ends at index 5.
  EXPECT_EQ(last, at[2]);
  EXPECT_EQ(curve.back().x, 2000);
  EXPECT_EQ(static_cast<int32_t>(curve.size()), last + 1);
}

TEST(PinControlPoints, AStartThatIsNotSampledIsPutFirst) {
  const std::vector<CurvePoint> control = {{0, 0}, {1000, 1000}};
  std::vector<CurvePoint> curve = {{10, 10}, {500, 500}, {1000, 1000}};
  int32_t last = 2;
  std::vector<int32_t> at;
  PinControlPoints(control, curve, last, at);
  EXPECT_EQ(curve.front().x, 0);
  // The sampled start (10, 10) stays as a point of its own behind the true start, which moves
  // (1000, 1000) from index 2 to 3.
  EXPECT_EQ(at[1], 3);
  EXPECT_EQ(last, 3);
}

TEST(PinControlPoints, TheLibrarySplineHoldsEveryControlPointAtItsIndex) {
  const std::vector<CurvePoint> control = {{0, 0}, {1234, 777}, {2500, -300}, {3333, 1500}, {5000, 0}, {5100, 4000}};
  std::vector<InterpolationNode> nodes(control.size() + 1);
  // The library counts its nodes from 1, hence the extra element and the shift by one.
  for (size_t k = 0; k < control.size(); ++k) nodes[k + 1] = {control[k].x, control[k].y, {}};
  std::vector<CurvePoint> curve(200);
  const int16_t s = CalcInterpolation(nodes, curve, static_cast<int16_t>(control.size()), 97.0f);
  int32_t last = s;
  std::vector<int32_t> at;
  PinControlPoints(control, curve, last, at);
  for (size_t k = 0; k < control.size(); ++k) {
    EXPECT_EQ(curve[static_cast<size_t>(at[k])].x, control[k].x) << k;
    EXPECT_EQ(curve[static_cast<size_t>(at[k])].y, control[k].y) << k;
    if (k > 0) {
      // The indices must rise strictly: two control points may not share a sample, and none may
      // land before its predecessor.
      EXPECT_GT(at[k], at[k - 1]) << k;
    }
  }
  EXPECT_EQ(last, at.back());
  // Neighbouring points stay close: nothing was put out of order.
  for (int32_t i = 1; i <= last; ++i) {
    const double d = std::hypot(curve[static_cast<size_t>(i)].x - curve[static_cast<size_t>(i - 1)].x,
                                curve[static_cast<size_t>(i)].y - curve[static_cast<size_t>(i - 1)].y);
    // A control point inserted at the wrong place would show up as a long jump away from the curve
    // and back.
    EXPECT_LT(d, 300.0) << i;
  }
}

// ---- Lathe branches of the line handler ----

class LatheLineTest : public LinkerTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because it resets the linker's state, which would undo the
    // values below.
    LinkerTest::SetUp();
    gLatheMode = -1;
    techno = AddTechno(PlainTechno(2, 1));
    // The order list is used from position 1, so entry 0 is only a filler and gLinkOrderPos points
    // at the technology.
    gTechnoOrder = {0, techno};
    gLinkOrderPos = 1;
    gLinkTechnoNumber = 2;
    gLinkElementNo = 7;
    gLinkFeedCode = 200;
    gLinkFeed = 100;
    gLinkTotalDepth = 100;
    gLinkInfeed = 20;
    gLinkSafeZ = 200;
    gLinkAppendIndex = 0;
    // -1 stands for an empty list: the first record written gets index 0, which matches
    // gLinkAppendIndex.
    gProgramRecordIndex = -1;
  }
  // Clears the lathe flags here rather than in the tests, so that they are also reset when an
  // ASSERT leaves a test early.
  void TearDown() override {
    gLatheMode = 0;
    gMachineIsLathe = 0;
    LinkerTest::TearDown();
  }
  std::vector<int16_t> Codes() {
    std::vector<int16_t> out;
    for (int32_t i = 0; i <= gProgramRecordIndex; ++i) out.push_back(RecordAt(i).code);
    return out;
  }
  int16_t techno = 0;
};

TEST_F(LatheLineTest, AThreadOnAUAxisMachineIsACycleOfThreeRecords) {
  const int32_t line = AddElement(kElLine, 1, 0, 0, 3000, 0);
  PrepareLinkCoordinates();
  gContourState = 16;
  gLinkThreadPitch = 150;
  const float saved = gAxisTravelPerStep[3];
  gAxisTravelPerStep[3] = 1.8f;
  int16_t reverse = 0, error = 0;
  LinkLineElement(line, reverse, error);
  gAxisTravelPerStep[3] = saved;
  ASSERT_EQ(error, 0);
  // Approach, then 624, the thread move, 698.
  EXPECT_EQ(Codes(), (std::vector<int16_t>{0, 624, 1, 698}));
  const ProgramRecord move = RecordAt(2);
  // Bits 0 and 3: the thread move drives x and u together, so the turning stays tied to the feed
  // along the line.
  EXPECT_EQ(move.axisMask, 9);
  EXPECT_EQ(move.x, 3000);
  // The length of 3000 at a pitch of 150 makes the 20 turns, and each turn is 20000 steps, which
  // gives 400000.
  EXPECT_EQ(move.u, 400000);  // 20 turns of 36000 / 1.8 steps
  // The cycle closes its chain itself by setting the flag, unlike the simple move of technology 1
  // further down, which leaves it at 0.
  EXPECT_EQ(gZarnAbortRequested, -1);
}

TEST_F(LatheLineTest, AThreadOnALatheWrites700InsteadOf624And1And698) {
  const int32_t line = AddElement(kElLine, 1, 0, 0, 3000, 0);
  PrepareLinkCoordinates();
  gMachineIsLathe = -1;
  gContourState = 16;
  gLinkThreadPitch = 150;
  // Written to the table after the technology was added, to show that the cycle record takes the
  // value from there into value52.
  gTechnoTable[static_cast<size_t>(techno)].pocketEdge = 77;
  int16_t reverse = 0, error = 0;
  LinkLineElement(line, reverse, error);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(Codes(), (std::vector<int16_t>{0, 700}));
  const ProgramRecord t = RecordAt(1);
  EXPECT_EQ(t.axisMask, 41);
  // The length of the thread goes into y here, while the u-axis form above carries it in x.
  EXPECT_EQ(t.y, 3000);
  EXPECT_EQ(t.param2, 150);
  EXPECT_EQ(t.value52, 77);
  // The 20 turns expressed in encoder pulses, 36000 angle units to a turn, rounded half up.
  EXPECT_EQ(t.value48, static_cast<int32_t>(std::floor(20.0 * 36000.0 / gEncoderAnglePerPulse + 0.5)));
}

// A thread of 10 mm radius: its radius is the technology's zero shift, which
// the start block writes as record 54 (the work zero onto the thread), so
// the cycle record carries the depth from there and no radius of its own.
TEST_F(LatheLineTest, ALatheThreadsRadiusIsItsZeroShiftNotAFieldOfItsCycle) {
  const int32_t line = AddElement(kElLine, 1, 0, 1000, -1500, 1000);
  PrepareLinkCoordinates();
  gMachineIsLathe = -1;
  gContourState = 16;
  gLinkThreadPitch = 150;
  gLinkZShift = 1000;
  gLinkPosX = 0;
  gLinkPosY = 1000;
  int16_t reverse = 0, error = 0;
  LinkLineElement(line, reverse, error);
  ASSERT_EQ(error, 0);
  ASSERT_EQ(Codes(), (std::vector<int16_t>{0, 54, 700}));
  // The shift is written with its sign reversed, and record 54 must stand before the cycle that
  // relies on the moved zero.
  EXPECT_EQ(RecordAt(1).z, -1000);
  const ProgramRecord t = RecordAt(2);
  // This is the total depth of 100 from SetUp, not increased by the shift of 1000.
  EXPECT_EQ(t.z, 100);
  EXPECT_EQ(t.value56, 0);
}

TEST_F(LatheLineTest, AxialDrillingMovesZToZeroCyclesAndRetracts) {
  const int32_t line = AddElement(kElLine, 1, 500, 0, 2500, 0);
  PrepareLinkCoordinates();
  gContourState = 512;
  gLatheRetractX = 300;
  int16_t reverse = 0, error = 0;
  LinkLineElement(line, reverse, error);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(Codes(), (std::vector<int16_t>{0, 0, 381, 0}));
  const ProgramRecord cycle = RecordAt(2);
  // The cycle holds absolute positions: x is the retract position set above, z and u are the x
  // values of the line's start and end.
  EXPECT_EQ(cycle.x, 300);
  EXPECT_EQ(cycle.y, 30);
  EXPECT_EQ(cycle.z, 500);
  EXPECT_EQ(cycle.u, 2500);
  // The last move retracts to the safe height of 200 from SetUp, with a negative sign.
  EXPECT_EQ(RecordAt(3).z, -200);
}

TEST_F(LatheLineTest, ASimpleMoveOfTechnology1IsOneXZMoveWithoutChainEnd) {
  gLinkTechnoNumber = 1;
  const int32_t line = AddElement(kElLine, 1, 0, 0, 1000, 2000);
  PrepareLinkCoordinates();
  gContourState = 3;
  int16_t reverse = 0, error = 0;
  LinkLineElement(line, reverse, error);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(Codes(), (std::vector<int16_t>{1}));
  // Bits 0 and 2, x and z: the drawing's y of 2000 becomes the z of the move, and y takes no part.
  EXPECT_EQ(RecordAt(0).axisMask, 5);
  EXPECT_EQ(RecordAt(0).z, 2000);
  EXPECT_EQ(gZarnAbortRequested, 0);
}

TEST_F(LatheLineTest, ATurningLineBackAtTheChainStartIs132) {
  const int32_t a = AddElement(kElLine, 1, 0, 0, 1000, 0);
  // Ends at (1, 2), near the chain's start at (0, 0) but not on it: a small gap still counts as
  // being back at the start.
  const int32_t b = AddElement(kElLine, 1, 1000, 0, 1, 2);
  PrepareLinkCoordinates();
  gLinkPosX = 0;
  gLinkPosY = 0;
  // The handler takes the element index by reference, so it is given a variable of its own.
  int32_t index = a;
  int16_t reverse = 0, error = 0;
  LinkTurningLineElement(index, reverse, error);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(gChainPosX, 1000);
  index = b;
  LinkTurningLineElement(index, reverse, error);
  EXPECT_EQ(error, 132);
  EXPECT_EQ(gZarnAbortRequested, -1);
  // The closing line is written before the error is raised, so the list already holds it when 132
  // comes back.
  EXPECT_EQ(RecordAt(1).x, 1);
  EXPECT_EQ(RecordAt(1).z, 2);
}

}  // namespace

namespace {

// ---- The chain finishers over the contour-library stand-in ----

class PathFinishTest : public LinkerTest {
 protected:
  void SetUp() override {
    LinkerTest::SetUp();
    techno = AddTechno(PlainTechno(1, 1));
    gTechnoOrder = {0, techno};
    gLinkOrderPos = 1;
    gLinkTechnoNumber = 1;
    gLinkElementNo = 3;
    gLinkFeedCode = 200;
    gLinkFeed = 100;
    gLinkTotalDepth = 100;
    gLinkInfeed = 50;
    gLinkSafeZ = 200;
    // The chain begins at record 2, behind two records that count as written earlier. Before a
    // chain the append index has to be one more than the record index.
    gLinkAppendIndex = 2;
    gProgramRecordIndex = 1;
    gLinkPosX = 0;
    gLinkPosY = 0;
  }
  // A raw chain: a line, a line of zero length, a half circle back.
  void WriteRawChain() {
    // Appends one record in the raw form the finishers read. The index is advanced before the slot
    // is sought, so the first record lands on 2.
    auto put = [](int16_t code, int32_t x, int32_t y, int32_t z = 0, int32_t u = 0, int32_t ex = 0, int32_t ey = 0) {
      int16_t error = 0;
      AdvanceProgramRecordIndex(error);
      int16_t slot = 0, block = 0, full = 0;
      SeekProgramRecord(gProgramRecordIndex, slot, block, -1, full);
      ProgramRecord& r = gProgramStore[slot];
      r = ProgramRecord{};
      r.code = code;
      r.x = x;
      r.y = y;
      r.z = z;
      r.u = u;
      r.value44 = ex;
      r.value48 = ey;
      gProgramStore.MarkCurrentBlockChanged();
    };
    put(1, 4000, 0);
    put(1, 4000, 0);
    // In the raw form an arc carries its start in x and y, its centre in z and u and its end in
    // value44 and value48: from (4000, 0) around (2000, 0) to (0, 0). Its axisMask and param2 are
    // still 0.
    put(2, 4000, 0, 2000, 0, 0, 0);
  }
  int16_t techno = 0;
};

TEST_F(PathFinishTest, AnOpenChainOfAPocketTechnologyIsFollowedAndKeepsItsPocketKind) {
  WriteRawChain();
  gLinkPocketKind = 2;
  gCorrectionSide = 0;
  int16_t error = 0;
  FinishOpenPathLink(error);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(gLinkPocketKind, 2);
  EXPECT_EQ(gZarnAbortRequested, -1);
  // Change (0, 697), 324 open, the line (the zero move dropped), the arc, 398.
  std::vector<int16_t> codes;
  for (int32_t i = 2; i <= gProgramRecordIndex; ++i) codes.push_back(RecordAt(i).code);
  EXPECT_EQ(codes, (std::vector<int16_t>{0, 697, 324, 1, 2, 398}));
  EXPECT_EQ(RecordAt(4).axisMask, 0);
  EXPECT_EQ(RecordAt(5).x, 4000);
  const ProgramRecord arc = RecordAt(6);
  // A mask and a pattern other than 0 show that the finisher has turned the geometric arc into the
  // step-coded form.
  EXPECT_NE(arc.axisMask, 0);
  EXPECT_NE(arc.param2, 0);
  // The next chain starts behind the finished one.
  EXPECT_EQ(gLinkAppendIndex, gProgramRecordIndex + 1);
}

TEST_F(PathFinishTest, AClosedChainOfAPocketOrWithAToolSideGoesThroughTheLibraries) {
  WriteRawChain();
  gLinkPocketKind = 1;
  gLinkToolRadius = 300;
  int16_t error = 0;
  FinishClosedPathLink(error);
  EXPECT_EQ(error, 0);
  // rfind with position 0 tests for a prefix, so only the beginning of the technology text handed
  // to the library is pinned.
  EXPECT_EQ(pocketlib::LastTechnology().rfind("TECH_TYP,TCA;AVAR,23;", 0), 0u) << pocketlib::LastTechnology();
  // With the pocket kind cleared, the tool side alone must send the chain through the library,
  // with a different technology type.
  gLinkPocketKind = 0;
  gCorrectionSide = 2;
  // Starts the second chain behind the output of the first, which would otherwise be read as part
  // of it.
  gLinkAppendIndex = gProgramRecordIndex + 1;
  WriteRawChain();
  FinishClosedPathLink(error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(pocketlib::LastTechnology().rfind("TECH_TYP,TCD;", 0), 0u) << pocketlib::LastTechnology();
}

TEST_F(PathFinishTest, TheAxisUnitFactorDoublesEveryCoordinateAndTheStart) {
  WriteRawChain();
  gStepFactor = 2;
  gLinkPosX = 10;
  int16_t error = 0;
  FollowLinkContoursWithToolSide(0, gLinkOverlap, gLinkPocketAngle, error);
  // The factor is a global, so it goes back to 1 before the ASSERT can leave the test.
  gStepFactor = 1;
  ASSERT_EQ(error, 0);
  EXPECT_EQ(gLinkPosX, 20);
  EXPECT_EQ(gChainPosX, 20);
  // Three raw records become two, at 2 and 3, because the line of zero length is dropped.
  EXPECT_EQ(gProgramRecordIndex, 3);
  EXPECT_EQ(RecordAt(2).x, 8000);
  EXPECT_EQ(RecordAt(3).code, 2);
}

}  // namespace

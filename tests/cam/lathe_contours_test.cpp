// The turning cycles over a chain standing in the program store, with a
// scripted roughing: the reading and splitting of the contour, the working
// frames, the finishing pass, the retract, the written records, and that the
// temporary contour file never outlives a call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cam/linker/lathe_contours.h"
#include "cam/linker/link_io.h"
#include "cam/linker/state.h"
#include "core/services/user_abort.h"
#include "core/state.h"
#include "files/state.h"
#include "linker_fixture.h"

namespace {

class LatheContoursTest : public LinkerTest {
 protected:
  void SetUp() override {
    LinkerTest::SetUp();
    gLatheMode = -1;
    gLinkTechnoNumber = 3;
    gLinkElementNo = 9;
    gLinkFeedCode = 200;
    gLinkFeed = 100;
    gLinkToolRadius = 40;
    gStockOuterRadius = 2000;
    gStockInnerRadius = 500;
    // A chain that waits behind two records of the list.
    gLinkAppendIndex = 2;
    gProgramRecordIndex = 1;
    for (int32_t i = 0; i <= 1; ++i) WriteLinkRecordAt(i, 90, error_);
    tempBefore = folders.TempFileCount();
    saved = gAxisTravelPerStep;
    gAxisTravelPerStep = {1.0f, 1.0f, 1.0f, 1.0f};
  }
  void TearDown() override {
    gAxisTravelPerStep = saved;
    LinkerTest::TearDown();
  }
  void Line(int32_t x, int32_t z) {
    int16_t e = 0;
    AdvanceProgramRecordIndex(e);
    ProgramRecord* r = WriteLinkRecordAt(gProgramRecordIndex, kCmdLinear, e);
    r->axisMask = 5;
    r->x = x;
    r->z = z;
  }
  void Arc(int16_t code, int32_t sx, int32_t sy, int32_t cx, int32_t cy, int32_t ex, int32_t ey) {
    int16_t e = 0;
    AdvanceProgramRecordIndex(e);
    ProgramRecord* r = WriteLinkRecordAt(gProgramRecordIndex, code, e);
    r->x = sx;
    r->y = sy;
    r->z = cx;
    r->u = cy;
    r->value44 = ex;
    r->value48 = ey;
  }
  // The contour the roughing was handed, and its arguments.
  std::string Roughing() const {
    for (const std::string& c : machining.calls)
      if (c.rfind("SchruppenContourLinked", 0) == 0) return c;
    return "";
  }
  std::string Records(int32_t from) {
    std::string out;
    for (int32_t i = from; i <= gProgramRecordIndex; ++i) out += ProgramRecordLine(i, RecordAt(i)) + "\n";
    return out;
  }
  void Script(std::vector<PathSegmentRecord> passes, int16_t followed = 0) {
    machining.roughingScripted = true;
    machining.roughingPasses = std::move(passes);
    machining.roughingFollowed = followed;
  }
  int tempBefore = 0;
  int16_t error_ = 0;
  std::remove_reference_t<decltype(gAxisTravelPerStep)> saved{};
};

struct SplitCase {
  const char* name;
  int16_t code;
  int32_t sx, ex;
  std::string contour;
};

TEST_F(LatheContoursTest, ArcsAreSplitWhereTheyPassOverTheirCentre) {
  const SplitCase cases[] = {
      {"cw from left to right", 2, 1000, 3000, "2 1000,1000 c 2000,1000 e 2000,2000; 2 2000,2000 c 2000,1000 e 3000,1000"},
      {"ccw from left to right", 3, 1000, 3000, "3 1000,1000 c 2000,1000 e 2000,0; 3 2000,0 c 2000,1000 e 3000,1000"},
      {"cw from right to left", 2, 3000, 1000, "2 3000,1000 c 2000,1000 e 2000,0; 2 2000,0 c 2000,1000 e 1000,1000"},
      {"touching the centre line is no split", 2, 2000, 3000, "2 2000,1000 c 2000,1000 e 3000,1000"},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.name);
    machining.calls.clear();
    gLinkAppendIndex = 2;
    gProgramRecordIndex = 1;
    gLinkPosX = c.sx;
    gLinkPosY = 1000;
    Arc(c.code, c.sx, 1000, 2000, 1000, c.ex, 1000);
    Script({MakePathSegment(1, 0, 0, 100, 0)});
    int32_t safe = 2500, depth = 100, allowance = 0;
    int16_t correction = 0, error = 0;
    RoughOuterTurningContour(safe, depth, allowance, correction, error);
    ASSERT_EQ(error, 0);
    EXPECT_EQ(Roughing(), "SchruppenContourLinked(500, 50, 2000, 100, 0, -1) " + c.contour);
  }
}

TEST_F(LatheContoursTest, OuterContourRoughedThenFinishedFromTheUnshiftedContour) {
  // Drawing scale 2: the chain's drawing values double; the axis unit factor
  // doubles the output once more.
  host.drawingScale = 2.0f;
  gStepFactor = 2;
  const int16_t unit = AxisUnitFactor();
  gLinkPosX = 0;
  gLinkPosY = 500;
  Line(0, 500);    // repeats the start: no segment
  Line(500, 500);
  Line(1000, 500);  // continues the first along y 1000: merged
  Line(1000, 900);
  Script({MakePathSegment(5, 4000, 2600, 0, 2600), MakePathSegment(4, 0, 2600, 0, 1100), MakePathSegment(1, 0, 1100, 2000, 1100),
          MakePathSegment(4, 2000, 1100, 2000, 1800)});
  int32_t safe = 2500, depth = 100, allowance = 30;
  int16_t correction = 0, error = 0;
  RoughOuterTurningContour(safe, depth, allowance, correction, error);
  ASSERT_EQ(error, 0);
  // Shifted by the allowance for the roughing.
  EXPECT_EQ(Roughing(), "SchruppenContourLinked(500, 50, 2000, 100, 0, -1) 1 0,1030 e 2000,1030; 1 2000,1030 e 2000,1830");
  EXPECT_EQ(gLinkPosX, 4000);
  EXPECT_EQ(gLinkPosY, 2600);
  ASSERT_EQ(unit, 2);
  EXPECT_EQ(Records(2),
            // the roughing passes
            "2: 0 k=3 b4=1 e=9 b14=200 b22=40 f=100\n"
            "3: 0 k=3 b4=4 e=9 b14=200 b22=40 z=-2200 f=100\n"
            "4: 1 k=3 b4=5 e=9 b14=200 b22=40 x=4000 z=-2200 f=100\n"
            "5: 0 k=3 b4=4 e=9 b14=200 b22=40 z=-3600 f=100\n"
            // to the contour's start, feeding down from its shifted start + c
            "6: 0 k=3 b4=1 e=9 b14=200 b22=40 f=100\n"
            "7: 0 k=3 b4=4 e=9 b14=200 b22=40 z=-2160 f=100\n"
            "8: 1 k=3 b4=5 e=9 b14=200 b22=40 z=-2000 f=100\n"
            // the contour as drawn
            "9: 1 k=3 b4=5 e=9 b14=200 b22=40 x=4000 z=-2000 f=100\n"
            "10: 1 k=3 b4=5 e=9 b14=200 b22=40 x=4000 z=-3600 f=100\n"
            // up to the larger of the last roughing height and the safe height
            "11: 0 k=3 b4=4 e=9 b14=200 b22=40 z=-5000 f=100\n");
  EXPECT_EQ(folders.TempFileCount(), tempBefore) << "the contour file is gone";
  EXPECT_EQ(RecordAt(0).code, 90) << "records before the chain stay";
}

TEST_F(LatheContoursTest, NoFinishingPassWhenTheRoughingFollowedTheContourWithoutAllowance) {
  gLinkPosX = 0;
  gLinkPosY = 1000;
  Line(2000, 1000);
  Script({MakePathSegment(5, 3000, 2600, 0, 2600), MakePathSegment(4, 0, 2600, 0, 1050), MakePathSegment(1, 0, 1050, 0, 1000),
          MakePathSegment(1, 0, 1000, 2000, 1000), MakePathSegment(4, 2000, 1000, 2000, 1500)},
         -1);
  int32_t safe = 2500, depth = 100, allowance = 0;
  int16_t correction = 0, error = 0;
  RoughOuterTurningContour(safe, depth, allowance, correction, error);
  ASSERT_EQ(error, 0);
  ASSERT_EQ(gProgramRecordIndex, 6);
  // The last roughing move ends at the safe height at least.
  EXPECT_EQ(RecordAt(6).z, -2500);
  EXPECT_EQ(RecordAt(6).axisMask, 4);
  EXPECT_EQ(RecordAt(2).axisMask, 1) << "an axial rapid moves the turning axis only";
  EXPECT_EQ(RecordAt(2).z, 0);
  EXPECT_EQ(RecordAt(3).x, 0) << "a radial rapid moves Z only";
}

TEST_F(LatheContoursTest, ArcsOfTheOutputAreStepCodedInThePlaneOfTheTurningAxis) {
  for (int16_t flags : {0, 1}) {
    SCOPED_TRACE(flags);
    host.latheFlags = flags;
    gLinkAppendIndex = 2;
    gProgramRecordIndex = 1;
    gLinkPosX = 0;
    gLinkPosY = 1000;
    Line(1000, 1000);
    Script({MakePathSegment(1, 0, 1000, 1000, 1000), MakePathSegment(2, 1000, 1000, 2000, 2000, 2000, 1000), MakePathSegment(1, 2000, 2000, 3000, 2000)},
           -1);
    int32_t safe = 2500, depth = 100, allowance = 0;
    int16_t correction = 0, error = 0;
    RoughOuterTurningContour(safe, depth, allowance, correction, error);
    ASSERT_EQ(error, 0);
    const ProgramRecord line = RecordAt(2), arc = RecordAt(3);
    EXPECT_EQ(line.axisMask, flags ? 6 : 5);
    EXPECT_EQ(flags ? line.y : line.x, 1000);
    EXPECT_EQ(flags ? line.x : line.y, 0);
    EXPECT_EQ(line.z, -1000);
    // The machine's Z points the other way: the arc of code 2 is cut as 3.
    EXPECT_EQ(arc.code, 3);
    EXPECT_EQ(arc.param1, 200);
    EXPECT_EQ(arc.feed, 100.0f);
    EXPECT_EQ(arc.param5, 40);
    EXPECT_NE(arc.param2, 0);
    EXPECT_EQ(arc.param2 & ~3, flags ? 96 : 36) << "pattern of the plane";
    EXPECT_TRUE(arc.axisMask == (flags ? 24 : 9) || arc.axisMask == (flags ? 36 : 33)) << arc.axisMask;
    EXPECT_EQ(arc.z, 1000) << "radius in steps";
  }
}

TEST_F(LatheContoursTest, InsideContourWorksMirroredAndRetractsToTheSafePosition) {
  gLinkPosX = 0;
  gLinkPosY = 300;
  Line(1000, 300);
  Arc(3, 1000, 300, 1000, 0, 1300, 0);  // a quarter towards the axis
  Script({MakePathSegment(1, 0, -300, 1000, -300)});
  int32_t safe = 2500;
  int16_t error = 0;
  LinkInsideTurningContour(safe, 100, 0, 0, error);
  ASSERT_EQ(error, 0);
  // Mirrored at the axis, arcs exchanged; start level c - Ri.
  EXPECT_EQ(Roughing(),
            "SchruppenContourLinked(50, 50, -450, 100, 0, -1) 1 0,-300 e 1000,-300; 2 1000,-300 c 1000,0 e 1300,0");
  const int32_t last = gProgramRecordIndex;
  const ProgramRecord toD = RecordAt(last - 1), down = RecordAt(last);
  EXPECT_EQ(toD.axisMask, 1);
  EXPECT_EQ(toD.x, 500) << "the turning axis goes to D";
  EXPECT_EQ(down.axisMask, 4);
  EXPECT_EQ(down.z, -2500) << "Z to -(R + D)";
}

TEST_F(LatheContoursTest, FaceContourWorksWithTheAxesExchanged) {
  gLinkPosX = 100;
  gLinkPosY = 1500;
  Line(100, 200);  // down the face
  Script({MakePathSegment(5, 2000, 0, 1500, 0), MakePathSegment(4, 1500, 0, 1500, 100), MakePathSegment(1, 1500, 100, 200, 100)});
  int32_t safe = 2500;
  int16_t error = 0;
  LinkFaceTurningContour(safe, 100, 0, 0, error);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(Roughing(), "SchruppenContourLinked(500, 50, 0, 100, 0, -1) 1 1500,100 e 200,100");
  // Back in the contour frame a working rapid along x moves Z, along y the
  // turning axis.
  EXPECT_EQ(RecordAt(2).axisMask, 4);
  EXPECT_EQ(RecordAt(2).z, -1500);
  EXPECT_EQ(RecordAt(3).axisMask, 1);
  EXPECT_EQ(RecordAt(3).x, 100);
  EXPECT_EQ(RecordAt(4).axisMask, 5);
  EXPECT_EQ(RecordAt(4).x, 100);
  EXPECT_EQ(RecordAt(4).z, -200);
  const int32_t last = gProgramRecordIndex;
  EXPECT_EQ(RecordAt(last - 1).axisMask, 1);
  EXPECT_EQ(RecordAt(last - 1).x, 500);
  EXPECT_EQ(RecordAt(last).axisMask, 4);
  EXPECT_EQ(RecordAt(last).z, -2500);
}

TEST_F(LatheContoursTest, FailuresLeaveTheStoreAsItWasAndNoFileBehind) {
  struct Case {
    const char* name;
    int16_t roughingError;
    bool emptyResult;
    bool abortWhileReading;
    int32_t infeed;
    int16_t expected;
  } cases[] = {
      {"roughing refuses the contour", 154, false, false, 100, 154},
      {"roughing gives nothing back", 0, true, false, 100, 154},
      {"ESC while the chain is read", 0, false, true, 100, 126},
      {"infeed below one", 0, false, false, 0, 129},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gLinkAppendIndex = 2;
    gProgramRecordIndex = 1;
    gLinkPosX = 0;
    gLinkPosY = 1000;
    Line(1000, 1000);
    Line(2000, 500);
    const std::string before = Records(2);
    machining.roughingError = c.roughingError;
    Script(c.emptyResult ? std::vector<PathSegmentRecord>{} : std::vector<PathSegmentRecord>{MakePathSegment(1, 0, 0, 1, 1)});
    if (c.abortWhileReading) LatchUserAbortPress();
    int16_t error = 0;
    LinkInsideTurningContour(2500, c.infeed, 10, 0, error);
    ClearUserAbortLatch();
    EXPECT_EQ(error, c.expected);
    EXPECT_EQ(gProgramRecordIndex, 3);
    EXPECT_EQ(Records(2), before);
    EXPECT_EQ(folders.TempFileCount(), tempBefore);
  }
}

TEST_F(LatheContoursTest, ChainsWithNothingToMachineWriteNothing) {
  int16_t error = 0;
  LinkFaceTurningContour(2500, 100, 0, 0, error);
  EXPECT_EQ(error, 0) << "no chain at all";
  EXPECT_EQ(gProgramRecordIndex, 1);
  // Only a move of zero length: nothing is left after compaction.
  gLinkPosX = 700;
  gLinkPosY = 700;
  Line(700, 700);
  Script({MakePathSegment(1, 0, 0, 1, 1)});
  LinkFaceTurningContour(2500, 100, 0, 0, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(gProgramRecordIndex, 1);
  EXPECT_EQ(Roughing(), "") << "no roughing for an empty contour";
  EXPECT_EQ(folders.TempFileCount(), tempBefore);
}

TEST_F(LatheContoursTest, TrimmingHandsTheReadingLayoutWithFirstAndLastPoint) {
  gLinkPosX = 0;
  gLinkPosY = 1000;
  Line(1000, 1000);
  Line(1000, 500);
  Script({MakePathSegment(1, 0, 0, 1, 1)});
  int32_t safe = 2500, depth = 100, allowance = 0;
  int16_t correction = -1, error = 0;
  RoughOuterTurningContour(safe, depth, allowance, correction, error);
  ASSERT_EQ(error, 0);
  ASSERT_FALSE(machining.calls.empty());
  EXPECT_EQ(machining.calls.front(),
            "ResolvePathSegmentIntersections(1, 0,1000, 1000,500) last 5 -1 0,0 e 0,0; 1 0,1000 e 1000,1000; -1 0,0 e "
            "0,0; 1 1000,1000 e 1000,500; -1 0,0 e 0,0; -1 0,0 e 0,0");
}


TEST_F(LatheContoursTest, TheBandRoughingRoughsFromTheStockDownToTheContour) {
  LinkMachining real;
  ScopedPort<LinkMachining> scope(LinkMachiningPort(), &real);
  gLinkPosX = 0;
  gLinkPosY = 1000;
  Line(2000, 1000);
  Line(2000, 1500);
  Line(3000, 1500);
  int32_t safe = 2500, depth = 200, allowance = 0;
  int16_t correction = 0, error = 0;
  RoughOuterTurningContour(safe, depth, allowance, correction, error);
  ASSERT_EQ(error, 0);
  // Feed lines at the levels the infeed gives, never below the contour, and
  // the contour itself at the end; every radial value within stock and safe
  // height.
  bool atLowestLevel = false, contourEnd = false;
  for (int32_t i = 2; i <= gProgramRecordIndex; ++i) {
    const ProgramRecord r = RecordAt(i);
    ASSERT_TRUE(r.code == kCmdRapid || r.code == kCmdLinear) << i;
    if ((r.axisMask & kAxisZ) == 0) continue;
    EXPECT_LE(r.z, -1000) << i;
    EXPECT_GE(r.z, -2500) << i;
    if (r.code == kCmdLinear && r.z == -1000 && r.x == 2000) atLowestLevel = true;
    if (r.code == kCmdLinear && r.x == 3000 && r.z == -1500) contourEnd = true;
  }
  EXPECT_TRUE(atLowestLevel) << Records(2);
  EXPECT_TRUE(contourEnd) << Records(2);
  EXPECT_EQ(RecordAt(gProgramRecordIndex).z, -2500) << "up to the safe height";
}

}  // namespace

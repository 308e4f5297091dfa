// The arc recurrence, the arcs completed at run time and the half circles,
// on the simulated position.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/state.h"
#include "drawing/state.h"
#include "machine/settings_names.h"
#include "sim/arcs.h"
#include "sim/din_output.h"
#include "sim/state.h"
#include "sim/views.h"
#include "sim_fixture.h"

namespace {

// XY plane, A1 = Y, A2 = X; C1 = X, C2 = Y, C3 = Z, both start directions positive.
constexpr int16_t kAxisXYStepY = 1 * 16 + 0 * 4 + 2;
constexpr int16_t kSignXY = 0 * 64 + 1 * 16 + 2 * 4;

class SimArcTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    gLowPortFlag = -1;
    gSimStepsPerPixel = 1;
    gSimZeroX = gSimZeroY = 10000;
    gSimZeroZ = 10000;
    Place(10000, 10000, 10000);
  }
  void Place(int32_t x, int32_t y, int32_t z) {
    gSimPosX = x;
    gSimPosY = y;
    gSimPosZ = z;
  }
  // (dx, dy, dz) of one arc from the fixture's start.
  std::vector<int32_t> Moved(int16_t dir, int16_t axes, int16_t signs, int32_t d, int32_t e, int32_t r, int32_t g,
                             int32_t n) {
    Place(10000, 10000, 10000);
    int16_t err = 0;
    SimArcMove(dir, axes, signs, d, e, r, g, n, err);
    EXPECT_EQ(err, 0);
    return {gSimPosX - 10000, gSimPosY - 10000, gSimPosZ - 10000};
  }
};

TEST_F(SimArcTest, AQuadrantOfThreeStepsItsAxesInTurn) {
  // A1 (Y) moves on steps 1 to 3, A2 (X) on steps 2 to 4; the fifth step
  // starts the next quadrant with U 0, V 6, E 2, so only the new A1 (X) moves.
  const std::vector<std::vector<int32_t>> expected = {
      {0, 1, 0}, {1, 2, 0}, {2, 3, 0}, {3, 3, 0}, {4, 3, 0}};
  for (int32_t n = 1; n <= 5; ++n)
    EXPECT_EQ(Moved(0, kAxisXYStepY, kSignXY, 0, 3, 3, 2, n), expected[static_cast<size_t>(n - 1)]) << "n=" << n;
}

TEST_F(SimArcTest, AFullQuadrantTakesAboutRootTwoStepsPerRadiusUnit) {
  struct Case {
    int32_t r, steps;
  };
  for (const Case c : {Case{10, 14}, Case{100, 141}}) {
    EXPECT_EQ(Moved(0, kAxisXYStepY, kSignXY, 0, c.r, c.r, c.r - 1, c.steps), (std::vector<int32_t>{c.r, c.r, 0}))
        << c.r;
    EXPECT_NE(Moved(0, kAxisXYStepY, kSignXY, 0, c.r, c.r, c.r - 1, c.steps - 1),
              (std::vector<int32_t>{c.r, c.r, 0}))
        << c.r;
  }
}

TEST_F(SimArcTest, AnXZArcWithoutZAxisMovesOnlyX) {
  const int16_t xz = 2 * 16 + 0 * 4 + 1;  // A1 = Z, A2 = X
  const int16_t signs = 0 * 64 + 2 * 16 + 1 * 4;
  EXPECT_EQ(Moved(0, xz, signs, 0, 10, 10, 9, 14), (std::vector<int32_t>{10, 0, 10}));
  gSimWithZAxis = 0;
  EXPECT_EQ(Moved(0, xz, signs, 0, 10, 10, 9, 14), (std::vector<int32_t>{10, 0, 0}));
}

TEST_F(SimArcTest, ArcsWithoutStepsAreRefusedBeforeAnyStep) {
  for (int32_t n : {0, -3}) {
    int16_t err = 0;
    SimArcMove(0, kAxisXYStepY, kSignXY, 0, 3, 3, 2, n, err);
    EXPECT_EQ(err, 29) << n;
    EXPECT_EQ(gSimPosX, 10000);
    EXPECT_EQ(gSimPosY, 10000);
  }
}

TEST_F(SimArcTest, StepValuesOfAQuarterAndAFullCircle) {
  // Tool at (1000, 0) about the origin, counter-clockwise.
  const float quarter = SimArcSweep(1000, 0, 0, 1000, true);
  SimArcSteps s = ComputeSimArcSteps(-1000, 0, quarter, 1000, 1414, true);
  EXPECT_EQ(s.d, 0);
  EXPECT_EQ(s.e, 1000);
  EXPECT_EQ(s.g, 999);
  EXPECT_EQ(s.n, 1414);
  const float full = SimArcSweep(1000, 0, 1000, 0, true);
  EXPECT_FLOAT_EQ(full, 6.283185f);
  s = ComputeSimArcSteps(-1000, 0, full, 1000, 1414, true);
  EXPECT_EQ(s.n, 4 * 1414);
  // A radius of 0 comes out without a step.
  EXPECT_EQ(ComputeSimArcSteps(0, 0, SimArcSweep(0, 0, 0, 0, true), 0, 0, true).n, 0);
}

// The centre a CNC export writes for an arc lies on the circle's centre in
// every plane, whichever axis steps first and whichever way each axis starts:
// start and end are one radius from it. The Z offset counts upwards like the
// program's Z; on a lathe K is the offset along X and I the one along Z.
TEST_F(SimArcTest, TheExportedCentreIsOneRadiusFromStartAndEnd) {
  struct Plane {
    int plane, p1, p2;
    const char *w1, *w2;  // the centre words of the two plane axes
    bool lathe;
  };
  const Plane planes[] = {{2, 0, 1, "I", "J", false}, {1, 0, 2, "I", "K", false}, {0, 1, 2, "J", "K", false},
                          {1, 0, 2, "K", "I", true}};
  gMainWindowMode = 1;
  gSimDinOutput = -1;
  gSimDinPath = DinPath();
  ASSERT_TRUE(OpenSimDinFile());
  struct Arc {
    std::string name;
    int32_t start[3], end[3];
    Plane plane;
  };
  std::vector<Arc> arcs;
  for (const Plane& pl : planes) {
    gLatheMode = gMachineIsLathe = pl.lathe ? -1 : 0;
    for (const bool firstSteps : {false, true})
      for (int neg1 = 0; neg1 < 2; ++neg1)
        for (int neg2 = 0; neg2 < 2; ++neg2)
          for (const int32_t d : {0, 60}) {
            const int a1 = firstSteps ? pl.p1 : pl.p2, a2 = firstSteps ? pl.p2 : pl.p1;
            const int third = 3 - pl.p1 - pl.p2;
            const int16_t axes = static_cast<int16_t>(pl.plane | a2 << 2 | a1 << 4);
            const int16_t signs = static_cast<int16_t>(pl.p1 << 6 | pl.p2 << 4 | third << 2 | neg1 << 1 | neg2);
            Arc a{"plane " + std::to_string(pl.plane) + (pl.lathe ? " lathe" : "") + " axes " + std::to_string(axes) +
                      " signs " + std::to_string(signs) + " d " + std::to_string(d),
                  {10000, 10000, 10000}, {}, pl};
            Place(10000, 10000, 10000);
            int16_t err = 0;
            // On a circle of 100 from (0, 100), or from (60, 80) with the
            // recurrence's state there.
            const int32_t e = d == 0 ? 100 : 80, g = d == 0 ? 99 : 79;
            SimArcMove(0, axes, signs, d, e, 100, g, 40, err);
            ASSERT_EQ(err, 0) << a.name;
            a.end[0] = gSimPosX;
            a.end[1] = gSimPosY;
            a.end[2] = gSimPosZ;
            arcs.push_back(a);
          }
  }
  gLatheMode = gMachineIsLathe = 0;
  ASSERT_EQ(CloseSimDinFile(), 0);
  std::istringstream body(DinBody());
  std::string line;
  for (const Arc& a : arcs) {
    ASSERT_TRUE(std::getline(body, line)) << a.name;
    SCOPED_TRACE(a.name + ": " + line);
    auto word = [&](const char* w) {
      const size_t at = line.find(std::string(" ") + w);
      EXPECT_NE(at, std::string::npos);
      return at == std::string::npos ? 0.0 : std::stod(line.substr(at + 2)) * 100.0;
    };
    // The Z offset is written in the program's frame, upwards; the table's Z runs downwards.
    const double c1 = a.start[a.plane.p1] + word(a.plane.w1),
                 c2 = a.start[a.plane.p2] + (a.plane.p2 == 2 ? -1 : 1) * word(a.plane.w2);
    EXPECT_NEAR(std::hypot(a.start[a.plane.p1] - c1, a.start[a.plane.p2] - c2), 100.0, 0.5);
    EXPECT_NEAR(std::hypot(a.end[a.plane.p1] - c1, a.end[a.plane.p2] - c2), 100.0, 1.5);
  }
}

ProgramRecord ArcRecord(int16_t code, int16_t plane, int32_t i, int32_t j, int32_t e1, int32_t e2, int32_t r) {
  ProgramRecord rec;
  rec.code = code;
  rec.param3 = plane;
  rec.x = i;
  rec.y = j;
  rec.z = e1;
  rec.u = e2;
  rec.value44 = r;
  rec.value48 = static_cast<int32_t>(r * 1.414214 + 0.5);
  return rec;
}

TEST_F(SimArcTest, ArcRecordsEndExactlyOnTheirEndPoint) {
  // Quarter circle counter-clockwise from program (1000, 0) about the origin.
  // The start lies on X, so A1 = Y and A2 = X (axis code 18); X starts
  // negative (sign code 26). The record passes both on unchanged.
  struct Case {
    const char* name;
    int16_t relative;
    ProgramRecord rec;
    int32_t ex, ey;
  };
  ProgramRecord quarter = ArcRecord(203, 3, -1000, 0, 0, 1000, 1000);
  ProgramRecord relative = ArcRecord(203, 3, -1000, 0, -1000, 1000, 1000);
  const Case cases[] = {
      {"absolute", 0, quarter, 0, 1000},
      {"relative: the end is a distance", -1, relative, 0, 1000},
  };
  for (Case c : cases) {
    c.rec.axisMask = 1 * 16 + 0 * 4 + 2;
    c.rec.param2 = 0 * 64 + 1 * 16 + 2 * 4 + 2;
    gSimRelative = c.relative;
    Place(11000, 10000, 10000);
    trace.clear();
    int16_t err = 0;
    SimulateArcRecord(c.rec, err);
    EXPECT_EQ(err, 0) << c.name;
    ASSERT_EQ(trace.size(), 1u) << c.name;  // the closing move has nothing left to do
    EXPECT_EQ(trace[0], "arc ccw plane 2 codes 18/26 steps 1414 (1000,0,0)->(0,1000,0) F5") << c.name;
    EXPECT_EQ(gSimPosX - gSimZeroX, c.ex) << c.name;
    EXPECT_EQ(gSimPosY - gSimZeroY, c.ey) << c.name;
  }
}

TEST_F(SimArcTest, ArcRecordsRefuseEndsOffTheCircle) {
  Place(11000, 10000, 10000);
  int16_t err = 0;
  SimulateArcRecord(ArcRecord(203, 3, -1000, 0, 0, 1004, 1000), err);
  EXPECT_EQ(err, 44);
  EXPECT_EQ(gSimPosX, 11000);
  EXPECT_EQ(gSimPosY, 10000);
  err = 0;
  SimulateArcRecord(ArcRecord(203, 3, -1000, 0, 0, 1003, 1000), err);
  EXPECT_EQ(err, 0);  // 3 units off is still on it
}

TEST_F(SimArcTest, AnArcRecordInXZStepsOnlyXAndZ) {
  Place(11000, 10000, 10000);
  ProgramRecord rec = ArcRecord(203, 5, -1000, 0, 0, 1000, 1000);
  rec.axisMask = 2 * 16 + 0 * 4 + 1;
  rec.param2 = 0 * 64 + 2 * 16 + 1 * 4 + 2;
  int16_t err = 0;
  SimulateArcRecord(rec, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(gSimPosY, 10000);
  EXPECT_EQ(gSimPosX, 10000);
  EXPECT_EQ(gSimPosZ, 11000);  // the table frame: the end's 1000 along Z
}

TEST_F(SimArcTest, HalfCirclesCodeTheirQuadrantAndEndOnTheTarget) {
  // Target right of the centre: from (-1000, 0) to (1000, 0) about the origin.
  for (int16_t dir : {int16_t{0}, int16_t{1}}) {
    Place(9000, 10000, 10000);
    trace.clear();
    int16_t err = 0;
    SimulateSemicircleArc(dir, 0, 0, 1000, 0, err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(gSimPosX, 11000);
    EXPECT_EQ(gSimPosY, 10000);
    ASSERT_GE(trace.size(), 1u);
    // Clockwise passes over the top, counter-clockwise under the bottom.
    EXPECT_EQ(trace[0], std::string("arc ") + (dir == 0 ? "cw plane 2 codes 18/24" : "ccw plane 2 codes 18/25") +
                            " steps 2828 (-1000,0,0)->(1000,0,0) F5");
  }
  // A half circle of radius 0 has no step: nothing moves.
  Place(10000, 10000, 10000);
  trace.clear();
  int16_t err = 0;
  SimulateSemicircleArc(0, 0, 0, 0, 0, err);
  EXPECT_EQ(err, 29);
  EXPECT_TRUE(trace.empty());
}

// The quadrant table of the half circle, on the axes (its boundaries) and
// between them, for both directions: the axis code is 18 when the table swaps
// the two axes and 6 when not; the sign code is 24 plus the quadrant k.
TEST_F(SimArcTest, HalfCircleQuadrantTableAtItsBoundaries) {
  struct Case {
    int16_t dir;
    int32_t dx, dy;
    const char* codes;
  };
  const Case cases[] = {
      {0, 0, -1000, "6/25"},   {0, -700, -700, "6/25"}, {0, -1000, 0, "18/27"}, {0, -700, 700, "18/27"},
      {0, 0, 1000, "6/26"},    {0, 700, 700, "6/26"},   {0, 1000, 0, "18/24"},  {0, 700, -700, "18/24"},
      {1, -1000, 0, "18/26"},  {1, -700, -700, "18/26"}, {1, 0, 1000, "6/24"},  {1, -700, 700, "6/24"},
      {1, 1000, 0, "18/25"},   {1, 700, 700, "18/25"},  {1, 0, -1000, "6/27"},  {1, 700, -700, "6/27"},
  };
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.dir) + " (" + std::to_string(c.dx) + "," + std::to_string(c.dy) + ")";
    // The tool stands opposite the target about the centre (0, 0).
    Place(10000 - c.dx, 10000 - c.dy, 10000);
    trace.clear();
    int16_t err = 0;
    SimulateSemicircleArc(c.dir, 0, 0, c.dx, c.dy, err);
    EXPECT_EQ(err, 0) << name;
    ASSERT_GE(trace.size(), 1u) << name;
    EXPECT_NE(trace[0].find(std::string(c.dir == 0 ? "arc cw" : "arc ccw") + " plane 2 codes " + c.codes + " "),
              std::string::npos)
        << name << ": " << trace[0];
    EXPECT_EQ(gSimPosX, 10000 + c.dx) << name;
    EXPECT_EQ(gSimPosY, 10000 + c.dy) << name;
  }
}

}  // namespace

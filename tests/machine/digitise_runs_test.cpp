// The digitising kinds against the controller peer's virtual workpiece: a
// height field for sections, points and areas, a body on the U axis for the
// rotation scan, a solid for the edge contour.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/services/ui_services.h"
#include "core/state.h"
#include "digitise_fixture.h"
#include "machine/digitise/circle_figure.h"
#include "machine/digitise/digitise.h"
#include "machine/digitise/digitise_host.h"
#include "machine/digitise/digitise_state.h"
#include "machine/digitise/edge_contour.h"
#include "machine/digitise/rotation_digitise.h"
#include "machine/digitise/surface_digitise.h"
#include "machine/manual/manual_host.h"
#include "machine/manual/mdi_executor.h"
#include "machine/ports.h"
#include "machine/probe/probe_moves.h"
#include "machine/state.h"
#include "startup/state.h"
#include "support/test_ports.h"

namespace {

// Runs the digitising routines against a simulated workpiece and checks the points, files,
// messages and machine state they leave. A test calls Start with a move variant and a height
// function, or adds Solid with an inside-or-outside test, then calls a routine directly or fills
// gDigitise and goes through RunDigitiseKind. bench, host and teach record what was sent, asked,
// shown and taught. These recorders and the machine globals last across loop passes, so several
// loops clear what they count. Slope weighs x and y differently so that swapped axes show: (100,
// 0) gives 210, (0, 100) gives 205.
int32_t Slope(int32_t x, int32_t y) { return 200 + x / 10 + y / 20; }

// A length of 1050 holds ten whole steps of 100; the 50 left over is dropped, so both cases give
// 11 points, the starting point included.
TEST_F(DigitiseRunTest, SectionMeasuresWholeStepsAndAsksWithTheCount) {
  Start(kMoveTable, Slope);
  struct Case {
    int32_t length, step;
    int16_t axis;
    size_t points;
  } cases[] = {{1000, 100, 0, 11}, {1050, 100, 1, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    ClearDigitisedPoints();
    host.asked.clear();
    int16_t err = 0;
    // The start is read before each run because the run itself moves the machine; the recorded
    // points are relative to the work zero, hence the subtraction.
    const int32_t x0 = gZarnMachinePos[0] - gWorkZeroX, y0 = gZarnMachinePos[1] - gWorkZeroY;
    DigitiseSingleSection(c.length, c.step, 1000, c.axis, err);
    EXPECT_EQ(err, 0);
    ASSERT_EQ(host.asked.size(), 1u);
    EXPECT_EQ(host.asked[0], (std::pair<int16_t, int32_t>{1, static_cast<int32_t>(c.points)}));
    ASSERT_EQ(gDigitisedPointLast + 1, static_cast<int32_t>(c.points));
    for (size_t k = 0; k < c.points; ++k) {
      const SurfacePointRecord& p = gDigitisedPoints[k];
      EXPECT_EQ(c.axis == 0 ? p.x - x0 : p.y - y0, static_cast<int32_t>(k) * 100);
      EXPECT_NEAR(p.z, Slope(p.x, p.y), 1);
    }
    EXPECT_EQ(gDigitisingMode, 0);
  }
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

// Step 0 and a step longer than the section both leave no whole step. They must end with 173
// before a command goes out and before the operator is asked.
TEST_F(DigitiseRunTest, SectionWithoutWholeStepMovesNothing) {
  Start(kMoveTable, Slope);
  for (int32_t step : {0, 1100}) {
    int16_t err = 0;
    DigitiseSingleSection(1000, step, 1000, 0, err);
    EXPECT_EQ(err, 173);
  }
  EXPECT_TRUE(bench.peer.Commands().empty());
  EXPECT_TRUE(host.asked.empty());
}

TEST_F(DigitiseRunTest, ErrorAtTheFifthPointStillAsksWithFourPoints) {
  Start(kMoveTable, Slope);
  FailingMoves moves;
  // failAt counts from 0: moves 0 to 3 each bring a point, and move 4, towards the fifth, fails
  // with 35. The four points already measured are still offered.
  moves.failAt = 4;
  InstallZarnMoveOutput(&moves);
  int16_t err = 0;
  DigitiseSingleSection(1000, 100, 1000, 0, err);
  // The bench's output goes back in before the first ASSERT, which could leave the test while the
  // global port still pointed at the local moves.
  InstallZarnMoveOutput(&bench.output);
  EXPECT_EQ(err, 35);
  ASSERT_EQ(host.asked.size(), 1u);
  EXPECT_EQ(host.asked[0].second, 4);
}

TEST_F(DigitiseRunTest, SaveWritesThePointFileAndEmptiesTheList) {
  Start(kMoveTable, [](int32_t, int32_t) { return 300; });
  // Answer 1 leads to saving. Only one path is scripted, so the first DigitiseSinglePoint writes
  // its file and the second meets a cancelled dialog.
  host.answer = 1;
  const std::string path = bench.folders.temp() + "/punkte.txt";
  bench.ui.ScriptFiles({path});
  int16_t err = 0;
  DigitiseSinglePoint(err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(gDigitisedPointLast, -1);
  EXPECT_EQ(gSurfacePath, bench.folders.temp());
  ASSERT_EQ(bench.ui.fileDialogs.size(), 1u);
  EXPECT_EQ(bench.ui.fileDialogs[0].fileName, "KeinName.txt");
  // Heights are kept in hundredths of a millimetre and written in millimetres, so 300 becomes 3.
  // The leading blanks and the CR LF are part of the expected format.
  EXPECT_EQ(ReadWholeFile(path), "              0, 0, 3\r\n");
  // Cancelled dialog: the list is emptied all the same.
  DigitiseSinglePoint(err);
  EXPECT_EQ(gDigitisedPointLast, -1);
}

// The point order of an area: lines along the longer side, serpentine.
TEST_F(DigitiseRunTest, AreaRunsItsLinesAlongTheLongerSide) {
  // For 2000 by 1000 at step 100 the lines run along X: 11 lines of 21 points, giving 2 * 10 * 20
  // = 400 facets. In the last case the X step 0 leaves a single line of 11 points along Y, which
  // spans no surface: 0 facets and a file of 84 bytes.
  for (int32_t flags : {kMoveTable, kMoveNewest}) {
    struct Case {
      int32_t wx, wy, sx, sy;
      bool alongX;
      int32_t lines, perLine;
    } cases[] = {{2000, 1000, 100, 100, true, 11, 21}, {1000, 2000, 100, 100, false, 11, 21},
                 {1000, 1000, 0, 100, false, 1, 11}};
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << flags << " " << c.wx << "x" << c.wy << " step " << c.sx);
      Start(flags, Slope);
      const std::string path = bench.folders.temp() + "/area";
      bench.ui.ScriptFiles({path});
      bench.ui.fileFilterIndex = 2;
      std::vector<SurfacePointRecord> seen;
      int16_t err = 0;
      gDigitise.lengthX = c.wx, gDigitise.lengthY = c.wy;
      gDigitise.resolutionX = c.sx, gDigitise.resolutionY = c.sy;
      gDigitise.kind = 0;
      RunDigitiseKind(err);
      ASSERT_EQ(err, 0);
      const std::string stl = ReadWholeFile(path + ".stl");
      ASSERT_GE(stl.size(), 84u);
      uint32_t facets = 0;
      // A binary STL has an 80-byte header, a 32-bit facet count and then 50 bytes per facet. The
      // count is copied out because the string's data need not be aligned for a direct read.
      std::memcpy(&facets, stl.data() + 80, 4);
      EXPECT_EQ(facets, static_cast<uint32_t>(2 * (c.lines - 1) * (c.perLine - 1)));
      EXPECT_EQ(stl.size(), 84u + 50u * facets);
      EXPECT_EQ(gStlPath, bench.folders.temp());
      EXPECT_TRUE(gSurfacePoints.empty());
    }
  }
}

// The order shows at the turn: the fourth point is (3, 0) and the fifth (3, 1), so the second line
// starts where the first ended instead of going back to x = 0.
TEST_F(DigitiseRunTest, AreaPointFileHoldsTheSerpentine) {
  for (int32_t flags : {kMoveTable, kMoveNewest}) {
    SCOPED_TRACE(flags);
    Start(flags, Slope);
    const std::string path = bench.folders.temp() + "/area.txt";
    bench.ui.ScriptFiles({path});
    bench.ui.fileFilterIndex = 1;
    int16_t err = 0;
    gDigitise.lengthX = 300, gDigitise.lengthY = 100;
    RunDigitiseKind(err);
    ASSERT_EQ(err, 0);
    // 4 points along X on 2 lines; the second runs back.
    std::istringstream in(ReadWholeFile(path));
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 8u);
    // The move variant also decides the text format: with kMoveTable a line begins with 14 blanks,
    // with kMoveNewest it has none. The rfind calls with position 0 test for a prefix, leaving the
    // height open.
    const std::string indent = flags == kMoveTable ? std::string(14, ' ') : "";
    EXPECT_EQ(lines[0].rfind(indent + "0, 0, ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[3].rfind(indent + "3, 0, ", 0), 0u) << lines[3];
    EXPECT_EQ(lines[4].rfind(indent + "3, 1, ", 0), 0u) << lines[4];
    EXPECT_EQ(lines[7].rfind(indent + "0, 1, ", 0), 0u) << lines[7];
  }
}

// Unlike a section, which keeps the points measured before an error, an area that fails drops its
// points and opens no file dialog.
TEST_F(DigitiseRunTest, AbortedAreaLeavesNoPoints) {
  Start(kMoveTable, Slope);
  FailingMoves moves;
  moves.failAt = 5;
  InstallZarnMoveOutput(&moves);
  int16_t err = 0;
  RunDigitiseKind(err);
  InstallZarnMoveOutput(&bench.output);
  EXPECT_EQ(err, 35);
  EXPECT_TRUE(gSurfacePoints.empty());
  EXPECT_TRUE(bench.ui.fileDialogs.empty());
}

// No lengths or steps are set here, so the block scans what Start left in the settings: 11 by 11
// points, thus 2 * 10 * 10 = 200 facets.
TEST_F(DigitiseRunTest, M97ScansTheDefaultAreaIntoTwoHundredFacets) {
  Start(kMoveTable, Slope);
  const std::string path = bench.folders.temp() + "/standard";
  bench.ui.ScriptFiles({path});
  bench.ui.fileFilterIndex = 2;
  int16_t err = 0;
  ExecuteManualNcBlock("M97", err);
  EXPECT_EQ(err, 0);
  const std::string stl = ReadWholeFile(path + ".stl");
  ASSERT_EQ(stl.size(), 84u + 200u * 50u);  // 11 lines of 11 points
  ASSERT_EQ(bench.ui.fileDialogs.size(), 1u);
  EXPECT_EQ(bench.ui.fileDialogs[0].filter, "Oberflächen-Dateien (*.txt)|*.txt|STL-Dateien (*.stl)|*.stl");
  EXPECT_EQ(bench.ui.fileDialogs[0].fileName, "KeinName");
}

TEST_F(DigitiseRunTest, M97RefusesToRunOnALathe) {
  Start(kMoveTable, Slope);
  gMachineIsLathe = -1;
  int16_t err = 0;
  ExecuteManualNcBlock("M97", err);
  // The lathe flag is a global and is put back at once, before the checks.
  gMachineIsLathe = 0;
  EXPECT_EQ(err, 18);
  EXPECT_TRUE(bench.peer.Commands().empty());
}

TEST_F(DigitiseRunTest, RotationScanProbesEveryLineAndClosesTheSurface) {
  struct Case {
    int32_t flags;  // the table: safety lift; the newest: retract
    int16_t mount;  // bit 0: the rotary axis along Y
  } cases[] = {{kMoveTable, 0}, {kMoveNewest, 0}, {kMoveTable, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.flags << " mount " << c.mount);
    // A cylinder of radius 4 mm on the rotary axis.
    Start(c.flags, [](int32_t, int32_t) { return 400; });
    gUAxisMountPosition = c.mount;
    const std::string path = bench.folders.temp() + "/walze";
    bench.ui.ScriptFiles({path});
    int16_t err = 0;
    gDigitise = DigitiseSettings{};
    gDigitise.kind = 5;
    (c.mount ? gDigitise.lengthY : gDigitise.lengthX) = 40;
    // The length 40 is shorter than the resolution 100, yet the end of the line is measured too,
    // which gives the two points 0 and 40. A section would drop such a remainder.
    gDigitise.resolutionX = gDigitise.resolutionY = 100;
    gDigitise.angleStep = 7200;  // five lines
    RunDigitiseKind(err);
    // Put back before the ASSERTs below, since a failing one leaves the test at once.
    gUAxisMountPosition = 0;
    ASSERT_EQ(err, 0);
    const std::string stl = ReadWholeFile(path + ".stl");
    ASSERT_GE(stl.size(), 84u);
    uint32_t facets = 0;
    std::memcpy(&facets, stl.data() + 80, 4);
    // 2 points per line (at 0 and 40), 5 lines: 2 n r.
    EXPECT_EQ(facets, 20u);
    EXPECT_EQ(stl.size(), 84u + 50u * facets);
    // The model's axis is its x axis either way: the first facet spans 0 to 0.4 mm in x.
    float v[12];
    // A facet starts with its normal in v[0] to v[2]; the corners follow, so v[3] is the x of the
    // first corner and v[6] that of the second.
    std::memcpy(v, stl.data() + 84, sizeof v);
    EXPECT_FLOAT_EQ(v[3], 0.0f);
    EXPECT_FLOAT_EQ(v[6], 0.4f);
    // The lines ran along the chosen axis at the cross value 0.
    EXPECT_EQ(gZarnMachinePos[c.mount ? 0 : 1] - (c.mount ? gWorkZeroX : gWorkZeroY), 0);
    // Five lines need only four turns of the axis between them; the position shows that a fifth
    // step of 960 completes the circle.
    EXPECT_EQ(gZarnMachinePos[3], 4800);  // one full turn
    EXPECT_EQ(gDigitisingMode, 0);
  }
}

TEST_F(DigitiseRunTest, RotationRefusesStepsThatGiveNoScan) {
  Start(kMoveTable, Slope);
  // One bad value per case: 1201 does not divide the turn of 36000, 5 does but is refused as well,
  // and then a zero length and a zero resolution. Each must give 19 before anything moves.
  struct Case {
    int32_t angle, length, resolution;
  } cases[] = {{1201, 1000, 100}, {5, 1000, 100}, {1200, 0, 100}, {1200, 1000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    int16_t axis = 0, err = 0;
    DigitiseRotationWithSafetyLift(0, 0, c.angle, c.length, 0, 1000, c.resolution, 0, axis, err);
    EXPECT_EQ(err, 19);
  }
  EXPECT_TRUE(bench.peer.Commands().empty());
}

// The step is changed in place, and inc is the result in axis increments: 1440 / 7.5 = 192, and 25
// of these make the 4800 of a full turn. Dividing the turn is not enough to keep a step as it is:
// 1500 gives 24 lines but still becomes 1440.
TEST(DigitiseAngleStepTest, StepsAreMadeDivisorsOfTheTurn) {
  gAxisTravelPerStep[3] = 7.5f;
  struct Case {
    int32_t step, normalised, inc;
  } cases[] = {{1200, 1200, 160}, {1500, 1440, 192}, {750, 720, 96}};
  for (const Case& c : cases) {
    int32_t s = c.step, inc = 0;
    ASSERT_TRUE(NormaliseRotationAngleStep(s, inc)) << c.step;
    EXPECT_EQ(s, c.normalised);
    EXPECT_EQ(inc, c.inc);
  }
}

TEST_F(DigitiseRunTest, ContourKindsNeedTheDrawingWindow) {
  Start(kMoveTable, nullptr);
  teach.mode = 2;
  for (int16_t kind : {3, 6}) {
    SCOPED_TRACE(kind);
    // Each kind must show exactly one box, so the box of the kind before is removed first.
    bench.ui.boxes.clear();
    gDigitise.kind = kind;
    int16_t err = 0;
    RunDigitiseKind(err);
    EXPECT_TRUE(bench.peer.Commands().empty());
    ASSERT_EQ(bench.ui.boxes.size(), 1u);
    EXPECT_NE(bench.ui.boxes[0].prompt.find("Zeichnungsfenster"), std::string::npos);
    EXPECT_EQ(gDigitisingMode, 0);
    EXPECT_TRUE(host.functions.empty());
  }
}

TEST_F(DigitiseRunTest, EdgeContourWithoutAPartTeachesNothing) {
  Start(kMoveTable, nullptr);
  Solid([](int32_t, int32_t) { return false; });
  int16_t err = 0;
  DigitiseEdgeContour(1, 200, 200, 40, err);
  EXPECT_TRUE(teach.taught.empty());
  ASSERT_FALSE(bench.ui.boxes.empty());
  EXPECT_NE(bench.ui.boxes.back().prompt.find("Keine Kante"), std::string::npos);
  // The search ends through a message, and the abort request must be down afterwards so that it
  // cannot stop the next run.
  EXPECT_EQ(gZarnAbortRequested, 0);
}

TEST_F(DigitiseRunTest, EdgeContourWalksAroundAPartAndCloses) {
  // The probe input read by byte (240) and, on the newest, in the input block (235).
  for (int32_t flags : {kMoveTable, kMoveNewest}) {
    SCOPED_TRACE(flags);
    // The recorders keep their entries across Start, and the closing checks compare the first and
    // last vertex of one walk only.
    teach.taught.clear();
    host.functions.clear();
    Start(flags, nullptr);
    // A block from X 11050 to 12950 and Y 9050 to 10950 (machine units),
    // its edges between the grid's nodes.
    Solid([](int32_t x, int32_t y) { return x >= 11050 && x <= 12950 && y >= 9050 && y <= 10950; });
    int16_t err = 0;
    DigitiseEdgeContour(1, 200, 200, 40, err);
    ASSERT_GE(teach.taught.size(), 8u);
    EXPECT_EQ(host.functions, std::vector<int32_t>{1028});
    // Every vertex on the block's edge, and the first contact taught twice at the end.
    std::array<bool, 4> sides{};
    for (const auto& [x, y] : teach.taught) {
      // Taught coordinates count two machine units each from the work zero: an offset of 1050 is
      // taught as 525.
      const int32_t mx = x * 2 + gWorkZeroX, my = y * 2 + gWorkZeroY;
      // Both halves are needed. Lying near an edge's coordinate alone would accept a point on its
      // extension, such as (11050, 20000); the bounds alone would accept the inside of the block.
      const bool onEdge = (mx >= 11040 && mx <= 12960 && my >= 9040 && my <= 10960) &&
                          (std::abs(mx - 11050) <= 10 || std::abs(mx - 12950) <= 10 || std::abs(my - 9050) <= 10 ||
                           std::abs(my - 10950) <= 10);
      EXPECT_TRUE(onEdge) << mx << "," << my;
      // A vertex at a corner marks two sides at once. All four flags together prove the walk did
      // not turn back halfway.
      sides[0] |= std::abs(mx - 11050) <= 10, sides[1] |= std::abs(mx - 12950) <= 10;
      sides[2] |= std::abs(my - 9050) <= 10, sides[3] |= std::abs(my - 10950) <= 10;
    }
    // All the way round.
    EXPECT_EQ(sides, (std::array<bool, 4>{true, true, true, true}));
    const size_t n = teach.taught.size();
    EXPECT_EQ(teach.taught[n - 1], teach.taught[n - 2]);
    EXPECT_EQ(teach.taught[n - 1], teach.taught[0]);
    // Back at the start.
    EXPECT_EQ(gZarnMachinePos[0], 10000);
    EXPECT_EQ(gZarnMachinePos[1], 10000);
    EXPECT_TRUE(bench.ui.boxes.empty());
  }
}

}  // namespace

namespace {

TEST_F(DigitiseRunTest, CircleFigureWalksOnceAroundTheDisc) {
  // The run starts at (10000, 10000), level with the centre, so the disc's nearest point is
  // (11000, 10000). Its circumference is about 6283, or some 31 steps of 200, which makes the 20
  // vertices asked for below a cautious lower bound.
  Start(kMoveTable, nullptr);
  // A disc of 10 mm radius about machine (12000, 10000).
  Solid([](int32_t x, int32_t y) { return std::hypot(x - 12000.0, y - 10000.0) <= 1000; });
  gDigitise.direction = 1;
  gDigitise.resolutionX = 200;
  gCircleRetract = 50;
  gCircleMultiplier = 1;
  int32_t cy = 10000;
  int16_t err = 0;
  DigitiseCircleFigure(12000, cy, 40, err);
  EXPECT_EQ(err, 0);
  EXPECT_TRUE(bench.ui.boxes.empty());
  ASSERT_GE(teach.taught.size(), 20u);
  for (const auto& [x, y] : teach.taught) {
    const double r = std::hypot(x * 2 + gWorkZeroX - 12000.0, y * 2 + gWorkZeroY - 10000.0);
    EXPECT_NEAR(r, 1000, 20);
  }
  const size_t n = teach.taught.size();
  EXPECT_EQ(teach.taught[n - 1], teach.taught[0]);
  EXPECT_EQ(gZarnMachinePos[0], 10000);
  EXPECT_EQ(gZarnMachinePos[1], 10000);
}

}  // namespace

namespace {

TEST_F(DigitiseRunTest, StuckProbeAsksAndCancelEndsTheRun) {
  Start(kMoveTable, nullptr);
  // The configuration is read, changed and set again so that everything Start chose in it stays as
  // it was.
  PeerConfig c = bench.peer.Config();
  c.probeStuck = true;
  bench.peer.SetConfig(c);
  ScriptedQuestion question;
  InstallZarnOperatorQuestion(&question);
  int16_t err = 0;
  DigitiseEdgeContour(1, 200, 200, 40, err);
  // The question is a local object, so the port must let go of it before an ASSERT can end the
  // test.
  InstallZarnOperatorQuestion(nullptr);
  ASSERT_EQ(question.prompts.size(), 1u);
  EXPECT_NE(question.prompts[0].find("hängt fest"), std::string::npos);
  ASSERT_FALSE(bench.ui.boxes.empty());
  EXPECT_NE(bench.ui.boxes.back().prompt.find("Nutzerabbruch"), std::string::npos);
  EXPECT_EQ(gZarnAbortRequested, 0);
  EXPECT_EQ(gDigitisingMode, 0);
}

}  // namespace

namespace {

// The safety-lift variant reaches every point by an XY move: a failure at
// the first point of a backward line ends the scan quietly, one further on
// returns the error; neither writes a file.
TEST_F(DigitiseRunTest, RotationScanFailingInALineWritesNoFile) {
  struct Case {
    int failAt;  // XY move index: 2 points per line, line 1 runs backward
    int16_t error;
  } cases[] = {{2, 0}, {3, 35}, {1, 35}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failAt);
    Start(kMoveTable, [](int32_t, int32_t) { return 400; });
    bench.ui.fileDialogs.clear();
    FailingMoves moves;
    moves.failAt = c.failAt;
    InstallZarnMoveOutput(&moves);
    int16_t axis = 0, err = 0;
    DigitiseRotationWithSafetyLift(0, 0, 7200, 40, 0, 1000, 100, 0, axis, err);
    InstallZarnMoveOutput(&bench.output);
    EXPECT_EQ(err, c.error);
    EXPECT_TRUE(bench.ui.fileDialogs.empty());
    EXPECT_EQ(gDigitisingMode, 0);
  }
}

}  // namespace

namespace {

TEST_F(DigitiseRunTest, CircleFigureWhoseCentreIsTheContactStopsWithItsMessage) {
  Start(kMoveTable, nullptr);
  // The edge met lies on the centre given: no direction to retract in.
  Solid([](int32_t x, int32_t) { return x >= 11000; });
  gDigitise.direction = 1;
  int32_t cy = 10000;
  int16_t err = 0;
  // The contact lies at (11000, 10000), the very centre passed in, so the vector between them has
  // length zero. The operator gets a message and err stays 0.
  DigitiseCircleFigure(11000, cy, 40, err);
  EXPECT_EQ(err, 0);
  ASSERT_EQ(bench.ui.boxes.size(), 1u);
  EXPECT_NE(bench.ui.boxes[0].prompt.find("Orientierungspunkt"), std::string::npos);
  EXPECT_EQ(gZarnAbortRequested, 0);
}

}  // namespace

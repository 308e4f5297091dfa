// The picture-box rules, the cuts and traces of the table views, and the
// stepping of a straight move.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/lathe_flags.h"
#include "core/mode_state.h"
#include "files/state.h"
#include "machine/settings_names.h"
#include "platform/recording_backend.h"
#include "platform/sim_picture.h"
#include "sim/displays.h"
#include "sim/moves.h"
#include "sim/state.h"
#include "sim/views.h"
#include "sim_fixture.h"

namespace {

constexpr int32_t kBack = 0x102030;

int CountColour(SimPicture& p, int32_t colour) {
  int n = 0;
  for (int32_t y = 0; y < p.height(); ++y)
    for (int32_t x = 0; x < p.width(); ++x) n += p.SimGetPixel(x, y) == colour;
  return n;
}

TEST(SimPictureTest, FilledShapesFollowTheirPixelRules) {
  struct Case {
    const char* name;
    void (*draw)(SimPicture&);
    int pixels;
    std::vector<std::pair<int, int>> in, out;
  };
  const Case cases[] = {
      {"rect holds both corners, either order", [](SimPicture& p) { p.SimRectDirectF(7, 6, 3, 4, 9); }, 15,
       {{3, 4}, {7, 6}, {5, 5}}, {{2, 4}, {8, 6}, {3, 7}}},
      {"one pixel high is a line", [](SimPicture& p) { p.SimRectDirectF(2, 5, 6, 5, 9); }, 5, {{2, 5}, {6, 5}},
       {{2, 4}, {2, 6}}},
      {"circle of radius 3", [](SimPicture& p) { p.SimCircleDirectF(10, 10, 3, 9); }, 29,
       {{13, 10}, {7, 10}, {10, 13}, {12, 12}}, {{13, 11}, {12, 13}, {14, 10}}},
      {"circle of radius 0 is its centre", [](SimPicture& p) { p.SimCircleDirectF(4, 4, 0, 9); }, 1, {{4, 4}},
       {{5, 4}}},
      {"outline rectangle", [](SimPicture& p) { p.SimRectDirect(1, 1, 7, 7, 9); }, 24, {{1, 1}, {7, 4}, {4, 7}},
       {{4, 4}, {2, 2}}},
      {"clipped at the edges", [](SimPicture& p) { p.SimRectDirectF(-5, -5, 1, 1, 9); }, 4, {{0, 0}, {1, 1}}, {}},
  };
  for (const Case& c : cases) {
    SimPicture p(20, 20, kBack);
    c.draw(p);
    EXPECT_EQ(CountColour(p, 9), c.pixels) << c.name;
    for (auto [x, y] : c.in) EXPECT_EQ(p.SimGetPixel(x, y), 9) << c.name << " " << x << "," << y;
    for (auto [x, y] : c.out) EXPECT_EQ(p.SimGetPixel(x, y), kBack) << c.name << " " << x << "," << y;
  }
}

TEST(SimPictureTest, ClsKeepsWhatAutoRedrawDrew) {
  SimPicture p(10, 10, kBack);
  p.SimSetAutoRedraw(true);
  p.SimPointDirect(1, 1, 5);
  p.SimSetAutoRedraw(false);
  p.SimPointDirect(2, 2, 6);
  EXPECT_EQ(p.SimGetPixel(2, 2), 6);
  p.SimCls();  // AutoRedraw off: the persistent image comes back
  EXPECT_EQ(p.SimGetPixel(1, 1), 5);
  EXPECT_EQ(p.SimGetPixel(2, 2), kBack);
  p.SimSetAutoRedraw(true);
  p.SimCls();  // AutoRedraw on: both cleared
  EXPECT_EQ(p.SimGetPixel(1, 1), kBack);
  EXPECT_EQ(p.PersistentPixel(1, 1), kBack);
}

// One pixel per table unit, tool above the zero: every step leaves an air pixel.
class SimViewsTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    for (size_t v = 0; v < 3; ++v) gSimViewDevices[v] = &host.devices[v];
    SetSimPictureBounds(402, 302, 110, 112);
    gSimScaleXY = 1;
    gSimScaleZ = 1;
    gSimStepsPerPixel = 1;
    gSimOffsetX = 50;
    gSimOffsetY = 50;
    gSimOffsetZ = 40;
    gSimZeroX = 1000;
    gSimZeroY = 1000;
    gSimZeroZ = 5000;
    // Off the zero lines, 10 units above the Z zero.
    gSimPosX = 1020;
    gSimPosY = 1020;
    gSimPosZ = 4990;
    gSimColorAir = kSimPalette10;
    gSimPathColour = kSimPalette12;
    gSimColorMarker = kSimPalette3;
    SetupSimPictures();
    DrawSimToolStep(0);  // the tool where it starts
    for (auto& d : host.devices) d.Clear();
  }
  SimPicture& Yx() { return *host.pictures[0]; }
  SimPicture& Zx() { return *host.pictures[2]; }
  SimPicture& Yz() { return *host.pictures[1]; }
};

TEST_F(SimViewsTest, StepsFollowTheMajorAxisAndTheAccumulators) {
  int16_t err = 0;
  SimLinearMove(3, -1, 0, 100, 30, 0, err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(gSimPosX, 1120);
  EXPECT_EQ(gSimPosY, 1050);
  // The air pixels of YX in step order: Y moves on the steps where its
  // accumulator (50, +30 each step) reaches 100.
  std::vector<int> yMoves;
  int lastRow = gSimZeroPixelY - 20;
  int step = 0;
  for (const RecordedCall& c : host.devices[0].Named("SimPointDirect")) {
    ++step;
    if (c.Int(1) != lastRow) yMoves.push_back(step);
    lastRow = static_cast<int>(c.Int(1));
  }
  EXPECT_EQ(step, 100);
  ASSERT_GE(yMoves.size(), 4u);
  EXPECT_EQ(std::vector<int>(yMoves.begin(), yMoves.begin() + 4), (std::vector<int>{2, 5, 9, 12}));
  EXPECT_EQ(yMoves.size(), 30u);
}

TEST_F(SimViewsTest, RangeErrorsMoveNothing) {
  gTableTravel = {1201, 1300, 6000, 1200, 0};
  struct Case {
    int16_t mask;
    int32_t x, y, z, u;
    bool withU;
    int16_t err;
  } cases[] = {
      {1, 201, 0, 0, 0, false, 0},     // target X = travel: allowed
      {1, 202, 0, 0, 0, false, 1},     // travel + 1
      {3, 500, 500, 0, 0, false, 3},
      {9, 10, 0, 0, 5000, true, 132},  // U alone out of range; X stays
  };
  for (const Case& c : cases) {
    gSimPosX = 1020;
    int16_t err = -5;
    if (c.withU) SimLinearMoveU(c.mask, 0, 0, c.x, c.y, c.z, c.u, err);
    else SimLinearMove(c.mask, 0, 0, c.x, c.y, c.z, err);
    EXPECT_EQ(err, c.err) << c.mask << " " << c.x;
    EXPECT_EQ(gSimPosX, c.err == 0 ? 1000 + c.x : 1020) << c.mask << " " << c.x;
  }
}

// Z targets count downwards from the zero like the table: the linker's and
// the DIN compiler's clearance -h stands h above the workpiece.
TEST_F(SimViewsTest, ZTargetsCountDownwardsFromTheZero) {
  struct Case {
    int16_t relative;
    int32_t z, posZ;
  } cases[] = {
      {0, -200, 4800},  // 2 mm clearance above the zero
      {0, 300, 5300},   // 3 mm deep
      {0, 0, 5000},     // on the zero
      {-1, -30, 4960},  // 30 up from 10 above
      {-1, 25, 5015},   // 25 down from 10 above
  };
  for (const Case& c : cases) {
    gSimPosZ = 4990;
    int16_t err = -5;
    SimLinearMove(4, c.relative, 0, 0, 0, c.z, err);
    EXPECT_EQ(err, 0) << c.relative << " " << c.z;
    EXPECT_EQ(gSimPosZ, c.posZ) << c.relative << " " << c.z;
  }
}

TEST_F(SimViewsTest, ZeroRadiusCutIsOneColumnFromTheZeroRow) {
  int16_t err = 0;
  SimLinearMove(4, -1, 1, 0, 0, 30, err);  // 20 units into the workpiece
  const int32_t col = gSimZeroPixelX + 20;
  for (int32_t row = gSimZeroPixelZ; row <= gSimZeroPixelZ + 20; ++row)
    EXPECT_EQ(Zx().SimGetPixel(col, row), kSimPalette12) << row;
  EXPECT_NE(Zx().SimGetPixel(col + 1, gSimZeroPixelZ + 5), kSimPalette12);
  EXPECT_NE(Zx().SimGetPixel(col - 1, gSimZeroPixelZ + 5), kSimPalette12);
  EXPECT_NE(Zx().SimGetPixel(col, gSimZeroPixelZ + 21), kSimPalette12);
}

TEST_F(SimViewsTest, PlungeWithRadiusThreeFillsABandAndADisc) {
  gSimToolRadiusPx = 3;
  int16_t err = 0;
  SimLinearMove(4, -1, 1, 0, 0, 20, err);
  const int32_t row = gSimZeroPixelZ + 5;
  int band = 0;
  for (int32_t x = 0; x < Zx().width(); ++x) band += Zx().SimGetPixel(x, row) == kSimPalette12;
  EXPECT_EQ(band, 7);
  EXPECT_EQ(CountColour(Yx(), kSimPalette12), 29);  // the disc of radius 3
  const int32_t px = gSimZeroPixelX + 20, py = gSimZeroPixelY - 20;
  EXPECT_EQ(Yx().SimGetPixel(px + 3, py), kSimPalette12);
  EXPECT_NE(Yx().SimGetPixel(px + 3, py + 1), kSimPalette12);
}

TEST_F(SimViewsTest, RapidAboveACutKeepsTheCutColour) {
  int16_t err = 0;
  SimLinearMove(4, -1, 1, 0, 0, 20, err);  // cut at the zero column
  SimLinearMove(4, -1, 0, 0, 0, -40, err);   // up again
  SimLinearMove(1, -1, 0, -20, 0, 0, err);  // rapid back across... to the left
  SimLinearMove(1, -1, 0, 40, 0, 0, err);   // and across the cut to the right
  const int32_t px = gSimZeroPixelX + 20, py = gSimZeroPixelY - 20;
  EXPECT_EQ(Yx().SimGetPixel(px, py), kSimPalette12);
  EXPECT_EQ(Yx().SimGetPixel(px + 1, py), kSimPalette10);
  EXPECT_EQ(Yx().SimGetPixel(px - 1, py), kSimPalette10);
}

// A turning simulation with the spindle on (stock radius 30, the tool 10
// above the turning axis, radius 0): a working move takes the stock away
// from 2 past the tool to the stock's edge, on both sides of the axis, in
// the front and in the top view; a rapid move only marks air where nothing
// was drawn, so the stock stays whole.
TEST_F(SimViewsTest, TurningWorkingMovesTakeTheStockAndRapidsLeaveIt) {
  gLatheMode = -1;
  gLatheFlags = 0;
  gSimSpindleOn = -1;
  gStockOuterRadius = 30;
  gSimToolRadiusPx = 0;
  constexpr int32_t kStock = kSimPalette4;
  for (const int16_t feed : {int16_t{0}, int16_t{1}}) {
    SCOPED_TRACE(feed ? "working move" : "rapid");
    SimFillRect(0, 0, Zx().width() - 1, Zx().height() - 1, kStock, kSimViewZX);
    SimFillRect(0, 0, Yx().width() - 1, Yx().height() - 1, kStock, kSimViewYX);
    gSimPosX = 1020;
    DrawSimToolStep(0);
    int16_t err = 0;
    SimLinearMove(1, -1, feed, 20, 0, 0, err);  // 20 along X
    ASSERT_EQ(err, 0);
    const int32_t first = gSimZeroPixelX + 21, last = gSimZeroPixelX + 40;
    // Front view about the Z zero row, top view about the Y zero row.
    const std::pair<SimPicture*, int32_t> views[] = {{&Zx(), gSimZeroPixelZ}, {&Yx(), gSimZeroPixelY}};
    for (const auto& [p, axis] : views) {
      for (int32_t x = first; x <= last; ++x) {
        for (const int32_t side : {-1, 1}) {
          // Rows 8 to 30 from the axis: from 2 past the tool (10 - 2) to the edge.
          for (int32_t d = 8; d <= 30; ++d)
            EXPECT_EQ(p->SimGetPixel(x, axis + side * d), feed ? gSimBackColor : kStock)
                << "column " << x << ", " << side * d << " from the axis";
          EXPECT_EQ(p->SimGetPixel(x, axis + side * 31), kStock) << "beyond the stock, column " << x;
        }
        for (int32_t d = -7; d <= 7; ++d)
          EXPECT_EQ(p->SimGetPixel(x, axis + d), kStock) << "the core the tool leaves, column " << x;
      }
      EXPECT_EQ(p->SimGetPixel(gSimZeroPixelX + 15, axis - 20), kStock) << "before the move";
    }
  }
}

TEST_F(SimViewsTest, ZOnlyStepsDrawInTopViewOnlyAtTheZeroRow) {
  int16_t err = 0;
  // The top view is looked at (its pixel read for the air test) only when
  // the tool's pixel there changes or Z reaches the zero row.
  SimLinearMove(4, -1, 0, 0, 0, 5, err);  // still above the zero
  EXPECT_TRUE(host.devices[0].Named("SimGetPixel").empty());
  EXPECT_FALSE(host.devices[2].Named("SimPointDirect").empty());
  SimLinearMove(4, -1, 0, 0, 0, 5, err);  // reaches the zero row
  EXPECT_EQ(host.devices[0].Named("SimGetPixel").size(), 1u);
}

// The 5 by 7 block at (x, y + 2) of the persistent image as rows of '#' and '.'.
std::vector<std::string> LetterAt(const SimPicture& p, int32_t x, int32_t y, int32_t colour) {
  std::vector<std::string> rows;
  for (int32_t r = 0; r < 7; ++r) {
    std::string row;
    for (int32_t c = 0; c < 5; ++c) row += p.PersistentPixel(x + c, y + 2 + r) == colour ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

const std::vector<std::string> kLetterX = {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"};
const std::vector<std::string> kLetterY = {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."};
const std::vector<std::string> kLetterZ = {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"};

TEST_F(SimViewsTest, AxisLettersLandInTheirCornersAndSurviveCls) {
  // Pictures: YX 402 x 302, YZ 112 x 302, ZX 402 x 110.
  struct Case {
    const char* name;
    size_t picture;
    int32_t x, y;
    const std::vector<std::string>& letter;
  };
  const Case cases[] = {
      {"YX vertical axis top left", 0, 2, 0, kLetterY},
      {"YX horizontal axis bottom right", 0, 392, 292, kLetterX},
      {"ZX vertical axis top left", 2, 2, 0, kLetterZ},
      {"ZX horizontal axis bottom right", 2, 392, 100, kLetterX},
      {"YZ horizontal axis bottom left", 1, 2, 292, kLetterZ},
      {"YZ vertical axis top right", 1, 102, 0, kLetterY},
  };
  for (auto& p : host.pictures) {
    p->SimSetAutoRedraw(false);
    p->SimCls();  // the shown image falls back to the persistent one
  }
  for (const Case& c : cases)
    EXPECT_EQ(LetterAt(*host.pictures[c.picture], c.x, c.y, kSimPalette15), c.letter) << c.name;
  // Nothing white in the opposite corners: each letter is drawn once, where it belongs.
  EXPECT_EQ(LetterAt(Yx(), 392, 0, kSimPalette15), LetterAt(Yx(), 200, 150, kSimPalette15));
  EXPECT_EQ(LetterAt(Yz(), 102, 292, kSimPalette15), LetterAt(Yx(), 200, 150, kSimPalette15));
}

TEST_F(SimViewsTest, TheLetterLeavesTheBackgroundProbeAlone) {
  // Pixel (3, 3) of the top view is the picture's background for the next
  // pass and for erasing rectangles: the "Y" in that corner must miss it.
  EXPECT_EQ(Yx().SimGetPixel(3, 3), 0);
  SetupSimPictures();
  EXPECT_EQ(gSimBackColor, 0);
}

TEST(SimPictureTest, PrintDrawsOnlyTheAxisCapitalsAndAdvancesOverTheRest) {
  SimPicture p(40, 12, kBack);
  p.SimSetAutoRedraw(true);
  p.SimPrint(1, 0, "XaZ", 9);
  EXPECT_EQ(LetterAt(p, 1, 0, 9), kLetterX);
  EXPECT_EQ(LetterAt(p, 13, 0, 9), kLetterZ);
  EXPECT_EQ(CountColour(p, 9), 13 + 15);  // the "a" cell stays empty
  p.SimPrint(36, 8, "Y", 9);              // clipped at the edges, nothing wraps
  EXPECT_EQ(p.SimGetPixel(36, 10), 9);
  EXPECT_EQ(p.SimGetPixel(0, 0), kBack);
}

TEST_F(SimViewsTest, WithoutZAxisAZOnlyMoveDoesNothing) {
  gSimWithZAxis = 0;
  int16_t err = 0;
  const int32_t z = gSimPosZ;
  SimLinearMove(4, -1, 1, 0, 0, 50, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(gSimPosZ, z);
  EXPECT_TRUE(trace.empty());
}

TEST(SimDisplayTextTest, RunTimeAndFeedTexts) {
  EXPECT_EQ(SimRunTimeText(3725), "01:02:05");
  EXPECT_EQ(SimRunTimeText(0), "00:00:00");
  EXPECT_EQ(SimRunTimeText(90061), "25:01:01");
  const std::pair<float, const char*> feeds[] = {{20, "20"}, {2.5f, "2.5"}, {0.5f, ".5"}, {0.25f, ".25"}};
  for (auto [f, text] : feeds) EXPECT_EQ(FormatFeedValue(f), text) << f;
}

}  // namespace

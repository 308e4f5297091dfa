// The display grids of rectangular and circular zones and their projection.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "files/state.h"
#include "model3d/zones/surface_projection.h"
#include "model3d/zones/surface_state.h"
#include "model3d/zones/zone_grid.h"
#include "surface_fixture.h"

namespace {

TEST(ResampleProfileRowTest, ChordsAreEqualAlongTheRowAndTheLastPointIsItsEnd) {
  ProfileArray rows(1);
  rows[0] = {MakeProfilePiece(0, 0, 300, 0), MakeProfilePiece(300, 0, 300, 400)};
  ProfileRow chords;
  int32_t count = 0;
  // The 5 is the index of the last chord, so the row of length 700 is cut into six chords.
  ResampleProfileRow(0, 0, 5, 700, rows, 1, chords, count);
  EXPECT_EQ(count, 5);
  // Each chord covers 700 / 6 = 116.67 along the row. The third point lies at 350, 50 past the
  // corner, hence (300, 50).
  const int32_t xs[7] = {0, 117, 233, 300, 300, 300, 300};
  const int32_t ys[7] = {0, 0, 0, 50, 167, 283, 400};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(chords[static_cast<size_t>(k)].segment.startX, xs[k]) << k;
    EXPECT_EQ(chords[static_cast<size_t>(k)].segment.startY, ys[k]) << k;
    EXPECT_EQ(chords[static_cast<size_t>(k)].segment.endX, xs[k + 1]) << k;
    EXPECT_EQ(chords[static_cast<size_t>(k)].segment.endY, ys[k + 1]) << k;
  }
}

// The helpers are public because the case table below calls them through a ZoneGridTest reference,
// which protected access would not allow from a derived test.
class ZoneGridTest : public SurfaceTest {
 public:
  void SetUp() override {
    SurfaceTest::SetUp();
    SetSurfaceViewPicture(400, 300);
  }
  // A 10 x 10 mm rectangular zone with zone id 1 and the given sections
  // (position, contents) added.
  void RectZone(int32_t depth = 1000) {
    zone = Add({"element 31 layer=1 zoneId=1 x1=0 y1=0 x2=1000 y2=" + std::to_string(depth) + " angle2=1.570796"});
    // CalcRectZoneGrid is passed only the zone id, so the zone element has to be put here as well.
    gCurrentZoneElement = ElementAt(zone);
  }
  // Adds a section across the full width and one line as its profile. In the content the y values
  // are heights and become z in the grid.
  void Section(int32_t index, int32_t y, const std::string& content) {
    Add({"element 34 layer=1 zoneId=1 zoneSection=" + std::to_string(index) + " x1=0 y1=" + std::to_string(y) +
             " x2=1000 y2=" + std::to_string(y),
         "element 1 layer=1 section=-1 zoneId=1 zoneSection=" + std::to_string(index) + " " + content});
  }
  const SurfaceGridPointRecord& P(int32_t i) { return gSurfaceGrid[static_cast<size_t>(i)]; }
  // Looks for the pair in this order only, and no further than last, which is an index and not a
  // count.
  bool HasLine(const std::vector<SurfaceGridLineRecord>& lines, int32_t last, int32_t a, int32_t b) {
    return std::any_of(lines.begin(), lines.begin() + last + 1,
                       [&](const SurfaceGridLineRecord& l) { return l.first == a && l.second == b; });
  }
  int32_t zone = 0;
};

TEST_F(ZoneGridTest, SamplesOfEqualIndexAreJoinedAcrossSectionsOfDifferentLength) {
  RectZone();
  Section(1, 0, "x1=0 y1=0 x2=1000 y2=0");
  Section(2, 1000, "x1=0 y1=0 x2=500 y2=-500");
  CalcRectZoneGrid(1);
  // Shortest row 707 below ten steps of 2.5 mm: n = 10; span 10 mm: m = 10.
  const int32_t n = 10, c = 10;
  // With n = c = 10 there are 121 grid points and four more behind them, so the last index is 124.
  ASSERT_EQ(gSurfaceGridLast, (n + 1) * (c + 1) + 4 - 1);
  // 11 samples times 10 steps across plus 11 stations times 10 steps along the profile give 220
  // lines, the last at index 219.
  EXPECT_EQ(gSurfaceGridLinesLast, (n + 1) * c + (c + 1) * n - 1);
  EXPECT_EQ(gSurfaceSectionLinesLast, 1);
  EXPECT_EQ(windows.beeps, 1);
  // Cross line 10 runs from the end of section 1 to the end of section 2.
  const SurfaceGridPointRecord& a = P(10 * (c + 1));
  const SurfaceGridPointRecord& b = P(10 * (c + 1) + c);
  // Differences are compared because centring the grid shifts the absolute coordinates.
  EXPECT_DOUBLE_EQ(b.x - a.x, -500);
  EXPECT_DOUBLE_EQ(b.y - a.y, 1000);
  EXPECT_DOUBLE_EQ(b.z - a.z, -500);
  // Sample 5 halfway across: between (500, 0) and (250, -250).
  const SurfaceGridPointRecord& m = P(5 * (c + 1) + 5);
  const SurfaceGridPointRecord& m0 = P(5 * (c + 1));
  EXPECT_DOUBLE_EQ(m.x - m0.x, -125);
  EXPECT_DOUBLE_EQ(m.z - m0.z, -125);
  // The grid is centred, and its diagonal spans the picture's smaller side.
  EXPECT_NEAR(gSurfaceViewScale * gSurfaceGridDiagonal, 300, 1e-9);
  // Point 1 is the next station of the same sample, and point c + 1 is the next sample at the same
  // station.
  EXPECT_TRUE(HasLine(gSurfaceGridLines, gSurfaceGridLinesLast, 0, 1));
  EXPECT_TRUE(HasLine(gSurfaceGridLines, gSurfaceGridLinesLast, 0, c + 1));
}

TEST_F(ZoneGridTest, OneSectionIsExtrudedToTheFarEdge) {
  RectZone(2000);
  Section(1, 0, "x1=0 y1=0 x2=1000 y2=-200");
  CalcRectZoneGrid(1);
  ASSERT_GE(gSurfaceSectionLinesLast, 0);
  // Two identical rows; m = max(10, 2000 / 250) = 10 stations.
  const int32_t n = 10, c = 10;
  const SurfaceGridPointRecord& first = P(0);
  const SurfaceGridPointRecord& last = P(c);
  EXPECT_DOUBLE_EQ(last.y - first.y, 2000);
  EXPECT_DOUBLE_EQ(last.x, first.x);
  EXPECT_DOUBLE_EQ(last.z, first.z);
  EXPECT_EQ(gSurfaceGridLast, (n + 1) * (c + 1) + 4 - 1);
}

TEST_F(ZoneGridTest, ZonesWithoutAStationStepOrAProfileAreRefusedWithABeep) {
  struct Case {
    const char* what;
    std::function<void(ZoneGridTest&)> build;
  };
  const Case cases[] = {
      {"no sections", [](ZoneGridTest& t) { t.RectZone(); }},
      {"one section at the far edge",
       [](ZoneGridTest& t) {
         // The only section already lies at y 1000, the far edge, which leaves a distance of 0 to
         // extrude over.
         t.RectZone();
         t.Section(1, 1000, "x1=0 y1=0 x2=1000 y2=0");
       }},
      {"two sections at one place",
       [](ZoneGridTest& t) {
         t.RectZone();
         t.Section(1, 300, "x1=0 y1=0 x2=1000 y2=0");
         t.Section(2, 300, "x1=0 y1=0 x2=1000 y2=-100");
       }},
      {"a profile of length 0",
       [](ZoneGridTest& t) {
         t.RectZone();
         // Start and end coincide, so no sample step can be formed on this row although the other
         // section is sound.
         t.Section(1, 0, "x1=500 y1=0 x2=500 y2=0");
         t.Section(2, 1000, "x1=0 y1=0 x2=1000 y2=0");
       }},
  };
  for (const Case& c : cases) {
    // Each case starts from an emptied store; the count is 1 because drawing elements begin at
    // index 1.
    CloseElementStore();
    OpenElementStore();
    gElementCount = 1;
    windows.beeps = 0;
    gSurfaceSectionLinesLast = gSurfaceGridLinesLast = 5;  // an earlier grid
    c.build(*this);
    CalcRectZoneGrid(1);
    EXPECT_EQ(gSurfaceSectionLinesLast, -1) << c.what;
    EXPECT_EQ(gSurfaceGridLinesLast, -1) << c.what;
    EXPECT_EQ(windows.beeps, 1) << c.what;
  }
}

TEST_F(ZoneGridTest, AGridPastItsCapNamesTheResolutionThatFits) {
  RectZone(3000);
  Section(1, 0, "x1=0 y1=0 x2=1000 y2=0");
  Section(2, 3000, "x1=0 y1=0 x2=1000 y2=0");
  // Resolution 1 would need 1001 x 3001 points, about three million; 2 needs 501 x 1501, about
  // 752000. Lengths are in 1/100 mm, so 2 is named as 0.02 mm.
  gSurfaceGridResolution = 1;
  CalcRectZoneGrid(1);
  EXPECT_EQ(gSurfaceSectionLinesLast, -1);
  ASSERT_EQ(ui.boxes.size(), 1u);
  // (1000 / 2 + 1) x (3000 / 2 + 1) points fit, at 1 they do not.
  EXPECT_NE(ui.boxes[0].prompt.find("mindestens 0.02 mm"), std::string::npos) << ui.boxes[0].prompt;
  // The status texts of before are back.
  EXPECT_EQ(ui.panels[800], "");
}

TEST_F(ZoneGridTest, CircularGridsAreClosedRingsOfSeventyTwoProfiles) {
  // The circle element is both zone and section 1, so no type 34 element is needed. Its centre is
  // (0, 500) and its radius 1000.
  const int32_t z = Add({"element 32 layer=1 zoneId=2 zoneSection=1 x1=0 y1=500 x2=1000 y2=500",
                         "element 1 layer=1 section=-1 zoneId=2 zoneSection=1 x1=0 y1=0 x2=1000 y2=-500"});
  gCurrentZoneElement = ElementAt(z);
  CalcCircleZoneGrid(2);
  const int32_t n = 10;
  // 72 profiles of 11 points make 792 grid points, and two more follow, so the last index is 793.
  ASSERT_EQ(gSurfaceGridLast, 72 * n + 0 + 73);
  // 720 lines along the profiles and 792 around the rings are 1512 in all, the last at index 1511.
  EXPECT_EQ(gSurfaceGridLinesLast, 144 * n + 71);
  EXPECT_EQ(gSurfaceSectionLinesLast, 0);
  // The ring closes only if profile 71 is joined back to profile 0 at every sample.
  for (int32_t i = 0; i <= n; ++i)
    EXPECT_TRUE(HasLine(gSurfaceGridLines, gSurfaceGridLinesLast, 71 * (n + 1) + i, i)) << i;
  // The profile starts at the rim, R from the axis; at 90 degrees it has
  // turned into -y.
  const SurfaceGridPointRecord& rim0 = P(0);
  // 72 profiles over a full circle stand 5 degrees apart, so profile 18 is the one at 90 degrees.
  const SurfaceGridPointRecord& rim90 = P(18 * (n + 1));
  EXPECT_NEAR(rim0.x - rim90.x, -1000, 1e-6);
  EXPECT_NEAR(rim90.y - rim0.y, 1000, 1e-6);
  EXPECT_EQ(windows.beeps, 1);
}

TEST(SurfaceProjectionTest, DefaultViewPlacesTheAxesAsTheViewShowsThem) {
  ResetSurfaceState();
  InitSurfaceViewState();
  SetSurfaceViewPicture(400, 300);
  gSurfaceViewScale = 1;
  gSurfaceGrid = {{100, 0, 0}, {0, 100, 0}, {0, 0, 100}, {400, 0, 0}, {401, 0, 0}};
  gSurfaceGridLast = 4;
  gSurfaceViewAngles = {345, 0, 15};
  ProjectSurfaceGrid();
  // 100 cos 15 degrees is 96.6, rounded to 97. The y axis lands at 100 sin 15 cos 15 = 25 to the
  // right and 100 sin 15 = 26 up.
  EXPECT_EQ(gSurfaceGrid[0].px, 200 + 97);
  EXPECT_EQ(gSurfaceGrid[0].py, 150);
  EXPECT_EQ(gSurfaceGrid[1].px, 200 + 25);
  EXPECT_EQ(gSurfaceGrid[1].py, 150 - 26);
  EXPECT_EQ(gSurfaceGrid[2].px, 200 - 7);
  EXPECT_EQ(gSurfaceGrid[2].py, 150 - 97);

  // Without rotation x points right, z points up and y is the depth, which does not show in px or
  // py.
  gSurfaceViewAngles = {0, 0, 0};
  gSurfaceGrid = {{200, 50, 0}, {201, 0, 0}, {-200, 0, -150}, {0, 9, -151}};
  gSurfaceGridLast = 3;
  ProjectSurfaceGrid();
  EXPECT_EQ(gSurfaceGrid[0].px, 400);
  EXPECT_EQ(gSurfaceGrid[0].clip, 0);  // on the edge is inside
  // 200 + 201 is 401, one past the right edge of the 400 wide picture. In the same way z -151
  // gives 301 and clip 4 below.
  EXPECT_EQ(gSurfaceGrid[1].clip, 2);
  EXPECT_EQ(gSurfaceGrid[2].px, 0);
  EXPECT_EQ(gSurfaceGrid[2].py, 300);
  EXPECT_EQ(gSurfaceGrid[2].clip, 0);
  EXPECT_EQ(gSurfaceGrid[3].clip, 4);
  ResetSurfaceState();
}

TEST(SurfaceProjectionTest, PointsRoundHalfUpAndPanOnlyAtZoomAboveOne) {
  ResetSurfaceState();
  SetSurfaceViewPicture(0, 0);
  struct Case {
    double v;
    int32_t px;
  };
  // Half rounds towards plus infinity, so 2.5 becomes 3 but -2.5 becomes -2.
  for (const Case& c : {Case{-6.7, -7}, Case{2.5, 3}, Case{-2.5, -2}}) {
    int32_t px = 0, py = 0;
    ProjectViewPoint(Vector3D{c.v, 0, c.v}, px, py);
    EXPECT_EQ(px, c.px) << c.v;
    // The height is rounded before its sign is turned: 2.5 gives -3, while rounding -2.5 would
    // give -2.
    EXPECT_EQ(py, -c.px) << c.v;
  }
  gSurfaceViewScale = 2;
  gSurfaceGridDiagonal = 100;
  gSurfaceViewScrollX = 0.5;
  gSurfaceViewScrollY = -1;
  // At zoom 1 both the pan and the scroll values are cleared, so the scroll has to be set again
  // for the next call.
  ApplySurfaceViewPan(1);
  EXPECT_EQ(gSurfaceViewPanX, 0);
  EXPECT_EQ(gSurfaceViewScrollX, 0);
  gSurfaceViewScrollX = 0.5;
  gSurfaceViewScrollY = -1;
  ApplySurfaceViewPan(2);
  // The diagonal of 100 at scale 2 measures 200; the scroll values 0.5 and -1 are shares of that.
  EXPECT_DOUBLE_EQ(gSurfaceViewPanX, 100);
  EXPECT_DOUBLE_EQ(gSurfaceViewPanY, -200);
  ResetSurfaceState();
}

}  // namespace

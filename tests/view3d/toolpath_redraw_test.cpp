// The tool-path view's projection, its redraw into a picture and the
// printout's differences from it.
#include <gtest/gtest.h>

#include <cmath>

#include "view3d/raster_surface.h"
#include "view3d/toolpath_model.h"
#include "view3d/toolpath_redraw.h"

namespace {

class ToolPathRedrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearView3DModel();
    gV3StepMode = 0;
    gV3ShowFlags = 15;
    gV3StepForward = -1;
  }
  void TearDown() override { ClearView3DModel(); }
  // Views straight at the x-z plane with scale 1 and centre (50, 50).
  static void Flat() {
    gV3AngleX = gV3AngleY = gV3AngleZ = 0;
    gV3Scale = 1;
    gV3CentreX = gV3CentreY = 50;
  }
  static int Count(const RasterView3DSurface& s, uint32_t rgb) {
    int n = 0;
    for (int32_t y = 0; y < s.Height(); ++y)
      for (int32_t x = 0; x < s.Width(); ++x) n += s.Pixel(x, y) == rgb;
    return n;
  }
};

TEST_F(ToolPathRedrawTest, ProjectionTable) {
  gV3Scale = 2;
  gV3CentreX = 200;
  gV3CentreY = 150;
  gV3Extent = 100;
  struct Case {
    int16_t ax, ay, az;
    double zoom, scroll;
    Vector3D p;
    int32_t sx, sy;
  } cases[] = {
      {0, 0, 0, 1, 0, {10.25, 999, 5}, 221, 140},      // y does not matter; halves round up
      {0, 0, 0, 1, 0, {-10.25, 0, -5.25}, 180, 160},  // -10.5 rounds up to -10,
      {0, 0, 90, 1, 0, {0, 10, 0}, 220, 150},           // y turned onto x
      {0, 0, 0, 2, 1, {0, 0, 0}, 400, 150},              // zoom 2, scroll 1: scale * extent
      {0, 0, 0, 1, 1, {0, 0, 0}, 200, 150},              // zoom 1: no pan
  };
  for (const Case& c : cases) {
    gV3AngleX = c.ax, gV3AngleY = c.ay, gV3AngleZ = c.az;
    gV3ScrollX = c.scroll;
    gV3ScrollY = 0;
    UpdateView3DPan(c.zoom);
    Matrix4x4 m;
    BuildView3DMatrix(c.zoom, m);
    Vector3D t;
    TransformPoint3D(c.p, t, m);
    int32_t sx = 0, sy = 0;
    ProjectView3DPoint(t, sx, sy);
    EXPECT_EQ(sx, c.sx) << c.p.x << " zoom " << c.zoom;
    EXPECT_EQ(sy, c.sy) << c.p.x << " zoom " << c.zoom;
  }
  EXPECT_EQ(gV3ScrollX, 0);  // zoom 1 zeroed the fraction
}

TEST_F(ToolPathRedrawTest, StartAnglesShowPointsFurtherBackHigherAndRight) {
  InitView3D();
  gV3Scale = 1;
  Matrix4x4 m;
  BuildView3DMatrix(1, m);
  Vector3D front, back;
  TransformPoint3D({0, 0, 0}, front, m);
  TransformPoint3D({0, 100, 0}, back, m);
  EXPECT_GT(back.x, front.x);
  EXPECT_GT(back.z, front.z);
  EXPECT_EQ(View3DLabels(), (std::array<std::string, 4>{"15", "0", "15", "100"}));
}

TEST_F(ToolPathRedrawTest, ClipCodes) {
  Flat();
  for (const Vector3D& p : std::vector<Vector3D>{{-60, 0, 0}, {60, 0, 0}, {0, 0, 60}, {0, 0, -60}, {0, 0, 0}})
    gV3Points.push_back({p.x, p.y, p.z, 0, 0, 0});
  ProjectView3DPoints(100, 100);
  const int16_t codes[] = {1, 2, 8, 4, 0};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(gV3Points[i].clipCode, codes[i]) << i;
}

TEST_F(ToolPathRedrawTest, LinesLeaveOutTheirEndPixelAndClip) {
  RasterView3DSurface s(20, 10);
  s.SetPen(0xFF0000);
  s.MoveTo(2, 3);
  s.LineTo(6, 3);
  EXPECT_EQ(s.Pixel(2, 3), 0xFF0000u);
  EXPECT_EQ(s.Pixel(5, 3), 0xFF0000u);
  EXPECT_EQ(s.Pixel(6, 3), 0u);
  EXPECT_EQ(Count(s, 0xFF0000), 4);
  // A line from far left to far right crosses the whole row, quickly.
  s.MoveTo(-2000000000, 8);
  s.LineTo(2000000000, 8);
  for (int32_t x = 0; x < 20; ++x) EXPECT_EQ(s.Pixel(x, 8), 0xFF0000u) << x;
  // Merge mode ORs the pen in.
  s.SetMergeMode(true);
  s.SetPen(0x00FF00);
  s.MoveTo(3, 0);
  s.LineTo(3, 9);
  EXPECT_EQ(s.Pixel(3, 3), 0xFFFF00u);
  EXPECT_EQ(s.Pixel(3, 5), 0x00FF00u);
}

// A red feed line across and a green rapid line down, crossing at the centre.
void Cross() {
  AddView3DLineMove(true, -40, 0, 0, 40, 0, 0);
  AddView3DLineMove(false, 0, 0, 40, 0, 0, -40);
  gV3Segments.clear();
  gV3FeedFirst = 0;
  gV3FeedLast = 0;
  gV3RapidFirst = gV3RapidLast = 1;
  gV3Segments = gV3RawSegments;
  gV3Moves[0].segment = 0;
  gV3Moves[1].segment = 1;
  gV3ZeroLast = gV3FrameLast = -1;
}

TEST_F(ToolPathRedrawTest, RapidOverFeedMergesOnBlackAndCoversOnWhite) {
  Flat();
  Cross();
  RasterView3DSurface black(100, 100, 0);
  RedrawView3D(black);
  EXPECT_EQ(black.Pixel(50, 50), 0xFFFF00u);
  EXPECT_EQ(black.Pixel(20, 50), 0xFF0000u);
  EXPECT_EQ(black.Pixel(50, 20), 0x00FF00u);
  RasterView3DSurface white(100, 100, 0xFFFFFF);
  RedrawView3D(white);
  EXPECT_EQ(white.Pixel(50, 50), 0x00FF00u);
  // Nothing shown: the background only.
  gV3ShowFlags = 0;
  RedrawView3D(black);
  EXPECT_EQ(Count(black, 0), 100 * 100);
}

TEST_F(ToolPathRedrawTest, ASegmentOutsideOnOneSideIsNotDrawn) {
  Flat();
  AddView3DLineMove(true, -80, 0, 10, -60, 0, -10);  // both left
  AddView3DLineMove(true, -80, 0, 20, 80, 0, 20);    // left to right
  gV3Segments = gV3RawSegments;
  gV3FeedFirst = 0;
  gV3FeedLast = 1;
  gV3ZeroLast = gV3RapidLast = gV3FrameLast = -1;
  RasterView3DSurface s(100, 100);
  RedrawView3D(s);
  EXPECT_EQ(Count(s, 0xFF0000), 100);
  EXPECT_EQ(s.Pixel(0, 30), 0xFF0000u);
}

class StepTest : public ToolPathRedrawTest {
 protected:
  void SetUp() override {
    ToolPathRedrawTest::SetUp();
    // A rapid, then a quarter arc of 18 chords in XY, seen from above.
    AddView3DLineMove(false, 0, 0, 0, 4000, 0, 0);
    AddView3DArcMove(true, 4000, 0, 0, 0, 0, 4000, 0);
    gV3ShowFlags = 7;
  }
};

TEST_F(StepTest, ModeThreeDrawsTheWholeArcAndLeavesThePositionOnItsEnd) {
  PrepareView3DModel(200, 200);
  gV3AngleX = 90;
  gV3AngleZ = 0;
  gV3StepMode = 3;
  const int32_t chords = gV3MoveLast;  // moves 1..chords
  ASSERT_GE(chords, 5);
  gV3StepPos = 1;
  RasterView3DSurface s(200, 200);
  RedrawView3D(s);
  EXPECT_EQ(gV3StepPos, chords);
  const int red = Count(s, 0xFF0000);
  EXPECT_EQ(Count(s, 0x00FF00), 0);
  // Mode 4 on the same arc goes to its first chord; mode 1 forward to its last.
  gV3StepMode = 4;
  gV3StepPos = chords;
  RedrawView3D(s);
  EXPECT_EQ(gV3StepPos, 1);
  EXPECT_EQ(Count(s, 0xFF0000), red);
  gV3StepMode = 1;
  gV3StepForward = 0;
  gV3StepPos = 3;
  RedrawView3D(s);
  EXPECT_EQ(gV3StepPos, 1);
  EXPECT_GT(Count(s, 0x808080), 0);  // the rapid, executed

  // The printout draws the chord alone and keeps the position.
  gV3StepMode = 3;
  gV3StepPos = 2;
  RasterView3DSurface page(200, 200, 0xFFFFFF);
  PrintView3D(page, true, 200, 200);
  EXPECT_EQ(gV3StepPos, 2);
  EXPECT_LT(Count(page, 0xFF0000), red / 2);
}

TEST_F(StepTest, AnEmptyMoveListDrawsNoCurrentMove) {
  ClearView3DModel();
  AddView3DZeroPoint(0, 0, 0);
  PrepareView3DModel(100, 100);
  gV3StepMode = 1;
  gV3ShowFlags = 15;
  RasterView3DSurface s(100, 100);
  RedrawView3D(s);
  EXPECT_EQ(Count(s, 0xFF0000), 0);
}

TEST_F(ToolPathRedrawTest, PrintScalesByTheSmallerPageSideAndRestoresTheView) {
  AddView3DZeroPoint(0, 0, 0);
  AddView3DLineMove(true, 0, 0, 0, 300, 400, 0);
  AddView3DLineMove(false, 300, 400, 0, 300, 0, 100);
  PrepareView3DModel(100, 80);
  const double scale = gV3Scale;
  const int32_t firstX = (ProjectView3DPoints(100, 80), gV3Points[0].screenX);
  RasterView3DSurface page(600, 300, 0xFFFFFF);
  PrintView3D(page, false, 100, 80);
  // Black only, whatever the kind.
  EXPECT_EQ(Count(page, 0xFF0000) + Count(page, 0x00FF00) + Count(page, 0x0000FF), 0);
  EXPECT_GT(Count(page, 0), 0);
  EXPECT_EQ(gV3Scale, scale);
  EXPECT_EQ(gV3Points[0].screenX, firstX);
  // The frame's diagonal fits the page height: every pixel within it.
  for (int32_t y = 0; y < 300; ++y) {
    EXPECT_EQ(page.Pixel(0, y), 0xFFFFFFu);
    EXPECT_EQ(page.Pixel(599, y), 0xFFFFFFu);
  }
  RasterView3DSurface colour(600, 300, 0xFFFFFF);
  PrintView3D(colour, true, 100, 80);
  EXPECT_GT(Count(colour, 0xFF0000), 0);
  EXPECT_GT(Count(colour, 0x0000FF), 0);
}

}  // namespace

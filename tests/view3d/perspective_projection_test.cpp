// The perspective view's fitting and projection.
#include <gtest/gtest.h>

#include "view3d/perspective_projection.h"

namespace {

TEST(PerspectiveProjectionTest, FitsEachProjectionToA32000By20000Table) {
  FitPerspectiveBase(0, 600, 0, 400, 32000, 20000);
  EXPECT_FLOAT_EQ(gPerspBaseScale, 0.006875f);
  struct Case {
    int16_t kind;
    float lift;
    int32_t boxW, boxH;
  } cases[] = {{1, 0, 268, 186}, {2, 110, 309, 317}, {3, 27, 269, 211}, {4, 17, 263, 176}};
  for (const Case& c : cases) {
    const PerspectiveBox box = ChoosePerspectiveView(c.kind, 32000, 20000, 600, 400);
    EXPECT_EQ(box.widthUnits, 219) << c.kind;
    EXPECT_EQ(box.heightUnits, 137) << c.kind;
    EXPECT_EQ(gPerspLift, c.lift) << c.kind;
    EXPECT_EQ(box.boxWidth, c.boxW) << c.kind;
    EXPECT_EQ(box.boxHeight, c.boxH) << c.kind;
    EXPECT_EQ(gPerspViewKind, c.kind);
  }
  // The zoom is cut down to three decimals: 600 / 268 = 2.2388 and 400 / 186 = 2.1505.
  ChoosePerspectiveView(1, 32000, 20000, 600, 400);
  EXPECT_FLOAT_EQ(gPerspZoom, 2.150f);
  ChoosePerspectiveView(1, 32000, 20000, 275.18f, 1000);  // 1.0268
  EXPECT_FLOAT_EQ(gPerspZoom, 1.026f);
}

TEST(PerspectiveProjectionTest, PointsAndClipBounds) {
  FitPerspectiveBase(0, 600, 0, 400, 32000, 20000);
  ChoosePerspectiveView(1, 32000, 20000, 600, 400);
  int32_t sx = 0, sy = 0;
  // The front left corner at height 0: one pixel right of the left bound and
  // one above the bottom bound.
  ProjectPerspectivePoint(-500, -300, -300, 500, 300, sx, sy);
  EXPECT_EQ(sx, 1);
  EXPECT_EQ(sy, 399);
  EXPECT_TRUE(PerspectivePixelInside(600, 400));  // the right and bottom bounds belong in
  EXPECT_FALSE(PerspectivePixelInside(601, 10));
  EXPECT_FALSE(PerspectivePixelInside(-1, 10));
  // Far outside: stays outside, no 16-bit wrap back into the picture.
  ProjectPerspectivePoint(20000000, 0, 0, 0, 0, sx, sy);
  EXPECT_GT(sx, 600);
  EXPECT_FALSE(PerspectivePixelInside(sx, sy));
}

}  // namespace

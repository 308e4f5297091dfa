// The perspective picture of a drawing in the store, compared pixel by pixel
// with the same primitives called by hand in the order, placement and
// colours the picture must use.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/state.h"
#include "drawing/state.h"
#include "model3d/perspective/perspective_raster.h"
#include "model3d/perspective/perspective_wireframe.h"
#include "support/element_store_fixture.h"
#include "view3d/perspective_projection.h"
#include "view3d/raster_surface.h"

namespace {

// Draws a small element store through DrawPerspectiveView and counts the pixels that differ from a
// second raster painted by direct calls of the primitives. The fixture holds both surfaces,
// picture and expected, at one size and background. Most tests append elements, paint expected by
// hand and then call Paint, which draws the store and compares. Both sides project through the
// global view chosen in SetUp, so that must be in force first. The curve test looks for ink near
// projected control points instead, and the sort test works on plain vectors without the fixture.
constexpr uint32_t kBackgroundWhite = 0xFFFFFF;
// Colours hold red in the low byte and blue in the third, so 0x0000FF is red and 0xFF0000 is blue.
constexpr int32_t kRed = 0x0000FF, kBlue = 0xFF0000;
constexpr int32_t kW = 281, kH = 369;

class PerspectiveWireframeTest : public ElementStoreTest {
 protected:
  // The table-driven tests call this again for each case with no TearDown in between, so it has to
  // restore the store, the view and both surfaces by itself.
  void SetUp() override {
    ElementStoreTest::SetUp();
    ResetDrawingState();
    gWorkAreaWidth = 32000;
    // Half of this height is the depth 10000 expected for plain elements when no horizon is
    // stored.
    gWorkAreaHeight = 20000;
    FitPerspectiveBase(0, kW, 0, kH, gWorkAreaWidth, gWorkAreaHeight);
    // The primitives take no projection argument, so the view set here governs picture and
    // expected alike.
    ChoosePerspectiveView(1, gWorkAreaWidth, gWorkAreaHeight, kW, kH);
    picture.Clear();
    expected.Clear();
  }
  void TearDown() override {
    ResetDrawingState();
    gPerspViewKind = 0;
    ElementStoreTest::TearDown();
  }
  // Builds a record whose pattern -1 (all bits set) and width 1 match the last two arguments of
  // the primitives called for expected. Section 0 means the plain drawing, which lies flat.
  static ElementRecord Element(int16_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t section = 0,
                               int32_t colour = kRed) {
    ElementRecord r;
    r.type = type;
    r.layer = 1;
    r.visible = -1;
    r.color = colour;
    r.lineWidth = 1;
    r.linePattern = -1;
    r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
    r.section = section;
    return r;
  }
  // A section is itself an element, a horizontal line whose section field holds its number. Its y
  // becomes the depth of the elements that carry the number: AddSection(12, 12000) puts the
  // profiles of section 12 at depth 12000.
  void AddSection(int16_t number, int32_t y) { AppendElement(Element(kElSection, 0, y, 30000, y, number)); }
  // Draws the store into picture and returns how many pixels differ from expected. Paint expected
  // before the call; picture is not cleared here.
  int32_t Paint() {
    int16_t error = 0;
    DrawPerspectiveView(picture, error);
    EXPECT_EQ(error, 0);
    int32_t differ = 0;
    // Each comparison adds 0 or 1, so the result lies between 0 and 281 * 369 = 103689.
    for (int32_t y = 0; y < kH; ++y)
      for (int32_t x = 0; x < kW; ++x) differ += picture.Pixel(x, y) != expected.Pixel(x, y);
    return differ;
  }
  // Counts the pixels that are not background. It goes with Paint, because two blank surfaces
  // would also agree everywhere.
  int32_t Inked(const RasterView3DSurface& s) const {
    int32_t n = 0;
    for (int32_t y = 0; y < kH; ++y)
      for (int32_t x = 0; x < kW; ++x) n += s.Pixel(x, y) != kBackgroundWhite;
    return n;
  }
  RasterView3DSurface picture{kW, kH, kBackgroundWhite}, expected{kW, kH, kBackgroundWhite};
};

TEST_F(PerspectiveWireframeTest, PlainDrawingLiesFlatAtTheHorizonHeight) {
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, int16_t>> horizons;  // y, deleted
    // With no horizon this is 20000 / 2 = 10000, otherwise the y of the horizon that counts. In
    // the third case the one at 1000 comes last but is deleted, so 16000 holds.
    int32_t depth;
  } cases[] = {
      {"no horizon: half the table's height", {}, 10000},
      {"a horizon at 5000", {{5000, 0}}, 5000},
      {"the last live horizon wins", {{4000, 0}, {16000, 0}, {1000, kElementDeletedUndoable}}, 16000},
  };
  for (const Case& c : cases) {
    // Without this fresh start the horizons of the case before would still be in the store and
    // could decide the depth.
    SetUp();
    for (const auto& [y, deleted] : c.horizons) {
      // The number -2000 makes a section element a horizon; upright sections have positive
      // numbers.
      ElementRecord h = Element(kElSection, 0, y, 30000, y, -2000);
      h.deleted = deleted;
      AppendElement(h);
    }
    AppendElement(Element(kElLine, 1000, 1000, 25000, 15000));
    // The 0 after the depth lays the line flat; the section test passes 1 there for lines that
    // stand upright.
    DrawPerspectiveLine(expected, 1000, 1000, 25000, 15000, c.depth, 0, kRed, -1, 1);
    EXPECT_EQ(Paint(), 0) << c.name;
    EXPECT_GT(Inked(picture), 100) << c.name;
  }
}

TEST_F(PerspectiveWireframeTest, SectionsStandUprightFarthestFirstAndOnlyTheCurrentOneInColour) {
  // The depths 1000, 12000 and 6000 are stored so that neither the store order nor its reverse
  // gives the expected order 12, 13, 11.
  AddSection(11, 1000);
  AddSection(12, 12000);
  AddSection(13, 6000);
  gCurrentSection = 12;
  // Profiles that cross each other on the screen, so the order shows.
  AppendElement(Element(kElLine, 0, 0, 30000, 20000, 12, kBlue));
  AppendElement(Element(kElLine, 0, 18000, 30000, 0, 11));
  AppendElement(Element(kElLine, 0, 19000, 30000, 1000, 13));
  AppendElement(Element(kElLine, 2000, 3000, 28000, 17000, 0));  // the plain drawing, black now
  // Paints the plain line first and then the sections in the given order, so later ones cover
  // earlier ones where they cross. The plain line stays at depth 10000, since none of these
  // sections is a horizon.
  const auto draw = [](RasterView3DSurface& s, const std::vector<int>& order) {
    s.Clear();
    DrawPerspectiveLine(s, 2000, 3000, 28000, 17000, 10000, 0, 0, -1, 1);
    for (int k : order) {
      if (k == 12) DrawPerspectiveLine(s, 0, 0, 30000, 20000, 12000, 1, kBlue, -1, 1);
      if (k == 11) DrawPerspectiveLine(s, 0, 18000, 30000, 0, 1000, 1, 0, -1, 1);
      if (k == 13) DrawPerspectiveLine(s, 0, 19000, 30000, 1000, 6000, 1, 0, -1, 1);
    }
  };
  draw(expected, {12, 13, 11});
  EXPECT_EQ(Paint(), 0);
  // The order is visible: nearest first would paint other pixels.
  RasterView3DSurface wrong{kW, kH, kBackgroundWhite};
  draw(wrong, {11, 13, 12});
  int32_t differ = 0;
  for (int32_t y = 0; y < kH; ++y)
    for (int32_t x = 0; x < kW; ++x) differ += wrong.Pixel(x, y) != expected.Pixel(x, y);
  EXPECT_GT(differ, 0);
}

// Ten elements are stored and expected holds only the line on layer 3, so a single stray pixel of
// another one fails the comparison.
TEST_F(PerspectiveWireframeTest, LeavesOutWhatDoesNotShow) {
  // The section's own line must not show either, and it must not shift the plain line from depth
  // 10000 to 5000.
  AddSection(11, 5000);
  ElementRecord gone = Element(kElSection, 0, 7000, 30000, 7000, 14);
  gone.deleted = kElementDeletedUndoable;
  AppendElement(gone);
  ElementRecord hidden = Element(kElLine, 1000, 1000, 9000, 9000);
  hidden.layer = 2;
  gLayerFlags[2] = 2;  // selectable, not visible
  AppendElement(hidden);
  ElementRecord locked = Element(kElLine, 20000, 1000, 29000, 9000);
  locked.layer = 3;
  gLayerFlags[3] = 1;  // visible, not selectable: drawn
  AppendElement(locked);
  ElementRecord deleted = Element(kElLine, 1000, 12000, 9000, 19000);
  deleted.deleted = kElementDeletedFinal;
  AppendElement(deleted);
  AppendElement(Element(kElSection, 1000, 1000, 1000, 19000, -1000));  // a guide line
  // Section 14 exists only as a deleted record, so this line must vanish with it and not fall back
  // to lying flat.
  AppendElement(Element(kElLine, 1000, 1000, 9000, 9000, 14));          // of the deleted section
  AppendElement(Element(kElStrokeLabel, 12000, 12000, 15000, 13000));
  AppendElement(Element(kEl3DPolygon, 12000, 12000, 15000, 13000));
  AppendElement(Element(kElDimHorizontal, 12000, 2000, 15000, 2000));
  DrawPerspectiveLine(expected, 20000, 1000, 29000, 9000, 10000, 0, kRed, -1, 1);
  EXPECT_EQ(Paint(), 0);
}

TEST_F(PerspectiveWireframeTest, ElementKindsAsTheirPrimitives) {
  const float halfPi = static_cast<float>(M_PI / 2);
  struct Case {
    const char* name;
    std::function<void()> add;
    std::function<void(RasterView3DSurface&)> draw;
  } cases[] = {
      {"rectangle",
       [&] {
         // For a rectangle x2 and y2 hold the side lengths, not a corner: 2000 + 6000 = 8000 and
         // 2000 + 4000 = 6000 give the opposite corner. The two angles are the directions of the
         // sides.
         ElementRecord r = Element(kElRectangle, 2000, 2000, 6000, 4000);
         r.angle1 = 0, r.angle2 = halfPi;
         AppendElement(r);
       },
       [](RasterView3DSurface& s) {
         DrawPerspectiveLine(s, 2000, 2000, 8000, 2000, 10000, 0, kRed, -1, 1);
         DrawPerspectiveLine(s, 8000, 2000, 8000, 6000, 10000, 0, kRed, -1, 1);
         DrawPerspectiveLine(s, 8000, 6000, 2000, 6000, 10000, 0, kRed, -1, 1);
         DrawPerspectiveLine(s, 2000, 6000, 2000, 2000, 10000, 0, kRed, -1, 1);
       }},
      {"circle about its second point",
       [&] { AppendElement(Element(kElCircle, 13000, 10000, 10000, 6000)); },
       [](RasterView3DSurface& s) { DrawPerspectiveCircle(s, 10000, 6000, 10000, 5000, 0, kRed, -1, 1); }},
      {"arc from the angle at 48 to the one at 44",
       [&] {
         // The radius is the distance between the two points, sqrt(3000² + 4000²) = 5000. The arc
         // runs from angle2 to angle1, so the primitive gets 0.5 before 3.0.
         ElementRecord r = Element(kElArc, 13000, 10000, 10000, 6000);
         r.angle1 = 3.0f, r.angle2 = 0.5f;
         AppendElement(r);
       },
       [](RasterView3DSurface& s) { DrawPerspectiveArc(s, 10000, 6000, 10000, 5000, 0, kRed, 0.5f, 3.0f, -1, 1); }},
      {"point marker",
       [&] { AppendElement(Element(kElPoint, 9000, 9000, 9000, 9000)); },
       [](RasterView3DSurface& s) { DrawPerspectivePointMarker(s, 9000, 9000, 10000, 0, kRed); }},
      {"a polygon run of five records draws five segments",
       [&] {
         // Each record starts where the one before ends: the first goes from (2000, 0) to (6000,
         // 3000), the second on to (10000, 0).
         for (int i = 0; i < 5; ++i) {
           ElementRecord r =
               Element(kElPolygon, 2000 + 4000 * i, 3000 * (i % 2), 6000 + 4000 * i, 3000 * ((i + 1) % 2));
           r.runSeq = i + 1;
           AppendElement(r);
         }
       },
       [](RasterView3DSurface& s) {
         for (int i = 0; i < 5; ++i)
           DrawPerspectiveLine(s, 2000 + 4000 * i, 3000 * (i % 2), 6000 + 4000 * i, 3000 * ((i + 1) % 2), 10000, 0,
                               kRed, -1, 1);
       }},
      {"slot, width counterclockwise of the axis (orientation 1)",
       [&] {
         // x2 is the overall length and y2 the width. The round ends have radius 500, so the
         // straight sides are 3000 - 1000 = 2000 long, from 10000 to 12000. The second side lies
         // at y 11000 and the end centres at 10500.
         ElementRecord r = Element(kElSlot, 10000, 10000, 3000, 1000);
         r.angle1 = 0, r.angle2 = halfPi;
         r.textAlign = 1;
         // A broken pattern shows that the sides and the arcs all take it from the record.
         r.linePattern = static_cast<int16_t>(0xF0F0);
         AppendElement(r);
       },
       [](RasterView3DSurface& s) {
         const int16_t p = static_cast<int16_t>(0xF0F0);
         // The sum is made in double and rounded to float once. The constant is slightly larger
         // than M_PI, and using M_PI could round to another float and move an end pixel.
         const float bt = static_cast<float>(static_cast<double>(static_cast<float>(M_PI / 2)) + 3.1415929794311523);
         DrawPerspectiveLine(s, 10000, 10000, 12000, 10000, 10000, 0, kRed, p, 1);
         DrawPerspectiveLine(s, 12000, 11000, 10000, 11000, 10000, 0, kRed, p, 1);
         DrawPerspectiveArc(s, 10000, 10500, 10000, 500, 0, kRed, static_cast<float>(M_PI / 2), bt, p, 1);
         DrawPerspectiveArc(s, 12000, 10500, 10000, 500, 0, kRed, bt, static_cast<float>(M_PI / 2), p, 1);
       }},
      {"slot, orientation 3 bulges the other way",
       [&] {
         ElementRecord r = Element(kElSlot, 10000, 10000, 3000, 1000);
         r.angle1 = 0, r.angle2 = halfPi;
         // Only the arcs depend on this: the sides equal those of the case above, while start and
         // end angle change places.
         r.textAlign = 3;
         AppendElement(r);
       },
       [](RasterView3DSurface& s) {
         const float bt = static_cast<float>(static_cast<double>(static_cast<float>(M_PI / 2)) + 3.1415929794311523);
         DrawPerspectiveLine(s, 10000, 10000, 12000, 10000, 10000, 0, kRed, -1, 1);
         DrawPerspectiveLine(s, 12000, 11000, 10000, 11000, 10000, 0, kRed, -1, 1);
         DrawPerspectiveArc(s, 10000, 10500, 10000, 500, 0, kRed, bt, static_cast<float>(M_PI / 2), -1, 1);
         DrawPerspectiveArc(s, 12000, 10500, 10000, 500, 0, kRed, static_cast<float>(M_PI / 2), bt, -1, 1);
       }},
  };
  for (const Case& c : cases) {
    SetUp();
    c.add();
    c.draw(expected);
    EXPECT_EQ(Paint(), 0) << c.name;
    EXPECT_GT(Inked(picture), 5) << c.name;
  }
}

TEST_F(PerspectiveWireframeTest, CurveRunsDrawOnceAsTheirCurve) {
  // A run of three records through four control points, in a section.
  AddSection(11, 8000);
  const int32_t xs[4] = {2000, 9000, 16000, 23000}, ys[4] = {2000, 12000, 4000, 15000};
  for (int i = 0; i < 3; ++i) {
    ElementRecord r = Element(kElCurveInterpolation, xs[i], ys[i], xs[i + 1], ys[i + 1], 11);
    r.runSeq = i + 1;
    AppendElement(r);
  }
  // Paint is not used here, as expected holds no curve to compare with.
  int16_t error = 0;
  DrawPerspectiveView(picture, error);
  EXPECT_EQ(error, 0);
  EXPECT_GT(Inked(picture), 50);
  // Upright at depth 8000, passing through its control points' pixels.
  for (int i = 0; i < 4; ++i) {
    int32_t sx = 0, sy = 0;
    // For an upright element the section's depth takes the place of y in plan, and the drawing's y
    // becomes the height, hence the order x, 8000, y.
    ProjectPerspectivePoint(xs[i], 8000, ys[i], 0, 0, sx, sy);
    // One pixel of rounding is allowed each way. Section 11 is not made current, so its red curve
    // must appear in black, pixel value 0.
    bool near = false;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) near = near || picture.Pixel(sx + dx, sy + dy) == 0;
    EXPECT_TRUE(near) << i;
  }
}

// The first entry keeps its place whatever its depth. In the third case the 700s come from places
// 2 and 4 and the 500s from 1 and 3, so equal depths keep their order.
TEST(PerspectiveSectionSort, BubbleOrderKeepsEqualDepths) {
  struct Case {
    std::vector<int32_t> depths;
    bool descending;
    std::vector<int32_t> sortedDepths;
    std::vector<int16_t> sortedNumbers;
  } cases[] = {
      {{10000, 1000, 3000, 2000}, true, {10000, 3000, 2000, 1000}, {0, 2, 3, 1}},
      {{10000, 1000, 3000, 2000}, false, {10000, 1000, 2000, 3000}, {0, 1, 3, 2}},
      {{0, 500, 700, 500, 700}, true, {0, 700, 700, 500, 500}, {0, 2, 4, 1, 3}},
      {{5, 9}, true, {5, 9}, {0, 1}},  // one entry after the first: no pass
  };
  for (const Case& c : cases) {
    std::vector<int32_t> depths = c.depths;
    // The numbers start as 0, 1, 2 and so on, so after the sort each one tells which place its
    // depth came from.
    std::vector<int16_t> numbers;
    for (size_t i = 0; i < depths.size(); ++i) numbers.push_back(static_cast<int16_t>(i));
    SortSectionsByDepth(1, depths, numbers, c.descending);
    EXPECT_EQ(depths, c.sortedDepths);
    EXPECT_EQ(numbers, c.sortedNumbers);
  }
}

}  // namespace

// Dissolving compound elements and changing properties: the picked element,
// the window, the engine's table by type, and a refused growth.
#include <gtest/gtest.h>

#include "cam/geometry/dissolve.h"
#include "cam/geometry/state.h"
#include "core/geometry/angles.h"
#include "core/geometry/slot_outline.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "files/state.h"
#include "geometry_fixture.h"
#include "startup/state.h"

namespace {

// Runs the dissolving of compound elements on an element store filled by each case, with the
// conversion, layer and line type options set through globals. A source record stays in the store
// with a deletion mark while its pieces are appended behind it, so results are read from gUndoMark
// up to gElementCount. An undo point therefore has to come before a dissolve: Pick sets it, and
// the cases that call the routines directly set it themselves. The height case at the end works on
// plain point lists.
class DissolveTest : public GeometryTest {
 protected:
  void SetUp() override {
    GeometryTest::SetUp();
    gCurrentLayer = 1;
  }
  // The engine's part of a pick: undo point, then the routine.
  int16_t Pick(int32_t index) {
    // The undo point must come first: it separates the new pieces from older records, and a second
    // pick turns the deletion marks of the first from undoable into final.
    SetUndoPoint();
    view.selectedElement = index;
    int16_t error = 0;
    DissolvePickedElement(error);
    return error;
  }
  // Returns copies, so the records stay readable after a later pick or a block change in the
  // store.
  std::vector<ElementRecord> Appended() {
    std::vector<ElementRecord> out;
    for (int32_t i = gUndoMark; i < gElementCount; ++i) out.push_back(ElementAt(i));
    return out;
  }
};

TEST_F(DissolveTest, RectangleBecomesFourEdgesInCornerOrder) {
  ElementRecord r = Base(kElRectangle);
  r.x1 = 100, r.y1 = 200, r.x2 = 3000, r.y2 = 1000, r.angle1 = 0.3f, r.angle2 = 0.3f + kHalfPiSingle;
  const int32_t rect = AppendElement(r);
  std::array<int32_t, 4> xs{}, ys{};
  ComputeSlotOutline(r, xs, ys);
  for (const int16_t mode : {int16_t{1}, int16_t{2}}) {
    gCadPropsOptions.ConvertMode = mode;
    // The first pass picks the rectangle. The second picks the first of the four polygon edges
    // just appended, so the same corners must come back as separate lines.
    ASSERT_EQ(Pick(mode == 1 ? rect : gElementCount - 4), 0);
    const auto edges = Appended();
    ASSERT_EQ(edges.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(edges[k].type, mode == 1 ? kElPolygon : kElLine);
      EXPECT_EQ(edges[k].runSeq, mode == 1 ? static_cast<int32_t>(k + 1) : 0);
      // The remainder closes the outline: edge 3 runs from corner 3 back to corner 0.
      EXPECT_EQ((std::array<int32_t, 4>{edges[k].x1, edges[k].y1, edges[k].x2, edges[k].y2}),
                (std::array<int32_t, 4>{xs[k], ys[k], xs[(k + 1) % 4], ys[(k + 1) % 4]}));
    }
    EXPECT_EQ(view.selectedElement, 0);
    r = edges[0];
  }
  // Two undo points have passed since the rectangle was appended, the second after its deletion,
  // so it can no longer be undone.
  EXPECT_EQ(ElementAt(rect).deleted, kElementDeletedFinal);
}

TEST_F(DissolveTest, CircleToPolygonIsOneClockwiseRunAndAnEllipse72Chords) {
  const int32_t circle = Circle(0, 0, 1000);
  gCadPropsOptions.ConvertMode = 1;
  ASSERT_EQ(Pick(circle), 0);
  auto chords = Appended();
  // 72 chords are 5 degrees each. The circle's stored point is (1000, 0), so a first chord ending
  // below the axis shows the clockwise turn.
  ASSERT_EQ(chords.size(), 72u);
  EXPECT_EQ(chords.front().runSeq, 1);
  EXPECT_EQ(chords.back().runSeq, 72);
  EXPECT_LT(chords.front().y2, 0);  // clockwise
  EXPECT_EQ(ElementAt(circle).deleted, kElementDeletedUndoable);

  ElementRecord e = Base(kElEllipse);
  e.x1 = 500, e.y1 = 300, e.x2 = 0, e.y2 = 0;
  const int32_t ellipse = AppendElement(e);
  gCadPropsOptions.ConvertMode = 2;
  ASSERT_EQ(Pick(ellipse), 0);
  chords = Appended();
  ASSERT_EQ(chords.size(), 72u);
  EXPECT_EQ(chords.front().x1, 500);
  EXPECT_GT(chords.front().y2, 0);  // counterclockwise
  EXPECT_EQ(chords.front().runSeq, 0);
  EXPECT_EQ(chords.front().type, kElLine);
}

TEST_F(DissolveTest, TextsFollowTheirLayerAndThreeDCurvesStayAsTheyAre) {
  ElementRecord t = Base(kElRichLabel, 9);
  t.x1 = 10;
  const int32_t label = AppendElement(t);
  gCadPropsOptions.ChangeLayer = 1;
  gCurrentLayer = 3;
  // The target layer decides the text type: the label from layer 9 becomes an engraving on layer
  // 3, and the next pick back to layer 9 makes it a label again.
  ASSERT_EQ(Pick(label), 0);
  ElementRecord moved = Appended().at(0);
  EXPECT_EQ(moved.type, kElRichEngraving);
  EXPECT_EQ(moved.layer, 3);
  gCurrentLayer = 9;
  ASSERT_EQ(Pick(gElementCount - 1), 0);
  EXPECT_EQ(Appended().at(0).type, kElRichLabel);

  // "In Gerade" leaves a 3D interpolation as it was (options off, layer 9:
  // the line type's pattern applies only with the option).
  gCadPropsOptions = CadPropsOptions{};
  gCadPropsOptions.ConvertMode = 2;
  const int32_t first = Run(kEl3DInterpolation, {{0, 0}, {100, 50}, {200, 0}});
  ElementAt(first).z1 = 7;
  // The height was written straight into the stored record, so the block has to be marked as
  // changed or the edit could be lost when another block is loaded.
  gElementStore.MarkCurrentBlockChanged();
  // Taken by value before the pick, because the originals receive a deletion mark that would spoil
  // the byte comparison.
  const ElementRecord a = ElementAt(first), b = ElementAt(first + 1);
  // Picking the second record must still dissolve the whole run, hence two copies.
  ASSERT_EQ(Pick(first + 1), 0);
  const auto copies = Appended();
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_TRUE(SameGeometry(copies[0], a));
  EXPECT_TRUE(SameGeometry(copies[1], b));
}

TEST_F(DissolveTest, OptionsAdjustedByTheCurrentLayer) {
  gCadPropsOptions.ChangeLayer = 1;
  gCurrentLineType = 4;
  const int32_t line = Line(0, 0, 10, 10, 2);
  gCurrentLayer = 9;
  ASSERT_EQ(Pick(line), 0);
  ElementRecord c = Appended().at(0);
  EXPECT_EQ(c.layer, 9);
  EXPECT_EQ(c.color, gLayerColors[9]);  // the layer option brings the colour on layer 9
  EXPECT_EQ(c.linePattern, -1);         // the line type option is off
  gCurrentLayer = 5;
  gCadPropsOptions.ChangeLayer = 0;
  // With the layer option off the copy keeps layer 9, although the current layer is 5. The pattern
  // nevertheless changes, so it follows the current layer and not that of the element.
  ASSERT_EQ(Pick(gElementCount - 1), 0);
  c = Appended().at(0);
  EXPECT_EQ(c.layer, 9);
  EXPECT_EQ(c.linePattern, 0x1101);  // any other layer: always the solid pattern
}

TEST_F(DissolveTest, WindowTakesReferencePointsAndRunsByTheirFirstRecord) {
  // Only the start point counts: this line leaves the window far behind and is taken, while the
  // next one crosses it but starts at x -500 and stays.
  const int32_t inside = Line(100, 100, 90000, 90000);
  const int32_t crossing = Line(-500, 100, 500, 100);
  // The first record starts at (200, 200) inside, so the second goes along although it starts
  // outside. The run below is the reverse: its second record starts inside, but its first does
  // not.
  const int32_t runIn = Run(kElPolygon, {{200, 200}, {-800, 200}, {-800, -800}});
  const int32_t runOut = Run(kElPolygon, {{-800, 300}, {300, 300}, {300, 400}});
  ElementRecord e = Base(kElEllipse);
  e.x1 = 500, e.y1 = 5000, e.x2 = -500, e.y2 = 500;  // first point's x, centre's y inside
  const int32_t ellipse = AppendElement(e);
  ElementRecord pic = Base(kElPicture);
  pic.x1 = 300, pic.y1 = 300;
  const int32_t picture = AppendElement(pic);
  SetUndoPoint();
  gCadPropsOptions.ConvertMode = 2;
  // The corners are given upper right first, so the window has to work in either order.
  DissolveElementsInWindow(1000, 1000, 0, 0);
  for (const int32_t i : {inside, runIn, runIn + 1, ellipse})
    EXPECT_EQ(ElementAt(i).deleted, kElementDeletedUndoable) << i;
  for (const int32_t i : {crossing, runOut, runOut + 1, picture}) EXPECT_EQ(ElementAt(i).deleted, kElementPresent) << i;
  EXPECT_EQ(ElementAt(gUndoMark + 1).type, kElLine);
  EXPECT_EQ(ElementAt(gUndoMark + 1).runSeq, 0);
}

TEST_F(DissolveTest, ZoneInTheSelectionIsAskedFirstAndRefusalChangesNothing) {
  MissingZoneRoutines missing;
  ScopedPort<ZoneRoutines> zones(ZoneRoutinesPort(), &missing);
  // This line lies before the zone in the store and could be dissolved at once. It must stay
  // unchanged, which shows that the zone is asked about before any record is touched.
  Line(10, 10, 20, 20);
  ElementRecord z = Base(kElZoneRectangle);
  z.x1 = 50, z.y1 = 50;
  AppendElement(z);
  SetUndoPoint();
  const std::vector<ElementRecord> before = Snapshot();
  ui.boxes.clear();
  DissolveElementsInWindow(0, 0, 100, 100);
  const std::vector<ElementRecord> after = Snapshot();
  ASSERT_EQ(after.size(), before.size());
  for (size_t k = 0; k < after.size(); ++k) EXPECT_TRUE(SameGeometry(after[k], before[k])) << k;
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Funktion noch nicht verfügbar: DissolvePlasticZone");
}

TEST_F(DissolveTest, RefusedGrowthLeavesTheDrawingAsItWasWithOneMessage) {
  // Counted from slot 1, six lines and the circle end at slot 7, the last in a block of 8, so the
  // chords cannot be stored without growth.
  for (int k = 0; k < 6; ++k) Line(k, k, 10, 10);
  const int32_t circle = Circle(0, 0, 1000);
  SetUndoPoint();
  const std::vector<ElementRecord> before = Snapshot();
  const int32_t deleted = gDeletedElementCount;
  // Refused only now, after the drawing is complete, so that the failure falls into the dissolve
  // itself.
  RefuseGrowth();
  ui.boxes.clear();
  gCadPropsOptions.ConvertMode = 1;
  view.selectedElement = circle;
  int16_t error = 0;
  DissolvePickedElement(error);
  EXPECT_EQ(error, -1);
  EXPECT_EQ(view.selectedElement, circle);
  const std::vector<ElementRecord> after = Snapshot();
  ASSERT_EQ(after.size(), before.size());
  for (size_t k = 0; k < after.size(); ++k) EXPECT_TRUE(SameGeometry(after[k], before[k])) << k;
  EXPECT_EQ(gDeletedElementCount, deleted);
  EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(DissolveTest, HeightsSpreadLinearlyBetweenVerticesFoundOnTheCurve) {
  const std::vector<CurvePoint> points = {{0, 0}, {100, 0}, {300, 0}, {400, 0}, {400, 100}};
  const std::vector<Point3D> vertices = {{0, 0, 0}, {300, 0, 300}, {400, 100, 100}};
  std::vector<Point3D> result;
  // Both numbers are last indices: 2 for three vertices, 4 for five points.
  int16_t count = 4;
  SpreadVertexHeightsOverPoints(2, count, points, vertices, result);
  ASSERT_EQ(result.size(), 5u);
  // Heights follow the path length: 100 of 300 along gives 100. From the vertex at 300 the path is
  // 200 long and falls by 200, so halfway, at (400, 0), it gives 200.
  EXPECT_EQ(result[1].z, 100);
  EXPECT_EQ(result[2].z, 300);
  EXPECT_EQ(result[3].z, 200);
  EXPECT_EQ(result[4].z, 100);
}

}  // namespace

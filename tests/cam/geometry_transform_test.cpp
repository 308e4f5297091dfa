// Mirror, move and copy, rotation and polar copy, and the drawing scale over
// the copy-and-append pass: per operation a table of input records, values
// and the expected copies, then the drawing-wide effects and the failures.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "cam/geometry/kontur.h"
#include "cam/geometry/state.h"
#include "cam/geometry/transform.h"
#include "core/geometry/rotate_point.h"
#include "core/state.h"
#include "core/stores/record_slots.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "files/state.h"
#include "geometry_fixture.h"

namespace {

// Runs the transformations on small drawings and compares the appended copies with values worked
// out by hand. Each test builds elements, sets an undo point, selects by setting state to -1 and
// calls the operation; the copies then start at gUndoMark, and replaced sources are flagged
// deleted but stay in the store for the undo. A copy argument of -1 keeps the sources and 0
// replaces them. Besides the records, the tests check what must move with them: zero and reference
// point, view window, contour and zone numbers, text slots and redraws.
constexpr float kPi = 3.1415927f;

// The view hooks a transformation asks beyond the recorder's.
class TransformView final : public GeometryViewHooks {
 public:
  void DrawElementRecord(const ElementRecord&, int32_t index, bool selected) override {
    drawn.push_back({index, selected});
  }
  // Counts the paints of newly appended elements, the cheap alternative to redrawing the whole
  // view.
  void PaintElementsFromIndex() override { ++newPainted; }
  int32_t SelectedElement() override { return selected; }
  float DrawingScale() override { return scale; }
  void SetDrawingScale(float s) override { scale = s; }
  // The size from which the view window is derived again. With a zero point at x = 250, the window
  // expected after scaling ends at 20000 - 250 = 19750.
  void WorkAreaSize(float& w, float& h) override {
    w = 20000;
    h = 32000;
  }
  std::vector<DrawnElement> drawn;
  int newPainted = 0;
  int32_t selected = 0;
  float scale = 1.0f;
};

// Counts whole redraws and changes of the drawing frame separately, so a test can tell a full
// repaint from the painting of new elements.
class CountingViewHooks final : public ViewHooks {
 public:
  void RedrawDrawing() override { ++redraws; }
  void ApplyDrawFrame() override { ++frames; }
  int redraws = 0, frames = 0;
};

// Fixture with text slots and its own view hooks. The members are built after those of
// GeometryTest, so tview takes the port over from the base's recorder. Each scope stands after the
// hooks object it points to and is therefore destroyed before it.
class TransformTest : public GeometryTest {
 protected:
  void SetUp() override {
    GeometryTest::SetUp();
    ResetRecordTables();
  }

  // Selects every live element below the undo mark, as a window would.
  void SelectAll() {
    // Records start at 1. Elements appended after the last SetUndoPoint are not reached, so a test
    // must set the undo point between building and selecting.
    for (int32_t i = 1; i < gUndoMark; ++i) {
      ElementRecord& r = ElementAt(i);
      if (r.deleted == kElementPresent) r.state = -1;
    }
  }
  int32_t Text(int16_t type, int32_t x, int32_t y, const std::string& text) {
    ElementRecord r = Base(type);
    r.x1 = x, r.y1 = y, r.x2 = 400, r.y2 = 100;
    // A text record holds just the slot number and the string lives in gTextTable. Slot and string
    // must exist before the record is appended.
    r.refIndex = AllocTextSlot();
    gTextTable[static_cast<size_t>(r.refIndex)] = text;
    return AppendElement(r);
  }
  int32_t Record(ElementRecord r) { return AppendElement(r); }

  TransformView tview;
  ScopedPort<GeometryViewHooks> tviewScope{GeometryViewPort(), &tview};
  CountingViewHooks vhooks;
  ScopedPort<ViewHooks> vhooksScope{ViewHooksPort(), &vhooks};
};

// ---- Mirror ----

struct MirrorCase {
  const char* name;
  // A function instead of a record, so that each source is built within its own case.
  std::function<ElementRecord()> source;
  // 0 mirrors x about the vertical line x = c, 1 mirrors y about the horizontal line y = c.
  int16_t axis;
  int32_t c;
  std::function<void(const ElementRecord&)> expect;
};

TEST_F(TransformTest, MirrorRulesByType) {
  const std::vector<MirrorCase> cases = {
      {"line about x = 1000",
       [] {
         ElementRecord r = Base(kElLine);
         r.x1 = 100, r.x2 = 300;
         return r;
       },
       0, 1000,
       [](const ElementRecord& c) {
         // Each x becomes 2 * c - x: 2000 - 100 = 1900 and 2000 - 300 = 1700.
         EXPECT_EQ(c.x1, 1900);
         EXPECT_EQ(c.x2, 1700);
         EXPECT_EQ(c.y1, 0);
       }},
      {"arc about a vertical axis: angles swap, then reflect",
       [] {
         ElementRecord r = Base(kElArc);
         r.x1 = 1100, r.y1 = 0, r.x2 = 1000, r.y2 = 0, r.angle1 = 0, r.angle2 = kPi / 2;
         return r;
       },
       0, 0,
       [](const ElementRecord& c) {
         // Mirroring reverses the sense of rotation, so the old end becomes the new start and the
         // arc still runs clockwise. The new start is pi - pi / 2 = pi / 2 and the new end pi - 0
         // = pi. The stored first point has to follow: centre (-1000, 0) plus 100 straight up
         // gives (-1000, 100).
         EXPECT_FLOAT_EQ(c.angle1, kPi / 2);
         EXPECT_FLOAT_EQ(c.angle2, kPi);
         EXPECT_EQ(c.x2, -1000);
         EXPECT_EQ(c.x1, -1000);
         EXPECT_EQ(c.y1, 100);
       }},
      {"arc about a horizontal axis",
       [] {
         ElementRecord r = Base(kElArc);
         r.x1 = 100, r.y1 = 0, r.x2 = 0, r.y2 = 0, r.angle1 = 0, r.angle2 = kPi / 2;
         return r;
       },
       1, 0,
       [](const ElementRecord& c) {
         // The old end angle pi / 2 becomes -pi / 2, kept as its positive equal 3 * pi / 2 =
         // 4.712389. The first point lies there, straight below the centre.
         EXPECT_FLOAT_EQ(c.angle1, 4.712389f);
         EXPECT_EQ(c.angle2, 0.0f);
         EXPECT_EQ(c.x1, 0);
         EXPECT_EQ(c.y1, -100);
       }},
      {"rectangle reflects its corner and both directions",
       [] {
         ElementRecord r = Base(kElRectangle);
         r.x1 = 10, r.y1 = 20, r.x2 = 300, r.y2 = 200, r.angle1 = 0, r.angle2 = kPi / 2;
         return r;
       },
       0, 0,
       [](const ElementRecord& c) {
         // x2 and y2 are side lengths and not a second corner, so the mirror goes into the corner
         // and the two side directions: 0 becomes pi, and pi / 2 stays as pi - pi / 2.
         EXPECT_EQ(c.x1, -10);
         EXPECT_FLOAT_EQ(c.angle1, kPi);
         EXPECT_FLOAT_EQ(c.angle2, kPi / 2);
       }},
      {"slot toggles mirror bit 1 on a horizontal axis",
       [] {
         ElementRecord r = Base(kElSlot);
         r.y1 = 50, r.x2 = 300, r.y2 = 100, r.textAlign = 2;
         return r;
       },
       1, 100,
       [](const ElementRecord& c) {
         // 2 * 100 - 50 = 150. The slot starts with textAlign 2, so toggling that bit clears it; a
         // slot that had 0 would get 2.
         EXPECT_EQ(c.y1, 150);
         EXPECT_EQ(c.textAlign, 0);
       }},
      {"picture negates its width",
       [] {
         ElementRecord r = Base(kElPicture);
         r.x1 = 10, r.x2 = 500, r.y2 = 300;
         return r;
       },
       0, 100,
       [](const ElementRecord& c) {
         // The anchor goes to 2 * 100 - 10 = 190. The negative width makes the picture extend to
         // the left from there, and the height is untouched.
         EXPECT_EQ(c.x1, 190);
         EXPECT_EQ(c.x2, -500);
         EXPECT_EQ(c.y2, 300);
       }},
      {"oblique dimension reflects its dimension-line x",
       [] {
         ElementRecord r = Base(kElDimAligned);
         r.x1 = 0, r.x2 = 100, r.angle1 = 40, r.angle2 = 70;
         return r;
       },
       0, 50,
       [](const ElementRecord& c) {
         // In this dimension type angle1 and angle2 carry the coordinates of a point on the
         // dimension line. With c = 50 the 40 becomes 100 - 40 = 60, while 70 is a y and stays.
         EXPECT_EQ(c.x1, 100);
         EXPECT_EQ(c.x2, 0);
         EXPECT_EQ(c.angle1, 60.0f);
         EXPECT_EQ(c.angle2, 70.0f);
       }},
      {"point reflects its first point only",
       [] {
         ElementRecord r = Base(kElPoint);
         r.x1 = 7, r.x2 = 99;
         return r;
       },
       0, 0,
       [](const ElementRecord& c) {
         EXPECT_EQ(c.x1, -7);
         EXPECT_EQ(c.x2, 99);
       }},
  };
  for (const MirrorCase& m : cases) {
    SCOPED_TRACE(m.name);
    // Empties the store for each case, so the source is the first record and its one copy the
    // last.
    gElementCount = 1;
    gUndoMark = 1;
    const int32_t src = Record(m.source());
    SetUndoPoint();
    ElementAt(src).state = -1;
    int16_t error = 0, copy = 0;
    // The copying pass is called directly here, so the test sets the undo kind itself, to the
    // value a move or a rotation leaves.
    gUndoKind = 1;
    MirrorSelectedElements(m.axis, m.c, error, copy);
    ASSERT_EQ(error, 0);
    // One source and exactly one copy; the source keeps its index.
    ASSERT_EQ(gElementCount, src + 2);
    EXPECT_EQ(ElementAt(src).deleted, kElementDeletedUndoable);
    const ElementRecord c = ElementAt(src + 1);
    EXPECT_EQ(c.deleted, 0);
    EXPECT_EQ(c.state, 0);
    EXPECT_EQ(c.visible, -1);
    m.expect(c);
  }
}

TEST_F(TransformTest, RichTextMirroredTwiceComesBack) {
  const int32_t t = Text(kElRichLabel, 300, 40, "abc");
  for (int k = 0; k < 2; ++k) {
    SetUndoPoint();
    // The record just below the undo mark is the latest copy, so the second round mirrors the
    // result of the first and not the original text.
    ElementAt(gUndoMark - 1).state = -1;
    MirrorSelection(0, 0, 1000);
  }
  const ElementRecord& r = ElementAt(gElementCount - 1);
  EXPECT_EQ(r.x1, 300);
  EXPECT_EQ(r.y1, 40);
  EXPECT_EQ(r.textAlign, 0);
  EXPECT_EQ(r.refIndex, ElementAt(t).refIndex);  // replacing keeps the text slot
}

// A mirror, by window or by pick, with or without copy, removes the
// reference point instead of reflecting it: flagged deleted, not copied, the
// whole view redrawn, and the undo brings it back where it was.
TEST_F(TransformTest, MirrorRemovesTheReferencePointAndUndoBringsItBack) {
  struct Row {
    const char* name;
    bool byPick;
    int16_t copy;
  };
  const Row rows[] = {
      {"window, replacing", false, 0},
      {"window, copying", false, -1},
      {"pick, replacing", true, 0},
      {"pick, copying", true, -1},
  };
  ElementRecord p = Base(kElReferencePoint);
  p.x1 = 100, p.y1 = 5;
  const int32_t ref = Record(p);
  const int32_t line = Line(0, 0, 200, 0);
  // The reference point exists twice, as a record and as these globals with a bit in gMarkerFlags.
  // Removal and undo must change both together.
  gReferencePointX = 100, gReferencePointY = 5;
  gMarkerFlags = 2;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    vhooks.redraws = 0;
    SetUndoPoint();
    // Sources can still be selected after a copying row. Without this reset they would carry over
    // into the next one.
    ResetAllElementStates();
    const int32_t before = gElementCount;
    if (row.byPick) {
      tview.selected = ref;
      // The point is removed already by the selecting call and not by the mirror that follows, so
      // the checks on it come before MirrorSelection.
      SelectPickedPartForMirror(row.copy, 0);
      // The line comes by a second pick of the same command's kind.
      EXPECT_EQ(ElementAt(line).state, 0);
      ElementAt(line).state = -1;
      // Selecting for a replacing pass counts the elements that will be deleted. The line is
      // selected by hand here, so its count is added by hand too.
      if (row.copy == 0) ++gDeletedElementCount;
    } else {
      SelectWindowForMirror(-10000, -10000, 10000, 10000, row.copy, 0);
      EXPECT_EQ(ElementAt(line).state, -1);
    }
    EXPECT_EQ(ElementAt(ref).deleted, kElementDeletedUndoable);
    // Expected even for a copy, whose undo otherwise has just appended records to drop. Here the
    // undo must also bring back a deleted point.
    EXPECT_EQ(gUndoKind, kUndoDeletedAndAppended);
    EXPECT_EQ(gMarkerFlags & 2, 0);
    EXPECT_EQ(gReferencePointX, 0);
    MirrorSelection(row.copy, 0, 1000);
    ASSERT_EQ(gElementCount, before + 1) << "only the line is mirrored";
    EXPECT_EQ(ElementAt(before).type, kElLine);
    // The line's first point goes from 0 to 2 * 1000 - 0.
    EXPECT_EQ(ElementAt(before).x1, 2000);
    EXPECT_EQ(ElementAt(line).deleted, row.copy == 0 ? kElementDeletedUndoable : kElementPresent);
    EXPECT_EQ(ElementAt(ref).deleted, kElementDeletedUndoable);
    EXPECT_EQ(ElementAt(ref).x1, 100);
    EXPECT_EQ(vhooks.redraws, 1) << "the whole view is redrawn";
    // The undo is both checked and needed: it puts the drawing back for the next row.
    RestoreUndoPoint();
    EXPECT_EQ(gElementCount, before);
    EXPECT_EQ(ElementAt(ref).deleted, kElementPresent);
    EXPECT_EQ(ElementAt(line).deleted, kElementPresent);
    EXPECT_EQ(gReferencePointX, 100);
    EXPECT_EQ(gReferencePointY, 5);
    EXPECT_EQ(gMarkerFlags & 2, 2);
  }
}

TEST_F(TransformTest, MirrorCopyOfContourGetsNewNumbers) {
  const int32_t first = Run(kElPolygon, {{0, 0}, {100, 0}, {100, 100}, {0, 0}});
  SetUndoPoint();
  int16_t error = 0;
  GenerateKontur(first, error);
  ASSERT_EQ(error, 0);
  // GenerateKontur appends numbered records, so the last record of the store carries the contour's
  // number.
  const int32_t kontur = ElementAt(gElementCount - 1).contourId;
  SetUndoPoint();
  // One record is picked, yet three copies are expected below, because a pick takes the whole
  // contour.
  tview.selected = gElementCount - 1;
  SelectPickedPartForMirror(-1, 0);
  MirrorSelection(-1, 0, 500);
  int32_t copies = 0;
  for (int32_t i = gUndoMark; i < gElementCount; ++i) {
    ++copies;
    EXPECT_GT(ElementAt(i).contourId, 0);
    EXPECT_NE(ElementAt(i).contourId, kontur);
  }
  EXPECT_EQ(copies, 3);
  // The source contour keeps its number. If the copy shared it, the two could no longer be told
  // apart by contourId.
  EXPECT_EQ(ElementAt(gUndoMark - 1).contourId, kontur);
  EXPECT_EQ(tview.newPainted, 1);
}

TEST_F(TransformTest, MirrorWindowTakesFirstPointsAndWholeRuns) {
  const int32_t inside = Line(10, 10, 5000, 5000);
  // Its end lies inside the window, but the first point at x = -10 does not, so the line stays
  // unselected.
  const int32_t outside = Line(-10, 10, 50, 50);
  ElementRecord e = Base(kElEllipse);
  e.x1 = 20, e.y1 = 900, e.x2 = 60, e.y2 = 50;  // tested by x1 and the centre's y
  const int32_t ellipse = Record(e);
  // The first point of a run decides for all its records: this run starts outside and is left
  // alone although its later points lie inside. The next run is the reverse case.
  const int32_t run = Run(kElPolygon, {{-50, 0}, {20, 20}, {30, 30}, {40, 40}});
  const int32_t runInside = Run(kElPolygon, {{20, 20}, {-500, 30}, {-600, 40}});
  SetUndoPoint();
  SelectWindowForMirror(0, 0, 100, 100, 0, 0);
  EXPECT_EQ(ElementAt(inside).state, -1);
  EXPECT_EQ(ElementAt(outside).state, 0);
  EXPECT_EQ(ElementAt(ellipse).state, -1);
  for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(ElementAt(run + k).state, 0) << k;
  for (int32_t k = 0; k < 2; ++k) EXPECT_EQ(ElementAt(runInside + k).state, -1) << k;
  EXPECT_EQ(gDeletedElementCount, 4);  // counted for the replacing pass

  // A window of zero width selects nothing.
  ResetAllElementStates();
  SelectWindowForMirror(0, 0, 0, 100, 0, 0);
  EXPECT_EQ(ElementAt(inside).state, 0);
}

TEST_F(TransformTest, MirrorCopyWithFullTextTableCopiesOnlyOtherElements) {
  Text(kElStrokeLabel, 0, 0, "a");
  Line(0, 0, 10, 10);
  while (gTextCount < kTextTableLimit) gTextTable[static_cast<size_t>(gTextCount++)] = "x";
  SetUndoPoint();
  SelectAll();
  ui.boxes.clear();
  int16_t error = 0, copy = -1;
  MirrorSelectedElements(0, 0, error, copy);
  // A copied text needs a slot of its own, and none is free. The text is left out with one
  // message, but that is no error, so the line is still copied.
  EXPECT_EQ(error, 0);
  ASSERT_EQ(gElementCount, gUndoMark + 1);
  EXPECT_EQ(ElementAt(gUndoMark).type, kElLine);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Textspeicher voll !!");
}

TEST_F(TransformTest, MirrorCopyOfTextGetsItsOwnText) {
  const int32_t t = Text(kElStrokeEngraving, 0, 0, "Hallo");
  SetUndoPoint();
  SelectAll();
  int16_t error = 0, copy = -1;
  MirrorSelectedElements(0, 100, error, copy);
  const ElementRecord c = ElementAt(gElementCount - 1);
  // With a shared slot, a change to the copy's text would also change the original.
  EXPECT_NE(c.refIndex, ElementAt(t).refIndex);
  EXPECT_EQ(gTextTable[static_cast<size_t>(c.refIndex)], "Hallo");
  // A vertical axis sets bit 0 of textAlign; the slot case above shows bit 1 for a horizontal one.
  EXPECT_EQ(c.textAlign, 1);
}

// ---- Move and copy ----

TEST_F(TransformTest, MoveRulesByType) {
  struct Case {
    const char* name;
    ElementRecord source;
    std::function<void(const ElementRecord&)> expect;
  };
  ElementRecord dimH = Base(kElDimHorizontal);
  // angle1 holds the y of the horizontal dimension's line, which is why it moves with dy: 250 +
  // 300 = 550. For the vertical dimension it is an x and moves with dx.
  dimH.x1 = 0, dimH.y1 = 0, dimH.x2 = 1000, dimH.y2 = 0, dimH.angle1 = 250;
  ElementRecord dimV = Base(kElDimVertical);
  dimV.angle1 = 40;
  ElementRecord dimA = Base(kElDimAligned);
  dimA.angle1 = 1, dimA.angle2 = 2;
  ElementRecord rect = Base(kElRectangle);
  rect.x1 = 1, rect.y1 = 2, rect.x2 = 300, rect.y2 = 200;
  ElementRecord section = Base(kElSection);
  section.x1 = 5;
  // 0 differs from the -1 seen on mirrored copies, so the check shows that the word is taken from
  // the source.
  section.visible = 0;
  const std::vector<Case> cases = {
      {"horizontal dimension: both points and field 44 by dy", dimH,
       [](const ElementRecord& c) {
         EXPECT_EQ(c.x1, 500);
         EXPECT_EQ(c.y1, 300);
         EXPECT_EQ(c.x2, 1500);
         EXPECT_EQ(c.y2, 300);
         EXPECT_EQ(c.angle1, 550.0f);
       }},
      {"vertical dimension: field 44 by dx", dimV, [](const ElementRecord& c) { EXPECT_EQ(c.angle1, 540.0f); }},
      {"oblique dimension: its line point by (dx, dy)", dimA,
       [](const ElementRecord& c) {
         EXPECT_EQ(c.angle1, 501.0f);
         EXPECT_EQ(c.angle2, 302.0f);
       }},
      {"rectangle: corner only", rect,
       [](const ElementRecord& c) {
         EXPECT_EQ(c.x1, 501);
         EXPECT_EQ(c.y1, 302);
         // x2 is a side length and must not move with the corner.
         EXPECT_EQ(c.x2, 300);
       }},
      {"model section: unchanged, pickable kept", section,
       [](const ElementRecord& c) {
         EXPECT_EQ(c.x1, 5);
         EXPECT_EQ(c.visible, 0);
       }},
  };
  for (const Case& m : cases) {
    SCOPED_TRACE(m.name);
    gElementCount = 1;
    gUndoMark = 1;
    const int32_t src = Record(m.source);
    SetUndoPoint();
    ElementAt(src).state = -1;
    MoveCopySelection(500, 300, 0);
    ASSERT_EQ(gElementCount, src + 2);
    EXPECT_EQ(ElementAt(src).deleted, kElementDeletedUndoable);
    m.expect(ElementAt(src + 1));
  }
}

TEST_F(TransformTest, CopyLeavesMarkersAloneMoveMovesThem) {
  auto marker = [&](int16_t type, int32_t x) {
    ElementRecord r = Base(type);
    r.x1 = x, r.y1 = x;
    return Record(r);
  };
  marker(kElWorkZeroPoint, 100);
  marker(kElUnclampPosition, 200);
  marker(kElTechnology, 300);
  marker(kElAddTechnology, 400);
  marker(kElReferencePoint, 500);
  Line(0, 0, 10, 0);
  gWorkpieceZeroX = gWorkpieceZeroY = 100;
  gReferencePointX = gReferencePointY = 500;
  // The window before the move, set by hand so that the shift expected below has a known start.
  gViewXMin = 0, gViewXMax = 20000, gViewYMin = 0, gViewYMax = 32000;

  SetUndoPoint();
  SelectAll();
  const int32_t before = gElementCount;
  MoveCopySelection(50, 70, -1);
  // The five markers are selected as well but not copied, and the globals that mirror them keep
  // their values.
  EXPECT_EQ(gElementCount, before + 1);  // the line only
  EXPECT_EQ(ElementAt(before).type, kElLine);
  EXPECT_EQ(gWorkpieceZeroX, 100);
  EXPECT_EQ(gReferencePointX, 500);
  EXPECT_EQ(gUndoKind, 0);

  SetUndoPoint();
  // The copied line now lies below the new undo mark and is selected too.
  SelectAll();
  const int32_t start = gElementCount;
  MoveCopySelection(50, 70, 0);
  EXPECT_EQ(gElementCount - start, 7);  // five markers and both lines
  // The globals follow their marker records: 100 + 50 and 100 + 70.
  EXPECT_EQ(gWorkpieceZeroX, 150);
  EXPECT_EQ(gWorkpieceZeroY, 170);
  EXPECT_EQ(gReferencePointX, 550);
  // The window is measured from the zero point. When that moves right by 50, the left edge becomes
  // 0 - 50 and the right edge 20000 - 50 = 19950, so the sheet itself stays in place.
  EXPECT_EQ(gViewXMin, -50);
  EXPECT_EQ(gViewXMax, 19950);
  EXPECT_EQ(gViewYMin, -70);
  EXPECT_EQ(vhooks.frames, 1);
  EXPECT_EQ(gUndoKind, 1);

  // The move's undo brings the zero point and its window back.
  RestoreUndoPoint();
  EXPECT_EQ(gWorkpieceZeroX, 150 - 50);
  EXPECT_EQ(gViewXMin, 0);
}

TEST_F(TransformTest, CopyOfContourRenumbersMoveKeepsNumbers) {
  const int32_t first = Run(kElPolygon, {{0, 0}, {100, 0}, {100, 100}, {0, 0}});
  SetUndoPoint();
  int16_t error = 0;
  GenerateKontur(first, error);
  const int32_t kontur = ElementAt(gElementCount - 1).contourId;
  SetUndoPoint();
  SelectAll();
  // Even a copy with no offset is a new contour and gets a new number.
  MoveCopySelection(0, 0, -1);
  EXPECT_NE(ElementAt(gElementCount - 1).contourId, kontur);
  SetUndoPoint();
  SelectAll();
  // Takes other contours, such as the copy just made, out of the selection, so the last record
  // after the move comes from the original contour.
  for (int32_t i = 1; i < gUndoMark; ++i)
    if (ElementAt(i).contourId != kontur) ElementAt(i).state = 0;
  MoveCopySelection(10, 0, 0);
  EXPECT_EQ(ElementAt(gElementCount - 1).contourId, kontur);
}

TEST_F(TransformTest, SectionWindowCopiesIntoItsSectionAndRepaintsItself) {
  class SectionView final : public ViewHooks {
   public:
    void RedrawSurfSchnittView() override { ++redraws; }
    void RedrawDrawing() override { ++mainRedraws; }
    int redraws = 0, mainRedraws = 0;
  } section;
  ScopedPort<ViewHooks> scope(ViewHooksPort(), &section);
  class NewElements final : public GeometryViewHooks {
   public:
    void DrawNewSurfSchnittElements() override { ++painted; }
    // Returns no element, so a pick made in this test has to come from
    // gSurfSchnittSelectedElement.
    int32_t SelectedElement() override { return 0; }
    int painted = 0;
  } geometry;
  ScopedPort<GeometryViewHooks> gscope(GeometryViewPort(), &geometry);
  const int32_t line = Line(0, 0, 100, 0);
  // While this is -1, picks, new elements and repaints belong to the section window and not to the
  // main drawing.
  gSurfSchnittOpen = -1;
  gSurfSchnittSection = 4;
  gSurfSchnittSelectedElement = line;
  SetUndoPoint();
  SelectAll();
  MoveCopySelection(10, 0, -1);
  // The copy is assigned to the open section.
  EXPECT_EQ(ElementAt(gElementCount - 1).zoneSection, 4);
  EXPECT_EQ(geometry.painted, 1);
  SetUndoPoint();
  SelectPickedPartForMirror(0, 0);  // the section window's own pick
  EXPECT_EQ(ElementAt(line).state, -1);
  MirrorSelection(0, 0, 500);
  // A replacing mirror has to erase its sources, so the section view is redrawn as a whole. The
  // main drawing must stay untouched.
  EXPECT_EQ(section.redraws, 1);
  EXPECT_EQ(section.mainRedraws, 0);
  // The flag is global and would otherwise still say that the window is open.
  gSurfSchnittOpen = 0;
}

// ---- Rotation and polar copy ----

TEST_F(TransformTest, RotatePointAboutCentreTurnsCounterclockwise) {
  struct Case {
    int32_t cx, cy, x, y;
    float angle;
    int32_t ex, ey;
  };
  // The angles are rounded radians, so the results come out slightly off and must be rounded to
  // whole units. In the last case the offset (100, 0) from the centre turns to (0, 100), giving
  // (100, 200).
  for (const Case& c : {Case{0, 0, 1000, 0, 1.570796f, 0, 1000}, Case{0, 0, 1, 0, 3.141593f, -1, 0},
                        Case{100, 100, 200, 100, 1.570796f, 100, 200}}) {
    gRotateCentreX = c.cx, gRotateCentreY = c.cy;
    int32_t x = c.x, y = c.y;
    RotatePointAboutCentre(x, y, c.angle);
    EXPECT_EQ(x, c.ex);
    EXPECT_EQ(y, c.ey);
  }
}

TEST_F(TransformTest, RotationRulesByType) {
  gRotateCentreX = gRotateCentreY = 0;
  ElementRecord ellipse = Base(kElEllipse);
  // The centre is in x2 and y2, while x1 and y1 are the centre plus 300 and 200.
  ellipse.x2 = 1000, ellipse.y2 = 0, ellipse.x1 = 1300, ellipse.y1 = 200;
  const int32_t e = Record(ellipse);
  ElementRecord dim = Base(kElDimHorizontal);
  dim.x1 = 0, dim.y1 = 500, dim.x2 = 1000, dim.y2 = 0;
  const int32_t d = Record(dim);
  ElementRecord info = Base(kElInfoCreated);
  info.x1 = 700, info.y1 = 0;
  const int32_t i = Record(info);
  ElementRecord pic = Base(kElPicture);
  pic.x1 = 800, pic.y1 = 0;
  Record(pic);
  SetUndoPoint();
  SelectAll();
  // Hundredths of a degree: 9000 is a quarter turn, which takes (x, y) to (-y, x).
  gRotateAngle = 9000;
  RotateSelectionByInput();
  const int32_t n = gUndoMark;
  ASSERT_EQ(gElementCount, n + 4);
  const ElementRecord ce = ElementAt(n);
  EXPECT_EQ(ce.x2, 0);
  EXPECT_EQ(ce.y2, 1000);
  // The centre turns to (0, 1000) and the distances 300 and 200 are added again unturned: 0 + 300
  // and 1000 + 200.
  EXPECT_EQ(ce.x1, 300);
  EXPECT_EQ(ce.y1, 1200);
  const ElementRecord cd = ElementAt(n + 1);
  // A horizontal dimension cannot describe a turned one, so the copy becomes an aligned dimension,
  // which holds a full point of its line in angle1 and angle2.
  EXPECT_EQ(cd.type, kElDimAligned);
  EXPECT_EQ(cd.x1, 0);  // (0, 0) turned
  EXPECT_EQ(cd.y1, 0);
  EXPECT_EQ(cd.x2, 0);
  EXPECT_EQ(cd.y2, 1000);
  EXPECT_EQ(cd.angle1, -500.0f);  // the dimension-line point (0, 500) turned
  EXPECT_EQ(cd.angle2, 0.0f);
  // Info and picture records are replaced by copies like the others, but their position is not
  // turned.
  EXPECT_EQ(ElementAt(n + 2).x1, 700);
  EXPECT_EQ(ElementAt(n + 3).x1, 800);
  EXPECT_EQ(ElementAt(e).deleted, 1);
  EXPECT_EQ(ElementAt(d).deleted, 1);
  EXPECT_EQ(ElementAt(i).deleted, 1);
  EXPECT_EQ(gUndoKind, 1);
}

TEST_F(TransformTest, PolarCopyStepsAndCounts) {
  struct Case {
    int32_t count, angle, copies;
    float lastDegrees;
  };
  // A full circle is divided by 12 into steps of 30 degrees; the twelfth copy would lie on the
  // source, so 11 are made and the last is at 330. On 90 degrees the end is free, so 4 copies
  // reach it in steps of 22.5. Asking for 500 on 1 degree yields 100, the last still at 1 degree.
  for (const Case& c : {Case{12, 36000, 11, 330}, Case{4, 9000, 4, 90}, Case{500, 100, 100, 1}}) {
    SCOPED_TRACE(c.count);
    ResetCoreState();
    SizeRecordStoreBlocks();
    // Goes in after SizeRecordStoreBlocks and before the store opens, so that it opens with small
    // blocks and the copies cross block ends.
    gElementStore.blockLength = 8;
    OpenElementStore();
    ResetRecordTables();
    gRotateCentreX = gRotateCentreY = 0;
    Line(10000, 0, 20000, 0);
    // Selected along with the line but not copied; the counts in the table are for the line alone.
    ElementRecord info = Base(kElInfoToday);
    Record(info);
    SetUndoPoint();
    SelectAll();
    gRotateCopyCount = c.count;
    gRotateAngle = c.angle;
    CopySelectionPolar();
    EXPECT_EQ(gElementCount - gUndoMark, c.copies);
    const ElementRecord last = ElementAt(gElementCount - 1);
    // The source line starts on the positive x axis, so the direction of a copy's first point is
    // the angle it was turned by.
    const double degrees = std::atan2(last.y1, last.x1) * 180 / 3.141592653589793;
    // atan2 returns 330 degrees as -30, hence the 360. The limit of -0.5 leaves a tiny negative
    // value near 0 as it is.
    EXPECT_NEAR(degrees < -0.5 ? degrees + 360 : degrees, c.lastDegrees, 0.01);
    EXPECT_EQ(gUndoKind, 0);
    // The source is no longer selected after a polar copy.
    EXPECT_EQ(ElementAt(1).state, 0);
  }
}

TEST_F(TransformTest, PolarCopyOfContourNumbersEachStepApart) {
  const int32_t first = Run(kElPolygon, {{1000, 0}, {2000, 0}, {2000, 1000}, {1000, 0}});
  SetUndoPoint();
  int16_t error = 0;
  GenerateKontur(first, error);
  const int32_t kontur = ElementAt(gElementCount - 1).contourId;
  SetUndoPoint();
  SelectAll();
  gRotateCopyCount = 3;
  gRotateAngle = 9000;
  CopySelectionPolar();
  std::vector<int32_t> numbers;
  // The contour has three records and each step appends them together, so every third record
  // starts a new copy.
  for (int32_t i = gUndoMark; i < gElementCount; i += 3) {
    const int32_t k = ElementAt(i).contourId;
    EXPECT_EQ(ElementAt(i + 1).contourId, k);
    EXPECT_EQ(ElementAt(i + 2).contourId, k);
    EXPECT_NE(k, kontur);
    // Each step must differ from the source and from the earlier steps. One new number for the
    // whole operation would join the copies into one contour.
    for (const int32_t o : numbers) EXPECT_NE(o, k);
    numbers.push_back(k);
  }
  EXPECT_EQ(numbers.size(), 3u);
}

// ---- Drawing scale ----

TEST_F(TransformTest, ScaleDrawingByType) {
  // 301 * 2.5 = 752.5 becomes 753, which shows rounding instead of cutting off.
  const int32_t line = Line(100, 0, 301, 10);
  ElementRecord locked = Base(kElLine);
  // A record with pickLock set is neither scaled nor replaced, so five records give four new ones.
  locked.x1 = 100, locked.x2 = 200, locked.pickLock = 1;
  const int32_t l = Record(locked);
  const int32_t arc = Arc(0, 0, 100, 0.5f, 0.25f);
  ElementRecord stroke = Base(kElStrokeLabel);
  // The label's x2 scales with the drawing, 40 * 2.5 = 100, while y2 stays 7.
  stroke.x1 = 1, stroke.x2 = 40, stroke.y2 = 7;
  Record(stroke);
  ElementRecord zero = Base(kElWorkZeroPoint);
  zero.x1 = 100, zero.y1 = 200;
  Record(zero);
  SetUndoPoint();
  tview.scale = 2.5f;
  gMillScaleReal = 5, gMillScaleDrawing = 2;
  ScaleDrawing();
  const int32_t n = gUndoMark;
  ASSERT_EQ(gElementCount, n + 4);
  EXPECT_EQ(ElementAt(n).x1, 250);
  EXPECT_EQ(ElementAt(n).x2, 753);
  EXPECT_EQ(ElementAt(n).y2, 25);
  EXPECT_EQ(ElementAt(l).deleted, 0);
  EXPECT_EQ(ElementAt(l).x2, 200);
  // Scaling keeps directions, so the angles are compared exactly; the centre at 0 stays put.
  EXPECT_EQ(ElementAt(n + 1).angle1, 0.5f);
  EXPECT_EQ(ElementAt(n + 1).angle2, 0.25f);
  EXPECT_EQ(ElementAt(n + 1).x2, 0);
  EXPECT_EQ(ElementAt(n + 2).x1, 3);  // 2.5 rounds up
  EXPECT_EQ(ElementAt(n + 2).x2, 100);
  EXPECT_EQ(ElementAt(n + 2).y2, 7);
  EXPECT_EQ(gWorkpieceZeroX, 250);
  // The scaled zero point is (250, 500), and the window runs from its negative to the work area
  // minus it: 32000 - 500 = 31500 at the top.
  EXPECT_EQ(gViewXMin, -250);
  EXPECT_EQ(gViewXMax, 19750);
  EXPECT_EQ(gViewYMin, -500);
  EXPECT_EQ(gViewYMax, 31500);
  EXPECT_EQ(ElementAt(line).deleted, 1);
  EXPECT_EQ(ElementAt(arc).deleted, 1);
  // The factor is now contained in the coordinates. If it stayed at 2.5, the next call would scale
  // the drawing again.
  EXPECT_EQ(tview.scale, 1.0f);
  EXPECT_EQ(gMillScaleReal, 1.0f);
  EXPECT_EQ(gMillScaleDrawing, 1.0f);
  EXPECT_EQ(gUndoKind, 1);

  // At 1:1 nothing happens, not even an undo point.
  const int32_t mark = gUndoMark, count = gElementCount;
  ScaleDrawing();
  EXPECT_EQ(gUndoMark, mark);
  EXPECT_EQ(gElementCount, count);
}

// ---- Refused room ----

TEST_F(TransformTest, RefusedRoomLeavesTheDrawingAsItWasWithOneMessage) {
  struct Case {
    const char* name;
    std::function<void()> run;
    bool selects;  // the operation works on a selection made as the drawing commands make it
  };
  const std::vector<Case> cases = {
      {"mirror",
       [] {
         // The mirror commands have their own window selection, which also counts the elements to
         // be deleted, so it is part of what must be undone.
         SelectWindowForMirror(-100000, -100000, 100000, 100000, 0, 0);
         MirrorSelection(0, 0, 500);
       },
       false},
      {"mirror copy",
       [] {
         SelectWindowForMirror(-100000, -100000, 100000, 100000, -1, 1);
         MirrorSelection(-1, 1, 500);
       },
       false},
      {"move", [] { MoveCopySelection(10, 20, 0); }, true},
      {"copy", [] { MoveCopySelection(10, 20, -1); }, true},
      {"rotate", [] { RotateSelectionByInput(); }, true},
      {"polar copy", [] { CopySelectionPolar(); }, true},
      {"scale", [&] { ScaleDrawing(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetCoreState();
    ResetGeometryState();
    SizeRecordStoreBlocks();
    gElementStore.blockLength = 8;
    OpenElementStore();
    ResetRecordTables();
    // The case before has refused growth, and the drawing could not be built without allowing it
    // again.
    AllowGrowth();
    // The text first, in the second slot, the first one free again (its
    // text was deleted): a copy's text takes the first slot before the
    // store refuses the copies of its block.
    gTextTable[static_cast<size_t>(AllocTextSlot())] = "gelöscht";
    Text(kElStrokeLabel, 3, 3, "t");
    gTextTable[1].clear();
    // Text, lines and zero point fill records 1 to 12. Copies then fit into 13 to 15, and the
    // block starting at 16 is refused, so an operation fails with copies already appended.
    for (int k = 0; k < 10; ++k) Line(k * 10, 0, k * 10 + 5, 5);
    ElementRecord zero = Base(kElWorkZeroPoint);
    zero.x1 = 7;
    Record(zero);
    gWorkpieceZeroX = 7;
    SetUndoPoint();
    const std::vector<ElementRecord> before = Snapshot();
    const int32_t deleted = gDeletedElementCount, texts = gTextCount;
    const std::vector<std::string> textTable = gTextTable;
    if (c.selects) SelectAll();
    // Refused after building and after the snapshot, so the first growth to fail is the
    // operation's own.
    RefuseGrowth();
    ui.boxes.clear();
    // One set of values for the whole table; each operation reads the ones it needs.
    tview.scale = 2.0f;
    gRotateAngle = 4500;
    gRotateCopyCount = 4;
    c.run();
    const std::vector<ElementRecord> after = Snapshot();
    ASSERT_EQ(after.size(), before.size());
    for (size_t k = 0; k < after.size(); ++k) EXPECT_TRUE(SameGeometry(after[k], before[k])) << k;
    // The sources counted for deletion must be taken off again, or the count no longer fits the
    // restored records.
    EXPECT_EQ(gDeletedElementCount, deleted);
    EXPECT_EQ(gTextCount, texts);
    EXPECT_TRUE(gTextTable == textTable) << "a copy's text stays in slot 1: \"" << gTextTable[1] << "\"";
    // The zero point is among the elements, so an operation that shifted this global before the
    // failure must have put it back.
    EXPECT_EQ(gWorkpieceZeroX, 7);
    EXPECT_EQ(ui.boxes.size(), 1u);
  }
}

TEST_F(TransformTest, ReplacingTextWithFullTextTableIsRefused) {
  Line(0, 0, 10, 10);
  Text(kElStrokeLabel, 0, 0, "a");
  SetUndoPoint();
  const std::vector<ElementRecord> before = Snapshot();
  SelectAll();
  // This flag alone makes the text table count as full, without filling it. A copy may leave a
  // text out, but a move that did so would lose it, so the whole move is refused and the line
  // stays where it was too.
  gTextTableHasRoom = 0;
  ui.boxes.clear();
  MoveCopySelection(5, 5, 0);
  const std::vector<ElementRecord> after = Snapshot();
  ASSERT_EQ(after.size(), before.size());
  for (size_t k = 0; k < after.size(); ++k) EXPECT_TRUE(SameGeometry(after[k], before[k])) << k;
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Textspeicher voll !!");
}

// The zone routines are called once the zone copy is committed, with the
// zone ids and values of the operation.
TEST_F(TransformTest, ZoneCopiesCallTheirZoneRoutines) {
  // Stands in for the zone routines and writes each call down with its arguments, so order and
  // values can be compared as text.
  class RecordingZones final : public ZoneRoutines {
   public:
    void ShiftPlasticZoneSections(int16_t axis, int32_t zoneId, int32_t newZoneId, int32_t offset, int32_t length,
                                  int16_t& copy, int16_t& appended, int16_t& error) override {
      // The element count at the time of the call is written too; it shows that the copied zone is
      // already in the store.
      calls.push_back("shift " + std::to_string(axis) + " " + std::to_string(zoneId) + " " + std::to_string(newZoneId) +
                      " " + std::to_string(offset) + " " + std::to_string(length) + " " + std::to_string(copy) +
                      " at " + std::to_string(gElementCount));
      // The caller reads these two back through the references, so they are set to report nothing
      // appended and no failure.
      appended = 0, error = 0;
    }
    void CopyPlasticZoneSections(int32_t zoneId, int32_t newZoneId, int32_t dx, int32_t dy, int16_t& copy,
                                 int16_t& appended, int16_t& error) override {
      calls.push_back("copy " + std::to_string(zoneId) + " " + std::to_string(newZoneId) + " " + std::to_string(dx) +
                      " " + std::to_string(dy) + " " + std::to_string(copy));
      appended = 0, error = 0;
    }
    std::vector<std::string> calls;
  } zones;
  ScopedPort<ZoneRoutines> scope(ZoneRoutinesPort(), &zones);
  ElementRecord zone = Base(kElZoneRectangle);
  zone.x1 = 100, zone.y1 = 0, zone.x2 = 300, zone.y2 = 200, zone.zoneId = 4, zone.visible = 0;
  const int32_t z = Record(zone);
  // The highest zone number in use; the copy gets the next one, 5.
  gMaxZoneId = 4;
  SetUndoPoint();
  ElementAt(z).state = -1;
  int16_t error = 0, copy = -1;
  MirrorSelectedElements(0, 1000, error, copy);
  ASSERT_EQ(error, 0);
  const ElementRecord c = ElementAt(gElementCount - 1);
  EXPECT_EQ(c.x1, 1600);  // 2000 - (100 + 300): the far corner is the anchor now
  EXPECT_EQ(c.zoneId, 5);
  EXPECT_EQ(c.visible, 0);  // a zone keeps its pickable word
  SetUndoPoint();
  ResetAllElementStates();  // a copy leaves its sources selected
  ElementAt(gElementCount - 1).state = -1;
  MoveCopySelection(10, 20, 0);
  ASSERT_EQ(zones.calls.size(), 2u);
  // The offset 1500 is the way of the zone's corner from 100 to 1600, and 300 is its length in x.
  // With the source at z and the copy at z + 1, the count is z + 2.
  EXPECT_EQ(zones.calls[0], "shift 0 4 5 1500 300 -1 at " + std::to_string(z + 2));
  // A move keeps the zone's number, so old and new are both 5, and the last value 0 says that the
  // source is replaced.
  EXPECT_EQ(zones.calls[1], "copy 5 5 10 20 0");
}

TEST_F(TransformTest, ZoneInSelectionRefusedWhileZoneRoutinesAreMissing) {
  // This port stands for a program without zone routines. Sections of a copied zone could not
  // follow it, so one zone in the selection stops the whole copy, including the line.
  MissingZoneRoutines missing;
  ScopedPort<ZoneRoutines> zones(ZoneRoutinesPort(), &missing);
  Line(0, 0, 10, 10);
  ElementRecord zone = Base(kElZoneCircle);
  zone.x1 = 100, zone.x2 = 50, zone.zoneId = 3;
  Record(zone);
  SetUndoPoint();
  const std::vector<ElementRecord> before = Snapshot();
  SelectAll();
  ui.boxes.clear();
  MoveCopySelection(5, 5, -1);
  const std::vector<ElementRecord> after = Snapshot();
  ASSERT_EQ(after.size(), before.size());
  for (size_t k = 0; k < after.size(); ++k) EXPECT_TRUE(SameGeometry(after[k], before[k])) << k;
  // The refusal is reported once for the operation.
  EXPECT_EQ(ui.boxes.size(), 1u);
}

}  // namespace

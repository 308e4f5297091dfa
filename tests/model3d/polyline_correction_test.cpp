// The height correction of 3D polylines: the five modes on a run of four
// records, the current point from either record, a stretch without plan
// length, the profile editor's marks, drags and typed heights, and the
// dialogs' OK and Abbrechen.
#include <gtest/gtest.h>

#include "core/state.h"
#include "core/stores/undo_point.h"
#include "model3d/sections/polyline_correction.h"
#include "model3d/sections/polyline_height_dialogs.h"
#include "sections_fixture.h"

namespace {

class PolylineCorrectionTest : public ModelSectionTest {
 protected:
  // Points at x = 0, 1000, 2000, 3000, 5000 (y 0, z 0) as four 3D polygon records.
  void AddRun(int32_t y = 0) {
    const int32_t xs[5] = {0, 1000, 2000, 3000, 5000};
    first = gElementCount;
    for (int i = 0; i < 4; ++i) {
      ElementRecord r;
      r.type = kEl3DPolygon;
      r.layer = 1;
      r.visible = -1;
      r.runSeq = i + 1;
      r.x1 = xs[i], r.y1 = y, r.x2 = xs[i + 1], r.y2 = y;
      AppendElement(r);
    }
  }
  std::vector<int32_t> Heights() {
    std::vector<int32_t> z;
    for (const ElementRecord& r : Live(kEl3DPolygon, 0)) {
      if (z.empty()) z.push_back(r.z1);
      z.push_back(r.z2);
    }
    return z;
  }
  int32_t first = 0;
};

TEST_F(PolylineCorrectionTest, TheModesSpreadTheTypedHeightByPlanLength) {
  struct Case {
    int16_t mode;
    std::vector<int32_t> z;
  };
  const Case cases[] = {{0, {0, 0, 1000, 0, 0}},
                        {1, {0, 500, 1000, 0, 0}},
                        {2, {0, 0, 1000, 667, 0}},
                        {3, {0, 500, 1000, 667, 0}}};
  for (const Case& c : cases) {
    for (bool onEndingRecord : {true, false}) {
      gElementCount = 1;
      AddRun();
      // Point 2 is the second point of record 1 and the first point of record 2.
      const int32_t picked = onEndingRecord ? first + 1 : first + 2;
      ApplyHeightCorrection(picked, 2000, 0, c.mode, 1000);
      EXPECT_EQ(Heights(), c.z) << "mode " << c.mode;
      EXPECT_EQ(gUndoKind, kUndoDeletedAndAppended);
    }
  }
}

TEST_F(PolylineCorrectionTest, AtTheEndsTheRampModesSetOnlyThatPoint) {
  AddRun();
  ApplyHeightCorrection(first, 0, 0, kCorrectFromFirst, 700);
  EXPECT_EQ(Heights(), (std::vector<int32_t>{700, 0, 0, 0, 0}));
  ApplyHeightCorrection(gElementCount - 1, 5000, 0, kCorrectBothSides, 500);
  EXPECT_EQ(Heights(), (std::vector<int32_t>{700, 660, 620, 580, 500}));
  RestoreUndoPoint();
  EXPECT_EQ(Heights(), (std::vector<int32_t>{700, 0, 0, 0, 0}));
}

TEST_F(PolylineCorrectionTest, AStretchWithoutPlanLengthKeepsItsInnerHeights) {
  for (int i = 0; i < 3; ++i) {
    ElementRecord r;
    r.type = kEl3DPolygon;
    r.layer = 1;
    r.runSeq = i + 1;
    r.z1 = 10 * i, r.z2 = 10 * (i + 1);
    AppendElement(r);
  }
  ApplyHeightCorrection(3, 1, 1, kCorrectFromFirst, 900);
  EXPECT_EQ(Heights(), (std::vector<int32_t>{0, 10, 20, 900}));
}

TEST_F(PolylineCorrectionTest, TheProfileEditorMarksDragsAndTypesHeights) {
  AddRun();
  HeightProfileEditor e;
  ASSERT_TRUE(e.Load(first));
  e.Layout(1010, 400);  // 0.2 pixels per 1/100 mm of plan length, 100 mm high
  ASSERT_EQ(e.Pixels().size(), 5u);
  EXPECT_EQ(e.Pixels()[0].px, 5);
  EXPECT_EQ(e.Pixels()[4].px, 1005);
  EXPECT_EQ(e.ZeroLine(), 200);
  e.MouseMove(206, 201);  // near point 1 (x 205)
  EXPECT_EQ(e.Marked(), 1);
  e.MouseDown();
  EXPECT_TRUE(e.Dragging());
  EXPECT_FALSE(e.CanClose());
  e.MouseMove(206, 160);  // 40 pixels above the zero line: 10 mm
  EXPECT_EQ(e.FieldText(), "10.00");
  e.MouseDown();
  EXPECT_FALSE(e.Dragging());
  e.MouseMove(405, 200);
  e.MouseDown();
  EXPECT_TRUE(e.StartTyping(75));
  EXPECT_EQ(e.EnterValue("50.01"), 4368);
  EXPECT_EQ(e.EnterValue("12.30"), 0);
  EXPECT_EQ(e.Heights(), (std::vector<int32_t>{0, 1000, 1230, 0, 0}));
}

// The run's first and last points are dragged like any other: a click on
// the marked point starts the drag, the pointer's height is taken, a
// second click ends it.
TEST_F(PolylineCorrectionTest, TheProfileEditorDragsTheRunsEndPoints) {
  struct Case {
    const char* name;
    int32_t px;        // the point's column: 5 + plan length * 0.2
    int32_t dropY;     // 0.04 pixels per 1/100 mm about the zero line at 200
    std::vector<int32_t> heights;
  };
  const std::vector<Case> cases = {
      {"first point up 20 pixels: 5 mm", 5, 180, {500, 0, 0, 0, 0}},
      {"last point down 40 pixels: -10 mm", 1005, 240, {0, 0, 0, 0, -1000}},
  };
  AddRun();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeightProfileEditor e;
    ASSERT_TRUE(e.Load(first));
    e.Layout(1010, 400);
    e.MouseMove(c.px + 1, 199);
    ASSERT_EQ(e.Marked(), c.px == 5 ? 0 : 4);
    e.MouseDown();
    EXPECT_TRUE(e.Dragging());
    e.MouseMove(c.px + 1, c.dropY);
    e.MouseDown();
    EXPECT_FALSE(e.Dragging());
    EXPECT_EQ(e.Heights(), c.heights);
  }
}

TEST_F(PolylineCorrectionTest, TheDialogsWriteTheProfileOnOkAndNothingOnCancel) {
  AddRun();
  CadDialogs others;
  PolylineHeightDialogs dialogsInForce(others);
  DialogNumberField height{"", "", -320, 320, 0};
  dialogs.correction.mode = kCorrectProfile;
  dialogs.editProfile = [](HeightProfileEditor&) { return false; };
  const int32_t count = gElementCount;
  dialogsInForce.ShowFormInput3DPoly("Korrektur Z-Höhe", height, first, 0, 0);
  EXPECT_EQ(gElementCount, count);
  dialogs.editProfile = [](HeightProfileEditor& e) {
    e.Layout(1010, 400);
    e.MouseMove(205, 200);
    e.MouseDown();
    e.StartTyping(107);
    e.EnterValue("-5");
    return true;
  };
  dialogsInForce.ShowFormInput3DPoly("Korrektur Z-Höhe", height, first, 0, 0);
  EXPECT_EQ(Heights(), (std::vector<int32_t>{0, -500, 0, 0, 0}));
  // The option chosen stays for the next opening.
  dialogs.correctionConfirmed = false;
  dialogsInForce.ShowFormInput3DPoly("Korrektur Z-Höhe", height, gElementCount - 1, 5000, 0);
  EXPECT_EQ(dialogs.calls.back(), "frmInput3DPoly mode 4");
}

}  // namespace

// The ruler, grid and snap dialog: which changes repaint, the steps put in
// force by the view, construction snap and the hover search, the range check
// and the window's fields.
#include <QCheckBox>
#include <QGroupBox>
#include <gtest/gtest.h>

#include "drawing/mainwindow/state.h"
#include "drawing/ports.h"
#include "drawing/ui/frm_raster.h"
#include "drawing/view_dialogs/grid_dialog.h"
#include "drawing_fixture.h"
#include "overview_fixture.h"
#include "platform_qt/controls/numeric_edit.h"

namespace {

// Stands in for the drawing side of ApplyGridDialog. The getters answer from the public fields a
// test sets, and SetSteps and SetPickFlags write back into them. The timer, panel, highlight and
// refresh calls are appended to one string, so a test checks their order as well as their
// presence. Repaint is counted apart and does not show in the log.
class RecordingTarget final : public GridTarget {
 public:
  bool HasRuler() const override { return ruler; }
  GridSteps Steps() const override { return steps; }
  void SetSteps(const GridSteps& s) override { steps = s; }
  bool AtFullView() const override { return fullView; }
  int32_t ActiveCommand() const override { return command; }
  int16_t PickKind() const override { return pickKind; }
  int16_t PickFlags() const override { return pickFlags; }
  void SetPickFlags(int16_t f) override { pickFlags = f; }
  int32_t SelectedElement() const override { return selected; }
  void SetHoverTimerEnabled(bool on) override { log += on ? "timer on;" : "timer off;"; }
  void HideInfoPanel() override { log += "panel off;"; }
  void Highlight(int16_t flag) override { log += "highlight " + std::to_string(flag) + ";"; }
  void Repaint() override { ++repaints; }
  void RefreshPicture() override { log += "refresh;"; }
  void RepaintCovered() override {}

  bool ruler = true, fullView = true;
  // Steps are held in hundredths of the value shown in the dialog: 100 is shown as 1, and a field
  // of 2.5 comes back as 250.
  GridSteps steps{1000, 100, 1000, 500, 1000, 1000};
  int32_t command = 0, selected = 0;
  int16_t pickKind = 0, pickFlags = 0;
  int repaints = 0;
  std::string log;
};

class RecordingSnapState final : public DrawingAreaHost {
 public:
  void ShowConstructionSnapState() override { ++shows; }
  int shows = 0;
};

class FrmRasterTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    ResetMainWindowState();
  }
  void TearDown() override {
    ResetMainWindowState();
    DrawingTest::TearDown();
  }
  // Reads gGridFlags and target as they stand at the call, so a test has to set both before
  // loading and then changes only the values it is about.
  GridDialogValues Loaded() { return LoadGridDialog(target); }
  RecordingTarget target;
  RecordingSnapState snap;
  // Declared after snap and therefore destroyed before it, so the port does not outlive the object
  // it points to.
  ScopedPort<DrawingAreaHost> snapScope{DrawingAreaHostPort(), &snap};
};

TEST_F(FrmRasterTest, OnlyGridRulerAndGridStepsRepaint) {
  struct Case {
    const char* what;
    // -1 switches no box, and likewise changes no field below, so a case differs from the loaded
    // state in one place at most.
    int check = -1;     // the box switched
    int field = -1;     // the field changed
    int repaints;
  } cases[] = {
      {"nothing", -1, -1, 0}, {"snap", 0, -1, 0}, {"grid", 1, -1, 1},  {"ruler", 2, -1, 1},
      {"snap table", -1, 0, 0}, {"snap zoomed", -1, 1, 0}, {"grid table", -1, 2, 1}, {"grid zoomed", -1, 3, 1},
  };
  for (const Case& c : cases) {
    gGridFlags = 0;
    // ApplyGridDialog stores accepted steps in target; without this reset a case would start from
    // the values an earlier one left.
    target.steps = {1000, 100, 1000, 500, 1000, 1000};
    target.repaints = 0;
    GridDialogValues v = Loaded();
    if (c.check >= 0) v.checks[static_cast<size_t>(c.check)] = true;
    // 1.5 more is 150 in the stored step, for example 100 to 250 for the zoomed snap, which stays
    // inside the allowed range. The grid steps cause a repaint even though the grid is switched
    // off here.
    if (c.field >= 0) v.fields[static_cast<size_t>(c.field)] += 1.5;
    EXPECT_EQ(ApplyGridDialog(v, target), -1) << c.what;
    EXPECT_EQ(target.repaints, c.repaints) << c.what;
  }
  // The snap display is refreshed once for each of the eight accepted dialogs, including the one
  // that changed nothing.
  EXPECT_EQ(snap.shows, 8);
}

TEST_F(FrmRasterTest, SwitchesKeepBitFourAndStepsRoundToEven) {
  // The four boxes together make up the value 15. The bit worth 16 has no box and must come
  // through as it was: 16 becomes 16 + 15 = 31, and 0 becomes 15.
  for (auto [before, after] : {std::pair<int16_t, int16_t>{16, 31}, std::pair<int16_t, int16_t>{0, 15}}) {
    gGridFlags = before;
    GridDialogValues v = Loaded();
    v.checks = {true, true, true, true};
    // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true ties and go to the even
    // neighbours 12 and 38; rounding half up would make the first 13. 300 is the upper limit and
    // still accepted.
    v.fields = {0.125, 0.375, 10, 300};
    ASSERT_EQ(ApplyGridDialog(v, target), -1);
    EXPECT_EQ(gGridFlags, after);
    EXPECT_EQ(target.steps.snapTable, 12);
    EXPECT_EQ(target.steps.snapZoomed, 38);
    EXPECT_EQ(target.steps.gridTable, 1000);
    EXPECT_EQ(target.steps.gridZoomed, 30000);
  }
}

TEST_F(FrmRasterTest, TheViewChoosesTheStepsInUse) {
  for (bool full : {true, false}) {
    target.fullView = full;
    GridDialogValues v = Loaded();
    v.fields = {1, 2, 3, 4};
    ApplyGridDialog(v, target);
    // Full view takes the table steps, a zoomed view the zoomed ones. All four fields differ, so
    // taking the wrong one shows up in the number.
    EXPECT_EQ(target.steps.snapInUse, full ? 100 : 200);
    EXPECT_EQ(target.steps.gridInUse, full ? 300 : 400);
  }
}

// Value 1 in the pick flags marks the hover search as running. Switching on starts the timer only
// if that value is not yet set. Switching off takes the flags from 5 to 0 and, with an element
// selected, also hides the panel and drops the highlight. While a command is active the pick flags
// stay as they are.
TEST_F(FrmRasterTest, ConstructionSnapAndTheHoverSearch) {
  struct Case {
    const char* what;
    int16_t flagsBefore;
    int32_t command;
    int16_t pickKind, pickFlags;
    int32_t selected;
    int16_t pickFlagsAfter;
    const char* log;
  } cases[] = {
      {"on", 0, 0, 0, 0, 0, 1, "timer on;refresh;"},
      {"on, search running", 0, 0, 0, 1, 0, 1, "refresh;"},
      {"on in the plot window", 0, 1999, 0, 0, 0, 0, ""},
      {"off", 8, 0, 0, 1, 0, 0, "timer off;refresh;"},
      {"off with a highlight", 8, 0, 0, 5, 42, 0, "timer off;panel off;highlight 0;refresh;"},
      {"off while a command picks", 8, 0, 3, 5, 42, 5, "refresh;"},
  };
  for (const Case& c : cases) {
    gGridFlags = c.flagsBefore;
    target.command = c.command;
    target.pickKind = c.pickKind;
    target.pickFlags = c.pickFlags;
    target.selected = c.selected;
    target.log.clear();
    GridDialogValues v = Loaded();
    v.checks[3] = !v.checks[3];
    ApplyGridDialog(v, target);
    // The switch itself is stored in all cases, even where the hover search is left alone.
    EXPECT_EQ(gGridFlags & 8, c.flagsBefore == 8 ? 0 : 8) << c.what;
    EXPECT_EQ(target.pickFlags, c.pickFlagsAfter) << c.what;
    EXPECT_EQ(target.log, c.log) << c.what;
  }
}

TEST_F(FrmRasterTest, FieldOutOfRangeIsRefusedAndNothingStored) {
  gGridFlags = 0;
  GridDialogValues v = Loaded();
  v.checks[1] = true;
  // Both 0 and 400 are out of range, but only the first is reported: the result is its index, 1,
  // and a single box appears.
  v.fields = {1, 0, 400, 2};
  EXPECT_EQ(ApplyGridDialog(v, target), 1);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Zahleneingabe liegt außerhalb\ndes gültigen Bereichs !");
  EXPECT_EQ(ui.boxes[0].flags, 48);
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
  // The grid box was switched on and the first field is valid, yet neither may be kept: the range
  // check has to finish before anything is stored.
  EXPECT_EQ(gGridFlags, 0);
  EXPECT_EQ(target.steps.snapZoomed, 100);
  EXPECT_EQ(snap.shows, 0);
  // Both limits belong to the range.
  for (auto [value, ok] : {std::pair{0.01, true}, std::pair{300.0, true}, std::pair{0.0099, false},
                           std::pair{300.01, false}})
    EXPECT_EQ(GridFieldInRange(value), ok) << value;
}

TEST_F(FrmRasterTest, MainWindowStepsAndTheWindowsFields) {
  gGridFlags = 2 | 8;
  gSnapStepTable = 1000;
  gSnapStepZoomed = 125;
  gGridStepTable = 2000;
  gGridStepZoomed = 500;
  // A view scale that differs from the full-view scale counts as zoomed, which decides the steps
  // that OK puts in force.
  gViewScale = 2;
  gFullViewScale = 1;
  frmRaster dialog;
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Lineal-Raster-Fang");
  EXPECT_EQ(dialog.Frame1[3]->title().toStdString(), "Konstruktionsfang");
  EXPECT_DOUBLE_EQ(dialog.sidbEdit1[1]->Value(), 1.25);
  EXPECT_DOUBLE_EQ(dialog.sidbEdit1[2]->Value(), 20);
  EXPECT_FALSE(dialog.Check1[0]->isChecked());
  EXPECT_TRUE(dialog.Check1[1]->isChecked());
  EXPECT_TRUE(dialog.Check1[3]->isChecked());
  EXPECT_TRUE(dialog.Check1[2]->isEnabled());
  // Opened while zoomed: OK puts the zoomed steps in force.
  dialog.sidbEdit1[3]->setText("7,5");
  // Index 0 is OK. The comma is read as a decimal sign, so 7,5 is stored as 750. The zoomed snap
  // step comes into force as well, although its field was not edited.
  dialog.Command1_Click(0);
  EXPECT_EQ(gGridStepZoomed, 750);
  EXPECT_EQ(gGridStepActive, 750);
  EXPECT_EQ(gSnapStep, 125);
  EXPECT_FALSE(dialog.isVisible());
  // Out of range: refused, the value stays and the window stays open.
  frmRaster again;
  again.sidbEdit1[0]->setText("0");
  again.Command1_Click(0);
  EXPECT_EQ(gSnapStepTable, 1000);
  // This is the only box of the whole test, so the first OK raised none.
  EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(FrmRasterTest, CancelLeavesEverythingAsItWas) {
  gGridFlags = 2;
  gGridStepTable = 2000;
  frmRaster dialog;
  dialog.Check1[0]->setChecked(true);
  dialog.sidbEdit1[2]->setText("5");
  // Index 1 cancels. Both edits are valid, so only the button keeps them from being stored.
  dialog.Command1_Click(1);
  EXPECT_EQ(gGridFlags, 2);
  EXPECT_EQ(gGridStepTable, 2000);
}

}  // namespace

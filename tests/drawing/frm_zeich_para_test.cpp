// The drawing-area format dialog (rows, the same format, machine type 7,
// Speichern) and the simulation's view-range dialog (decimal point or comma).
#include <QComboBox>
#include <QLineEdit>
#include <filesystem>
#include <gtest/gtest.h>

#include <QPushButton>

#include "drawing/display/view_window.h"
#include "drawing/mainwindow/state.h"
#include "drawing/ui/frm_zeich_para.h"
#include "drawing/view_dialogs/format_dialogs.h"
#include "drawing_fixture.h"
#include "overview_fixture.h"
#include "files/ports.h"
#include "startup/state.h"

namespace {

// The tests take the number of full-view set-ups as the number of times the drawing area was
// repainted.
class CountingFileHooks final : public DrawingFileHooks {
 public:
  void InitDrawFrameFullView() override { ++views; }
  int views = 0;
};

// The busy calls are summed, +1 for on and -1 for off, so 0 at the end means the pointer was
// released as often as it was set.
class RecordingFormatHost final : public FormatDialogHost {
 public:
  void HideDialog() override { ++hides; }
  void SetBusyPointer(bool busy) override { busy_ += busy ? 1 : -1; }
  int hides = 0, busy_ = 0;
};

class FrmZeichParaTest : public DrawingTest {
 protected:
  // The INI folders are created but the files are not, so a settings file can only come from the
  // code under test. Main window mode 1 is the one in which a new format is shown; a test that
  // needs the other sets it itself.
  void SetUp() override {
    DrawingTest::SetUp();
    ResetMainWindowState();
    gMainWindowMode = 1;
    gUserIniPath = folders.user() + "/talvo75.ini";
    gCommonIniPath = folders.common() + "/talvo75.ini";
    std::filesystem::create_directories(folders.user());
    std::filesystem::create_directories(folders.common());
  }
  void TearDown() override {
    gUserIniPath.clear();
    gCommonIniPath.clear();
    ResetMainWindowState();
    DrawingTest::TearDown();
  }
  // Stays true once a file has been written, so checks that nothing was saved must come before the
  // first save of a test.
  bool SettingsWritten() const { return std::filesystem::exists(gUserIniPath); }
  CountingFileHooks hooks;
  ScopedPort<DrawingFileHooks> hooksScope{FileHooksPort(), &hooks};
  RecordingFormatHost host;
};

TEST_F(FrmZeichParaTest, RowsAndMachineTypes) {
  // The list has no row for type 7, which is shown as row 1. Higher types therefore sit one row
  // lower, 8 in row 7 and 12 in row 11, and no row leads back to type 7.
  const std::pair<int16_t, int> cases[] = {{0, 0}, {6, 6}, {7, 1}, {8, 7}, {12, 11}};
  for (auto [type, row] : cases) EXPECT_EQ(FormatRowOfMachineType(type), row) << type;
  EXPECT_EQ(MachineTypeOfFormatRow(7), 8);
  EXPECT_EQ(MachineTypeOfFormatRow(6), 6);
  EXPECT_EQ(MachineTypeOfFormatRow(11), 12);
}

TEST_F(FrmZeichParaTest, SameFormatChangesAndWritesNothing) {
  gMachineType = 3;
  gWorkAreaWidth = 1;  // would be reset by a change
  // Even Speichern writes nothing when the chosen row is already in force.
  for (bool save : {false, true}) {
    EXPECT_FALSE(ApplyDrawingAreaFormat(3, save, host));
    EXPECT_EQ(gWorkAreaWidth, 1);
    EXPECT_EQ(hooks.views, 0) << "no repaint";
    EXPECT_FALSE(SettingsWritten());
  }
}

TEST_F(FrmZeichParaTest, NewFormatSetsTheWorkAreaAndSpeichernWrites) {
  gMachineType = gSavedMachineType = 1;
  EXPECT_TRUE(ApplyDrawingAreaFormat(7, false, host));
  EXPECT_EQ(gMachineType, 8);
  EXPECT_EQ(gSavedMachineType, 1) << "OK saves no format";
  // Row 7 is type 8, listed as 2000 x 3000; the width is kept in hundredths, hence 200000.
  EXPECT_EQ(gWorkAreaWidth, 200000);
  EXPECT_EQ(gSnapStepTable, 10000);
  EXPECT_EQ(hooks.views, 1);
  EXPECT_EQ(host.hides, 1);
  EXPECT_EQ(host.busy_, 0);
  EXPECT_FALSE(SettingsWritten());
  EXPECT_TRUE(ApplyDrawingAreaFormat(2, true, host));
  EXPECT_TRUE(SettingsWritten());
  EXPECT_EQ(gSavedMachineType, 2) << "Speichern makes it the saved format";
  // In the CNC editor the work area changes but nothing is shown.
  gMainWindowMode = 2;
  EXPECT_TRUE(ApplyDrawingAreaFormat(4, false, host));
  EXPECT_EQ(gWorkAreaWidth, 62000);
  // Still the two views of the earlier changes.
  EXPECT_EQ(hooks.views, 2);
}

TEST_F(FrmZeichParaTest, MachineTypeSevenStaysUntilOkOrSpeichern) {
  gMachineType = 7;
  // Derives the work area from gMachineType, so the type has to be set first.
  SetWorkAreaByMachineType();
  {
    frmZeichPara dialog;
    EXPECT_EQ(dialog.Combo1->currentIndex(), 1);
    EXPECT_EQ(dialog.Combo1->count(), 12);
    EXPECT_EQ(dialog.Combo1->itemText(7).toStdString(), "2000 x 3000");
    dialog.Command3_Click();
    EXPECT_EQ(gMachineType, 7) << "Abbrechen keeps type 7";
  }
  {
    frmZeichPara dialog;
    // OK takes the row on display, so type 7 turns into type 1 although nothing was chosen.
    dialog.Command1_Click();  // row 1 as shown
    EXPECT_EQ(gMachineType, 1);
    EXPECT_EQ(gWorkAreaWidth, 26000);
    EXPECT_EQ(hooks.views, 1);
    EXPECT_FALSE(SettingsWritten());
  }
  // Speichern takes the chosen row as OK does and writes it.
  frmZeichPara saving;
  saving.Combo1->setCurrentIndex(4);
  // Goes through the button's own signal rather than calling the handler, so the connection is
  // tested too.
  saving.Command2->click();
  EXPECT_EQ(gWorkAreaWidth, 62000);
  EXPECT_EQ(hooks.views, 2);
  EXPECT_TRUE(SettingsWritten());
}

TEST_F(FrmZeichParaTest, ViewRangeTextsAndValues) {
  EXPECT_EQ(ViewRangeText(320), "3.2");
  EXPECT_EQ(ViewRangeText(10600), "106");
  EXPECT_EQ(ViewRangeText(-50), "-0.5");
  // The expected values match adding a half and then cutting toward zero: 1234.5 gives 1235, while
  // -123.4 gives -122. Text without a number, and empty text, gives 0.
  const std::pair<const char*, int32_t> cases[] = {{"3,2", 320},   {"3.2", 320},       {"12.345", 1235},
                                                   {"-1.234", -122}, {"abc", 0},         {"", 0},
                                                   {"  7", 700},    {"1,5", 150}};
  for (auto [text, value] : cases) EXPECT_EQ(ViewRangeValue(text), value) << text;
}

TEST_F(FrmZeichParaTest, ViewRangeDialogShowsAndStoresTheRange) {
  // Set before the work area, since the view ranges are worked out in that call.
  gSimZeroPoint = {2000, 2000, 6000};
  gMachineType = 0;
  SetWorkAreaByMachineType();
  EXPECT_EQ(gSimViewXFrom, -2000);
  EXPECT_EQ(gSimViewXTo, 18000);
  EXPECT_EQ(gSimViewYTo, 30000);
  EXPECT_EQ(gSimViewZTo, 6000);
  EXPECT_EQ(gSimViewZFrom, -4600);
  {
    frmAnsicht dialog;
    // The fields run from and to for X, Y and Z in turn: 0 is X from, 3 is Y to and 5 is Z to.
    EXPECT_EQ(dialog.Text1[0]->text().toStdString(), "-20");
    EXPECT_EQ(dialog.Text1[5]->text().toStdString(), "60");
    dialog.Text1[0]->setText("3,2");
    dialog.comCancel_Click();
    EXPECT_EQ(gSimViewXFrom, -2000);
  }
  // OK and Speichern must both store the range; different X values show that the second pass
  // really wrote.
  for (int save = 0; save < 2; ++save) {
    frmAnsicht dialog;
    dialog.Text1[0]->setText(save ? "4.5" : "3,2");
    // Unreadable text is not refused but stored as 0, while the untouched X end keeps its 18000.
    dialog.Text1[3]->setText("x");
    if (save) dialog.comSave_Click();
    else dialog.comOK_Click();
    EXPECT_EQ(gSimViewXFrom, save ? 450 : 320);
    EXPECT_EQ(gSimViewYTo, 0);
    EXPECT_EQ(gSimViewXTo, 18000);
  }
}

}  // namespace

// Tool measurement on the lathe: the offsets of both axes, the refusal
// without a tool in the spindle, and the measurement dialog with the manual
// control state set directly.
#include <gtest/gtest.h>


#include "core/mode_state.h"
#include "core/services/ui_services.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/tool_measure.h"
#include "machine/state.h"
#include "machine/toolchange/tool_change.h"
#include "link_fixture.h"
#include "machine/ui/frm_tool_measure.h"
#include "support/recording_ui.h"

namespace {

class ToolMeasureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetStartupState();
    ResetManualControlState();
    gZarnMachinePos = {12000, 0, -1500, 0, 0};
    gActiveTool = 3;
    gToolTable[3] = {-1, 111, 222, 333};
  }
  void TearDown() override {
    ResetManualControlState();
    ResetStartupState();
  }
};

TEST_F(ToolMeasureTest, OffsetOfEachAxisAndToolKind) {
  struct Case {
    int16_t axis;
    double m, s;
    bool sized;
    int32_t machineX, machineZ, offset;
  };
  const Case cases[] = {
      // X: machine Z plus the stock radius (plus the drill's radius).
      {0, 20.00, 0, false, 0, -1500, -500},
      {0, 20.00, 8.00, true, 0, -1500, -100},
      {0, 20.00, 8.00, false, 0, -1500, -500},  // the size counts only for a drill
      // Z: machine X minus the stock length (minus half the parting width).
      {1, 50.00, 3.00, true, 12000, 0, 6850},
      {1, 50.00, 0, false, 12000, 0, 7000},
      // Halves go upward: 0.01 * 50 = 0.5 -> 1; -0.01 * 50 = -0.5 -> 0.
      {0, 0.01, 0, false, 0, 0, 1},
      {0, -0.01, 0, false, 0, 0, 0},
      {1, -9999.99, 0, false, 0, 0, 999999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.axis << " " << c.m << " " << c.s);
    EXPECT_EQ(ToolMeasureOffset({c.axis, c.m, c.s, c.sized}, c.machineX, c.machineZ), c.offset);
  }
}

TEST_F(ToolMeasureTest, AHandChangeOnTheLatheMovesZeroZByTheMeasuringBaseSetting) {
  // A tool 300 longer than the reference one: measured from the machine zero
  // point the zero point goes up by it, from the tool reference point down.
  RecordingManualView view;
  InstallZarnManualView(&view);
  for (const int16_t base : {int16_t{0}, int16_t{1}}) {
    ResetStartupState();
    ResetManualControlState();
    gMachineIsLathe = 1;
    gToolMeasureMode = base;
    gToolTable[2] = {0, 50, 500, 0};
    gToolReferenceLength = 200;
    gToolReferencePending = 0;
    gZeroPointTable[1].z = 1000;
    int16_t err = -1;
    SelectToolForManualChange(2, err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(gZeroPointTable[1].z, base == 1 ? 1300 : 700) << "base " << base;
  }
  InstallZarnManualView(nullptr);
}

TEST_F(ToolMeasureTest, StoresIntoTheActiveToolOnly) {
  EXPECT_TRUE(StoreToolMeasurement({0, 20.00, 0, false}));
  EXPECT_EQ(gToolTable[3].length, -500);
  EXPECT_EQ(gToolTable[3].radius, 111);
  EXPECT_TRUE(StoreToolMeasurement({1, 50.00, 3.00, true}));
  EXPECT_EQ(gToolTable[3].radius, 6850);
  EXPECT_EQ(gToolTable[3].uPosition, 333);
  // No tool in the spindle: entry 0, the state without a tool, takes the
  // value; its tool-change routine stays.
  gActiveTool = 0;
  gToolTable[0] = {-1, 5, 6, 7};
  EXPECT_TRUE(StoreToolMeasurement({0, 20.00, 0, false}));
  EXPECT_EQ(gToolTable[0].length, -500);
  EXPECT_EQ(gToolTable[0].routineStart, -1);
  EXPECT_EQ(gToolTable[0].radius, 5);
  EXPECT_EQ(gToolTable[3].radius, 6850);
}

class FrmToolMeasureTest : public ToolMeasureTest {
 protected:
  void SetUp() override {
    ToolMeasureTest::SetUp();
  }
  RecordingUi ui;
};

TEST_F(FrmToolMeasureTest, AxisXTakesTheStockDiameter) {
  gToolMeasureAxis = 0;
  frmToolMeasure w(nullptr);
  w.show();
  EXPECT_EQ(w.windowTitle(), "Werkzeug-Vermessung");
  EXPECT_EQ(w.Frame1->title(), "Vermessung X-Achse");
  EXPECT_EQ(w.chkToolType->text(), "Werkzeug ist ein Bohrer");
  EXPECT_EQ(w.Label1[1]->text(), "Durchmesser des Rohteils :");
  EXPECT_EQ(w.Label2->text(), "Aktuelle Position X-Achse wird übernommen");
  EXPECT_FALSE(w.sidbToolSize->isEnabled());
  w.sidbMeasureValue->setText("20,00");
  w.Command1[0]->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(gToolTable[3].length, -500);
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(FrmToolMeasureTest, AxisZOpensAnewWithItsCaptionsAndADisabledSizeField) {
  gToolMeasureAxis = 1;
  frmToolMeasure w(nullptr);
  w.show();
  EXPECT_EQ(w.Frame1->title(), "Vermessung Z-Achse");
  EXPECT_EQ(w.Label1[0]->text(), "Breite des Abstech-/ Einstechstahls :");
  EXPECT_EQ(w.sidbMeasureValue->text(), "0.00");
  EXPECT_EQ(w.sidbToolSize->text(), "0.00");
  EXPECT_FALSE(w.sidbToolSize->isEnabled());
  EXPECT_FALSE(w.Label1[0]->isEnabled());
  w.chkToolType->click();
  EXPECT_TRUE(w.sidbToolSize->isEnabled());
  EXPECT_TRUE(w.lblUnit[0]->isEnabled());
  w.sidbMeasureValue->setText("50");
  w.sidbToolSize->setText("3");
  w.Command1[0]->click();
  EXPECT_EQ(gToolTable[3].radius, 6850);
}

TEST_F(FrmToolMeasureTest, CancelStoresNothing) {
  frmToolMeasure w(nullptr);
  w.show();
  w.sidbMeasureValue->setText("20");
  w.Command1[1]->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(gToolTable[3].length, 222);
}

TEST_F(FrmToolMeasureTest, WithoutAToolEntryZeroTakesTheValue) {
  gActiveTool = 0;
  frmToolMeasure w(nullptr);
  w.show();
  w.sidbMeasureValue->setText("20");
  w.Command1[0]->click();
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(gToolTable[0].length, -500);
  EXPECT_EQ(gToolTable[3].length, 222);
}

}  // namespace

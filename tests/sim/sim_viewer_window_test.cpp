// The viewer window and its workpiece dialog, and the speed and zero-point
// dialogs as widgets. ZARN_LOOK_MS keeps each window on screen that long (to
// look at it under a real display).
#include <QApplication>
#include <QElapsedTimer>
#include <cstdlib>

#include "files/state.h"
#include "sim/sim_settings.h"
#include "sim/state.h"
#include "sim/ui/frm_gl_simulation.h"
#include "sim/ui/frm_sim_speed.h"
#include "sim/ui/frm_sim_wnp.h"
#include "sim/viewer.h"
#include "startup/state.h"
#include <gtest/gtest.h>

#include "sim_fixture.h"

namespace {

void Look() {
  const char* ms = std::getenv("ZARN_LOOK_MS");
  const int wait = ms ? std::atoi(ms) : 0;
  QElapsedTimer t;
  t.start();
  do QApplication::processEvents(); while (t.elapsed() < wait);
}

class SimViewerWindowTest : public ViewerStateTest {
 protected:
};

TEST_F(SimViewerWindowTest, AnEmptyMagazineLeavesTheToolListEmpty) {
  gStockOuterRadius = 2000;
  frmGlSimulation window(nullptr);
  window.show();
  Look();
  EXPECT_EQ(window.windowTitle().toStdString(), "Simulation OpenGL Radeza");
  EXPECT_EQ(window.cboTool->count(), 0);
  EXPECT_EQ(gViewerOpen, -1);
  EXPECT_EQ(gViewerTurningTool.lengthR1, 5);  // the default tool
  EXPECT_FALSE(window.YPos->isVisible());
  window.close();
  EXPECT_EQ(gViewerOpen, 0);
}

TEST_F(SimViewerWindowTest, MillingWindowListsAndDrawsItsTools) {
  gViewerMillingMode = -1;
  gMillingTools[2].name = "Fräser 6";
  gMillingTools[2].diameter = 6;
  gMillingTools[2].tipDiameter = 6;
  gMillingTools[2].shankDiameter = 6;
  gMillingTools[2].length = 50;
  gMillingTools[2].cuttingLength = 15;
  gMillingTools[2].freeLength = 20;
  gMillingTools[2].clampLength = 30;
  gViewerWorkpiece = {0, 100, 80, 20, 50, 50, 0, 0, 0, 0, 0.07};
  frmGlSimulation window(nullptr);
  window.show();
  Look();
  ASSERT_EQ(window.cboTool->count(), 1);
  EXPECT_EQ(window.cboTool->itemText(0).toStdString(), "T2  Fräser 6");
  EXPECT_EQ(gViewerMillingTool.diameter, 6);
  {
    frmGlWorkpieceSize dialog(*window.viewer, &window);
    dialog.show();
    Look();
    dialog.sidbWorkZero[0]->setText("12.346");
    dialog.Command1_Click();
  }
  EXPECT_EQ(gSimZeroX, 1235);
  EXPECT_DOUBLE_EQ(gViewerWorkpiece[10], 0.06);  // sqrt(100 x 80 / 2,000,000), cut
}

TEST_F(SimViewerWindowTest, TheWorkpieceDialogWithTheViewerClosedStillMovesTheZero) {
  gViewerMillingMode = -1;
  gToolChangerOn = -1;
  WireframeMillSim viewer(nullptr);
  frmGlWorkpieceSize dialog(viewer, nullptr);
  ASSERT_EQ(dialog.Combo1->count(), 1);
  EXPECT_EQ(dialog.Combo1->itemText(0).toStdString(), "Automatisch");
  EXPECT_FALSE(dialog.Combo1->isEnabled());
  dialog.sidbWorkZero[1]->setText("7.5");
  dialog.Command1_Click();
  EXPECT_EQ(gSimZeroY, 750);
}

TEST_F(SimViewerWindowTest, SpeedAndZeroDialogsShow) {
  frmSimSpeed speed([] {}, nullptr);
  speed.show();
  Look();
  speed.close();
  frmSimWNP zero([] {}, nullptr);
  zero.show();
  Look();
  zero.close();
  SUCCEED();
}

}  // namespace

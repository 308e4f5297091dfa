// The viewer window and its workpiece dialog, and the speed and zero-point
// dialogs as widgets. ZARN_LOOK_MS keeps each window on screen that long (to
// look at it under a real display).
#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <string>
#include <utility>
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

// The sizes typed in the dialog beside the open viewer are what OK stores,
// each field its own axis: the Z zero follows the height typed, the milling
// resolution the width and depth, the start position the height (milling,
// above the tool's grip length) or the diameter (turning).
TEST_F(SimViewerWindowTest, TheWorkpieceSizesTypedAreTakenAtOk) {
  struct Case {
    const char* name;
    int16_t milling;
    const char* size[3];  // X, Y, Z as typed ("" for a hidden field left alone)
    const char* zero;
    double x, y, z;       // the workpiece stored
    int32_t zeroX, zeroZ;
    double resolution;
    std::array<double, 3> start;
  };
  const Case cases[] = {
      // 120 x 60: sqrt(0.0036) = 0.06; Z zero 200 mm - 30 mm of height.
      {"milling", -1, {"120", "60", "30"}, "10", 120, 60, 30, 1000, 17000, 0.06, {0, 0, 30 + 22.0 + 5}},
      // Diameter 40 and length 80; the zero on Z at 25 mm, the start beside the diameter.
      {"turning", 0, {"40", "", "80"}, "25", 40, 80, 80, 2500, 20000, 0.07, {50, 0, 25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gViewerMillingMode = c.milling;
    gViewerWorkpiece = {0, 100, 80, 20, 50, 50, 0, 0, 0, 0, 0.07};
    MillingToolRecord& t = gMillingTools[2];
    t.name = "Fräser 6";
    t.diameter = t.tipDiameter = t.shankDiameter = 6;
    t.length = 50;
    t.cuttingLength = 15;
    t.freeLength = 20;
    t.clampLength = 22;
    frmGlSimulation window(nullptr);
    window.show();
    Look();
    frmGlWorkpieceSize* dialog = new frmGlWorkpieceSize(*window.viewer, &window);
    QPointer<frmGlWorkpieceSize> open(dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    Look();
    // What it preselects: the workpiece as stored.
    EXPECT_EQ(dialog->sidbWorkSize[0]->Value(), 100);
    EXPECT_EQ(dialog->sidbWorkSize[2]->Value(), 20);
    for (size_t i = 0; i < 3; ++i)
      if (*c.size[i]) dialog->sidbWorkSize[i]->setText(c.size[i]);
    dialog->sidbWorkZero[0]->setText(c.zero);
    dialog->sidbWorkPos[0]->setText("0");
    dialog->sidbWorkPos[1]->setText("0");
    dialog->Command1->click();
    QApplication::processEvents();
    EXPECT_TRUE(open.isNull() || !open->isVisible()) << "OK leaves the dialog open";
    EXPECT_DOUBLE_EQ(gViewerWorkpiece[1], c.x);
    EXPECT_DOUBLE_EQ(gViewerWorkpiece[2], c.y);
    EXPECT_DOUBLE_EQ(gViewerWorkpiece[3], c.z);
    EXPECT_EQ(gSimZeroX, c.zeroX);
    EXPECT_EQ(gSimZeroZ, c.zeroZ);
    EXPECT_DOUBLE_EQ(gViewerWorkpiece[10], c.resolution);
    for (size_t i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(gViewerStartPosition[i], c.start[i]) << i;
    window.close();
  }
}

// The tool list is hidden only when a milling machine changes its tools
// itself; a turning machine's viewer shows it with a tool changer too.
TEST_F(SimViewerWindowTest, TheToolListHidesOnlyForAMillingMachinesToolChanger) {
  const struct {
    int16_t milling, changer;
    bool listShown;
  } cases[] = {{-1, 0, true}, {-1, -1, false}, {0, 0, true}, {0, -1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.milling) + " " + std::to_string(c.changer));
    gViewerMillingMode = c.milling;
    gToolChangerOn = c.changer;
    frmGlSimulation window(nullptr);
    window.show();
    Look();
    EXPECT_EQ(window.cboTool->isVisible(), c.listShown);
    EXPECT_EQ(window.lblTool->isVisible(), c.listShown);
    window.close();
  }
  gToolChangerOn = 0;
}

// A tool chosen in the list shows at once in the viewer and in the profile
// beside it: its box (drawn red) grows on the screen from a 6 mm to a 30 mm
// cutter, and the profile is drawn anew on its background.
TEST_F(SimViewerWindowTest, AToolChosenInTheListShowsInTheViewerAtOnce) {
  gViewerMillingMode = -1;
  const std::pair<int, double> tools[] = {{2, 6}, {3, 30}};
  for (const auto& [place, diameter] : tools) {
    MillingToolRecord& t = gMillingTools[static_cast<size_t>(place)];
    t.name = "Fräser";
    t.diameter = t.tipDiameter = t.shankDiameter = diameter;
    t.length = 50;
    t.cuttingLength = 15;
    t.freeLength = 20;
    t.clampLength = 30;
  }
  gViewerWorkpiece = {0, 100, 80, 20, 50, 50, 0, 0, 0, 0, 0.07};
  frmGlSimulation window(nullptr);
  window.resize(900, 600);
  window.show();
  Look();
  ASSERT_EQ(window.cboTool->count(), 2);
  const auto redOnScreen = [&] {
    QApplication::processEvents();
    const QRect at(window.viewer->mapTo(&window, QPoint(0, 0)), window.viewer->size());
    const QImage shown = window.screen()->grabWindow(window.winId()).toImage().copy(at);
    int red = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) {
        const QColor c = shown.pixelColor(x, y);
        if (c.red() > 150 && c.green() < 130 && c.blue() < 130) ++red;
      }
    return red;
  };
  // The tool's profile beside it, on the picture box's light grey (the
  // classic button face, 192, 192, 192).
  const auto profileOnScreen = [&] {
    QApplication::processEvents();
    const QRect at(window.picToolProfile->mapTo(&window, QPoint(0, 0)), window.picToolProfile->size());
    return window.screen()->grabWindow(window.winId()).toImage().copy(at);
  };
  const int small = redOnScreen();
  EXPECT_GT(small, 0);
  const QImage smallProfile = profileOnScreen();
  window.cboTool->setCurrentIndex(1);
  emit window.cboTool->activated(1);
  EXPECT_EQ(gViewerMillingTool.diameter, 30);
  EXPECT_GT(redOnScreen(), small + small / 2);
  const QImage bigProfile = profileOnScreen();
  ASSERT_FALSE(bigProfile.isNull());
  EXPECT_NE(bigProfile, smallProfile) << "the profile still shows the 6 mm tool";
  for (const QPoint corner : {QPoint(0, 0), QPoint(bigProfile.width() - 1, bigProfile.height() - 1)})
    EXPECT_EQ(bigProfile.pixelColor(corner), QColor(192, 192, 192)) << corner.x() << "," << corner.y();
  window.close();
}

// The number pad's plus and minus move the viewer's speed slider by 1, by 5
// with Shift and by 20 with Ctrl.
TEST_F(SimViewerWindowTest, NumberPadPlusAndMinusStepTheSpeedByTheirModifier) {
  frmGlSimulation window(nullptr);
  window.show();
  Look();
  const struct {
    int key;
    Qt::KeyboardModifiers mods;
    int16_t after;
  } presses[] = {{Qt::Key_Plus, Qt::NoModifier, 101},  {Qt::Key_Plus, Qt::ShiftModifier, 106},
                 {Qt::Key_Plus, Qt::ControlModifier, 126}, {Qt::Key_Minus, Qt::ControlModifier, 106},
                 {Qt::Key_Minus, Qt::ShiftModifier, 101}, {Qt::Key_Minus, Qt::NoModifier, 100},
                 // Alt, and Shift with Ctrl, are other shift states: nothing changes.
                 {Qt::Key_Plus, Qt::AltModifier, 100},     {Qt::Key_Plus, Qt::ShiftModifier | Qt::ControlModifier, 100},
                 {Qt::Key_Minus, Qt::ControlModifier | Qt::AltModifier, 100}};
  gViewerSpeedSlider = 100;
  for (const auto& p : presses) {
    SCOPED_TRACE(std::to_string(p.key) + " " + std::to_string(p.mods.toInt()));
    QKeyEvent down(QEvent::KeyPress, p.key, p.mods | Qt::KeypadModifier, p.key == Qt::Key_Plus ? "+" : "-");
    QApplication::sendEvent(&window, &down);
    EXPECT_EQ(gViewerSpeedSlider, p.after);
  }
  window.close();
}

// The tool profiles draw their outlines and the centre cross as lines of
// width 1 (0 counts as 1): one pixel thick, in the colour given with red in
// the low byte.
TEST(ToolImageDeviceTest, ProfileLinesAreOnePixelThick) {
  const struct {
    const char* name;
    int32_t x1, y1, x2, y2;
    int16_t width;
    int32_t colour;  // red in the low byte
    QColor shown;
  } lines[] = {{"across, width 1, green", 2, 5, 20, 5, 1, 0x00ff00, QColor(0, 255, 0)},
               {"down, width 1, blue", 7, 1, 7, 18, 1, 0xff0000, QColor(0, 0, 255)},
               {"across, width 0, red", 3, 9, 15, 9, 0, 0x0000ff, QColor(255, 0, 0)},
               {"down, width 1, mixed", 4, 2, 4, 12, 1, 0x336699, QColor(0x99, 0x66, 0x33)}};
  for (const auto& l : lines) {
    SCOPED_TRACE(l.name);
    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(Qt::black);
    ToolImageDevice device;
    device.image = &image;
    device.WinLongLineDirect(l.x1, l.y1, l.x2, l.y2, l.colour, 0, l.width);
    int lit = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) == QColor(Qt::black)) continue;
        ++lit;
        EXPECT_EQ(image.pixelColor(x, y), l.shown) << x << "," << y;
        EXPECT_TRUE(x >= l.x1 && x <= l.x2 && y >= l.y1 && y <= l.y2) << x << "," << y;
      }
    EXPECT_EQ(lit, (l.x2 - l.x1) + (l.y2 - l.y1) + 1);
  }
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

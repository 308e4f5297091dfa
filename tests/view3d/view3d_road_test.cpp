// The 3D tool-path view as a user reaches it: "Simulation > Tisch + 3D-Ansicht"
// runs the program list, the view opens at the run's end, and its "Anzeige"
// menu opens the display dialog, whose OK or Abbrechen the view shows.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "machine/settings_names.h"
#include "sim/ports.h"
#include "sim/sim_run.h"
#include "sim/sim_thread.h"
#include "sim/state.h"
#include "sim_fixture.h"
#include "support/menu_road.h"
#include "view3d/toolpath_model.h"
#include "view3d/ui/frm_view3d.h"

namespace {

int LitPixels(const RasterView3DSurface& b) {
  int lit = 0;
  for (int32_t y = 0; y < b.Height(); ++y)
    for (int32_t x = 0; x < b.Width(); ++x) lit += b.Pixel(x, y) != b.Background();
  return lit;
}

class View3DRoadTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    ClearView3DModel();
    scope = std::make_unique<ScopedPort<ToolPath3DView>>(ToolPath3DViewPort(), &port);
    road.services.simulate = [](int16_t mode) { RunSimulationMode(mode); };
  }
  void TearDown() override {
    if (frmView3D* v = port.Window()) v->close();
    window.RunUntil([] { return !SimulationRunning() && !TheSimThread().IsBusy(); }, 5000);
    scope.reset();
    ClearView3DModel();
    SimTest::TearDown();
  }
  // A rapid along X, a feed along Y and one up in Z: three moves to step through.
  frmView3D* OpenFromTheMenu() {
    gAxisTravelPerStep = {1, 1, 1, 1};
    PutRecords({"0: 0 m=1 x=3000", "1: 1 m=2 y=2000 f=10", "2: 1 m=4 z=-500 f=10", "3: 99"});
    road.Click({"Simulation", "Tisch + 3D-Ansicht"});
    EXPECT_TRUE(window.RunUntil([this] { return port.Window() != nullptr; }));
    frmView3D* view = port.Window();
    if (view != nullptr) QApplication::processEvents();
    return view;
  }
  QAction* DisplayMenu(frmView3D* view) {
    for (QAction* a : view->menu->actions())
      if (a->text() == ResQ(texts::kDisplayMenu)) return a;
    return nullptr;
  }
  ToolPath3DViewWindow port{nullptr, nullptr, [] {}};
  std::unique_ptr<ScopedPort<ToolPath3DView>> scope;
  MenuRoad road;
};

TEST_F(View3DRoadTest, TheDisplayMenuOpensTheDialogAndItsOkShowsInTheView) {
  frmView3D* view = OpenFromTheMenu();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(road.services.opened, std::vector<std::string>{"RunSimulation(3)"});
  EXPECT_FALSE(view->SSRibbon1[15]->isEnabled());
  const int before = LitPixels(*view->picture->shown);
  QAction* display = DisplayMenu(view);
  ASSERT_NE(display, nullptr) << "no \"Anzeige\" menu";

  struct Preset {
    bool shown[4];
    bool step;
  } preset{};
  bool optionsEnabled = true, firstOption = false, reached = false;
  WhenModal answer1(
      [&](QWidget* w) {
        auto* d = dynamic_cast<frmDisplay*>(w);
        ASSERT_NE(d, nullptr) << "the display dialog did not open";
        reached = true;
        EXPECT_EQ(d->windowTitle(), "3D-Ansicht - Anzeige");
        for (size_t i = 0; i < 4; ++i) preset.shown[i] = d->Check1[i]->isChecked();
        preset.step = d->Check1[4]->isChecked();
        optionsEnabled = d->Frame2->isEnabled();
        firstOption = d->Option1[0]->isChecked();
        // No rapids, single step "Nur aktuelle Bewegungen anzeigen (Vom Ende)".
        d->Check1[1]->click();
        d->Check1[4]->click();
        d->Option1[3]->click();
        d->Command1[0]->click();
      },
      nullptr);
  display->trigger();
  ASSERT_TRUE(reached);
  // Everything shown, single step off: the view's own start.
  for (bool shown : preset.shown) EXPECT_TRUE(shown);
  EXPECT_FALSE(preset.step);
  EXPECT_FALSE(optionsEnabled);
  EXPECT_TRUE(firstOption);

  EXPECT_EQ(gV3ShowFlags, 1 | 4 | 8);
  EXPECT_EQ(gV3StepMode, 4);
  // "(Vom Ende)" starts at the last move and the step buttons take clicks.
  EXPECT_EQ(gV3StepPos, gV3MoveLast);
  EXPECT_TRUE(view->SSRibbon1[14]->isEnabled());
  EXPECT_TRUE(view->SSRibbon1[15]->isEnabled());
  EXPECT_NE(LitPixels(*view->picture->shown), before) << "the view was not drawn again";
  QKeyEvent minus(QEvent::KeyPress, Qt::Key_Minus, Qt::KeypadModifier);
  QApplication::sendEvent(view, &minus);
  EXPECT_EQ(gV3StepPos, gV3MoveLast - 1);
}

TEST_F(View3DRoadTest, AbbrechenInTheDisplayDialogLeavesTheView) {
  frmView3D* view = OpenFromTheMenu();
  ASSERT_NE(view, nullptr);
  QAction* display = DisplayMenu(view);
  ASSERT_NE(display, nullptr);
  const int before = LitPixels(*view->picture->shown);
  bool reached = false;
  WhenModal answer2(
      [&](QWidget* w) {
        auto* d = dynamic_cast<frmDisplay*>(w);
        ASSERT_NE(d, nullptr);
        reached = true;
        d->Check1[0]->click();
        d->Check1[4]->click();
        d->Command1[1]->click();
      },
      nullptr);
  display->trigger();
  ASSERT_TRUE(reached);
  EXPECT_EQ(gV3ShowFlags, 15);
  EXPECT_EQ(gV3StepMode, 0);
  EXPECT_FALSE(view->SSRibbon1[15]->isEnabled());
  EXPECT_EQ(LitPixels(*view->picture->shown), before);
  // Closing the view ends the run.
  view->close();
  EXPECT_TRUE(window.RunUntil([] { return !SimulationRunning() && !TheSimThread().IsBusy(); }));
  EXPECT_EQ(port.Window(), nullptr);
}

}  // namespace

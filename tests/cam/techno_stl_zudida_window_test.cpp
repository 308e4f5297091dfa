// The STL turning technology dialog on screen under the offscreen platform
// with real focus changes: the lathe opening, a refused value keeping the
// focus, the layouts of numbers 1 and 2, F1 for help 9803, OK stopping
// with its notice or closing with the read-back record, Escape as
// "Abbrechen". With ZARN_TECHNO_SHOTS naming a folder, pictures there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabBar>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cam/techno/state.h"
#include "cam/techno/techno_stl_zudida.h"
#include "cam/ui/frm_techno_stl_zudida.h"
#include "core/ports.h"
#include "core/services/registry_help.h"
#include "core/services/status_bar.h"
#include "core/state.h"
#include "core/techno_state.h"
#include "files/state.h"
#include "machine/settings_names.h"
#include "platform_qt/controls/numeric_edit.h"
#include "startup/techno_state.h"
#include "support/menu_road.h"
#include "support/test_ports.h"
#include "techno_fixture.h"
#include "techno_window_keys.h"

namespace {

// Puts the STL turning dialog into a real window: Open fills the edited record and the dialog
// model, a test builds the window on them, and a zero-delay timer carries out the steps once Run
// has its event loop going. Notices land in ui.boxes and help calls in help.topics, where the
// steps can check them.
class StlZudidaWindowTest : public TechnoTest {
 protected:
  void SetUp() override {
    TechnoTest::SetUp();
    // The preparation of the dialog depends on these globals, so they have to be set before Open
    // is called.
    gLatheMode = -1;
    gToolChangerOn = 0;
    gStockOuterRadius = 1000;
    gAxisTravelPerStep[3] = 7.5f;
  }
  void Open(int16_t number) {
    TechnoRecord r = StlTurningRecord(number);
    r.machiningUnit = 0;
    // Lengths are held as whole hundredths, so 600 stands for a diameter of 6 and the partial
    // infeed of 100 for 1.
    r.toolDiameter = r.stlFinishToolDiameter = 600;
    r.partialInfeed = 100;
    r.pocketEdge = 5;
    r.stlRoughStepDivider = r.stlFinishStepDivider = 4;
    r.stlRoughPathSpacing = r.stlFinishPathSpacing = 131;
    r.controlVoltage = 12;
    gEditTechno = r;
    // The preparation works from gEditTechno, so the record must be in place first, and the window
    // is built after both.
    PrepareStlTurningTechnoDialog();
  }
  RecordingHelp help;
  // Declared after help and therefore destroyed before it, so the scope never outlives the
  // recorder it points to.
  ScopedPort<HelpViewer> helpScope{HelpViewerPort(), &help};
};

TEST_F(StlZudidaWindowTest, NumberOneOpensInLatheModeAndKeepsRefusedFieldsFocused) {
  Open(1);
  FrmTechnoSTLZudida window;
  bool ran = false;
  // Run blocks until the window closes, so the steps are queued beforehand and fire from its event
  // loop. Capturing by reference holds because the locals live until Run has returned.
  QTimer::singleShot(0, [&] {
    ran = true;
    // The focus checks need an active window, so the activation and its events are worked off
    // before focusWidget is compared.
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    EXPECT_EQ(window.windowTitle(), "Technologie STL-Radeza");
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(QApplication::focusWidget(), window.silgTechNum);
    EXPECT_FALSE(window.ComboBAE->isEnabled());
    // Open stored unit 0; in lathe mode the preparation puts unit 5 in its place and locks the
    // list.
    EXPECT_EQ(window.ComboBAE->currentIndex(), 5);
    EXPECT_TRUE(window.Frame2[0]->isVisible());
    EXPECT_FALSE(window.Frame2[1]->isVisible());
    ShotOfTechnoWindow(&window, "frmTechnoSTLZudida_1");

    // The last argument is the field the focus moves on to. A refused value raises one notice and
    // pulls the focus back to the field that was left.
    TypeAndLeave(window.sidbGenauigkeit, "0", window.sidbTeilZust[0]);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].prompt, "Zahleneingabe liegt außerhalb\ndes gültigen Bereichs !");
    EXPECT_EQ(QApplication::focusWidget(), window.sidbGenauigkeit);
    TypeAndLeave(window.sidbGenauigkeit, "0,05", window.sidbTeilZust[0]);
    // Still the one box from before, so 0,05 went through without a second notice.
    EXPECT_EQ(ui.boxes.size(), 1u);

    // F1 with Shift held must not reach the help; the plain key afterwards asks for topic 9803
    // exactly once.
    Key(window.sidbTeilZust[0], Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_TRUE(help.topics.empty());
    Key(window.sidbTeilZust[0], Qt::Key_F1);
    EXPECT_EQ(help.topics, (std::vector<int32_t>{9803}));

    // OK without feed: the notice, the field focused, the window open.
    TypeAndLeave(window.sidbNewVG[0], "0", window.sidbTeilZust[0]);
    // Zero is accepted when the field is left and is turned down only by OK, so the boxes are
    // cleared to count the notice of OK alone.
    ui.boxes.clear();
    window.cmdExit[0]->click();
    QApplication::processEvents();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].prompt, "Schrupp-Vorschub muß größer 0 sein !");
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), window.sidbNewVG[0]);
    // Escape ends Run with false; without it the event loop would go on waiting with the window
    // open.
    Key(window.sidbTeilZust[0], Qt::Key_Escape);
  });
  EXPECT_FALSE(window.Run());
  // Shows that the timer really fired, since the checks inside the lambda would otherwise be
  // skipped unnoticed.
  EXPECT_TRUE(ran);
}

TEST_F(StlZudidaWindowTest, NumberTwoShowsTheFormGroupsAndOkReadsTheWindowBack) {
  Open(2);
  FrmTechnoSTLZudida window;
  auto* clockwise = static_cast<QRadioButton*>(window.Control("optSpindleDir(0)"));
  auto* counter = static_cast<QRadioButton*>(window.Control("optSpindleDir(1)"));
  QTimer::singleShot(0, [&] {
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    EXPECT_FALSE(window.Frame2[0]->isVisible());
    EXPECT_TRUE(window.Frame2[1]->isVisible());
    ShotOfTechnoWindow(&window, "frmTechnoSTLZudida_2");
    EXPECT_TRUE(clockwise->isChecked());
    TypeAndLeave(window.silgLayNum, "3", window.sidbTeilZust[0]);
    TypeAndLeave(window.sidbTeilZust[0], "0,5", window.sidbNewVG[0]);
    counter->click();
    window.cmdExit[0]->click();
  });
  EXPECT_TRUE(window.Run());
  // The key follows the layer typed above: layer 3 gives 3 * 1000 = 3000.
  EXPECT_EQ(gEditTechno.sortKey, 3000);
  // The typed 0,5 comes back as 50 hundredths in place of the 100 set by Open.
  EXPECT_EQ(gEditTechno.partialInfeed, 50);
  EXPECT_EQ(gEditTechno.machiningUnit, 5);
  EXPECT_EQ(gEditTechno.targetKind, 3);
  EXPECT_EQ(gEditTechno.spindleDirection, 1) << "Linkslauf chosen";

  // Opened again on counter-clockwise, "Rechtslauf" chosen: 0 is kept.
  Open(2);
  // Open has already filled the model with the old direction, so after this change the preparation
  // has to run again before a window is built.
  gEditTechno.spindleDirection = 1;
  PrepareStlTurningTechnoDialog();
  FrmTechnoSTLZudida again;
  QTimer::singleShot(0, [&] {
    QApplication::setActiveWindow(&again);
    QApplication::processEvents();
    auto* right = static_cast<QRadioButton*>(again.Control("optSpindleDir(0)"));
    EXPECT_TRUE(static_cast<QRadioButton*>(again.Control("optSpindleDir(1)"))->isChecked());
    right->click();
    again.cmdExit[0]->click();
  });
  EXPECT_TRUE(again.Run());
  EXPECT_EQ(gEditTechno.spindleDirection, 0) << "Rechtslauf chosen";
}

}  // namespace

#include "cam/ui/frm_techno_stl_zudida_def.h"
#include "startup/techno_defaults.h"

namespace {

TEST_F(StlZudidaWindowTest, TheDefaultsWindowSavesOnSpeichernAndGivesUpOnEscape) {
  const std::string file = TechnoDefaultsPath(kTechnoDefaultStlTurn, TechnoDefaultsUse::kWrite);
  const auto run = [&](const std::function<void(FrmTechnoSTLZudidaDef&)>& steps) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
      // The window is created inside the menu command and no pointer to it is handed out, so it is
      // looked up as the active modal widget.
      auto* window = dynamic_cast<FrmTechnoSTLZudidaDef*>(QApplication::activeModalWidget());
      ASSERT_NE(window, nullptr);
      ran = true;
      QApplication::setActiveWindow(window);
      QApplication::processEvents();
      steps(*window);
    });
    // Emptied for each run, so the panel texts checked below come from this run and not from the
    // one before.
    ui.panels.clear();
    // Reached as the user does: the menu entry, the window the program opens
    // for the name the command asks for.
    MenuRoad road;
    road.services.open = [](const std::string& name) {
      if (name == "frmTechnoSTLZudidaDef") ShowStlTurningDefaultsDialog(nullptr);
    };
    road.Click({"Parameter", "CAM", "Technologie-Vorgaben", "STL-Radeza"});
    EXPECT_EQ(road.services.opened, std::vector<std::string>{"frmTechnoSTLZudidaDef"});
    EXPECT_TRUE(road.view.windowEnabled);
    // Click returns after the dialog has closed, so the steps must have run by now.
    EXPECT_TRUE(ran);
    EXPECT_EQ(ui.panels[kPanelTitle], "TECHNOLOGIE");
    EXPECT_EQ(ui.panels[kPanelPrompt], "Teil wählen");
  };
  run([&](FrmTechnoSTLZudidaDef& w) {
    ShotOfTechnoWindow(&w, "frmTechnoSTLZudidaDef");
    EXPECT_EQ(w.windowTitle(), "Technologie-Vorgaben STL-Radeza");
    EXPECT_EQ(w.cmdExit[0]->text(), "Speichern");
    EXPECT_FALSE(w.silgTechNum->isEnabled());
    EXPECT_TRUE(w.Frame2[0]->isVisible());
    EXPECT_FALSE(w.Frame2[1]->isVisible());
    // The accuracy takes 0 here; the dialog's OK refuses it.
    TypeAndLeave(w.sidbGenauigkeit, "0", w.sidbNewVG[0]);
    EXPECT_TRUE(ui.boxes.empty());
    TypeAndLeave(w.sidbNewVG[0], "7,6", w.sidbTeilZust[0]);
    // Return in a field must neither close the window nor write the file; saving is left to the
    // button.
    Key(w.sidbTeilZust[0], Qt::Key_Return);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(std::filesystem::exists(file));
    w.cmdExit[0]->click();
  });
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(std::filesystem::file_size(file), 192u);
  // The whole part is cut off and not rounded: 7,6 gives 7, not 8.
  EXPECT_EQ(gTechnoDefaultStlTurn.feedWhole, 7);
  // Copied before the second run, so the feed of 9 that is typed and then given up can be told
  // from the saved 7,6.
  const TechnoRecord saved = gTechnoDefaultStlTurn;
  run([&](FrmTechnoSTLZudidaDef& w) {
    TypeAndLeave(w.sidbNewVG[0], "9", w.sidbTeilZust[0]);
    Key(w.sidbTeilZust[0], Qt::Key_Escape);
  });
  EXPECT_FLOAT_EQ(gTechnoDefaultStlTurn.feed, saved.feed);
}

}  // namespace

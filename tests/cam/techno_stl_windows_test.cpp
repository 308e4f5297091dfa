// The STL milling dialog and its defaults window on screen under the
// offscreen platform, with real focus changes: a field stored when left, a
// refused value keeping the focus, the unit frame on the roughing tab only,
// F1 and "?" opening help 9802, OK stopping with its notice, Escape as
// "Abbrechen", Enter saving nothing, and the status bar after every close.
// With ZARN_TECHNO_SHOTS naming a folder, the windows leave pictures there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cam/techno/state.h"
#include "cam/techno/techno_stl.h"
#include "cam/ui/frm_techno_stl.h"
#include "cam/ui/frm_techno_stl_def.h"
#include "core/ports.h"
#include "core/services/registry_help.h"
#include "core/services/ui_services.h"
#include "core/state.h"
#include "core/techno_state.h"
#include "platform_qt/controls/check_3d.h"
#include "platform_qt/controls/numeric_edit.h"
#include "startup/state.h"
#include "startup/techno_defaults.h"
#include "startup/techno_state.h"
#include "support/menu_road.h"
#include "support/test_ports.h"
#include "techno_fixture.h"
#include "techno_window_keys.h"

namespace {

class StlWindowsTest : public TechnoTest {
 protected:
  void SetUp() override {
    TechnoTest::SetUp();
    gLatheMode = 0;
    gToolChangerOn = 0;
    TechnoRecord r = StlTurningRecord(1);
    r.millingFlags = 0;
    r.toolDiameter = r.stlFinishToolDiameter = 600;
    r.totalDepth = 500;
    r.partialInfeed = 500;
    r.stlFinishPartialInfeed = 100;
    r.spindleRpm = 12000;
    gEditTechno = r;
    PrepareStlTechnoDialog();
  }
  RecordingHelp help;
  ScopedPort<HelpViewer> helpScope{HelpViewerPort(), &help};
};

TEST_F(StlWindowsTest, TheDialogStoresLeftFieldsAndStopsOkWithItsNotice) {
  FrmTechnoSTL window;
  bool ran = false;
  QTimer::singleShot(0, [&] {
    ran = true;
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    EXPECT_EQ(window.windowTitle(), "Technologie STL");
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(QApplication::focusWidget(), window.silgTechNum);
    EXPECT_TRUE(window.frmBAE->isVisible());
    ShotOfTechnoWindow(&window, "frmTechnoSTL_roughing");

    TypeAndLeave(window.sidbGesZust[0], "2,00", window.sidbTeilZust[0]);
    EXPECT_EQ(gEditTechno.totalDepth, 200);
    EXPECT_EQ(gEditTechno.partialInfeed, 200);
    EXPECT_EQ(window.sidbTeilZust[0]->text(), "2.00");
    TypeAndLeave(window.sidbTeilZust[0], "2,01", window.sidbAufmass);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].prompt, "Zahleneingabe liegt außerhalb\ndes gültigen Bereichs !");
    EXPECT_EQ(QApplication::focusWidget(), window.sidbTeilZust[0]);
    EXPECT_EQ(gEditTechno.partialInfeed, 200);
    TypeAndLeave(window.sidbTeilZust[0], "1,5", window.sidbAufmass);
    EXPECT_EQ(gEditTechno.partialInfeed, 150);

    window.TabStrip1->setCurrentIndex(2);
    QApplication::processEvents();
    EXPECT_FALSE(window.frmBAE->isVisible());
    EXPECT_TRUE(window.fraTabStrip[2]->isVisible());
    EXPECT_TRUE(window.fraAllgemein->isVisible());
    ShotOfTechnoWindow(&window, "frmTechnoSTL_steuerung");
    window.chkEinNachGeschl[4]->click();
    EXPECT_EQ(gEditTechno.inputsAfterClosed, 16);
    window.TabStrip1->setCurrentIndex(0);
    QApplication::processEvents();

    Key(window.sidbSichAb, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_TRUE(help.topics.empty());
    Key(window.sidbSichAb, Qt::Key_F1);
    window.cmdHelp->click();
    EXPECT_EQ(help.topics, (std::vector<int32_t>{9802, 9802}));

    // OK without a roughing tool: the notice, the field, the window open.
    TypeAndLeave(window.sidbWerkzDurchm[0], "0", window.sidbSichAb);
    ui.boxes.clear();
    window.cmdExit[0]->click();
    QApplication::processEvents();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].prompt, "Schrupp-Werkzeugdurchmesser muß größer 0 sein !");
    EXPECT_EQ(ui.boxes[0].title, "talvo75 Hinweis");
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), window.sidbWerkzDurchm[0]);
    // Enter confirms nothing; Escape is "Abbrechen".
    Key(window.sidbSichAb, Qt::Key_Return);
    EXPECT_TRUE(window.isVisible());
    Key(window.sidbSichAb, Qt::Key_Escape);
  });
  EXPECT_FALSE(window.Run());
  EXPECT_TRUE(ran);
}

TEST_F(StlWindowsTest, OkClosesTheDialogWhenTheChecksPass) {
  FrmTechnoSTL window;
  QTimer::singleShot(0, [&] {
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    window.TabStrip1->setCurrentIndex(1);
    QApplication::processEvents();
    ASSERT_TRUE(window.sidbWerkzDurchm[1]->isVisible());
    TypeAndLeave(window.sidbWerkzDurchm[1], "3", window.sidbNewVG[1]);
    window.cmdExit[0]->click();
  });
  EXPECT_TRUE(window.Run());
  // Different tools: the finishing pass stops for the change.
  EXPECT_EQ(gEditTechno.stlFinishToolDiameter, 300);
  EXPECT_EQ(gEditTechno.stlPassFlags & 2, 2);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].prompt.find("'STOP für Handbedienung'"), std::string::npos);
}

// The dialog shows the record's direction on its two option buttons, OK
// keeps it, and the other button chosen before OK is what the record takes.
TEST_F(StlWindowsTest, TheSpindleDirectionShownIsTheRecordsAndOkSavesTheOneChosen) {
  const TechnoRecord stored = gEditTechno;
  for (const int16_t direction : {int16_t{0}, int16_t{1}}) {
    for (const bool turned : {false, true}) {
      SCOPED_TRACE(testing::Message() << "direction " << direction << (turned ? ", the other chosen" : ""));
      gEditTechno = stored;
      gEditTechno.spindleDirection = direction;
      PrepareStlTechnoDialog();
      FrmTechnoSTL window;
      QTimer::singleShot(0, [&] {
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
        EXPECT_EQ(window.optSpindleDir[0]->isChecked(), direction == 0);
        EXPECT_EQ(window.optSpindleDir[1]->isChecked(), direction == 1);
        if (turned) window.optSpindleDir[direction == 0 ? 1 : 0]->click();
        window.cmdExit[0]->click();
      });
      ASSERT_TRUE(window.Run());
      EXPECT_EQ(gEditTechno.spindleDirection, turned ? 1 - direction : direction);
    }
  }
}

TEST_F(StlWindowsTest, TheDefaultsWindowSavesOnSpeichernAndWritesNothingOnEscape) {
  const std::string file = TechnoDefaultsPath(kTechnoDefaultStlMill, TechnoDefaultsUse::kWrite);
  const auto run = [&](const std::function<void(FrmTechnoSTLDef&)>& steps) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
      auto* window = dynamic_cast<FrmTechnoSTLDef*>(QApplication::activeModalWidget());
      ASSERT_NE(window, nullptr);
      ran = true;
      QApplication::setActiveWindow(window);
      QApplication::processEvents();
      steps(*window);
    });
    ui.panels.clear();
    // Reached as the user does: the menu entry, the window the program opens
    // for the name the command asks for.
    MenuRoad road;
    road.services.open = [](const std::string& name) {
      if (name == "frmTechnoSTLDef") ShowStlDefaultsDialog(nullptr);
    };
    road.Click({"Parameter", "CAM", "Technologie-Vorgaben", "STL"});
    EXPECT_EQ(road.services.opened, std::vector<std::string>{"frmTechnoSTLDef"});
    EXPECT_TRUE(road.view.windowEnabled);
    EXPECT_TRUE(ran);
    EXPECT_EQ(ui.panels[kPanelTitle], "TECHNOLOGIE");
    EXPECT_EQ(ui.panels[kPanelPrompt], "Teil wählen");
  };
  run([&](FrmTechnoSTLDef& w) {
    ShotOfTechnoWindow(&w, "frmTechnoSTLDef");
    EXPECT_EQ(w.windowTitle(), "Technologie-Vorgaben STL");
    EXPECT_EQ(w.frmBAE, nullptr);
    EXPECT_EQ(w.cmdExit[0]->text(), "Speichern");
    EXPECT_EQ(w.sidbSichAb->text(), "5.00");
    TypeAndLeave(w.sidbSichAb, "7,5", w.sidbNewVG[0]);
    Key(w.sidbNewVG[0], Qt::Key_Return);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(std::filesystem::exists(file));
    w.cmdExit[0]->click();
  });
  ASSERT_EQ(std::filesystem::file_size(file), 192u);
  const std::string saved = ReadWholeFile(file);
  EXPECT_EQ(gTechnoDefaultStlMill.safetyDistance, 750);

  run([&](FrmTechnoSTLDef& w) {
    EXPECT_EQ(w.sidbSichAb->text(), "7.50");
    TypeAndLeave(w.sidbSichAb, "9", w.sidbNewVG[0]);
    EXPECT_EQ(gTechnoDefaultStlMill.safetyDistance, 900);
    Key(w.sidbNewVG[0], Qt::Key_Escape);
  });
  // Escape writes nothing; the edit stays in the record until the next load.
  EXPECT_EQ(gTechnoDefaultStlMill.safetyDistance, 900);
  EXPECT_EQ(ReadWholeFile(file), saved);
  run([&](FrmTechnoSTLDef& w) {
    EXPECT_EQ(w.sidbSichAb->text(), "7.50");
    Key(w.sidbNewVG[0], Qt::Key_Escape);
  });
  EXPECT_EQ(gTechnoDefaultStlMill.safetyDistance, 750);
}

}  // namespace

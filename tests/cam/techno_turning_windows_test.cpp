// The turning windows on screen under the offscreen platform, with real
// focus changes: the stock window's OK, "Abbrechen", Escape and close box, a refused
// value keeping the focus; the turning dialog's tabs by machine kind, a
// field stored when left, a refusal taking the focus back, the thread-size
// check of OK; the thread-turning dialog's division fields. With
// ZARN_TECHNO_SHOTS naming a folder, each window leaves a picture there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <cstdlib>
#include <memory>
#include <string>

#include "cam/techno/state.h"
#include "cam/techno/techno_filler.h"
#include "cam/techno/techno_gewinde.h"
#include "cam/techno/techno_zudida.h"
#include "cam/ui/frm_dreh_rad.h"
#include "cam/ui/frm_techno_zudida.h"
#include "cam/ui/frm_techno_zudida_gewinde.h"
#include "core/state.h"
#include "core/techno_state.h"
#include "files/state.h"
#include "core/ports.h"
#include "core/services/registry_help.h"
#include "machine/settings_names.h"
#include "platform_qt/controls/numeric_edit.h"
#include "support/test_ports.h"
#include "techno_fixture.h"
#include "techno_window_keys.h"

namespace {

// Works the real windows over the same models and globals as the model tests. A window is either
// opened by OpenTechnoWindow and driven directly, or run with Run, in which case a timer queued
// beforehand does the clicking from inside its event loop. TypeAndLeave moves the focus for real,
// so storing and refusing go through the window's own event handling.
class TurningWindowsTest : public TechnoTest {
 protected:
  void SetUp() override {
    TechnoTest::SetUp();
    gLatheMode = -1;
    gAxisTravelPerStep[3] = 2.5f;
  }
  void TearDown() override {
    gLatheMode = 0;
    gMachineIsLathe = 0;
    TechnoTest::TearDown();
  }
};

// Leaves the window in three ways that must keep the stored stock, then once with OK. The diameter
// of 50 typed each time would be stored as radius 2500, so a wrong store could not go unnoticed
// against 1500.
TEST_F(TurningWindowsTest, TheStockWindowStoresOnOkAlone) {
  gMachineIsLathe = -1;
  gStockOuterRadius = 1500;
  gStockLength = 8000;
  gStockInnerRadius = 200;
  for (const std::string how : {"Abbrechen", "close box", "Escape"}) {
    SCOPED_TRACE(how);
    FrmDrehRad window(32000);
    // Queued before Run because Run does not return until the window is closed. The lambda may
    // capture the window by reference, since it fires while Run is still active.
    QTimer::singleShot(0, [&] {
      // The focus checks need an active window, and the pending events must be handled before the
      // first field really has the focus.
      QApplication::setActiveWindow(&window);
      QApplication::processEvents();
      EXPECT_EQ(window.focusWidget(), window.sidbEdit1[0]);
      TypeAndLeave(window.sidbEdit1[0], "50", window.sidbEdit1[1]);
      if (how == "close box") {
        window.close();
      } else if (how == "Escape") {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(window.sidbEdit1[1], &escape);
        QApplication::processEvents();
        // A key that did nothing would leave the window up: end it so the
        // test does not hang, the check below then fails on the values.
        if (window.isVisible()) window.comOK->click();
      } else {
        window.comCancel->click();
      }
    });
    EXPECT_FALSE(window.Run());
    EXPECT_EQ(gStockOuterRadius, 1500);
    EXPECT_EQ(gStockLength, 8000);
    EXPECT_EQ(gStockInnerRadius, 200);
  }
  FrmDrehRad window(32000);
  QTimer::singleShot(0, [&] {
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    ShotOfTechnoWindow(&window, "frmDrehRad");
    EXPECT_EQ(window.windowTitle(), "Rohteil - Abmessungen");
    EXPECT_TRUE(window.sidbEdit1[2]->isVisible());
    // 300 mm exceeds the limit of 250 mm. The focus jumps back to the length, and the entry after
    // it replaces the refused value, or OK would meet it again.
    TypeAndLeave(window.sidbEdit1[1], "300", window.sidbEdit1[2]);
    EXPECT_EQ(QApplication::focusWidget(), window.sidbEdit1[1]) << "the length past its limit keeps the focus";
    TypeAndLeave(window.sidbEdit1[1], "120,5", window.sidbEdit1[2]);
    TypeAndLeave(window.sidbEdit1[0], "25,01", window.sidbEdit1[1]);
    window.comOK->click();
  });
  EXPECT_TRUE(window.Run());
  EXPECT_EQ(gStockOuterRadius, 1250);
  // Typed with a decimal comma: 120,5 mm is 12050 hundredths, and the diameter 25,01 is 2501,
  // halved and cut to 1250.
  EXPECT_EQ(gStockLength, 12050);
  // The bore was shown but not edited, so showing it as a diameter and halving it again must bring
  // back the same 200.
  EXPECT_EQ(gStockInnerRadius, 200);
  // The boxes are not cleared in this test, so the single one also shows that the three rounds
  // without OK raised no message.
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Länge liegt außerhalb des gültigen Bereiches !!");
}

TEST_F(TurningWindowsTest, TheTurningDialogShowsTheTabsOfTheMachineAndChecksItsFields) {
  for (int16_t lathe : {0, -1}) {
    SCOPED_TRACE(lathe);
    gMachineIsLathe = lathe;
    ui.boxes.clear();
    gEditTechno = StandardRecord(5, 1);
    TechnoZudidaFormLoad();
    PrepareTechnoDialog();
    // The window is built on the prepared model and then survives a fresh load beneath it. The
    // thread record and the hidden tool field set next are leftovers that the new load and the
    // standard record have to clear away, or the tool row would show the pitch caption.
    auto window = std::make_unique<FrmTechnoZudida>();
    // A second opening loads the dialog anew under the same window.
    gEditTechno.machiningKind = 16;
    gEditTechno.threadPitch = 150;
    frmTechnoZudida.SetVisible("sidbEdit1(1)", false);
    LoadTechnoZudidaAnew();
    gEditTechno = StandardRecord(5, 1);
    PrepareTechnoDialog();
    OpenTechnoWindow(window.get());
    ShotOfTechnoWindow(window.get(), lathe ? "frmTechnoZudida_lathe" : "frmTechnoZudida");
    EXPECT_EQ(window->windowTitle(), "Technologie Radeza");
    EXPECT_EQ(window->TabStrip1->count(), lathe ? 3 : 5);
    EXPECT_EQ(window->Label1[9]->text(), lathe ? "Werkzeugbreite :" : "Werkzeugdurchmesser :");
    EXPECT_TRUE(window->frmBAE->isVisible());
    EXPECT_FALSE(window->ComboBAE->isEnabled());
    TypeAndLeave(window->sidbEdit1[0], "0,29", window->sidbNewVG);
    EXPECT_EQ(gEditTechno.safetyDistance, 29);
    // 0.1 mm lies under the lower bound of 0.2. The focus returns and the record keeps the 29 from
    // the entry before.
    TypeAndLeave(window->sidbEdit1[0], "0,1", window->sidbNewVG);
    EXPECT_EQ(QApplication::focusWidget(), window->sidbEdit1[0]);
    EXPECT_EQ(gEditTechno.safetyDistance, 29);
    EXPECT_EQ(ui.boxes.size(), 1u);
    window->TabStrip1->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_FALSE(window->frmBAE->isVisible());
    // A tab's position is not its panel's index. The second tab is "Steuerung" on a lathe, with
    // panel 1, but "Eintauchen" on the other machine, with panel 4.
    EXPECT_EQ(window->fraTabStrip[lathe ? 1 : 4]->isVisible(), true);
  }
}

// F1 alone and the "?" button open the help of the turning dialog (9801)
// or of the thread-turning dialog (9800); F1 with Shift, Ctrl or Alt opens
// nothing.
TEST_F(TurningWindowsTest, F1AloneAndTheQuestionMarkOpenEachDialogsHelp) {
  // Takes the place of the help viewer for this scope and notes the topics asked for, so no real
  // help opens.
  RecordingHelp help;
  ScopedPort<HelpViewer> helpScope{HelpViewerPort(), &help};
  gEditTechno = StandardRecord(5, 1);
  TechnoZudidaFormLoad();
  PrepareTechnoDialog();
  FrmTechnoZudida turning;
  OpenTechnoWindow(&turning);
  for (Qt::KeyboardModifier m : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier})
    Key(turning.focusWidget() ? turning.focusWidget() : &turning, Qt::Key_F1, m);
  EXPECT_TRUE(help.topics.empty());
  Key(turning.focusWidget() ? turning.focusWidget() : &turning, Qt::Key_F1);
  turning.Command5->click();
  // One entry for the plain key and one for the button; the list was still empty after the three
  // modified keys.
  EXPECT_EQ(help.topics, (std::vector<int32_t>{9801, 9801}));
  turning.close();

  // Emptied so that the second dialog is judged by its own topics alone.
  help.topics.clear();
  gEditTechno = StandardRecord(5, 1);
  gEditTechno.isThread = 1;
  TechnoGewindeFormLoad(frmTechnoZudidaGewinde);
  PrepareThreadTechnoDialog();
  FrmTechnoZudidaGewinde thread;
  OpenTechnoWindow(&thread);
  Key(thread.focusWidget() ? thread.focusWidget() : &thread, Qt::Key_F1, Qt::ShiftModifier);
  Key(thread.focusWidget() ? thread.focusWidget() : &thread, Qt::Key_F1);
  thread.Command5->click();
  // Three actions but two entries, which shows that F1 with Shift opened nothing here either.
  EXPECT_EQ(help.topics, (std::vector<int32_t>{9800, 9800}));
  thread.close();
}

TEST_F(TurningWindowsTest, OkWithoutAThreadSizeKeepsTheDialogOpen) {
  folders.CopyProgramDataFile("talvo75.err");
  gEditTechno = StandardRecord(5, 1);
  gEditTechno.machiningKind = 16;
  gEditTechno.zZeroShift = 0;
  TechnoZudidaFormLoad();
  PrepareTechnoDialog();
  FrmTechnoZudida window;
  // The checks sit in the timer's lambda. If it did not run, they would be skipped without a
  // failure, so the flag is asserted after Run.
  bool ran = false;
  QTimer::singleShot(0, [&] {
    ran = true;
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    // This is the OK button. The refusal must leave the window up and put the focus on the
    // thread's radius.
    window.Command2[0]->click();
    QApplication::processEvents();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), window.sidbEdit1[6]);
    // Ends the dialog without OK. Run waits for the window to close, and it returns false because
    // nothing was accepted.
    window.Command2[1]->click();
  });
  EXPECT_FALSE(window.Run());
  ASSERT_TRUE(ran);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Keine Gewindegröße angegeben.");
}

// The thread-turning dialog has its own fields for the division but stores by the same rules as
// the turning dialog.
TEST_F(TurningWindowsTest, TheThreadTurningDialogStoresItsDivision) {
  gEditTechno = StandardRecord(5, 1);
  gEditTechno.isThread = 1;
  gEditTechno.spindleRpm = 6000;
  TechnoGewindeFormLoad(frmTechnoZudidaGewinde);
  PrepareThreadTechnoDialog();
  auto window = std::make_unique<FrmTechnoZudidaGewinde>();
  OpenTechnoWindow(window.get());
  ShotOfTechnoWindow(window.get(), "frmTechnoZudidaGewinde");
  EXPECT_EQ(window->windowTitle(), "Technologie Gewinde");
  EXPECT_EQ(window->Label7[1]->text(), "Startposition :");
  // 10,02 mm is 1002 hundredths, and 1002 / 2.5 = 400.8 is rounded to 401 steps.
  TypeAndLeave(window->sidbStartPosU, "10,02", window->silgAnzahlTeile);
  EXPECT_EQ(gEditTechno.uStartPosition, 401);
  // The record holds the count less one, so 5 parts become 4.
  TypeAndLeave(window->silgAnzahlTeile, "5", window->sidbStartPosU);
  EXPECT_EQ(gEditTechno.uCountMinusOne, 4);
  // A count of 1200 is refused: the focus comes back and the 4 from the previous entry stays in
  // the record.
  TypeAndLeave(window->silgAnzahlTeile, "1200", window->sidbStartPosU);
  EXPECT_EQ(QApplication::focusWidget(), window->silgAnzahlTeile);
  EXPECT_EQ(gEditTechno.uCountMinusOne, 4);
}

}  // namespace

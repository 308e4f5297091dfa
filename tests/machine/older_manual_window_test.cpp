// The older manual-control window frmZarnHand, offscreen against the
// controller peer, over the live window's services (the live window stays
// hidden: it is the view, the host and the job runner): the handlers that
// differ from the live window's. First its plain rules.
#include <QMouseEvent>
#include <QPushButton>
#include <string>
#include <vector>

#include "core/mode_state.h"
#include "core/services/registry_help.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "live_manual_window.h"
#include "machine/manual/manual_command_line.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/older_manual_window.h"
#include "machine/params/params_state.h"
#include "machine/settings_names.h"
#include "machine/ui/frm_zarn_hand.h"
#include "startup/state.h"

namespace {

using live_window::Pump;
using live_window::PumpUntil;
using live_window::SendKey;

// ---- Plain rules ------------------------------------------------------------------

TEST(OlderManualWindowRules, ButtonKeysAndTheStopFirstStepCountSevenOutputs) {
  struct Case {
    const char* button;
    bool paused;
    int16_t code;
    bool alt, ctrl;
  };
  const Case cases[] = {{"comZarnHome", false, 36, false, false}, {"comZarnWSNullTab", false, 9, false, false},
                        {"comZarnWZL", false, 191, false, false},  {"comZarnAnreissen", false, 300, false, false},
                        {"comZarnRun", false, 65, true, false},    {"comZarnRun", true, 70, false, true},
                        {"comZarnF7", false, 118, false, false}};
  for (const Case& c : cases) {
    const auto key = OlderManualButtonKeyOf(c.button, c.paused);
    ASSERT_TRUE(key) << c.button;
    EXPECT_EQ(key->code, c.code) << c.button;
    EXPECT_EQ(key->alt, c.alt) << c.button;
    EXPECT_EQ(key->ctrl, c.ctrl) << c.button;
  }
  EXPECT_FALSE(OlderManualButtonKeyOf("cmdZarnHome", false)) << "a live window's name";
  EXPECT_FALSE(OlderManualButtonKeyOf("comStop", false));

  // 127 and 255 are both "all seven outputs off"; relay 1 on is not.
  EXPECT_TRUE(OlderWindowOutputsIdle(127));
  EXPECT_TRUE(OlderWindowOutputsIdle(255));
  EXPECT_FALSE(OlderWindowOutputsIdle(254));
  EXPECT_FALSE(OlderWindowOutputsIdle(0xBF));  // the spindle output 7
  using S = ManualStopFirst;
  EXPECT_FALSE(OlderStopFirstNeeded(S::kSpindleAxisOrOutputs, false, 255, false));
  EXPECT_TRUE(OlderStopFirstNeeded(S::kSpindleAxisOrOutputs, false, 126, false));
  EXPECT_TRUE(OlderStopFirstNeeded(S::kSpindleAxisOrOutputs, true, 127, false));
  EXPECT_FALSE(OlderStopFirstNeeded(S::kSpindleAxis, false, 126, false));
  EXPECT_TRUE(OlderStopFirstNeeded(S::kPausedAndSpindleAxis, true, 255, true));
}

TEST(OlderManualWindowRules, HistoryRelayTipsLabelsAndUnitNotes) {
  std::vector<std::string> history;
  for (int i = 0; i < 25; ++i) EXPECT_TRUE(AddOlderManualHistory(history, "G01 X" + std::to_string(i)));
  EXPECT_FALSE(AddOlderManualHistory(history, "G01 X3"));
  EXPECT_FALSE(AddOlderManualHistory(history, ""));
  // No limit, the newest at the end.
  ASSERT_EQ(history.size(), 25u);
  EXPECT_EQ(history.front(), "G01 X0");
  EXPECT_EQ(history.back(), "G01 X24");

  EXPECT_EQ(OlderRelayToolTip(1, false), 3766);
  EXPECT_EQ(OlderRelayToolTip(5, true), 3767);
  EXPECT_EQ(OlderRelayToolTip(6, false), 3768);
  EXPECT_EQ(OlderRelayToolTip(6, true), 3769);

  EXPECT_EQ(OlderCursorKeyTexts(false), (std::array<int32_t, 6>{4591, 4592, 4593, 4594, 4595, 4596}));
  EXPECT_EQ(OlderCursorKeyTexts(true), (std::array<int32_t, 6>{4595, 4596, 4592, 4591, 0, 0}));

  // From the letter's left to the value's end; centred, the half pixel dropped.
  EXPECT_EQ(OlderUnitNoteBox({10, 20, 15, 17}, {40, 18, 100, 20}, 12), (OlderLabelBox{10, 22, 130, 12}));
}

TEST(OlderManualWindowRules, ALatheShowsXAndZOnlyAndTheUnitNotes) {
  ManualLayoutInputs in;
  in.toolChanger = true;
  in.toolMeasureMode = true;
  in.mainWindowMode = 0;
  auto shown = [](const ManualLayout& l, const std::string& name) {
    bool v = false;
    for (const auto& [n, s] : l.visible)
      if (n == name) v = s;
    return v;
  };
  const ManualLayout mill = OlderManualWindowLayout(in, true);
  in.lathe = true;
  const ManualLayout lathe = OlderManualWindowLayout(in, false);
  for (const char* c : {"lblY", "lblUKoord", "comZarnHoch", "ribPlus", "Shape3", "comZarnAnreissen", "comZarnWZL"}) {
    EXPECT_TRUE(shown(mill, c)) << c;
    EXPECT_FALSE(shown(lathe, c)) << c;
  }
  for (const char* c : {"lblUnit(0)", "lblUnit(1)", "comToolMeasure"}) {
    EXPECT_FALSE(shown(mill, c)) << c;
    EXPECT_TRUE(shown(lathe, c)) << c;
  }
  EXPECT_FALSE(shown(mill, "comZarnRun"));
  EXPECT_TRUE(shown(mill, "ssrSelWheel"));
  EXPECT_FALSE(shown(lathe, "ssrSelWheel"));
}

// ---- The window against the peer ---------------------------------------------------

class OlderManualWindowTest : public LiveManualWindowTest {
 protected:
  // The older window shown and activated: its first activation sets the
  // session up and starts the live window's idle loop.
  void OpenOlder() {
    older = std::make_unique<frmZarnHand>(*window, keys);
    older->show();
    older->activateWindow();
    ASSERT_TRUE(PumpUntil([&] { return older->isActiveWindow(); }));
    ASSERT_TRUE(PumpUntil([&] { return gZarnLinkUp == -1 && gZarnManualActive == -1 && Idle(); }));
    Pump(20);
    bench->peer.ClearLogs();
  }
  void TearDown() override {
    if (window) {
      window->StopIdleLoop();
      machine->RequestStop();
      machine->WaitUntilIdle(3000);
      Pump(20);
    }
    older.reset();
    LiveManualWindowTest::TearDown();
  }
  void EnterBlock(const std::string& block) {
    older->cboEingaben->setFocus();
    older->cboEingaben->setText(QString::fromStdString(block));
    SendKey(older->cboEingaben, QEvent::KeyPress, Qt::Key_Return);
    SendKey(older->cboEingaben, QEvent::KeyRelease, Qt::Key_Return);
    ASSERT_TRUE(PumpUntil([&] { return Idle(); }));
    Pump(20);
  }
  bool Sent(const std::string& hex) { return bench->peer.Transcript().find("H> " + hex) != std::string::npos; }
  // A left press (and a release that clicks nothing) on a control.
  static void PressOn(QWidget* w) {
    const QPointF inside(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent down(QEvent::MouseButtonPress, inside, w->mapToGlobal(inside), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &down);
    const QPointF outside(-5, -5);
    QMouseEvent up(QEvent::MouseButtonRelease, outside, w->mapToGlobal(outside), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(w, &up);
  }

  std::unique_ptr<frmZarnHand> older;
};

TEST_F(OlderManualWindowTest, ItsActivationSetsUpTheSessionOverTheLiveWindow) {
  gMachineIsLathe = -1;
  gToolChangerOn = -1;
  gActiveTool = 3;
  gCurrentZeroPointNo = 2;
  gZeroPointTable[2].remark = "Spannplatte";
  OpenOlder();
  EXPECT_EQ(gManualControlOpen, 1);
  EXPECT_TRUE(older->timerZarn->isActive());
  EXPECT_TRUE(DefaultTestPorts().screenSaver.Held(ScreenSaverHold::kManualControl));
  EXPECT_FALSE(window->isVisible()) << "the live window stays hidden";
  EXPECT_EQ(older->windowTitle().toStdString(), LoadResText(texts::kManualControl));
  EXPECT_EQ(older->txtWNP->text(), "2");
  EXPECT_EQ(older->txtBemRef->text(), "Spannplatte");
  EXPECT_EQ(older->txtBemRef->toolTip(), "Spannplatte");
  EXPECT_EQ(older->lblToolNumber->text(), "T3");
  // A lathe: X and Z with their notes over the Y and U rows.
  EXPECT_TRUE(older->lblY->isHidden());
  EXPECT_TRUE(older->comZarnHoch->isHidden());
  EXPECT_TRUE(older->ribPlus->isHidden());
  EXPECT_FALSE(older->lblUnit[0]->isHidden());
  EXPECT_EQ(older->lblUnit[0]->text().toStdString(), LoadResText(texts::kMmDiameter));
  EXPECT_EQ(older->lblUnit[1]->text().toStdString(), LoadResText(texts::kInfoMm));
  EXPECT_EQ(older->lblUnit[0]->x(), older->lblY->x());
  EXPECT_EQ(older->lblCursorKeys[0]->text().toStdString(), LoadResText(texts::kMinusZ));
  EXPECT_EQ(older->lblCursorKeys[3]->text().toStdString(), LoadResText(texts::kMinusX));
  EXPECT_TRUE(older->lblCursorKeys[4]->isHidden());
  // Its jog buttons name the axes as those labels do.
  EXPECT_EQ(older->comZarnLinks->text(), "Z-");
  EXPECT_EQ(older->comZarnRechts->text(), "Z+");
  EXPECT_EQ(older->comZarnZurueck->text(), "X-");
  EXPECT_EQ(older->comZarnVor->text(), "X+");
  EXPECT_EQ(older->comZarnLinks->toolTip().toStdString(), "Z-Richtung [LINKS]");
  // The displays of the session are the live window's, not this one's.
  EXPECT_EQ(older->lblSpeed->text(), "0");
  // comOK leaves manual control; this window stays with its timer.
  older->comOK->click();
  ASSERT_TRUE(PumpUntil([&] { return gManualControlOpen == 0; }));
  EXPECT_FALSE(DefaultTestPorts().screenSaver.Held(ScreenSaverHold::kManualControl));
  EXPECT_TRUE(older->isVisible());
  EXPECT_TRUE(older->timerZarn->isActive());
}

TEST_F(OlderManualWindowTest, TheHistoryListKeepsEveryBlockOnceAtItsEnd) {
  OpenOlder();
  // No entries: the button only gives the command line the focus.
  older->cboNext_Click();
  Pump(20);
  EXPECT_FALSE(older->HistoryOpen());
  EXPECT_TRUE(older->cboEingaben->hasFocus());

  EnterBlock("G91");
  EnterBlock("G90 X");  // fails: stays out
  EnterBlock("G90");
  EnterBlock("G91");
  EXPECT_EQ(older->History(), (std::vector<std::string>{"G91", "G90"}));
  ASSERT_EQ(older->lstEingaben->count(), 2);
  EXPECT_EQ(older->lstEingaben->item(1)->text(), "G90");
  EXPECT_EQ(gLastManualBlock, "G91");

  // Open: the live window's controls rest (mode 3), the focus stays.
  older->comOK->setFocus();
  older->cboNext_Click();
  ASSERT_TRUE(older->HistoryOpen());
  EXPECT_FALSE(older->lstEingaben->isHidden());
  EXPECT_TRUE(older->comOK->hasFocus());
  ASSERT_TRUE(PumpUntil([&] { return !window->cmdOK->isEnabled() && !window->sscmdZarnLinks->isEnabled(); }));
  // An entry taken: into the command line, the list closed.
  older->lstEingaben->setCurrentRow(1);
  older->lstEingaben_Click(older->lstEingaben->item(1));
  EXPECT_FALSE(older->HistoryOpen());
  EXPECT_EQ(older->cboEingaben->text(), "G90");
  ASSERT_TRUE(PumpUntil([&] { return window->cmdOK->isEnabled() && window->sscmdZarnLinks->isEnabled(); }));

  // A left click elsewhere closes it through the timer.
  older->cboNext_Click();
  ASSERT_TRUE(older->HistoryOpen());
  QCursor::setPos(older->lblSpeed->mapToGlobal(QPoint(1, 1)));
  PressOn(older->lblSpeed);
  ASSERT_TRUE(PumpUntil([&] { return !older->HistoryOpen(); }, 3000));
  EXPECT_TRUE(older->lstEingaben->isHidden());

  // "Lösch." takes the chosen entry out.
  older->comDelete_Click();
  Pump(20);
  EXPECT_EQ(older->History(), (std::vector<std::string>{"G91"}));
  EXPECT_TRUE(older->cboEingaben->text().isEmpty());
}

TEST_F(OlderManualWindowTest, TheZeroPointButtonsWrapAndCheckTheLink) {
  gZeroPointTable[1].remark = "Basis";
  gZeroPointTable[20].remark = "zwanzig";
  gCurrentZeroPointNo = 20;
  OpenOlder();
  older->comRefRueck_Click();
  EXPECT_EQ(older->txtWNP->text(), "1");
  EXPECT_EQ(older->txtBemRef->text(), "Basis");
  ASSERT_TRUE(PumpUntil([&] { return Idle() && gCurrentZeroPointNo == 1 && Sent("27"); })) << bench->peer.Transcript();
  bench->peer.ClearLogs();
  older->comRefVor_Click();
  EXPECT_EQ(older->txtWNP->text(), "20");
  EXPECT_EQ(older->txtBemRef->toolTip(), "zwanzig");
  ASSERT_TRUE(PumpUntil([&] { return Idle() && gCurrentZeroPointNo == 20 && Sent("27"); }));
  // Outputs idle after the activation (255): no stop-first step.
  EXPECT_FALSE(Sent("1B")) << bench->peer.Transcript();
}

TEST_F(OlderManualWindowTest, OnlyRelayOneChecksTheLinkAndAnOutputOnMeansTheStopFirstStep) {
  OpenOlder();
  older->comRelais[0]->click();
  ASSERT_TRUE(PumpUntil([&] { return bench->peer.RelaysOn()[0] && Idle() && Sent("27"); })) << bench->peer.Transcript();
  EXPECT_TRUE(older->comRelais[0]->isChecked());
  EXPECT_EQ(older->comRelais[0]->toolTip().toStdString(), LoadResText(texts::kRelayOff));
  bench->peer.ClearLogs();
  older->comRelais[5]->click();
  ASSERT_TRUE(PumpUntil([&] { return bench->peer.RelaysOn()[5] && Idle(); }));
  Pump(50);
  EXPECT_FALSE(Sent("27")) << bench->peer.Transcript();
  EXPECT_EQ(older->comRelais[5]->toolTip().toStdString(), LoadResText(texts::kUnitOff));

  // With relays on, "..." switches every output off first: ESC, all off,
  // the outputs idle with relay 8 off as well.
  bench->peer.ClearLogs();
  older->cboNext_Click();
  ASSERT_TRUE(PumpUntil([&] { return Idle() && Sent("1B"); }));
  Pump(20);
  EXPECT_EQ(gZarnOutputFlags, 255);
  EXPECT_FALSE(older->comRelais[0]->isChecked());
  EXPECT_FALSE(older->comRelais[5]->isChecked());
  EXPECT_EQ(older->comRelais[5]->toolTip().toStdString(), LoadResText(texts::kUnitOn));
}

TEST_F(OlderManualWindowTest, TheRibbonsRunTheSpindleAxisAndPlusOrMinusOnlyReleaseThem) {
  gUAxisInstalled = 1;
  gTurnStartSpeed = 50;
  OpenOlder();
  older->ribPlus->click();
  ASSERT_TRUE(PumpUntil([&] { return gZarnSpindleAxisOn != 0 && Idle(); })) << bench->peer.Transcript();
  EXPECT_TRUE(Sent("3B")) << "command 59 starts the spindle axis";
  EXPECT_TRUE(older->ribPlus->isChecked());
  // + while the spindle axis runs and no jog: the ribbons go up, nothing moves.
  bench->peer.ClearLogs();
  emit older->comZarnPlus->pressed();
  emit older->comZarnPlus->released();
  SendKey(older.get(), QEvent::KeyPress, Qt::Key_Minus, Qt::KeypadModifier);
  SendKey(older.get(), QEvent::KeyRelease, Qt::Key_Minus, Qt::KeypadModifier);
  Pump(100);
  EXPECT_FALSE(older->ribPlus->isChecked());
  EXPECT_FALSE(older->ribMinus->isChecked());
  EXPECT_TRUE(bench->peer.JogLog().empty());
  EXPECT_NE(gZarnSpindleAxisOn, 0) << "setting the ribbons from code runs no handler";
  // A ribbon released by the operator stops the spindle axis.
  older->ribMinus->setChecked(true);
  older->ribMinus->click();
  ASSERT_TRUE(PumpUntil([&] { return gZarnSpindleAxisOn == 0 && Idle(); })) << bench->peer.Transcript();
  EXPECT_TRUE(Sent("3D")) << "command 61 stops it";
}

TEST_F(OlderManualWindowTest, TheHandwheelSetUpSendsOneByteAndAMissingAckSwitchesTheOutputsOff) {
  gZarnFeatureFlags |= 0x2000;
  OpenOlder();
  older->comRelais[1]->click();
  ASSERT_TRUE(PumpUntil([&] { return bench->peer.RelaysOn()[1] && Idle(); }));
  bench->peer.ClearLogs();
  older->ssrSelWheel->click();
  // The ESC after the missing ACK follows the parameter byte on the line
  // (a controller still waiting for parameters gives no answer between).
  const auto escAfterParameter = [&] {
    const std::string t = bench->peer.Transcript();
    const size_t parameter = t.find("H> 78");
    return parameter != std::string::npos && t.find("1B", parameter) != std::string::npos;
  };
  ASSERT_TRUE(PumpUntil([&] { return Idle() && escAfterParameter(); }, 8000)) << bench->peer.Transcript();
  const std::string t = bench->peer.Transcript();
  const size_t command = t.find("H> 60");
  ASSERT_NE(command, std::string::npos) << t;
  EXPECT_NE(t.find("H> 78", command), std::string::npos) << t;
  // The handwheel stays on; the outputs are off.
  EXPECT_EQ(gHandwheelActive, 1);
  EXPECT_EQ(gZarnOutputFlags, 255);
  EXPECT_FALSE(older->comRelais[1]->isChecked());
}

// The run-mode buttons F5 to F8 answer a test run's question and leave the
// command line as it is, the first of them as well as the last.
TEST_F(OlderManualWindowTest, TheRunModeButtonsAnswerAndLeaveTheCommandLineAlone) {
  OpenOlder();
  struct Case {
    QPushButton* button;
    int16_t answer;
  };
  const Case cases[] = {{older->comZarnF5, -63}, {older->comZarnF6, -64}, {older->comZarnF7, -65},
                        {older->comZarnF8, -66}};
  // A test run that waits between its blocks.
  gManualBusy = -1;
  gTestMode = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button->objectName().toStdString());
    gRunModeKey = 0;
    older->cboEingaben->setText("G01 X5");
    c.button->click();
    EXPECT_EQ(gRunModeKey, c.answer);
    EXPECT_EQ(older->cboEingaben->text().toStdString(), "G01 X5");
  }
  gTestMode = 0;
  gManualBusy = 0;
  gRunModeKey = 0;
}

TEST_F(OlderManualWindowTest, ItsTimerStopsAJogAtAClickButNotOnItsOwnButtons) {
  OpenOlder();
  SendKey(older.get(), QEvent::KeyPress, Qt::Key_Right);
  ASSERT_TRUE(PumpUntil([&] { return bench->peer.Jogging(); }));
  // A press on a ribbon is the ribbon's own: the jog goes on.
  PressOn(older->ribPlus);
  Pump(300);
  EXPECT_TRUE(bench->peer.Jogging());
  // A press on the window's background stops it.
  PressOn(older->lblSpeed);
  ASSERT_TRUE(PumpUntil([&] { return !bench->peer.Jogging(); }, 5000)) << ::testing::PrintToString(bench->peer.JogLog());
  SendKey(older.get(), QEvent::KeyRelease, Qt::Key_Right);
  ASSERT_TRUE(PumpUntil([&] { return Idle(); }));
}

TEST_F(OlderManualWindowTest, ToolMeasuringNamesItselfInThisWindowsCaption) {
  gMachineIsLathe = -1;
  gToolChangerOn = -1;
  const auto mode = gToolMeasureMode;
  gToolMeasureMode = 1;
  OpenOlder();
  ASSERT_TRUE(older->comToolMeasure->isVisible());
  // After the switch, on or off, the command line has the focus again.
  older->comToolMeasure->setFocus();
  older->comToolMeasure->click();
  EXPECT_EQ(older->windowTitle().toStdString(),
            LoadResText(texts::kManualControl) + LoadResText(texts::kMeasureToolCaption));
  ASSERT_FALSE(bench->ui.boxes.empty());
  EXPECT_EQ(bench->ui.boxes.back().prompt, LoadResText(texts::kMeasureToolAxisNote));
  EXPECT_EQ(older->focusWidget(), older->cboEingaben);
  older->comToolMeasure->setFocus();
  older->comToolMeasure->click();
  EXPECT_EQ(older->windowTitle().toStdString(), LoadResText(texts::kManualControl));
  EXPECT_EQ(older->focusWidget(), older->cboEingaben);
  ASSERT_TRUE(PumpUntil([&] { return Idle(); }));
  gToolMeasureMode = mode;
}

}  // namespace

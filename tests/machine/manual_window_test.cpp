// The manual-control window offscreen against the controller peer on a
// pseudo-terminal, with the real machine thread: a held key or button jogs
// the axis until it is let go or the window loses its focus (39), Esc stops
// it (ESC); the message frame, the disable and enable modes, a lost link.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWindow>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QPushButton>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "core/mode_state.h"
#include "core/ports.h"
#include "core/services/registry_help.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/qt_translations.h"
#include "core/ui/qt_ui_services.h"
#include "drawing/state.h"
#include "machine/link/function_state.h"
#include "machine/machine_thread.h"
#include "machine/manual/manual_command_line.h"
#include "machine/manual/manual_dispatcher.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/scribing_setup.h"
#include "machine/queued_manual_view.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "machine/ui/frm_anreissen.h"
#include "machine/ui/frm_zarn_hand_neu.h"
#include "machine/ui/frm_zarn_wnp_tab.h"
#include "manual_dialog_fixture.h"
#include "manual_window_fixture.h"
#include "startup/state.h"
#include "support/number_texts.h"
#include "support/recording_ui.h"
#include "support/test_ports.h"

namespace {

TEST_F(ManualWindowTest, AHeldKeyJogsFasterEachSecondAndItsReleaseEndsWith39) {
  const int32_t x0 = bench->peer.Position()[0];
  Key(QEvent::KeyPress, Qt::Key_Right);
  ASSERT_TRUE(PumpUntil([&] { return bench->peer.Jogging(); })) << ::testing::PrintToString(bench->peer.JogLog());
  // Auto-repeat while held starts nothing new; a second of holding (link
  // time) raises the level.
  Key(QEvent::KeyPress, Qt::Key_Right, true);
  ASSERT_TRUE(PumpUntil([&] { return HasLine(bench->peer.JogLog(), "jog 36 faster"); }));
  Key(QEvent::KeyRelease, Qt::Key_Right);
  ASSERT_TRUE(PumpUntil([&] { return !bench->peer.Jogging(); }));
  const std::vector<std::string> log = bench->peer.JogLog();
  EXPECT_EQ(log.front(), "jog 36 speed=2 dir=0");
  EXPECT_EQ(log.back(), "jog end 39");
  EXPECT_GT(bench->peer.Position()[0], x0);
  EXPECT_TRUE(PumpUntil([] { return gZarnJogKey == 0; }));
  EXPECT_TRUE(bench->Violations().empty()) << ::testing::PrintToString(bench->Violations()) << bench->peer.Transcript();
}

TEST_F(ManualWindowTest, LosingTheFocusEndsTheJogAndEscapeGivesTheFullStop) {
  Key(QEvent::KeyPress, Qt::Key_Left);
  ASSERT_TRUE(PumpUntil([&] { return bench->peer.Jogging(); }));
  QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(window.get(), &out);
  ASSERT_TRUE(PumpUntil([&] { return !bench->peer.Jogging(); }));
  EXPECT_EQ(bench->peer.JogLog().back(), "jog end 39");
  Key(QEvent::KeyRelease, Qt::Key_Left);
  Pump(30);

  Key(QEvent::KeyPress, Qt::Key_PageUp);
  ASSERT_TRUE(PumpUntil([&] { return bench->peer.Jogging(); }));
  EXPECT_EQ(bench->peer.JogLog().back(), "jog 38 speed=1 dir=255");
  Key(QEvent::KeyPress, Qt::Key_Escape);
  ASSERT_TRUE(PumpUntil([&] { return !bench->peer.Jogging(); }));
  EXPECT_EQ(bench->peer.JogLog().back(), "jog end ESC");
  EXPECT_TRUE(PumpUntil([] { return gZarnJogKey == 0 && gZarnOutputFlags == 255; }));
}

TEST_F(ManualWindowTest, AHeldJogButtonRunsUntilReleased) {
  emit window->sscmdZarnZurueck->pressed();
  ASSERT_TRUE(PumpUntil([&] { return bench->peer.Jogging(); }));
  EXPECT_EQ(bench->peer.JogLog().back(), "jog 37 speed=2 dir=0");
  emit window->sscmdZarnZurueck->released();
  ASSERT_TRUE(PumpUntil([&] { return !bench->peer.Jogging(); }));
  EXPECT_EQ(bench->peer.JogLog().back(), "jog end 39");
}

// A held "kont." jog button, let go: the window shows where the controller
// says the axis stopped, at once, so the next step starts from what is shown.
TEST_F(ManualWindowTest, AfterAHeldJogTheFieldsShowWhereTheAxisStopped) {
  for (QPushButton* button : {window->sscmdZarnRechts, window->sscmdZarnLinks}) {
    SCOPED_TRACE(button->objectName().toStdString());
    const int32_t before = bench->peer.Position()[0];
    emit button->pressed();
    ASSERT_TRUE(PumpUntil([&] { return bench->peer.Jogging(); }));
    Pump(300);
    emit button->released();
    ASSERT_TRUE(PumpUntil([&] { return !bench->peer.Jogging() && Idle(); }));
    Pump(30);
    const int32_t steps = bench->peer.Position()[0];
    ASSERT_NE(steps, before) << "the axis moved";
    const double hundredths = std::floor(steps * gAxisTravelPerStep[0] + 0.5);
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.2f", (hundredths - gWorkZeroX) / 100.0);
    EXPECT_EQ(window->lblXKoord->text().toStdString(), shown);
    EXPECT_EQ(gZarnMachinePos[0], static_cast<int32_t>(hundredths));
  }
  EXPECT_TRUE(bench->Violations().empty()) << ::testing::PrintToString(bench->Violations());
}

TEST_F(ManualWindowTest, MessageFrameCodesAndControlModes) {
  window->ShowMachineMessage(6);
  EXPECT_FALSE(window->fraMeldung->isHidden());
  EXPECT_EQ(window->lblCNC1->text().toStdString(), LoadResText(texts::kPleaseWait));
  EXPECT_EQ(window->lblCNC2->text().toStdString(),
            LoadResText(texts::kToolLengthMeasurement) + "\n" + LoadResText(texts::kCancelWithKeyOrClick));
  window->ShowMachineMessage(3);
  EXPECT_EQ(window->lblCNC1->text().toStdString(), LoadResText(texts::kMachineNotReady));
  EXPECT_TRUE(window->lblCNC2->text().isEmpty());
  window->ShowMachineMessage(9);
  EXPECT_EQ(window->lblCNC1->text().toStdString(), LoadResText(texts::kMachineNotReady));
  window->HideMachineMessage();
  EXPECT_TRUE(window->fraMeldung->isHidden());

  window->DisableManualControls(2);
  EXPECT_FALSE(window->cmdStop->isEnabled());
  EXPECT_TRUE(window->cmdOK->isEnabled());
  EXPECT_FALSE(window->sscmdZarnLinks->isEnabled());
  EXPECT_FALSE(window->cboEingaben->isEnabled());
  EXPECT_TRUE(window->optStepJump[3]->isEnabled());
  window->EnableManualControls(2);
  EXPECT_TRUE(window->cmdStop->isEnabled());
  EXPECT_TRUE(window->sscmdZarnLinks->isEnabled());
  window->DisableManualControls(1);
  EXPECT_FALSE(window->cmdOK->isEnabled());
  EXPECT_TRUE(window->cmdStop->isEnabled());
  gHandwheelsMounted = 0;
  window->EnableManualControls(1);
  EXPECT_TRUE(window->cmdOK->isEnabled());
  EXPECT_FALSE(window->chkSelWheel->isEnabled());
  gHandwheelsMounted = -1;
  window->EnableManualControls(1);
  EXPECT_TRUE(window->chkSelWheel->isEnabled());
}

// The time field: a run still going shows its seconds and leaves the
// machining-time total alone; the run's end shows its time and adds it.
TEST_F(ManualWindowTest, TheTimeFieldShowsARunningTimeAndAddsOnlyTheEndsTotal) {
  gZarnFeatureFlags = 0x3E83;
  gMachiningTimeTotal = 100;
  window->ShowRunningTime(3725);
  EXPECT_EQ(window->lblMachinigTime->text().toStdString(), "01:02:05");
  EXPECT_EQ(gMachiningTimeTotal, 100);
  window->ShowMachiningTime(3726);
  EXPECT_EQ(window->lblMachinigTime->text().toStdString(), "01:02:06");
  EXPECT_EQ(gMachiningTimeTotal, 3826);
}

TEST_F(ManualWindowTest, ALostLinkShowsNotReadyAndDisablesTheJogs) {
  bench->peer.Unplug();
  ASSERT_TRUE(PumpUntil([&] { return !window->fraMeldung->isHidden(); }, 4000));
  EXPECT_EQ(window->lblCNC1->text().toStdString(), LoadResText(texts::kMachineNotReady));
  EXPECT_FALSE(window->sscmdZarnRechts->isEnabled());
  EXPECT_TRUE(window->cmdOK->isEnabled());
}

TEST_F(ManualWindowTest, ATypedBlockRunsFromTheCommandLine) {
  window->cboEingaben->setEditText("G91");
  emit window->cmdOKBefehl->clicked();
  ASSERT_TRUE(PumpUntil([] { return gManualBusy == 0 && gRelativeMode == -1; }));
  EXPECT_EQ(window->lblAbsRel->text().toStdString(), LoadResText(texts::kRelative));
  EXPECT_TRUE(window->cboEingaben->currentText().isEmpty());
}

// The window stays in front of the main window that owns it (the window
// manager keeps a transient window above its owner; no stay-on-top over other
// programs), a machine error box belongs to it, and when the box closes the
// window is in front again with the focus on its command line: typed text
// goes there, not into the main window's CNC editor.
TEST_F(ManualWindowTest, AfterAnErrorBoxTheWindowStaysInFrontAndGetsTheTypedText) {
  auto* editor = new QPlainTextEdit(owner.get());
  owner->setCentralWidget(editor);
  owner->resize(1000, 650);
  owner->show();
  editor->setFocus();
  window->show();
  window->raise();
  window->activateWindow();
  ASSERT_TRUE(PumpUntil([&] { return QApplication::activeWindow() == window.get(); }));
  ASSERT_NE(window->windowHandle(), nullptr);
  EXPECT_EQ(window->windowHandle()->transientParent(), owner->windowHandle());
  EXPECT_EQ(window->windowHandle()->type(), Qt::Dialog);
  EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  window->cboEingaben->setFocus();

  QtUiServices ui(owner.get());
  UiPort().Install(&ui);
  QWidget* boxOwner = nullptr;
  QString boxText;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    boxOwner = box->parentWidget();
    boxText = box->text();
    // The main window is clicked while the box is open; the box stays modal.
    owner->activateWindow();
    box->button(QMessageBox::Ok)->click();
  });
  window->ShowMachineErrorBox(5, 0, LoadResText(texts::kCommunicationError));
  UiPort().Install(&DefaultTestPorts().ui);
  EXPECT_EQ(boxOwner, window.get());
  EXPECT_FALSE(boxText.isEmpty());
  ASSERT_TRUE(PumpUntil([&] { return QApplication::activeWindow() == window.get(); }, 2000));
  // The editable box passes its focus on to its line.
  EXPECT_TRUE(QApplication::focusWidget() == window->cboEingaben ||
              QApplication::focusWidget() == window->cboEingaben->lineEdit())
      << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");

  for (const char ch : std::string("G0")) {
    const int key = ch == 'G' ? Qt::Key_G : Qt::Key_0;
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(ch)));
    QApplication::sendEvent(QApplication::focusWidget(), &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(QChar(ch)));
    QApplication::sendEvent(QApplication::focusWidget(), &up);
  }
  EXPECT_EQ(window->cboEingaben->currentText().toStdString(), "G0");
  EXPECT_TRUE(editor->toPlainText().isEmpty());
  window->hide();
  owner->hide();
}

// The relay boxes type "M10 O<n>.1" / ".0": the peer's relay follows, and
// the box stays as the operator set it.
TEST_F(ManualWindowTest, ARelayBoxSwitchesItsRelay) {
  window->sschkRelais[2]->click();
  ASSERT_TRUE(PumpUntil([&] { return bench->peer.RelaysOn()[2] && gManualBusy == 0; }));
  EXPECT_EQ(gZarnOutputFlags & 4, 0);
  EXPECT_TRUE(window->sschkRelais[2]->isChecked());
  window->sschkRelais[2]->click();
  ASSERT_TRUE(PumpUntil([&] { return !bench->peer.RelaysOn()[2] && gManualBusy == 0; }));
  EXPECT_EQ(gZarnOutputFlags & 4, 4);
}

// The retract button types "G00 Z" with its field (this bench has no move
// output; the block's moves are the executor's golden cases).
TEST_F(ManualWindowTest, TheRetractButtonTypesItsMove) {
  window->sidbAntastRueckzug->setValue(2.5);
  emit window->cmdRueckzug->clicked();
  ASSERT_TRUE(PumpUntil([] { return gManualBusy == 0 && gMdiCommandText == "G00 Z2.5"; })) << gMdiCommandText;
}

// The stop button ends a tool-length measurement whose probe move is still
// running: the link's abort ends the move and nothing of the reference
// changes.
TEST_F(ManualWindowTest, TheStopButtonEndsARunningProbeMove) {
  ProbeNeverTouches();
  gToolReferenceLength = 1234;
  gToolReferencePending = 0;
  ASSERT_TRUE(StartManualBlock("M98", 0));
  Pump(300);
  ASSERT_NE(gManualBusy.load(), 0);
  const auto start = std::chrono::steady_clock::now();
  window->cmdStop_Click();
  ASSERT_TRUE(PumpUntil([] { return gManualBusy == 0; }, 5000));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(gToolReferenceLength, 1234);
}

// A picture of the window connected to the peer, for a look by eye; written
// only when ZARN_MANUAL_SHOT names the file.
// Tab opens the zero-point table with the window's timer stopped; "OK"
// takes the row over and the link check 39 reaches the controller.
TEST_F(ManualWindowTest, TabOpensTheZeroPointTableAndOkChecksTheLink) {
  gZeroPointTable[1] = {10000, 5000, 2000, 0, 0, "Basis"};
  gZeroPointTable[4] = {100, 200, 0, 0, 0, "vier"};
  const bool timerRan = window->timerZarn->isActive();
  bool timerStopped = false;
  OnNextModal<frmZarnWNPTab>([&](frmZarnWNPTab& table) {
    timerStopped = !window->timerZarn->isActive();
    table.List1->setCurrentRow(3);
    table.comOK_Click();
  });
  Key(QEvent::KeyPress, Qt::Key_Tab);
  Key(QEvent::KeyRelease, Qt::Key_Tab);
  EXPECT_TRUE(timerStopped);
  EXPECT_EQ(window->timerZarn->isActive(), timerRan);
  EXPECT_EQ(gCurrentZeroPointNo, 4);
  EXPECT_TRUE(PumpUntil([&] { return window->lblRefText->text() == "vier"; }));  // the view posts
  ASSERT_TRUE(PumpUntil([&] { return gManualBusy == 0 && bench->peer.Transcript().find("H> 27") != std::string::npos; }))
      << bench->peer.Transcript();
}

// On a German desktop the window and its zero-point table write every
// number with a decimal point: positions, steps, voltages, the table's rows.
TEST_F(ManualWindowTest, TheWindowAndItsZeroPointTableWriteNumbersWithAPoint) {
  UseGermanLocale();
  gZeroPointTable[1] = {-2000, 5025, 2000, 0, 0, "Basis"};
  window->sidbVoltage[0]->setValue(2.5);
  QApplication::processEvents();
  EXPECT_EQ(window->sidbVoltage[0]->text(), "2.50");
  for (const std::string& found : NumbersWrittenWithAComma(*window)) ADD_FAILURE() << found;
  bool scanned = false;
  OnNextModal<frmZarnWNPTab>([&](frmZarnWNPTab& table) {
    scanned = true;
    EXPECT_TRUE(table.List1->count() > 1);
    for (const std::string& found : NumbersWrittenWithAComma(table)) ADD_FAILURE() << found;
    table.comOK_Click();
  });
  Key(QEvent::KeyPress, Qt::Key_Tab);
  Key(QEvent::KeyRelease, Qt::Key_Tab);
  EXPECT_TRUE(scanned);
  QLocale::setDefault(QLocale::c());
}

// F11 opens the scribing dialog; its "OK" runs the stroke as a machine job
// with relay 6 around it.
TEST_F(ManualWindowTest, F11ScribesTheStrokeOfTheDialog) {
  gZarnAxisTravel = {60000, 40000, 16000, 4000, 100000};
  gWorkZeroX = 1000, gWorkZeroY = 1000, gWorkZeroZ = 1000;
  gZarnScribeStroke = {};
  OnNextModal<frmAnreissen>([](frmAnreissen& d) {
    d.txtVon->setText("1,1");
    d.txtBis->setText("5,1");
    d.comOK_Click();
  });
  Key(QEvent::KeyPress, Qt::Key_F11);
  Key(QEvent::KeyRelease, Qt::Key_F11);
  ASSERT_TRUE(PumpUntil([&] { return gManualBusy == 0 && bench->moves.calls.size() == 5; }))
      << ::testing::PrintToString(bench->moves.calls);
  EXPECT_EQ(bench->moves.calls[2], "StreamZarnMove(4,0,1,0,0,20,0)");
  ASSERT_TRUE(PumpUntil([&] { return DecodedCommands(bench->peer).find("40: ") != std::string::npos; }));
  EXPECT_EQ(gZarnOutputFlags & 0x20, 0x20);
}

TEST_F(ManualWindowTest, Screenshot) {
  const char* path = std::getenv("ZARN_MANUAL_SHOT");
  if (path == nullptr) GTEST_SKIP() << "ZARN_MANUAL_SHOT not set";
  // A mill with the spindle and C-axis generation; a lathe after it.
  gZarnFeatureFlags = 0x2117;
  gMachiningUnit = 0;
  gMainWindowMode = 1;
  gManualControlOpen = 0;
  window->OpenSession();
  window->SetControlText("lblXKoord", "12.50");
  window->SetControlText("lblToolNumber", "T5");
  window->SetControlText("sidbSpindlePos", "---.--");
  window->SetControlText("Label3.Enabled", "0");
  window->sschkRelais[2]->click();
  PumpUntil([] { return gManualBusy == 0 && (gZarnOutputFlags & 4) == 0; });
  window->ShowMachineMessage(1);
  Pump(100);
  EXPECT_TRUE(window->grab().save(path));
  window->HideMachineMessage();
  gMachineIsLathe = -1;
  gMachiningUnit = 5;
  gManualControlOpen = 0;
  window->OpenSession();
  Pump(100);
  EXPECT_TRUE(window->grab().save(QString(path).replace(".png", "-lathe.png")));
  gMachineIsLathe = 0;
  gMainWindowMode = 0;
  gZarnFeatureFlags = 0x0117;
}

}  // namespace

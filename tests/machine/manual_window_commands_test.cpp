// The manual-control window offscreen against the controller peer on a
// pseudo-terminal, with the real machine thread: its layout for the machine
// at hand, the command line and its history, the buttons that type blocks or
// switch outputs, the probing, spindle, tool-measure and handwheel controls,
// and closing while a command runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "core/mode_state.h"
#include "core/ports.h"
#include "core/services/registry_help.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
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
#include "support/recording_ui.h"
#include "support/test_ports.h"

namespace {

// The window's visible controls as text, for the ones the machine decides.
std::string VisibleControls(QWidget& w) {
  static const char* names[] = {"lblAxis(1)", "lblYKoord", "lblCKoord", "cmdZarnAnreissen", "sscmdZarnHoch",
                                "sscmdCAchseLinks", "cmdAntastOnOff", "cmdZarnWZL", "cmdToolMeasure",
                                "cmdStromlosCAchse", "fraSpindel", "sidbSpindlePos", "optSpindleDir(0)",
                                "sidbSpindleRPM", "sschkSpindleOn", "chkSelWheel", "sschkRelais(6)",
                                "lblRelaisText(7)", "cmdZarnRun", "cmdZarnTeachIn", "lblAKoord"};
  std::string out;
  for (const char* n : names) {
    QWidget* c = w.findChild<QWidget*>(n);
    if (c == nullptr) return std::string("missing ") + n;
    if (c->isVisibleTo(&w)) out += std::string(out.empty() ? "" : " ") + n;
  }
  if (auto* f = w.findChild<QGroupBox*>("fraSpindel")) out += " [" + f->title().toStdString() + "]";
  return out;
}

// The first activation lays the window out for the machine at hand: lathe
// or mill, the controller's capability 0x2000, the machining unit, the
// tool equipment and the main window's mode.
TEST_F(ManualWindowTest, TheFirstActivationLaysTheWindowOutForTheMachine) {
  struct Case {
    const char* what;
    bool lathe;
    int32_t flags;
    int16_t unit, mode, changer, measureMode;
    const char* visible;
  };
  const Case cases[] = {
      {"mill, C axis unit", false, 0x2117, 0, 1, 0, 0,
       "lblAxis(1) lblYKoord lblCKoord cmdZarnAnreissen sscmdZarnHoch sscmdCAchseLinks cmdAntastOnOff fraSpindel "
       "sidbSpindlePos optSpindleDir(0) sidbSpindleRPM sschkSpindleOn chkSelWheel sschkRelais(6) "
       "lblRelaisText(7) cmdZarnRun cmdZarnTeachIn [C-Achse]"},
      {"mill, Metabo, no main mode", false, 0x2117, 2, 0, 0, 0,
       "lblAxis(1) lblYKoord lblCKoord cmdZarnAnreissen sscmdZarnHoch sscmdCAchseLinks cmdAntastOnOff fraSpindel "
       "sschkSpindleOn chkSelWheel sschkRelais(6) lblRelaisText(7) [Metabo]"},
      {"mill, Osada", false, 0x2117, 3, 2, -1, 0,
       "lblAxis(1) lblYKoord lblCKoord cmdZarnAnreissen sscmdZarnHoch sscmdCAchseLinks cmdAntastOnOff cmdZarnWZL "
       "fraSpindel sidbSpindleRPM sschkSpindleOn chkSelWheel sschkRelais(6) lblRelaisText(7) cmdZarnRun "
       "cmdZarnTeachIn [Osada]"},
      {"mill, custom unit", false, 0x2117, 6, 1, 0, 0,
       "lblAxis(1) lblYKoord lblCKoord cmdZarnAnreissen sscmdZarnHoch sscmdCAchseLinks cmdAntastOnOff fraSpindel "
       "sschkSpindleOn chkSelWheel sschkRelais(6) lblRelaisText(7) cmdZarnRun cmdZarnTeachIn "
       "[Kundenspezifische BAE]"},
      {"mill without 0x2000", false, 0x0117, 0, 1, 0, 0,
       "lblAxis(1) lblYKoord cmdZarnAnreissen sscmdZarnHoch cmdAntastOnOff cmdZarnRun cmdZarnTeachIn [C-Achse]"},
      {"lathe, changer, measure mode", true, 0x2117, 5, 1, -1, 1,
       "cmdToolMeasure fraSpindel sidbSpindleRPM sschkSpindleOn chkSelWheel sschkRelais(6) lblRelaisText(7) "
       "cmdZarnRun cmdZarnTeachIn [Drehstromspindel]"},
      {"lathe without measure mode", true, 0x2117, 4, 1, -1, 0,
       "fraSpindel sidbSpindleRPM sschkSpindleOn chkSelWheel sschkRelais(6) lblRelaisText(7) cmdZarnRun "
       "cmdZarnTeachIn [Schnellfrequenzspindel]"},
  };
  for (const Case& c : cases) {
    gManualControlOpen = 0;
    gMachineIsLathe = c.lathe ? -1 : 0;
    gZarnFeatureFlags = c.flags;
    gMachiningUnit = c.unit;
    gMainWindowMode = c.mode;
    gToolChangerOn = c.changer;
    gToolMeasureMode = c.measureMode;
    window->OpenSession();
    EXPECT_EQ(VisibleControls(*window), c.visible) << c.what;
  }
  // A later activation while open (after a dialog) keeps the set-up.
  gMachineIsLathe = 0;
  window->OpenSession();
  EXPECT_FALSE(window->lblYKoord->isVisible());
  gMachineIsLathe = 0;
  gZarnFeatureFlags = 0x0117;
  gMainWindowMode = 0;
  gToolChangerOn = 0;
  gToolMeasureMode = 0;
}

// Typed keys: a block shows in upper case as typed unless it engraves
// (G61); only a block that ran enters the history and is recalled by
// Enter on an empty line; a failed one is kept out of both.
TEST_F(ManualWindowTest, TheCommandLineCasesRecallsAndKeepsItsHistory) {
  auto type = [&](const QString& text) {
    window->cboEingaben->setFocus();
    for (QChar ch : text) {
      const int key = ch.isLetter() ? Qt::Key_A + (ch.toUpper().unicode() - 'A')
                      : ch.isDigit() ? Qt::Key_0 + (ch.unicode() - '0')
                      : ch == ' '    ? Qt::Key_Space
                                     : Qt::Key_Period;
      QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(window->cboEingaben->lineEdit(), &down);
      QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(window->cboEingaben->lineEdit(), &up);
    }
  };
  auto enter = [&] {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(window->cboEingaben->lineEdit(), &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(window->cboEingaben->lineEdit(), &up);
  };
  type("g01 x5");
  EXPECT_EQ(window->cboEingaben->currentText().toStdString(), "G01 X5");
  window->cboEingaben->setEditText({});
  // The rule holds on every character: the G is upper case before the
  // block is known to engrave, the text after G61 keeps its case.
  type("g61 xa");
  EXPECT_EQ(window->cboEingaben->currentText().toStdString(), "G61 xa");
  window->cboEingaben->setEditText({});

  gLastManualBlock.clear();
  type("g91");
  enter();
  // The block's globals are read once the window has its end (the job
  // writes them on the machine thread).
  ASSERT_TRUE(PumpUntil([] { return gManualBusy == 0 && gRelativeMode == -1; }));
  EXPECT_EQ(gLastManualBlock, "G91");
  ASSERT_EQ(window->cboEingaben->count(), 1);
  EXPECT_TRUE(window->cboEingaben->currentText().isEmpty());
  // A block that fails stays out.
  type("g90 x");
  enter();
  ASSERT_TRUE(PumpUntil([] { return gManualBusy == 0; }));
  Pump(20);
  EXPECT_EQ(window->cboEingaben->count(), 1);
  EXPECT_EQ(gLastManualBlock, "G91");
  EXPECT_EQ(gRelativeMode, -1);
  enter();
  EXPECT_EQ(window->cboEingaben->currentText().toStdString(), "G91");
  // Again the same block: the list does not grow.
  enter();
  ASSERT_TRUE(PumpUntil([] { return gManualBusy == 0; }));
  Pump(20);
  EXPECT_EQ(window->cboEingaben->count(), 1);
  // The delete button takes the chosen entry out.
  window->cboEingaben->setCurrentIndex(0);
  emit window->cmdDelete->clicked();
  EXPECT_EQ(window->cboEingaben->count(), 0);
  EXPECT_TRUE(window->cboEingaben->currentText().isEmpty());
}

// A letter that begins a block, pressed while another control has the
// focus, starts the block in the command line, which takes the focus; the
// last letter of the alphabet as well as the first ones.
TEST_F(ManualWindowTest, ALetterThatBeginsABlockStartsItInTheCommandLine) {
  struct Case {
    int key;
    const char* text;
    const char* line;
  };
  const Case cases[] = {{Qt::Key_G, "g", "G"}, {Qt::Key_C, "c", "C"}, {Qt::Key_Z, "z", "Z"}, {Qt::Key_Y, "y", "Y"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    window->cboEingaben->setEditText({});
    window->cmdOKBefehl->setFocus();
    QKeyEvent down(QEvent::KeyPress, c.key, Qt::NoModifier, c.text);
    QApplication::sendEvent(window->cmdOKBefehl, &down);
    QKeyEvent up(QEvent::KeyRelease, c.key, Qt::NoModifier, c.text);
    QApplication::sendEvent(window->cmdOKBefehl, &up);
    EXPECT_EQ(window->cboEingaben->currentText().toStdString(), c.line);
    EXPECT_TRUE(window->cboEingaben->hasFocus() || window->cboEingaben->lineEdit()->hasFocus());
  }
  window->cboEingaben->setEditText({});
  Pump(30);
  EXPECT_TRUE(bench->peer.ManualLog().empty());
}

// A digit on an empty line is no block start: it stops and switches the
// outputs off. F1 on an empty line asks for the window's help topic.
TEST_F(ManualWindowTest, ADigitStopsAndF1AsksForTheHelpTopic) {
  struct Viewer : HelpViewer {
    std::vector<int32_t> topics;
    void HtmlHelp(const std::string&, int32_t, int32_t data) override { topics.push_back(data); }
  } viewer;
  HelpViewerPort().Install(&viewer);
  window->cboEingaben->setFocus();
  Key(QEvent::KeyPress, Qt::Key_F1);
  Key(QEvent::KeyRelease, Qt::Key_F1);
  HelpViewerPort().Install(&DefaultTestPorts().help);
  EXPECT_EQ(viewer.topics, std::vector<int32_t>{9400});

  window->sschkRelais[2]->click();
  ASSERT_TRUE(PumpUntil([&] { return bench->peer.RelaysOn()[2] && gManualBusy == 0; }));
  bench->peer.ClearLogs();
  QKeyEvent down(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5");
  QApplication::sendEvent(window->cboEingaben->lineEdit(), &down);
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_5, Qt::NoModifier, "5");
  QApplication::sendEvent(window->cboEingaben->lineEdit(), &up);
  EXPECT_TRUE(PumpUntil([&] { return gZarnOutputFlags == 255 && gManualBusy == 0; }));
  EXPECT_FALSE(window->sschkRelais[2]->isChecked());
  EXPECT_NE(bench->peer.Transcript().find("H> 1B"), std::string::npos) << bench->peer.Transcript();
  EXPECT_TRUE(window->cboEingaben->currentText().isEmpty());
}

// The OK button with a relay on switches every output off before the block.
TEST_F(ManualWindowTest, TheOkButtonSwitchesTheOutputsOffFirst) {
  window->sschkRelais[1]->click();
  ASSERT_TRUE(PumpUntil([&] { return bench->peer.RelaysOn()[1] && gManualBusy == 0; }));
  bench->peer.ClearLogs();
  window->cboEingaben->setEditText("G91");
  emit window->cmdOKBefehl->clicked();
  // The block's globals are read once the window has its end (the job
  // writes them on the machine thread).
  ASSERT_TRUE(PumpUntil([] { return gManualBusy == 0 && gRelativeMode == -1; }));
  EXPECT_NE(bench->peer.Transcript().find("H> 1B"), std::string::npos) << bench->peer.Transcript();
  EXPECT_FALSE(window->sschkRelais[1]->isChecked());
  EXPECT_EQ(gZarnOutputFlags, 255);
}

// The stop watch: during a jog a click on the window's background ends it
// with the link's escape; the same click while idle does nothing.
TEST_F(ManualWindowTest, AClickDuringAJogAbortsItAndIdleClicksDoNothing) {
  auto click = [&](QWidget* w) {
    const QPointF at(2, 2);
    QMouseEvent down(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(w, &up);
  };
  ASSERT_TRUE(window->timerZarn->isActive());
  EXPECT_EQ(window->timerZarn->interval(), 100);
  click(window->lblXKoord);
  Pump(250);
  EXPECT_TRUE(bench->peer.JogLog().empty());

  Key(QEvent::KeyPress, Qt::Key_Right);
  ASSERT_TRUE(PumpUntil([&] { return bench->peer.Jogging(); }));
  click(window->lblXKoord);
  ASSERT_TRUE(PumpUntil([&] { return !bench->peer.Jogging(); }));
  EXPECT_EQ(bench->peer.JogLog().back(), "jog end ESC");
  Key(QEvent::KeyRelease, Qt::Key_Right);
  EXPECT_TRUE(PumpUntil([] { return gZarnJogKey == 0; }));
}

// The click that answers a question before a command (the start check's
// "Ja" before a run) is forgotten once the question has closed: the command
// it starts runs on. A click after the start still stops it.
TEST_F(ManualWindowTest, TheClickAnsweringAQuestionIsNoStopForTheCommandItStarts) {
  QWidget box;  // stands in for the question's box, a window of its own
  auto* yes = new QPushButton("Ja", &box);
  box.show();
  const QPointF at(2, 2);
  QMouseEvent down(QEvent::MouseButtonPress, at, yes->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(yes, &down);
  QMouseEvent up(QEvent::MouseButtonRelease, at, yes->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                 Qt::NoModifier);
  QApplication::sendEvent(yes, &up);
  box.hide();
  // As the dispatcher does after every question, on the window thread.
  ZarnManualView().ClearAsyncKeyStates();
  ProbeNeverTouches();
  gToolReferenceLength = 1234;
  gToolReferencePending = 0;
  ASSERT_TRUE(StartManualBlock("M98", 0));
  Pump(400);
  EXPECT_NE(gManualBusy.load(), 0) << "the answering click stopped the command";
  EXPECT_EQ(gZarnUserInterrupt, 0);

  QMouseEvent again(QEvent::MouseButtonPress, at, window->lblXKoord->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window->lblXKoord, &again);
  QMouseEvent release(QEvent::MouseButtonRelease, at, window->lblXKoord->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(window->lblXKoord, &release);
  EXPECT_TRUE(PumpUntil([] { return gManualBusy == 0; }, 5000));
  EXPECT_EQ(gToolReferenceLength, 1234);
}

// A probing button takes the position as the zero point's axis, then the
// probe radius on the chosen side; the selector wraps round the table.
TEST_F(ManualWindowTest, ProbingAndZeroPointButtons) {
  emit window->cmdAntastOnOff->clicked();
  EXPECT_EQ(gProbeOn, -1);
  EXPECT_TRUE(window->sscmdAntastXMinus->isVisible());
  EXPECT_FALSE(window->sscmdZarnLinks->isEnabled());
  window->sidbAntastDurchmesser->setValue(4);
  emit window->sscmdAntastXMinus->clicked();
  ASSERT_TRUE(PumpUntil([] { return gManualBusy == 0 && gMdiCommandText == "G54 X-2.00"; })) << gMdiCommandText;
  emit window->cmdAntastOnOff->clicked();
  EXPECT_FALSE(window->sscmdAntastXMinus->isVisible());
  EXPECT_TRUE(window->sscmdZarnLinks->isEnabled());

  // A zero-point step is a job of the window's own (no block, so the busy
  // flag stays clear): the next click is taken once the window has its end.
  gCurrentZeroPointNo = 1;
  emit window->cmdRefMinus->clicked();
  ASSERT_TRUE(PumpUntil([&] { return !window->Jobs().CommandPending() && gCurrentZeroPointNo == 20; }))
      << gCurrentZeroPointNo;
  EXPECT_TRUE(PumpUntil([&] { return window->lblRefNum[0]->text() == "20"; })) << window->lblRefNum[0]->text().toStdString();
  emit window->cmdRefPlus->clicked();
  ASSERT_TRUE(PumpUntil([&] { return !window->Jobs().CommandPending() && gCurrentZeroPointNo == 1; }));
}

// The spindle switch by the machining unit: a C-axis unit types its speed
// block and refuses speed 0; a relay unit switches relay 6 at the peer.
TEST_F(ManualWindowTest, TheSpindleSwitchTypesTheBlockOfTheUnit) {
  const int16_t unit = gMachiningUnit;
  gMachiningUnit = 0;
  window->sidbSpindleRPM->setValue(0);
  gMdiCommandText.clear();
  window->sschkSpindleOn->click();
  Pump(30);
  EXPECT_FALSE(window->sschkSpindleOn->isChecked());
  EXPECT_TRUE(gMdiCommandText.empty()) << gMdiCommandText;

  window->sidbSpindleRPM->setValue(1200);
  window->optSpindleDir[1]->click();
  EXPECT_EQ(gCSpindleDirection, 1);
  window->sschkSpindleOn->click();
  ASSERT_TRUE(PumpUntil([] { return gManualBusy == 0 && gMdiCommandText == "M04 C0 S1200.00"; })) << gMdiCommandText;

  gMachiningUnit = 2;
  {
    const QSignalBlocker quiet(window->sschkSpindleOn);
    window->sschkSpindleOn->setChecked(false);
  }
  window->sschkSpindleOn->click();
  ASSERT_TRUE(PumpUntil([&] { return bench->peer.RelaysOn()[5] && gManualBusy == 0; })) << gMdiCommandText;
  EXPECT_EQ(window->sschkRelais[5]->toolTip().toStdString(), LoadResText(texts::kRelayOff));
  window->sschkSpindleOn->click();
  ASSERT_TRUE(PumpUntil([&] { return !bench->peer.RelaysOn()[5] && gManualBusy == 0; }));
  gMachiningUnit = unit;
}

// The direction chosen is kept: the window's next opening shows it again,
// whichever of the two it was.
TEST_F(ManualWindowTest, TheChosenSpindleDirectionComesBackAtTheNextOpening) {
  for (int index : {1, 0, 1}) {
    SCOPED_TRACE(index);
    window->optSpindleDir[index]->click();
    EXPECT_EQ(gCSpindleDirection, index);
    // The other option shown meanwhile, and the window opened anew.
    {
      const QSignalBlocker quiet(window->optSpindleDir[1 - index]);
      window->optSpindleDir[1 - index]->setChecked(true);
    }
    gManualControlOpen = 0;
    window->OpenSession();
    EXPECT_TRUE(window->optSpindleDir[index]->isChecked());
    EXPECT_FALSE(window->optSpindleDir[1 - index]->isChecked());
  }
}

// A relay click during a jog ends the jog and switches nothing.
TEST_F(ManualWindowTest, ARelayClickDuringAJogEndsTheJog) {
  Key(QEvent::KeyPress, Qt::Key_Right);
  ASSERT_TRUE(PumpUntil([&] { return bench->peer.Jogging(); }));
  window->sschkRelais[3]->click();
  ASSERT_TRUE(PumpUntil([&] { return !bench->peer.Jogging(); }));
  Key(QEvent::KeyRelease, Qt::Key_Right);
  EXPECT_TRUE(PumpUntil([] { return gZarnJogKey == 0 && gManualBusy == 0; }));
  Pump(30);
  EXPECT_FALSE(bench->peer.RelaysOn()[3]);
  EXPECT_FALSE(window->sschkRelais[3]->isChecked());
}

// The lathe tool-measure switch: only a lathe with a tool changer or tool
// correction memory takes it; on, the caption says so and the operator is
// warned not to move the measured axis; off applies the active tool again.
TEST_F(ManualWindowTest, TheToolMeasureSwitchActsOnALatheWithToolsOnly) {
  RecordingUi ui;
  struct Case {
    const char* what;
    int16_t lathe, changer, fixed;
    bool toggles;
  };
  const Case cases[] = {
      {"mill with a tool changer", 0, -1, 0, false},
      {"lathe without tools", -1, 0, 0, false},
      {"lathe with a tool changer", -1, -1, 0, true},
      {"lathe with tool correction memory", -1, 0, -1, true},
  };
  const std::string plain = LoadResText(texts::kManualControl);
  for (const Case& c : cases) {
    gMachineIsLathe = c.lathe;
    gToolChangerOn = c.changer;
    gToolCorrectionMemoryOn = c.fixed;
    gToolMeasuring = 0;
    gActiveTool = 3;
    window->setWindowTitle(QString::fromStdString(plain));
    ui.boxes.clear();
    window->cmdToolMeasure->click();
    EXPECT_EQ(gToolMeasuring != 0, c.toggles) << c.what;
    EXPECT_EQ(window->cmdToolMeasure->isChecked(), c.toggles) << c.what;
    if (!c.toggles) {
      EXPECT_TRUE(ui.boxes.empty()) << c.what;
      EXPECT_EQ(window->windowTitle().toStdString(), plain) << c.what;
      continue;
    }
    EXPECT_EQ(window->windowTitle().toStdString(), plain + " Werkzeug vermessen") << c.what;
    ASSERT_EQ(ui.boxes.size(), 1u) << c.what;
    EXPECT_EQ(ui.boxes[0].prompt, LoadResText(texts::kMeasureToolAxisNote));
    EXPECT_NE(ui.boxes[0].prompt.find("\\n Achse"), std::string::npos);  // two characters, no line break
    EXPECT_EQ(ui.boxes[0].flags & kMbIconExclamation, kMbIconExclamation);
    EXPECT_EQ(ui.boxes[0].title, FormatResText1(texts::kNoticeTitle, kProductName));
    window->SetControlText("lblToolNumber", "");
    window->cmdToolMeasure->click();
    EXPECT_EQ(gToolMeasuring, 0) << c.what;
    EXPECT_FALSE(window->cmdToolMeasure->isChecked());
    EXPECT_EQ(window->windowTitle().toStdString(), plain) << c.what;
    EXPECT_TRUE(PumpUntil([&] { return window->lblToolNumber->text() == "T3" && gManualBusy == 0; })) << c.what;
  }
  gMachineIsLathe = 0;
  gToolChangerOn = 0;
  gToolCorrectionMemoryOn = 0;
}

// While measuring, a tool word only records the tool; leaving manual control
// ends the mode and keeps the machine's tool-measure method setting.
TEST_F(ManualWindowTest, LeavingEndsToolMeasuringAndKeepsTheMethodSetting) {
  RecordingUi ui;
  gMachineIsLathe = -1;
  gToolCorrectionMemoryOn = -1;
  gToolMeasureMode = 1;
  gActiveTool = 1;
  window->cmdToolMeasure->click();
  ASSERT_EQ(gToolMeasuring, -1);
  ASSERT_TRUE(StartManualBlock("M06 T4", 0));
  ASSERT_TRUE(PumpUntil([] { return gManualBusy == 0 && gActiveTool == 4; })) << gActiveTool;
  window->cmdOK->click();
  ASSERT_TRUE(PumpUntil([&] { return !window->isVisible(); }));
  EXPECT_EQ(gToolMeasuring, 0);
  EXPECT_EQ(gToolMeasureMode, 1);
  EXPECT_EQ(window->windowTitle().toStdString(), LoadResText(texts::kManualControl));
  EXPECT_FALSE(window->cmdToolMeasure->isChecked());
  gMachineIsLathe = 0;
  gToolCorrectionMemoryOn = 0;
  gToolMeasureMode = 0;
}

// The handwheel box sends the set-up, command 96 with the six factor bytes
// (fine and coarse of X, Y, Z) and the three direction bytes of the
// settings; unticked, the link check 39 ends it. A set-up the controller
// does not acknowledge is reset with ESC and the box goes back.
TEST_F(ManualWindowTest, TheHandwheelBoxSendsTheSetUpOfTheSettings) {
  gHandwheelFineIndex = {0, 1, 3};
  gHandwheelCoarseIndex = {0, 3, 6};
  gHandwheelDirectionChange = {0, -1, 1};
  window->chkSelWheel->setChecked(true);
  ASSERT_TRUE(PumpUntil([&] { return !bench->peer.ManualLog().empty() && gManualBusy == 0; }));
  EXPECT_EQ(bench->peer.ManualLog(), std::vector<std::string>{"handwheel X 1/10 Y 2/80 Z 8/160 dir 0 255 1"});
  std::vector<uint8_t> params;
  ASSERT_TRUE(bench->peer.LastParams(96, params));
  EXPECT_EQ(params, (std::vector<uint8_t>{1, 10, 2, 80, 8, 160, 0, 255, 1}));
  EXPECT_TRUE(PumpUntil([] { return gHandwheelActive == 1; }));
  bench->peer.ClearLogs();
  window->chkSelWheel->setChecked(false);
  EXPECT_EQ(gHandwheelActive, 0);
  // The switch's jobs are the window's own (the busy flag stays clear): the
  // next switch is taken once the window has the end of this one.
  ASSERT_TRUE(PumpUntil([&] {
    return bench->peer.Transcript().find("H> 27") != std::string::npos && !window->Jobs().CommandPending();
  })) << bench->peer.Transcript();

  bench->peer.ClearLogs();
  bench->peer.Inject({PeerFault::kNoAck, 96, false, {0x77}});
  window->chkSelWheel->setChecked(true);
  ASSERT_TRUE(PumpUntil([&] { return !window->chkSelWheel->isChecked() && gManualBusy == 0; }, 8000));
  EXPECT_EQ(gHandwheelActive, 0);
  EXPECT_NE(bench->peer.Transcript().find("H> 1B"), std::string::npos) << bench->peer.Transcript();
  EXPECT_EQ(gZarnOutputFlags, 255);
  gHandwheelFineIndex = {};
  gHandwheelCoarseIndex = {4, 4, 4};
  gHandwheelDirectionChange = {};
}

// C-axis current off: the servo-off command reaches the controller only
// for a present high-power C axis; the switch-on before the next C-axis
// command is due in every case.
TEST_F(ManualWindowTest, TheCAxisCurrentOffSwitchesOnlyAHighPowerServo) {
  struct Case {
    const char* what;
    int16_t present, type;
    bool sent;
  };
  const Case cases[] = {
      {"high-power C axis", -1, 0, true},
      {"standard C axis", -1, 1, false},
      {"no C axis activated", 0, 0, false},
  };
  for (const Case& c : cases) {
    bench->peer.ClearLogs();
    gCAxisPresent = c.present;
    gZarnCAxisType = c.type;
    gZarnCServoPending = 0;
    window->cboEingaben->setEditText("G91");
    window->cmdStromlosCAchse->click();
    EXPECT_EQ(gZarnCServoPending, -1) << c.what;
    EXPECT_TRUE(window->cboEingaben->currentText().isEmpty()) << c.what;
    if (c.sent) {
      EXPECT_TRUE(PumpUntil([&] { return !bench->peer.ManualLog().empty() && gManualBusy == 0; })) << c.what;
      EXPECT_EQ(bench->peer.ManualLog(), std::vector<std::string>{"c servo off"}) << c.what;
    } else {
      Pump(150);
      EXPECT_TRUE(bench->peer.ManualLog().empty()) << c.what;
    }
  }
  gCAxisPresent = 0;
  gZarnCAxisType = 2;
}

// The scaled voltage field: its entry over the analogue scale is the share
// of the full 25 V; without a scale nothing is sent.
TEST_F(ManualWindowTest, TheScaledVoltageFieldTypesTheVoltageOfItsShare) {
  const int16_t unit = gMachiningUnit;
  gMachiningUnit = 2;
  struct Case {
    float scale;
    double entry;
    const char* block;
  };
  const Case cases[] = {{10, 10, "M25 U25.00"}, {10, 4, "M25 U10.00"}, {0, 5, ""}};
  for (const Case& c : cases) {
    gSpindleMaxControlVoltage = c.scale;
    gZarnVoltageField = -1;
    gMdiCommandText.clear();
    window->sidbVoltage[1]->setValue(c.entry);
    emit window->sidbVoltage[1]->editingFinished();
    if (*c.block) {
      EXPECT_TRUE(PumpUntil([&] { return gManualBusy == 0 && gMdiCommandText == c.block; })) << gMdiCommandText;
    } else {
      Pump(30);
      EXPECT_TRUE(gMdiCommandText.empty()) << gMdiCommandText;
    }
  }
  gMachiningUnit = unit;
}

// A voltage entry on a converter unit (3, 4 or 5) above the calibrated
// maximum is warned of and the lowered voltage is sent; a relay unit (2)
// or a customer unit (6) sends the voltage as typed. The converter: 3000 rpm
// at 0 V, 11500 rpm at 5 V, divider 2 on a 20 V control voltage, so the
// 25 V of the field stand for 10 V at the converter, 12.50 for its 5 V.
TEST_F(ManualWindowTest, AVoltageAboveTheConverterMaximumIsLoweredBeforeItIsSent) {
  const int16_t unit = gMachiningUnit;
  const SpindleCurve curve = gActiveSpindleCurve;
  gActiveSpindleCurve = SpindleCurve{3000, 0, 11500, 5};
  gSpindleHardwareDivider = 2;
  gSpindleMaxControlVoltage = 20;
  struct Case {
    int16_t unit;
    const char* block;
    bool warned;
  };
  const Case cases[] = {
      {2, "M25 U25.00", false}, {3, "M25 U12.50", true}, {4, "M25 U12.50", true},
      {5, "M25 U12.50", true},  {6, "M25 U25.00", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit " << c.unit);
    gMachiningUnit = c.unit;
    gZarnVoltageField = -1;
    gMdiCommandText.clear();
    bench->ui.boxes.clear();
    window->sidbVoltage[0]->setValue(25);
    emit window->sidbVoltage[0]->editingFinished();
    EXPECT_TRUE(PumpUntil([&] { return gManualBusy == 0 && gMdiCommandText == c.block; })) << gMdiCommandText;
    const bool warned = !bench->ui.boxes.empty() && bench->ui.boxes[0].prompt == "Die angegebene Spannung ist zu groß!";
    EXPECT_EQ(warned, c.warned);
  }
  gMachiningUnit = unit;
  gActiveSpindleCurve = curve;
}

// The C-position field takes signs, digits and points only; Enter moves to
// a readable position and selects an unreadable one, sending nothing.
TEST_F(ManualWindowTest, ThePositionFieldFiltersItsKeysAndMovesOnEnter) {
  gManualControlOpen = 0;
  gMachiningUnit = 0;
  gZarnFeatureFlags = 0x2117;
  window->OpenSession();
  QLineEdit* field = window->sidbSpindlePos;
  auto press = [&](int key, const QString& text) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(field, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(field, &up);
  };
  auto type = [&](const QString& text) {
    for (QChar ch : text) press(ch.isLetter() ? Qt::Key_A + (ch.toUpper().unicode() - 'A') : Qt::Key_unknown, ch);
  };
  struct Case {
    const char* typed;
    const char* shown;
    const char* block;  // "" nothing sent
  };
  const Case cases[] = {
      {"12.5", "12.5", "G01 C12.50"},
      {"-1a,5", "-15", "G01 C-15.00"},
      {"1.2.3", "1.2.3", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The window has taken the end of the last block: after a block the idle
    // loop checks the link before it counts as up again, and then enables
    // the controls and gives the focus to the command line, which would take
    // it from the field while a case is typed. What the machine thread
    // posted before the link was up is served first.
    ASSERT_TRUE(PumpUntil([] { return gManualBusy == 0 && gZarnLinkUp == -1; }));
    QApplication::processEvents();
    ASSERT_TRUE(field->isEnabled());
    field->setFocus();
    field->clear();
    gMdiCommandText.clear();
    type(c.typed);
    EXPECT_EQ(field->text().toStdString(), c.shown) << c.typed;
    press(Qt::Key_Return, "\r");
    if (*c.block) {
      EXPECT_TRUE(PumpUntil([&] { return gManualBusy == 0 && gMdiCommandText == c.block; })) << gMdiCommandText;
    } else {
      Pump(30);
      EXPECT_TRUE(gMdiCommandText.empty()) << gMdiCommandText;
      EXPECT_EQ(field->selectedText().toStdString(), c.shown);
    }
  }
  gZarnFeatureFlags = 0x0117;
}

// The machine's diagnostic windows open from manual control's keys by their
// names, modeless over the window, and their own button takes them away.
TEST_F(ManualWindowTest, TheDiagnosticWindowsOpenFromTheKeys) {
  struct Case {
    Qt::KeyboardModifiers modifiers;
    const char* window;
    const char* leave;  // the window's button that closes it
  };
  gCAxisPresent = -1;
  gWegmessActive = 1;
  const Case cases[] = {{Qt::AltModifier, "frmServoTestprog", "Beenden"},
                        {Qt::AltModifier | Qt::ShiftModifier, "frmService", "Abbrechen"}};
  for (const Case& c : cases) {
    Key(QEvent::KeyPress, Qt::Key_F1, false, c.modifiers);
    Key(QEvent::KeyRelease, Qt::Key_F1, false, c.modifiers);
    QPointer<QWidget> shown;
    EXPECT_TRUE(PumpUntil([&] {
      shown = window->findChild<QWidget*>(c.window);
      return shown != nullptr && shown->isVisible();
    })) << c.window;
    if (!shown) continue;
    QPushButton* leave = nullptr;
    for (QPushButton* b : shown->findChildren<QPushButton*>())
      if (b->text() == QString::fromUtf8(c.leave)) leave = b;
    ASSERT_NE(leave, nullptr) << c.window << " has no button " << c.leave;
    leave->click();
    EXPECT_TRUE(PumpUntil([&] { return shown.isNull() || !shown->isVisible(); }))
        << c.window << " stays open after " << c.leave;
    if (shown) shown->close();
    Pump(10);
  }
  gCAxisPresent = 0;
  gWegmessActive = 0;
}

// Closing while a command runs stops the command first and then closes.
TEST_F(ManualWindowTest, ClosingDuringACommandStopsItFirst) {
  ProbeNeverTouches();
  ASSERT_TRUE(StartManualBlock("M98", 0));
  Pump(300);
  ASSERT_NE(gManualBusy.load(), 0);
  // The title bar's close (the OK button is disabled while a block runs).
  window->close();
  EXPECT_TRUE(window->isVisible());  // not over the running command
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(PumpUntil([] { return gManualBusy == 0; }, 8000));
  const auto stopped = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(PumpUntil([&] { return !window->isVisible(); }, 2000))
      << std::chrono::duration_cast<std::chrono::milliseconds>(stopped).count() << " ms to stop, pending " << window->Jobs().CommandPending() << " jog " << gZarnJogKey << " paused " << gProgramPaused;
  EXPECT_EQ(gManualControlOpen, 0);
}

// "/A": the first activation starts the run by itself (Alt+A); a run that
// cannot start leaves the window open.
TEST_F(ManualWindowTest, AutoRunStartsTheRunAndAFailedOneKeepsTheWindow) {
  gAutoRunMode = -1;
  gMainWindowMode = 2;  // the CNC editor, with nothing in it
  gManualControlOpen = 0;
  window->OpenSession();
  Pump(300);
  EXPECT_TRUE(PumpUntil([] { return gManualBusy == 0; }));
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(gManualControlOpen, 1);
  gAutoRunMode = 0;
  gMainWindowMode = 0;
}

}  // namespace

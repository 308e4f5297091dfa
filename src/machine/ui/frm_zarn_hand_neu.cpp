// The manual-control window: its controls in a plain layout, its key
// filter, and the display and host calls of the manual-control logic.
#include "machine/ui/frm_zarn_hand_neu.h"
#include "machine/ui/manual_run_keys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QAbstractSpinBox>
#include <cmath>

#include "core/mode_state.h"
#include "core/services/registry_help.h"
#include "core/services/screen_saver.h"
#include "core/services/status_bar.h"
#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "machine/link/outputs.h"
#include "machine/link/protocol.h"
#include "machine/link/reports.h"
#include "machine/link/uploads.h"
#include "machine/manual/jog.h"
#include "machine/manual/manual_buttons.h"
#include "machine/manual/manual_command_line.h"
#include "machine/manual/manual_dispatcher.h"
#include "machine/manual/manual_layout.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/manual_switches.h"
#include "machine/manual/manual_waits.h"
#include "machine/manual/mdi_executor.h"
#include "machine/manual/spindle_checks.h"
#include "machine/manual/zero_points.h"
#include "machine/params/spindle_limits.h"
#include "machine/run/run_state.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "machine/ui/diagnostic_windows.h"
#include "machine/ui/frm_tool_measure.h"
#include "machine/ui/frm_zarn_hand_neu_parts.h"
#include "machine/ui/manual_poll_filter.h"
#include "machine/ui/manual_window_keys.h"
#include "machine/ui/manual_windows.h"
#include "platform_qt/owned_window.h"
#include "platform_qt/x11_pointer_confiner.h"

using zarn_hand::Q;


frmZarnHandNeu::frmZarnHandNeu(ZarnMachineThread& machine, ZarnKeySnapshot& keys, Surroundings around,
                               QWidget* parent)
    : QWidget(parent, OwnedWindowFlags()), machine_(machine), keys_(keys), around_(std::move(around)), jobs_(machine) {
  setObjectName("frmZarnHandNeu");
  setWindowTitle(ResQ(texts::kManualControl));
  BuildControls();
  // Keys reach the dispatcher whichever control has the focus.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  pollFilter_ = new PollInputFilter(pollLatch_, this);
  QCoreApplication::instance()->installEventFilter(pollFilter_);
  QCoreApplication::instance()->installEventFilter(new ManualRunKeyGuard(*this, this));
  confiner_ = around_.pointerConfiner ? around_.pointerConfiner(*this) : std::make_unique<X11PointerConfiner>(this);
}

void frmZarnHandNeu::timerZarn_Timer() {
  // The machine's state changes between the window's own events too (a
  // jog that ends, a paused run's jog).
  ForgetKeysLetGo(keys_, heldCode_);
  UpdatePointerHold();
  const ManualPollState s = CurrentManualPollState(isActiveWindow());
  if (!s.jogging && !s.commandBusy && !s.spindleAxisOn) {
    // Presses while nothing runs are no stop for a later command.
    pollLatch_.Clear();
    return;
  }
  ActOnManualPoll(ManualPollTick(s, pollLatch_), [this] { jobs_.RequestStop(); });
}

frmZarnHandNeu::~frmZarnHandNeu() { jobs_.StopIdleLoop(); }

void frmZarnHandNeu::ClearAsyncKeyStates() { pollLatch_.Clear(); }

std::string frmZarnHandNeu::Fixed2(double v) { return QString::number(v, 'f', 2).toStdString(); }


// The C axis runs as a spindle by M03/M04 C0 S; a converter spindle takes
// its speed from the analogue output and is switched by relay 6.
void frmZarnHandNeu::SpindleSwitched(bool on) {
  const int16_t unit = gMachiningUnit;
  if (gManualBusy != 0 || unit < 0 || unit > 5) {
    FocusCommandLine();
    return;
  }
  cboEingaben->setEditText({});
  if (ManualSpindleIsCAxis(unit)) {
    const auto rpm = static_cast<float>(sidbSpindleRPM->value());
    if (on && rpm == 0) {
      // No speed: the switch is refused, the speed field asks for one.
      const QSignalBlocker block(sschkSpindleOn);
      sschkSpindleOn->setChecked(false);
      sidbSpindleRPM->setFocus();
      return;
    }
    if (on) gZarnSpindleRpmField = static_cast<int32_t>(std::nearbyint(rpm));
    StartManualBlock(on ? ManualSpindleOnBlock(unit, optSpindleDir[1]->isChecked(), rpm) : ManualSpindleOffBlock(unit),
                     0);
    return;
  }
  if (gZarnJogKey != 0) {
    RequestMachineStop();
    return;
  }
  StartManualBlock(on ? ManualSpindleOnBlock(unit, false, 0) : ManualSpindleOffBlock(unit), 0);
  sschkRelais[5]->setToolTip(ResQ(on ? texts::kRelayOff : texts::kRelayOn));
}

// The program's relay state decides, not the box: a click toggles it.
void frmZarnHandNeu::RelayClicked(int index) {
  QCheckBox* box = sschkRelais[static_cast<size_t>(index)];
  const bool relayOn = (gZarnOutputFlags & (1 << index)) == 0;
  {
    // The executor sets the box as the relay ends up.
    const QSignalBlocker block(box);
    box->setChecked(relayOn);
  }
  if (gManualBusy != 0) return;
  if (gZarnJogKey != 0) {
    gJogEndRequested = true;
    RequestMachineStop();
    return;
  }
  cboEingaben->setEditText({});
  box->setToolTip(ResQ(relayOn ? texts::kRelayOn : texts::kRelayOff));
  StartManualBlock(ManualRelayBlock(index, relayOn), 0, [this, index, box](int16_t) {
    const QSignalBlocker block(box);
    box->setChecked((gZarnOutputFlags & (1 << index)) == 0);
  });
  FocusCommandLine();
}

// A calibration that cannot be converted (equal points, no control voltage
// or divider) leaves the output at 0; the operator is told once.
bool frmZarnHandNeu::SpindleCalibrationUsable() {
  const SpindleCurve& c = gActiveSpindleCurve;
  if (SpindleOutputUsable(c.maxRpm, c.minRpm, c.maxVolt, c.minVolt) && gSpindleMaxControlVoltage > 0 &&
      gSpindleHardwareDivider > 0)
    return true;
  static bool told = false;
  if (!told) {
    told = true;
    ShowMessageBox(LoadResText(texts::kSpindleCalibrationUnusable), kMbOk | kMbIconExclamation,
                   FormatResText1(texts::kErrorTitle, kProductName));
  }
  return false;
}

void frmZarnHandNeu::SpindleRpmEntered() {
  if (gManualBusy != 0) return;
  const auto rpm = static_cast<int32_t>(sidbSpindleRPM->value());
  if (ManualSpindleIsCAxis(gMachiningUnit)) {
    if (rpm == 0) {
      // Zero is no speed for the C axis: the last one sent shows again.
      const QSignalBlocker block(sidbSpindleRPM);
      sidbSpindleRPM->setValue(gZarnSpindleRpmField);
      return;
    }
    gZarnSpindleRpmField = rpm;
    StartManualBlock(ManualSpindleOnBlock(gMachiningUnit, optSpindleDir[1]->isChecked(), static_cast<float>(rpm)), 0);
    return;
  }
  if (rpm == gZarnSpindleRpmField && rpm != 0) return;
  gZarnSpindleRpmField = rpm;
  const float v = SpindleCalibrationUsable() ? CheckManualSpindleRpm(rpm) : 0.0f;
  gZarnVoltageField = v;
  {
    const QSignalBlocker block(sidbVoltage[0]);
    sidbVoltage[0]->setValue(v);
  }
  StartManualBlock(ManualVoltageBlock(static_cast<float>(v)), 0);
}

void frmZarnHandNeu::VoltageEntered(int index) {
  if (gManualBusy != 0) {
    // The user's entry (Return in the field) stops what runs; the field
    // losing the focus is none: the window moves the focus itself as it
    // greys and frees its controls around a command's start.
    if (sidbVoltage[static_cast<size_t>(index)]->hasFocus()) RequestMachineStop();
    return;
  }
  float v = static_cast<float>(sidbVoltage[0]->value());
  if (index == 1) {
    // The scaled value: the scale stands for the full 25 V.
    const auto volts = ManualScaledVoltage(static_cast<float>(sidbVoltage[1]->value()), gSpindleMaxControlVoltage);
    if (!volts) return;
    v = *volts;
  }
  if (v == gZarnVoltageField) return;
  const bool converter = gMachiningUnit >= 3 && gMachiningUnit <= 5;
  if (converter && SpindleCalibrationUsable()) {
    // Above the converter's calibrated maximum the voltage is lowered.
    const float n = CheckManualSpindleVoltage(v);
    gZarnSpindleRpmField = static_cast<int32_t>(std::lround(n));
    const QSignalBlocker block(sidbSpindleRPM);
    sidbSpindleRPM->setValue(gZarnSpindleRpmField);
  }
  gZarnVoltageField = v;
  cboEingaben->setEditText({});
  StartManualBlock(ManualVoltageBlock(v), 0);
}

bool frmZarnHandNeu::SpindlePosKey(QKeyEvent* e) {
  if (gManualBusy != 0) {
    RequestMachineStop();
    return true;
  }
  const int k = e->key();
  if (k == Qt::Key_Return || k == Qt::Key_Enter) {
    gLastKeyDown = 13;  // held, its repeats are no stop of the move it starts
    cboEingaben->setEditText({});
    const auto block = ManualCPositionEntry(sidbSpindlePos->text().toStdString());
    if (!block) {
      sidbSpindlePos->selectAll();
      return true;
    }
    StartManualBlock(*block, 0);
    return true;
  }
  // Editing keys stay with the field; of the characters only the number's.
  if (e->text().isEmpty() || k == Qt::Key_Backspace) return false;
  return !ManualPositionCharPasses(e->text().front().toLatin1());
}

// The handwheel mode: the set-up (command 96) on, ESC-free end (39) off.
void frmZarnHandNeu::HandwheelSwitched(bool on) {
  // While something runs the switch is a stop, never a second command.
  if (gZarnJogKey != 0 || gManualBusy != 0) {
    gZarnUserInterrupt = -1;
    RequestMachineStop();
    return;
  }
  if (!on) {
    if (gHandwheelActive == 0) return;
    gHandwheelActive = 0;
    StartMachineJob(
        [] {
          int16_t err = 0;
          SendZarnByteCheckReply(ZarnCommand::kLinkCheck, err);
          return err;
        },
        [](int16_t) {});
    return;
  }
  const bool started = StartMachineJob(
      [] {
        int16_t err = 0;
        UploadZarnHandwheelSetup(err);
        if (err) ZarnErrorReporter().ReportControllerError(err);
        return err;
      },
      [this](int16_t err) {
        gHandwheelActive = err == 0 ? 1 : 0;
        if (err) UncheckHandwheel();
      });
  if (!started) UncheckHandwheel();
}

void frmZarnHandNeu::HoldButton(QPushButton* button, int16_t code) {
  connect(button, &QPushButton::pressed, this, [this, code] {
    // The U buttons would stop a turning spindle axis: they wait for it.
    if ((code == 107 || code == 109) && gZarnJogKey == 0 && gZarnSpindleAxisOn != 0) return;
    // While the window's spindle is on the C axis serves as spindle.
    if ((code == 106 || code == 111) && gZarnJogKey == 0 && sschkSpindleOn->isChecked()) return;
    keys_.SetKey(code, true, ZarnKeySnapshot::By::kMouse);
    heldCode_ = code;
    Dispatch(code, false, false, false);
  });
  connect(button, &QPushButton::released, this, [this, code] {
    keys_.SetKey(code, false);
    if (heldCode_ == code) heldCode_ = 0;
  });
}

void frmZarnHandNeu::KeyButton(QPushButton* button) {
  const auto key = ManualButtonKeyOf(button->objectName().toStdString(), gProgramPaused != 0);
  if (!key) return;
  // The run-mode answers neither clear the command line nor move the focus.
  const bool runMode = key->code >= 116 && key->code <= 119;
  auto press = [this, k = *key, runMode] {
    if (!runMode) cboEingaben->setEditText({});
    Dispatch(k.code, k.shift, k.alt, k.ctrl);
    if (!runMode) FocusCommandLine();
  };
  OutputsOffThen(ManualStopFirstNeeded(key->stopFirst, gZarnSpindleAxisOn != 0, gZarnOutputFlags, gProgramPaused != 0),
                 press);
}

void frmZarnHandNeu::StepZeroPoint(int step) {
  const bool outputsOn = gZarnSpindleAxisOn != 0 || gZarnOutputFlags != 255;
  OutputsOffThen(outputsOn, [this, step] {
    if (gZarnJogKey != 0 || gManualBusy != 0) return;
    const int16_t next = NextManualZeroPoint(gCurrentZeroPointNo, step);
    StartMachineJob(
        [next] {
          int16_t err = 0;
          SelectWorkZeroPoint(next, true, err);
          return err;
        },
        [](int16_t) {});
    cboEingaben->setEditText({});
  });
}

void frmZarnHandNeu::Dispatch(int16_t code, bool shift, bool alt, bool ctrl) {
  int16_t key = code;
  HandleManualControlCommand(key, shift ? -1 : 0, alt ? -1 : 0, ctrl ? -1 : 0);
}

void frmZarnHandNeu::OpenSession() {
  const bool first = gManualControlOpen != 1;
  if (first) {
    gManualControlOpen = 1;
    InitManualControlDefaults();
    gMachiningTimeTotal = gMachiningTime;
    gZarnManualWindowOpen = 1;
    ShowFeedRate();
    ShowTurningFeedRate(gSpindleValueS);
    if (gZarnConnected == -1) gZarnManualActive = -1;
    ApplyLayout();
    // Where the machine stands is known before it moves again.
    ShowZarnPosition(KnownZarnShownPosition());
  }
  // The screen saver stays off until manual control is left.
  SuspendScreenSaver(ScreenSaverHold::kManualControl);
  show();
  raise();
  activateWindow();
  RefreshNames();
  jobs_.StartIdleLoop();
  if (!first) return;
  timerZarn->start();
  // "/A": the program runs at once and the window closes after a run that
  // went through; a failed run leaves the window open over its message.
  if (gAutoRunMode == -1) Dispatch(65, false, true, false);
}

void frmZarnHandNeu::ApplyLayout() {
  const ManualLayout layout = ManualWindowLayout(CurrentManualLayoutInputs());
  for (const auto& [name, shown] : layout.visible)
    if (QWidget* w = findChild<QWidget*>(Q(name))) w->setVisible(shown);
  for (const ManualJogLabel& jog : ManualJogLabels(CurrentManualLayoutInputs().lathe))
    if (auto* b = findChild<QPushButton*>(QStringLiteral("sscmd") + jog.control)) {
      b->setText(jog.caption);
      b->setToolTip(ResQ(jog.tip));
    }
  auto* spindle = findChild<QGroupBox*>("fraSpindel");
  if (!layout.customCaption.empty())
    spindle->setTitle(Q(layout.customCaption));
  else if (layout.spindleCaptionId != 0)
    spindle->setTitle(ResQ(layout.spindleCaptionId));
  lblAbsRel->setText(ResQ(gRelativeMode ? texts::kRelative : texts::kAbsolute));
  const int16_t zp = gCurrentZeroPointNo;
  const QString remark =
      zp >= 0 && zp < static_cast<int16_t>(gZeroPointTable.size()) ? Q(gZeroPointTable[static_cast<size_t>(zp)].remark)
                                                                  : QString();
  lblRefNum[0]->setText(QString::number(zp));
  lblRefNum[0]->setToolTip(remark);
  lblRefText->setText(remark);
  lblRefText->setToolTip(remark);
  cboEingaben->setEditText({});
  gZarnAnalogValue = 0;
  {
    const QSignalBlocker block(sidbVoltage[0]);
    sidbVoltage[0]->setValue(0);
  }
  lblToolNumber->setText(gToolChangerOn != 0 || gToolCorrectionMemoryOn != 0 ? "T" + QString::number(gActiveTool)
                                                                             : QString());
  (gCSpindleDirection == 1 ? optSpindleDir[1] : optSpindleDir[0])->setChecked(true);
  FocusCommandLine();
}

void frmZarnHandNeu::RefreshNames() {
  for (size_t i = 0; i < 8; ++i) {
    const QString name = i < gRelayNames.size() ? Q(gRelayNames[i]) : QString();
    lblRelaisText[i]->setText(name);
    lblRelaisText[i]->setToolTip(name);
  }
  const int32_t fallback[] = {5047, 5048};
  for (size_t i = 0; i < 2; ++i) {
    const std::string& name = gVoltageOutputNames[i];
    if (!name.empty())
      Label2[i]->setText(Q(name));
    else if (Label2[i]->text().isEmpty())
      Label2[i]->setText(ResQ(fallback[i]));
  }
}

// ---- The view ------------------------------------------------------------------

void frmZarnHandNeu::SetControlToolTip(const std::string& control, const std::string& text) {
  if (QWidget* w = findChild<QWidget*>(Q(control))) w->setToolTip(Q(text));
}

void frmZarnHandNeu::SetControlText(const std::string& control, const std::string& text) {
  std::string name = control;
  const size_t dot = name.rfind(".Visible");
  if (dot != std::string::npos && dot + 8 == name.size()) {
    name.resize(dot);
    if (QWidget* w = findChild<QWidget*>(Q(name))) w->setVisible(text != "0");
    return;
  }
  const size_t en = name.rfind(".Enabled");
  if (en != std::string::npos && en + 8 == name.size()) {
    name.resize(en);
    if (QWidget* w = findChild<QWidget*>(Q(name))) w->setEnabled(text != "0");
    return;
  }
  QWidget* w = findChild<QWidget*>(Q(name));
  if (auto* l = qobject_cast<QLabel*>(w)) {
    l->setText(Q(text));
    if (name == "lblRefText" || name == "lblRefNum(0)") l->setToolTip(Q(text));
  } else if (auto* s = qobject_cast<QDoubleSpinBox*>(w)) {
    bool ok = false;
    const double v = Q(text).toDouble(&ok);
    const QSignalBlocker block(s);
    if (ok) {
      s->setSpecialValueText({});
      s->setValue(v);
    } else {
      // A text in place of the value ("---.--" while the C axis turns).
      s->setSpecialValueText(Q(text));
      s->setValue(s->minimum());
    }
  } else if (auto* t = qobject_cast<QLineEdit*>(w)) {
    t->setText(Q(text));
  } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
    const QSignalBlocker block(c);
    c->setChecked(text == "1");
  } else if (auto* b = qobject_cast<QPushButton*>(w)) {
    b->setText(Q(text));
  }
}

void frmZarnHandNeu::ShowMachineErrorBox(int16_t kind, int32_t value, const std::string& title) {
  bool warning = false;
  const std::string text = MachineErrorBoxText(kind, value, title, &warning);
  ReleaseCursorClip();
  ShowMessageBox(text, warning ? kMbIconExclamation : kMbOk, title);
  ClipCursorToManualWindow();
}

void frmZarnHandNeu::ShowMachineMessage(int16_t code) {
  fraMeldung->show();
  struct Lines {
    int32_t first, second, third;
  };
  static const Lines kLines[] = {{3751, 3692, 0}, {3749, 3775, 0}, {3806, -1, 0}, {4322, 3695, 0},
                                 {4322, 3696, 0}, {4322, 3809, 3692}, {3810, 3692, 0}};
  if (code >= 1 && code <= 7) {
    const Lines& l = kLines[code - 1];
    lblCNC1->setText(ResQ(l.first));
    QString second = l.second < 0 ? QString() : ResQ(l.second);
    if (l.third) second += "\n" + ResQ(l.third);
    lblCNC2->setText(second);
  }
  fraMeldung->repaint();
}

void frmZarnHandNeu::HideMachineMessage() { fraMeldung->hide(); }

void frmZarnHandNeu::SetControls(int16_t mode, bool enable) {
  QWidget* common[] = {sschkSpindleOn, optSpindleDir[1], optSpindleDir[0], sidbSpindleRPM,
                       sidbAntastDurchmesser, sidbAntastRueckzug, sidbVoltage[0], sidbVoltage[1],
                       sscmdCAchseLinks, sscmdCAchseRechts, sscmdAntastXMinus, sscmdAntastXPlus,
                       sscmdAntastYMinus, sscmdAntastYPlus, sscmdAntastZ, cmdAntastOnOff, cmdRueckzug,
                       optStepJump[0], optStepJump[1], optStepJump[2], cmdRefMinus, cmdRefPlus, cmdZarnF5,
                       cmdZarnF6, cmdZarnF7, cmdZarnF8, Command16, Command17, Command2, Command3, Command4,
                       Command5, cmdZarnWSNull, cmdZarnWSNullTab, cmdDelete, cmdZarnHome, cmdZarnWZL,
                       cmdZarnTeachIn, cmdZarnRun, cmdZarnAusspann, cboEingaben, cmdOKBefehl, cmdHelp,
                       cmdZarnAnreissen, cmdToolMeasure};
  for (QWidget* w : common) w->setEnabled(enable);
  for (QCheckBox* r : sschkRelais) r->setEnabled(enable);
  // The handwheel box only where handwheels are mounted.
  chkSelWheel->setEnabled(enable && gHandwheelsMounted != 0);
  if (!enable) sidbSpindlePos->setEnabled(false);
  if (enable && (gMachiningUnit == 0 || gMachiningUnit == 1)) {
    if (gZarnSpindleDriveState != 0) {
      Label3->setEnabled(false);
    } else {
      sidbSpindlePos->setVisible(true);
      sidbSpindlePos->setEnabled(true);
      Label3->setEnabled(true);
    }
  }
  QPushButton* jogs[] = {sscmdZarnVor, sscmdZarnZurueck, sscmdZarnHoch, sscmdZarnRunter,
                         sscmdZarnLinks, sscmdZarnRechts, sscmdZarnPlus, sscmdZarnMinus};
  switch (mode) {
    case 1:
      cmdOK->setEnabled(enable);
      break;
    case 2:
      cmdStop->setEnabled(enable);
      if (!enable) cmdOK->setEnabled(true);
      for (QPushButton* j : jogs) j->setEnabled(enable);
      break;
    case 3:
      cmdOK->setEnabled(enable);
      cmdStop->setEnabled(enable);
      for (QPushButton* j : jogs) j->setEnabled(enable);
      break;
    default:
      break;
  }
  if (enable) FocusCommandLine();
}

void frmZarnHandNeu::DisableManualControls(int16_t mode) { SetControls(mode, false); }
void frmZarnHandNeu::EnableManualControls(int16_t mode) { SetControls(mode, true); }

void frmZarnHandNeu::ShowFeedRate() {
  QString text;
  if (gZarnFeatureFlags & 0x40) {
    text = QString::number(static_cast<double>(gZarnFeed), 'g', 7);
  } else {
    text = QString::number(std::max<int64_t>(1, static_cast<int64_t>(std::floor(gZarnFeed))));
  }
  lblFeedRate->setText(text);
}

void frmZarnHandNeu::ShowTurningFeedRate(int16_t value) { lblTurningFeedRate->setText(QString::number(value)); }

void frmZarnHandNeu::ShowMachiningTime(int32_t seconds) {
  ShowRunningTime(seconds);
  if (gZarnFeatureFlags & 0x2000) gMachiningTimeTotal += seconds;
}

void frmZarnHandNeu::ShowRunningTime(int32_t seconds) {
  lblMachinigTime->setText(QString("%1:%2:%3")
                               .arg(seconds / 3600, 2, 10, QChar('0'))
                               .arg(seconds % 3600 / 60, 2, 10, QChar('0'))
                               .arg(seconds % 60, 2, 10, QChar('0')));
}

void frmZarnHandNeu::SwitchOffAllZarnRelays() {
  for (QCheckBox* r : sschkRelais) {
    const QSignalBlocker block(r);
    r->setChecked(false);
  }
}

void frmZarnHandNeu::SetRelayCheck(int16_t index, bool on, const std::string& toolTip) {
  if (index < 0 || index > 7) return;
  QCheckBox* r = sschkRelais[static_cast<size_t>(index)];
  const QSignalBlocker block(r);
  r->setChecked(on);
  r->setToolTip(Q(toolTip));
}

void frmZarnHandNeu::FocusCommandLine() {
  if (cboEingaben->isVisible() && cboEingaben->isEnabled()) cboEingaben->setFocus();
}

void frmZarnHandNeu::UncheckHandwheel() {
  if (chkSelWheel->isChecked()) chkSelWheel->setChecked(false);
}

// ---- The host ------------------------------------------------------------------

bool frmZarnHandNeu::StartMachineJob(Job job, Done done) {
  // The pointer is held from the start of a machine function to its end.
  const bool started = jobs_.Start(std::move(job), [this, done = std::move(done)](int16_t result) {
    if (done) done(result);
    UpdatePointerHold();
  });
  UpdatePointerHold();
  // A program run or function begun behind a box (the linker's notes, the
  // start check) leaves the desktop's focus where the box's owner was: the
  // window that stops it is made the active one, so that its keys, and not
  // another window's shortcuts, take the keyboard.
  if (started && gManualBusy != 0 && isVisible() && !isActiveWindow()) {
    raise();
    activateWindow();
  }
  return started;
}
// The key's stop has set the user's interrupt first; it goes with the stop
// to a job that has not begun yet.
void frmZarnHandNeu::RequestMachineStop() { jobs_.RequestStop(gZarnUserInterrupt != 0); }
bool frmZarnHandNeu::CommandStopAsked() { return jobs_.StopAsked(); }
void frmZarnHandNeu::StopIdleLoop() { jobs_.StopIdleLoop(); }
void frmZarnHandNeu::AppendCncLine(const std::string& line) {
  if (around_.appendCncLine) around_.appendCncLine(line);
}
void frmZarnHandNeu::TeachDrawingPoint(int32_t x, int32_t y) {
  if (around_.teachDrawingPoint) around_.teachDrawingPoint(x, y);
}

int16_t frmZarnHandNeu::MainWindowMode() { return around_.mainWindowMode ? around_.mainWindowMode() : 0; }
std::string frmZarnHandNeu::CncProgramText() { return around_.cncProgramText ? around_.cncProgramText() : ""; }

void frmZarnHandNeu::HideManualWindow() {
  timerZarn->stop();
  ReleaseHeldKeys();
  hide();
  gZarnManualWindowOpen = 0;
  if (around_.returnToMain) around_.returnToMain();
}

void frmZarnHandNeu::ShowNotAvailableYet(const std::string& what) {
  const std::string text = FormatResText1(texts::kNotAvailableYet, what);
  if (ZarnWindow().IsCurrent()) {
    SetStatusPrompt(text);
    return;
  }
  ZarnWindow().Post([text] { SetStatusPrompt(text); });
}

void frmZarnHandNeu::OpenWindow(const std::string& name, bool modal) {
  if (name == "frmToolMeasure") {
    if (!ZarnWindow().IsCurrent()) {
      ZarnWindow().Post([this, name, modal] { OpenWindow(name, modal); });
      return;
    }
    frmToolMeasure dialog(this);
    dialog.exec();
    return;
  }
  if (!ZarnWindow().IsCurrent()) {
    ZarnWindow().Post([this, name, modal] { OpenWindow(name, modal); });
    return;
  }
  // The table and the scribing dialog stop the window's timer while they
  // are open and let the cursor go.
  const bool quiet = name == "frmZarnWNPTab" || name == "frmAnreissen";
  const bool timerWasRunning = timerZarn->isActive();
  if (quiet) {
    timerZarn->stop();
    ReleaseCursorClip();
  }
  const bool opened = OpenManualControlWindow(name, this);
  if (quiet) {
    ClipCursorToManualWindow();
    if (timerWasRunning) timerZarn->start();
  }
  // The machine's diagnostic windows open modeless over this one.
  if (!opened && !OpenDiagnosticWindow(name, machine_, this)) ManualControlHost::OpenWindow(name, modal);
}

void frmZarnHandNeu::cmdOK_Click() { CloseWhenStopped(0); }

void frmZarnHandNeu::ShowToolMeasuring(bool on) {
  ManualControlHost::ShowToolMeasuring(on);
  // The switch stays pressed in while the mode is on.
  cmdToolMeasure->setChecked(on);
}

// A close while a command runs stops it first and closes after its end
// (at most the link's bound later), so the window never hides over a
// machine that still moves for it.
void frmZarnHandNeu::CloseWhenStopped(int waitedMs) {
  constexpr int kStepMs = 20;
  constexpr int kBoundMs = 8000;
  // An interrupted run waits for the operator's answer, which no stop
  // gives: the close abandons it at once, as closing then does, and waits
  // for the run's end.
  if (gProgramPaused != 0 && gPauseAnswer != 2) CloseManualControl();
  if ((jobs_.CommandPending() || gManualBusy != 0) && waitedMs < kBoundMs) {
    if (waitedMs == 0) jobs_.RequestStop(true);
    QTimer::singleShot(kStepMs, this, [this, waitedMs] { CloseWhenStopped(waitedMs + kStepMs); });
    return;
  }
  CloseManualControl();
}

void frmZarnHandNeu::cmdStop_Click() {
  // A command posted and not ended is stopped whether or not its job has
  // begun: the stop holds for it until its end.
  if (jobs_.CommandPending() || gZarnJogKey != 0 || gManualBusy != 0) {
    jobs_.RequestStop(true);
    return;
  }
  StartMachineJob(
      [] {
        int16_t err = 0;
        JogFullStop(err);
        return err;
      },
      [](int16_t) {});
}

void frmZarnHandNeu::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange) {
    if (isActiveWindow()) {
      gManualWindowActive = -1;
    } else {
      gManualWindowActive = 0;
      ReleaseHeldKeys();
    }
    PointerActivationChanged(isActiveWindow());
  }
  QWidget::changeEvent(event);
}

void frmZarnHandNeu::closeEvent(QCloseEvent* event) {
  // The title bar's close button leaves manual control as cmdOK does.
  event->ignore();
  cmdOK_Click();
}

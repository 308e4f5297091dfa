// The manual-control window: its controls in a plain layout, its key
// filter, and the display and host calls of the manual-control logic.
#include "machine/ui/frm_zarn_hand_neu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QAbstractSpinBox>
#include <cmath>

#include "core/services/status_bar.h"
#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "machine/manual/jog.h"
#include "machine/manual/manual_dispatcher.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/manual_waits.h"
#include "machine/manual/mdi_executor.h"
#include "machine/manual/spindle_checks.h"
#include "machine/params/spindle_limits.h"
#include "machine/link/protocol.h"
#include "machine/link/uploads.h"
#include "machine/state.h"
#include "machine/ui/frm_tool_measure.h"
#include "machine/ui/manual_windows.h"

namespace {

constexpr int32_t kTextNotAvailableYet = 9100;

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString Text(int32_t id) { return Q(LoadResText(id)); }

template <class W>
W* Named(W* w, const char* name) {
  w->setObjectName(name);
  return w;
}

QPushButton* Button(const char* name, const QString& caption) { return Named(new QPushButton(caption), name); }
QLabel* Label(const char* name, const QString& text = {}) { return Named(new QLabel(text), name); }

QDoubleSpinBox* Field(const char* name, double max, int decimals) {
  auto* f = Named(new QDoubleSpinBox, name);
  f->setRange(0, max);
  f->setDecimals(decimals);
  return f;
}

}  // namespace

int16_t ManualKeyCodeOf(int k, bool keypad) {
  if (keypad) {
    switch (k) {
      case Qt::Key_Asterisk: return 106;
      case Qt::Key_Plus: return 107;
      case Qt::Key_Minus: return 109;
      case Qt::Key_Slash: return 111;
      default: break;
    }
  }
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<int16_t>(65 + (k - Qt::Key_A));
  if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return static_cast<int16_t>(112 + (k - Qt::Key_F1));
  switch (k) {
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Control: return 17;
    case Qt::Key_Escape: return 27;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
  }
}

frmZarnHandNeu::frmZarnHandNeu(ZarnMachineThread& machine, ZarnKeySnapshot& keys, Surroundings around,
                               QWidget* parent)
    : QWidget(parent, Qt::Window), keys_(keys), around_(std::move(around)), jobs_(machine) {
  setObjectName("frmZarnHandNeu");
  setWindowTitle(Text(3771));
  BuildControls();
  // Keys reach the dispatcher whichever control has the focus.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

frmZarnHandNeu::~frmZarnHandNeu() { jobs_.StopIdleLoop(); }

void frmZarnHandNeu::BuildControls() {
  auto* top = new QVBoxLayout(this);

  // Coordinates and feeds.
  auto* coords = Named(new QGroupBox, "fraKoord");
  auto* cg = new QGridLayout(coords);
  lblXKoord = Label("lblXKoord", "0.00");
  lblYKoord = Label("lblYKoord", "0.00");
  lblZKoord = Label("lblZKoord", "0.00");
  lblUKoord = Label("lblUKoord", "0.00");
  lblCKoord = Label("lblCKoord", "0.00");
  lblAKoord = Label("lblAKoord", "");
  const char* axes[] = {"X", "Y", "Z", "U", "C", "A"};
  QLabel* values[] = {lblXKoord, lblYKoord, lblZKoord, lblUKoord, lblCKoord, lblAKoord};
  for (int i = 0; i < 6; ++i) {
    QFont f = values[i]->font();
    f.setPointSize(f.pointSize() * 2);
    f.setBold(true);
    values[i]->setFont(f);
    values[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cg->addWidget(new QLabel(QString(axes[i]) + " :"), i, 0);
    cg->addWidget(values[i], i, 1);
  }
  lblFeedRate = Label("lblFeedRate", "5");
  lblRealFeed = Label("lblRealFeed", "0");
  lblTurningFeedRate = Label("lblTurningFeedRate", "5");
  lblMachinigTime = Label("lblMachinigTime", "00:00:00");
  lblAbsRel = Label("lblAbsRel", Text(3754));
  lblToolNumber = Label("lblToolNumber", "T0");
  lblRefNum[0] = Label("lblRefNum(0)", "1");
  lblRefText = Label("lblRefText");
  QLabel* info[] = {lblFeedRate, lblRealFeed, lblTurningFeedRate, lblMachinigTime, lblAbsRel, lblToolNumber,
                    lblRefNum[0], lblRefText};
  const QString infoNames[] = {"F :", Text(9434), "S :", "", "", "", Text(9435), ""};
  for (int i = 0; i < 8; ++i) {
    cg->addWidget(new QLabel(infoNames[i]), i, 2);
    cg->addWidget(info[i], i, 3);
  }

  // The message frame.
  fraMeldung = Named(new QFrame, "fraMeldung");
  fraMeldung->setFrameShape(QFrame::Box);
  auto* mg = new QGridLayout(fraMeldung);
  lblCNC1 = Label("lblCNC1");
  lblCNC2 = Label("lblCNC2");
  QFont big = lblCNC1->font();
  big.setBold(true);
  lblCNC1->setFont(big);
  mg->addWidget(lblCNC1, 0, 0, 1, 6);
  mg->addWidget(lblCNC2, 1, 0, 1, 6);
  lblEinzel = Label("lblEinzel", Text(9424));
  lblLauf = Label("lblLauf", Text(3685));
  cmdZarnF5 = Button("cmdZarnF5", "F5");
  cmdZarnF6 = Button("cmdZarnF6", "F6");
  cmdZarnF7 = Button("cmdZarnF7", "F7");
  cmdZarnF8 = Button("cmdZarnF8", "F8");
  QWidget* runMode[] = {lblEinzel, cmdZarnF5, cmdZarnF6, cmdZarnF7, cmdZarnF8, lblLauf};
  for (int i = 0; i < 6; ++i) {
    mg->addWidget(runMode[i], 2, i);
    runMode[i]->hide();
  }
  lblZarn1[0] = Label("lblZarn1(0)");
  lblZarn1[1] = Label("lblZarn1(1)", Text(3827));
  mg->addWidget(lblZarn1[0], 3, 0, 1, 6);
  mg->addWidget(lblZarn1[1], 4, 0, 1, 6);
  lblZarn1[0]->hide();
  lblZarn1[1]->hide();
  fraMeldung->hide();

  // Jog buttons and step choice.
  auto* jog = Named(new QGroupBox, "fraJog");
  auto* jg = new QGridLayout(jog);
  sscmdZarnZurueck = Button("sscmdZarnZurueck", "Y+");
  sscmdZarnVor = Button("sscmdZarnVor", "Y-");
  sscmdZarnLinks = Button("sscmdZarnLinks", "X-");
  sscmdZarnRechts = Button("sscmdZarnRechts", "X+");
  sscmdZarnHoch = Button("sscmdZarnHoch", "Z+");
  sscmdZarnRunter = Button("sscmdZarnRunter", "Z-");
  sscmdZarnPlus = Button("sscmdZarnPlus", "U+");
  sscmdZarnMinus = Button("sscmdZarnMinus", "U-");
  sscmdCAchseLinks = Button("sscmdCAchseLinks", "C-");
  sscmdCAchseRechts = Button("sscmdCAchseRechts", "C+");
  jg->addWidget(sscmdZarnZurueck, 0, 1);
  jg->addWidget(sscmdZarnLinks, 1, 0);
  jg->addWidget(sscmdZarnRechts, 1, 2);
  jg->addWidget(sscmdZarnVor, 2, 1);
  jg->addWidget(sscmdZarnHoch, 0, 3);
  jg->addWidget(sscmdZarnRunter, 2, 3);
  jg->addWidget(sscmdZarnPlus, 0, 4);
  jg->addWidget(sscmdZarnMinus, 2, 4);
  jg->addWidget(sscmdCAchseRechts, 0, 5);
  jg->addWidget(sscmdCAchseLinks, 2, 5);
  cmdStop = Button("cmdStop", "STOP");
  jg->addWidget(cmdStop, 1, 1);
  const int32_t steps[] = {9437, 9438, 9439, 9428};
  for (int i = 0; i < 4; ++i) {
    optStepJump[static_cast<size_t>(i)] =
        Named(new QRadioButton(Text(steps[i])), ("optStepJump(" + std::to_string(i) + ")").c_str());
    jg->addWidget(optStepJump[static_cast<size_t>(i)], 3 + i / 2, (i % 2) * 3, 1, 3);
  }
  optStepJump[3]->setChecked(true);

  // Function buttons.
  auto* fn = Named(new QGroupBox, "fraFunktionen");
  auto* fg = new QGridLayout(fn);
  cmdZarnWSNull = Button("cmdZarnWSNull", Text(9436));
  cmdZarnWSNullTab = Button("cmdZarnWSNullTab", Text(9429));
  cmdDelete = Button("cmdDelete", Text(9430));
  cmdZarnHome = Button("cmdZarnHome", Text(9433));
  cmdZarnWZL = Button("cmdZarnWZL", Text(9432));
  cmdZarnTeachIn = Button("cmdZarnTeachIn", Text(9423));
  cmdZarnRun = Button("cmdZarnRun", Text(9431));
  cmdZarnRun->setToolTip(Text(3774));
  cmdZarnAusspann = Button("cmdZarnAusspann", Text(9421));
  cmdZarnAnreissen = Button("cmdZarnAnreissen", Text(9422));
  cmdToolMeasure = Button("cmdToolMeasure", Text(9427));
  cmdRefMinus = Button("cmdRefMinus", "<");
  cmdRefPlus = Button("cmdRefPlus", ">");
  Command16 = Button("Command16", "P1");
  Command17 = Button("Command17", "P2");
  Command2 = Button("Command2", "Z1");
  Command3 = Button("Command3", "Z2");
  Command4 = Button("Command4", "Z3");
  Command5 = Button("Command5", "Z4");
  QPushButton* fns[] = {cmdZarnWSNull, cmdZarnWSNullTab, cmdDelete, cmdZarnHome, cmdZarnWZL, cmdZarnTeachIn,
                        cmdZarnRun, cmdZarnAusspann, cmdZarnAnreissen, cmdToolMeasure, cmdRefMinus, cmdRefPlus,
                        Command16, Command17, Command2, Command3, Command4, Command5};
  for (int i = 0; i < 18; ++i) fg->addWidget(fns[i], i / 6, i % 6);

  // Probe, spindle, voltage, handwheel, relays.
  auto* io = Named(new QGroupBox, "fraEinAus");
  auto* ig = new QGridLayout(io);
  sscmdAntastXMinus = Button("sscmdAntastXMinus", "X-");
  sscmdAntastXPlus = Button("sscmdAntastXPlus", "X+");
  sscmdAntastYMinus = Button("sscmdAntastYMinus", "Y-");
  sscmdAntastYPlus = Button("sscmdAntastYPlus", "Y+");
  sscmdAntastZ = Button("sscmdAntastZ", "Z");
  cmdAntastOnOff = Button("cmdAntastOnOff", Text(9426));
  cmdRueckzug = Button("cmdRueckzug", Text(9425));
  sidbAntastDurchmesser = Field("sidbAntastDurchmesser", 100, 2);
  sidbAntastRueckzug = Field("sidbAntastRueckzug", 100, 2);
  QWidget* probe[] = {cmdAntastOnOff, sscmdAntastXMinus, sscmdAntastXPlus, sscmdAntastYMinus, sscmdAntastYPlus,
                      sscmdAntastZ, cmdRueckzug, sidbAntastDurchmesser, sidbAntastRueckzug};
  for (int i = 0; i < 9; ++i) ig->addWidget(probe[i], 0, i);
  sschkSpindleOn = Named(new QCheckBox(Text(3100)), "sschkSpindleOn");
  optSpindleDir[0] = Named(new QRadioButton(Text(5065)), "optSpindleDir(0)");
  optSpindleDir[1] = Named(new QRadioButton(Text(5066)), "optSpindleDir(1)");
  sidbSpindleRPM = Field("sidbSpindleRPM", 100000, 0);
  Label3 = Label("Label3", Text(4542));
  sidbSpindlePos = Field("sidbSpindlePos", 360, 2);
  sidbVoltage[0] = Field("sidbVoltage(0)", 25, 0);
  sidbVoltage[1] = Field("sidbVoltage(1)", 10, 2);
  chkSelWheel = Named(new QCheckBox(Text(9420)), "chkSelWheel");
  QWidget* spindle[] = {sschkSpindleOn, optSpindleDir[0], optSpindleDir[1], sidbSpindleRPM, Label3,
                        sidbSpindlePos, sidbVoltage[0], sidbVoltage[1], chkSelWheel};
  for (int i = 0; i < 9; ++i) ig->addWidget(spindle[i], 1, i);
  for (int i = 0; i < 8; ++i) {
    sschkRelais[static_cast<size_t>(i)] =
        Named(new QCheckBox(QString("R%1").arg(i + 1)), ("sschkRelais(" + std::to_string(i) + ")").c_str());
    ig->addWidget(sschkRelais[static_cast<size_t>(i)], 2, i);
  }

  // The command line and the window's buttons.
  auto* line = new QHBoxLayout;
  cboEingaben = Named(new QComboBox, "cboEingaben");
  cboEingaben->setEditable(true);
  cboEingaben->setMinimumWidth(300);
  cmdOKBefehl = Button("cmdOKBefehl", "OK");
  cmdHelp = Button("cmdHelp", "?");
  cmdOK = Button("cmdOK", Text(4583));
  line->addWidget(cboEingaben, 1);
  line->addWidget(cmdOKBefehl);
  line->addWidget(cmdHelp);
  line->addWidget(cmdOK);

  auto* middle = new QHBoxLayout;
  middle->addWidget(coords, 1);
  middle->addWidget(jog);
  top->addLayout(middle);
  top->addWidget(fraMeldung);
  top->addWidget(fn);
  top->addWidget(io);
  top->addLayout(line);

  timerZarn = new QTimer(this);
  timerZarn->setObjectName("timerZarn");

  // Held buttons pass their key while they are down; the others click.
  HoldButton(sscmdZarnVor, 40);
  HoldButton(sscmdZarnZurueck, 38);
  HoldButton(sscmdZarnHoch, 33);
  HoldButton(sscmdZarnRunter, 34);
  HoldButton(sscmdZarnLinks, 37);
  HoldButton(sscmdZarnRechts, 39);
  HoldButton(sscmdZarnPlus, 107);
  HoldButton(sscmdZarnMinus, 109);
  HoldButton(sscmdCAchseLinks, 111);
  HoldButton(sscmdCAchseRechts, 106);
  ClickButton(cmdZarnAnreissen, 300);
  ClickButton(cmdZarnAusspann, 46);
  ClickButton(cmdZarnF5, 116);
  ClickButton(cmdZarnF6, 117);
  ClickButton(cmdZarnF7, 118);
  ClickButton(cmdZarnF8, 119);
  ClickButton(cmdZarnHome, 36);
  ClickButton(cmdZarnTeachIn, 45);
  ClickButton(cmdZarnWSNull, 35);
  ClickButton(cmdZarnWSNullTab, 9);
  ClickButton(cmdZarnWZL, 191);
  ClickButton(sscmdAntastXMinus, 88, true, false, true);
  ClickButton(sscmdAntastXPlus, 88, false, false, true);
  ClickButton(sscmdAntastYMinus, 89, true, false, true);
  ClickButton(sscmdAntastYPlus, 89, false, false, true);
  ClickButton(sscmdAntastZ, 90, false, false, true);
  connect(cmdZarnRun, &QPushButton::clicked, this, [this] {
    if (gProgramPaused)
      Dispatch(70, false, false, true);
    else
      Dispatch(65, false, true, false);
  });
  connect(cmdOK, &QPushButton::clicked, this, &frmZarnHandNeu::cmdOK_Click);
  connect(cmdStop, &QPushButton::clicked, this, &frmZarnHandNeu::cmdStop_Click);
  connect(cmdOKBefehl, &QPushButton::clicked, this, &frmZarnHandNeu::RunCommandLine);
  for (int i = 0; i < 4; ++i)
    connect(optStepJump[static_cast<size_t>(i)], &QRadioButton::toggled, this, [i](bool on) {
      if (on) gJogStepIndex = static_cast<int16_t>(3 - i);
    });
  // A relay box types its block, as the operator could.
  for (int i = 0; i < 8; ++i)
    connect(sschkRelais[static_cast<size_t>(i)], &QCheckBox::toggled, this, [i](bool on) {
      StartManualBlock("M10 O" + std::to_string(i + 1) + (on ? ".1" : ".0"), 0);
    });
  connect(chkSelWheel, &QCheckBox::toggled, this, [this](bool on) { HandwheelSwitched(on); });
  connect(cmdRueckzug, &QPushButton::clicked, this,
          [this] { StartManualBlock("G00 Z" + Fixed2(sidbAntastRueckzug->value()), 0); });
  connect(sidbSpindlePos, &QDoubleSpinBox::editingFinished, this, [this] {
    if (!sidbSpindlePos->specialValueText().isEmpty() || sidbSpindlePos->value() == lastSpindlePos_) return;
    lastSpindlePos_ = sidbSpindlePos->value();
    StartManualBlock("G01 C" + Fixed2(lastSpindlePos_), 0);
  });
  connect(sidbSpindleRPM, &QDoubleSpinBox::editingFinished, this, [this] { SpindleRpmEntered(); });
  connect(sidbVoltage[0], &QDoubleSpinBox::editingFinished, this, [this] { VoltageEntered(); });
  connect(sschkSpindleOn, &QCheckBox::clicked, this, [this](bool on) { SpindleSwitched(on); });
  for (QRadioButton* o : optSpindleDir)
    connect(o, &QRadioButton::clicked, this, [this] {
      if (sschkSpindleOn->isChecked() && CSpindle()) SpindleSwitched(true);
    });
}

std::string frmZarnHandNeu::Fixed2(double v) { return QString::number(v, 'f', 2).toStdString(); }

bool frmZarnHandNeu::CSpindle() { return (gZarnFeatureFlags & 0x2000) != 0 && gCAxisPresent != 0; }

// The C axis runs as a spindle by M03/M04 C0 S; a converter spindle takes
// its speed from the analogue output and is switched by relay 6.
void frmZarnHandNeu::SpindleSwitched(bool on) {
  if (CSpindle()) {
    if (!on) {
      StartManualBlock("M02 C", 0);
      return;
    }
    const char* word = optSpindleDir[1]->isChecked() ? "M04" : "M03";
    StartManualBlock(std::string(word) + " C0 S" + std::to_string(sidbSpindleRPM->value() > 0
                                                                       ? static_cast<int32_t>(sidbSpindleRPM->value())
                                                                       : 1),
                     0);
    return;
  }
  StartManualBlock(on ? "M10 O6.1" : "M10 O6.0", 0);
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
    ShowMessageBox(LoadResText(9187), kMbOk | kMbIconExclamation, FormatResText1(3009, kProductName));
  }
  return false;
}

void frmZarnHandNeu::SpindleRpmEntered() {
  const auto rpm = static_cast<int32_t>(sidbSpindleRPM->value());
  if (rpm == gZarnSpindleRpmField && !CSpindle()) return;
  gZarnSpindleRpmField = rpm;
  if (CSpindle()) {
    if (sschkSpindleOn->isChecked()) SpindleSwitched(true);
    return;
  }
  const float v = SpindleCalibrationUsable() ? CheckManualSpindleRpm(rpm) : 0.0f;
  gZarnVoltageField = v;
  {
    const QSignalBlocker block(sidbVoltage[0]);
    sidbVoltage[0]->setValue(v);
  }
  StartManualBlock("M25 U" + Fixed2(v), 0);
}

void frmZarnHandNeu::VoltageEntered() {
  float v = static_cast<float>(sidbVoltage[0]->value());
  if (v == gZarnVoltageField) return;
  if (!SpindleCalibrationUsable()) return;
  const float n = CheckManualSpindleVoltage(v);
  gZarnVoltageField = v;
  gZarnSpindleRpmField = static_cast<int32_t>(std::lround(n));
  {
    const QSignalBlocker block(sidbSpindleRPM);
    sidbSpindleRPM->setValue(gZarnSpindleRpmField);
  }
  StartManualBlock("M25 U" + Fixed2(v), 0);
}

// The handwheel mode: the set-up (command 96) on, ESC-free end (39) off.
void frmZarnHandNeu::HandwheelSwitched(bool on) {
  if (!on) {
    if (gHandwheelActive == 0) return;
    gHandwheelActive = 0;
    StartMachineJob(
        [] {
          int16_t err = 0;
          SendZarnByteCheckReply(39, err);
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
    keys_.SetKey(code, true);
    heldCode_ = code;
    Dispatch(code, false, false, false);
  });
  connect(button, &QPushButton::released, this, [this, code] {
    keys_.SetKey(code, false);
    if (heldCode_ == code) heldCode_ = 0;
  });
}

void frmZarnHandNeu::ClickButton(QPushButton* button, int16_t code, bool shift, bool alt, bool ctrl) {
  connect(button, &QPushButton::clicked, this, [this, code, shift, alt, ctrl] { Dispatch(code, shift, alt, ctrl); });
}

void frmZarnHandNeu::Dispatch(int16_t code, bool shift, bool alt, bool ctrl) {
  int16_t key = code;
  HandleManualControlCommand(key, shift ? -1 : 0, alt ? -1 : 0, ctrl ? -1 : 0);
}

void frmZarnHandNeu::OpenSession() {
  if (gManualControlOpen != 1) {
    gManualControlOpen = 1;
    InitManualControlDefaults();
    gMachiningTimeTotal = gMachiningTime;
    gZarnManualWindowOpen = 1;
    gScreenSaverSuspended = -1;
    ShowFeedRate();
    ShowTurningFeedRate(gSpindleValueS);
    lblAbsRel->setText(Text(gRelativeMode ? 3756 : 3754));
    if (gZarnConnected == -1) gZarnManualActive = -1;
  }
  show();
  raise();
  activateWindow();
  jobs_.StartIdleLoop();
}

// ---- The view ------------------------------------------------------------------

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
    lblCNC1->setText(Text(l.first));
    QString second = l.second < 0 ? QString() : Text(l.second);
    if (l.third) second += "\n" + Text(l.third);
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
  lblMachinigTime->setText(QString("%1:%2:%3")
                               .arg(seconds / 3600, 2, 10, QChar('0'))
                               .arg(seconds % 3600 / 60, 2, 10, QChar('0'))
                               .arg(seconds % 60, 2, 10, QChar('0')));
  if (gZarnFeatureFlags & 0x2000) gMachiningTimeTotal += seconds;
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

bool frmZarnHandNeu::StartMachineJob(Job job, Done done) { return jobs_.Start(std::move(job), std::move(done)); }
void frmZarnHandNeu::RequestMachineStop() { jobs_.RequestStop(); }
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
  ReleaseHeldKeys();
  hide();
  gZarnManualWindowOpen = 0;
  if (around_.returnToMain) around_.returnToMain();
}

void frmZarnHandNeu::ShowNotAvailableYet(const std::string& what) {
  const std::string text = FormatResText1(kTextNotAvailableYet, what);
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
  if (!opened) ManualControlHost::OpenWindow(name, modal);
}

void frmZarnHandNeu::cmdOK_Click() { CloseManualControl(); }

void frmZarnHandNeu::cmdStop_Click() {
  if (gZarnJogKey != 0 || gManualBusy != 0) {
    gZarnUserInterrupt = -1;
    jobs_.RequestStop();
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

// ---- Keys ----------------------------------------------------------------------

void frmZarnHandNeu::RunCommandLine() {
  const std::string block = cboEingaben->currentText().toStdString();
  if (block.empty() || gManualBusy != 0) return;
  if (cboEingaben->findText(cboEingaben->currentText()) < 0) cboEingaben->insertItem(0, cboEingaben->currentText());
  StartManualBlock(block, 0);
  cboEingaben->setEditText({});
}

bool frmZarnHandNeu::KeyDown(QKeyEvent* e) {
  const bool keypad = (e->modifiers() & Qt::KeypadModifier) != 0;
  const int16_t code = ManualKeyCodeOf(e->key(), keypad);
  if (code == 0) return false;
  QWidget* focus = QApplication::focusWidget();
  const bool inLine = focus == cboEingaben || (focus && focus->parentWidget() == cboEingaben);
  const bool inEdit = qobject_cast<QAbstractSpinBox*>(focus) != nullptr ||
                      (focus && qobject_cast<QAbstractSpinBox*>(focus->parentWidget()) != nullptr);
  if (inLine && code == 13) {
    RunCommandLine();
    return true;
  }
  // Typing goes to the command line and the fields.
  if ((inLine && !cboEingaben->currentText().isEmpty()) || inEdit) return false;
  if (e->isAutoRepeat() || code == gLastKeyDown) return true;
  if ((code == 107 || code == 109) && gZarnSpindleAxisOn != 0 && gZarnJogKey == 0) return true;
  gLastKeyDown = code;
  keys_.SetKey(code, true);
  int16_t key = code;
  const Qt::KeyboardModifiers m = e->modifiers();
  const ManualAction action = HandleManualControlCommand(key, (m & Qt::ShiftModifier) ? -1 : 0,
                                                         (m & Qt::AltModifier) ? -1 : 0,
                                                         (m & Qt::ControlModifier) ? -1 : 0);
  // Letters the dispatcher passes go on to the command line.
  if (action == ManualAction::kPass && code >= 65 && code <= 90 && cboEingaben->isEnabled()) {
    cboEingaben->setFocus();
    cboEingaben->setEditText(cboEingaben->currentText() + e->text());
  }
  return true;
}

bool frmZarnHandNeu::KeyUp(QKeyEvent* e) {
  if (e->isAutoRepeat()) return true;
  const int16_t code = ManualKeyCodeOf(e->key(), (e->modifiers() & Qt::KeypadModifier) != 0);
  if (code == 0) return false;
  keys_.SetKey(code, false);
  if (code == gLastKeyDown) gLastKeyDown = 0;
  return false;
}

bool frmZarnHandNeu::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) return KeyDown(static_cast<QKeyEvent*>(event));
  if (event->type() == QEvent::KeyRelease) return KeyUp(static_cast<QKeyEvent*>(event));
  return QWidget::eventFilter(watched, event);
}

void frmZarnHandNeu::keyPressEvent(QKeyEvent* event) {
  if (!KeyDown(event)) QWidget::keyPressEvent(event);
}

void frmZarnHandNeu::keyReleaseEvent(QKeyEvent* event) {
  if (!KeyUp(event)) QWidget::keyReleaseEvent(event);
}

void frmZarnHandNeu::ReleaseHeldKeys() {
  keys_.ReleaseAll();
  gLastKeyDown = 0;
  heldCode_ = 0;
  if (gZarnJogKey != 0) gJogEndRequested = true;
}

void frmZarnHandNeu::focusOutEvent(QFocusEvent* event) {
  // A child taking the focus keeps the keys held; the window losing it not.
  if (event->reason() == Qt::ActiveWindowFocusReason) ReleaseHeldKeys();
  QWidget::focusOutEvent(event);
}

void frmZarnHandNeu::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange) {
    if (isActiveWindow()) {
      gManualWindowActive = -1;
    } else {
      gManualWindowActive = 0;
      ReleaseHeldKeys();
    }
  }
  QWidget::changeEvent(event);
}

void frmZarnHandNeu::closeEvent(QCloseEvent* event) {
  // The title bar's close button leaves manual control as cmdOK does.
  event->ignore();
  cmdOK_Click();
}

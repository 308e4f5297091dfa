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
#include <QMouseEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QAbstractSpinBox>
#include <cmath>

#include "core/services/registry_help.h"
#include "core/services/status_bar.h"
#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "machine/manual/jog.h"
#include "machine/manual/manual_buttons.h"
#include "machine/manual/manual_command_line.h"
#include "machine/manual/zero_points.h"
#include "machine/link/outputs.h"
#include "machine/manual/manual_dispatcher.h"
#include "machine/manual/manual_layout.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/manual_switches.h"
#include "machine/manual/manual_waits.h"
#include "machine/manual/mdi_executor.h"
#include "machine/manual/spindle_checks.h"
#include "machine/params/spindle_limits.h"
#include "machine/link/protocol.h"
#include "machine/link/uploads.h"
#include "machine/run/run_state.h"
#include "machine/state.h"
#include "machine/ui/diagnostic_windows.h"
#include "machine/ui/frm_tool_measure.h"
#include "machine/ui/manual_windows.h"

namespace {

constexpr int32_t kTextNotAvailableYet = 9100;
constexpr int32_t kManualHelpTopic = 9400;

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

// Latches the mouse buttons and arrow keys pressed anywhere in the program
// for the window's stop watch; it lets every event through.
class PollInputFilter final : public QObject {
 public:
  explicit PollInputFilter(ManualPollLatch& latch, QObject* parent) : QObject(parent), latch_(latch) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type t = event->type();
    if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease) {
      auto* m = static_cast<QMouseEvent*>(event);
      // Each press reaches the window once, not once per parent widget.
      if (!watched->isWidgetType()) return false;
      ManualPollInput in = ManualPollInput::kCount;
      if (m->button() == Qt::LeftButton) in = ManualPollInput::kLeftButton;
      if (m->button() == Qt::RightButton) in = ManualPollInput::kRightButton;
      if (m->button() == Qt::MiddleButton) in = ManualPollInput::kMiddleButton;
      if (in == ManualPollInput::kCount) return false;
      if (t == QEvent::MouseButtonPress)
        latch_.Press(in, watched->objectName().toStdString());
      else
        latch_.Release(in);
    } else if (t == QEvent::KeyPress || t == QEvent::KeyRelease) {
      auto* k = static_cast<QKeyEvent*>(event);
      if (k->isAutoRepeat()) return false;
      ManualPollInput in = ManualPollInput::kCount;
      switch (k->key()) {
        case Qt::Key_Left: in = ManualPollInput::kLeft; break;
        case Qt::Key_Up: in = ManualPollInput::kUp; break;
        case Qt::Key_Right: in = ManualPollInput::kRight; break;
        case Qt::Key_Down: in = ManualPollInput::kDown; break;
        default: return false;
      }
      if (t == QEvent::KeyPress)
        latch_.Press(in);
      else
        latch_.Release(in);
    }
    return false;
  }

 private:
  ManualPollLatch& latch_;
};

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
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return static_cast<int16_t>(48 + (k - Qt::Key_0));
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
    : QWidget(parent, Qt::Window), machine_(machine), keys_(keys), around_(std::move(around)), jobs_(machine) {
  setObjectName("frmZarnHandNeu");
  setWindowTitle(Text(3771));
  BuildControls();
  // Keys reach the dispatcher whichever control has the focus.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  pollFilter_ = new PollInputFilter(pollLatch_, this);
  QCoreApplication::instance()->installEventFilter(pollFilter_);
}

void frmZarnHandNeu::timerZarn_Timer() {
  const ManualKeyContext c = CurrentManualKeyContext();
  ManualPollState s;
  s.jogging = c.jogging;
  s.commandBusy = c.busy;
  s.spindleAxisOn = gZarnSpindleAxisOn != 0;
  s.windowActive = isActiveWindow();
  s.testModeRun = c.testModeRun;
  s.singleStep = c.stepTimed;
  s.waitingRunModeKey = c.waitingRunModeKey;
  s.waitingReturn = c.waitingReturn;
  if (!s.jogging && !s.commandBusy && !s.spindleAxisOn) {
    // Presses while nothing runs are no stop for a later command.
    pollLatch_.Clear();
    return;
  }
  switch (ManualPollTick(s, pollLatch_)) {
    case ManualPollAction::kStopRequest:
      gZarnUserInterrupt = -1;
      jobs_.RequestStop();
      break;
    case ManualPollAction::kAbortLink:
      if (!gAbortGuard) {
        gAbortGuard = -1;
        jobs_.RequestStop();
        gAbortGuard = 0;
      }
      break;
    case ManualPollAction::kNone:
      break;
  }
}

frmZarnHandNeu::~frmZarnHandNeu() { jobs_.StopIdleLoop(); }

void frmZarnHandNeu::BuildControls() {
  auto* top = new QGridLayout(this);
  auto frame = [](const char* name, int32_t caption) {
    auto* f = Named(new QGroupBox(caption ? Text(caption) : QString()), name);
    return f;
  };

  // Frame3: the current values.
  auto* values3 = frame("Frame3", 5038);
  auto* cg = new QGridLayout(values3);
  lblXKoord = Label("lblXKoord", "0.00");
  lblYKoord = Label("lblYKoord", "0.00");
  lblZKoord = Label("lblZKoord", "0.00");
  lblUKoord = Label("lblUKoord", "0.00");
  lblCKoord = Label("lblCKoord", "0.00");
  lblAKoord = Label("lblAKoord", "");
  const char* axes[] = {"X", "Y", "Z", "U", "C", "-"};
  QLabel* values[] = {lblXKoord, lblYKoord, lblZKoord, lblUKoord, lblCKoord, lblAKoord};
  for (int i = 0; i < 6; ++i) {
    QFont f = values[i]->font();
    f.setPointSize(f.pointSize() * 2);
    f.setBold(true);
    values[i]->setFont(f);
    values[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    values[i]->setMinimumWidth(120);
    lblAxis[static_cast<size_t>(i)] = Label(("lblAxis(" + std::to_string(i) + ")").c_str(), axes[i]);
    lblAxis[static_cast<size_t>(i)]->setFont(f);
    cg->addWidget(lblAxis[static_cast<size_t>(i)], i, 0);
    cg->addWidget(values[i], i, 1);
  }
  lblFeedRate = Label("lblFeedRate", "5");
  lblRealFeed = Label("lblRealFeed", "0");
  lblTurningFeedRate = Label("lblTurningFeedRate", "5");
  lblMachinigTime = Label("lblMachinigTime", "00:00:00");
  lblAbsRel = Label("lblAbsRel", Text(3754));
  lblToolNumber = Label("lblToolNumber", "");
  lblRefNum[0] = Label("lblRefNum(0)", "1");
  lblRefText = Label("lblRefText");
  cmdRefMinus = Button("cmdRefMinus", "<");
  cmdRefPlus = Button("cmdRefPlus", ">");
  struct Row {
    const char* label;
    QString caption;
    QWidget* value;
  };
  const Row rows[] = {{"Label1(0)", "F :", lblFeedRate},          {"Label1(1)", "S :", lblTurningFeedRate},
                      {"Label1(2)", Text(5069), lblRealFeed},     {"Label1(3)", Text(5045), lblMachinigTime},
                      {"Label1(4)", Text(3844), lblAbsRel},       {"Label1(5)", Text(3951), lblToolNumber},
                      {"Label1(6)", Text(3845), lblRefNum[0]}};
  for (int i = 0; i < 7; ++i) {
    cg->addWidget(Label(rows[i].label, rows[i].caption), i, 2);
    cg->addWidget(rows[i].value, i, 3);
  }
  cg->addWidget(Label("lblUnit(2)", Text(4335)), 2, 4);
  auto* ref = new QHBoxLayout;
  ref->addWidget(cmdRefMinus);
  ref->addWidget(lblRefText, 1);
  ref->addWidget(cmdRefPlus);
  cg->addLayout(ref, 7, 2, 1, 3);

  // fraHandNormal: jog, step, stop, handwheel and probing; fraMeldung lies
  // over it while a message is shown.
  auto* hand = Named(new QGroupBox, "fraHandNormal");
  auto* jg = new QGridLayout(hand);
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
  jg->addWidget(Named(new QLabel("Z"), "Label2(2)"), 1, 3, Qt::AlignCenter);
  jg->addWidget(sscmdZarnRunter, 2, 3);
  jg->addWidget(sscmdZarnPlus, 0, 4);
  jg->addWidget(sscmdZarnMinus, 2, 4);
  jg->addWidget(sscmdCAchseRechts, 0, 5);
  jg->addWidget(Named(new QLabel("C"), "Label2(3)"), 1, 5, Qt::AlignCenter);
  jg->addWidget(sscmdCAchseLinks, 2, 5);
  cmdStop = Button("cmdStop", "STOP");
  cmdStop->setMinimumHeight(40);
  jg->addWidget(cmdStop, 1, 1);
  const int32_t steps[] = {9437, 9438, 9439, 9428};
  for (int i = 0; i < 4; ++i) {
    optStepJump[static_cast<size_t>(i)] =
        Named(new QRadioButton(Text(steps[i])), ("optStepJump(" + std::to_string(i) + ")").c_str());
    jg->addWidget(optStepJump[static_cast<size_t>(i)], 3 + i / 2, (i % 2) * 3, 1, 3);
  }
  optStepJump[3]->setChecked(true);
  chkSelWheel = Named(new QCheckBox(Text(9420)), "chkSelWheel");
  jg->addWidget(chkSelWheel, 5, 0, 1, 3);
  sscmdAntastXMinus = Button("sscmdAntastXMinus", "X-");
  sscmdAntastXPlus = Button("sscmdAntastXPlus", "X+");
  sscmdAntastYMinus = Button("sscmdAntastYMinus", "Y-");
  sscmdAntastYPlus = Button("sscmdAntastYPlus", "Y+");
  sscmdAntastZ = Button("sscmdAntastZ", "Z");
  cmdAntastOnOff = Button("cmdAntastOnOff", Text(9426));
  cmdRueckzug = Button("cmdRueckzug", Text(9425));
  sidbAntastDurchmesser = Field("sidbAntastDurchmesser", 100, 2);
  sidbAntastRueckzug = Field("sidbAntastRueckzug", 100, 2);
  jg->addWidget(cmdAntastOnOff, 6, 0);
  QWidget* probe[] = {sscmdAntastXMinus, sscmdAntastXPlus, sscmdAntastYMinus, sscmdAntastYPlus, sscmdAntastZ};
  for (int i = 0; i < 5; ++i) jg->addWidget(probe[i], 6, 1 + i);
  jg->addWidget(Label("lblAntast(1)", "D"), 7, 0);
  jg->addWidget(sidbAntastDurchmesser, 7, 1);
  jg->addWidget(Label("lblUnit(7)", "[mm]"), 7, 2);
  jg->addWidget(cmdRueckzug, 7, 3);
  jg->addWidget(sidbAntastRueckzug, 7, 4);

  // fraMeldung, the message frame.
  fraMeldung = Named(new QGroupBox(Text(3675)), "fraMeldung");
  // It covers the hand-operation frame while shown.
  fraMeldung->setAutoFillBackground(true);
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
  cmdZarnF5 = Button("cmdZarnF5", Text(3682));
  cmdZarnF6 = Button("cmdZarnF6", Text(3683));
  cmdZarnF7 = Button("cmdZarnF7", Text(3684));
  cmdZarnF8 = Button("cmdZarnF8", Text(3685));
  QWidget* runMode[] = {lblEinzel, cmdZarnF5, cmdZarnF6, cmdZarnF7, cmdZarnF8, lblLauf};
  for (int i = 0; i < 6; ++i) {
    mg->addWidget(runMode[i], 2, i);
    runMode[i]->hide();
  }
  lblZarn1[0] = Label("lblZarn1(0)", Text(3792));
  lblZarn1[1] = Label("lblZarn1(1)", Text(3827));
  mg->addWidget(lblZarn1[0], 3, 0, 1, 6);
  mg->addWidget(lblZarn1[1], 4, 0, 1, 6);
  lblZarn1[0]->hide();
  lblZarn1[1]->hide();
  mg->setRowStretch(5, 1);
  fraMeldung->hide();

  // Frame2 "Automation": the function buttons.
  auto* fn = frame("Frame2", 3839);
  auto* fg = new QGridLayout(fn);
  cmdZarnHome = Button("cmdZarnHome", Text(9433));
  cmdZarnHome->setToolTip(Text(4564));
  cmdZarnAusspann = Button("cmdZarnAusspann", Text(9421));
  cmdZarnAusspann->setToolTip(Text(3853));
  cmdZarnAnreissen = Button("cmdZarnAnreissen", Text(9422));
  cmdZarnAnreissen->setToolTip(Text(3848));
  cmdZarnWSNull = Button("cmdZarnWSNull", Text(9436));
  cmdZarnWSNull->setToolTip(Text(3850));
  cmdZarnWSNullTab = Button("cmdZarnWSNullTab", Text(9429));
  cmdZarnWSNullTab->setToolTip(Text(3851));
  cmdZarnWZL = Button("cmdZarnWZL", Text(9432));
  cmdZarnWZL->setToolTip(Text(3852));
  cmdZarnTeachIn = Button("cmdZarnTeachIn", Text(9423));
  cmdZarnTeachIn->setToolTip(Text(3854));
  cmdZarnRun = Button("cmdZarnRun", Text(9431));
  cmdZarnRun->setToolTip(Text(3774));
  cmdToolMeasure = Button("cmdToolMeasure", Text(4946));
  cmdToolMeasure->setToolTip(Text(4946));
  cmdToolMeasure->setCheckable(true);
  cmdStromlosCAchse = Button("cmdStromlosCAchse", "C~");
  Command16 = Button("Command16", "P1");
  Command17 = Button("Command17", "P2");
  Command2 = Button("Command2", "Z1");
  Command3 = Button("Command3", "Z2");
  Command4 = Button("Command4", "Z3");
  Command5 = Button("Command5", "Z4");
  QPushButton* fns[] = {cmdZarnHome, cmdZarnAusspann, cmdZarnAnreissen, cmdZarnWSNull, cmdZarnWSNullTab,
                        cmdZarnWZL, cmdZarnTeachIn, cmdZarnRun, cmdToolMeasure, cmdStromlosCAchse,
                        Command16, Command17, Command2, Command3, Command4, Command5};
  for (int i = 0; i < 16; ++i) fg->addWidget(fns[i], i / 2, i % 2);

  // fraSpindel: captioned by the spindle unit at the first activation.
  auto* spindle = frame("fraSpindel", 0);
  auto* sg = new QGridLayout(spindle);
  sschkSpindleOn = Named(new QCheckBox(Text(5051)), "sschkSpindleOn");
  optSpindleDir[0] = Named(new QRadioButton(Text(4633)), "optSpindleDir(0)");
  optSpindleDir[1] = Named(new QRadioButton(Text(4634)), "optSpindleDir(1)");
  sidbSpindleRPM = Field("sidbSpindleRPM", 100000, 0);
  Label3 = Label("Label3", Text(5049));
  sidbSpindlePos = Named(new QLineEdit, "sidbSpindlePos");
  sidbSpindlePos->setMaxLength(8);
  sg->addWidget(sschkSpindleOn, 0, 0);
  sg->addWidget(optSpindleDir[0], 0, 1);
  sg->addWidget(optSpindleDir[1], 0, 2);
  sg->addWidget(Label("Label1(9)", Text(5046)), 1, 0);
  sg->addWidget(sidbSpindleRPM, 1, 1);
  sg->addWidget(Label("lblUnit(5)", Text(5052)), 1, 2);
  sg->addWidget(Label3, 2, 0);
  sg->addWidget(sidbSpindlePos, 2, 1);
  sg->addWidget(Label("Label4", QString::fromUtf8("°")), 2, 2);

  // Frame1 "Spannungen": the analogue output.
  auto* volts = frame("Frame1", 5037);
  auto* vg = new QGridLayout(volts);
  sidbVoltage[0] = Field("sidbVoltage(0)", 25, 2);
  sidbVoltage[1] = Field("sidbVoltage(1)", 99999, 2);
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i);
    Label2[static_cast<size_t>(i)] = Label(("Label2(" + n + ")").c_str());
    vg->addWidget(Label2[static_cast<size_t>(i)], i, 0);
    vg->addWidget(Label(("Label1(" + std::to_string(10 + i) + ")").c_str(), i == 0 ? "U1" : "U1k"), i, 1);
    vg->addWidget(sidbVoltage[static_cast<size_t>(i)], i, 2);
    vg->addWidget(Label(("lblUnit(" + n + ")").c_str(), "[V]"), i, 3);
  }

  // Frame4 "Steuerfunktionen": the relays with their names.
  auto* relays = frame("Frame4", 5039);
  auto* rg = new QGridLayout(relays);
  for (int i = 0; i < 8; ++i) {
    const std::string n = std::to_string(i);
    const auto k = static_cast<size_t>(i);
    sschkRelais[k] = Named(new QCheckBox(QString::number(i + 1)), ("sschkRelais(" + n + ")").c_str());
    sschkRelais[k]->setToolTip(Text(3766));
    lblRelaisText[k] = Label(("lblRelaisText(" + n + ")").c_str());
    rg->addWidget(sschkRelais[k], i % 4, (i / 4) * 2);
    rg->addWidget(lblRelaisText[k], i % 4, (i / 4) * 2 + 1);
  }

  // Frame5 "Direkteingabe": the command line.
  auto* direct = frame("Frame5", 5040);
  auto* line = new QHBoxLayout(direct);
  cboEingaben = Named(new QComboBox, "cboEingaben");
  cboEingaben->setEditable(true);
  cboEingaben->setInsertPolicy(QComboBox::NoInsert);
  cboEingaben->setMaxVisibleItems(static_cast<int>(kManualHistorySize));
  cboEingaben->setMinimumWidth(260);
  cmdOKBefehl = Button("cmdOKBefehl", Text(3834));
  cmdDelete = Button("cmdDelete", Text(3832));
  line->addWidget(cboEingaben, 1);
  line->addWidget(cmdOKBefehl);
  line->addWidget(cmdDelete);

  cmdOK = Button("cmdOK", Text(3833));
  cmdHelp = Button("cmdHelp", "?");
  cmdHelp->setParent(this);
  cmdHelp->hide();

  // Left column: values, hand operation (or the message), command line;
  // middle: spindle, voltages, relays; right: Automation.
  auto* left = new QVBoxLayout;
  left->addWidget(values3);
  auto* handStack = new QGridLayout;
  handStack->addWidget(hand, 0, 0);
  handStack->addWidget(fraMeldung, 0, 0);
  left->addLayout(handStack, 1);
  left->addWidget(direct);
  auto* middle = new QVBoxLayout;
  middle->addWidget(spindle);
  middle->addWidget(volts);
  middle->addWidget(relays);
  middle->addStretch(1);
  middle->addWidget(cmdOK);
  top->addLayout(left, 0, 0);
  top->addLayout(middle, 0, 1);
  top->addWidget(fn, 0, 2, Qt::AlignTop);

  timerZarn = new QTimer(this);
  timerZarn->setObjectName("timerZarn");
  timerZarn->setInterval(100);
  connect(timerZarn, &QTimer::timeout, this, &frmZarnHandNeu::timerZarn_Timer);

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
  // The buttons that stand for a key press it, after the stop-first step.
  for (QPushButton* b : {cmdZarnHome, cmdZarnWSNull, cmdZarnAusspann, cmdZarnAnreissen, cmdZarnWZL, cmdZarnWSNullTab,
                         cmdZarnTeachIn, cmdZarnRun, sscmdAntastXPlus, sscmdAntastXMinus, sscmdAntastYPlus,
                         sscmdAntastYMinus, sscmdAntastZ, cmdZarnF5, cmdZarnF6, cmdZarnF7, cmdZarnF8})
    connect(b, &QPushButton::clicked, this, [this, b] { KeyButton(b); });
  connect(cmdRefMinus, &QPushButton::clicked, this, [this] { StepZeroPoint(-1); });
  connect(cmdRefPlus, &QPushButton::clicked, this, [this] { StepZeroPoint(1); });
  connect(cmdAntastOnOff, &QPushButton::clicked, this, [this] {
    gProbeOn = gProbeOn != 0 ? 0 : -1;
    const bool on = gProbeOn != 0;
    for (QWidget* w : {static_cast<QWidget*>(sscmdAntastXPlus), static_cast<QWidget*>(sscmdAntastXMinus),
                       static_cast<QWidget*>(sscmdAntastYPlus), static_cast<QWidget*>(sscmdAntastYMinus),
                       static_cast<QWidget*>(sscmdAntastZ), findChild<QWidget*>("lblAntast(1)"),
                       static_cast<QWidget*>(sidbAntastDurchmesser), findChild<QWidget*>("lblUnit(7)")})
      w->setVisible(on);
    for (QPushButton* j : {sscmdZarnLinks, sscmdZarnRechts, sscmdZarnVor, sscmdZarnZurueck, sscmdZarnHoch,
                           sscmdZarnRunter})
      j->setEnabled(!on);
    cboEingaben->setEditText({});
    FocusCommandLine();
  });
  connect(cmdToolMeasure, &QPushButton::clicked, this, [this] {
    ToggleToolMeasuring();
    cmdToolMeasure->setChecked(gToolMeasuring != 0);
    FocusCommandLine();
  });
  connect(cmdStromlosCAchse, &QPushButton::clicked, this, [this] {
    // The servo is switched on again before the next C-axis command.
    if (gCAxisPresent != 0 && gZarnCAxisType == 0)
      StartMachineJob(
          [] {
            int16_t err = 0;
            SwitchZarnCAxisServo(0, err);
            return err;
          },
          [](int16_t) {});
    gZarnCServoPending = -1;
    cboEingaben->setEditText({});
    FocusCommandLine();
  });
  connect(cmdOK, &QPushButton::clicked, this, &frmZarnHandNeu::cmdOK_Click);
  connect(cmdStop, &QPushButton::clicked, this, &frmZarnHandNeu::cmdStop_Click);
  connect(cmdOKBefehl, &QPushButton::clicked, this, [this] {
    OutputsOffThen(gZarnSpindleAxisOn != 0 || gZarnOutputFlags != 255, [this] { EnterCommandLine(false); });
  });
  connect(cmdDelete, &QPushButton::clicked, this, [this] {
    OutputsOffThen(gZarnSpindleAxisOn != 0 || gZarnOutputFlags != 255, [this] { DeleteHistoryEntry(); });
  });
  // Typed blocks show in upper case at once, the caret where it was.
  connect(cboEingaben->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    if (text.isEmpty() || gManualBusy != 0 || gZarnJogKey != 0) return;
    const QString cased = Q(ManualBlockCase(text.toStdString()));
    if (cased == text) return;
    QLineEdit* e = cboEingaben->lineEdit();
    const int caret = e->cursorPosition();
    e->setText(cased);
    e->setCursorPosition(caret);
  });
  for (int i = 0; i < 4; ++i)
    connect(optStepJump[static_cast<size_t>(i)], &QRadioButton::toggled, this, [i](bool on) {
      if (on) gJogStepIndex = static_cast<int16_t>(3 - i);
    });
  // A relay box types its block, as the operator could.
  for (int i = 0; i < 8; ++i)
    connect(sschkRelais[static_cast<size_t>(i)], &QCheckBox::clicked, this, [this, i] { RelayClicked(i); });
  connect(chkSelWheel, &QCheckBox::toggled, this, [this](bool on) { HandwheelSwitched(on); });
  connect(cmdRueckzug, &QPushButton::clicked, this, [this] {
    if (gZarnJogKey == 0 && gManualBusy == 0)
      StartManualBlock(ManualRetractBlock(static_cast<float>(sidbAntastRueckzug->value())), 0);
    cboEingaben->setEditText({});
    FocusCommandLine();
  });
  connect(sidbSpindleRPM, &QDoubleSpinBox::editingFinished, this, [this] { SpindleRpmEntered(); });
  connect(sidbVoltage[0], &QDoubleSpinBox::editingFinished, this, [this] { VoltageEntered(0); });
  connect(sidbVoltage[1], &QDoubleSpinBox::editingFinished, this, [this] { VoltageEntered(1); });
  connect(sschkSpindleOn, &QCheckBox::clicked, this, [this](bool on) { SpindleSwitched(on); });
  for (QRadioButton* o : optSpindleDir)
    connect(o, &QRadioButton::clicked, this, [this] {
      // The direction takes effect with the next switch-on or speed entry.
      gCSpindleDirection = optSpindleDir[0]->isChecked() ? 0 : 1;
      FocusCommandLine();
    });
}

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
  sschkRelais[5]->setToolTip(Text(on ? 3767 : 3766));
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
  box->setToolTip(Text(relayOn ? 3766 : 3767));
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
    ShowMessageBox(LoadResText(9187), kMbOk | kMbIconExclamation, FormatResText1(3009, kProductName));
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
    RequestMachineStop();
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
    // The U buttons would stop a turning spindle axis: they wait for it.
    if ((code == 107 || code == 109) && gZarnJogKey == 0 && gZarnSpindleAxisOn != 0) return;
    // While the window's spindle is on the C axis serves as spindle.
    if ((code == 106 || code == 111) && gZarnJogKey == 0 && sschkSpindleOn->isChecked()) return;
    keys_.SetKey(code, true);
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
    gScreenSaverSuspended = -1;
    ShowFeedRate();
    ShowTurningFeedRate(gSpindleValueS);
    if (gZarnConnected == -1) gZarnManualActive = -1;
    ApplyLayout();
  }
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
  auto* spindle = findChild<QGroupBox*>("fraSpindel");
  if (!layout.customCaption.empty())
    spindle->setTitle(Q(layout.customCaption));
  else if (layout.spindleCaptionId != 0)
    spindle->setTitle(Text(layout.spindleCaptionId));
  lblAbsRel->setText(Text(gRelativeMode ? 3756 : 3754));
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
      Label2[i]->setText(Text(fallback[i]));
  }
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
  timerZarn->stop();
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
  if ((jobs_.CommandPending() || gManualBusy != 0) && waitedMs < kBoundMs) {
    if (waitedMs == 0) {
      gZarnUserInterrupt = -1;
      jobs_.RequestStop();
    }
    QTimer::singleShot(kStepMs, this, [this, waitedMs] { CloseWhenStopped(waitedMs + kStepMs); });
    return;
  }
  CloseManualControl();
}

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

void frmZarnHandNeu::EnterCommandLine(bool withBox) {
  if (gManualBusy != 0 || gZarnJogKey != 0) return;
  const QString text = cboEingaben->currentText();
  if (text.isEmpty()) {
    // Enter on an empty line brings back the last block that ran.
    cboEingaben->setEditText(Q(gLastManualBlock));
    if (QLineEdit* e = cboEingaben->lineEdit()) {
      e->deselect();
      e->setCursorPosition(static_cast<int>(e->text().size()));
    }
    return;
  }
  const std::string block = text.toStdString();
  // Only a block that ran enters the history and can be recalled.
  StartManualBlock(block, 0, [this, block, withBox](int16_t err) {
    if (err == 0) {
      gLastManualBlock = block;
      if (AddManualHistory(history_, block)) {
        const QString edit = cboEingaben->currentText();
        const QSignalBlocker quiet(cboEingaben);
        cboEingaben->insertItem(0, Q(block));
        while (cboEingaben->count() > static_cast<int>(kManualHistorySize))
          cboEingaben->removeItem(cboEingaben->count() - 1);
        cboEingaben->setCurrentIndex(-1);
        cboEingaben->setEditText(edit);
      }
      return;
    }
    if (withBox && (err == 1 || err == 2 || err == 4))
      ShowMachineErrorBox(4, 0, LoadResText(err == 1 ? 3666 : err == 2 ? 3667 : 3668));
  });
  {
    const QSignalBlocker quiet(cboEingaben);
    cboEingaben->setCurrentIndex(-1);
    cboEingaben->setEditText({});
  }
  FocusCommandLine();
}

// The OK and delete buttons switch every output off first (ESC, the
// relays, the spindle); then runs next, after the controller answered.
void frmZarnHandNeu::OutputsOffThen(bool needed, std::function<void()> next) {
  if (!needed) {
    next();
    FocusCommandLine();
    return;
  }
  const bool started = StartMachineJob(
      [] {
        int16_t err = 0;
        SendZarnByteCheckReply(27, err);
        return err;
      },
      [this, next](int16_t) {
        SwitchOffAllZarnRelays();
        gZarnOutputFlags = 255;
        gZarnSpindleOn = 0;
        next();
        FocusCommandLine();
      });
  if (!started) FocusCommandLine();
}

void frmZarnHandNeu::DeleteHistoryEntry() {
  if (gManualBusy != 0 || gZarnJogKey != 0) return;
  const int row = cboEingaben->currentIndex();
  if (row >= 0 && row < cboEingaben->count() && cboEingaben->itemText(row) == cboEingaben->currentText()) {
    history_.erase(history_.begin() + row);
    const QSignalBlocker quiet(cboEingaben);
    cboEingaben->removeItem(row);
    cboEingaben->setCurrentIndex(-1);
    cboEingaben->setEditText({});
  }
  FocusCommandLine();
}

bool frmZarnHandNeu::KeyDown(QKeyEvent* e) {
  const bool keypad = (e->modifiers() & Qt::KeypadModifier) != 0;
  QWidget* focus = QApplication::focusWidget();
  if (focus == sidbSpindlePos) return SpindlePosKey(e);
  const int16_t code = ManualKeyCodeOf(e->key(), keypad);
  if (code == 0) return false;
  const bool inLine = focus == cboEingaben || (focus && focus->parentWidget() == cboEingaben);
  const bool inEdit = qobject_cast<QAbstractSpinBox*>(focus) != nullptr ||
                      (focus && qobject_cast<QAbstractSpinBox*>(focus->parentWidget()) != nullptr);
  if (inLine && code == 13) {
    EnterCommandLine(true);
    return true;
  }
  const bool busy = gZarnJogKey != 0 || gManualBusy != 0;
  if (busy && code == 9) return true;
  if (!busy && code == 112 && e->modifiers() == Qt::NoModifier && cboEingaben->currentText().isEmpty() &&
      gZarnSpindleAxisOn == 0) {
    ShowHelpTopic(kManualHelpTopic, 0);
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
    cboEingaben->setEditText(Q(ManualBlockCase((cboEingaben->currentText() + e->text()).toStdString())));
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
  if (watched == sidbSpindlePos) {
    if (event->type() == QEvent::FocusIn)
      QTimer::singleShot(0, sidbSpindlePos, [this] { sidbSpindlePos->selectAll(); });
    if (event->type() == QEvent::KeyPress) return SpindlePosKey(static_cast<QKeyEvent*>(event));
  }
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

// The manual-control window's controls: frames, buttons, fields and their
// connections, in a plain grid.
#include "machine/link/function_state.h"
#include "machine/settings_names.h"
#include "machine/ui/frm_zarn_hand_neu.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QAbstractSpinBox>

#include "core/text/text_ids.h"
#include "machine/link/outputs.h"
#include "machine/manual/manual_buttons.h"
#include "machine/manual/manual_command_line.h"
#include "machine/manual/manual_dispatcher.h"
#include "machine/manual/manual_state.h"
#include "machine/state.h"
#include "machine/ui/frm_zarn_hand_neu_parts.h"

using zarn_hand::Q;
using zarn_hand::Text;

namespace {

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

void frmZarnHandNeu::BuildControls() {
  auto* top = new QGridLayout(this);
  auto frame = [](const char* name, int32_t caption) {
    auto* f = Named(new QGroupBox(caption ? Text(caption) : QString()), name);
    return f;
  };

  // Frame3: the current values.
  auto* values3 = frame("Frame3", texts::kCurrentValues);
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
  lblAbsRel = Label("lblAbsRel", Text(texts::kAbsolute));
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
  const Row rows[] = {{"Label1(0)", "F :", lblFeedRate},
                      {"Label1(1)", "S :", lblTurningFeedRate},
                      {"Label1(2)", Text(texts::kFeedLabel), lblRealFeed},
                      {"Label1(3)", Text(texts::kTimeLabel), lblMachinigTime},
                      {"Label1(4)", Text(texts::kReferenceModeLabel), lblAbsRel},
                      {"Label1(5)", Text(texts::kToolNumber), lblToolNumber},
                      {"Label1(6)", Text(texts::kWorkZeroShortLabel), lblRefNum[0]}};
  for (int i = 0; i < 7; ++i) {
    cg->addWidget(Label(rows[i].label, rows[i].caption), i, 2);
    cg->addWidget(rows[i].value, i, 3);
  }
  cg->addWidget(Label("lblUnit(2)", Text(texts::kMmPerSecond)), 2, 4);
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
  chkSelWheel = Named(new QCheckBox(Text(texts::kHandwheel)), "chkSelWheel");
  jg->addWidget(chkSelWheel, 5, 0, 1, 3);
  sscmdAntastXMinus = Button("sscmdAntastXMinus", "X-");
  sscmdAntastXPlus = Button("sscmdAntastXPlus", "X+");
  sscmdAntastYMinus = Button("sscmdAntastYMinus", "Y-");
  sscmdAntastYPlus = Button("sscmdAntastYPlus", "Y+");
  sscmdAntastZ = Button("sscmdAntastZ", "Z");
  cmdAntastOnOff = Button("cmdAntastOnOff", Text(texts::kProbe));
  cmdRueckzug = Button("cmdRueckzug", Text(texts::kRetract));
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
  fraMeldung = Named(new QGroupBox(Text(texts::kMessage)), "fraMeldung");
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
  lblEinzel = Label("lblEinzel", Text(texts::kSingle));
  lblLauf = Label("lblLauf", Text(texts::kRun));
  cmdZarnF5 = Button("cmdZarnF5", Text(texts::kWithExecution));
  cmdZarnF6 = Button("cmdZarnF6", Text(texts::kWithoutExecution));
  cmdZarnF7 = Button("cmdZarnF7", Text(texts::kStepwise));
  cmdZarnF8 = Button("cmdZarnF8", Text(texts::kRun));
  QWidget* runMode[] = {lblEinzel, cmdZarnF5, cmdZarnF6, cmdZarnF7, cmdZarnF8, lblLauf};
  for (int i = 0; i < 6; ++i) {
    mg->addWidget(runMode[i], 2, i);
    runMode[i]->hide();
  }
  lblZarn1[0] = Label("lblZarn1(0)", Text(texts::kXAxisToMachineZero));
  lblZarn1[1] = Label("lblZarn1(1)", Text(texts::kUntilLimitSwitchPressed));
  mg->addWidget(lblZarn1[0], 3, 0, 1, 6);
  mg->addWidget(lblZarn1[1], 4, 0, 1, 6);
  lblZarn1[0]->hide();
  lblZarn1[1]->hide();
  mg->setRowStretch(5, 1);
  fraMeldung->hide();

  // Frame2 "Automation": the function buttons.
  auto* fn = frame("Frame2", texts::kAutomation);
  auto* fg = new QGridLayout(fn);
  cmdZarnHome = Button("cmdZarnHome", Text(texts::kHome));
  cmdZarnHome->setToolTip(Text(texts::kGoToReferencePointHome));
  cmdZarnAusspann = Button("cmdZarnAusspann", Text(texts::kUnclamp));
  cmdZarnAusspann->setToolTip(Text(texts::kGoToUnclampPositionDel));
  cmdZarnAnreissen = Button("cmdZarnAnreissen", Text(texts::kScribe));
  cmdZarnAnreissen->setToolTip(Text(texts::kScribingAutomaticF11));
  cmdZarnWSNull = Button("cmdZarnWSNull", Text(texts::kWorkZeroShort));
  cmdZarnWSNull->setToolTip(Text(texts::kGoToWorkZeroEnd));
  cmdZarnWSNullTab = Button("cmdZarnWSNullTab", Text(texts::kWorkZeroTableShort));
  cmdZarnWSNullTab->setToolTip(Text(texts::kChooseWorkZeroTab));
  cmdZarnWZL = Button("cmdZarnWZL", Text(texts::kToolLengthShort));
  cmdZarnWZL->setToolTip(Text(texts::kToolLengthMeasurementKeys));
  cmdZarnTeachIn = Button("cmdZarnTeachIn", Text(texts::kTeachIn));
  cmdZarnTeachIn->setToolTip(Text(texts::kTeachInLastCommand));
  cmdZarnRun = Button("cmdZarnRun", Text(texts::kStart));
  cmdZarnRun->setToolTip(Text(texts::kRunProgramAltA));
  cmdToolMeasure = Button("cmdToolMeasure", Text(texts::kMeasureToolHeading));
  cmdToolMeasure->setToolTip(Text(texts::kMeasureToolHeading));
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
  sschkSpindleOn = Named(new QCheckBox(Text(texts::kOnOff)), "sschkSpindleOn");
  optSpindleDir[0] = Named(new QRadioButton(Text(texts::kRight)), "optSpindleDir(0)");
  optSpindleDir[1] = Named(new QRadioButton(Text(texts::kLeft)), "optSpindleDir(1)");
  sidbSpindleRPM = Field("sidbSpindleRPM", 100000, 0);
  Label3 = Label("Label3", Text(texts::kPositionValueLabel));
  sidbSpindlePos = Named(new QLineEdit, "sidbSpindlePos");
  sidbSpindlePos->setMaxLength(8);
  sg->addWidget(sschkSpindleOn, 0, 0);
  sg->addWidget(optSpindleDir[0], 0, 1);
  sg->addWidget(optSpindleDir[1], 0, 2);
  sg->addWidget(Label("Label1(9)", Text(texts::kSpindleRpmLabel)), 1, 0);
  sg->addWidget(sidbSpindleRPM, 1, 1);
  sg->addWidget(Label("lblUnit(5)", Text(texts::kRpmUnit)), 1, 2);
  sg->addWidget(Label3, 2, 0);
  sg->addWidget(sidbSpindlePos, 2, 1);
  sg->addWidget(Label("Label4", QString::fromUtf8("°")), 2, 2);

  // Frame1 "Spannungen": the analogue output.
  auto* volts = frame("Frame1", texts::kVoltages);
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
  auto* relays = frame("Frame4", texts::kControlFunctions);
  auto* rg = new QGridLayout(relays);
  for (int i = 0; i < 8; ++i) {
    const std::string n = std::to_string(i);
    const auto k = static_cast<size_t>(i);
    sschkRelais[k] = Named(new QCheckBox(QString::number(i + 1)), ("sschkRelais(" + n + ")").c_str());
    sschkRelais[k]->setToolTip(Text(texts::kRelayOn));
    lblRelaisText[k] = Label(("lblRelaisText(" + n + ")").c_str());
    rg->addWidget(sschkRelais[k], i % 4, (i / 4) * 2);
    rg->addWidget(lblRelaisText[k], i % 4, (i / 4) * 2 + 1);
  }

  // Frame5 "Direkteingabe": the command line.
  auto* direct = frame("Frame5", texts::kDirectInput);
  auto* line = new QHBoxLayout(direct);
  cboEingaben = Named(new QComboBox, "cboEingaben");
  cboEingaben->setEditable(true);
  cboEingaben->setInsertPolicy(QComboBox::NoInsert);
  cboEingaben->setMaxVisibleItems(static_cast<int>(kManualHistorySize));
  cboEingaben->setMinimumWidth(260);
  cmdOKBefehl = Button("cmdOKBefehl", Text(texts::kOk));
  cmdDelete = Button("cmdDelete", Text(texts::kDeleteShort));
  line->addWidget(cboEingaben, 1);
  line->addWidget(cmdOKBefehl);
  line->addWidget(cmdDelete);

  cmdOK = Button("cmdOK", Text(texts::kManualControlEnd));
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

// The manual-control window's controls, a row each, in a plain grid, and
// the handlers of its buttons and fields.
#include "machine/link/function_state.h"
#include "machine/settings_names.h"
#include "machine/ui/frm_zarn_hand_neu.h"

#include "core/text/text_ids.h"
#include "machine/link/outputs.h"
#include "machine/manual/manual_buttons.h"
#include "machine/manual/manual_command_line.h"
#include "machine/manual/manual_dispatcher.h"
#include "machine/manual/manual_state.h"
#include "machine/state.h"
#include "machine/ui/frm_zarn_hand_neu_parts.h"

// Lays out the manual-control window from a static table and answers its clicks. Each row gives a
// control's name, kind, parent, cell and caption and, where needed, the member that keeps it, its
// handler and its look. BuildControls hands the table to the shared builder and must run before
// any handler, as the handlers use the member pointers it fills. The handlers change machine-wide
// flags or start jobs and blocks, and most of them then give the keyboard back to the command
// line. Buttons marked kPressesKey name no handler of their own.
std::span<const ManualControl<frmZarnHandNeu>> frmZarnHandNeu::ControlTable() {
  using W = frmZarnHandNeu;
  using K = ManualControlKind;
  // Look of the axis letters in Frame3; the numbers beside them take kCoordinate.
  constexpr ManualLook kLarge{.style = ManualStyle::kLarge};
  // Shared by the six coordinate labels, so a change here alters the whole column of values.
  constexpr ManualLook kCoordinate{.style = ManualStyle::kLargeValue, .width = 120};
  // This is a row's entire look. A control that starts hidden and needs another trait too writes
  // out its own look, as fraMeldung does with .fill.
  constexpr ManualLook kHidden{.hidden = true};
  // For the two probing fields, diameter and retract: values up to 100 with two decimals, so the
  // finest entry is 0.01. The speed and voltage fields have other limits and spell them out in
  // their rows.
  constexpr ManualLook kField100{.max = 100, .decimals = 2};
  // Left column: values, hand operation (or the message), command line;
  // middle: spindle, voltages, relays; right: Automation.
  static constexpr ManualControl<W> kRows[] = {
      {"cmdHelp", K::kButton, "", {.loose = true}, "?", Keep<&W::cmdHelp>, {}, kHidden},
      {"left", K::kColumn, "", {0, 0}},
      // Frame3: the current values.
      {"Frame3", K::kFrame, "left", {}, texts::kCurrentValues},
      {"lblAxis(0)", K::kLabel, "Frame3", {0, 0}, "X", KeepAt<&W::lblAxis, 0>, {}, kLarge},
      {"lblXKoord", K::kLabel, "Frame3", {0, 1}, "0.00", Keep<&W::lblXKoord>, {}, kCoordinate},
      {"lblAxis(1)", K::kLabel, "Frame3", {1, 0}, "Y", KeepAt<&W::lblAxis, 1>, {}, kLarge},
      {"lblYKoord", K::kLabel, "Frame3", {1, 1}, "0.00", Keep<&W::lblYKoord>, {}, kCoordinate},
      {"lblAxis(2)", K::kLabel, "Frame3", {2, 0}, "Z", KeepAt<&W::lblAxis, 2>, {}, kLarge},
      {"lblZKoord", K::kLabel, "Frame3", {2, 1}, "0.00", Keep<&W::lblZKoord>, {}, kCoordinate},
      {"lblAxis(3)", K::kLabel, "Frame3", {3, 0}, "U", KeepAt<&W::lblAxis, 3>, {}, kLarge},
      {"lblUKoord", K::kLabel, "Frame3", {3, 1}, "0.00", Keep<&W::lblUKoord>, {}, kCoordinate},
      {"lblAxis(4)", K::kLabel, "Frame3", {4, 0}, "C", KeepAt<&W::lblAxis, 4>, {}, kLarge},
      {"lblCKoord", K::kLabel, "Frame3", {4, 1}, "0.00", Keep<&W::lblCKoord>, {}, kCoordinate},
      {"lblAxis(5)", K::kLabel, "Frame3", {5, 0}, "-", KeepAt<&W::lblAxis, 5>, {}, kLarge},
      {"lblAKoord", K::kLabel, "Frame3", {5, 1}, {}, Keep<&W::lblAKoord>, {}, kCoordinate},
      {"Label1(0)", K::kLabel, "Frame3", {0, 2}, "F :"},
      {"lblFeedRate", K::kLabel, "Frame3", {0, 3}, "5", Keep<&W::lblFeedRate>},
      {"Label1(1)", K::kLabel, "Frame3", {1, 2}, "S :"},
      {"lblTurningFeedRate", K::kLabel, "Frame3", {1, 3}, "5", Keep<&W::lblTurningFeedRate>},
      {"Label1(2)", K::kLabel, "Frame3", {2, 2}, texts::kFeedLabel},
      {"lblRealFeed", K::kLabel, "Frame3", {2, 3}, "0", Keep<&W::lblRealFeed>},
      {"Label1(3)", K::kLabel, "Frame3", {3, 2}, texts::kTimeLabel},
      {"lblMachinigTime", K::kLabel, "Frame3", {3, 3}, "00:00:00", Keep<&W::lblMachinigTime>},
      {"Label1(4)", K::kLabel, "Frame3", {4, 2}, texts::kReferenceModeLabel},
      {"lblAbsRel", K::kLabel, "Frame3", {4, 3}, texts::kAbsolute, Keep<&W::lblAbsRel>},
      {"Label1(5)", K::kLabel, "Frame3", {5, 2}, texts::kToolNumber},
      {"lblToolNumber", K::kLabel, "Frame3", {5, 3}, {}, Keep<&W::lblToolNumber>},
      {"Label1(6)", K::kLabel, "Frame3", {6, 2}, texts::kWorkZeroShortLabel},
      {"lblRefNum(0)", K::kLabel, "Frame3", {6, 3}, "1", KeepAt<&W::lblRefNum, 0>},
      {"lblUnit(2)", K::kLabel, "Frame3", {2, 4}, texts::kMmPerSecond},
      {"ref", K::kRow, "Frame3", {7, 2, 1, 3}},
      {"cmdRefMinus", K::kButton, "ref", {}, "<", Keep<&W::cmdRefMinus>, Clicked<&W::StepZeroPoint, -1>},
      {"lblRefText", K::kLabel, "ref", {.stretch = 1}, {}, Keep<&W::lblRefText>},
      {"cmdRefPlus", K::kButton, "ref", {}, ">", Keep<&W::cmdRefPlus>, Clicked<&W::StepZeroPoint, 1>},

      // fraHandNormal: jog, step, stop, handwheel and probing; fraMeldung
      // lies over it while a message is shown.
      {"handStack", K::kGrid, "left", {.stretch = 1}},
      {"fraHandNormal", K::kFrame, "handStack", {0, 0}},
      JogButtonRow<W>("sscmdZarnZurueck", "fraHandNormal", {0, 1}, manual_jog::kYPlus, Keep<&W::sscmdZarnZurueck>),
      JogButtonRow<W>("sscmdZarnLinks", "fraHandNormal", {1, 0}, manual_jog::kXMinus, Keep<&W::sscmdZarnLinks>),
      JogButtonRow<W>("sscmdZarnRechts", "fraHandNormal", {1, 2}, manual_jog::kXPlus, Keep<&W::sscmdZarnRechts>),
      JogButtonRow<W>("sscmdZarnVor", "fraHandNormal", {2, 1}, manual_jog::kYMinus, Keep<&W::sscmdZarnVor>),
      JogButtonRow<W>("sscmdZarnHoch", "fraHandNormal", {0, 3}, manual_jog::kZPlus, Keep<&W::sscmdZarnHoch>),
      {"Label2(2)", K::kLabel, "fraHandNormal", {1, 3, 1, 1, Qt::AlignCenter}, "Z"},
      JogButtonRow<W>("sscmdZarnRunter", "fraHandNormal", {2, 3}, manual_jog::kZMinus, Keep<&W::sscmdZarnRunter>),
      JogButtonRow<W>("sscmdZarnPlus", "fraHandNormal", {0, 4}, manual_jog::kUPlus, Keep<&W::sscmdZarnPlus>),
      JogButtonRow<W>("sscmdZarnMinus", "fraHandNormal", {2, 4}, manual_jog::kUMinus, Keep<&W::sscmdZarnMinus>),
      JogButtonRow<W>("sscmdCAchseRechts", "fraHandNormal", {0, 5}, manual_jog::kCPlus, Keep<&W::sscmdCAchseRechts>),
      {"Label2(3)", K::kLabel, "fraHandNormal", {1, 5, 1, 1, Qt::AlignCenter}, "C"},
      JogButtonRow<W>("sscmdCAchseLinks", "fraHandNormal", {2, 5}, manual_jog::kCMinus, Keep<&W::sscmdCAchseLinks>),
      {"cmdStop", K::kButton, "fraHandNormal", {1, 1}, "STOP", Keep<&W::cmdStop>, Clicked<&W::cmdStop_Click>,
       {.height = 40}},
      {"optStepJump(0)", K::kOption, "fraHandNormal", {3, 0, 1, 3}, texts::kStepTenthMm, KeepAt<&W::optStepJump, 0>,
       Toggled<&W::StepJumpToggled, 0>},
      {"optStepJump(1)", K::kOption, "fraHandNormal", {3, 3, 1, 3}, texts::kStepOneMm, KeepAt<&W::optStepJump, 1>,
       Toggled<&W::StepJumpToggled, 1>},
      {"optStepJump(2)", K::kOption, "fraHandNormal", {4, 0, 1, 3}, texts::kStepTenMm, KeepAt<&W::optStepJump, 2>,
       Toggled<&W::StepJumpToggled, 2>},
      {"optStepJump(3)", K::kOption, "fraHandNormal", {4, 3, 1, 3}, texts::kStepContinuous, KeepAt<&W::optStepJump, 3>,
       Toggled<&W::StepJumpToggled, 3>, {.checked = true}},
      {"chkSelWheel", K::kCheck, "fraHandNormal", {5, 0, 1, 3}, texts::kHandwheel, Keep<&W::chkSelWheel>,
       Toggled<&W::HandwheelSwitched>},
      {"cmdAntastOnOff", K::kButton, "fraHandNormal", {6, 0}, texts::kProbe, Keep<&W::cmdAntastOnOff>,
       Clicked<&W::cmdAntastOnOff_Click>},
      {"sscmdAntastXMinus", K::kButton, "fraHandNormal", {6, 1}, "X-", Keep<&W::sscmdAntastXMinus>, kPressesKey},
      {"sscmdAntastXPlus", K::kButton, "fraHandNormal", {6, 2}, "X+", Keep<&W::sscmdAntastXPlus>, kPressesKey},
      {"sscmdAntastYMinus", K::kButton, "fraHandNormal", {6, 3}, "Y-", Keep<&W::sscmdAntastYMinus>, kPressesKey},
      {"sscmdAntastYPlus", K::kButton, "fraHandNormal", {6, 4}, "Y+", Keep<&W::sscmdAntastYPlus>, kPressesKey},
      {"sscmdAntastZ", K::kButton, "fraHandNormal", {6, 5}, "Z", Keep<&W::sscmdAntastZ>, kPressesKey},
      {"lblAntast(1)", K::kLabel, "fraHandNormal", {7, 0}, "D"},
      {"sidbAntastDurchmesser", K::kField, "fraHandNormal", {7, 1}, {}, Keep<&W::sidbAntastDurchmesser>, {},
       kField100},
      {"lblUnit(7)", K::kLabel, "fraHandNormal", {7, 2}, "[mm]"},
      {"cmdRueckzug", K::kButton, "fraHandNormal", {7, 3}, texts::kRetract, Keep<&W::cmdRueckzug>,
       Clicked<&W::cmdRueckzug_Click>},
      {"sidbAntastRueckzug", K::kField, "fraHandNormal", {7, 4}, {}, Keep<&W::sidbAntastRueckzug>, {}, kField100},

      // fraMeldung, the message frame: it covers the hand-operation frame
      // while shown.
      {"fraMeldung", K::kFrame, "handStack", {0, 0}, texts::kMessage, Keep<&W::fraMeldung>, {},
       {.hidden = true, .fill = true}},
      {"lblCNC1", K::kLabel, "fraMeldung", {0, 0, 1, 6}, {}, Keep<&W::lblCNC1>, {}, {.style = ManualStyle::kBold}},
      {"lblCNC2", K::kLabel, "fraMeldung", {1, 0, 1, 6}, {}, Keep<&W::lblCNC2>},
      {"lblEinzel", K::kLabel, "fraMeldung", {2, 0}, texts::kSingle, Keep<&W::lblEinzel>, {}, kHidden},
      {"cmdZarnF5", K::kButton, "fraMeldung", {2, 1}, texts::kWithExecution, Keep<&W::cmdZarnF5>, kPressesKey,
       kHidden},
      {"cmdZarnF6", K::kButton, "fraMeldung", {2, 2}, texts::kWithoutExecution, Keep<&W::cmdZarnF6>, kPressesKey,
       kHidden},
      {"cmdZarnF7", K::kButton, "fraMeldung", {2, 3}, texts::kStepwise, Keep<&W::cmdZarnF7>, kPressesKey, kHidden},
      {"cmdZarnF8", K::kButton, "fraMeldung", {2, 4}, texts::kRun, Keep<&W::cmdZarnF8>, kPressesKey, kHidden},
      {"lblLauf", K::kLabel, "fraMeldung", {2, 5}, texts::kRun, Keep<&W::lblLauf>, {}, kHidden},
      {"lblZarn1(0)", K::kLabel, "fraMeldung", {3, 0, 1, 6}, texts::kXAxisToMachineZero, KeepAt<&W::lblZarn1, 0>, {},
       kHidden},
      {"lblZarn1(1)", K::kLabel, "fraMeldung", {4, 0, 1, 6}, texts::kUntilLimitSwitchPressed,
       KeepAt<&W::lblZarn1, 1>, {}, kHidden},
      {"", K::kStretch, "fraMeldung", {.row = 5, .stretch = 1}},

      // Frame5 "Direkteingabe": the command line.
      {"Frame5", K::kFrameRow, "left", {}, texts::kDirectInput},
      {"cboEingaben", K::kCommandLine, "Frame5", {.stretch = 1}, {}, Keep<&W::cboEingaben>, {}, {.width = 260}},
      {"cmdOKBefehl", K::kButton, "Frame5", {}, texts::kOk, Keep<&W::cmdOKBefehl>, Clicked<&W::cmdOKBefehl_Click>},
      {"cmdDelete", K::kButton, "Frame5", {}, texts::kDeleteShort, Keep<&W::cmdDelete>, Clicked<&W::cmdDelete_Click>},

      {"middle", K::kColumn, "", {0, 1}},
      // fraSpindel: captioned by the spindle unit at the first activation.
      {"fraSpindel", K::kFrame, "middle", {}},
      {"sschkSpindleOn", K::kCheck, "fraSpindel", {0, 0}, texts::kOnOff, Keep<&W::sschkSpindleOn>,
       Clicked<&W::SpindleSwitched>},
      {"optSpindleDir(0)", K::kOption, "fraSpindel", {0, 1}, texts::kRight, KeepAt<&W::optSpindleDir, 0>,
       Clicked<&W::optSpindleDir_Click>},
      {"optSpindleDir(1)", K::kOption, "fraSpindel", {0, 2}, texts::kLeft, KeepAt<&W::optSpindleDir, 1>,
       Clicked<&W::optSpindleDir_Click>},
      {"Label1(9)", K::kLabel, "fraSpindel", {1, 0}, texts::kSpindleRpmLabel},
      {"sidbSpindleRPM", K::kField, "fraSpindel", {1, 1}, {}, Keep<&W::sidbSpindleRPM>,
       Edited<&W::SpindleRpmEntered>, {.max = 100000, .decimals = 0}},
      {"lblUnit(5)", K::kLabel, "fraSpindel", {1, 2}, texts::kRpmUnit},
      {"Label3", K::kLabel, "fraSpindel", {2, 0}, texts::kPositionValueLabel, Keep<&W::Label3>},
      {"sidbSpindlePos", K::kTextBox, "fraSpindel", {2, 1}, {}, Keep<&W::sidbSpindlePos>, {}, {.length = 8}},
      {"Label4", K::kLabel, "fraSpindel", {2, 2}, "\u00b0"},
      // Frame1 "Spannungen": the analogue output.
      {"Frame1", K::kFrame, "middle", {}, texts::kVoltages},
      {"Label2(0)", K::kLabel, "Frame1", {0, 0}, {}, KeepAt<&W::Label2, 0>},
      {"Label1(10)", K::kLabel, "Frame1", {0, 1}, "U1"},
      {"sidbVoltage(0)", K::kField, "Frame1", {0, 2}, {}, KeepAt<&W::sidbVoltage, 0>, Edited<&W::VoltageEntered, 0>,
       {.max = 25, .decimals = 2}},
      {"lblUnit(0)", K::kLabel, "Frame1", {0, 3}, "[V]"},
      {"Label2(1)", K::kLabel, "Frame1", {1, 0}, {}, KeepAt<&W::Label2, 1>},
      {"Label1(11)", K::kLabel, "Frame1", {1, 1}, "U1k"},
      {"sidbVoltage(1)", K::kField, "Frame1", {1, 2}, {}, KeepAt<&W::sidbVoltage, 1>, Edited<&W::VoltageEntered, 1>,
       {.max = 99999, .decimals = 2}},
      {"lblUnit(1)", K::kLabel, "Frame1", {1, 3}, "[V]"},
      // Frame4 "Steuerfunktionen": the relays with their names; a relay box
      // types its block, as the operator could.
      {"Frame4", K::kFrame, "middle", {}, texts::kControlFunctions},
      {"sschkRelais(0)", K::kCheck, "Frame4", {0, 0}, "1", KeepAt<&W::sschkRelais, 0>,
       Clicked<&W::RelayClicked, 0>, {.tip = texts::kRelayOn}},
      {"lblRelaisText(0)", K::kLabel, "Frame4", {0, 1}, {}, KeepAt<&W::lblRelaisText, 0>},
      {"sschkRelais(1)", K::kCheck, "Frame4", {1, 0}, "2", KeepAt<&W::sschkRelais, 1>,
       Clicked<&W::RelayClicked, 1>, {.tip = texts::kRelayOn}},
      {"lblRelaisText(1)", K::kLabel, "Frame4", {1, 1}, {}, KeepAt<&W::lblRelaisText, 1>},
      {"sschkRelais(2)", K::kCheck, "Frame4", {2, 0}, "3", KeepAt<&W::sschkRelais, 2>,
       Clicked<&W::RelayClicked, 2>, {.tip = texts::kRelayOn}},
      {"lblRelaisText(2)", K::kLabel, "Frame4", {2, 1}, {}, KeepAt<&W::lblRelaisText, 2>},
      {"sschkRelais(3)", K::kCheck, "Frame4", {3, 0}, "4", KeepAt<&W::sschkRelais, 3>,
       Clicked<&W::RelayClicked, 3>, {.tip = texts::kRelayOn}},
      {"lblRelaisText(3)", K::kLabel, "Frame4", {3, 1}, {}, KeepAt<&W::lblRelaisText, 3>},
      {"sschkRelais(4)", K::kCheck, "Frame4", {0, 2}, "5", KeepAt<&W::sschkRelais, 4>,
       Clicked<&W::RelayClicked, 4>, {.tip = texts::kRelayOn}},
      {"lblRelaisText(4)", K::kLabel, "Frame4", {0, 3}, {}, KeepAt<&W::lblRelaisText, 4>},
      {"sschkRelais(5)", K::kCheck, "Frame4", {1, 2}, "6", KeepAt<&W::sschkRelais, 5>,
       Clicked<&W::RelayClicked, 5>, {.tip = texts::kRelayOn}},
      {"lblRelaisText(5)", K::kLabel, "Frame4", {1, 3}, {}, KeepAt<&W::lblRelaisText, 5>},
      {"sschkRelais(6)", K::kCheck, "Frame4", {2, 2}, "7", KeepAt<&W::sschkRelais, 6>,
       Clicked<&W::RelayClicked, 6>, {.tip = texts::kRelayOn}},
      {"lblRelaisText(6)", K::kLabel, "Frame4", {2, 3}, {}, KeepAt<&W::lblRelaisText, 6>},
      {"sschkRelais(7)", K::kCheck, "Frame4", {3, 2}, "8", KeepAt<&W::sschkRelais, 7>,
       Clicked<&W::RelayClicked, 7>, {.tip = texts::kRelayOn}},
      {"lblRelaisText(7)", K::kLabel, "Frame4", {3, 3}, {}, KeepAt<&W::lblRelaisText, 7>},
      {"", K::kStretch, "middle", {.stretch = 1}},
      {"cmdOK", K::kButton, "middle", {}, texts::kManualControlEnd, Keep<&W::cmdOK>, Clicked<&W::cmdOK_Click>},

      // Frame2 "Automation": the function buttons.
      {"Frame2", K::kFrame, "", {0, 2, 1, 1, Qt::AlignTop}, texts::kAutomation},
      {"cmdZarnHome", K::kButton, "Frame2", {0, 0}, texts::kHome, Keep<&W::cmdZarnHome>, kPressesKey,
       {.tip = texts::kGoToReferencePointHome}},
      {"cmdZarnAusspann", K::kButton, "Frame2", {0, 1}, texts::kUnclamp, Keep<&W::cmdZarnAusspann>, kPressesKey,
       {.tip = texts::kGoToUnclampPositionDel}},
      {"cmdZarnAnreissen", K::kButton, "Frame2", {1, 0}, texts::kScribe, Keep<&W::cmdZarnAnreissen>, kPressesKey,
       {.tip = texts::kScribingAutomaticF11}},
      {"cmdZarnWSNull", K::kButton, "Frame2", {1, 1}, texts::kWorkZeroShort, Keep<&W::cmdZarnWSNull>, kPressesKey,
       {.tip = texts::kGoToWorkZeroEnd}},
      {"cmdZarnWSNullTab", K::kButton, "Frame2", {2, 0}, texts::kWorkZeroTableShort, Keep<&W::cmdZarnWSNullTab>,
       kPressesKey, {.tip = texts::kChooseWorkZeroTab}},
      {"cmdZarnWZL", K::kButton, "Frame2", {2, 1}, texts::kToolLengthShort, Keep<&W::cmdZarnWZL>, kPressesKey,
       {.tip = texts::kToolLengthMeasurementKeys}},
      {"cmdZarnTeachIn", K::kButton, "Frame2", {3, 0}, texts::kTeachIn, Keep<&W::cmdZarnTeachIn>, kPressesKey,
       {.tip = texts::kTeachInLastCommand}},
      {"cmdZarnRun", K::kButton, "Frame2", {3, 1}, texts::kStart, Keep<&W::cmdZarnRun>, kPressesKey,
       {.tip = texts::kRunProgramAltA}},
      {"cmdToolMeasure", K::kToggle, "Frame2", {4, 0}, texts::kMeasureToolHeading, Keep<&W::cmdToolMeasure>,
       Clicked<&W::cmdToolMeasure_Click>, {.tip = texts::kMeasureToolHeading}},
      {"cmdStromlosCAchse", K::kButton, "Frame2", {4, 1}, "C~", Keep<&W::cmdStromlosCAchse>,
       Clicked<&W::cmdStromlosCAchse_Click>},
      {"Command16", K::kButton, "Frame2", {5, 0}, "P1", Keep<&W::Command16>},
      {"Command17", K::kButton, "Frame2", {5, 1}, "P2", Keep<&W::Command17>},
      {"Command2", K::kButton, "Frame2", {6, 0}, "Z1", Keep<&W::Command2>},
      {"Command3", K::kButton, "Frame2", {6, 1}, "Z2", Keep<&W::Command3>},
      {"Command4", K::kButton, "Frame2", {7, 0}, "Z3", Keep<&W::Command4>},
      {"Command5", K::kButton, "Frame2", {7, 1}, "Z4", Keep<&W::Command5>},
  };
  // The span only points at the rows and does not own them. It stays valid after the return
  // because kRows is static; a plain local array would be gone by then. Rows refer to their parent
  // by name, and each parent stands above the rows placed in it.
  return kRows;
}

// Makes the controls first and then finishes what the table cannot express: the length of the
// history list, the handling of typed blocks and the timer. The order matters, because cboEingaben
// is used right after the builder has filled it.
void frmZarnHandNeu::BuildControls() {
  // Besides the window and its rows the builder gets two of the window's methods, HoldButton and
  // KeyButton. No row written out above names either of them as its handler.
  BuildManualControls<frmZarnHandNeu>(*this, ControlTable(),
                                      {&frmZarnHandNeu::HoldButton, &frmZarnHandNeu::KeyButton});
  // EnterCommandLine trims the list to this same constant, so the opened list can show the whole
  // history without scrolling. The cast is needed because Qt takes an int here.
  cboEingaben->setMaxVisibleItems(static_cast<int>(kManualHistorySize));
  // A QComboBox has a line edit only while it is editable, so this relies on the kCommandLine row
  // producing an editable box.
  UpperCaseTypedBlocks(cboEingaben->lineEdit(), this);
  // The window is the timer's parent and deletes it, so no other code has to free it.
  timerZarn = new QTimer(this);
  timerZarn->setObjectName("timerZarn");
  // 100 ms gives about ten ticks a second. They arrive through the event loop, so a slot that runs
  // long delays the ticks that follow.
  timerZarn->setInterval(100);
  // Connected once, here. The timer is not started in this method; until something starts it,
  // timerZarn_Timer is not called by it.
  connect(timerZarn, &QTimer::timeout, this, &frmZarnHandNeu::timerZarn_Timer);
}

// Switches probing on or off and fits the window to it: the probing controls appear while the
// plain jog buttons for X, Y and Z are locked, and the reverse. It sends nothing to the machine
// itself; it only changes the flag and the controls.
void frmZarnHandNeu::cmdAntastOnOff_Click() {
  // The flag uses -1 for on and 0 for off, and any other non-zero value counts as on too. So 0
  // becomes -1, and -1 becomes 0.
  gProbeOn = gProbeOn != 0 ? 0 : -1;
  // Read back from the flag after the change, so the controls below follow the new state and not
  // the old one.
  const bool on = gProbeOn != 0;
  // The list needs a single element type, hence the casts of buttons and field to QWidget*. The
  // two labels have no member in the table and are looked up by object name, so the names here
  // must match their rows exactly: findChild returns null for an unknown name, and the loop does
  // not test for that. The retract button and its field are not in the list and stay as they are.
  for (QWidget* w : {static_cast<QWidget*>(sscmdAntastXPlus), static_cast<QWidget*>(sscmdAntastXMinus),
                     static_cast<QWidget*>(sscmdAntastYPlus), static_cast<QWidget*>(sscmdAntastYMinus),
                     static_cast<QWidget*>(sscmdAntastZ), findChild<QWidget*>("lblAntast(1)"),
                     static_cast<QWidget*>(sidbAntastDurchmesser), findChild<QWidget*>("lblUnit(7)")})
    w->setVisible(on);
  // Only the six jog buttons for X, Y and Z are locked. Those for U and C, and STOP, are left
  // alone and stay usable while probing is on.
  for (QPushButton* j :
       {sscmdZarnLinks, sscmdZarnRechts, sscmdZarnVor, sscmdZarnZurueck, sscmdZarnHoch, sscmdZarnRunter})
    j->setEnabled(!on);
  // Drops a half-typed block when the mode changes. Only the edit text is emptied; the history
  // entries in the list stay.
  cboEingaben->setEditText({});
  // The click may have moved the focus to the button, and KeyDown takes Enter as a block to run
  // only while the command line has the focus.
  FocusCommandLine();
}

// Hands the change to ToggleToolMeasuring and then shows what came of it, so the button follows
// the flag and not the click.
void frmZarnHandNeu::cmdToolMeasure_Click() {
  ToggleToolMeasuring();
  // The click has already flipped the toggle button by itself. Setting it from gToolMeasuring
  // corrects the look if the flag did not change. setChecked does not emit clicked, so this does
  // not call the handler again.
  cmdToolMeasure->setChecked(gToolMeasuring != 0);
  FocusCommandLine();
}

// Takes the current off the C axis. The command goes out as a machine job, and the lines after it
// run without waiting for its result. A job is started only if a C axis is present and its type is
// 0; the pending flag, the command line and the focus are set on every path.
void frmZarnHandNeu::cmdStromlosCAchse_Click() {
  // The servo is switched on again before the next C-axis command.
  if (gCAxisPresent != 0 && gZarnCAxisType == 0)
    StartMachineJob(
        [] {
          // Starts at 0, the value for no error, and is filled through the reference. The job
          // captures nothing, so it touches no member of the window while it runs.
          int16_t err = 0;
          // The 0 asks for the servo off.
          SwitchZarnCAxisServo(0, err);
          return err;
        },
        [](int16_t) {});
  // Notes that the servo has to come back on; -1 is the set state here as with the other flags. It
  // is set in the click itself, not in the job's continuation, so a C-axis command that follows at
  // once already finds it.
  gZarnCServoPending = -1;
  cboEingaben->setEditText({});
  FocusCommandLine();
}

// Runs the block in the command line, as Enter does, but first switches off whatever is on. The
// text is read only when EnterCommandLine runs, which may be after the controller's answer. If the
// switch-off job cannot be started, the block is not run and its text stays in the line.
void frmZarnHandNeu::cmdOKBefehl_Click() {
  // 255 is the value OutputsOffThen stores once all relays are off, so any other value means an
  // output is on. With 255 and the spindle axis off the block starts at once; with 254 the ESC and
  // the relays come first. The false suppresses the axis error box that the Enter key asks for
  // with true.
  OutputsOffThen(gZarnSpindleAxisOn != 0 || gZarnOutputFlags != 255, [this] { EnterCommandLine(false); });
}

// Deletes the chosen history entry behind the same switch-off as the OK button. The outputs go off
// before the entry is looked at, so a click that finds nothing to delete still switches them off.
void frmZarnHandNeu::cmdDelete_Click() {
  // DeleteHistoryEntry removes a row only if its text still equals the text in the line. An entry
  // that was picked and then edited stays in the history.
  OutputsOffThen(gZarnSpindleAxisOn != 0 || gZarnOutputFlags != 255, [this] { DeleteHistoryEntry(); });
}

// Shared by the four step options, each passing its own index. Changing the choice toggles two
// buttons, the old one off and the new one on; only the one going on may set the step.
void frmZarnHandNeu::StepJumpToggled(int index, bool on) {
  // The stored index runs against the order of the buttons: option 0 (a tenth of a millimetre)
  // gives 3, option 1 gives 2, option 2 gives 1 and option 3 (continuous) gives 0. A new option
  // would shift this formula for all of them.
  if (on) gJogStepIndex = static_cast<int16_t>(3 - index);
}

// Starts a retract block with the distance from the field beside the button. While a jog key is
// held or a block is running it starts nothing, but the command line is still emptied and focused.
void frmZarnHandNeu::cmdRueckzug_Click() {
  // This is the same pair of conditions EnterCommandLine checks before it starts a block. The
  // distance is read at the moment of the click. No continuation is passed, so unlike a typed
  // block this one enters neither the history nor gLastManualBlock.
  if (gZarnJogKey == 0 && gManualBusy == 0)
    StartManualBlock(ManualRetractBlock(static_cast<float>(sidbAntastRueckzug->value())), 0);
  cboEingaben->setEditText({});
  FocusCommandLine();
}

// Serves both direction buttons. It needs no index, because looking at the first button tells
// which of the two is chosen.
void frmZarnHandNeu::optSpindleDir_Click() {
  // The direction takes effect with the next switch-on or speed entry.
  gCSpindleDirection = optSpindleDir[0]->isChecked() ? 0 : 1;
  FocusCommandLine();
}

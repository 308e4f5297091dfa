// The manual-control dispatcher: the key table, the jobs it starts, the run
// command and leaving manual control.
#include "machine/manual/manual_dispatcher.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <memory>

#include "core/drawing_state.h"
#include "core/mode_state.h"
#include "core/records/techno_record.h"
#include "core/services/error_report.h"
#include "core/services/screen_saver.h"
#include "core/services/ui_services.h"
#include "core/stores/store_state.h"
#include "core/techno_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/cycles/cycle_state.h"
#include "machine/job_boxes.h"
#include "machine/link/capabilities.h"
#include "machine/link/function_state.h"
#include "machine/link/outputs.h"
#include "machine/link/protocol.h"
#include "machine/link/reference.h"
#include "machine/link/spindle.h"
#include "machine/link/status_link.h"
#include "machine/link/transport.h"
#include "machine/manual/failing_line.h"
#include "machine/manual/jog.h"
#include "machine/manual/manual_host.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/mdi_executor.h"
#include "machine/manual/probe_setup.h"
#include "machine/manual/program_pause.h"
#include "machine/manual/teach_in.h"
#include "machine/manual/zero_points.h"
#include "machine/params/params_state.h"
#include "machine/ports.h"
#include "machine/probe/tool_length.h"
#include "machine/run/din_interpreter.h"
#include "machine/run/din_state.h"
#include "machine/run/program_run.h"
#include "machine/run/run_state.h"
#include "machine/state.h"
#include "machine/toolchange/tool_change.h"
#include "machine/toolchange/tool_change_program.h"
#include "platform/c_numbers.h"
#include "startup/settings/settings_files.h"

namespace {

bool IsJogKey(int16_t key) {
  return key == 33 || key == 34 || (key >= 37 && key <= 40) || key == 106 || key == 107 || key == 109 ||
         key == 111;
}

// The busy regime: a key answers a wait or stops the running job.
ManualAction BusyActionOf(int16_t key, const ManualKeyContext& c) {
  if (c.testModeRun) {
    const bool answer = c.stepTimed ? (key == 118 || key == 119) : (key >= 116 && key <= 119);
    if (answer) return ManualAction::kRunModeAnswer;
    return c.waitingRunModeKey ? ManualAction::kLinkAbort : ManualAction::kStopRequest;
  }
  if (c.waitingReturn) return key == 13 ? ManualAction::kReturnAnswer : ManualAction::kStopRequest;
  if (IsJogKey(key)) {
    if (c.handwheel || c.busy) return ManualAction::kStopRequest;
    return ManualAction::kEndJog;
  }
  if (key == 45 && c.spindleAxisOn) return ManualAction::kTeachIn;
  return c.busy ? ManualAction::kStopRequest : ManualAction::kLinkAbort;
}

}  // namespace

ManualKeyContext CurrentManualKeyContext() {
  ManualKeyContext c;
  c.busy = gManualBusy != 0;
  c.jogging = gZarnJogKey != 0;
  // Only a run in test mode takes F5 to F8 as its answers; in a plain run
  // they are keys like any other and stop it (its window says so).
  c.testModeRun = c.busy && gTestMode != 0;
  c.stepTimed = gStepTimed != 0;
  c.waitingRunModeKey = gWaitingForRunModeKey != 0;
  c.waitingReturn = gWaitingForReturn != 0;
  c.handwheel = ZarnHas(kCapNewest) && gHandwheelActive != 0;
  c.programPaused = gProgramPaused != 0;
  c.lathe = gMachineIsLathe == -1;
  c.toolChangerOrFixed = gToolChangerOn != 0 || gToolCorrectionMemoryOn != 0;
  c.toolMeasureMode = gToolMeasuring != 0;
  c.capability20 = ZarnHas(kCapGeneration108);
  c.depthControl = gDepthControlMounted != 0;
  c.spindleAxisOn = gZarnSpindleAxisOn != 0;
  c.cAxisPresent = gCAxisPresent != 0;
  c.measuringSystem = gWegmessActive == 1;
  return c;
}

ManualAction ManualActionOf(int16_t key, bool shift, bool alt, bool ctrl, const ManualKeyContext& c) {
  using A = ManualAction;
  if (c.busy || c.jogging) return BusyActionOf(key, c);
  if (IsJogKey(key)) return c.handwheel ? A::kHandwheelStop : A::kJog;
  switch (key) {
    case 9: return shift || alt || ctrl ? A::kNothing : A::kZeroPointTable;
    case 13: case 67: case 71: case 77: case 83: case 84: case 86: return A::kPass;
    case 17: return A::kNothing;
    case 27: return A::kEscape;
    case 35: return ctrl ? A::kSetZeroHere : A::kMoveToZero;
    case 36: return ctrl && c.capability20 ? A::kReferenceZXY : A::kReference;
    case 45: return A::kTeachIn;
    case 46: return A::kUnclamp;
    case 65: return alt ? A::kRun : A::kAbsolute;
    case 70: return ctrl ? A::kContinueRun : A::kPass;
    case 82: return A::kRelative;
    case 88: case 89:
      if (ctrl) return A::kZeroAxisXY;
      if (key == 88 && c.lathe && c.toolChangerOrFixed && alt && c.toolMeasureMode) return A::kToolMeasureWindow;
      return A::kPass;
    case 90: case 85:
      if (ctrl) return A::kZeroAxisZU;
      if (key == 90 && c.lathe && c.toolChangerOrFixed && alt && c.toolMeasureMode) return A::kToolMeasureWindow;
      return A::kPass;
    case 112: case 113: case 114: case 115: case 116: case 117:
      if (ctrl) return A::kRelayToggle;
      if (alt && !shift) return c.cAxisPresent ? A::kCAxisTestWindow : A::kNothing;
      if (alt && shift) return c.measuringSystem ? A::kServiceWindow : A::kNothing;
      return A::kStop;
    case 118: return ctrl ? A::kSpindleRelay : A::kStop;
    case 119:
      if (ctrl && !shift && !alt) return A::kRelayToggle;
      if (!ctrl && !shift && !alt) return A::kShowInputs;
      if (shift && !ctrl && !alt) return A::kDispenseWindow;
      if (shift && ctrl && !alt) return A::kEncoderWindow;
      if (shift && alt && !ctrl) return A::kEncoderIdleWindow;
      return A::kNothing;
    case 120: return c.depthControl ? A::kDigitiseContinue : (alt ? A::kNothing : A::kStop);
    case 121: return c.depthControl ? A::kDigitiseChoose : (alt ? A::kNothing : A::kStop);
    case 122: case 300: return A::kScribe;
    case 123: case 191: return A::kToolLength;
    default: return alt ? A::kNothing : A::kStop;
  }
}

bool StartManualBlock(const std::string& block, int16_t teach, std::function<void(int16_t)> then) {
  gTeachInRecordNext = teach;
  gMdiCommandText = block;
  gManualBusy = -1;
  const bool started = StartManualMachineJob(
      [block] {
        int16_t err = 0;
        ExecuteManualNcBlock(block, err);
        return err;
      },
      [then](int16_t err) {
        gManualBusy = 0;
        if (then) then(err);
      });
  if (!started) gManualBusy = 0;
  return started;
}

namespace {

// A block, then the real feed shown as 0 (the moves showed theirs).
void BlockThenFeed0(const std::string& block, int16_t teach) {
  StartManualBlock(block, teach, [](int16_t) { ZarnManualView().ShowRealFeed(0); });
}

void BlockThenSave(const std::string& block, int16_t teach) {
  StartManualBlock(block, teach, [](int16_t) { SaveAllSettings(); });
}

// Any other job: busy while it runs.
void StartJob(std::function<int16_t()> job) {
  gManualBusy = -1;
  if (!StartManualMachineJob(std::move(job), [](int16_t) { gManualBusy = 0; })) gManualBusy = 0;
}

// The stop of a key the table does not know.
void StartStop() {
  ZarnManualView().UncheckHandwheel();
  gHandwheelActive = 0;
  StartJob([] {
    SwitchOffAllZarnRelays();
    gZarnOutputFlags = 255;
    gZarnSpindleOn = 0;
    gZarnSpindleAxisOn = 0;
    gSpindleValueSent = 0;
    gZarnJogSpeedLevel = 0;
    ZarnManualView().ResetZarnSpindleDisplay();
    int16_t err = 0;
    SendZarnByteCheckReply(kZarnEsc, err);
    ZarnManualView().ShowTurningFeedRate(gSpindleValueS);
    return err;
  });
}

// A tool-length job in the message frame; its error is reported.
void StartToolLengthJob(std::function<void(int16_t&)> work) {
  ZarnManualView().ClearAsyncKeyStates();
  StartJob([work] {
    ManualControlView& view = ZarnManualView();
    view.DisableManualControls(1);
    view.ShowMachineMessage(6);
    gZarnAbortRequested = 0;
    int16_t err = 0;
    work(err);
    view.HideMachineMessage();
    view.EnableManualControls(1);
    ReportZarnJobError(err);
    return err;
  });
}

// The measuring routine of the tool-change program.
void RunToolLengthMacro(int16_t& err) {
  gToolChangeFlags = 0;
  gToolProgramRelative = 0;
  SetToolChangeRelayBits();
  if (gToolTable[0].routineStart == -1) {
    err = kNoMeasuringRoutine;
    return;
  }
  RunToolChangeList(gToolTable[0].routineStart, err);
  gToolChangeFlags = static_cast<int16_t>(gToolChangeFlags & ~0x700);
}

// Up to machine zero, over the taught point, down to its Z, measure, up.
void RunTaughtPointToolLength(int16_t& err) {
  auto stopped = [&] { return err != 0 || gZarnAbortRequested != 0; };
  auto relativeZ = [&](int32_t dz) { ZarnMoves().StreamZarnMove(4, -1, 0, 0, 0, dz, 0, err); };
  relativeZ(-gZarnMachinePos[2]);
  if (stopped()) return;
  ZarnMoves().StreamZarnMove(3, 0, 0, gToolMeasurePoint[0] - gWorkZeroX, gToolMeasurePoint[1] - gWorkZeroY, 0, 0, err);
  if (stopped()) return;
  relativeZ(gToolMeasurePoint[2] - gZarnMachinePos[2]);
  if (stopped()) return;
  RunToolLengthMeasurement(err);
  if (stopped()) return;
  if (ZarnIsNewest()) RunZarnReferenceRun(4, err);
  else relativeZ(-gZarnMachinePos[2]);
}

void ToolLengthKey(bool ctrl) {
  const std::string title = LoadResText(texts::kToolLengthMeasuring);
  if (gToolChangerOn != 0) {
    StartToolLengthJob(RunToolLengthMacro);
    return;
  }
  if (gToolLengthSensorMounted == 0) {
    ShowMessageBox(LoadResText(texts::kNoToolLengthExtension), kMbOk, title);
    return;
  }
  if (ctrl) {
    gToolMeasurePoint = {gZarnMachinePos[0], gZarnMachinePos[1], gZarnMachinePos[2]};
    gToolReferenceLength = 0;
    gToolReferencePending = -1;
    return;
  }
  const auto& p = gToolMeasurePoint;
  if (p[0] == 0 && p[1] == 0 && p[2] == 0) {
    ShowMessageBox(LoadResText(texts::kToolLengthPointNotTaught), kMbIconExclamation, title);
    return;
  }
  StartToolLengthJob(RunTaughtPointToolLength);
}

void StartJog(int16_t key) {
  gTeachInRecordNext = 0;
  gManualBusy = 0;
  StartManualMachineJob([key] { return RunJogKey(key); }, [](int16_t) {});
}

void RequestStop() {
  gZarnUserInterrupt = -1;
  ManualHost().RequestMachineStop();
}

// Ctrl+X or Ctrl+Y: that axis of the zero point to the position, then the
// probe radius when the probe is on; the settings are saved either way.
void ZeroAxisWithProbe(char axis, bool minusSide) {
  StartManualBlock(std::string("G1054 ") + axis, 0, [axis, minusSide](int16_t err) {
    if (err == 0 && gProbeOn != 0) {
      const std::string text = CFixedText(static_cast<double>(ManualHost().ProbeDiameter() / 2.0f), 2);
      const std::string block = std::string("G54 ") + axis + (minusSide ? "-" : "") + text;
      StartManualBlock(block, 0, [](int16_t) { SaveAllSettings(); });
      return;
    }
    SaveAllSettings();
  });
}

void RelayToggle(int16_t key) {
  const int16_t n = key == 119 ? 8 : static_cast<int16_t>(key - 111);
  const bool on = gZarnRelayStates[static_cast<size_t>(n - 1)] == -1;
  StartManualBlock("M10 O" + std::to_string(n) + (on ? ".0" : ".1"), -1);
}

}  // namespace

ManualAction HandleManualControlCommand(int16_t& key, int16_t shift, int16_t alt, int16_t ctrl) {
  using A = ManualAction;
  ZarnManualView().ClearAsyncKeyStates();
  const ManualKeyContext c = CurrentManualKeyContext();
  const A action = ManualActionOf(key, shift != 0, alt != 0, ctrl != 0, c);
  if (c.busy || c.jogging) gTeachInRecordNext = 0;
  switch (action) {
    case A::kNothing:
      break;
    case A::kPass:
      gTeachInRecordNext = 0;
      break;
    // busy regime
    case A::kRunModeAnswer:
      gRunModeKey = static_cast<int16_t>(-(key - 116 + 63));
      break;
    case A::kReturnAnswer:
      gPauseAnswer = -1;
      break;
    case A::kStopRequest:
      RequestStop();
      break;
    case A::kLinkAbort:
      if (!gAbortGuard) {
        gAbortGuard = -1;
        ManualHost().RequestMachineStop();
        gAbortGuard = 0;
      }
      break;
    case A::kEndJog:
      gJogEndRequested = true;
      break;
    // idle regime
    case A::kZeroPointTable:
      ManualHost().OpenWindow("frmZarnWNPTab", true);
      break;
    case A::kEscape:
      if (gProgramPaused)
        gPauseAnswer = 2;
      else
        ManualHost().PressOk();
      break;
    case A::kJog:
      StartJog(key);
      break;
    case A::kHandwheelStop:
    case A::kStop:
      StartStop();
      break;
    case A::kSetZeroHere:
      BlockThenSave("G54", -1);
      break;
    case A::kMoveToZero:
      BlockThenFeed0("G74", -1);
      break;
    case A::kReferenceZXY:
      gTeachInRecordNext = 0;
      StartJob([] {
        int16_t err = 0;
        RunReferenceRunZXY(err);
        ZarnManualView().ShowRealFeed(0);
        ReportZarnJobError(err);
        return err;
      });
      break;
    case A::kReference:
      BlockThenFeed0("G76", -1);
      break;
    case A::kTeachIn: {
      const int16_t mode = ManualHost().MainWindowMode();
      if (gProgramPaused == 0 && gManualBusy == 0 && (mode == 1 || mode == 2)) {
        int16_t err = 0;
        TeachInCurrentPosition(gMdiCommandText, err);
      }
      break;
    }
    case A::kUnclamp:
      BlockThenFeed0("G77", -1);
      break;
    case A::kRun:
      RunManualProgramCommand();
      break;
    case A::kAbsolute:
      StartManualBlock("G90", -1);
      break;
    case A::kRelative:
      StartManualBlock("G91", -1);
      break;
    case A::kContinueRun:
      ZarnManualView().UncheckHandwheel();
      EndToolMeasuring(ManualHost());
      if (gProgramPaused) gPauseAnswer = 1;
      break;
    case A::kZeroAxisXY:
      ZeroAxisWithProbe(key == 88 ? 'X' : 'Y', shift != 0);
      break;
    case A::kZeroAxisZU:
      BlockThenSave(key == 90 ? "G1054 Z" : "G1054 U", 0);
      break;
    case A::kToolMeasureWindow:
      gToolMeasureAxis = key == 88 ? 0 : 1;
      ManualHost().OpenWindow("frmToolMeasure", true);
      break;
    case A::kRelayToggle:
      RelayToggle(key);
      break;
    case A::kCAxisTestWindow:
      ManualHost().OpenWindow("frmServoTestprog", false);
      break;
    case A::kServiceWindow:
      ManualHost().OpenWindow("frmService", false);
      break;
    case A::kSpindleRelay:
      StartManualBlock(gZarnSpindleOn == -1 ? "M10 O7.0" : "M10 O7.1", -1);
      break;
    case A::kShowInputs:
      StartManualBlock("M1000", 0);
      break;
    case A::kDispenseWindow:
      ManualHost().OpenWindow("frmTestDispense", true);
      break;
    case A::kEncoderWindow:
      key = 0;
      ManualHost().OpenWindow("frmShowWegmessZaehler", false);
      break;
    case A::kEncoderIdleWindow:
      key = 0;
      ManualHost().OpenWindow("frmShowWegmessZaehler_ohneMotor", false);
      break;
    case A::kDigitiseContinue:
      RunProbingNext();
      break;
    case A::kDigitiseChoose:
      RunProbingChoice();
      break;
    case A::kScribe:
      ManualHost().OpenWindow("frmAnreissen", true);
      break;
    case A::kToolLength:
      ToolLengthKey(ctrl != 0);
      break;
  }
  return action;
}

void CheckMachiningUnitMatch(int16_t& ok) {
  ok = -1;
  if (gTechnoCount <= 1) return;
  for (int16_t i = 1; i < gTechnoCount && i < static_cast<int16_t>(gTechnoTable.size()); ++i) {
    const TechnoRecord& t = gTechnoTable[static_cast<size_t>(i)];
    if (t.slotState != 0) continue;
    if (t.layer < 0 || t.layer >= static_cast<int16_t>(gLayerFlags.size()) || !(gLayerFlags[static_cast<size_t>(t.layer)] & 1))
      continue;
    if (t.machiningUnit != gMachiningUnit) {
      ok = 0;
      return;
    }
  }
}

void RunManualProgramCommand() {
  ManualControlView& view = ZarnManualView();
  ManualControlHost& host = ManualHost();
  view.UncheckHandwheel();
  gHandwheelActive = 0;
  gZarnAbortRequested = 0;
  int16_t err = 0;
  const int16_t mode = host.MainWindowMode();
  if (mode == 2) {
    view.ClearAsyncKeyStates();
    if (gProgramPaused) {
      SendProductionServerStatus(kStatusLinkManual, "");
      return;
    }
    gManualBusy = -1;
    view.DisableManualControls(1);
    view.ShowMachineMessage(4);
    SendProductionServerStatus(kStatusLinkCompile, "");
    std::string text = host.CncProgramText();
    InterpretCncProgram(text, err);
    view.HideMachineMessage();
    view.EnableManualControls(1);
    gManualBusy = 0;
    SendProductionServerStatus(kStatusLinkManual, "");
  } else if (mode == 1) {
    int16_t ok = 0;
    CheckMachiningUnitMatch(ok);
    if (!ok) {
      const std::string text =
          LoadResText(texts::kWrongMachiningUnit) + "\n\n" + LoadResText(texts::kWrongUnitInTechnology) + "\n" +
          LoadResText(texts::kWrongUnitInParameters) + "\n" + LoadResText(texts::kWrongUnitDoNotMatch);
      ShowMessageBox(text, kMbIconExclamation, FormatResText1(texts::kErrorTitle, kProductName));
      return;
    }
    view.ClearAsyncKeyStates();
    if (gProgramPaused) {
      SendProductionServerStatus(kStatusLinkManual, "");
      return;
    }
    view.DisableManualControls(1);
    view.ShowMachineMessage(5);
    gManualBusy = -1;
    SendProductionServerStatus(kStatusLinkCompile, "");
    if (gLatheMode)
      Linker().LinkLatheDrawingToProgram(err);
    else
      Linker().LinkDrawingToProgram(err);
    // The link holds its notes for the run's own box, shown while the
    // command still counts as busy, as the link's box would be.
    if (const std::string notes = Linker().TakeLinkNotes(); err == 0 && !notes.empty())
      ShowZarnJobBox(ZarnJobBox::kLinkNotes, notes);
    view.HideMachineMessage();
    view.EnableManualControls(1);
    gManualBusy = 0;
    SendProductionServerStatus(kStatusLinkManual, "");
  } else {
    return;
  }
  if (err != 0) {
    // -32768 was reported by the linker itself; it ends the command as any
    // failed translation does (nothing is run), and "/A" leaves manual control.
    // A program of the CNC editor shows its failing line while the box stands.
    if (err != -32768) {
      if (mode == 2)
        ReportWithFailingLineMarked(gRunErrorLine, [err] { ReportControllerError(err); });
      else
        ReportControllerError(err);
    }
    SendProductionServerStatus(kStatusLinkManual, "");
    if (gAutoRunMode != 0) CloseManualControl();
    return;
  }
  gZarnFeed = 5;
  EndToolMeasuring(host);
  gSpindleValueS = 5;
  gSpindleValueSent = 0;
  view.ShowFeedRate();
  gPauseAnswer = 0;
  StartCheckedProgramRun(mode);
}

void StartCheckedProgramRun(int16_t mode) {
  ManualControlView& view = ZarnManualView();
  gZarnWithZAxis = -1;
  gZarnAbortRequested = 0;
  if (gWorkpieceCopies[0] != 0 || gWorkpieceCopies[1] != 0) {
    SendProductionServerStatus(kStatusLinkWait, LoadResText(texts::kTableMakesCopies));
    view.ReleaseCursorClip();
    ShowZarnJobBox(ZarnJobBox::kCopiesWarning, LoadResText(texts::kTableMakesCopies));
  }
  view.ReleaseCursorClip();
  int16_t answer = kAnswerYes;
  if (gAutoRunMode == 0) {
    const std::string last = LoadResText(gMachineIsLathe == -1 ? texts::kWithXAxis : texts::kWithZAxis);
    std::string text;
    for (int32_t id = 3782; id <= 3787; ++id) text += LoadResText(id) + "\n";
    text += "\n\n" + last;
    SendProductionServerStatus(kStatusLinkWait, last);
    answer = ShowZarnJobBox(ZarnJobBox::kStartCheck, text);
  }
  view.ClipCursorToManualWindow();
  view.ClearAsyncKeyStates();
  if (answer == kAnswerYes || answer == kAnswerNo) {
    SendProductionServerStatus(kStatusLinkRun, "");
    StartProgramRun(answer == kAnswerYes ? -1 : 0, mode);
    return;
  }
  view.HideMachineMessage();
  gZarnWithZAxis = -1;
  gZarnAbortRequested = 0;
  SendProductionServerStatus(kStatusLinkManual, "");
  if (gAutoRunMode != 0) CloseManualControl();
}

void StartProgramRun(int16_t withZ, int16_t mode) {
  gRunMainWindowMode = mode;
  gProgramFromDinText = mode == 2 ? -1 : 0;
  const bool spooled = ZarnRunIsSpooled();
  gStepMode = spooled ? 0 : gTestMode;
  gManualBusy = -1;
  // Set by the job as it begins: a job the machine thread never ran (it is
  // going) ends with -32768 too, but must not start the command again.
  auto ran = std::make_shared<std::atomic<bool>>(false);
  const bool started = ManualHost().StartMachineJob(
      [withZ, spooled, ran, mode] {
        *ran = true;
        gZarnWithZAxis = withZ;
        gZarnAbortRequested = 0;
        int16_t err = CheckProgramListBeforeRun();
        if (err == 0) {
          if (spooled)
            RunProgramListSpooled(err);
          else
            RunProgramListDirect(err);
        }
        gZarnWithZAxis = -1;
        gZarnAbortRequested = 0;
        SendProductionServerStatus(kStatusLinkManual, "");
        if (err != 0 && err != -32768 && err != kRunRefusedAndSaid) {
          auto report = [&err] {
            if (RunErrorNamesItsPlace(err)) ZarnErrorReporter().ReportControllerErrorAt(err, gRunTravelPlace);
            else ZarnErrorReporter().ReportControllerError(err);
          };
          if (mode == 2)
            ReportWithFailingLineMarked(gRunErrorLine, report);
          else
            report();
          // The report told the server of the error; the machine is back in
          // manual control, and the server's last word must say so.
          SendProductionServerStatus(kStatusLinkManual, "");
        }
        return err;
      },
      [mode, ran](int16_t err) {
        gManualBusy = 0;
        gStepMode = 0;
        // A stop left pending at the run's start (none asked for this run):
        // nothing ran, the command starts again from the copies warning and
        // the start check. One asked for the run, or the program's exit,
        // ends it.
        if (err == -32768 && *ran && !ManualHost().CommandStopAsked() && !gZarnLeaving) {
          StartCheckedProgramRun(mode);
          return;
        }
        // Any other error has been reported (the travel check's by its own
        // box); "/A" leaves manual control after it.
        if (err != 0) {
          if (gAutoRunMode != 0) CloseManualControl();
          return;
        }
        // A run ended by the program's exit asks nothing: the exit's own
        // question follows, alone.
        if (gZarnLeaving) return;
        // A run that went to its end (or was ended by the user) asks whether
        // it runs again; one abandoned from a pause for manual control does
        // not, and "/A" leaves manual control after it.
        if (gPauseAnswer == 0) AskToRepeatProgramRun(mode);
        else if (gAutoRunMode != 0) CloseManualControl();
      });
  if (!started) {
    gManualBusy = 0;
    SendProductionServerStatus(kStatusLinkManual, "");
  }
}

void AskToRepeatProgramRun(int16_t mode) {
  ManualControlView& view = ZarnManualView();
  const std::string question = LoadResText(texts::kRepeatProgramQuestion);
  SendProductionServerStatus(kStatusLinkWait, question);
  view.ReleaseCursorClip();
  // No is the default: a Return pressed by habit does not start the machine
  // (under "/A" Yes runs again at once, without the start check).
  const int16_t answer = ShowZarnJobBox(ZarnJobBox::kRepeatQuestion, question);
  view.ClipCursorToManualWindow();
  if (answer != kAnswerYes) {
    SendProductionServerStatus(kStatusLinkManual, "");
    if (gAutoRunMode != 0) CloseManualControl();
    return;
  }
  // What the controller sent while the question was open is dropped on the
  // machine thread, which owns the port; then the window is drawn anew and
  // the run begins again at the copies warning.
  const bool started = ManualHost().StartMachineJob(
      [] {
        DrainZarnSerialInput();
        return int16_t{0};
      },
      [mode](int16_t err) {
        if (err != 0) {
          SendProductionServerStatus(kStatusLinkManual, "");
          return;
        }
        ManualHost().RepaintManualWindow();
        StartCheckedProgramRun(mode);
      });
  if (!started) SendProductionServerStatus(kStatusLinkManual, "");
}

void CloseManualControl() {
  ManualControlView& view = ZarnManualView();
  ManualControlHost& host = ManualHost();
  if (gProgramPaused) {
    gPauseAnswer = 2;
  } else if (gZarnJogKey == 0 && gManualBusy == 0) {
    if (gZarnConnected != -1) {
      view.EnableManualControls(2);
      view.HideMachineMessage();
    }
    // The machining-time total goes into the settings with the next save.
    gMachiningTime = gMachiningTimeTotal;
    SaveAllSettings();
    // The idle loop ends; the last job stops the machine and switches the
    // outputs off (it fails quickly on a link that has gone).
    host.StopIdleLoop();
    host.StartMachineJob(
        [] {
          int16_t st = 0;
          SendZarnByteTimedReply(kZarnEsc, st);
          SwitchOffAllZarnRelays();
          ZarnManualView().ResetZarnSpindleDisplay();
          gZarnOutputFlags = 255;
          gZarnSpindleOn = 0;
          int16_t sent = 0;
          SendZarnByte(kZarnCan, sent);
          return st;
        },
        [](int16_t) {});
    gManualControlOpen = 0;
    view.ReleaseCursorClip();
    ResumeScreenSaver(ScreenSaverHold::kManualControl);
    gManualWindowActive = 0;
    SaveAllSettings();
    EndToolMeasuring(host);
    host.HideManualWindow();
    SendProductionServerStatus(kStatusLinkHello, "");
  } else if (gZarnJogKey != 0) {
    // A held jog ends here; the window stays until the operator asks again.
    gJogEndRequested = true;
  }
  view.UncheckHandwheel();
  gHandwheelActive = 0;
}

bool ToggleToolMeasuring() {
  if (gMachineIsLathe != -1 || (gToolChangerOn == 0 && gToolCorrectionMemoryOn == 0)) return false;
  ManualControlHost& host = ManualHost();
  if (gToolMeasuring == 0) {
    gToolMeasuring = -1;
    host.ShowToolMeasuring(true);
    ManualControlView& view = ZarnManualView();
    view.ReleaseCursorClip();
    ShowMessageBox(LoadResText(texts::kMeasureToolAxisNote), kMbOk | kMbIconExclamation,
                   FormatResText1(texts::kNoticeTitle, kProductName));
    view.ClipCursorToManualWindow();
    return true;
  }
  gToolMeasuring = 0;
  // The offsets measured meanwhile take effect with the tool applied again.
  host.StartMachineJob(
      [] {
        int16_t err = 0;
        SelectToolForManualChange(static_cast<int16_t>(gActiveTool), err);
        return err;
      },
      [](int16_t) {});
  host.ShowToolMeasuring(false);
  return true;
}

void EndToolMeasuring(ManualControlHost& host) {
  if (gToolMeasuring == 0) return;
  gToolMeasuring = 0;
  host.ShowToolMeasuring(false);
}

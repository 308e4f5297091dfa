// The frame both program runs share: start, part repeats in a meander, the
// record loop with the current line or element and step mode, leaving the
// loop on a stop (question, manual pause, continuation), the emergency-stop
// question, and the orderly end. The spooled run's differences are the
// frame's policy (spooled): no step mode, no question and no continuation,
// no run flag and no status messages, one stream across records and parts.
#include "machine/run/program_run.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

#include "core/mode_state.h"
#include "core/services/ui_services.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/cycles/cycle_records.h"
#include "machine/cycles/move_output.h"
#include "machine/cycles/point_state.h"
#include "machine/link/capabilities.h"
#include "machine/link/connection.h"
#include "machine/link/encoders.h"
#include "machine/link/link_env.h"
#include "machine/link/outputs.h"
#include "machine/link/protocol.h"
#include "machine/link/reference.h"
#include "machine/link/spindle.h"
#include "machine/link/status_link.h"
#include "machine/link/transport.h"
#include "machine/link/uploads.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/manual_waits.h"
#include "machine/manual/program_pause.h"
#include "machine/operator_question.h"
#include "machine/job_boxes.h"
#include "machine/ports.h"
#include "machine/run/din_state.h"
#include "machine/run/feed_question.h"
#include "machine/run/run_frame.h"
#include "machine/run/run_host.h"
#include "machine/run/resume_codes.h"
#include "machine/run/resume_roads.h"
#include "machine/run/run_services.h"
#include "machine/settings_names.h"
#include "machine/spool/look_ahead.h"
#include "machine/spool/spool_state.h"
#include "machine/spool/spool_stream.h"
#include "machine/state.h"
#include "startup/state.h"

namespace {

constexpr int16_t kStopPending = -32768, kEmergencyInStream = -32767, kNotConnected = -1;
constexpr int16_t kTimeout = 35, kControllerError = 181, kZeroOutsideX = 20, kZeroOutsideY = 21;
constexpr int16_t kColourCurrent = 5, kColourDone = 7;
constexpr int16_t kKeyF5 = -63, kKeyF6 = -64, kKeyF7 = -65, kKeyF8 = -66;

int64_t Now() { return ZarnDevices().clock.NowMs(); }

bool LoadRecord(int32_t index, ProgramRecord& r) {
  // A jump or a list without its end record must not read past the list.
  if (index < 0 || index > gProgramLastIndex || !gProgramStore.IsOpen()) return false;
  ProgramRecord* rec = SeekStoreRecord(gProgramStore, index);
  if (rec == nullptr) return false;
  r = *rec;
  return true;
}

// The run's position relative to the work zero.
void TakeStart(RunContext& c) {
  c.startX = gZarnMachinePos[0] - gWorkZeroX;
  c.startY = gZarnMachinePos[1] - gWorkZeroY;
  c.startZ = gZarnMachinePos[2] - gWorkZeroZ;
  c.startU = gZarnMachinePos[3] - gWorkZeroU;
  for (size_t i = 0; i < 3; ++i) c.startSteps[i] = gZarnStepPos[i];
}

// One motion of the tool on a lathe, from (x0, z0) to (x1, z1) in machine
// units, made by a record of the given code, as it tells whether the tool is
// inside a bore: a radial motion outwards (the infeed) followed at once by a
// cut (a feed move, record 1) along the turning axis into the part takes it
// in at that X; back out at or past that X it is out again. A rapid along
// the axis after a retract outwards positions a tool over the bar (a
// groove's blade), which stays outside. Three shapes of an outside contour
// look alike and are not taken for one: an outward step after a cut along
// the axis (a shoulder), a cut that goes in slanting outwards (a chamfer or a
// taper at the front), and a rapid outwards, which a bore's wall would not
// let through. Taken for a bore, a stop further on would lead the tool along
// the axis into the collar or the groove's wall it had just turned.
void FollowBore(RunContext::BoreWay& b, int32_t x0, int32_t z0, int32_t x1, int32_t z1, int16_t code) {
  const bool feed = code == 1, rapid = code == 0, along = x1 != x0;
  if (b.inBore) {
    if (x1 >= b.mouthX || (rapid && z1 < z0)) b.inBore = false;
  } else if (along && x1 < x0 && z1 >= z0 && feed && b.lastInfeedOutwards) {
    b.inBore = true;
    b.mouthX = x0;
  }
  // What the next motion is read against: an infeed counts for the motion
  // right after it, and an outward step is one only after no cut along the
  // axis.
  if (along) {
    b.lastAlongWasCut = feed && x1 < x0;
    b.lastInfeedOutwards = false;
  } else if (z1 != z0) {
    b.lastInfeedOutwards = z1 < z0 && !b.lastAlongWasCut;
  }
}

// The direct run's port with its clock: a record that holds many moves (a
// thread's passes, a pocket) keeps the time field going between them.
class ClockedMotion final : public MotionPort {
 public:
  ClockedMotion(MotionPort& inner, std::function<void()> tick) : inner_(inner), tick_(std::move(tick)) {
    rapidReturns = inner.rapidReturns;
    pocketHelixFromCentre = inner.pocketHelixFromCentre;
    steppedHelixPlusX = inner.steppedHelixPlusX;
    threadBacklashMoves = inner.threadBacklashMoves;
  }
  void Move(int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, int32_t z, int32_t u,
            int16_t& err) override {
    inner_.Move(mask, relative, feed, x, y, z, u, err);
    tick_();
  }
  void StepArc(int16_t direction, int16_t axisCode, int16_t octantCode, int32_t startA, int32_t startB,
               int32_t radius, int32_t decision, int32_t steps, int16_t& err) override {
    inner_.StepArc(direction, axisCode, octantCode, startA, startB, radius, decision, steps, err);
    tick_();
  }
  void IntervalRequest(int16_t request, int16_t& err) override { inner_.IntervalRequest(request, err); }
  void DosingSwitch(int16_t on, int16_t& err) override { inner_.DosingSwitch(on, err); }
  int32_t Position(int axis) const override { return inner_.Position(axis); }
  void SyncMove(int16_t mask, int16_t relative, int16_t code, int32_t x, int32_t y, int32_t z, int32_t u,
                int16_t& err) override {
    inner_.SyncMove(mask, relative, code, x, y, z, u, err);
    tick_();
  }

 private:
  MotionPort& inner_;
  std::function<void()> tick_;
};

class RunLoop {
 public:
  RunLoop(bool spooled, MotionPort& port) : clocked_(port, [this] { ShowRunClock(); }) {
    f_.spooled = spooled;
    // The stream shows its own clock while the controller executes.
    f_.port = spooled ? &port : &clocked_;
    f_.fromEditor = gProgramFromDinText != 0 ? -1 : 0;
    f_.editorMode = gRunMainWindowMode == 2 ? -1 : 0;
  }

  int16_t Run();

 private:
  RunContext& c() { return f_.ctx; }
  bool Linked() const { return f_.fromEditor == 0; }
  bool StepRun() const { return !f_.spooled && gStepMode != 0; }
  void Paint(int32_t element, int16_t colour, int16_t& err) {
    if (element > 0) ZarnRun().PaintElement(element, colour, err);
  }
  void MarkLine(int32_t line) {
    if (!f_.editorMode) return;
    if (c().highlightLine > 0) ZarnRun().ColourCncLine(c().highlightLine, kColourDone);
    ZarnRun().ColourCncLine(line, kColourCurrent);
    c().highlightLine = line;
  }
  void StartPart();
  int16_t RecordLoop();
  // Step mode before a record; false when the record is passed over.
  bool StepStop(int16_t& err, bool& leave);
  // After the loop: the question, the pause and the continuation. True when
  // the loop goes on with the same record.
  bool AfterStop(int16_t& err);
  bool AskEmergency(int16_t& err);
  bool Continue(int16_t& err, RunHalt halt);
  // The way back to the start of the interrupted record.
  void BackToRecordStart(int16_t& err, const RunContext::BoreWay& bore);
  // Where the stop found the tool: the motions before the interrupted record
  // and the part of it that ran.
  RunContext::BoreWay BoreAtStop();
  void EndRun(int16_t& err);
  void RestoreMeasure();
  // The direct run's time so far, each time a whole second has passed:
  // display only (the end adds the run's seconds to the total).
  void ShowRunClock();

  ClockedMotion clocked_;
  RunFrame f_;
  int32_t secondsShown_ = -1;
  bool parkSeen_ = false;
  bool stepPastEnd_ = false;
};

void RunLoop::StartPart() {
  ResetRunModalValues();
  gZarnAbortRequested = 0;
  gZarnUserInterrupt = 0;
  RunContext& x = c();
  x.execute = -1;
  x.resumeSearch = 0;
  x.resumeIndex = 2;
  x.shownLine = 0;
  x.shownElement = 0;
  x.callDepth = 0;
  x.loopDepth = 0;
  x.partEnded = false;
  x.lastRun = -1;
  x.outputsInForce = gZarnOutputFlags;
  x.inForceUpTo = -1;
  x.partZero = {gWorkZeroX, gWorkZeroY, gWorkZeroZ, gWorkZeroU};
  x.recordIndex = 0;
  if (Linked() && parkSeen_) {
    x.recordIndex = 1;
    gRelativeMode = 0;
  }
  TakeStart(x);
  ProgramRecord last;
  if (LoadRecord(gProgramLastIndex, last)) x.lastLine = last.stepNo;
  ProgramRecord first;
  if (Linked() && LoadRecord(1, first)) gListZShift = first.z;
  if (f_.spooled && ZarnHas(kCapNewest) && gLookAheadActive != 0) {
    // Whatever the planner still holds goes into the stream before its reset.
    int16_t e = 0;
    if (gSpoolStreamOpen) FlushZarnLookAhead(e);
    gLookAheadLast = -1;
    gLookAheadPending = MoveSegmentRecord{};
  }
}

bool RunLoop::StepStop(int16_t& err, bool& leave) {
  RunContext& x = c();
  const ProgramRecord& r = f_.record;
  if (!(r.stepNo > x.shownLine || f_.fromEditor)) return true;
  ManualControlView& view = ZarnManualView();
  int16_t key = 0;
  if (gStepTimed != 0) {
    view.SetControlText("lblCNC1", LoadResText(texts::kMachineWaits));
    WaitForRunModeKey(key);
    view.SetControlText("lblCNC1", LoadResText(texts::kMachineRuns));
    if (key == kKeyF8) {
      gStepMode = 0;
      gStepTimed = 0;
      x.shownLine = r.stepNo;
      x.shownElement = r.elementNo;
      if (Linked()) {
        x.execute = -1;
        RestoreZarnOutputs(err);
      }
      ShowStepButtons(f_, false, false);
    } else if (key == kKeyF7) {
      gStepTimed = gStepTimed ? 0 : -1;
      ShowStepButtons(f_, true, true);
      if (gStepTimed && Linked()) {
        x.execute = -1;
        RestoreZarnOutputs(err);
      }
    } else if (key == 0) {
      x.shownLine = r.stepNo;
      x.shownElement = r.elementNo;
    } else {
      AbortZarnLinkCall(err);
    }
    if (err) leave = true;
    return true;
  }
  x.shownLine = r.stepNo;
  x.shownElement = r.elementNo;
  view.SetControlText("lblCNC1", LoadResText(texts::kMachineWaits));
  WaitForRunModeKey(key);
  if (key != 0) view.SetControlText("lblCNC1", LoadResText(texts::kMachineRuns));
  switch (key) {
    case kKeyF8:
      gStepMode = 0;
      gStepTimed = 0;
      if (Linked()) {
        x.execute = -1;
        RestoreZarnOutputs(err);
      }
      ShowStepButtons(f_, true, false);
      ShowStepButtons(f_, false, false);
      break;
    case kKeyF7:
      ShowStepButtons(f_, true, false);
      gStepTimed = gStepTimed ? 0 : -1;
      if (gStepTimed && Linked()) {
        x.execute = -1;
        RestoreZarnOutputs(err);
      }
      break;
    case kKeyF6:
      if (!Linked()) return false;
      x.execute = 0;
      break;
    case kKeyF5:
      if (Linked()) {
        x.execute = -1;
        RestoreZarnOutputs(err);
      }
      break;
    default:
      // A stop request (or any other key) during the wait: the link stops.
      if (gZarnAbortRequested == 0) AbortZarnLinkCall(err);
      gZarnAbortRequested = -1;
      leave = true;
      return false;
  }
  if (err) leave = true;
  return true;
}

int16_t RunLoop::RecordLoop() {
  RunContext& x = c();
  int16_t err = 0;
  for (;;) {
    ProgramRecord& r = f_.record;
    bool loaded = LoadRecord(x.recordIndex, r);
    if (loaded && (StepRun() || x.lastLine <= 200)) MarkLine(r.stepNo);
    if (!loaded) break;
    bool pass = false;
    if (gZarnConnected != -1) {
      err = kTimeout;
    } else if (gZarnAbortRequested == 0) {
      if (x.resumeSearch && r.stepNo == x.shownLine && x.recordIndex == x.resumeIndex) {
        if (x.recordIndex < 2) {
          x.recordIndex = 2;
          LoadRecord(x.recordIndex, r);
        }
        if (r.code == kCmdZeroPoint) LoadRecord(++x.recordIndex, r);
        x.resumeSearch = 0;
        x.resumeIndex = 2;
        x.execute = x.savedExecute;
        RunZarnReferenceRun(4, err);
        if (Going(err)) SendZarnOutputState(err);
        if (Going(err) && gZarnAnalogValue != 0) SetZarnAnalogVoltage(gZarnAnalogValue, err);
      }
      if (Going(err) && !x.resumeSearch) {
        if (Linked() && r.elementNo != x.shownElement) {
          Paint(x.shownElement, 12, err);
          if (err == 0) Paint(r.elementNo, 4, err);
          x.shownElement = r.elementNo;
          if (err) break;
        }
        if (StepRun()) {
          bool leave = false;
          pass = !StepStop(err, leave);
          // A stop that ended the step key's own moves (the reference run
          // before the outputs come back) is a stop as one in a record is.
          if (err == kStopPending) {
            err = 0;
            TakeZarnStopRequest();
            gZarnAbortRequested = -1;
          }
          if (leave) break;
        }
      }
      // On the way back to the interrupted record after a resume search, a
      // record whose change of state took effect before the stop is passed.
      if (!x.resumeSearch && x.inForceUpTo >= 0) {
        if (x.recordIndex > x.inForceUpTo)
          x.inForceUpTo = -1;
        else if (PassedWhenRunAgain(r.code))
          pass = true;
      }
      bool ranToEnd = false;
      if (Going(err) && !pass) {
        const int32_t ran = x.recordIndex;
        x.bore.fromX = gZarnMachinePos[0];
        x.bore.fromZ = gZarnMachinePos[2];
        DispatchProgramRecord(f_, err);
        if (err == 0 && !x.resumeSearch) {
          x.lastRun = ran;
          x.outputsInForce = gZarnOutputFlags;
          ranToEnd = true;
        }
      }
      if (RunErrorNamesItsPlace(err)) gRunTravelPlace = RunTravelPlace(r, x.recordIndex, Linked());
      // The stream shows its own clock while the controller executes.
      if (!f_.spooled) ShowRunClock();
      // A stop that ended an operation is a stop request, not an error.
      if (err == kStopPending || ZarnStopRequested()) {
        if (err == kStopPending) err = 0;
        TakeZarnStopRequest();
        gZarnAbortRequested = -1;
        // A typed program goes on with the interrupted record, run again
        // from its start. A record whose change of state took effect before
        // the stop was seen (it ran to its end, without motion) is not: made
        // again it would add to what it made (the zero shifted twice) and
        // its start was taken in the zero before it. The run goes on with
        // the next record, from where the machine stands in the zero now in
        // force.
        if (err == 0 && ranToEnd && !Linked() && PassedWhenRunAgain(r.code)) {
          ++x.recordIndex;
          TakeStart(x);
        }
      }
    }
    if (gZarnAbortRequested == 0 && err == 0 && !x.resumeSearch && !pass && gMachineIsLathe != 0)
      FollowBore(x.bore, x.bore.fromX, x.bore.fromZ, gZarnMachinePos[0], gZarnMachinePos[2], f_.record.code);
    if (gZarnAbortRequested != -1) {
      // A record an error ended keeps its start: after the axis fault's
      // "No" the way back goes there, not to where the fault left the axes.
      if (err == 0) {
        ++x.recordIndex;
        TakeStart(x);
      }
      if (!x.resumeSearch && gStepMode != 0 && f_.fromEditor && x.recordIndex > gProgramLastIndex) {
        AbortZarnLinkCall(err);
        stepPastEnd_ = true;
        gZarnAbortRequested = -1;
      }
    }
    if (x.partEnded && err == 0) break;
    if (err != 0 || gZarnAbortRequested != 0) break;
  }
  return err;
}

void RunLoop::ShowRunClock() {
  if (c().startTick == 0) return;  // a move before the run's start
  const int32_t seconds = static_cast<int32_t>((Now() - c().startTick) / 1000);
  if (seconds == secondsShown_) return;
  secondsShown_ = seconds;
  ZarnManualView().ShowRunningTime(seconds);
}

// The measuring-system monitoring back as it was before "No".
void RunLoop::RestoreMeasure() {
  if (c().measureChanged != 1) return;
  gWegmessActive = c().keptMeasureActive;
  gWegmessAxes = c().keptMeasureAxes;
  c().measureChanged = 0;
  int16_t e = 0;
  ZarnUploads().UploadZarnMeasureSystem(e);
}

bool RunLoop::AskEmergency(int16_t& err) {
  const auto& s = gZarnStatusBytes;
  bool axisFault = false;
  for (int i = 0; i < 3; ++i)
    switch (s[static_cast<size_t>(i + 1)]) {
      case 25: case 27: case 28: case 30: case 31: case 32: axisFault = true; break;
      default: break;
    }
  if (!axisFault) return false;
  AbortZarnLink();
  err = 0;
  gRunActive = 0;
  if (f_.editorMode && !StepRun()) MarkLine(f_.record.stepNo);
  ManualControlView& view = ZarnManualView();
  view.ReleaseCursorClip();
  int16_t answer = kAnswerYes;
  if (gAutoRunMode == 0) {
    const std::string text = BuildZarnAxisErrorText() + "\n" + LoadResText(texts::kPossibleCauses) + "\n" +
                             LoadResText(texts::kCauseFeedTooHigh) + "\n" + LoadResText(texts::kCauseMechanicalJam) +
                             "\n" + LoadResText(texts::kCauseElectronics) + "\n" + LoadResText(texts::kCancelProgram);
    // Asked on the window thread; a stop or the program's end while it is
    // open ends the program as its Yes does.
    answer = AskZarnJobBox(ZarnJobBox::kAxisFaultQuestion, text);
  }
  view.ClipCursorToManualWindow();
  if (answer == kAnswerYes) return false;
  c().keptMeasureActive = gWegmessActive;
  c().keptMeasureAxes = gWegmessAxes;
  gWegmessActive = 0;
  gWegmessAxes = 0;
  c().measureChanged = 1;
  int16_t e = 0;
  ZarnUploads().UploadZarnMeasureSystem(e);
  gRunActive = -1;
  return Continue(err, RunHalt::kAxisFaultAnswered);
}

RunContext::BoreWay RunLoop::BoreAtStop() {
  RunContext::BoreWay b = c().bore;
  if (gMachineIsLathe != 0)
    FollowBore(b, b.fromX, b.fromZ, gZarnMachinePos[0], gZarnMachinePos[2], f_.record.code);
  else b.inBore = false;
  return b;
}

void RunLoop::BackToRecordStart(int16_t& err, const RunContext::BoreWay& bore) {
  const RunContext& x = c();
  const int32_t up = std::min({-(gStepFactor * std::min<int32_t>(50 * gStepFactor, gWorkZeroZ)), x.startZ,
                               gZarnMachinePos[2] - gWorkZeroZ});
  // Inside a bore the cross slide going out first would drive the tool
  // through the wall: out of the mouth along the turning axis first, and
  // back in the same way, the record's X last.
  const bool inBore = bore.inBore;
  if (!ZarnKeepsStepCounts()) {
    const int32_t mouth = bore.mouthX - gWorkZeroX;
    if (inBore) StreamZarnMove(1, 0, 0, mouth, 0, 0, 0, err);
    if (Going(err)) StreamZarnMove(4, 0, 0, 0, 0, up, 0, err);
    if (Going(err)) StreamZarnMove(3, 0, 0, inBore ? mouth : x.startX, x.startY, 0, 0, err);
    if (Going(err)) StreamZarnMove(4, 0, 1, 0, 0, x.startZ, 0, err);
    if (Going(err) && inBore) StreamZarnMove(1, 0, 1, x.startX, 0, 0, 0, err);
    return;
  }
  // In the controller's steps: the host's machine units are the stop's
  // steps rounded, and a way back in them ends up to a step or two off the
  // start (below machine 0 after Home, where the controller's counters
  // cannot say where it stands), so the record run again would not end
  // where it ends when it runs whole. Z up never goes down.
  const int32_t upSteps = std::min(ZarnStepsOfPosition(2, gWorkZeroZ + up), gZarnStepPos[2]);
  const int32_t mouthSteps = ZarnStepsOfPosition(0, bore.mouthX);
  if (inBore) StreamZarnMoveToSteps(1, 0, mouthSteps, 0, 0, 0, err);
  if (Going(err)) StreamZarnMoveToSteps(4, 0, 0, 0, upSteps, 0, err);
  if (Going(err)) StreamZarnMoveToSteps(3, 0, inBore ? mouthSteps : x.startSteps[0], x.startSteps[1], 0, 0, err);
  if (Going(err)) StreamZarnMoveToSteps(4, 1, 0, 0, x.startSteps[2], 0, err);
  if (Going(err) && inBore) StreamZarnMoveToSteps(1, 1, x.startSteps[0], 0, 0, 0, err);
}

bool RunLoop::Continue(int16_t& err, RunHalt halt) {
  RunContext& x = c();
  const bool afterEmergency = halt == RunHalt::kAxisFaultAnswered;
  const RunGoesOn way = RunResumeRoadOf(halt, Linked()).goesOn;
  ManualControlView& view = ZarnManualView();
  const int16_t keptOutputs = gZarnSavedOutputFlags;
  const int16_t keptAnalog = gSavedAnalogValue;
  const int16_t keptRelative = gRelativeMode;
  int16_t e = 0;
  IntervalSwitch(f_, 1, e);
  if (!afterEmergency) ResetRunFeed(f_);
  PauseRunAtHalt(f_, halt);
  if (f_.editorMode && !StepRun()) ZarnRun().ResetCncColours();
  IntervalSwitch(f_, 2, e);
  gRelativeMode = keptRelative;
  view.ShowFeedRate();
  if (gZarnAbortRequested == -1) {
    gZarnSavedOutputFlags = gZarnOutputFlags;
    gSavedAnalogValue = gZarnAnalogValue;
    return false;
  }
  gZarnAbortRequested = 0;
  err = 0;
  if (way == RunGoesOn::kBackToRecordStart) {
    gZarnOutputFlags = gZarnSavedOutputFlags = keptOutputs;
    gZarnAnalogValue = gSavedAnalogValue = keptAnalog;
    for (int16_t n = 1; n <= 8; ++n)
      if ((gZarnOutputFlags & (1 << (n - 1))) == 0) SetZarnRelay(n, true);
    if (gCAxisSpindleSpeed != 0 && (afterEmergency || ZarnHas(kCapNewest))) {
      int16_t on = 1, dir = gCAxisSpindleDir;
      int32_t rpm = gCAxisSpindleSpeed;
      SetZarnSpindleState(on, dir, rpm, err);
      view.SetControlText("lblCKoord", "---.--");
      view.SetControlText("sidbSpindlePos", "---.--");
    }
    gZarnFeed = gZarnFeedAtAbort;
    if (Going(err) && gZarnAnalogValue != 0) SetZarnAnalogVoltage(gZarnAnalogValue, err);
    if (Going(err) && gZarnOutputFlags != 255) SendZarnOutputState(err);
    const int16_t code = f_.record.code;
    if (Going(err) && code != 74 && code != 76 && code != 77 && code != 400 && code != 500)
      BackToRecordStart(err, BoreAtStop());
    return Going(err);
  }
  if (way != RunGoesOn::kResumeSearch) return Going(err);
  // A linked program: a resume search from record 2 without machine actions
  // up to the interrupted block's last cycle record.
  gRelativeMode = 0;
  x.shownLine = f_.record.stepNo;
  x.shownElement = f_.record.elementNo;
  // The search ends at the interrupted line's last cycle record. A line that
  // started none (a contour's moves) would leave it on an earlier line's
  // cycle, or on record 2: the search would pass the rest of the program
  // without a cut and the run end as if whole. Such a line is searched to
  // its own first record.
  {
    ProgramRecord at;
    const bool inLine = x.resumeIndex >= 2 && x.resumeIndex <= x.recordIndex && LoadRecord(x.resumeIndex, at) &&
                        at.stepNo == x.shownLine;
    if (!inLine) {
      for (int32_t i = 2; i <= x.recordIndex; ++i)
        if (LoadRecord(i, at) && at.stepNo == x.shownLine) {
          x.resumeIndex = i;
          break;
        }
    }
  }
  // The interrupted record took effect when it ran to its end before the
  // stop was seen (a record without motion); the records before it did.
  x.inForceUpTo = x.lastRun == x.recordIndex ? x.recordIndex : x.recordIndex - 1;
  // The outputs as they were at the interrupted record: the link's abort
  // left the host's byte all off, which the search would send as it ends
  // (the spindle's relay off and on again where the search ends before the
  // block's switching record).
  gZarnOutputFlags = gZarnSavedOutputFlags = x.outputsInForce;
  x.savedExecute = x.execute;
  x.execute = 0;
  x.resumeSearch = -1;
  x.callDepth = 0;
  x.loopDepth = 0;
  x.recordIndex = 2;
  if (gCAxisSpindleSpeed != 0 && ZarnHas(kCapNewest)) {
    int16_t on = 1, dir = gCAxisSpindleDir;
    int32_t rpm = gCAxisSpindleSpeed;
    SetZarnSpindleState(on, dir, rpm, err);
  }
  // Record 1's position and the reference run where the search ends move
  // the cross slide out: inside a bore the tool leaves it along the turning
  // axis first. The way back is the block's own approach from there.
  const RunContext::BoreWay bore = BoreAtStop();
  x.bore = {};
  if (Going(err) && bore.inBore) {
    if (ZarnKeepsStepCounts())
      StreamZarnMoveToSteps(1, 0, ZarnStepsOfPosition(0, bore.mouthX), 0, 0, 0, err);
    else
      StreamZarnMove(1, 0, 0, bore.mouthX - gWorkZeroX, 0, 0, 0, err);
  }
  ProgramRecord first;
  if (Going(err) && LoadRecord(1, first)) {
    const auto mask = static_cast<int16_t>(first.axisMask & 0xF);
    // Record 1's position in the zero the part started with: a zero shift
    // of the interrupted block stays in force, but is none of record 1's
    // (it would put the safe height off by the shift, into the bar or past
    // the travel).
    const std::array<int32_t, 3> at = {x.partZero[0] + first.x, x.partZero[1] + first.y, x.partZero[2] + first.z};
    if (ZarnKeepsStepCounts()) {
      // On record 1's position as the controller counts it, for the reason
      // of the way back above.
      StreamZarnMoveToSteps(mask, 0, ZarnStepsOfPosition(0, at[0]), ZarnStepsOfPosition(1, at[1]),
                            ZarnStepsOfPosition(2, at[2]), 0, err);
    } else {
      StreamZarnMove(mask, 0, 0, at[0] - gWorkZeroX, at[1] - gWorkZeroY, at[2] - gWorkZeroZ, 0, err);
    }
  }
  return Going(err);
}

bool RunLoop::AfterStop(int16_t& err) {
  ManualControlView& view = ZarnManualView();
  if (err == 0 && gZarnAbortRequested != 0) {
    if (!StepRun() && f_.editorMode) MarkLine(f_.record.stepNo);
    if (stepPastEnd_) return false;
    // A stopped stream ends the run as its end does: the run command asks
    // whether to repeat it, whether the stop met the stream while it was
    // written or only while the controller ran it.
    if (f_.spooled) {
      if (gProgramPaused == 0) ZarnRun().ResetCncColours();
      return false;
    }
    view.ReleaseCursorClip();
    int16_t answer = kAnswerYes;
    if (gAutoRunMode == 0) {
      SendProductionServerStatus(kStatusLinkWait, LoadResText(texts::kCancelProgram));
      answer = AskZarnJobBox(ZarnJobBox::kStopQuestion, LoadResText(texts::kCancelProgram));
    }
    view.ClipCursorToManualWindow();
    if (answer == kAnswerYes) {
      if (gProgramPaused == 0) {
        ZarnRun().ResetCncColours();
        gPauseAnswer = 2;
      }
      return false;
    }
    return Continue(err, StepRun() ? RunHalt::kStopInStepMode : RunHalt::kStopAnswered);
  }
  if (!f_.spooled && err == kControllerError && ZarnHas(kCapNewest)) return AskEmergency(err);
  return false;
}

void RunLoop::EndRun(int16_t& err) {
  ManualControlView& view = ZarnManualView();
  RunContext& x = c();
  if (x.protocolStarted) ZarnRun().PrintRunProtocol(x.protocolText);
  int16_t e = 0;
  const bool abortClear = gZarnAbortRequested == 0;
  // Outputs, spindle and analogue output off; an error here becomes the
  // result only when the run had none.
  IntervalSwitch(f_, 1, e);
  gZarnCycleOutputState = 0;
  gZarnToolOutputState = 0;
  gZarnOutputFlags = 255;
  SwitchOffAllZarnRelays();
  int16_t e2 = 0;
  SendZarnOutputState(e2);
  gZarnSpindleOn = 0;
  if (e2 == 0 && ZarnHas(kCapSpindleCommand)) SendZarnSpindleSwitch236(0, e2);
  if (err == 0 && gZarnSpindleAxisOn != 0 && (!f_.spooled || abortClear)) {
    int16_t on = 0, dir = 0;
    int32_t rpm = 0;
    SetZarnSpindleState(on, dir, rpm, e2);
  } else if (err != 0 && err != kControllerError) {
    int16_t on = 0, dir = 0;
    int32_t rpm = 0;
    int16_t e3 = 0;
    SetZarnSpindleState(on, dir, rpm, e3);
    StopZarnSpindle(e3);
  }
  int16_t zero = 0;
  SetZarnAnalogVoltage(zero, e2);
  if (err == 0) err = e2;
  if (gWorkpieceCopies[0] != 0) gWorkZeroX = x.savedZeroX;
  if (gWorkpieceCopies[1] != 0) gWorkZeroY = x.savedZeroY;
  if (err == 0 && gZarnAbortRequested == 0 && x.parkSet && x.execute) {
    StreamZarnMove(4, 0, 0, 0, 0, -std::max(x.parkZ, x.parkU), 0, err);
    if (Going(err)) StreamZarnMove(3, 0, 0, x.parkX, x.parkY, 0, 0, err);
    if (Going(err)) StreamZarnMove(4, 0, 0, 0, 0, -x.parkZ, 0, err);
    if (err) {
      gRunErrorLine = x.parkLine;
      if (Linked()) Paint(x.shownElement, 4, e);
    }
  }
  if (f_.editorMode) {
    ZarnRun().ResetCncColours();
    ZarnRun().SetCncCaret(x.caret);
  }
  if (!f_.spooled) SendZarnRunFlag245(0, e);
  ShowStepButtons(f_, true, false);
  ShowStepButtons(f_, false, false);
  if (gZarnConnected == 0) {
    // The link was lost during the run: the window goes on saying so, and
    // the next job connects again.
    view.DisableManualControls(2);
    view.ShowMachineMessage(3);
  } else {
    view.EnableManualControls(1);
    view.HideMachineMessage();
  }
  gRunMessageActive = 0;
  gRunActive = 0;
  if (x.zeroZShifted) gWorkZeroZ = x.savedZeroZ;
  ResetRunFeed(f_);
  view.ShowFeedRate();
  view.ShowMachiningTime(static_cast<int32_t>((Now() - x.startTick) / 1000));
  RestoreMeasure();
}

int16_t RunLoop::Run() {
  RunContext& x = c();
  if (!f_.spooled) {
    gCAxisSpindleDir = 0;
    gCAxisSpindleSpeed = 0;
  }
  x.measureChanged = 0;
  // A stop already pending leaves the machine untouched, the link included.
  if (gZarnAbortRequested != 0 || ZarnStopRequested()) return kStopPending;
  // A stop taken inside the connection ends the run as stopped, before its
  // first move: the link it cut is no fault to tell.
  const int16_t linked = ConnectZarnController();
  if (linked == kZarnStopped || linked == kZarnEmergencyStopped) return kStopPending;
  // Feeds the controller would run faster than programmed are said once it
  // has told its generation and taken its level table, before anything of
  // the run goes out; no, a stop or the program's end leave the machine as
  // it is.
  if (gZarnConnected == -1 && gZarnAbortRequested == 0 && !ZarnStopRequested() && !FastFeedsMayRun())
    return kRunRefusedAndSaid;
  if (f_.spooled) {
    // The spooled run counts its machining time from 0.
    int16_t st = 0;
    ResetZarnMachiningTime(st);
  }
  if (gZarnConnected != -1) return kNotConnected;
  if (gZarnAbortRequested != 0 || ZarnStopRequested()) return kStopPending;
  int16_t err = 0;
  if (f_.spooled) {
    gSpoolStreamOpen = 0;
    gSpoolPaused = 0;
    gSpoolFilling = 0;
    gSpoolCapacity = 65536;
    gZarnSpoolPos = gZarnMachinePos;
  } else {
    SendZarnRunFlag245(255, err);
  }
  x.unitsPerMm = 100.0f * static_cast<float>(gStepFactor);
  x.startFeed = gZarnFeed;
  x.savedZeroY = gWorkZeroY;
  x.savedZeroX = gWorkZeroX;
  x.parkSet = 0;
  x.pointFiles = {};
  x.protocolStarted = 0;
  x.caret = f_.editorMode ? ZarnRun().CncCaret() : 0;
  gRunActive = -1;
  gRunMessageActive = -1;
  ManualControlView& view = ZarnManualView();
  view.DisableManualControls(1);
  view.ShowMachineMessage(1);
  if (StepRun()) {
    ShowStepButtons(f_, false, true);
    ShowStepButtons(f_, true, gStepTimed == 0);
  }
  x.zeroZShifted = 0;
  x.startTick = Now();
  if (err == 0) {
    const int32_t rows = std::max<int32_t>(0, gWorkpieceCopies[1]);
    const int32_t cols = std::max<int32_t>(0, gWorkpieceCopies[0]);
    for (int32_t row = 0; row <= rows && err == 0; ++row) {
      if (rows != 0) x.rowZeroY = gWorkZeroY;
      bool stop = false;
      for (int32_t col = 0; col <= cols; ++col) {
        if (cols != 0) x.colZeroX = gWorkZeroX;
        StartPart();
        for (;;) {
          err = RecordLoop();
          x.pointFiles = {};
          if (f_.spooled && err == kEmergencyInStream) err = 0;
          // Buffers are cleared only once no stream can be open any more.
          if (!gSpoolStreamOpen) ClearZarnIoBuffers();
          if (!AfterStop(err)) break;
        }
        if (x.parkSet) parkSeen_ = true;
        if (f_.spooled && err == kStopPending) err = 0;
        if (err != 0) {
          gRunErrorLine = f_.record.stepNo;
          if (Linked()) {
            int16_t e = 0;
            Paint(x.shownElement, -1, e);
          }
          stop = true;
          break;
        }
        if (Linked()) {
          int16_t e = 0;
          Paint(x.shownElement, 10, e);
        }
        if (gZarnAbortRequested != 0) {
          stop = true;
          break;
        }
        if (col < cols) {
          const int32_t step = gStepFactor * gWorkpieceCopyOffset[0] * ((row % 2) ? -1 : 1);
          const int32_t nx = x.colZeroX + step;
          if (nx < 0 || nx > gZarnAxisTravel[0]) {
            err = kZeroOutsideX;
            stop = true;
            break;
          }
          gWorkZeroX = nx;
        }
      }
      if (stop) break;
      if (row < rows) {
        const int32_t ny = gStepFactor * gWorkpieceCopyOffset[1] + x.rowZeroY;
        if (ny < 0 || ny > gZarnAxisTravel[1]) {
          err = kZeroOutsideY;
          break;
        }
        gWorkZeroY = ny;
      }
    }
  }
  if (f_.spooled && gSpoolStreamOpen) {
    // The stream is always finished: after a stop it sends the abort packet.
    int16_t e = 0;
    FinishZarnSpool(e);
    if (e != 0 && e != kStopPending && e != kEmergencyInStream) err = e;
    ClearZarnIoBuffers();
  }
  EndRun(err);
  return err;
}

}  // namespace

bool ZarnRunIsSpooled() {
  return ZarnHas(kCapProgramMemory) && gSpoolerOn != 0 && gProgramSpoolable != 0;
}

void RunProgramListDirect(int16_t& err) {
  DirectMotion port;
  RunLoop loop(false, port);
  err = loop.Run();
}

void RunProgramListSpooled(int16_t& err) {
  SpooledMotion port;
  RunLoop loop(true, port);
  err = loop.Run();
}

// Program interruption for manual control.
#include "machine/manual/program_pause.h"

#include <deque>
#include <mutex>
#include <utility>

#include "core/mode_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/link/link_env.h"
#include "machine/link/status_link.h"
#include "machine/manual/manual_state.h"
#include "machine/ports.h"
#include "machine/state.h"

namespace {

constexpr int64_t kPauseSliceMs = 10;

struct PausedJob {
  ManualControlHost::Job job;
  ManualControlHost::Done done;
};

std::mutex gPausedJobsLock;
std::deque<PausedJob> gPausedJobs;
bool gPauseTakesJobs = false;

bool TakePausedJob(PausedJob& out) {
  std::lock_guard<std::mutex> lock(gPausedJobsLock);
  if (gPausedJobs.empty()) return false;
  out = std::move(gPausedJobs.front());
  gPausedJobs.pop_front();
  return true;
}

void SetCaption(int32_t id) {
  const std::string text = LoadResText(id);
  ZarnWindow().Post([text] { ManualHost().SetCaption(text); });
}

// The run button's tip names the key that does what the button does now.
void SetRunButtonTip(ManualControlView& view, int32_t id) { view.SetControlToolTip("cmdZarnRun", LoadResText(id)); }

}  // namespace

bool RunInInterruptedProgram(ManualControlHost::Job job, ManualControlHost::Done done) {
  std::lock_guard<std::mutex> lock(gPausedJobsLock);
  if (!gPauseTakesJobs) return false;
  gPausedJobs.push_back({std::move(job), std::move(done)});
  return true;
}

bool StartManualMachineJob(ManualControlHost::Job job, ManualControlHost::Done done) {
  if (gProgramPaused != 0 && RunInInterruptedProgram(job, done)) return true;
  return ManualHost().StartMachineJob(std::move(job), std::move(done));
}

void PauseProgramForManualControl(RunHalt halt) {
  const RunHaltRow& row = RunHaltRowOf(halt);
  ManualControlView& view = ZarnManualView();
  gManualPauseCode = row.pauseCode;
  gPauseAnswer = 0;
  {
    std::lock_guard<std::mutex> lock(gPausedJobsLock);
    gPauseTakesJobs = true;
  }
  gProgramPaused = -1;
  SetRunButtonTip(view, texts::kResumeProgramCtrlF);
  view.EnableManualControls(1);
  view.HideMachineMessage();
  gManualBusy = 0;
  // Teach-in writes into the program that is running: not while it waits.
  view.SetControlText("cmdZarnTeachIn.Visible", "0");
  SetCaption(row.caption);
  SendProductionServerStatus(kStatusLinkWait, LoadResText(row.caption));
  LinkClock& clock = ZarnDevices().clock;
  while (gPauseAnswer != 1 && gPauseAnswer != 2) {
    // The program being left abandons the run: the loop takes every stop
    // request, so nothing else would end it.
    if (gZarnLeaving) {
      gPauseAnswer = 2;
      break;
    }
    PausedJob work;
    if (TakePausedJob(work)) {
      // A stop meant for this job must not end the run's own waits later.
      const int16_t result = work.job ? work.job() : 0;
      TakeZarnStopRequest();
      gZarnAbortRequested = 0;
      gZarnUserInterrupt = 0;
      if (work.done) ZarnWindow().Post([done = std::move(work.done), result] { done(result); });
      continue;
    }
    SleepUntilZarnStop(clock.RealMs(kPauseSliceMs));
    TakeZarnStopRequest();
  }
  {
    std::lock_guard<std::mutex> lock(gPausedJobsLock);
    gPauseTakesJobs = false;
    // What was queued after the answer is not carried out.
    for (PausedJob& left : gPausedJobs)
      if (left.done) ZarnWindow().Post([done = std::move(left.done)] { done(-32768); });
    gPausedJobs.clear();
  }
  if (gPauseAnswer == 1) {
    view.DisableManualControls(1);
    view.ShowMachineMessage(1);
    gZarnAbortRequested = 0;
    gZarnUserInterrupt = 0;
    gPauseAnswer = 0;
  } else {
    gZarnAbortRequested = -1;
  }
  if (gManualPauseCode != 0) {
    gPauseAnswer = 0;
    gManualPauseCode = 0;
  }
  gProgramPaused = 0;
  SetRunButtonTip(view, texts::kRunProgramAltA);
  gManualBusy = -1;
  if (gMainWindowMode == 1 || gMainWindowMode == 2) view.SetControlText("cmdZarnTeachIn.Visible", "1");
  SetCaption(texts::kManualControl);
  view.ClearAsyncKeyStates();
}

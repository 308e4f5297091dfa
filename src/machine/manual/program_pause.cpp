// Program interruption for manual control and the run's zero-point record.
#include "machine/manual/program_pause.h"

#include <cmath>
#include <deque>
#include <mutex>
#include <utility>

#include "core/state.h"
#include "core/stores/stores.h"
#include "core/text/res_text.h"
#include "machine/link/capabilities.h"
#include "machine/link/link_env.h"
#include "machine/link/status_link.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/zero_points.h"
#include "machine/ports.h"
#include "machine/run/run_state.h"
#include "machine/state.h"
#include "startup/state.h"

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

int32_t& EntryOf(ZeroPointRecord& r, int axis) {
  switch (axis) {
    case 0: return r.x;
    case 1: return r.y;
    case 2: return r.z;
    default: return r.u;
  }
}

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

void PauseProgramForManualControl() {
  ManualControlView& view = ZarnManualView();
  gPauseAnswer = 0;
  {
    std::lock_guard<std::mutex> lock(gPausedJobsLock);
    gPauseTakesJobs = true;
  }
  gProgramPaused = -1;
  view.EnableManualControls(1);
  view.HideMachineMessage();
  gManualBusy = 0;
  const int32_t caption = gManualPauseCode == 5 ? 3772 : 3773;
  SetCaption(caption);
  SendProductionServerStatus(kStatusLinkWait, LoadResText(caption));
  LinkClock& clock = ZarnDevices().clock;
  while (gPauseAnswer != 1 && gPauseAnswer != 2) {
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
  if (gManualPauseCode == 5) {
    gPauseAnswer = 0;
    gManualPauseCode = 0;
  }
  gProgramPaused = 0;
  gManualBusy = -1;
  SetCaption(3771);
  view.ClearAsyncKeyStates();
}

void RunZeroPointRecord(int32_t index, int32_t& x, int32_t& y, int32_t& z, int32_t& u, int16_t& err) {
  err = 0;
  int16_t slot = 0, block = 0, full = 0;
  SeekProgramRecord(index, slot, block, -1, full);
  if (full == -1) return;
  const ProgramRecord r = gProgramStore[slot];
  const bool withU = ZarnUAxisUsable();
  const int16_t n = gCurrentZeroPointNo;
  const bool validEntry = n >= 1 && n <= kZeroPointCount;
  ZeroPointRecord& base = gZeroPointTable[1];
  if (r.axisMask != 0) {
    for (int axis = 0; axis < (withU ? 4 : 3); ++axis) {
      WorkZeroOf(axis) = gZarnMachinePos[static_cast<size_t>(axis)];
      if (validEntry) {
        ZeroPointRecord& entry = gZeroPointTable[static_cast<size_t>(n)];
        EntryOf(entry, axis) = n == 1 ? WorkZeroOf(axis) : WorkZeroOf(axis) - EntryOf(base, axis);
      }
    }
    x = gWorkZeroX, y = gWorkZeroY, z = gWorkZeroZ, u = gWorkZeroU;
    return;
  }
  static constexpr int16_t kOutside[4] = {20, 21, 22, 140};
  const int32_t values[4] = {r.x, r.y, r.z, r.u};
  const bool editor = gRunMainWindowMode == 2;
  const bool snap = ZarnHas(kCapIntermediate) || ZarnHas(kCapGeneration108);
  for (int axis = 0; axis < 4; ++axis) {
    const int32_t v = values[axis];
    if (v == 0 || (axis == 3 && !withU)) continue;
    if (axis == 2 && !editor) gProgramZShift -= v;
    int32_t value = WorkZeroOf(axis) + v;
    if (value < 0 || value > gZarnAxisTravel[static_cast<size_t>(axis)]) {
      err = kOutside[axis];
      return;
    }
    if (snap && axis < 3) {
      const float step = gAxisTravelPerStep[static_cast<size_t>(axis)];
      if (step > 0) {
        const float k = std::floor(static_cast<float>(value) / step + 0.5f);
        value = static_cast<int32_t>(std::floor(k * step + 0.5f));
      }
    }
    WorkZeroOf(axis) = value;
    if (validEntry && !(axis == 2 && editor)) {
      ZeroPointRecord& entry = gZeroPointTable[static_cast<size_t>(n)];
      EntryOf(entry, axis) = n == 1 ? value : value - EntryOf(base, axis);
    }
  }
}

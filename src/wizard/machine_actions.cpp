// The wizard's machine actions over the controller link.
#include "wizard/machine_actions.h"

#include <algorithm>
#include <atomic>

#include "machine/link/connection.h"
#include "machine/link/link_env.h"
#include "machine/link/outputs.h"
#include "machine/machine_thread.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "startup/state.h"
#include "wizard/state.h"

namespace {

// Raised by the window thread, served by the spindle test's wait.
std::atomic<bool> gSpindleStopAsked{false};

// Longest sleep between two looks at the stop flag and the abort request in the spindle wait.
constexpr int64_t kSliceMs = 10;

// The saved flags go into gZarnOutputFlags first, because the send call is given no flags of its
// own.
void SendSavedOutputs() {
  gZarnOutputFlags = gWizardSavedOutputs;
  int16_t err = 0;
  SendZarnOutputState(err);
}

}  // namespace

void ConnectControllerForWizard() {
  ConnectZarnController();
  int16_t err = 0;
  ResetZarnMachiningTime(err);
}

void WizardHomingEmergencyStop() { RequestZarnStop(ZarnStopKind::kEscapeAbort); }

void WizardSpindleEmergencyStop() {
  // The spindle wait looks at it every slice.
  gSpindleStopAsked = true;
}

// The deadline is fixed once, so time spent sending outputs counts towards ms. With 25 ms left and
// no delays the sleeps are 10, 10 and 5.
void WizardSpindleTestWait(int32_t ms) {
  LinkClock& clock = ZarnDevices().clock;
  const int64_t end = clock.NowMs() + ms;
  for (;;) {
    // exchange reads and clears in one step: one request sends once, and one raised during the
    // send waits for the next round.
    if (gSpindleStopAsked.exchange(false)) SendSavedOutputs();
    if (gZarnAbortRequested || ZarnStopRequested()) return;
    const int64_t left = end - clock.NowMs();
    if (left <= 0) return;
    clock.Sleep(std::min(left, kSliceMs));
  }
}

bool StartWizardMachineJob(ZarnMachineThread& machine, std::function<int16_t()> job,
                           std::function<void(int16_t)> done) {
  gSpindleStopAsked = false;
  // Locked before StartJob, so that a quickly ending job cannot unlock first and leave the lock
  // set.
  gWizardMachineBusy = -1;
  const int16_t taken = machine.StartJob(std::move(job), [done = std::move(done)](int16_t result) {
    // Unlocked before done runs, since done may turn the page and WizardNextPage refuses while
    // this is nonzero.
    gWizardMachineBusy = 0;
    if (done) done(result);
  });
  if (taken != 0) gWizardMachineBusy = 0;
  return taken == 0;
}

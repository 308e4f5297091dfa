// The exit's machine stop: each job stopped by its own road, the wait for
// the machine to rest within a bound, the machine thread joined.
#include "machine_exit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "core/text/res_text.h"
#include "drawing/ui/frm_main.h"
#include "exit_question.h"
#include "machine/machine_thread.h"
#include "machine/manual/manual_state.h"
#include "machine/state.h"
#include "machine/ui/frm_bohren.h"
#include "manual_opener.h"
#include "sim/sim_run.h"
#include "sim/sim_thread.h"
#include "startup/settings/settings_files.h"
#include "startup/ui/single_instance.h"

namespace {

// How long the exit waits for the machine to come to rest, whatever the
// machine thread does: the stop's braking (the ESC's answer comes within the
// machine's longest braking and a second) and the closing job after it (the
// relays, CAN) within the exit's 10 s, the rest of the exit's steps after it.
// Past the bound the job is ended by a stop request and joined within
// kMachineJoinBoundMs.
constexpr int64_t kExitMachineBoundMs = ExitQuestion::kStopBoundMs;
constexpr int kMachineJoinBoundMs = 1500;
constexpr int kExitPollMs = 20;

int64_t SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

namespace {

// The simulation leaves as a machine job does: its run ends where it stands,
// and a box of it standing is closed (its closing answer ends the run).
void EndSimulationRunForExit() {
  EndSimulationForExit();
  if (SimulationBoxOpen()) CloseStandingModalWindow();
}

}  // namespace

bool MachineExit::MachineJobRuns() {
  // The simulation is a long job too: the question comes once it has ended.
  if (SimulationBusy()) return true;
  if (manualOpener_->FunctionRuns()) return true;
  if (drillingWindow_ && drillingWindow_->ModeRunning()) return true;
  // Manual control's idle loop keeps the thread busy while its window is open.
  return gManualControlOpen == 0 && machine_.IsBusy();
}

void MachineExit::StopMachineJob() {
  if (SimulationBusy()) EndSimulationRunForExit();
  // Manual control's function as its STOP stops it: a run in motion then
  // asks whether to end, which the exit under way answers as stopped.
  if (manualOpener_->FunctionRuns()) return manualOpener_->StopFunction();
  if (drillingWindow_ && drillingWindow_->ModeRunning()) return drillingWindow_->Leave();
  if (gManualControlOpen == 0) {
    gZarnUserInterrupt = -1;
    gZarnAbortRequested = -1;
    machine_.RequestStop();
  }
}

void MachineExit::StopMachineBeforeExit(std::function<void()> exit) {
  if (leaving_) return;
  leaving_ = true;
  // From here a question or box of the machine thread ends its job as stopped.
  gZarnLeaving = true;
  EndSimulationRunForExit();
  const bool drilling = drillingWindow_ && drillingWindow_->ModeRunning();
  if (drilling) drillingWindow_->Leave();
  // Any other job (a wizard step, an upload, a connection) ends on the stop
  // request and the abort that every machine loop tests.
  if (gManualControlOpen == 0 && !drilling) {
    gZarnUserInterrupt = -1;
    gZarnAbortRequested = -1;
    machine_.RequestStop();
  }
  WaitForMachineThenExit(std::move(exit), SteadyMs());
}

void MachineExit::WaitForMachineThenExit(std::function<void()> exit, int64_t since) {
  manualOpener_->LeaveForExit();
  const bool atRest = manualOpener_->MachineLeft() && !machine_.IsBusy() &&
                      !(drillingWindow_ && drillingWindow_->ModeRunning()) && !SimulationBusy();
  if (!atRest && SteadyMs() - since < kExitMachineBoundMs) {
    QTimer::singleShot(kExitPollMs, window_.get(), [this, exit = std::move(exit), since]() mutable {
      WaitForMachineThenExit(std::move(exit), since);
    });
    return;
  }
  EndMachineThread();
  exit();
}

void MachineExit::EndMachineThread() {
  gZarnLeaving = true;
  // A job still running past the bound ends on the stop request (every
  // wait sees it, and a question of the machine thread ends at once as
  // stopped) and is joined, within a bound: never a wait without one.
  machine_.RequestStop();
  // The simulation's thread likewise: its pass posts to the window thread
  // and draws into the simulation window's pictures.
  EndSimulationForExit();
  const bool machineJoined = machine_.CloseWithin(kMachineJoinBoundMs);
  const bool simulationJoined = machineJoined && TheSimThread().CloseWithin(kMachineJoinBoundMs);
  if (!simulationJoined) {
    // A job that goes on past its stop still reaches the ports, windows and
    // devices: nothing may be torn down under it. The program ends here,
    // its settings saved with the last position the controller reported
    // (the next start gives it to the controller) and its lock and socket
    // given back first.
    std::fprintf(stderr, "%s: the %s thread did not end on its stop; the program ends without it\n",
                 kProductName, machineJoined ? "simulation" : "machine");
    if (!window_ || !window_->HasExited()) SaveAllSettings();
    instance_.Release();
    std::fflush(nullptr);
    std::_Exit(1);
  }
  // The job ends posted meanwhile would reach windows that go next.
  if (QCoreApplication* app = QCoreApplication::instance()) QCoreApplication::removePostedEvents(app, QEvent::MetaCall);
}


// The simulation thread and its one-job queue.
#include "sim/sim_thread.h"

#include "sim/ports.h"
#include "sim/sim_clock.h"

SimThread::SimThread()
    : jobs_({.post = [](std::function<void()> call) { PostToSimWindow(std::move(call)); },
             .beforeJob = {},
             .afterJob = {},
             .wakeJob = [] { TheSimSignals().RequestStop(); },
             .atExit = {}}) {}

SimThread& TheSimThread() {
  static SimThread thread;
  return thread;
}

// Hand-over of the machine thread between the idle loop and command jobs.
#include "machine/manual/manual_jobs.h"

#include "machine/link/connection.h"
#include "machine/link/link_env.h"
#include "machine/link/protocol.h"
#include "machine/state.h"

namespace {

// Pause after an idle loop that ended by itself (a line that has gone)
// before it tries again.
constexpr int64_t kIdleRetryMs = 200;

}  // namespace

void ManualJobRunner::StartIdleLoop() {
  idleWanted_ = true;
  if (!idleRunning_ && !commandBusy_) LaunchIdle();
}

// The window goes (or the program): the loop ends at once, a box it shows
// answered as stopped.
void ManualJobRunner::StopIdleLoop() {
  idleWanted_ = false;
  if (idleRunning_) {
    gZarnIdleLoopEnd = -1;
    thread_.RequestStop();
  }
}

void ManualJobRunner::RequestStop(bool userInterrupt) {
  const int kind = userInterrupt ? 2 : 1;
  int was = stopAsked_.load();
  while (was < kind && !stopAsked_.compare_exchange_weak(was, kind)) {
  }
  // Set after the mark: a job that began without seeing the mark clears the
  // interrupt before this sets it.
  if (userInterrupt) gZarnUserInterrupt = -1;
  thread_.RequestStop();
}

bool ManualJobRunner::Start(Job job, Done done) {
  if (commandBusy_) return false;
  commandBusy_ = true;
  stopAsked_ = 0;
  job_ = std::move(job);
  done_ = std::move(done);
  if (idleRunning_) {
    // The loop hands the link over at the end of its turn, by its flag and
    // never by a stop: the hand-over is nobody's stop, and a stop would cut
    // the exchange the turn has under way (a connection, a report), which
    // leaves the link down for the command and, inside a command's
    // parameters, an ESC the controller reads as one of them.
    commandWaiting_ = true;
    gZarnIdleLoopEnd = -1;
    WakeZarnWaits();
    return true;
  }
  Launch();
  return true;
}

void ManualJobRunner::Launch() {
  commandWaiting_ = false;
  Job job = std::move(job_);
  const int16_t started = thread_.StartJob(
      [this, job] {
        if (jobStartHook_) jobStartHook_();
        // A request left from stopping the idle loop is not this job's.
        TakeZarnStopRequest();
        gZarnUserInterrupt = 0;
        // One asked for this command since its start is: the job never
        // begins, as if stopped at its first wait, and nothing of it goes to
        // the controller (an ESC into a command's parameters would be read
        // as them).
        if (const int asked = stopAsked_.load(); asked != 0) {
          if (asked == 2) gZarnUserInterrupt = -1;
          return kZarnStopped;
        }
        return job();
      },
      [this](int16_t result) {
        commandBusy_ = false;
        Done done = std::move(done_);
        if (done) done(result);
        if (idleWanted_ && !commandBusy_ && !idleRunning_) LaunchIdle();
      });
  if (started != 0) {
    commandBusy_ = false;
    Done done = std::move(done_);
    if (done) done(started);
  }
}

void ManualJobRunner::LaunchIdle() {
  idleRunning_ = true;
  // Cleared here, before the job runs, so that an end asked for before the
  // loop has started still ends it.
  gZarnIdleLoopEnd = 0;
  const int16_t started = thread_.StartJob(
      [] {
        RunManualControlIdleLoop();
        // A loop that ended by itself waits a little before the next try.
        if (gZarnIdleLoopEnd != -1) SleepUntilZarnStop(ZarnDevices().clock.RealMs(kIdleRetryMs));
        return int16_t{0};
      },
      [this](int16_t) {
        idleRunning_ = false;
        if (commandWaiting_) {
          Launch();
          return;
        }
        if (idleWanted_ && !commandBusy_) LaunchIdle();
      });
  if (started != 0) idleRunning_ = false;
}

// The machine thread and its one-job queue.
#include "machine/machine_thread.h"

#include <utility>

#include "machine/link/protocol.h"
#include "machine/ports.h"
#include "machine/state.h"

ZarnMachineThread::ZarnMachineThread(ZarnLinkDevices& devices) : devices_(devices) {
  jobs_ = std::make_unique<JobThread>(JobThread::Hooks{
      .post = [](std::function<void()> call) { ZarnWindow().Post(std::move(call)); },
      // A stop pressed before the job began belongs to no wait of it.
      .beforeJob =
          [] {
            TakeZarnStopRequest();
            gZarnAbortRequested = 0;
          },
      // A silent controller or a line that has gone: the next job connects again.
      .afterJob =
          [](int16_t result) {
            if (result == kZarnTimeout || result == kZarnSendFailed) MarkZarnLinkLost();
          },
      .wakeJob = [this] { RequestStop(); },
      // The serial port was opened by a job, so its Qt object lives on this
      // thread and must be closed here, before the thread goes.
      .atExit = [this] { devices_.serial.Close(); },
  });
}

ZarnMachineThread::~ZarnMachineThread() {
  jobs_.reset();
  TakeZarnStopRequest();
}

bool ZarnMachineThread::CloseWithin(int boundMs) {
  if (!jobs_) return true;
  if (jobs_->CloseWithin(boundMs)) {
    jobs_.reset();
    return true;
  }
  // The thread still runs on the job queue: it stays for the process's rest.
  (void)jobs_.release();
  return false;
}

int16_t ZarnMachineThread::StartJob(Job job, Done done) {
  if (!jobs_) return kZarnStopped;
  return jobs_->Start(std::move(job), std::move(done)) ? 0 : kZarnStopped;
}

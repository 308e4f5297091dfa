// The machine thread and its one-job queue.
#include "machine/machine_thread.h"

#include <chrono>

#include "machine/link/protocol.h"
#include "machine/ports.h"
#include "machine/state.h"

ZarnMachineThread::ZarnMachineThread(ZarnLinkDevices& devices)
    : devices_(devices), thread_([this] { Run(); }) {}

ZarnMachineThread::~ZarnMachineThread() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    quit_ = true;
  }
  RequestStop();
  cv_.notify_all();
  thread_.join();
  TakeZarnStopRequest();
}

int16_t ZarnMachineThread::StartJob(Job job, Done done) {
  {
    std::lock_guard<std::mutex> lock(mu_);
    if (busy_ || quit_) return kZarnStopped;
    busy_ = true;
    job_ = std::move(job);
    done_ = std::move(done);
  }
  cv_.notify_all();
  return 0;
}

bool ZarnMachineThread::IsBusy() {
  std::lock_guard<std::mutex> lock(mu_);
  return busy_;
}

bool ZarnMachineThread::WaitUntilIdle(int timeoutMs) {
  std::unique_lock<std::mutex> lock(mu_);
  return cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !busy_; });
}

void ZarnMachineThread::Run() {
  for (;;) {
    Job job;
    Done done;
    {
      std::unique_lock<std::mutex> lock(mu_);
      cv_.wait(lock, [this] { return quit_ || job_; });
      if (!job_) return;
      job = std::move(job_);
      done = std::move(done_);
      job_ = nullptr;
    }
    // A stop pressed before the job began belongs to no wait of it.
    TakeZarnStopRequest();
    gZarnAbortRequested = 0;
    const int16_t result = job();
    // A silent controller or a line that has gone: the next job connects again.
    if (result == kZarnTimeout || result == kZarnSendFailed) MarkZarnLinkLost();
    if (done) ZarnWindow().Post([done, result] { done(result); });
    {
      std::lock_guard<std::mutex> lock(mu_);
      busy_ = false;
    }
    cv_.notify_all();
  }
}

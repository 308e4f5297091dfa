// The simulation thread and its one-job queue.
#include "sim/sim_thread.h"

#include <chrono>
#include <memory>

#include "sim/ports.h"
#include "sim/sim_clock.h"

SimThread::SimThread() : thread_([this] { Run(); }) {}

SimThread::~SimThread() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    quit_ = true;
  }
  TheSimSignals().RequestStop();
  cv_.notify_all();
  thread_.join();
}

bool SimThread::Start(Job job, Done done) {
  {
    std::lock_guard<std::mutex> lock(mu_);
    if (busy_ || quit_) return false;
    busy_ = true;
    job_ = std::move(job);
    done_ = std::move(done);
  }
  cv_.notify_all();
  return true;
}

bool SimThread::IsBusy() {
  std::lock_guard<std::mutex> lock(mu_);
  return busy_;
}

bool SimThread::WaitUntilIdle(int timeoutMs) {
  std::unique_lock<std::mutex> lock(mu_);
  return cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !busy_ && !posting_; });
}

void SimThread::Run() {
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
    const int16_t result = job();
    // The job is over before its end is posted, so the posted call may start
    // the next one; idle counts only once the post has been made.
    {
      std::lock_guard<std::mutex> lock(mu_);
      busy_ = false;
      posting_ = true;
    }
    if (done) PostToSimWindow([done, result] { done(result); });
    {
      std::lock_guard<std::mutex> lock(mu_);
      posting_ = false;
    }
    cv_.notify_all();
  }
}

SimThread& TheSimThread() {
  static SimThread thread;
  return thread;
}

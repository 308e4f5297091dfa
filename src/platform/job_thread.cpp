// The one-job worker thread.
#include "platform/job_thread.h"

#include <chrono>

JobThread::JobThread(Hooks hooks) : hooks_(std::move(hooks)), thread_(StartWorkerThread([this] { Run(); })) {}

JobThread::~JobThread() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    quit_ = true;
  }
  if (hooks_.wakeJob) hooks_.wakeJob();
  cv_.notify_all();
  thread_->Join();
}

bool JobThread::CloseWithin(int boundMs) {
  {
    std::lock_guard<std::mutex> lock(mu_);
    quit_ = true;
  }
  if (hooks_.wakeJob) hooks_.wakeJob();
  cv_.notify_all();
  return thread_->JoinWithin(boundMs);
}

bool JobThread::Start(Job job, Done done) {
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

bool JobThread::IsBusy() {
  std::lock_guard<std::mutex> lock(mu_);
  return busy_;
}

bool JobThread::WaitUntilIdle(int timeoutMs) {
  std::unique_lock<std::mutex> lock(mu_);
  return cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !busy_ && !posting_; });
}

void JobThread::Run() {
  for (;;) {
    Job job;
    Done done;
    {
      std::unique_lock<std::mutex> lock(mu_);
      cv_.wait(lock, [this] { return quit_ || job_; });
      if (!job_) break;
      job = std::move(job_);
      done = std::move(done_);
      job_ = nullptr;
    }
    if (hooks_.beforeJob) hooks_.beforeJob();
    const int16_t result = job();
    if (hooks_.afterJob) hooks_.afterJob(result);
    // The job is over before its end is posted, so the posted call may start
    // the next one; idle counts only once the post has been made.
    {
      std::lock_guard<std::mutex> lock(mu_);
      busy_ = false;
      posting_ = true;
    }
    if (done && hooks_.post) hooks_.post([done, result] { done(result); });
    {
      std::lock_guard<std::mutex> lock(mu_);
      posting_ = false;
    }
    cv_.notify_all();
  }
  if (hooks_.atExit) hooks_.atExit();
}

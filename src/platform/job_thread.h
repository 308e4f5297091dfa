// A worker thread that runs one job at a time for the window thread: the
// window thread starts a job and gets its result as a posted call, never
// waiting on it. A job started while another runs is refused.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/worker_thread.h"

class JobThread {
 public:
  using Job = std::function<int16_t()>;
  using Done = std::function<void(int16_t result)>;

  struct Hooks {
    // Runs a call on the window thread later (the job's end).
    std::function<void(std::function<void()>)> post;
    // On the worker, before and after each job.
    std::function<void()> beforeJob;
    std::function<void(int16_t result)> afterJob;
    // Ends whatever the running job waits on, when the thread is closed.
    std::function<void()> wakeJob;
    // On the worker as it ends: what the jobs made on this thread goes with
    // it (a Qt object can only be closed on the thread it lives on).
    std::function<void()> atExit;
  };

  explicit JobThread(Hooks hooks);
  ~JobThread();
  JobThread(const JobThread&) = delete;
  JobThread& operator=(const JobThread&) = delete;

  // False when a job runs (or the thread is closing); done (optional) is
  // posted with the job's result.
  bool Start(Job job, Done done);
  bool IsBusy();
  // Blocks until no job runs and its end is posted, or timeoutMs pass; true
  // when idle.
  bool WaitUntilIdle(int timeoutMs);
  // Ends the thread as the destructor does, but waits for the running job at
  // most boundMs: true when the thread has been joined. False leaves the
  // thread running on this object, which must then never be destroyed.
  bool CloseWithin(int boundMs);

 private:
  void Run();

  Hooks hooks_;
  std::mutex mu_;
  std::condition_variable cv_;
  Job job_;
  Done done_;
  bool busy_ = false;
  bool posting_ = false;  // the end of the last job is being posted
  bool quit_ = false;
  std::unique_ptr<WorkerThread> thread_;
};

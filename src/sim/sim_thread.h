// The simulation thread: each pass's translation runs there as one job, as
// the controller conversation runs on the machine thread. The window thread
// starts a job and gets its result as a posted call; it never waits on it.
#pragma once
#include <utility>

#include "platform/job_thread.h"

class SimThread {
 public:
  using Job = JobThread::Job;
  using Done = JobThread::Done;

  SimThread();

  // False when a job runs; done is posted to the window thread.
  bool Start(Job job, Done done) { return jobs_.Start(std::move(job), std::move(done)); }
  bool IsBusy() { return jobs_.IsBusy(); }
  // Blocks until no job runs or timeoutMs pass; true when idle.
  bool WaitUntilIdle(int timeoutMs) { return jobs_.WaitUntilIdle(timeoutMs); }
  // The program leaves: the running pass is stopped and the thread joined
  // within boundMs (true), before anything the pass reaches goes. Later
  // starts are refused.
  bool CloseWithin(int boundMs) { return jobs_.CloseWithin(boundMs); }

 private:
  JobThread jobs_;
};

// The one simulation thread of the program, made on first use.
SimThread& TheSimThread();

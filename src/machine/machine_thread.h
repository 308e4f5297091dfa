// The machine thread: the one thread that talks to the controller. The
// window thread starts jobs (connect, a command, later a program run) and
// gets each job's result as a queued call on the window thread; it never
// waits on the controller. One job at a time: a job started while another
// runs is refused with -32768.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/job_thread.h"

#include "machine/link/link_env.h"

class ZarnMachineThread {
 public:
  using Job = JobThread::Job;
  using Done = JobThread::Done;

  // The devices stay bound to the link while the thread lives.
  explicit ZarnMachineThread(ZarnLinkDevices& devices);
  ~ZarnMachineThread();

  // 0 when the job was taken, -32768 when one runs. done (optional) is
  // posted to the window thread with the job's result.
  int16_t StartJob(Job job, Done done = {});
  bool IsBusy() { return jobs_ && jobs_->IsBusy(); }
  // Requests every wait of the running job sees at once.
  void RequestStop() { RequestZarnStop(ZarnStopKind::kStop); }
  void RequestEmergencyStop() { RequestZarnStop(ZarnStopKind::kEmergency); }
  // Blocks until no job runs or timeoutMs pass (tests, shutdown); true when idle.
  bool WaitUntilIdle(int timeoutMs) { return !jobs_ || jobs_->WaitUntilIdle(timeoutMs); }
  // Ends the thread: the running job is asked to stop and joined, and no job
  // starts after it (the program's end, before anything a job reaches goes).
  void Close() { jobs_.reset(); }
  // The same, waiting at most boundMs for the job to end: true when the
  // thread is joined. False when a job went on past the stop: the thread is
  // left running (never destroyed), and what it reaches must stay; the
  // program then ends without tearing down (see the composition root).
  bool CloseWithin(int boundMs);

 private:
  ZarnLinkDevices& devices_;
  // Closed in the destructor before the last stop request is taken back.
  std::unique_ptr<JobThread> jobs_;
};

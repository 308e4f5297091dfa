// The manual-control host of the tests that start machine jobs from a window
// or the dispatcher: each job runs at once on the test's thread, or ends
// unrun where the job has tests of its own; the jobs are counted.
#pragma once
#include <cstdint>
#include <functional>

#include "machine/manual/manual_host.h"

class AtOnceHost : public ManualControlHost {
 public:
  explicit AtOnceHost(bool run = true) : runJobs(run) {}
  bool StartMachineJob(Job job, Done done) override {
    if (job) ++jobs;
    if (beforeJob) beforeJob();
    const int16_t r = runJobs && job ? job() : unrunResult;
    if (done) done(r);
    return true;
  }
  // False: a job ends at once with unrunResult and sends nothing.
  bool runJobs;
  int16_t unrunResult = 0;
  // Called as each job starts (to see what it was started with).
  std::function<void()> beforeJob;
  int jobs = 0;
};

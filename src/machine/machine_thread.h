// The machine thread: the one thread that talks to the controller. The
// window thread starts jobs (connect, a command, later a program run) and
// gets each job's result as a queued call on the window thread; it never
// waits on the controller. One job at a time: a job started while another
// runs is refused with -32768.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "machine/link/link_env.h"

class ZarnMachineThread {
 public:
  using Job = std::function<int16_t()>;
  using Done = std::function<void(int16_t result)>;

  // The devices stay bound to the link while the thread lives.
  explicit ZarnMachineThread(ZarnLinkDevices& devices);
  ~ZarnMachineThread();
  ZarnMachineThread(const ZarnMachineThread&) = delete;
  ZarnMachineThread& operator=(const ZarnMachineThread&) = delete;

  // 0 when the job was taken, -32768 when one runs. done (optional) is
  // posted to the window thread with the job's result.
  int16_t StartJob(Job job, Done done = {});
  bool IsBusy();
  // Requests every wait of the running job sees at once.
  void RequestStop() { RequestZarnStop(ZarnStopKind::kStop); }
  void RequestEmergencyStop() { RequestZarnStop(ZarnStopKind::kEmergency); }
  // Blocks until no job runs or timeoutMs pass (tests, shutdown); true when idle.
  bool WaitUntilIdle(int timeoutMs);

 private:
  void Run();

  ZarnLinkDevices& devices_;
  std::mutex mu_;
  std::condition_variable cv_;
  Job job_;
  Done done_;
  bool busy_ = false;
  bool quit_ = false;
  std::thread thread_;
};

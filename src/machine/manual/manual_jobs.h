// The machine thread as manual control uses it: while the window is open
// and nothing else runs, the idle loop owns the link (it reads the
// controller's reports and reconnects a lost link); a command job stops it,
// runs, and hands the link back to it.
#pragma once
#include <cstdint>
#include <functional>

#include "machine/machine_thread.h"

class ManualJobRunner {
 public:
  using Job = std::function<int16_t()>;
  using Done = std::function<void(int16_t result)>;
  explicit ManualJobRunner(ZarnMachineThread& thread) : thread_(thread) {}
  ManualJobRunner(const ManualJobRunner&) = delete;
  ManualJobRunner& operator=(const ManualJobRunner&) = delete;

  // Window thread. The idle loop runs from now on whenever no job does.
  void StartIdleLoop();
  // The idle loop ends and is not started again.
  void StopIdleLoop();
  // Runs job (after the idle loop has handed over); done on the window
  // thread. False while another command job runs or waits.
  bool Start(Job job, Done done);
  // Any thread: the running job's waits end at once.
  void RequestStop() { thread_.RequestStop(); }
  bool CommandPending() const { return commandBusy_; }
  bool IdleRunning() const { return idleRunning_; }

 private:
  void Launch();
  void LaunchIdle();

  ZarnMachineThread& thread_;
  bool idleWanted_ = false;
  bool idleRunning_ = false;
  bool commandBusy_ = false;
  bool commandWaiting_ = false;
  Job job_;
  Done done_;
};

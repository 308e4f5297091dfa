// The machine thread as manual control uses it: while the window is open
// and nothing else runs, the idle loop owns the link (it reads the
// controller's reports and reconnects a lost link); a command job ends it
// at the end of its turn (no stop: the turn's exchange goes to its end),
// runs, and hands the link back to it.
#pragma once
#include <atomic>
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
  // The idle loop ends and is not started again: stopped, so a box it
  // shows is answered as stopped.
  void StopIdleLoop();
  // Runs job (after the idle loop has handed over); done on the window
  // thread. False while another command job runs or waits.
  bool Start(Job job, Done done);
  // Any thread: the command job's waits end at once. The stop holds for
  // the command from its start to its end: one still waiting for the idle
  // loop's hand-over, or whose job has not begun, never begins and ends as
  // stopped (kZarnStopped); userInterrupt: also as the user's interrupt, as
  // STOP gives it.
  void RequestStop(bool userInterrupt = false);
  // Window thread, up to the command's done: a stop was asked for it.
  bool StopAsked() const { return stopAsked_.load() != 0; }
  bool CommandPending() const { return commandBusy_; }
  bool IdleRunning() const { return idleRunning_; }
  // Tests: runs on the machine thread as a command job begins, before the
  // job looks at any stop (holds the thread where a stop may fall between
  // the command's start and its job's).
  void SetJobStartHook(std::function<void()> hook) { jobStartHook_ = std::move(hook); }

 private:
  void Launch();
  void LaunchIdle();

  ZarnMachineThread& thread_;
  bool idleWanted_ = false;
  bool idleRunning_ = false;
  bool commandBusy_ = false;
  bool commandWaiting_ = false;
  // 0 none, 1 a stop, 2 a stop with the user's interrupt; cleared as the
  // next command starts.
  std::atomic<int> stopAsked_{0};
  std::function<void()> jobStartHook_;
  Job job_;
  Done done_;
};

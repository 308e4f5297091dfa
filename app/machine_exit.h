// Leaving the program while the machine works: every machine job (a
// program run, manual control's function, the drilling mode, the
// simulation, a wizard step or an upload) is stopped as its own stop stops
// it, and the exit runs once the machine thread's job has ended, or at the
// latest after a bound, the job joined then; the machine thread is joined
// before any window, port or service it reaches goes.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

class ZarnMachineThread;
class ManualControlOpener;
class frmBohren;
class frmMain;
class SingleInstance;

class MachineExit {
 public:
  // The parts the exit stops and waits for; the windows may be made later.
  MachineExit(ZarnMachineThread& machine, const std::unique_ptr<ManualControlOpener>& manualOpener,
              const std::unique_ptr<frmBohren>& drillingWindow, const std::unique_ptr<frmMain>& window,
              SingleInstance& instance)
      : machine_(machine), manualOpener_(manualOpener), drillingWindow_(drillingWindow), window_(window),
        instance_(instance) {}

  // A machine job whose own stop must come before the exit's question.
  bool MachineJobRuns();
  void StopMachineJob();
  // The machine is stopped as closing manual control stops it, and exit
  // runs once the machine thread's job has ended (at the latest after the
  // exit's bound, the job joined then).
  void StopMachineBeforeExit(std::function<void()> exit);
  // Joins the machine thread; nothing a job reaches goes before this.
  void EndMachineThread();
  // The exit's machine stop is under way.
  bool Leaving() const { return leaving_; }

 private:
  void WaitForMachineThenExit(std::function<void()> exit, int64_t since);

  ZarnMachineThread& machine_;
  const std::unique_ptr<ManualControlOpener>& manualOpener_;
  const std::unique_ptr<frmBohren>& drillingWindow_;
  const std::unique_ptr<frmMain>& window_;
  SingleInstance& instance_;
  bool leaving_ = false;
};

// The manual-control window of the program: made on first use over the
// main window, with the view the machine thread posts to, the host of the
// manual-control logic and the drawing linker behind it.
#pragma once
#include <QObject>
#include <memory>

#include "machine/machine_thread.h"
#include "machine/manual/manual_host.h"
#include "machine/operator_question.h"
#include "machine/queued_manual_view.h"

class frmMain;
class frmZarnHandNeu;

// While a connection to the controller is made (and only then: the object
// lives as long), the first key press or mouse click anywhere is a stop
// request, as the status bar says, and reaches no window.
class ConnectionStopOnInput final : public QObject {
 public:
  explicit ConnectionStopOnInput(ZarnMachineThread& machine);
  ~ConnectionStopOnInput() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ZarnMachineThread& machine_;
};

class ManualControlOpener {
 public:
  ManualControlOpener(frmMain& main, ZarnMachineThread& machine, ZarnKeySnapshot& keys);
  ~ManualControlOpener();
  // Command 2202: connects and opens the window (modeless) at the main
  // window's right edge, or says why not.
  void Open();
  // Leaving the program: manual control is left as its OK button leaves it
  // (the running function stopped first, then ESC, relays off and CAN).
  // Called again until MachineLeft(): a close that met a jog or an
  // interrupted run is asked once more after that has ended.
  void LeaveForExit();
  // Manual control is closed and none of its jobs runs or waits.
  bool MachineLeft() const;
  // A function of manual control runs (a command, a jog, a program run,
  // also one interrupted), and its stop as the window's STOP gives it.
  bool FunctionRuns() const;
  void StopFunction();

 private:
  void MakeWindow();
  // While the connection is made, a key or a click anywhere stops it.
  void StopConnectionOnInput(bool on);

  frmMain& main_;
  ZarnMachineThread& machine_;
  ZarnKeySnapshot& keys_;
  std::unique_ptr<frmZarnHandNeu> window_;
  std::unique_ptr<QueuedManualView> view_;
  std::unique_ptr<LinkerHooks> linker_;
  std::unique_ptr<ConnectionStopOnInput> connectionStop_;
  // Since when the window has stayed open with nothing left to stop (ms of
  // the steady clock, -1 not yet).
  int64_t leaveIdleSince_ = -1;
  bool leaveAsked_ = false;
};

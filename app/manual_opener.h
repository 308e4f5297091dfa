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

class ManualControlOpener {
 public:
  ManualControlOpener(frmMain& main, ZarnMachineThread& machine, ZarnKeySnapshot& keys);
  ~ManualControlOpener();
  // Command 2202: connects and opens the window (modeless) at the main
  // window's right edge, or says why not.
  void Open();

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
  std::unique_ptr<QObject> connectionStop_;
};

// frmShowDIN, frmShowDIN2 and frmShowDIN3: the input test ("Eingangs-Test"),
// one window per controller family. Every 500 ms one poll runs as a machine
// job and ticks the boxes by the window's bit table; a tick while a poll (or
// any other job) runs is skipped, and a close while a poll runs is refused
// until it has ended. A failed poll leaves the boxes as they were.
#pragma once
#include <QDialog>
#include <array>
#include <vector>

#include "machine/diagnostics/input_test.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QTimer;
class ZarnMachineThread;

class InputTestWindow : public QDialog {
 public:
  void Timer1_Timer();
  void Command1_Click();
  // The boxes of a complete or partial poll (bytes -1 keep their boxes).
  void ShowBytes(const ZarnInputBytes& bytes);
  bool Polling() const { return polling_; }

  std::vector<QGroupBox*> Frame1;
  std::array<std::vector<QCheckBox*>, 5> Check;  // Check1 .. Check5
  QPushButton* Command1 = nullptr;
  QTimer* Timer1 = nullptr;

 protected:
  InputTestWindow(ZarnMachineThread& machine, ZarnInputWindow kind, int32_t flags, QWidget* owner);
  void closeEvent(QCloseEvent* event) override;

 private:
  void EndPoll();

  ZarnMachineThread& machine_;
  const ZarnInputWindow kind_;
  const int32_t flags_;
  std::vector<ZarnInputBox> boxes_;  // in the order of boxWidgets_
  std::vector<QCheckBox*> boxWidgets_;
  bool polling_ = false;
};

class frmShowDIN final : public InputTestWindow {
 public:
  frmShowDIN(ZarnMachineThread& machine, int32_t flags, QWidget* owner = nullptr)
      : InputTestWindow(machine, ZarnInputWindow::kShowDIN, flags, owner) {}
};

class frmShowDIN2 final : public InputTestWindow {
 public:
  frmShowDIN2(ZarnMachineThread& machine, int32_t flags, QWidget* owner = nullptr)
      : InputTestWindow(machine, ZarnInputWindow::kShowDIN2, flags, owner) {}
};

class frmShowDIN3 final : public InputTestWindow {
 public:
  frmShowDIN3(ZarnMachineThread& machine, int32_t flags, QWidget* owner = nullptr)
      : InputTestWindow(machine, ZarnInputWindow::kShowDIN3, flags, owner) {}
};

// The window of this kind (the caller picks it by the capability flags with
// ZarnInputWindowOf), modal over owner, deleted on close.
InputTestWindow* OpenZarnInputTest(ZarnMachineThread& machine, ZarnInputWindow kind, int32_t flags, QWidget* owner);

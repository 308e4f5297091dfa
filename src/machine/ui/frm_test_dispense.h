// frmTestDispense ("Punkt-/Bahn-Dosierung"): measures the dispensing and
// suction times with the space bar, switching relay 3 (dispensing) and relay
// 4 (suction) live, or replays two entered times on the machine. The window
// sees the space bar before its controls. Output switches go to the machine
// thread in order, one job each; the window cannot close while a
// measurement, a test run or an output switch is under way. Losing the
// keyboard (the window deactivated) in the middle of a measurement switches
// both outputs off, so an unseen key release never leaves them on.
#pragma once
#include <QDialog>
#include <array>
#include <deque>
#include <functional>
#include <memory>

#include "machine/diagnostics/dispense_test.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;
class ZarnMachineThread;

class frmTestDispense final : public QDialog {
 public:
  explicit frmTestDispense(ZarnMachineThread& machine, QWidget* owner = nullptr);

  void Option1_Click(int index);
  void cmdTest_Click();
  void cmdExit_Click();
  void Timer1_Timer();
  // The space bar (auto-repeat already left out).
  void SpaceDown();
  void SpaceUp();

  // Milliseconds of a steady clock; tests put their own in.
  std::function<int64_t()> clock;

  int16_t testMode = 0;
  const DispenseMeasurement& measurement() const { return measurement_; }
  // Output switches or a test run still to be done by the machine thread.
  bool Working() const { return jobRunning_ || !pending_.empty(); }

  std::array<QRadioButton*, 2> Option1{};
  std::array<QLabel*, 2> Label1{};
  std::array<QSpinBox*, 2> silgEdit1{};
  std::array<QLabel*, 2> lblUnit{};
  QPushButton* cmdTest = nullptr;
  QPushButton* cmdExit = nullptr;
  QLabel* lblHinweis = nullptr;  // the note of a capped measurement
  QTimer* Timer1 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Send(const std::vector<DispenseSwitch>& switches);
  void Queue(std::function<int16_t()> job, std::function<void()> after = {});
  void Pump();
  void SetControlsEnabled(bool options, bool test, bool exit, bool fields);
  void ShowCapped();
  bool Busy() const { return measurement_.busy() != 0 || testRunning_; }

  struct Pending {
    std::function<int16_t()> job;
    std::function<void()> after;
  };
  ZarnMachineThread& machine_;
  DispenseMeasurement measurement_;
  std::deque<Pending> pending_;
  bool jobRunning_ = false;
  bool testRunning_ = false;
  std::shared_ptr<DispenseTestStop> stop_;  // of the running test
};

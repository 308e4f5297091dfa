// frmServoTestprog: single commands to the servo drive of the high-power C
// axis. Each button is one machine job; while it runs the buttons are
// disabled and the frame cannot close the window. Failures show nothing and
// leave Label1 as it was.
#pragma once
#include <QDialog>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class ZarnMachineThread;

class frmServoTestprog final : public QDialog {
 public:
  explicit frmServoTestprog(ZarnMachineThread& machine, QWidget* owner = nullptr);

  void Command1_Click();  // servo on/off
  void Command2_Click();  // reset
  void Command3_Click();  // Beenden
  void Command4_Click();  // Hole Alarm
  void Command5_Click();  // reset output on/off

  QCheckBox* ssckServoAnAus = nullptr;
  QCheckBox* SSCheck1 = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command5 = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Runs job on the machine thread; shown (on the window thread) gets its result.
  void Run(std::function<int16_t()> job, std::function<void(int16_t)> shown = {});
  void SetButtonsEnabled(bool on);

  ZarnMachineThread& machine_;
  bool running_ = false;
};

// frmService ("Service"): the measuring system's service switch. OK sends the
// box's state, "Abbrechen" the unchanged switch, both on the machine thread.
// The buttons are disabled while the command runs and the frame cannot close
// the window then. When the controller does not take the switch the old value
// stays and the window says so; "Abbrechen" closes it whatever came.
#pragma once
#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class ZarnMachineThread;

class frmService final : public QDialog {
 public:
  explicit frmService(ZarnMachineThread& machine, QWidget* owner = nullptr);

  void Command1_Click(int index);

  QGroupBox* Frame1 = nullptr;
  QCheckBox* ssckServiceWegmess = nullptr;
  QLabel* lblFailed = nullptr;
  std::array<QPushButton*, 2> Command1{};  // 0 "OK", 1 "Abbrechen"

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  ZarnMachineThread& machine_;
  bool sending_ = false;
};

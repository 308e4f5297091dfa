// frmAlert ("ACHTUNG"): holds the program while the emergency-stop switch is
// pressed. The wait runs on the thread that shows the alert (the machine
// thread); the window lives on the window thread, application-modal, and
// cannot be closed by its frame. When the controller stops answering it says
// so and offers to give the link up.
#pragma once
#include <QDialog>
#include <atomic>

#include "machine/ports.h"

class QLabel;
class QPushButton;

class frmAlert final : public QDialog, public EmergencyStopAlertView {
 public:
  explicit frmAlert(QWidget* owner = nullptr);

  void ShowModal(const std::string& caption) override;
  void Beep() override;
  void ShowNoAnswer(bool on) override;
  bool AsksOperator() override { return true; }
  bool DisconnectRequested() override { return disconnect_; }

  QLabel* lblAlert = nullptr;
  QLabel* lblNoAnswer = nullptr;
  QPushButton* cmdDisconnect = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override {}

 private:
  void ShowOnWindowThread(const std::string& caption);
  std::atomic<bool> disconnect_{false};
  std::atomic<bool> waiting_{false};
};

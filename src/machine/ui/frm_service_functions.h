// frmServiceFunctions ("Service-Funktionen"): the service switch
// "Handsteuerung immer öffnen". It opens unticked; OK sets the switch from the
// box, the title bar leaves it as it was.
#pragma once
#include <QDialog>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

class frmServiceFunctions final : public QDialog {
 public:
  // applied gets the switch's new state when OK is pressed.
  explicit frmServiceFunctions(std::function<void(bool on)> applied, QWidget* owner = nullptr);

  void cmdClose_Click();

  QGroupBox* fraMachine = nullptr;
  QCheckBox* chkHandsteuerung = nullptr;
  QLabel* lblInfo = nullptr;
  QPushButton* cmdClose = nullptr;

 private:
  std::function<void(bool)> applied_;
};

// The switch itself for the rest of the run (never saved): connecting then
// opens no port and the link counts as up for the manual window only.
void SetZarnServiceSwitch(bool on);

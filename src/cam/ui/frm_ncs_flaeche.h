// frmNcsFlaeche, the pocket dialog: kind, tool diameter, overlap and angle
// of the pocket command's clearing paths.
#pragma once
#include <array>

#include "cam/ui/parameter_dialog.h"

class QComboBox;
class QGroupBox;
class QLabel;

class frmNcsFlaeche : public ParameterDialog {
  Q_OBJECT
 public:
  explicit frmNcsFlaeche(QWidget* owner, ParameterDialogHooks hooks);

  QGroupBox* Frame1 = nullptr;
  std::array<QLabel*, 4> Label1{};
  QComboBox* Combo1 = nullptr;
  std::array<NumericEdit*, 3> sidbEdit1{};
  std::array<QLabel*, 3> lblUnit{};
  std::array<QPushButton*, 2> Command1{};

  // The start-up fill: both kinds, "Konturparallel" chosen, diameter 1,
  // overlap 50, angle 0.
  void FillNcsFlaecheDialog();
  void ShowFormNcsFlaeche() { ShowModeless(); }
  // The angle only for "Winkelparallel".
  void Combo1_Click();
  void Command1_Click(int index) override;
};

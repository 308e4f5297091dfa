// frmBahnKorr, the path-correction dialog: the side and the tool diameter
// the correction command uses at its next pick.
#pragma once
#include <array>

#include "cam/ui/parameter_dialog.h"

class QComboBox;
class QGroupBox;
class QLabel;

class frmBahnKorr : public ParameterDialog {
  Q_OBJECT
 public:
  explicit frmBahnKorr(QWidget* owner, ParameterDialogHooks hooks);

  QGroupBox* Frame1 = nullptr;
  std::array<QLabel*, 2> Label1{};
  QComboBox* Combo1 = nullptr;
  NumericEdit* sidbEdit1 = nullptr;
  QLabel* Label2 = nullptr;
  std::array<QPushButton*, 2> Command1{};

  // The start-up fill: both sides listed, "Innen/Links" chosen, diameter 0.
  void FillBahnKorrCombo();
  // Shown as it was last hidden.
  void ShowFormBahnKorr() { ShowModeless(); }
  void Command1_Click(int index) override;
};

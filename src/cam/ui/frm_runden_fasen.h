// frmRundenFasen, the rounding dialog: the radius of the two rounding
// commands or the length of the two chamfer commands.
#pragma once
#include <array>
#include <cstdint>

#include "cam/ui/parameter_dialog.h"

class QLabel;

class frmRundenFasen : public ParameterDialog {
  Q_OBJECT
 public:
  explicit frmRundenFasen(QWidget* owner, ParameterDialogHooks hooks);

  QLabel* Label1 = nullptr;
  NumericEdit* sidbEdit1 = nullptr;
  QLabel* lblUnit = nullptr;
  std::array<QPushButton*, 2> Command1{};

  // Captioned and filled for the command (1080, 1081, 1115 or 1116), shown.
  void ShowFormRundenFasen(int32_t cadFunction);
  void Command1_Click(int index) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  int32_t cadFunction_ = 1080;
};

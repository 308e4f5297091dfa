// frmNcsKontur, the contour-tracing dialog: the capture radius of the
// automatic trim and extend.
#pragma once
#include <array>

#include "cam/ui/parameter_dialog.h"

class QLabel;

class frmNcsKontur : public ParameterDialog {
  Q_OBJECT
 public:
  explicit frmNcsKontur(QWidget* owner, ParameterDialogHooks hooks);

  QLabel* Label1 = nullptr;
  NumericEdit* sidbEdit1 = nullptr;
  QLabel* lblUnit = nullptr;
  std::array<QPushButton*, 2> Command1{};

  // The start-up fill: the start-up capture radius.
  void FillNcsKonturDialog();
  // The stored capture radius, shown.
  void ShowFormNcsKontur();
  void Command1_Click(int index) override;
};

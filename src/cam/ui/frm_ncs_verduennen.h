// frmNcsVerduennen, the thinning dialog: reduce to lines or to lines and
// arcs, the tolerance and the arc or corner treatment.
#pragma once
#include <array>

#include "cam/ui/parameter_dialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;

class frmNcsVerduennen : public ParameterDialog {
  Q_OBJECT
 public:
  explicit frmNcsVerduennen(QWidget* owner, ParameterDialogHooks hooks);

  QGroupBox* Frame1 = nullptr;
  std::array<QGroupBox*, 2> Frame2{};
  std::array<QLabel*, 5> Label1{};
  QComboBox* Combo1 = nullptr;
  QCheckBox* Check1 = nullptr;
  std::array<NumericEdit*, 4> sidbEdit1{};
  std::array<QLabel*, 3> lblUnit{};
  std::array<QPushButton*, 2> Command1{};

  // The start-up fill, as a show without showing.
  void FillNcsVerduennenDialog() { Refill(); }
  // Always on "Linienfolge" with "Bögen auflösen" off; the numbers stored.
  void ShowFormNcsVerduennen();
  // "Bogen-Behandlung" for "Linienfolge", "Ecken-Behandlung" otherwise.
  void Combo1_Click();
  void Command1_Click(int index) override;

 private:
  void Refill();
};

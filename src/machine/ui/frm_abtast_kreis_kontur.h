// frmAbtastKreisKontur ("Kreisfigur optimiert abtasten"): accuracy, feed,
// the side to search, the circle centre from the active zero point, the
// retract and the multiplier of the circle-figure kind.
#pragma once
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "machine/ui/manual_window_parts.h"

class frmAbtastKreisKontur final : public ManualDialog {
 public:
  explicit frmAbtastKreisKontur(QWidget* owner);
  void Command1_Click(int index);

  std::array<QGroupBox*, 2> Frame{};
  std::array<QLabel*, 8> Label1{};
  std::array<QLabel*, 5> lblUnit{};
  std::array<NumericEdit*, 5> sidbEdit1{};
  NumericEdit* silgEdit1;
  QComboBox* Combo1;
  std::array<QPushButton*, 2> Command1{};
};

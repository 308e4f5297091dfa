// frmAbtastenZudida ("Rotations-Abtasten"): start, length and resolution
// along the rotary axis (X or Y by its mounting), safety distance, the two
// retractions and the angle step between the lines.
#pragma once
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "machine/ui/manual_window_parts.h"

class frmAbtastenZudida final : public ManualDialog {
 public:
  explicit frmAbtastenZudida(QWidget* owner);
  void Command1_Click(int index);

  QGroupBox* Frame1;
  std::array<NumericEdit*, 10> sidbEdit1{};  // 0, 2, 4, 6, 7, 8, 9 used
  std::array<QLabel*, 7> Label1{}, Label3{};
  std::array<QLabel*, 10> Label2{};
  std::array<QPushButton*, 2> Command1{};
};

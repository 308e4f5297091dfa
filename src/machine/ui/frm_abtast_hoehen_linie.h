// frmAbtastHoehenLinie ("Rand-Höhenlinie abtasten"): inside or outside the
// guide contour, distance to it, width, path spacing, safety distance, feed.
#pragma once
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "machine/ui/manual_window_parts.h"

class frmAbtastHoehenLinie final : public ManualDialog {
 public:
  explicit frmAbtastHoehenLinie(QWidget* owner);
  void Command1_Click(int index);

  std::array<QGroupBox*, 2> Frame{};
  std::array<QLabel*, 6> Label1{};
  std::array<QLabel*, 5> units{};
  std::array<NumericEdit*, 5> sidbEdit1{};
  QComboBox* Combo1;
  std::array<QPushButton*, 2> Command1{};
};

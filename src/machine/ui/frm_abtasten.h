// frmAbtasten ("Rechteckige Fläche abtasten"): start point, area, grid step,
// safety distance and the two retractions of the rectangle kind; the
// retractions only on controllers that retract while they follow.
#pragma once
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "machine/ui/manual_window_parts.h"

class frmAbtasten final : public ManualDialog {
 public:
  explicit frmAbtasten(QWidget* owner);
  void Command1_Click(int index);

  QGroupBox* Frame1;
  std::array<NumericEdit*, 9> sidbEdit1{};
  std::array<QLabel*, 6> rowLabels{};
  std::array<QLabel*, 9> axisLabels{}, units{};
  std::array<QPushButton*, 2> Command1{};
};

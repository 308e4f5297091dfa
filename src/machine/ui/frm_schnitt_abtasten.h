// frmSchnittAbtasten ("Einzelnen Schnitt abtasten"): length, step and safety
// distance of the next single section, asked before each one.
#pragma once
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "machine/ui/manual_window_parts.h"

class frmSchnittAbtasten final : public ManualDialog {
 public:
  explicit frmSchnittAbtasten(QWidget* owner);
  void Command1_Click(int index);

  QGroupBox* Frame1;
  std::array<NumericEdit*, 3> sidbEdit1{};
  std::array<QLabel*, 3> Label1{}, Label2{}, Label3{};
  std::array<QPushButton*, 2> Command1{};
};

// frmSelAbtast ("Art der Abtastung"): the choice of the probing kind among
// eight options; "OK" sets the kind, "Abbrechen" (or the close box) cancels
// and ends an open series.
#pragma once
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "machine/ui/manual_window_parts.h"

class frmSelAbtast final : public ManualDialog {
 public:
  explicit frmSelAbtast(QWidget* owner);
  void Command1_Click(int index);

  QGroupBox* Frame1;
  std::array<QRadioButton*, 8> Option1{};
  std::array<QPushButton*, 2> Command1{};
};

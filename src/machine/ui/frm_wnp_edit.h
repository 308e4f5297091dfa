// frmWNPEdit ("Werkstück-Nullpunkt bearbeiten"): edits the coordinates and
// the remark of the row selected in the zero-point table; "Speichern" also
// writes all settings.
#pragma once
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "machine/manual/zero_point_table.h"
#include "machine/ui/manual_window_parts.h"

class frmWNPEdit final : public ManualDialog {
 public:
  explicit frmWNPEdit(QWidget* owner);

  void Form_Activate() override;
  // Leaving a numeric field (0 X, 1 Y, 2 Z, 3 U).
  void edi_LostFocus(int axis);
  void ediBem_LostFocus();
  void Command1_Click();
  void Command2_Click();
  void comSave_Click();

  QGroupBox* Frame1;
  QLabel *Label7, *lblNr, *Label1, *Label2, *Label5, *Label4, *Label6;
  std::array<QLabel*, 4> lblUnit{};
  QLineEdit *ediX, *ediY, *ediZ, *ediU, *ediBem;
  std::array<QLineEdit*, 4> fields{};
  QPushButton *Command1, *Command2, *comSave;
  ZeroPointEditor model;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

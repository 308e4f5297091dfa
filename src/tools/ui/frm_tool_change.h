// frmToolChange ("Werkzeuge"): the tool correction memory, radius and length
// of tools 1 to 20 in two frames of ten. "Speichern" stores the table and the
// settings, "Tabelle löschen" clears it after a question, "Abbrechen" drops
// the edits.
#pragma once
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "platform_qt/controls/numeric_edit.h"
#include "startup/state.h"

class frmToolChange final : public QDialog {
 public:
  explicit frmToolChange(QWidget* owner);

  void Command1_Click(int index);
  void cmdReset_Click();

  QLabel *lblAchtung, *lblWarnung;
  std::array<QGroupBox*, 2> Frame1{};
  std::array<QLabel*, kToolCount> Label1{};
  std::array<QLabel*, 2> lblDiameter{}, lblLength{};
  std::array<NumericEdit*, kToolCount> sidbEdit1{}, sidbEdit2{};
  std::array<QLabel*, 2 * kToolCount> lblUnit{};
  std::array<QPushButton*, 2> Command1{};
  QPushButton* cmdReset;

 private:
  void ShowTable();
  bool latheAxes_;
};

// frmPcbOptionen ("Leiterplatte - Optionen"): the pad diameter and track
// width of the board layers 2..8, thin over PcbOptionsModel.
#pragma once
#include <QDialog>

#include "files/pcb/pcb_options.h"

class NumericEdit;
class QGroupBox;
class QLabel;
class QPushButton;

class frmPcbOptionen : public QDialog {
 public:
  explicit frmPcbOptionen(QWidget* parent = nullptr);
  void Command1_Click();  // "Standard"
  void Command2_Click();  // "OK"
  void Command3_Click();  // "Abbrechen"
  void sidbEdit1_LostFocus(int index);

  QGroupBox* Frame1[3];
  QLabel* Label1[21];        // 0..6 the layer numbers, 7..20 the units
  QLabel* Label2[7];         // the layer colours
  NumericEdit* sidbEdit1[14];  // shown with three decimals and a comma
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command3;

 private:
  void ShowFields();
  void ReadFields();
  PcbOptionsModel model_;
};

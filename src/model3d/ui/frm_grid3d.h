// frmGrid3D ("Gitter-Einstellung"): the resolution of the display grid; OK
// stores it in the zone and rebuilds the grid.
#pragma once
#include <QDialog>

class NumericEdit;
class QLabel;
class QPushButton;

class frmGrid3D : public QDialog {
 public:
  explicit frmGrid3D(QWidget* parent = nullptr);
  void Form_Load();
  void Command1_Click(int index);

  QLabel* Label1;
  NumericEdit* sidbEdit1;
  QLabel* lblUnit;
  QPushButton* Command1[2];
};

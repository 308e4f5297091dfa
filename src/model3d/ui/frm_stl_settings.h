// frmStlSettings ("Bearbeitungslage"): the machining position of the STL
// model, three turn angles and one scale factor; OK stores them in the zone.
#pragma once
#include <QDialog>

class NumericEdit;
class QGroupBox;
class QLabel;
class QPushButton;

class frmStlSettings : public QDialog {
 public:
  explicit frmStlSettings(QWidget* parent = nullptr);
  void Form_Load();
  void Command1_Click(int index);

  QGroupBox* Frame1[2];
  QLabel* Label1[4];
  NumericEdit* sidbAngleX;
  NumericEdit* sidbAngleY;
  NumericEdit* sidbAngleZ;
  NumericEdit* sidbScaleX;
  QLabel* lblUnit[3];
  QPushButton* Command1[2];
};

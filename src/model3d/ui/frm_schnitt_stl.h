// frmSchnittSTL ("Schnittebene definieren"): one section plane of the
// positioned STL model, as its distance below the model's top; OK cuts the
// model there and adds the outline to the drawing.
#pragma once
#include <QDialog>

class NumericEdit;
class QGroupBox;
class QLabel;
class QPushButton;

class frmSchnittSTL : public QDialog {
 public:
  explicit frmSchnittSTL(QWidget* parent = nullptr);
  void Form_Load();
  void cmdOKSchnittSTL_Click();
  void Command2_Click();

  QGroupBox* Frame1;
  QLabel* ZMaxLabel[3];  // 0 caption, 2 the top height
  QLabel* ZMinLabel[3];  // 1 caption, 2 the foot height
  QLabel* Label1;
  NumericEdit* sidbHoehe1;
  QLabel* Label2;
  QLabel* Image1;
  QPushButton* cmdOKSchnittSTL;
  QPushButton* Command2;
};

// frmSurface ("Oberflächen-Import"): how the points of a surface file become
// sections; OK stores the four settings, the close box keeps them.
#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmSurface : public QDialog {
 public:
  explicit frmSurface(QWidget* parent = nullptr);
  void Form_Load();
  void Command1_Click();

  QGroupBox* Frame1;
  QLabel* Label1;
  QComboBox* Combo1;
  QCheckBox* Check1;
  QCheckBox* Check2;
  QRadioButton* Option1[2];
  QPushButton* Command1;
};

// frmImportPara ("Datei-Import-Export"): the units of DXF and HPGL files, the
// helix plunge of loaded technologies, the program list in saved drawings and
// the compression flag, thin over ImportParaModel.
#pragma once
#include <QDialog>

#include "files/dxf/import_options.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QWidget;

class frmImportPara : public QDialog {
 public:
  explicit frmImportPara(QWidget* parent = nullptr);
  void TabStrip1_Click();
  // False (with the message, the focus kept) for a value outside 0..90.
  bool silgEdit1_LostFocus();
  void Command1_Click(int index);

  QTabBar* TabStrip1;
  QWidget* Frame3[2];
  QGroupBox* Frame1[3];
  QGroupBox* Frame2;
  QRadioButton* Option1[2];
  QRadioButton* Option2[2];
  QCheckBox* Check1;
  QCheckBox* Check2;
  QCheckBox* Check3;
  QLabel* Label1;
  QLabel* Label2;
  QLineEdit* silgEdit1;
  QPushButton* Command1[3];

 private:
  ImportParaModel model_;
};

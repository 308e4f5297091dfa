// frmPolyLayerSelect ("Polygon Generierung"): the layers 1..8 whose loose
// lines become polygon runs; OK runs the command over the checked layers.
#pragma once
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

class frmPolyLayerSelect : public QDialog {
 public:
  explicit frmPolyLayerSelect(QWidget* parent = nullptr);
  // 0 OK: runs the command over the checked layers (none checked: nothing);
  // 1 Abbrechen. Both close the window.
  void Command1_Click(int index);
  // Bit i for every checked Check1(i).
  int16_t LayerMask() const;

  QGroupBox* Frame1;
  QCheckBox* Check1[8];
  QLabel* Label1[8];
  QPushButton* Command1[2];
};

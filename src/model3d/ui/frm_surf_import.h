// frmSurfImport: the size of the zone across its sections when the surface
// file holds a single row; "Abbrechen" and the close box leave it 0.
#pragma once
#include <QDialog>

#include "model3d/zones/surface_import.h"

class NumericEdit;
class QLabel;
class QPushButton;

class frmSurfImport : public QDialog {
 public:
  explicit frmSurfImport(QWidget* parent = nullptr);
  void Command1_Click(int index);

  QLabel* Label1;
  QLabel* Label2;
  QLabel* lblUnit;
  NumericEdit* sidbEdit1;
  QPushButton* Command1[2];
};

// The two import windows, modal over parent.
class QtSurfaceImportDialogs final : public SurfaceImportDialogs {
 public:
  explicit QtSurfaceImportDialogs(QWidget* parent) : parent_(parent) {}
  void ShowFrmSurface() override;
  void ShowFrmSurfImport() override;

 private:
  QWidget* parent_;
};

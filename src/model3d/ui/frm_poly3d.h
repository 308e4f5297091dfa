// The two windows of the 3D polyline heights: frmInput3DPoly ("Korrektur
// Z-Höhe": the new height of the picked vertex and how it spreads) and
// frmPoly3DInter ("Höhenprofil editieren": the heights of all points over
// the run's plan length, dragged or typed).
#pragma once
#include <QDialog>
#include <QImage>

#include "model3d/sections/polyline_correction.h"
#include "model3d/sections/section_dialogs.h"
#include "model3d/ui/kept_image_picture.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmInput3DPoly : public QDialog {
 public:
  explicit frmInput3DPoly(HeightCorrectionDialog& dialog, QWidget* parent = nullptr);
  // OK: false (and the message 4375 shown) when the value lies outside the
  // field's range.
  bool Command1_Click(int index);
  QGroupBox* Frame1;
  QRadioButton* Option1[5];
  QLabel* Label1;
  QLineEdit* sidbEdit1;
  QLabel* lblUnit;
  QPushButton* Command1[2];

 private:
  HeightCorrectionDialog& dialog_;
};

class frmPoly3DInter : public QDialog {
 public:
  frmPoly3DInter(HeightProfileEditor& editor, QWidget* parent = nullptr);
  void RedrawPicture();
  HeightProfileEditor& editor() { return editor_; }
  const QImage& image() const { return image_; }
  void PointerMoved(int x, int y);
  void PointerPressed();
  void comOK_Click();
  void cmdCancel_Click();
  bool confirmed = false;

  KeptImagePicture* picKurveInt;
  QGroupBox* Frame1;
  QLabel* Label1;
  QLineEdit* sidbEdit1;
  QLabel* lblUnit;
  QPushButton* comOK;
  QPushButton* cmdCancel;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PaintMarks(QPainter& p);
  HeightProfileEditor& editor_;
  QImage image_;
};

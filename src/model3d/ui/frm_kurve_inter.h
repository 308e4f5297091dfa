// frmKurveInter ("Beliebige Interpolation"): the side view of the model's
// sections with the upper and lower curve of the free interpolation. The
// picture is painted into a kept image from the editor's table; the window
// sees key presses first (K or the keypad's plus start typing a height).
#pragma once
#include <QDialog>
#include <QImage>

#include "model3d/sections/free_curve.h"
#include "model3d/ui/kept_image_picture.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class frmKurveInter : public QDialog {
 public:
  frmKurveInter(FreeCurveEditor& editor, float workAreaHeight, QWidget* parent = nullptr);
  // Paints the whole picture into the kept image from the table.
  void RedrawPicture();
  FreeCurveEditor& editor() { return editor_; }
  const QImage& image() const { return image_; }
  void PointerMoved(int x, int y);
  void PointerPressed(int x, int y);
  void comOK_Click();

  KeptImagePicture* picKurveInt;
  QGroupBox* Frame1;
  QLineEdit* sidbEdit1;
  QPushButton* comOK;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  void PaintMarks(QPainter& p);
  FreeCurveEditor& editor_;
  float workAreaHeight_;
  QImage image_;
};

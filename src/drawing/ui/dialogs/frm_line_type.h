// frmLineType ("Linien"): three line widths and eight line types, each
// beside its sample line. Loaded once by the main window and hidden between
// uses; modal while shown.
#pragma once
#include <QDialog>
#include <QPixmap>
#include <array>
#include <functional>

#include "drawing/dialogs/line_type_dialog.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmLineType final : public QDialog {
  Q_OBJECT
 public:
  // afterChoice: the main window shows the current width and type again.
  frmLineType(QWidget* owner, std::function<void()> afterChoice);

  std::array<QGroupBox*, 2> Frame1{};
  std::array<QRadioButton*, 3> optLineSize{};
  std::array<QRadioButton*, 8> optLineStyle{};
  QLabel* picLineSize;
  QLabel* picLineStyle;
  QLabel* Label1;
  std::array<QPushButton*, 3> Command1{};

  // Draws the samples once into the two picture boxes.
  void DrawLineTypePreviews();
  void ShowFormLineType();
  void Command1_Click(int index);

 private:
  LineTypeModel Choice() const;
  std::function<void()> afterChoice_;
};

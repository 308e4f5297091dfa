// frmKreisPara ("Kreisförmig Anordnen") and frmFraesPara ("Fräs-Maßstab"):
// the two modal dialogs of shared drawing parameters. Both are made anew at
// each opening and closed by their buttons or the window frame (as
// Abbrechen).
#pragma once
#include <QDialog>
#include <array>

#include "drawing/dialogs/circular_array.h"
#include "drawing/dialogs/mill_scale.h"

class QGroupBox;
class QLabel;
class QPushButton;
class NumericEdit;
class WholeNumberEdit;

class frmKreisPara final : public QDialog {
  Q_OBJECT
 public:
  explicit frmKreisPara(QWidget* owner);

  QGroupBox* Frame1;
  std::array<QLabel*, 2> Label1{};
  NumericEdit* sidbEdit1;
  QLabel* Label2;
  WholeNumberEdit* silgEdit1;
  std::array<QPushButton*, 2> Command1{};

  void Command1_Click(int index);
  void sidbEdit1_LostFocus();
  void silgEdit1_LostFocus();
  bool confirmed() const { return confirmed_; }

 private:
  void Show();
  CircularArrayModel m_;
  bool confirmed_ = false;
};

class frmFraesPara final : public QDialog {
  Q_OBJECT
 public:
  explicit frmFraesPara(QWidget* owner);

  std::array<QLabel*, 5> Label1{};
  std::array<NumericEdit*, 2> sidbEdit1{};
  std::array<QPushButton*, 2> Command1{};

  void Command1_Click(int index);

 private:
  MillScaleModel m_;
};

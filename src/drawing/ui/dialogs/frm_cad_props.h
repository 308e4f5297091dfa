// frmCadProps ("Eigenschaften") and frmMarkPunktProps ("Markierungspunkte"):
// two modal option dialogs, made anew at each opening; the window frame
// closes them as Abbrechen.
#pragma once
#include <QDialog>
#include <array>

#include "drawing/dialogs/cad_props_dialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmCadProps final : public QDialog {
  Q_OBJECT
 public:
  explicit frmCadProps(QWidget* owner);

  std::array<QGroupBox*, 3> Frame1{};
  std::array<QCheckBox*, 4> Check1{};
  std::array<QCheckBox*, 2> Check2{};
  std::array<QCheckBox*, 2> Check3{};
  std::array<QPushButton*, 2> Command1{};

  void Command1_Click(int index);
  bool confirmed() const { return confirmed_; }

 private:
  void ShowModel();
  CadPropsModel m_;
  bool confirmed_ = false;
};

class frmMarkPunktProps final : public QDialog {
  Q_OBJECT
 public:
  explicit frmMarkPunktProps(QWidget* owner);

  QGroupBox* Frame1;
  QLabel* Label3;
  std::array<QRadioButton*, 4> Option1{};
  std::array<QPushButton*, 3> Command1{};

  void Command1_Click(int index);
};

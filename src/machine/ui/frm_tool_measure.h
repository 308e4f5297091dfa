// frmToolMeasure ("Werkzeug-Vermessung"): measures the active lathe tool on
// one axis (gToolMeasureAxis) against the stock and stores the offset in its
// tool table entry. Opened from manual control with Alt+X or Alt+Z.
#pragma once
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "platform_qt/controls/numeric_edit.h"

class frmToolMeasure final : public QDialog {
 public:
  explicit frmToolMeasure(QWidget* owner);

  void chkToolType_Click();
  void Command1_Click(int index);

  QGroupBox* Frame1;
  QCheckBox* chkToolType;
  std::array<QLabel*, 2> Label1{}, lblUnit{};
  NumericEdit *sidbToolSize, *sidbMeasureValue;
  QLabel* Label2;
  std::array<QPushButton*, 2> Command1{};

 private:
  int16_t axis_;
};

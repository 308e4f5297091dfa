// frmSimWNP ("WNP-Simulation"): the simulated table's workpiece zero point
// in mm. Every button closes it, and every close lets the main window
// repaint its drawing area.
#pragma once
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <functional>

#include "platform_qt/controls/numeric_edit.h"

class frmSimWNP : public QDialog {
 public:
  frmSimWNP(std::function<void()> repaintDrawArea, QWidget* owner);

  void Command1_Click(int index);

  QGroupBox* Frame1;
  std::array<QLabel*, 3> Label1{}, lblUnit{};
  std::array<NumericEdit*, 3> sidbEdit1{};
  std::array<QPushButton*, 3> Command1{};

 protected:
  void done(int result) override;

 private:
  std::function<void()> repaint_;
};

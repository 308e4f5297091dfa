// frmMeasure ("Messen"): the distances, length and angle between the
// measuring command's two points. Modeless over the disabled main window;
// OK or the window frame closes it and gives the main window back.
#pragma once
#include <QDialog>
#include <array>
#include <functional>

#include "drawing/dialogs/measure.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmMeasure final : public QDialog {
  Q_OBJECT
 public:
  // onUnload: the main window enabled, repainted and focused again.
  frmMeasure(QWidget* owner, const MeasureModel& model, std::function<void()> onUnload);

  QGroupBox* Frame1;
  std::array<QRadioButton*, 2> Option1{};
  QGroupBox* Frame2;
  std::array<QLabel*, 4> Label1{};
  std::array<QLabel*, 4> Label2{};
  std::array<QLabel*, 4> Label3{};
  QPushButton* Command1;

  void Option1_Click(int index);
  void Command1_Click();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Esc closes the window as OK does.
  void reject() override { close(); }

 private:
  void ShowValues();
  MeasureModel m_;
  std::function<void()> onUnload_;
};

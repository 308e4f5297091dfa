// frmSimSpeed ("Simulationsgeschwindigkeit"): the table simulation's speed
// slider and the viewer's (shown, disabled). Every button closes it, and
// every close lets the main window repaint its drawing area.
#pragma once
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <array>
#include <functional>

class frmSimSpeed : public QDialog {
 public:
  frmSimSpeed(std::function<void()> repaintDrawArea, QWidget* owner);

  void Command1_Click(int index);
  // Shows the standard slider's percentage; returns the delay it stands for.
  int32_t ComputeSimStepDelay();

  QGroupBox *Frame1, *Frame2;
  QSlider *Slider1, *Slider2;
  std::array<QLabel*, 2> Label2{}, Label3{}, Label4{}, lblUnit{};
  QLabel *Label9, *Label5;
  std::array<QPushButton*, 3> Command1{};

 protected:
  void done(int result) override;

 private:
  void ShowViewerPercent();
  std::function<void()> repaint_;
};

// frmBohren, "Handsteuerung BOHREN": the window of the manual drilling mode.
// Thin: it turns keys and entries into requests of the mode's machine job
// (DrillingSession) and shows what the job posts back.
#pragma once
#include <QDialog>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "machine/drilling/drilling_idle.h"
#include "machine/drilling/drilling_joystick.h"
#include "machine/drilling/drilling_state.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ZarnMachineThread;

class frmBohren final : public QDialog {
 public:
  frmBohren(ZarnMachineThread& machine, QWidget* owner = nullptr);
  ~frmBohren() override;

  // Shows the window and starts the mode's job (the link is connected).
  void Activate();
  // Leaves the mode: the job stops what runs, restores the full travel,
  // switches the outputs off and ends; the window hides.
  void Leave();
  bool ModeRunning() const { return session_.Running(); }
  // The stick the mode reads from its next activation on (null: the first
  // joystick of the kernel interface); the caller keeps it.
  void UseJoystick(JoystickSource* stick) { givenStick_ = stick; }

  QLabel* lblXKoor = nullptr;
  QLabel* lblYKoor = nullptr;
  QLabel* lblZKoor = nullptr;
  QLineEdit* txtXKoor = nullptr;
  QLineEdit* txtYKoor = nullptr;
  QLineEdit* txtZTiefe = nullptr;
  QLabel* lblAbsRel = nullptr;
  QLabel* lblWnpNum = nullptr;
  QLabel* lblWnpBemerkung = nullptr;
  QLabel* lblStatus = nullptr;
  std::array<QRadioButton*, 2> optBohrModus{};
  std::array<QPushButton*, 2> cmdWnpPlusMinus{};
  QPushButton* cmdBohrExit = nullptr;

  // The key handling of the form (key preview); true when consumed.
  bool HandleKey(int key, Qt::KeyboardModifiers modifiers);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  class View;
  void Form_Load();
  void EnterCoordinates();
  void ChooseZeroPoint(int index);
  void ShowZeroPoint();
  void SetAbsRel(int16_t value);
  void FocusField(int field);

  ZarnMachineThread& machine_;
  DrillingSession session_;
  // Set by the mode's job as its last step: the window goes only after it.
  std::shared_ptr<std::atomic<bool>> sessionOver_ = std::make_shared<std::atomic<bool>>(true);
  std::unique_ptr<View> view_;
  std::unique_ptr<JoystickSource> joystick_;
  JoystickSource* givenStick_ = nullptr;
  int16_t absRel_ = 0;
  int focusField_ = 0;
};

// frmShowWegmessZaehler and frmShowWegmessZaehler_ohneMotor: the measuring
// system's counters, read every 2.5 s on the machine thread and shown in
// counts and millimetres; the first window also shows the set values of the
// motors. Each opens hidden, makes one reading and is shown only when that
// reading brought values.
#pragma once
#include <QDialog>
#include <array>
#include <functional>

#include "machine/manual/wegmess_counters.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;
class ZarnMachineThread;

class WegmessCounterWindow : public QDialog {
 public:
  // What opening came to; the window deletes itself when it is not shown.
  using Opened = std::function<void(bool shown)>;

  // Starts the first reading; the window shows itself when values came.
  void Open(Opened opened = {});
  // The labels of a complete reading (the window's timer and opening use it).
  void ShowReading(const ZarnEncoderReadout& readout);
  // One tick of Timer1.
  void Timer1_Timer();
  void Command1_Click();

  QLabel* lblWegmessHinweis = nullptr;
  QGroupBox* Frame2 = nullptr;
  QGroupBox* Frame1 = nullptr;  // set values; only with motors
  std::array<QLabel*, 3> lblCounterMeasure{};      // lblCounterMeasureX..Z
  std::array<QLabel*, 3> lblMeasured{};            // lblX..Z
  std::array<QLabel*, 3> lblCounterMeasureSoll{};  // lblCounterMeasureXSoll..Z
  std::array<QLabel*, 3> lblSoll{};                // lblXSoll..Z
  QPushButton* Command1 = nullptr;
  QTimer* Timer1 = nullptr;

 protected:
  WegmessCounterWindow(ZarnMachineThread& machine, bool withMotors, QWidget* owner);
  void closeEvent(QCloseEvent* event) override;

 private:
  void Form_Load();
  void Read(std::function<void(bool complete)> after);
  void EndTick();

  ZarnMachineThread& machine_;
  const bool withMotors_;
  bool closing_ = false;
  bool closeAfterTick_ = false;  // a close came while a tick's reading ran
};

class frmShowWegmessZaehler final : public WegmessCounterWindow {
 public:
  explicit frmShowWegmessZaehler(ZarnMachineThread& machine, QWidget* owner = nullptr)
      : WegmessCounterWindow(machine, true, owner) {}
};

class frmShowWegmessZaehler_ohneMotor final : public WegmessCounterWindow {
 public:
  explicit frmShowWegmessZaehler_ohneMotor(ZarnMachineThread& machine, QWidget* owner = nullptr)
      : WegmessCounterWindow(machine, false, owner) {}
};

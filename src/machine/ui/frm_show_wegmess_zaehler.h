// frmShowWegmessZaehler and frmShowWegmessZaehler_ohneMotor: the measuring
// system's counters, read every 2.5 s on the machine thread and shown in
// counts and millimetres; the first window also shows the set values of the
// motors. Each opens hidden, makes one reading and is shown only when that
// reading brought values. The window without motors leaves no controller
// counting for it: once 78 was echoed, 79 follows on every way the window
// goes (its button, its frame, its owner closing or going, a failed
// opening, the program's end).
#pragma once
#include <QDialog>
#include <array>
#include <atomic>
#include <functional>
#include <memory>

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
  ~WegmessCounterWindow() override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load();
  void Read(std::function<void(bool complete)> after);
  void EndTick();
  // Command 79 as a job, again while another job holds the machine (at most
  // kOffTries times); then() runs once it went or was given up.
  void SwitchCountingOff(std::function<void()> then);

  ZarnMachineThread& machine_;
  const bool withMotors_;
  // Set on the machine thread when 78 was echoed, cleared when 79 goes out.
  std::shared_ptr<std::atomic<bool>> counting_ = std::make_shared<std::atomic<bool>>(false);
  bool jobRunning_ = false;      // a reading or 79 of this window runs
  bool closing_ = false;         // 79 is under way
  bool closeAfterTick_ = false;  // a close came while a tick's reading ran
  bool ownerGone_ = false;       // the owner closed while the window opened
  int offTries_ = 0;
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

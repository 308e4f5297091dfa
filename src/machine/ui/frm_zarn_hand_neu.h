// The manual-control window frmZarnHandNeu: the coordinates and feeds, the
// message frame, the jog and function buttons, the command line for typed
// blocks, the relays, spindle and probe fields. It is the manual-control
// view of the machine area (the queued view posts here) and the host of the
// manual-control logic; its keys and buttons go to the dispatcher.
#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "machine/manual/manual_host.h"
#include "machine/manual/manual_jobs.h"
#include "machine/manual/manual_poll.h"
#include "machine/operator_question.h"
#include "machine/ports.h"
#include "machine/ui/manual_control_table.h"
#include "platform/pointer_confiner.h"

class frmZarnHandNeu final : public QWidget, public ManualControlView, public ManualControlHost {
 public:
  // What the window needs of the program around it.
  struct Surroundings {
    std::function<int16_t()> mainWindowMode;
    std::function<std::string()> cncProgramText;
    // After the window is hidden: the main window repaints and takes the focus.
    std::function<void()> returnToMain;
    // Teach-in: a line at the CNC editor's end, a point for the drawing command.
    std::function<void(const std::string&)> appendCncLine;
    std::function<void(int32_t, int32_t)> teachDrawingPoint;
    // How the pointer is held in the window; the X11 pointer grab unless given.
    std::function<std::unique_ptr<ScreenPointerConfiner>(QWidget&)> pointerConfiner;
  };
  frmZarnHandNeu(ZarnMachineThread& machine, ZarnKeySnapshot& keys, Surroundings around, QWidget* parent = nullptr);
  ~frmZarnHandNeu() override;

  // Shows the window for a new session: the set-up, then the idle loop.
  void OpenSession();
  ManualJobRunner& Jobs() { return jobs_; }
  ManualPollLatch& PollLatch() { return pollLatch_; }

  // ManualControlView (window thread).
  bool IsVisible() override { return isVisible(); }
  bool IsEnabled() override { return isEnabled(); }
  void SetControlText(const std::string& control, const std::string& text) override;
  void SetControlToolTip(const std::string& control, const std::string& text) override;
  void ShowMachineErrorBox(int16_t kind, int32_t value, const std::string& title) override;
  void ShowMachineMessage(int16_t code) override;
  void HideMachineMessage() override;
  void DisableManualControls(int16_t mode) override;
  void EnableManualControls(int16_t mode) override;
  void ShowFeedRate() override;
  void ShowTurningFeedRate(int16_t value) override;
  void ShowMachiningTime(int32_t seconds) override;
  void ShowRunningTime(int32_t seconds) override;
  void SwitchOffAllZarnRelays() override;
  void SetRelayCheck(int16_t index, bool on, const std::string& toolTip) override;
  void FocusCommandLine() override;
  void UncheckHandwheel() override;
  // The window's clip calls: the pointer is held while they ask for it, the
  // window is shown and active and a machine function runs (a jog, a
  // command or a program run), and free on every other path.
  // Forgets the presses the stop watch has latched: a click that answered a
  // question is no stop for the command the answer starts.
  void ClearAsyncKeyStates() override;
  void ClipCursorToManualWindow() override;
  void ReleaseCursorClip() override;

  // ManualControlHost.
  bool StartMachineJob(Job job, Done done) override;
  void RequestMachineStop() override;
  bool CommandStopAsked() override;
  void StopIdleLoop() override;
  int16_t MainWindowMode() override;
  std::string CncProgramText() override;
  void AppendCncLine(const std::string& line) override;
  void TeachDrawingPoint(int32_t x, int32_t y) override;
  void PressOk() override { cmdOK->click(); }
  void HideManualWindow() override;
  void RepaintManualWindow() override { repaint(); }
  void ShowNotAvailableYet(const std::string& what) override;
  void OpenWindow(const std::string& name, bool modal) override;
  float ProbeDiameter() override { return static_cast<float>(sidbAntastDurchmesser->value()); }
  void SetCaption(const std::string& text) override { setWindowTitle(QString::fromStdString(text)); }
  void ShowToolMeasuring(bool on) override;

  void cmdOK_Click();
  void CloseWhenStopped(int waitedMs);
  void cmdStop_Click();

  // The window's controls, a row each, in the order they are made.
  static std::span<const ManualControl<frmZarnHandNeu>> ControlTable();

  // The controls, by the names the logic uses (also their objectName).
  QGroupBox* fraMeldung;
  QLabel *lblCNC1, *lblCNC2, *lblEinzel, *lblLauf;
  QPushButton *cmdZarnF5, *cmdZarnF6, *cmdZarnF7, *cmdZarnF8;
  QLabel *lblFeedRate, *lblRealFeed, *lblTurningFeedRate, *lblMachinigTime, *lblAbsRel;
  QLabel *lblXKoord, *lblYKoord, *lblZKoord, *lblUKoord, *lblCKoord, *lblAKoord;
  QLabel *lblToolNumber, *lblRefText, *Label3;
  std::array<QLabel*, 1> lblRefNum{};
  std::array<QLabel*, 2> lblZarn1{};
  QPushButton *cmdOK, *cmdStop, *cmdZarnRun, *cmdZarnTeachIn, *cmdToolMeasure;
  QCheckBox* chkSelWheel;
  QComboBox* cboEingaben;
  QPushButton *cmdOKBefehl, *cmdHelp;
  QTimer* timerZarn;
  QCheckBox* sschkSpindleOn;
  std::array<QRadioButton*, 2> optSpindleDir{};
  QDoubleSpinBox *sidbSpindleRPM, *sidbAntastDurchmesser, *sidbAntastRueckzug;
  // A text field: signs, digits and one point; Enter moves the C axis there.
  QLineEdit* sidbSpindlePos;
  std::array<QDoubleSpinBox*, 2> sidbVoltage{};
  QPushButton *sscmdCAchseLinks, *sscmdCAchseRechts;
  QPushButton *sscmdAntastXMinus, *sscmdAntastXPlus, *sscmdAntastYMinus, *sscmdAntastYPlus, *sscmdAntastZ;
  QPushButton *cmdAntastOnOff, *cmdRueckzug;
  std::array<QRadioButton*, 4> optStepJump{};
  QPushButton *cmdRefMinus, *cmdRefPlus;
  QPushButton *Command16, *Command17, *Command2, *Command3, *Command4, *Command5;
  std::array<QCheckBox*, 8> sschkRelais{};
  std::array<QLabel*, 8> lblRelaisText{};
  std::array<QLabel*, 6> lblAxis{};
  std::array<QLabel*, 2> Label2{};
  QPushButton* cmdStromlosCAchse;
  QPushButton *cmdZarnWSNull, *cmdZarnWSNullTab, *cmdDelete, *cmdZarnHome, *cmdZarnWZL, *cmdZarnAusspann;
  QPushButton *cmdZarnAnreissen;
  QPushButton *sscmdZarnVor, *sscmdZarnZurueck, *sscmdZarnHoch, *sscmdZarnRunter, *sscmdZarnLinks,
      *sscmdZarnRechts, *sscmdZarnPlus, *sscmdZarnMinus;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  // Tab opens the zero-point table; it never moves the focus.
  bool focusNextPrevChild(bool) override { return false; }
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void BuildControls();
  // The first activation: the controls for this machine and controller.
  void ApplyLayout();
  // Every activation: relay and output names.
  void RefreshNames();
  // Enter (withBox: the limit-switch message) or the OK button.
  void EnterCommandLine(bool withBox);
  void DeleteHistoryEntry();
  // needed: ESC, the relays and the spindle off first; then next runs.
  void OutputsOffThen(bool needed, std::function<void()> next);
  // A button that stands for a key (its table row by control name).
  void KeyButton(QPushButton* button);
  void StepZeroPoint(int step);
  // The buttons' and options' own handlers.
  void cmdAntastOnOff_Click();
  void cmdToolMeasure_Click();
  void cmdStromlosCAchse_Click();
  void cmdOKBefehl_Click();
  void cmdDelete_Click();
  void cmdRueckzug_Click();
  void optSpindleDir_Click();
  // optStepJump(index) was set or cleared: the jog step it stands for.
  void StepJumpToggled(int index, bool on);
  // timerZarn: a press latched since the last tick stops what runs.
  void timerZarn_Timer();
  // A key went down in the window; true when it was taken.
  bool KeyDown(QKeyEvent* event);
  bool KeyUp(QKeyEvent* event);
  void Dispatch(int16_t code, bool shift, bool alt, bool ctrl);
  // A held button (jog): pressed and released like a key.
  void HoldButton(QPushButton* button, int16_t code);
  // Every held key is let go: a running jog ends.
  void ReleaseHeldKeys();
  void SetControls(int16_t mode, bool enable);
  // The spindle, voltage and handwheel fields type their blocks.
  static std::string Fixed2(double v);
  void SpindleSwitched(bool on);
  void RelayClicked(int index);
  static bool SpindleCalibrationUsable();
  void SpindleRpmEntered();
  // index 0 the voltage itself, 1 the scaled value (x 25 / scale).
  void VoltageEntered(int index);
  // The position field's keys; true when the key was taken or dropped.
  bool SpindlePosKey(QKeyEvent* event);
  void HandwheelSwitched(bool on);
  // Holds or frees the pointer as the clip calls, the window and the
  // machine stand now; the activation's own clip and release.
  void UpdatePointerHold();
  void PointerActivationChanged(bool active);
  ScreenRect PointerRect() const;

  ZarnMachineThread& machine_;
  ZarnKeySnapshot& keys_;
  Surroundings around_;
  ManualJobRunner jobs_;
  int16_t heldCode_ = 0;
  std::vector<std::string> history_;
  ManualPollLatch pollLatch_;
  QObject* pollFilter_ = nullptr;
  std::unique_ptr<ScreenPointerConfiner> confiner_;
  bool clipAsked_ = false;
  bool pointerHeld_ = false;
  ScreenRect heldRect_;
};

// The Windows key code of a Qt key (0 when manual control knows none).
int16_t ManualKeyCodeOf(int qtKey, bool keypad);

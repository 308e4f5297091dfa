// What machine control needs from above: the manual-control window, the
// emergency-stop alert, the error reporter, the uploads around the
// connection, the window thread, the operator's answer and the key states.
// Each port has one installer, called from the composition root (tests
// install recorders); using a port nobody installed is a runtime error.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

// A position report as the manual-control window shows it. Positions are
// hundredths of a millimetre relative to the work zero point; the window
// decides which label shows what (a lathe swaps X and Z).
struct ZarnShownPosition {
  bool turning = false;
  bool hasX = false, hasY = false, hasZ = false, hasU = false, hasC = false;
  bool hasA = false;  // the measured A value or its blank
  double x = 0, y = 0;
  double z = 0;       // zero Z minus the machine Z
  double u = 0;       // already rounded to whole hundredths
  double c = 0;       // C angle in hundredths of a degree
  bool measuring = false;
  std::array<float, 3> measured{};  // encoder positions X, Y, Z
};

// What a coordinate label shows in place of a value it has not got.
inline constexpr const char* kZarnUnknownValueText = "---.--";

// The box kind of a connection whose position kept is not known to be the
// machine's (the line went while an axis moved): a reference run first.
constexpr int16_t kZarnBoxPositionUnknown = 9;

// The manual-control window frmZarnHandNeu and its displays. Called on the
// machine thread: an implementation posts to the window thread and never
// waits, but for a message box (ShowMachineErrorBox), which holds the machine
// thread until the operator has answered it or a stop comes.
class ManualControlView {
 public:
  virtual ~ManualControlView() = default;
  virtual bool IsVisible() { return false; }
  virtual bool IsEnabled() { return false; }
  // Caption or text of a control by its name ("lblXKoord", "sidbSpindlePos",
  // "sidbVoltage(0)", ...).
  virtual void SetControlText(const std::string& control, const std::string& text);
  // The tool tip of a control by its name.
  virtual void SetControlToolTip(const std::string& control, const std::string& text) {
    (void)control;
    (void)text;
  }
  // The coordinate labels; by default as texts of the labels they belong to.
  virtual void ShowZarnPosition(const ZarnShownPosition& position);
  // A position nobody knows (the line went while an axis moved): the
  // coordinate labels blank ("---.--"), as a spooled run shows them, until
  // the controller reports one.
  virtual void ShowZarnPositionUnknown();
  // Kind 5: the machine is not ready or not connected, under the title;
  // kZarnBoxPositionUnknown: the machine's position is not known.
  virtual void ShowMachineErrorBox(int16_t kind, int32_t value, const std::string& title);
  virtual void ShowMachineMessage(int16_t code);
  virtual void HideMachineMessage() {}
  virtual void DisableManualControls(int16_t mode);
  virtual void EnableManualControls(int16_t mode);
  virtual void ShowFeedRate() {}
  virtual void ShowTurningFeedRate(int16_t value);
  // The real feed in tenths, with one decimal, in lblRealFeed.
  virtual void ShowRealFeed(int16_t value);
  // The path speed of fine-feed controllers: Int(value x 100 + 0.5) / 1000.
  virtual void ShowRealFeedThreeDecimals(float value);
  virtual void ShowMachiningTime(int32_t seconds);
  // The running machining-time total starts again from total, and the label
  // shows no time yet (ShowMachiningTime with 0).
  virtual void RestartMachiningTime(double total);
  // The time of a run still going in the same label, hh:mm:ss, without
  // adding to the machining-time total (the run adds its seconds at its end).
  virtual void ShowRunningTime(int32_t seconds);
  virtual void ClearAsyncKeyStates() {}
  virtual void ClipCursorToManualWindow() {}
  virtual void ReleaseCursorClip() {}
  virtual void ResetCncEditorColour() {}
  // Unticks the eight relay check boxes (from code).
  virtual void SwitchOffAllZarnRelays() {}
  // Ticks or unticks relay check box index (0..7) from code, with its tool tip.
  virtual void SetRelayCheck(int16_t index, bool on, const std::string& toolTip) {
    (void)index;
    (void)on;
    (void)toolTip;
  }
  // Clears the spindle controls (newest generation).
  virtual void ResetZarnSpindleDisplay() {}
  // sidbSpindlePos visible and enabled, and its caption label Label3
  // ("Position :") enabled.
  virtual void ShowSpindlePositionField() {}
  // Forgets the speed and position last entered in sidbSpindleRPM and sidbSpindlePos.
  virtual void ClearSpindleFields() {}
  // Focus to the command line cboEingaben when it is visible and enabled.
  virtual void FocusCommandLine() {}
  // Unticks the handwheel check box chkSelWheel when it is ticked.
  virtual void UncheckHandwheel() {}
};
void InstallZarnManualView(ManualControlView* view);
ManualControlView& ZarnManualView();

// The emergency-stop alert frmAlert. ShowModal shows the caption and, on
// activation, runs RunZarnEmergencyStopAlertWait.
class EmergencyStopAlertView {
 public:
  virtual ~EmergencyStopAlertView() = default;
  virtual void ShowModal(const std::string& caption) = 0;
  virtual void Beep() {}
  // The controller stopped answering the hold's polls (or answers again).
  virtual void ShowNoAnswer(bool on) { (void)on; }
  // True when an operator decides whether a silent link is given up.
  virtual bool AsksOperator() { return false; }
  // Any thread: the operator chose "Verbindung trennen".
  virtual bool DisconnectRequested() { return false; }
};
void InstallZarnAlertView(EmergencyStopAlertView* view);
EmergencyStopAlertView& ZarnAlertView();

// Where the link hands a machine error to the user.
class ControllerErrorReporter {
 public:
  virtual ~ControllerErrorReporter() = default;
  virtual void ReportControllerError(int16_t& status) = 0;
  // The same for a run's error at a known place (where: "Technologie 1,
  // Satz 3 der Programmliste"), which the box names under the error.
  virtual void ReportControllerErrorAt(int16_t& status, const std::string& where) {
    (void)where;
    ReportControllerError(status);
  }
};
void InstallZarnErrorReporter(ControllerErrorReporter* reporter);
ControllerErrorReporter& ZarnErrorReporter();

// The uploads and queries the connection runs around its own commands:
// drive parameters, ramps, C axis, encoder counters and the machining time.
// The defaults have nothing to send yet.
class ZarnConnectionUploads {
 public:
  virtual ~ZarnConnectionUploads() = default;
  virtual void UploadZarnAxisConfig(int16_t& err) { err = 0; }
  virtual void QueryZarnCAxis(int16_t& err) { err = 0; }
  virtual void SendZarnBitMask239(int16_t value, int16_t& err);
  virtual void UploadZarnRampTable(int16_t level, int16_t& err);
  virtual void UploadZarnCAxisServo(int16_t& err) { err = 0; }
  virtual void UploadZarnEndSwitches(int16_t& err) { err = 0; }
  virtual void UploadZarnEndLevels(int16_t& err) { err = 0; }
  virtual void UploadZarnMeasureSystem(int16_t& err) { err = 0; }
  virtual void UploadZarnHighPowerCAxisType(int16_t& err) { err = 0; }
  virtual void PresetZarnEncoderCounters(int16_t& err) { err = 0; }
  virtual void ClearZarnMachiningTime(int16_t& err);
  virtual void ResetZarnCAxisServo(int16_t& err) { err = 0; }
};
void InstallZarnConnectionUploads(ZarnConnectionUploads* uploads);
ZarnConnectionUploads& ZarnUploads();

// The direct moves of the machine cycles, which the move output fills: a
// linear move that waits for its completion, and the play compensation in
// front of a direct move. The defaults have no move output: a move reports
// 18 (function missing); the compensation remembers the directions and
// reports 18 only when it would have to move.
class ZarnMoveOutput {
 public:
  virtual ~ZarnMoveOutput() = default;
  // Axis mask 1 X, 2 Y, 4 Z, 8 U; relative 0: targets relative to the work
  // zero; atFeed 0 rapid, 1 programmed feed; targets in 1/100 mm.
  virtual void StreamZarnMove(int16_t axisMask, int16_t relative, int16_t atFeed, int32_t x, int32_t y,
                              int32_t z, int32_t u, int16_t& status);
  // Direction flags -1 negative, 0 positive.
  virtual void SendZarnBacklashMove(int16_t axisMask, int16_t xNegative, int16_t yNegative,
                                    int16_t zNegative, int16_t& err);
};
void InstallZarnMoveOutput(ZarnMoveOutput* output);
ZarnMoveOutput& ZarnMoves();

// The window thread: a call posted here runs there later, in order; Post
// never waits.
class ZarnWindowThread {
 public:
  virtual ~ZarnWindowThread() = default;
  virtual void Post(std::function<void()> call) = 0;
  // True on the window thread itself.
  virtual bool IsCurrent() = 0;
  // A call the machine thread waits for (a question, a box): what it opens
  // is the machine thread's, which CloseQuestions closes.
  virtual void PostQuestion(std::function<void()> call) { Post(std::move(call)); }
  // Any thread: the boxes the questions posted opened are closed (nobody
  // waits for their answer any more).
  virtual void CloseQuestions() {}
};
void InstallZarnWindowThread(ZarnWindowThread* thread);
ZarnWindowThread& ZarnWindow();

// A question to the operator (a message box with buttons), answered on the
// window thread; the answer is the pressed button's number. It is asked as a
// job box alone (machine/job_boxes.h), whose row gives its title and buttons.
enum class ZarnJobBox : uint8_t;
class ZarnOperatorQuestion {
 public:
  virtual ~ZarnOperatorQuestion() = default;
  virtual int16_t Ask(ZarnJobBox box, const std::string& prompt) = 0;
};
void InstallZarnOperatorQuestion(ZarnOperatorQuestion* question);
ZarnOperatorQuestion& ZarnQuestion();

// Key states as the window thread last saw them; read on the machine thread.
class ZarnKeyStates {
 public:
  virtual ~ZarnKeyStates() = default;
  virtual bool IsKeyDown(int key) = 0;
};
void InstallZarnKeyStates(ZarnKeyStates* keys);
ZarnKeyStates& ZarnKeys();

// The CNC editor and the status panels as the DIN interpreter sees them. The
// interpreter compiles a snapshot of the editor's text; what it shows (the
// line it stands on, the prompt, the text a G23 include appends) goes here.
// Called on the compiling thread: an implementation posts to the window thread.
class ZarnCncEditor {
 public:
  virtual ~ZarnCncEditor() = default;
  // Selects editor line (from 1); shown while the interpreter's view is shown.
  virtual void SelectCncLine(int32_t line) = 0;
  // The selection hidden (while compiling) or shown.
  virtual void ShowCncSelection(bool shown) = 0;
  // Appends text to the end of the editor text (no line break put between).
  virtual void AppendCncText(const std::string& text) = 0;
  // The prompt panel (801): its text and a new one.
  virtual std::string StatusPromptText() = 0;
  virtual void ShowStatusPrompt(const std::string& text) = 0;
  // The information panel (802) on or off.
  virtual void ShowInfoPanel(bool on) = 0;
  // While a program file is read into the editor: the hourglass and the
  // progress window "Laden CNC" (Begin), its bar in percent, and the main
  // window back with the normal pointer (End). Without a window, nothing.
  virtual void BeginCncLoad() {}
  virtual void ShowCncLoadPercent(int16_t percent) { (void)percent; }
  virtual void EndCncLoad() {}
};
void InstallZarnCncEditor(ZarnCncEditor* editor);
ZarnCncEditor& ZarnEditor();

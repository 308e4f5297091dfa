// The manual-control command dispatcher: every key of the manual-control
// window and every command button ends here with its key code and the
// Shift, Alt and Ctrl states. Idle, a key starts one machine job (a typed
// block, a jog, a stop) or opens a window; while a job runs (the busy
// regime) keys only answer the job's waits or ask it to stop. Runs on the
// window thread.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

// What a key means; the table of ManualActionOf.
enum class ManualAction {
  kNothing,
  kPass,              // the character goes on to the focused control
  // idle regime
  kZeroPointTable,    // Tab
  kEscape,            // Esc: abandon the interrupted run, or leave manual control
  kJog,
  kHandwheelStop,
  kSetZeroHere,       // Ctrl+End: G54
  kMoveToZero,        // End: G74
  kReferenceZXY,      // Ctrl+Home with capability 0x20
  kReference,         // Home: G76
  kTeachIn,           // Insert
  kUnclamp,           // Delete: G77
  kRun,               // Alt+A
  kAbsolute,          // A: G90
  kRelative,          // R: G91
  kContinueRun,       // Ctrl+F
  kZeroAxisXY,        // Ctrl+X, Ctrl+Y
  kZeroAxisZU,        // Ctrl+Z, Ctrl+U
  kToolMeasureWindow, // Alt+X, Alt+Z on a lathe in the tool-measuring mode
  kRelayToggle,       // Ctrl+F1..F6, Ctrl+F8
  kCAxisTestWindow,   // Alt+F1..F6
  kServiceWindow,     // Shift+Alt+F1..F6
  kSpindleRelay,      // Ctrl+F7
  kShowInputs,        // F8: M1000
  kDispenseWindow,    // Shift+F8
  kEncoderWindow,     // Shift+Ctrl+F8
  kEncoderIdleWindow, // Shift+Alt+F8
  kDigitiseContinue,  // F9 with depth control
  kDigitiseChoose,    // F10 with depth control
  kScribe,            // F11, button 300
  kToolLength,        // F12, button 191
  kStop,              // any key the table does not know
  // busy regime
  kRunModeAnswer,     // F5..F8 answer a test-mode run
  kReturnAnswer,      // Return answers a wait for Return
  kStopRequest,       // the running job is asked to stop
  kLinkAbort,         // the link is stopped at once (a jog, a run-mode wait)
  kEndJog,            // another jog key ends the running jog
};

// The state a key's meaning depends on.
struct ManualKeyContext {
  bool busy = false;            // gManualBusy
  bool jogging = false;         // gZarnJogKey
  bool testModeRun = false;     // busy and gTestMode
  bool stepTimed = false;
  bool waitingRunModeKey = false;
  bool waitingReturn = false;
  bool handwheel = false;       // capability 0x2000 and gHandwheelActive
  bool programPaused = false;
  bool lathe = false;
  bool toolChangerOrFixed = false;
  bool toolMeasureMode = false;
  bool capability20 = false;
  bool depthControl = false;
  bool spindleAxisOn = false;
  bool cAxisPresent = false;
  bool measuringSystem = false;
};
ManualKeyContext CurrentManualKeyContext();
ManualAction ManualActionOf(int16_t key, bool shift, bool alt, bool ctrl, const ManualKeyContext& c);

// The dispatcher. key may be set to 0 (swallowed); the result tells the
// window whether the key goes on to the focused control (kPass).
ManualAction HandleManualControlCommand(int16_t& key, int16_t shift, int16_t alt, int16_t ctrl);

// Starts a typed block as a machine job (teach: gTeachInRecordNext); then
// runs on the window thread after it, with the block's error.
bool StartManualBlock(const std::string& block, int16_t teach, std::function<void(int16_t)> then = {});

// The run command (Alt+A): compile or link, the start check, the run.
void RunManualProgramCommand();
// From the start check on (also where a repetition begins): the copies
// warning, the start check and, unless cancelled, the run.
void StartCheckedProgramRun(int16_t mode);
// After a run that went to its end: "Programm wiederholen?"; Yes runs it
// again from the copies warning and the start check (which "/A" answers
// itself), No ends the command and under "/A" leaves manual control.
void AskToRepeatProgramRun(int16_t mode);
// Starts the run of the compiled or linked list as a machine job (withZ -1
// with the Z moves, 0 without; mode the main window's mode): the spooled
// run when the controller and the settings allow it, else the direct run in
// the step mode of the settings window's test mode (gTestMode).
void StartProgramRun(int16_t withZ, int16_t mode);
// Out ok -1 when every used technology on a visible layer has the machine's
// machining unit (also when none is compared), 0 on the first that differs.
void CheckMachiningUnitMatch(int16_t& ok);

// Leaving manual control (cmdOK): outputs off, settings saved, window hidden.
void CloseManualControl();

// The lathe tool-measure switch (cmdToolMeasure). Only on a lathe with a
// tool changer or tool correction memory; there it turns gToolMeasuring on
// (caption, the warning not to move the measured axis) or off (the active
// tool applied again as a machine job). False when nothing changed.
bool ToggleToolMeasuring();
// Run, continue and leaving end the mode and restore the caption.
class ManualControlHost;
void EndToolMeasuring(ManualControlHost& host);

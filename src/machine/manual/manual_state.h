// The state manual control shares while the machine is driven from the
// manual-control window: busy, wait and pause flags, the modal values of
// typed blocks, the jog tables and the reference position of relative
// output. Values the link or the settings already keep are used under
// their own names (gZarnJogKey, gZarnFeed, gWorkZeroX ...). Flags are -1
// for true and 0 for false. ResetManualControlState puts everything back.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <string>

// -1 while a machine job started from the window runs (window thread writes).
inline std::atomic<int16_t> gManualBusy{0};
// Modal values of typed blocks and runs.
inline int16_t gRelativeMode = 0;        // -1 G91, 0 G90
inline int16_t gTeachInRecordNext = 0;   // -1: the next block is also taught in
inline std::string gMdiCommandText;      // the block handed to ExecuteManualNcBlock
inline int16_t gSpindleValueS = 5;       // S of typed blocks, 0..gSpindleValueMax
inline int16_t gSpindleValueSent = 0;
inline int16_t gSpindleValueMax = 25;    // the analogue output's full scale
inline int16_t gUnitsPerMm = 100;        // internal units per millimetre of typed words
// The key pressed last: the window's key handlers keep it, a typed block's
// end on the machine thread clears it.
inline std::atomic<int16_t> gLastKeyDown{0};
// The key let go last and the X server's time of its release (ms): a key
// held down repeats as a release and a press of one time, which can reach
// the window apart on a loaded machine, unmarked as a repeat.
inline int16_t gLastKeyUpCode = 0;
inline uint64_t gLastKeyUpTime = 0;
inline int16_t gCAxisNeedsReference = 0; // 1 until the C axis has been referenced
// The C axis run as a spindle by M03/M04 C.. S..: direction (0 M03, 1 M04)
// and speed (S x 100).
inline int16_t gCSpindleDirection = 0;
inline int32_t gCSpindleSpeed = 0;
// Reference position of relative output: the last zero point set (1/100 mm).
inline int32_t gLastPosX = 0, gLastPosY = 0, gLastPosZ = 0, gLastPosU = 0;
// Jog: speed value per level (index 0 unused), the level last sent, the step
// choice (0 continuous, 1..3 the distance gJogSteps[index]) and the guard.
inline std::array<int16_t, 6> gJogSpeedTable{0, 2, 4, 16, 64, 125};
inline int16_t gJogSpeedLevelSent = 0;
inline int16_t gJogStepIndex = 0;
inline int16_t gJogKeyBusy = 0;
// Set by the window thread when a running jog must end (another key, the
// window lost its focus); the jog job sees it at once.
inline std::atomic<bool> gJogEndRequested{false};
// Waits of a run and their answers (written by the dispatcher).
inline std::atomic<int16_t> gWaitingForRunModeKey{0};
inline std::atomic<int16_t> gRunModeKey{0};      // -63 F5 .. -66 F8, 0 none
inline std::atomic<int16_t> gWaitingForReturn{0};
inline std::atomic<int16_t> gPauseAnswer{0};     // -1 Return, 1 continue, 2 abandon
inline std::atomic<int16_t> gStepTimed{0};     // the step mode timed (machine thread), read by the window's key poll
inline int16_t gStepMode = 0;
inline std::atomic<int16_t> gProgramPaused{0};   // the run's pause (machine thread) read by the window
inline int16_t gManualPauseCode = 0;
inline int16_t gAbortGuard = 0;
// The window: set up (1) or left (0), handwheel mode, probe on (its
// activity is the core's gManualWindowActive, which the error reporter reads).
inline int16_t gManualControlOpen = 0;
inline std::atomic<int16_t> gHandwheelActive{0};    // set on the window, read by typed blocks' moves
inline int16_t gProbeOn = 0;
inline int16_t gToolMeasureAxis = 0;
// -1 while the lathe tool-measure mode is on (cmdToolMeasure): Alt+X and
// Alt+Z measure, and a tool change only records the number. Run, continue
// and leaving manual control end it; the setting gToolMeasureMode (the
// method) is a different thing.
inline int16_t gToolMeasuring = 0;
// -1 while the manual-control window has asked for the pointer clip: set at
// its activation, cleared at its deactivation, so the next activation asks
// again.
inline int16_t gManualCursorClipped = 0;
// Machining seconds while manual control is open, and the total last saved.
inline double gMachiningTimeTotal = 0;

// The start values of the manual-control state (window set-up, program start).
void InitManualControlDefaults();
// The modal values of typed blocks and runs.
void InitMachineRunDefaults();
// Everything above back as at program start (tests).
void ResetManualControlState();
// The check value stored beside the machining-time total, so that a counter
// edited by hand shows: the total as a 32-bit number (whole seconds,
// wrapping at 2^32) with its four bytes shuffled and mixed, as an unsigned
// 32-bit value. Nothing reads it back.
double ComputeMachiningTimeVerifyValue(double total);

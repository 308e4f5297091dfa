// The state of a program run on the machine: the run flags manual control
// reads (run active, step mode, the repeats), the modal values the command
// dispatch keeps between records, and RunContext, the run's own frame.
// Machine units are 1/100 mm times the unit scale gStepFactor; Z grows
// downward. Flags are -1 for true and 0 for false.
#pragma once
#include <array>
#include <cstdint>
#include <string>

// ---- Run flags shared with manual control --------------------------------------
inline int16_t gRunActive = 0;          // -1 from the start of a run to the end of its closing
inline int16_t gRunMessageActive = 0;   // -1 while the run's message frame is up
// The step mode (gStepMode) and the pause code (gManualPauseCode) are
// manual control's (machine/manual/manual_state.h).
// 2 while the program list is the CNC editor's and its window shows it, 1 a
// drawing, else 0: taken by the run command when it starts the run.
inline int16_t gRunMainWindowMode = 0;
// The analogue output value of the run (0..255) and the output byte and
// analogue value kept over an interruption.
inline int16_t gZarnAnalogValue = 0;
inline int16_t gSavedAnalogValue = 0;
// The C axis run as a spindle by the program: direction (0 M03, 1 M04) and
// speed (1/100 rpm); restarted after an interruption.
inline int16_t gCAxisSpindleDir = 0;
inline int32_t gCAxisSpindleSpeed = 0;
// Feed kept when the link was stopped (tenths of a mm per second).
inline float gZarnFeedAtAbort = 5;
// Accumulated Z zero shift of the program list (a zero-point record 54
// outside the editor's programs takes its Z shift off it).
inline int32_t gProgramZShift = 0;
// Z of record 1 of a linked program (its Z shift).
inline int32_t gListZShift = 0;

// ---- Modal values of the dispatch ------------------------------------------------
// Reset at each part start (ResetRunModalValues); the feed and the point
// cycle keep their values from before the run.
inline int16_t gProbeActive = 0;        // M71 (probe on) .. M70

constexpr int kRunStackDepth = 15;      // nested calls and loops

// One point file of the probing records 116 and 117.
struct RunPointFile {
  int16_t state = 0;       // 0 none yet, 1 open, 2 probing without file
  int16_t format = 0;      // commandParam of the record that opened it
  int32_t referenceZ = 0;  // probed Z of the first point (machine units)
  std::string path;
  std::string text;        // the lines written so far (written out at each point)
};

// The run's own frame.
struct RunContext {
  int32_t recordIndex = 0;
  int16_t execute = -1;          // machine actions of records run only while set
  int16_t resumeSearch = 0;
  int32_t resumeIndex = 2;       // also the last record that started a machining cycle
  int16_t savedExecute = -1;
  int32_t shownLine = 0;
  int32_t shownElement = 0;
  int16_t callDepth = 0;
  std::array<int32_t, kRunStackDepth + 1> callReturn{};
  int16_t loopDepth = 0;
  std::array<int32_t, kRunStackDepth + 1> loopStart{};
  std::array<int32_t, kRunStackDepth + 1> loopCount{};
  int32_t lastLine = 0;
  int32_t highlightLine = 0;     // the editor line painted as current, 0 none
  int32_t startX = 0, startY = 0, startZ = 0, startU = 0;
  // The same start of X, Y and Z as the controller counts it (its steps),
  // where the generation reports them: the way back after a halt ends there.
  std::array<int32_t, 3> startSteps{};
  float unitsPerMm = 100;
  float startFeed = 5;
  int64_t startTick = 0;
  int32_t savedZeroX = 0, savedZeroY = 0;
  int32_t rowZeroY = 0, colZeroX = 0;
  int16_t protocolStarted = 0;
  std::string protocolPrefix;
  std::string protocolText;
  std::array<RunPointFile, 2> pointFiles{};  // 0: record 116, 1: record 117
  // Depth blocks, park position and U repeats.
  int32_t blockStartIndex = 0;
  int32_t blockSafeZ = 0, blockApproachZ = 0, blockTargetZ = 0, blockStepZ = 0;
  int32_t blockDepth = 0, blockPrevDepth = 0;
  int16_t blockRetract = 0;
  int32_t blockX = 0, blockY = 0;
  int16_t zeroZShifted = 0;
  int32_t savedZeroZ = 0;
  int16_t parkSet = 0;
  int32_t parkLine = 0, parkX = 0, parkY = 0, parkZ = 0, parkU = 0;
  int32_t uRepeatIndex = 0, uRepeatCount = 0, uRepeatPos = 0, uRepeatStep = 0;
  int16_t measureChanged = 0;
  int16_t keptMeasureActive = 0;
  int16_t keptMeasureAxes = 0;
  int32_t caret = 0;
  // What a stop's resume brings back as it was at the interrupted record:
  // the last record that ran to its end before the stop, the output byte
  // then in force, and up to which record a record whose state is in force
  // is passed on the way back to the interrupted one (-1: none).
  int32_t lastRun = -1;
  int16_t outputsInForce = 255;
  int32_t inForceUpTo = -1;
  // The work zero (X, Y, Z, U) the part started with: record 1's position
  // is in it, whatever zero shift the interrupted block made.
  std::array<int32_t, 4> partZero{};
  // On a lathe, whether the tool works inside a bore, as its motions show:
  // it went in along the turning axis after an infeed outwards and has not
  // come back out past the X it went in from (the bore's mouth, machine
  // units). A stop's way out leaves the bore along the turning axis before
  // the cross slide goes out, and its way back comes in so. The cross
  // slide's Z counts outwards from the turning axis in the negative sense.
  struct BoreWay {
    bool inBore = false;
    bool lastInfeedOutwards = false;
    bool lastAlongWasCut = false;  // the last motion along the axis cut towards the chuck
    int32_t mouthX = 0;
    int32_t fromX = 0, fromZ = 0;  // where the record under way began
  } bore;
  // Set by the program end (99 without a call): the part is over.
  bool partEnded = false;
  // F6 passed a record of a DIN program without dispatch.
  bool passRecord = false;
};

// Everything above back as at program start (tests).
void ResetRunState();

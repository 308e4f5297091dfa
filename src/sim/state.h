// State of the table simulation: the view set-up, the simulated machine, the
// translator's modal values and the run. Positions are table units
// (gStepFactor per 1/100 mm) from the table origin, Z counted downwards.
// The simulation keeps its own copies of everything a machine run also has
// (zero point, Z question, abort flag): it never writes the machine's.
// The "Simulation" settings section itself (gSimZeroPoint = the simulation
// zero point X, Y, Z in 1/100 mm, gSimStepDelayMs) is read and written with
// the other settings in startup/state.h.
#pragma once
#include <array>
#include <atomic>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

// gSimRecord3D and gSimDinOutput, which the menu sets, are the main window's.
#include "drawing/mainwindow/state.h"

// ---- Views (0 = PictureYX top, 1 = PictureYZ side, 2 = PictureZX front) ----
inline int16_t gSimPicXMin = 0, gSimPicXMax = 0, gSimPicYMin = 0, gSimPicYMax = 0;
inline int16_t gSimPicZMin = 0, gSimPicZMax = 0;
inline int16_t gSimPicYZWidth = 0;                  // ScaleWidth of PictureYZ
inline int32_t gSimTableXMin = 0, gSimTableXMax = 0, gSimTableYMin = 0, gSimTableYMax = 0;
inline int32_t gSimTableZMin = 0, gSimTableZMax = 0;
inline float gSimScaleXY = 1;                       // pixels per table unit, X and Y
inline float gSimScaleZ = 1;                        // pixels per table unit, Z
inline int16_t gSimStepsPerPixel = 1;
inline int32_t gSimOffsetX = 0, gSimOffsetY = 0, gSimOffsetZ = 0;
inline int16_t gSimZeroPixelX = 0, gSimZeroPixelY = 0, gSimZeroPixelZ = 0;
inline int16_t gSimToolPxX = 0, gSimToolPxY = 0, gSimToolPxZ = 0;
inline int16_t gSimToolRadiusPx = 0;
inline int32_t gSimBackColor = 0;
inline int32_t gSimColorAir = 0, gSimColorMarker = 0, gSimPathColour = 0;

// ---- The simulated machine --------------------------------------------------
inline int32_t gSimPosX = 0, gSimPosY = 0, gSimPosZ = 0, gSimPosU = 0;
inline int32_t gSimZeroX = 0, gSimZeroY = 0, gSimZeroZ = 0, gSimZeroU = 0;
inline int32_t gSimRelX = 0, gSimRelY = 0, gSimRelZ = 0, gSimRelU = 0;
inline int32_t gSimCurrentZeroX = 0, gSimCurrentZeroY = 0, gSimCurrentZeroZ = 0;
inline int16_t gSimRelays = 255;                    // bit n clear: relay n + 1 on
inline int16_t gSimStopRelays = 255;
inline int16_t gSimAnalogOut = 0, gSimAnalogLevel = 0, gSimStopAnalogOut = 0;
inline float gSimFeed = 5;
// The time the machine takes for the run so far, in seconds: the moves at
// the speeds the run would give them, and the waits ("Zeitaufwand").
inline double gSimRunSeconds = 0;
inline int16_t gSimRelative = 0;                    // -1 after G91
inline int16_t gSimMotionMode = 0;                  // bits 0-1: 1 travel, 2 working
inline int16_t gSimSpindleOn = 0;
inline int16_t gSimWithZAxis = -1;                  // 0 after "Mit Z-Achse ?" answered No
inline int16_t gSimAbortRequested = 0;              // -1 once the run is to stop
inline int32_t gSimSafeZ = 0;

// Shown values of the position display (relative X, Y, Z, U and the feed).
struct SimShownPosition {
  int32_t x = INT32_MIN, y = INT32_MIN, z = INT32_MIN, u = INT32_MIN;
  float feed = -1;
};
inline SimShownPosition gSimShownPos;

// ---- Modal values the translator takes over ----------------------------------
inline int16_t gSimTextFont = 0, gSimTextSize = 20;
inline float gSimTextAngle = 0, gSimTextSlant = 0;
inline int32_t gSimTextDepth = 0, gSimTextInfeed = 0, gSimTextClearance = 200, gSimTextHeight = 100;
inline int16_t gSimCycleKind = 0;
inline int32_t gSimCycleDepth = 0, gSimCycleClearance = 100, gSimCycleInfeed = 0;
inline int32_t gSimCycleSizeX = 0, gSimCycleSizeY = 0, gSimCycleToolRadius = 0, gSimCycleZOffset = 100;
inline int32_t gSimCycleApproachZ = 0, gSimCyclePeckStep = 0;
inline int16_t gSimMillingDirection = 1;
inline float gSimCycleAngle = 0;
inline int32_t gSimIntervalOnTime = 1, gSimIntervalOffTime = 90;
inline int16_t gSimIntervalMask = 0, gSimIntervalPhase = 0;
inline int16_t gSimDispenseOn = 0, gSimDispenseMask = 0, gSimDispenseOnPause = 0;
inline int16_t gSimSuckBackOn = 0, gSimSuckBackMask = 0, gSimSuckBackPause = 0, gSimSuckBackPulse = 0;
inline int32_t gSimSuckBackLift = 0;
inline int16_t gSimHelixOn = 0, gSimHelixPercent = 100;
inline int32_t gSimCycleLastZ = 0;                  // gSimPosZ after the last G79
inline int32_t gSimCycleRetract = 0;                // retract per peck of the turning cycle
inline int32_t gSimPassDepth = 0;                   // current peck position / G81 feed length / pass depth
// The machining-record cycles: the depth step of the running cycle and the
// height above the zero down to which the tool comes at rapid traverse.
inline int32_t gSimPassInfeed = 0, gSimApproachHeight = 0;
// The rectangular pocket's half width, stepover and current ring.
inline int32_t gSimPocketHalfWidth = 0, gSimPocketStepover = 0, gSimPocketRing = 0;
inline int32_t gSimIntervalDue = 0;                 // tick (ms) of the next interval toggle
inline int16_t gSimAnalogShown = 0;                 // analogue value the SPG label shows
// The simulation's own stepping values of the arc interpolation (travel per
// step along X, Y, Z, U): the program list's steps at the run start, 1.0
// while a record handler steps its own arcs in table units.
inline std::array<float, 4> gSimAxisResolution{1, 1, 1, 1};

// ---- The run -----------------------------------------------------------------
inline int16_t gRunTestMode = 0;                    // test run: a wait before every part
inline int16_t gRunStepMode = 0;                    // step mode inside a test run
inline int16_t gSimOperatorChoice = 0;
inline int16_t gSimRunActive = 0;
// -1 while a run-mode wait polls; read by the window's mouse stop.
inline std::atomic<int16_t> gSimAwaitingRunMode{0};
inline int32_t gSimErrorLine = 0;                   // offset 0 of the record an error stopped at
// Index in the program list of that record, -1 when the error came after the list (the park move).
inline int32_t gSimErrorIndex = -1;
// The CNC editor's lines while it is the source (for the command frame).
inline std::vector<std::string> gSimCncLines;

// While set (golden tests), the moves, waits and relay changes append one
// readable line each.
inline std::vector<std::string>* gSimTraceLog = nullptr;
// Set over the spindle-coupled pass of a turned thread: the trace writes it
// as "G33", and its time is the lead steps at the spindle's pace.
inline bool gSimCoupledMove = false;
inline int32_t gSimCoupledLead = 0;  // lead steps of that pass
// The spindle-axis speed (rpm) the list last set for the run to send, 0
// while it sets none or has stopped it; the pace of a coupled pass.
inline int16_t gSimSpindleAxisSpeed = 0;
void SimTrace(const std::string& line);

void ResetSimState();

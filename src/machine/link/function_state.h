// Global state of the machine functions: uploads, ramps, outputs, C axis,
// encoders, scribing and the move builders' run values.
// ResetMachineFunctionState (and ResetMachineState) reset it.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

// ---- Machine functions: uploads, ramps, outputs, C axis, encoders ----------
// Speed-level tables of the newest generation, built by the ramp upload:
// step frequency (steps per second, multiples of 10), timer divider and the
// steps run at each level while ramping; indices 0..gZarnLevelLast.
inline std::vector<int32_t> gZarnLevelSpeeds;
inline std::vector<int32_t> gZarnLevelDividers;
inline std::vector<int16_t> gZarnLevelSteps;
// The link ms one step takes at each level (1000 over its speed; 0 for a
// level without speed), so that a block's time is one multiplication.
inline std::vector<double> gZarnLevelMsPerStep;
inline int16_t gZarnLevelLast = 0;
inline int16_t gZarnLevelTime = 0;       // ms per level of the last upload
// C axis: hardware of command 247 (0 high-power, 1 normal, 2 none), the tooth
// pairs in use (normal, high-power), steps per C revolution, servo timings.
inline int16_t gZarnCAxisType = 0;
inline std::array<std::array<int16_t, 2>, 2> gZarnCAxisGear{{{40, 18}, {40, 18}}};
inline std::array<int16_t, 2> gZarnCAxisStepsPerRev{};
inline std::array<int16_t, 3> gZarnCAxisServoValues{};
inline int16_t gZarnCAxisEnabled = 0;
// Measuring-system limits per axis X, Y, Z (counts and steps).
inline std::array<int16_t, 3> gZarnMeasureToleranceCounts{};
inline std::array<int16_t, 3> gZarnMeasureMaxMovingCounts{};
inline std::array<double, 3> gZarnMeasureControlSteps{};
inline std::array<double, 3> gZarnMeasureIntervalSteps{};
inline std::array<uint8_t, 6> gZarnHandwheelBytes{};
// Relay display of the manual window (-1 on) and its change mark. The relays
// are switched by the machine thread's jobs and shown, and set back when
// manual control opens, on the window thread.
inline std::array<std::atomic<int16_t>, 8> gZarnRelayStates{};  // shared
// Every relay shown off.
inline void ClearZarnRelayStates() {
  for (std::atomic<int16_t>& r : gZarnRelayStates) r = 0;
}
// The relays as shown, relay n at index n-1.
inline std::array<int16_t, 8> ZarnRelayStates() {
  std::array<int16_t, 8> states{};
  for (size_t i = 0; i < states.size(); ++i) states[i] = gZarnRelayStates[i];
  return states;
}
inline int16_t gZarnRelayCaptionChanged = 0;
inline int16_t gZarnSpindleAxisDirection = 0;
// Spindle drive (C axis as spindle): direction, start speed in 1/100 rpm.
inline int16_t gZarnSpindleDriveDir = 0;
inline int32_t gZarnSpindleStartRpm = 0;
// Values of command 53, set by the direct run before each send.
inline int16_t gZarnCode53Start = 90;
inline int16_t gZarnCode53Width = 1;
// Start speed the approach moves pass to the ramp planner.
inline int32_t gZarnRampStartSpeed = 0;
// The rate (steps a second) of the motion the controller runs, as the host
// sent it: what a stop brakes from. 0 none runs; -1 not known (the highest
// feed bounds the braking then). The declared rate is that of the motion
// about to be sent, which its wait takes (-1 none declared).
inline int32_t gZarnMotionRate = -1;
inline int32_t gZarnDeclaredMotionRate = -1;
// Position reports applied since the program started: tells a caller
// whether an exchange brought one.
inline uint32_t gZarnPositionReportsRead = 0;
// The scribing stroke the scribing windows fill: start X, start Y, end X,
// end Y, depth (1/100 mm, relative to the work zero).
inline std::array<int32_t, 5> gZarnScribeStroke{};
// Run values of the move builders: -1 while the run includes Z; the last
// direction of X, Y, Z (-1 negative, 0 positive) for the play compensation.
inline int16_t gZarnWithZAxis = -1;
inline std::array<int16_t, 3> gZarnLastAxisDirection{};
void ResetMachineFunctionState();

// Probe moves: one axis runs at the start feed (scaled by the speed
// factors) until a probe or sensor input switches, then the controller
// reports where. Five Z moves, the X/Y move, the two Z probings built on
// them, the absolute Z move that ends a probing, and the stepping of
// surface digitising. Machine Z counts downward; 1/100 mm unless noted.
// Machine thread; a stop ends the running move through the link abort.
#pragma once
#include <cstdint>

// ResetMachineState (machine/state.h) puts the mode back as at program start.
// -1 while a digitising run probes: the Z move down then stops at the work
// zero or the travel end.
inline int16_t gDigitisingMode = 0;

void ProbeRaiseZInputA(int16_t& err);
void ProbeRaiseZInputB(int16_t& err);
void ProbeLowerZInputA(int16_t& err);
void ProbeLowerZInputB(int16_t& err);
void ProbeLowerZToToolSensor(int16_t& err);
// axes 1 X or 2 Y (both or none: true at once, nothing sent); x, y work
// coordinates or distances. True when the move reached its target; false
// when the probe stopped it early (or with err 1 / 2 outside the travel).
bool ProbeMoveXY(int16_t axes, bool relative, int32_t x, int32_t y, int16_t& err);
// Z to a machine Z at the start feed; 4 outside 0..travel.
void MoveZToMachineZ(int32_t& target, int16_t& err);
// outZ machine Z after the probing, outRel its height over the work zero.
void ProbeZContactTwoPass(int32_t& outZ, int32_t& outRel, bool& done, int16_t& err);
void ProbeZContactPoint(int32_t& outZ, int32_t& outRel, int16_t& err);
void LiftProbeClear(int32_t maxLift, int32_t safety, int16_t& err);
bool ProbeStepXWithLift(int32_t target, int32_t& lift, int32_t maxLift, int32_t safety, int16_t& err);
bool ProbeStepYWithLift(int32_t target, int32_t& lift, int32_t maxLift, int32_t safety, int16_t& err);

// The speed values of the Z moves and of the X/Y move (at least 1).
int16_t ProbeZSpeed();
int16_t ProbeXYSpeed();

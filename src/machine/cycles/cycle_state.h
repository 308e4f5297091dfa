// Global state of the move output, the tool outputs and the milling cycles.
// ResetMoveOutputState, ResetCycleState (and ResetMachineState) reset it.
#pragma once
#include <cstdint>

// ---- Move output and tool outputs of the cycles ------------------------------
// Rapid setting of the oldest generation (the manual-control default).
inline int16_t gZarnRapidSetting = 500;
// Interval output: the outputs it pulses (bit n output n+1, as in
// gZarnOutputFlags). Its state and phase are gZarnCycleOutputState and
// gZarnToolOutputState, its off and on times gZarnCode53Start and
// gZarnCode53Width.
inline int16_t gZarnIntervalMask = 0;
// Dosing output of record 314: -1 once configured; outputs, waits in ticks
// of 55 ms, options (bit 0 suck-back), the suck-back outputs and duration,
// and the retract height (machine units above the work zero, 0 none).
inline int16_t gDosingMode = 0;
inline int16_t gDosingRelayMask = 0;
inline int16_t gDosingWait = 0;
inline int16_t gDosingOptions = 0;
inline int16_t gDosingOffWait = 0;
inline int16_t gSuckBackRelayMask = 0;
inline int16_t gSuckBackDuration = 0;
inline int32_t gSuckBackRetract = 0;
// -1 while typed tool-change moves take their values as distances.
inline int16_t gToolProgramRelative = 0;
void ResetMoveOutputState();

// ---- Working values of the milling cycles -----------------------------------
// Machine units; depths positive downward. Each cycle sets what it uses at
// its start and leaves the values of its last pass.
inline int32_t gCycleCurrentDepth = 0;    // depth reached by the running cycle
inline int32_t gCycleApproachHeight = 0;  // height above the work zero reached in rapid before feeding in
inline int32_t gCycleStepover = 0;        // distance between neighbouring clearing paths
inline int32_t gCyclePassInfeed = 0;      // depth per pass (the whole depth while dosing)
inline int32_t gCyclePocketInset = 0;     // rectangular pocket: inset of its middle line
inline int32_t gCycleRingInset = 0;       // rectangular pocket: inset of the ring being cut
// Centre about which the rotated cycles turn their points.
inline int32_t gRotationCentreX = 0;
inline int32_t gRotationCentreY = 0;
// Helical entry of the pocket cycles: wanted (non-zero), and its radius in
// percent of the tool radius. Set per technology, by the linker while it
// links and by the run from the technology records.
inline int16_t gCurrentHelixOn = 0;
inline int16_t gCurrentHelixPercent = 0;
void ResetCycleState();

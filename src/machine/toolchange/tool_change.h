// Tool change: with the tool changer of a milling machine through the
// routines of the tool-change program, with the turret of a lathe on the U
// axis, or by hand with the tool correction memory (no machine move, the
// zero point follows the tool's length). Tools 0 (none) to 20; the current
// tool is gActiveTool, its size gActiveToolSize. Machine thread.
#pragma once
#include <cstdint>

#include "machine/settings_names.h"

// Errors of the change.
constexpr int16_t kToolNumberTooHigh = 161;
constexpr int16_t kNoRoutineForOldTool = 162;
constexpr int16_t kNoRoutineForNewTool = 163;
constexpr int16_t kNoMeasuringRoutine = 164;
constexpr int16_t kToolNotMeasured = 177;

// Condition bits the routines see (gToolChangeFlags): bits 0..7 the relays
// that are on, bits 8..10 the phase, 11 spindle drive on, 12 on with direction 1.
constexpr int16_t kPhasePutBackBeforeFetch = 0x400;
constexpr int16_t kPhaseFetchIntoEmpty = 0x500;
constexpr int16_t kPhaseFetchAfterPutBack = 0x700;
constexpr int16_t kPhaseMeasure = 0x200;

// ResetMachineState (machine/state.h) puts them back as at program start.
// Lathe offsets: the X offset of the tool the present zero point belongs
// to and the last difference; the tool-measuring base is the machine
// setting (0 the tool reference point, 1 the machine zero point).
inline int32_t gToolOffsetXActive = 0;
inline int32_t gToolOffsetXShift = 0;
inline auto& gToolMeasureBase = gToolMeasureMode;

void ChangeToolByMacros(int16_t tool, int16_t& err);
void ExecuteToolChange(int16_t tool, int16_t& err);
void SelectToolForManualChange(int16_t tool, int16_t& err);
// Bits 0..7 of gToolChangeFlags anew from the relays that are on.
void SetToolChangeRelayBits();
// Bits 11 and 12 anew from the spindle drive's state.
void SetToolChangeSpindleBits();
// "T" and the current tool in lblToolNumber.
void ShowCurrentTool();

// The three ways of changing a tool, and the condition bits the routines of
// the tool-change program test.
#include "machine/toolchange/tool_change.h"

#include <cmath>

#include "core/mode_state.h"
#include "core/text/number_text.h"
#include "machine/cycles/cycle_state.h"
#include "machine/cycles/point_cycles.h"
#include "machine/link/capabilities.h"
#include "machine/link/function_state.h"
#include "machine/link/reference.h"
#include "machine/link/spindle.h"
#include "machine/manual/manual_state.h"
#include "machine/ports.h"
#include "machine/probe/tool_length.h"
#include "machine/state.h"
#include "machine/toolchange/tool_change_program.h"

namespace {

// Changes the current tool in three ways: ChangeToolByMacros runs the put-back, fetch and
// measuring routines through RunToolChangeList, ExecuteToolChange turns the changer on the U axis,
// and SelectToolForManualChange moves nothing and only takes over the tool's stored values.
// ExecuteToolChange ends in that manual selection unless a tool is being measured. They share
// gActiveTool, gActiveToolSize and the tool table. The routines learn relays, phase and spindle
// from gToolChangeFlags, which therefore has to be set before a routine starts.
constexpr int16_t kPhaseBits = 0x700;

// An abort can leave err at 0, so both are asked after a routine or a motion.
bool Stopped(int16_t err) { return err != 0 || gZarnAbortRequested != 0; }
ToolEntryRecord& Entry(int32_t t) { return gToolTable[static_cast<size_t>(t)]; }

// One routine in its phase; the phase bits are cleared again afterwards.
void RunRoutine(int32_t start, int16_t phase, int16_t& err) {
  gToolChangeFlags = static_cast<int16_t>((gToolChangeFlags & ~kPhaseBits) | phase);
  RunToolChangeList(start, err);
  gToolChangeFlags = static_cast<int16_t>(gToolChangeFlags & ~kPhaseBits);
}

void ShowLabel(const char* label, double value) {
  ZarnManualView().SetControlText(label, FormatFixed2(static_cast<float>(value)));
}

// The Z of the active zero point from entry 1 and the active entry.
void RecomputeZeroAxis(int32_t& zero, int32_t ZeroPointRecord::*axis) {
  // Entry 1 is the base that the other entries add to, so a shift of entry 1 carries every zero
  // point along. Number 1, or a number out of range, gives entry 1 alone.
  const int16_t n = gCurrentZeroPointNo;
  zero = gZeroPointTable[1].*axis;
  if (n > 1 && n <= kZeroPointCount) zero += gZeroPointTable[static_cast<size_t>(n)].*axis;
}

}  // namespace

void ShowCurrentTool() { ZarnManualView().SetControlText("lblToolNumber", "T" + std::to_string(gActiveTool)); }

void SetToolChangeRelayBits() {
  int16_t bits = 0;
  // A cleared output bit means the relay is on: with gZarnOutputFlags at 0xFA, relays 1 and 3 are
  // on and the low byte becomes 0x05.
  for (int n = 0; n < 8; ++n)
    if ((gZarnOutputFlags & (1 << n)) == 0) bits = static_cast<int16_t>(bits | (1 << n));
  gToolChangeFlags = static_cast<int16_t>((gToolChangeFlags & ~0xFF) | bits);
}

void SetToolChangeSpindleBits() {
  gToolChangeFlags = static_cast<int16_t>(gToolChangeFlags & ~0x1800);
  if (gZarnSpindleDriveState == 0) return;
  gToolChangeFlags = static_cast<int16_t>(gToolChangeFlags | 0x800);
  if (gZarnSpindleDriveDir == 1) gToolChangeFlags = static_cast<int16_t>(gToolChangeFlags | 0x1000);
}

void ChangeToolByMacros(int16_t tool, int16_t& err) {
  err = 0;
  ShowCurrentTool();
  gToolProgramRelative = 0;
  gToolChangeFlags = 0;
  SetToolChangeRelayBits();
  if (ZarnIsNewest()) SetToolChangeSpindleBits();
  if (tool == gActiveTool) return;
  if (tool > 20 || tool < 0) {
    err = kToolNumberTooHigh;
    ShowCurrentTool();
    return;
  }
  const int32_t current = gActiveTool;
  // Every routine the change needs is checked before anything moves, so a
  // missing one never leaves the spindle empty half-way.
  if (current != 0 && Entry(current).routineStart == -1) err = kNoRoutineForOldTool;
  else if (tool != 0 && Entry(tool).routineStart == -1) err = kNoRoutineForNewTool;
  else if (tool != 0 && Entry(0).routineStart == -1) err = kNoMeasuringRoutine;
  if (err) {
    ShowCurrentTool();
    return;
  }
  int16_t fetchPhase = kPhaseFetchIntoEmpty;
  if (current != 0) {
    // Without a new tool the phase stays 0, so a routine can tell a plain put-back from one that a
    // fetch follows.
    RunRoutine(Entry(current).routineStart, tool == 0 ? 0 : kPhasePutBackBeforeFetch, err);
    if (Stopped(err)) {
      ShowCurrentTool();
      return;
    }
    // Set before the fetch starts: if the fetch is stopped, the current tool reads 0 and not the
    // tool already put back.
    gActiveTool = 0;
    gActiveToolSize = 0;
    ShowCurrentTool();
    fetchPhase = kPhaseFetchAfterPutBack;
  }
  if (tool != 0) {
    RunRoutine(Entry(tool).routineStart, fetchPhase, err);
    if (!Stopped(err)) {
      // The tool counts as current before it is measured, so a stop during measuring leaves it
      // selected.
      gActiveTool = tool;
      gActiveToolSize = Entry(tool).radius;
      ShowCurrentTool();
      RunRoutine(Entry(0).routineStart, kPhaseMeasure, err);
    }
  }
  ShowCurrentTool();
}

void SelectToolForManualChange(int16_t tool, int16_t& err) {
  err = 0;
  gZarnAbortRequested = 0;
  if (tool > 20 || tool < 0) {
    err = kToolNumberTooHigh;
    return;
  }
  const bool lathe = gMachineIsLathe != 0;
  const ToolEntryRecord& t = Entry(tool);
  if (!lathe && tool != 0 && t.length < 1) {
    err = kToolNotMeasured;
    return;
  }
  gActiveTool = tool;
  gActiveToolSize = tool == 0 ? 0 : t.radius;
  ShowCurrentTool();
  if (tool == 0) return;
  if (gToolReferencePending != 0) {
    // The first tool after the pending flag only sets the reference; the zero point is taken to
    // belong to it already and does not shift.
    gToolReferenceLength = t.length;
    if (lathe) gToolOffsetXActive = t.radius;
    gToolReferencePending = 0;
    return;
  }
  // The difference has to be taken before the reference is overwritten. From 5000 to a tool of
  // 5200 the shift is 200, and z of entry 1 falls by 200, or rises by 200 on a lathe with
  // measuring base 1. Selecting the same tool again shifts by 0.
  gToolLengthShift = t.length - gToolReferenceLength;
  gToolReferenceLength = t.length;
  const bool up = lathe && gToolMeasureBase == 1;
  gZeroPointTable[1].z += up ? gToolLengthShift : -gToolLengthShift;
  RecomputeZeroAxis(gWorkZeroZ, &ZeroPointRecord::z);
  if (!lathe) {
    ShowLabel("lblZKoord", (gWorkZeroZ - gZarnMachinePos[2]) / 100.0);
    return;
  }
  ShowLabel("lblXKoord", (gWorkZeroZ - gZarnMachinePos[2]) / 100.0 * 2);
  gToolOffsetXShift = t.radius - gToolOffsetXActive;
  gToolOffsetXActive = t.radius;
  gZeroPointTable[1].x += gToolOffsetXShift;
  RecomputeZeroAxis(gWorkZeroX, &ZeroPointRecord::x);
  ShowLabel("lblZKoord", (gZarnMachinePos[0] - gWorkZeroX) / 100.0);
}

void ExecuteToolChange(int16_t tool, int16_t& err) {
  err = 0;
  gToolProgramRelative = 0;
  ShowCurrentTool();
  if (tool > 20 || tool < 0) {
    err = kToolNumberTooHigh;
    return;
  }
  if (tool == 0) return;
  if (gActiveTool != 0 && tool != gActiveTool) {
    RunZarnReferenceRun(4, err);
    if (Stopped(err)) return;
    DirectMotion port;
    MoveZarnAbsolute(port, 1, 0, gZarnAxisTravel[0], 0, 0, 0, err);
    if (Stopped(err)) return;
    const int32_t pc = Entry(gActiveTool).uPosition, pt = Entry(tool).uPosition;
    if (pc != pt) {
      // The turret always turns forward, past the place and back onto it.
      int32_t d = gChangerOvertravel + pt - pc;
      // A full turn is 36000. From 30000 to 6000 with overtravel and backtravel of 500, d is
      // -23500 and becomes 12500; the turret goes to 12500 and then back to 12000, the true
      // distance.
      if (pt < pc) d += 36000;
      const float factor = gAxisTravelPerStep[3] > 0 ? gAxisTravelPerStep[3] : 1.0f;
      const auto turn = static_cast<int32_t>(std::floor(static_cast<float>(d) / factor + 0.5f));
      const auto back =
          static_cast<int32_t>(std::floor(static_cast<float>(d - gChangerBacktravel) / factor + 0.5f));
      MoveZarnAbsolute(port, 8, 0, 0, 0, 0, turn, err);
      if (Stopped(err)) return;
      MoveZarnAbsolute(port, 8, 0, 0, 0, 0, back, err);
      if (Stopped(err)) return;
    }
  }
  // While measuring, the stored length is not used: only the tool number changes, and the zero
  // point stays.
  if (gToolMeasuring == -1) {
    gActiveTool = tool;
  } else {
    SelectToolForManualChange(tool, err);
    if (err == 0) {
      ResetZarnUAxis(err);
      gWorkZeroU = 0;
    }
  }
  ShowCurrentTool();
}

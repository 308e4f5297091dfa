// The direct and the spooled motion ports of the cycles.
#include "machine/cycles/motion_port.h"

#include "machine/cycles/arc_output.h"
#include "machine/cycles/helix_cycles.h"
#include "machine/cycles/move_output.h"
#include "machine/cycles/sync_move.h"
#include "machine/cycles/tool_output.h"
#include "machine/spool/spool_arcs.h"
#include "machine/spool/spool_moves.h"
#include "machine/state.h"

namespace {

// Forwards the cycles' motion calls either to the link routines or to their spooling counterparts.
// The two ports have the same shape and differ in the routine behind each call, in the position
// they report and in the policy flags. Both write their interval request into the shared
// gZarnCycleOutputState, replacing bits 0-1 and keeping the rest: state 13 with request 2 becomes
// 14.
void SetIntervalRequest(int16_t request) {
  gZarnCycleOutputState = static_cast<int16_t>((gZarnCycleOutputState & ~3) | (request & 3));
}

}  // namespace

void MotionPort::HelicalCircle(int32_t sx, int32_t sy, int32_t cx, int32_t cy, int32_t z0, int32_t z1,
                               int16_t reverse, int16_t& err) {
  // Passing *this sends the chords back through the port's own Move, so a port that overrides Move
  // alone still receives the whole helix.
  RunHelicalCircleChords(*this, sx, sy, cx, cy, z0, z1, reverse, err);
}

void MotionPort::ThreadHelix(int32_t sx, int32_t sy, int32_t cx, int32_t cy, int32_t z0, int32_t z1, int32_t lead,
                             int16_t leftHand, int16_t& err) {
  RunThreadHelixChords(*this, sx, sy, cx, cy, z0, z1, lead, leftHand, err);
}

void UseSpooledPolicy(MotionPort& port) {
  // Each flag is set to the opposite of its default in MotionPort, so a port that never calls this
  // behaves as the direct run.
  port.rapidReturns = false;
  port.pocketHelixFromCentre = true;
  port.steppedHelixPlusX = true;
  port.threadBacklashMoves = true;
}

DirectMotion::DirectMotion() = default;

void DirectMotion::Move(int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, int32_t z, int32_t u,
                        int16_t& err) {
  StreamZarnMove(mask, relative, feed, x, y, z, u, err);
}

void DirectMotion::StepArc(int16_t direction, int16_t axisCode, int16_t octantCode, int32_t startA, int32_t startB,
                           int32_t radius, int32_t decision, int32_t steps, int16_t& err) {
  StreamZarnPathBuffered(direction, axisCode, octantCode, startA, startB, radius, decision, steps, err);
}

void DirectMotion::IntervalRequest(int16_t request, int16_t& err) {
  // The request bits must be in place before the update call, which is given nothing but err.
  SetIntervalRequest(request);
  UpdateZarnToolState(err);
}

void DirectMotion::DosingSwitch(int16_t on, int16_t& err) { SwitchZarnToolOutput(on, err); }

// The axis indexes the array without a range check, so callers must keep to 0..2.
int32_t DirectMotion::Position(int axis) const { return gZarnMachinePos[static_cast<size_t>(axis)]; }

void DirectMotion::SyncMove(int16_t mask, int16_t relative, int16_t code, int32_t x, int32_t y, int32_t z, int32_t u,
                            int16_t& err) {
  RunZarnSyncMove(mask, relative, code, x, y, z, u, err);
}

SpooledMotion::SpooledMotion() { UseSpooledPolicy(*this); }

void SpooledMotion::Move(int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, int32_t z, int32_t u,
                         int16_t& err) {
  SpoolZarnLinearMove(mask, relative, feed, x, y, z, u, err);
}

void SpooledMotion::StepArc(int16_t direction, int16_t axisCode, int16_t octantCode, int32_t startA, int32_t startB,
                            int32_t radius, int32_t decision, int32_t steps, int16_t& err) {
  SpoolZarnStepArc(direction, axisCode, octantCode, startA, startB, radius, decision, steps, err);
}

void SpooledMotion::IntervalRequest(int16_t request, int16_t& err) {
  SetIntervalRequest(request);
  UpdateZarnToolStateSpooled(err);
}

void SpooledMotion::DosingSwitch(int16_t on, int16_t& err) { SwitchZarnToolOutputSpooled(on, err); }

// Reads the position the stream leads to, since the machine itself may not have got there while
// moves are still being appended.
int32_t SpooledMotion::Position(int axis) const { return gZarnSpoolPos[static_cast<size_t>(axis)]; }

void SpooledMotion::SyncMove(int16_t mask, int16_t relative, int16_t code, int32_t x, int32_t y, int32_t z,
                             int32_t u, int16_t& err) {
  RunZarnSyncMoveSpooled(mask, relative, code, x, y, z, u, err);
}

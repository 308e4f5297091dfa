// What the edge kinds share: the probe-free test, probe moves to machine
// positions, the end of a run and its messages.
#pragma once
#include <cstdint>

namespace digitise {

// True when the probe input says free.
bool IsProbeFree(int16_t& err);
// Probe move of one axis (0 X, 1 Y) to a machine position; true when it got there.
bool ProbeToMachine(int axis, int32_t target, int16_t& err);
// Two probe moves toward the end of travel in direction code d (1 +X, -1 -X,
// -2 +Y, 2 -Y), the second only when the first ended without error or abort.
void ApproachEndOfTravel(int16_t d, int16_t& err);
bool Ended(int16_t err);
// "%1 Hinweis" message with the product name.
void ShowNote(int32_t text, int16_t flags);
// The end of an aborted or failed run: 4475 for an abort, else the
// controller error; the pointer clipped again, the flags cleared.
void EndFailedRun(int16_t& err);
// 4383 and false when the main window is not in drawing mode.
bool RequireDrawingMode();
// Teaches (x, y) (machine) twice as the closing vertex.
void TeachClosingPoint(int32_t x, int32_t y, int16_t& err);

}  // namespace digitise

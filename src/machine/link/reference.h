// The reference run and the approach moves that bring an axis quickly close
// to its reference switch first (also the direct builders of the linear
// move commands 33 and 32 of each generation).
#pragma once
#include <cstdint>

// Axis mask 1 X, 2 Y, 4 Z, 8 U, 32 C (0 or less: all); status 0 or the first error.
void RunZarnReferenceRun(int16_t mask, int16_t& status);

// The longest time (link ms) the host waits for a reference command of axis
// (0 X, 1 Y, 2 Z, 3 U, 4 C) at speed (the value of the run's speeds, ten
// steps a second each) before it stops the run: the way the axis may travel
// to its switch at that speed, with a move's margin.
int64_t ZarnReferenceBoundMs(int axis, int32_t speed);

// The first of X (1), Y (2), Z (4) in axis moves to 10 mm before its switch.
// err is not cleared on entry; nothing is sent for an empty move. On the
// newest generation a move needs the level table (18 without one).
void ApproachZarnReferenceSwitch(int16_t axis, int16_t& err);
// X and Y together as one diagonal move (newest generation).
void ApproachZarnReferenceXY(int16_t axisX, int16_t axisY, int16_t& err);
// Capability 0x20: the axis moves by its whole position back to 0.
void MoveZarnAxisToZero(int16_t axis, int16_t& err);

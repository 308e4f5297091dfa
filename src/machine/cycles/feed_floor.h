// The newest generation's slowest speed level as a floor under the feed: a
// move whose leading axis asks for a speed below the slowest level of the
// uploaded table runs at that level all the same, faster than programmed.
// These judge a feed move, or a step-coded arc, before anything is sent.
#pragma once
#include <cstdint>

#include "machine/cycles/move_speed.h"

struct ZarnFeedFloor {
  // The controller runs the move faster than it was asked to.
  bool faster = false;
  // The path speed it runs at, in tenths of a millimetre a second, as the
  // manual-control window's "Vorschub" shows it.
  int16_t runFeed = 0;
};

// A straight move at gZarnFeed along the axes of mask (kZarnAxisBit) by
// distance (magnitudes: machine units, U and C in steps), as the move output
// would plan it on the connected controller. Only the newest generation
// with its level table runs anything faster than asked; for every other
// (and a move that sends nothing) faster stays false.
ZarnFeedFloor JudgeZarnFeedMove(int16_t mask, const int32_t (&distance)[kZarnMoveAxes]);

// A step-coded arc at gZarnFeed (the values of the arc command, in motor
// steps). The newest generation sends it as chords; judged is the slowest
// of them, the one through the arc's point farthest from the directions of
// its axes, where the leading axis has the smallest share of the path.
ZarnFeedFloor JudgeZarnFeedArc(int16_t axisCode, int32_t startA, int32_t startB, int32_t radius, int32_t decision,
                               int32_t steps);

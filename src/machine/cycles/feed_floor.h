// The newest generation's slowest speed level as a floor under the feed: a
// move whose leading axis asks for a speed below the slowest level of the
// uploaded table runs at that level all the same, faster than programmed.
// These judge a feed move, or a step-coded arc, before anything is sent.
#pragma once
#include <array>
#include <cstdint>

#include "machine/cycles/move_speed.h"

struct ZarnFeedFloor {
  // The controller runs the move faster than it was asked to.
  bool faster = false;
  // The path speed it runs at, in tenths of a millimetre a second, as the
  // manual-control window's "Vorschub" shows it.
  int16_t runFeed = 0;
  // The same in millimetres a second, and the path speed programmed: the
  // feed after the speed factors "Alle Achsen" and those of the axes by
  // their shares of the way (Z, U), which is what the speed rules ask of
  // the controller before they round.
  double runSpeed = 0;
  double askedSpeed = 0;
  // The axis factors besides "Alle Achsen" that lowered askedSpeed
  // (kZarnFactorZ, kZarnFactorU), and whether the speeds are those of an
  // arc's fastest chord.
  int factors = 0;
  bool arc = false;
};
inline constexpr int kZarnFactorZ = 1;
inline constexpr int kZarnFactorU = 2;

// A straight move at gZarnFeed along the axes of mask (kZarnAxisBit) by
// distance (magnitudes: machine units, U and C in steps), as the move output
// would plan it on the connected controller. Only the newest generation
// with its level table runs anything faster than asked; for every other
// (and a move that sends nothing) faster stays false.
ZarnFeedFloor JudgeZarnFeedMove(int16_t mask, const int32_t (&distance)[kZarnMoveAxes]);

// A step-coded arc at gZarnFeed (the values of the arc command, in motor
// steps) from the step position start of X, Y and Z. The newest generation
// sends it as chords, each a straight move whose leading axis runs at its
// own level: each chord is judged as it is sent, and the one of the
// highest path speed among those that run faster than asked is told.
ZarnFeedFloor JudgeZarnFeedArc(const std::array<int32_t, 3>& start, int16_t direction, int16_t axisCode,
                               int16_t octantCode, int32_t startA, int32_t startB, int32_t radius, int32_t decision,
                               int32_t steps);

// Jog keys: the arrow keys move X and Y, Page Up and Page Down Z, the pad's
// plus and minus U, star and slash C. With a step chosen a press moves one
// step; otherwise the axis runs while its key or button is held: the press
// starts the jog at level 1, each second of holding raises one level (five,
// three for C), and letting go, another key or the window losing its focus
// ends it with byte 39. A stop request gives the full stop (ESC).
#pragma once
#include <cstdint>

#include "machine/link/command_bytes.h"

// One row of the key table for the machine as it is set up.
struct JogRow {
  bool known = false;      // a jog key whose axis is there
  int16_t storedKey = 0;   // the key gZarnJogKey keeps (a lathe maps Up/Down to 33/34)
  bool continuous = false; // starts a continuous jog (lathe 33/34 never do)
  ZarnCommand command{};   // the jog of X, Y, Z, U or C
  uint8_t direction = 0;   // 0 or 255
  int32_t text = 0;        // direction text
  int16_t maxLevel = 5;
  // Step jog: axis mask, sign, and half the step (lathe Z from the diameter keys).
  int16_t stepMask = 0;
  int16_t stepSign = 0;
  bool halfStep = false;
};
JogRow JogRowOf(int16_t key);

// The speed value a jog command carries at this level (the timer divider on
// the newest generation, else one byte) and the feed the window shows.
int32_t JogSpeedValue(const JogRow& row, int16_t level, int32_t& shownFeed);
// What a jog command carries for the speed s (at least 1): the newest
// generation's timer divider, the others s itself. SendZarnSpeed sends it.
int32_t JogSpeedOnWire(int32_t s);
// Sends the jog command of the row at the level (machine thread).
void SendJogCommand(const JogRow& row, int16_t level, int16_t& err);
// The distance of one step jog of the row (1/100 mm) at the chosen step.
int32_t JogStepDistance(const JogRow& row);
// Resets gZarnJogKey, gZarnJogSpeedLevel and gJogSpeedLevelSent.
void ResetJogState();
// ESC, relays and spindle off, jog state reset.
void JogFullStop(int16_t& err);

// The job of a pressed jog key or button (machine thread): a step, or the
// continuous jog for as long as heldKey stays down. Returns the error.
int16_t RunJogKey(int16_t heldKey);

// The turning cycles: grooving (85: plunges across the groove, single or
// pecked) and thread turning (700: passes with the fourth axis coupled to X,
// infeed shrinking with depth, spring and offset passes). Direct and
// spooled; machine units, Z positive downward.
#pragma once
#include <cstdint>

#include "core/records/program_record.h"
#include "machine/cycles/motion_port.h"

struct GroovingArgs {
  int16_t mode = 0;         // 1 step in + direction, 2 layers both ways, other: step in - direction
  int32_t bottom = 0;       // height of the groove bottom above the work zero
  int32_t peck = 0;         // depth per peck, 0 one plunge
  int32_t chipRetract = 0;  // above 0: lift by this between pecks
  int32_t width = 0;
  int32_t halfTool = 0;     // half the tool width
  int32_t safety = 0;
  int16_t overlap = 0;      // 1..99: stepover in percent of the tool width
};
// 19 for a negative peck or a wide groove whose stepover is 0.
int16_t CheckZarnGrooving(const GroovingArgs& a);
void RunZarnGroovingCycle(MotionPort& port, const GroovingArgs& a, int16_t& err);

struct ThreadTurningArgs {
  int32_t startX = 0, endX = 0;
  int32_t leadCount = 0;  // lead-axis steps each pass is spread over
  int32_t depth = 0;      // final Z
  int32_t infeed = 0;     // base infeed
  int32_t safety = 0;
  int32_t offset = 0;     // shift of the offset passes, 0 none
  int16_t mask = 0;       // axis mask of the coupled move
};
// 179 (kZarnLeadBelowCount) when a pass along X from startX to endX has more
// X steps than the lead count spreads it over, which the controller's coupled
// move refuses at the first pass (a pitch of 0 gives a lead count of 0); 0
// otherwise. Its depth and infeed are the cycle's to take as they are.
int16_t CheckZarnThreadTurning(const ThreadTurningArgs& a);
void RunZarnThreadTurning(MotionPort& port, const ThreadTurningArgs& a, int16_t& err);

// The fields of records 85 and 700 as the cycles take them.
GroovingArgs GroovingOf(const ProgramRecord& r);
ThreadTurningArgs ThreadTurningOf(const ProgramRecord& r);

// The spindle-synchronised move (command 76: X, Y and Z spread over a number
// of lead steps), direct and spooled, and the waits for a digital input.
#pragma once
#include <cstdint>

struct ProgramRecord;

// The coupled move's lead count lies below an axis's step count: the axis
// would have to move faster than the lead (a thread of pitch 0, or one too
// fine for its length).
constexpr int16_t kZarnLeadBelowCount = 179;

// The spindle speed a coupled move is timed at where the run sets the
// controller none (a lathe whose spindle is no U axis, a thread whose
// technology has no speed, an older generation): the host cannot know how
// fast a spindle it does not drive turns, so it takes the speed a turner
// sets by hand for a thread, which the controller simulator plays too.
constexpr double kZarnHandSetSpindleRpm = 250;
// Its lead steps a second: the spindle encoder's pulses a turn from the
// angle per pulse ("AnglePerPulse", 1/100 degree), 8000 where that is unset.
double ZarnHandSetSpindleLeadRate();

// The argument list of StreamZarnMove; u's magnitude is the lead count.
// Results 0, 18 (no fourth axis, or a controller without the move), 1-7
// travel, 179 lead count below an axis count, or the link's.
void RunZarnSyncMove(int16_t mask, int16_t relative, int16_t code, int32_t x, int32_t y, int32_t z, int32_t u,
                     int16_t& result);
void RunZarnSyncMoveSpooled(int16_t mask, int16_t relative, int16_t code, int32_t x, int32_t y, int32_t z,
                            int32_t u, int16_t& result);

// Record 115 of the program list at index: waits until input 1..5 is open
// (axisMask non-zero) or closed. Results 0, 65 (input number), a link error
// (35, 117, 118). A stop request ends the wait with 0.
void RunZarnWaitForSwitch(int16_t index, int16_t& result);
// The same record of the tool-change program, without taking the focus.
void ShowZarnWaitStatus(const ProgramRecord& record, int16_t& result);

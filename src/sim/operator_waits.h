// Services of the translator that do not move the tool: the input wait, the
// analogue output shown in volts, and the drawn tool radius.
#pragma once
#include <cstdint>

#include "core/records/program_record.h"

// M15: the awaited input's text for 900 ms and the "M15 I<n>.<state>" line;
// 65 for an input number outside 1..5. A key or a stop during the wait stops
// the run; only answers given during the wait count.
void SimulateInputWait(const ProgramRecord& rec, int16_t& err);
// M25: the value 0..255 as 0.0..25.0 V in the SPG label (once per change).
void ShowSimAnalogOut(int16_t value, int16_t& err);
// The drawn tool radius in pixels from the record's tool radius (offset 22).
void SetSimToolRadiusPx(const ProgramRecord& rec);

// The records that bring the lathe to a technology's start.
#pragma once
#include <cstdint>

// Tool change, the approach of the position p, the first-part block (spindle
// off, absolute, zero shift, retract) and the start actions, from
// gLinkAppendIndex on; gProgramRecordIndex ends on the last. Error 64 before
// a record that does not fit.
void AppendLatheTechnologyStart(int32_t p, int32_t second, int16_t& error);

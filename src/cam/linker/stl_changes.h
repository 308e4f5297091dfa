// The records between the passes of an STL technology: tool change,
// positioning to the pass start, the spindle-stop-and-retract block, the
// zero shift, the lathe start or the depth-control switch, and the
// technology's start actions. x, y: the pass start in program units.
#pragma once
#include <cstdint>

// At a new technology of the machining order: its tool, and its Z zero shift.
void AppendStlTechnologyChange(int32_t x, int32_t y, int16_t& error);
// To the technology's second tool when it differs from its main tool; no
// zero shift.
void AppendStlToolChange(int32_t x, int32_t y, int16_t& error);

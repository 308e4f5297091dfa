// How the turning view lies, which the drawing shows and the grooving cycle
// steps by: bit 0 the turning axis runs vertically on the screen (and the
// grooving cycle steps along Y instead of X).
#pragma once
#include <cstdint>

// The drawing's reset, ResetDrawingState, puts it back (the drawing sets it).
inline int16_t gLatheFlags = 0;

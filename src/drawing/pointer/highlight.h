// The highlight of the picked element: repainted in the selection colour, or
// in its own colours again, as the entity the user sees (a whole run, curve,
// symbol, zone or contour; the two lines of a picked corner).
#pragma once
#include <cstdint>

// HighlightSelectedElement (declared with the engine's entry points) is here.
#include "drawing/commands/engine.h"

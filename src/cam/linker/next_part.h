// The nearest start of the next part of a single-part technology.
#pragma once
#include <cstdint>

// Marks every candidate of the layer (0: any) in link state 2 and moves the
// link position to the start of the one nearest to (x, y) by the sum of the
// axis distances (ties: lower index, then the point tested first). none is
// -1 when there is no candidate. Seek errors and 126 end it at once.
void FindNearestLinkStart(int32_t x, int32_t y, int16_t layer, int16_t mode, int16_t& none, int16_t& error);

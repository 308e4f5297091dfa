// Which elements may show in a part of the frame, without reading them all:
// the repaint of the strip a scroll uncovers asks it.
#pragma once
#include <cstdint>
#include <vector>

#include "drawing/display/element_extent.h"

// Fills `out` with the indices of the elements whose picture may reach the
// box, ascending: those whose extent meets it and those whose extent is not
// known beforehand. Worked out from the element store on the first question
// after the store has changed. False when there is nothing to ask (no open
// store); the caller then reads every element.
bool ElementsMayReach(const ExtentBox& box, std::vector<int32_t>& out);

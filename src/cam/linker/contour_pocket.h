// A chain that reaches an element of a contour built by the contour commands
// machines the whole contour as a pocket: the pocket clearing appends its
// paths, which are parked while the technology change and the pocket start
// record are written in front of them, then come back, closed by the pocket
// end record and the technology's after-part actions.
#pragma once
#include <cstdint>

void AppendContourPocket(int32_t element, int16_t& error);

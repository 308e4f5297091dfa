// Lines (type 1): single parts with the tool-side offset and their switching
// points, path lines inside a chain, the lathe's simple move, thread cycle and
// axial drilling cycle, and the per-element line of turning contours.
#pragma once
#include <cstdint>

// reverse 0: from the first point to the second; otherwise the other way.
void LinkLineElement(int32_t index, int16_t& reverse, int16_t& error);
// One X/Z move per line; error 132 when the line ends at the chain's start.
void LinkTurningLineElement(int32_t& index, int16_t& reverse, int16_t& error);

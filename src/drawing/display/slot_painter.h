// The slot painter: two straight sides joined by two half circles.
#pragma once
#include <cstdint>

#include "core/records/element_record.h"

class DrawFrame;

// Paints the slot (type 12) at `slot` of the element store's current block
// in the colour, with the record's dash pattern and pen width.
void DrawSlotElement(int16_t& slot, int32_t& colour, int16_t& mirrorFlags);
// The same figure for the record r on that picture.
void DrawSlotFigure(DrawFrame& frame, const ElementRecord& r, int32_t colour, int16_t mirrorFlags);

// Dimensions (types 14 to 18), unclamp position (20), technology markers
// (22), additional technologies (35) and drawing-information texts (36 to
// 42), and the small routines other painters share with them. The painter
// works from the record alone: the number shown is the value stored when the
// dimension was made.
#pragma once
#include <cstdint>
#include <string>

#include "core/records/element_record.h"
#include "files/dimension_values.h"

class DrawFrame;

// Paints r in the colour (lines, arcs, arrows, point symbols and texts; the
// frame's text colour is the colour for the call and restored after).
// pointMarkers: the markers at the first point of the dimensions and
// information texts, left out in the clipboard picture and the overview.
void DrawDimensionRecord(const ElementRecord& r, int32_t colour, bool pointMarkers);
// The same on another picture.
void DrawDimensionRecord(DrawFrame& frame, const ElementRecord& r, int32_t colour, bool pointMarkers);
// The element painter's entry: the record at slot of the current block, with
// its point markers (none while the clipboard picture is painted).
void DrawDimensionElement(int16_t& slot, int32_t& colour);

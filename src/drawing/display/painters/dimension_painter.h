// Dimensions (types 14 to 18), unclamp position (20), technology markers
// (22), additional technologies (35) and drawing-information texts (36 to
// 42), and the small routines other painters share with them. The painter
// works from the record alone: the number shown is the value stored when the
// dimension was made.
#pragma once
#include <cstdint>
#include <string>

#include "core/records/element_record.h"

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

// The foot of the perpendicular from P onto the line through A and B; out
// stays as it was when A and B coincide (or the slopes cannot be told apart).
void IntersectLines(int32_t& outX, int32_t& outY, const int32_t& ax, const int32_t& ay, const int32_t& bx,
                    const int32_t& by, const int32_t& px, const int32_t& py);
// +1 when direction b lies within 30 degrees (in 10-degree sectors) of
// direction a turned counter-clockwise by 90 degrees, else -1.
int32_t IsAngleNearPerpendicular(const float& a, const float& b);
// The value / 100 as text by the rule of gDimensionDecimals: 0 whole numbers,
// 1 one decimal, 2 and more unchanged, without trailing zeros; -1 exactly
// one decimal, -2 and below exactly two.
std::string FormatDimensionValue(const int32_t& value);

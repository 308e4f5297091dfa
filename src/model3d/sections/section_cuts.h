// Where the top view meets a horizontal section line y = Y: each routine
// widens gSectionCutMinX / gSectionCutMaxX by the x of every meeting point of
// its element and never writes an element.
#pragma once
#include <cstdint>

#include "core/records/element_record.h"

void CutSegmentAtSectionLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t y);
// Circles and arcs keep a point on the circle first and the centre second.
void CutCircleAtSectionLine(int32_t px, int32_t py, int32_t cx, int32_t cy, int32_t y);
void CutArcAtSectionLine(int32_t px, int32_t py, int32_t cx, int32_t cy, float start, float end, int32_t y);
// The run whose first record is element: its control polygon and its curve.
void CutCurveRunAtSectionLine(int32_t element, int32_t y, int16_t& error);
void CutSlotAtSectionLine(int32_t x, int32_t y0, int32_t length, int32_t width, float axis, float across,
                          int16_t orientation, int32_t y);
void CutRectangleAtSectionLine(int32_t element, int32_t y, int16_t& error);

// Every live top-view element (view code -1, layer below 9) by its type.
void CutTopViewAtSectionLine(int32_t y, int16_t& error);
// Whether r takes part in that cut, and the cut of one such record (index
// is its element number, for the routines that read its run).
bool IsTopViewCutRecord(const ElementRecord& r);
void CutTopViewRecord(const ElementRecord& r, int32_t index, int32_t y, int16_t& error);

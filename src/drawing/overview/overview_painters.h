// The overview's painters of figures that take more than one primitive:
// whole curve runs, the octagon marker, slots and dimensions. They paint on
// the overview picture through the draw frame in force (the overview's).
#pragma once
#include <cstdint>

#include "core/records/element_record.h"

class DrawFrame;

// A curve run longer than this is not painted.
inline constexpr int32_t kOverviewMostRunRecords = 32000;

// The whole type-9 or type-10 run holding index: the control polygon as
// help lines when they are shown, then the curve, solid, in the colour with
// the first record's pen. error gets a store error (the caller's loop ends).
void DrawOverviewCurve(DrawFrame& pic, int32_t index, int32_t colour, int16_t& error);
// The same for a type-53 run, always interpolated, its segments alternating
// between the colour (odd) and the help-line colour of layer 10 (even).
void DrawOverview3DInterpolation(DrawFrame& pic, int32_t index, int32_t colour, int16_t& error);
// The octagon marker of the zero point, the clamping and the reference point.
void DrawOverviewOctagon(DrawFrame& pic, int32_t x, int32_t y, int32_t radius, int32_t colour);
// The slot r: two straight sides and two half circles.
void DrawOverviewSlot(DrawFrame& pic, const ElementRecord& r, int32_t colour, int16_t mirror);
// Dimensions and labelled markers (types 14 to 18, 20, 22, 35) without their
// point markers; other types paint nothing.
void DrawOverviewDimension(DrawFrame& pic, const ElementRecord& r, int32_t colour);

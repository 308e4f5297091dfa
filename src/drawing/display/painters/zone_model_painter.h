// Plastic zones (31, 32, 44) and zone sections (34), sections of the 3D model
// (24), the lathe auxiliary axis (28), 3D polygon segments (52) and 3D
// interpolations (53). Each paints r, the record at slot of the current
// block, in the colour: rows of the element painter's type table (24 comes
// after the dispatch, in every section).
#pragma once
#include <cstdint>

#include "core/records/element_record.h"
#include "drawing/display/painters/paint_common.h"

// Rectangular and STL zones, types 31 and 44.
void PaintRectangularZone(int16_t& slot, const ElementRecord& r, int32_t colour, int16_t& status);
// Circular zone, type 32.
void PaintCircularZone(int16_t& slot, const ElementRecord& r, int32_t colour, int16_t& status);
// Zone section, type 34.
void PaintZoneSection(int16_t& slot, const ElementRecord& r, int32_t colour, int16_t& status);
// 3D polygon segment, type 52.
void Paint3DPolygonSegment(int16_t& slot, const ElementRecord& r, int32_t colour, int16_t& status);
// 3D interpolation, type 53: the whole run from its first record.
void Paint3DInterpolation(int16_t& slot, const ElementRecord& r, int32_t colour, int16_t& status);
// Lathe auxiliary axis, type 28, across the visible window.
void PaintTurningAxis(int16_t& slot, const ElementRecord& r, int32_t colour, int16_t& status);
// Section of the 3D model, type 24: the section number is a label code.
void PaintModelSection(int16_t& slot, const ElementRecord& r, int32_t colour, int16_t& status);
// The 3D polygon segment and the lathe auxiliary axis on a picture of their
// own; the axis spans the target's edges.
void Paint3DPolygonFigure(const FigureTarget& to, const ElementRecord& r, int32_t colour);
void PaintTurningAxisFigure(const FigureTarget& to, const ElementRecord& r, int32_t colour);

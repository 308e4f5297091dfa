// The element painter's share of the text types (5, 6, 25, 26, 29, 30, 50,
// 51), of the marker symbols (19, 21, 23), pictures (46), threads (47) and
// parting and grooving elements (49): markers, frames and auxiliary arcs
// around the text painters, and the symbols themselves. Each paints r, the
// record at slot of the current block, in the colour: rows of the element
// painter's type table.
#pragma once
#include <cstdint>

#include "core/records/element_record.h"
#include "drawing/display/painters/paint_common.h"

// Rich texts, types 5 and 6.
void PaintRichText(int16_t& slot, const ElementRecord& r, int32_t colour, int16_t& status);
// One-line stroke texts, types 25 and 26: nothing without a stroke font.
void PaintStrokeLine(int16_t& slot, const ElementRecord& r, int32_t colour, int16_t& status);
// Multi-line stroke texts, types 29 and 30: nothing without a stroke font.
void PaintStrokeMultiLine(int16_t& slot, const ElementRecord& r, int32_t colour, int16_t& status);
// Texts on arcs, types 50 and 51.
void PaintTextOnArc(int16_t& slot, const ElementRecord& r, int32_t colour, int16_t& status);
// Workpiece zero point, type 19.
void PaintWorkZero(int16_t& slot, const ElementRecord& r, int32_t colour, int16_t& status);
// Clamping, type 21.
void PaintClamp(int16_t& slot, const ElementRecord& r, int32_t colour, int16_t& status);
// Reference point, type 23.
void PaintReferencePoint(int16_t& slot, const ElementRecord& r, int32_t colour, int16_t& status);
// Thread, type 47.
void PaintThread(int16_t& slot, const ElementRecord& r, int32_t colour, int16_t& status);
// Parting and grooving, type 49.
void PaintParting(int16_t& slot, const ElementRecord& r, int32_t colour, int16_t& status);
// The thread and parting figures on a picture of their own.
void PaintThreadFigure(const FigureTarget& to, const ElementRecord& r, int32_t colour);
void PaintPartingFigure(const FigureTarget& to, const ElementRecord& r, int32_t colour);
// Picture, type 46 (inverted when highlighted).
void PaintPicture(int16_t& slot, const ElementRecord& r, int32_t colour, int16_t& status);

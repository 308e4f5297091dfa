// The size check of a DXF import: the box of the imported elements, the offer
// to shrink a drawing larger than the work area by a whole factor, the move
// back onto the table and the workpiece zero point for negative coordinates.
#pragma once
#include <cstdint>

// The box of the live elements first .. end - 1 on layers below 10 of the
// current section: 0, 51 when none counts, or the store's failure.
int16_t CalcDxfDrawingExtents(int32_t first, int32_t end, int32_t& xmin, int32_t& ymin, int32_t& xmax, int32_t& ymax);
// The fit step after the entity loop over the elements read from index first
// on: 0, 51, 34 or the store's failure. Sets gDxfScale to 1 / k when the user
// shrinks by k. A drawing that holds a workpiece zero point before first
// keeps it and gets none for negative coordinates.
int16_t FitDxfDrawing(int32_t first);
// gMillScaleDrawing : gMillScaleReal and the display scale from gDxfScale.
void SetDxfDrawingScaleRatio();

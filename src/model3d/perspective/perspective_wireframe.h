// The perspective view's picture: the plain drawing lying flat at the
// horizon's height, and every section of the model standing upright at its
// own depth with its profile in the section's plane, farthest first.
#pragma once
#include <cstdint>
#include <vector>

#include "core/records/element_record.h"

class RasterView3DSurface;

// Paints the whole picture onto pic (cleared first). error is the element
// store's failure flag: set when a record could not be read; in the
// collecting walk nothing is painted then, while painting the rest is left out.
void DrawPerspectiveView(RasterView3DSurface& pic, int16_t& error);

// One element by its type, flat (vertical 0) or upright at depth; index is
// the element's number (curves read their whole run from there).
void DrawPerspectiveElement(RasterView3DSurface& pic, int32_t index, const ElementRecord& r, int32_t colour,
                            int16_t vertical, int32_t depth, int16_t& error);

// Sorts entries first .. last of both lists by depth, falling or rising;
// equal depths keep their order.
void SortSectionsByDepth(int32_t first, std::vector<int32_t>& depths, std::vector<int16_t>& numbers,
                         bool descending);

void DrawPerspectiveRectangle(RasterView3DSurface& pic, const ElementRecord& r, int32_t depth, int16_t vertical,
                              int32_t colour);
// reversed: the width runs clockwise of the slot's axis (both or neither of
// the two low orientation bits set).
void DrawPerspectiveSlot(RasterView3DSurface& pic, const ElementRecord& r, int32_t depth, int16_t vertical,
                         int32_t colour, bool reversed);
void DrawPerspectiveCurve(RasterView3DSurface& pic, int32_t index, int32_t depth, int16_t vertical,
                          int32_t colour, int16_t& error);

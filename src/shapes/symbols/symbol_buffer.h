// The symbol buffer (the SymbolStore: record 1 a type-27 header with the
// extents, records 2 .. gSymbolRecordCount - 1 the elements relative to a
// reference point) and what the symbol commands do with it: fill it from the
// selection, insert it scaled at the placement point, and dissolve placed
// groups again. A placed group is a run of consecutive elements whose symbol
// part counter (groupSeq) runs 1, 2, 3 ...; 0 is no group.
//
// The callers set an undo point first (gUndoMark = gElementCount); every
// operation here is one undo step of kind 1: the records it moved out of the
// drawing are flagged deleted, what it appended lies beyond the mark.
#pragma once
#include <cstdint>

#include "core/records/element_record.h"

// The header's layout mark in the pickable and the selection word.
constexpr int16_t kSymbolLayoutMark = 750;
// Error of an operation that ran out of store after changing the drawing
// (everything it changed was put back).
constexpr int16_t kErrStoreFullAborted = 34;

// How an element type's second point moves with a symbol.
enum class SecondPoint {
  kPoint,  // a point, relative to the reference point in the buffer
  kSize,   // a width and height (rectangles, slots, pictures, parting contours)
  kNone,   // nothing (points)
};
SecondPoint SecondPointOf(int16_t type);

// Coordinate v of the buffer scaled by s as the placement does it:
// floor(float(v) * s + 0.5), halves upward, kept inside 32 bits.
int32_t ScaleSymbolCoordinate(int32_t v, float s);

// Moves the selected elements into the buffer, relative to (gPlaceOffsetX,
// gPlaceOffsetY): each leaves the drawing (deleted flag 1), the header gets
// the extents and the placement state is set from them. Nothing selected
// leaves the header alone in the buffer and the placement state unchanged.
void CopySelectionToSymbolBuffer();
// The same with the copies numbered 1, 2, 3 ... as one group; the group is put
// back in place at once (scale 1), and the save dialog of symbol files opens.
void SaveSelectionAsSymbolFile();
// Appends the buffer's elements moved to the reference point and scaled by
// the larger of gPlaceScaleX and gPlaceScaleY, keeping their group counters;
// repaints the whole drawing.
void InsertSymbolBufferAndRedraw();
// The same as one new group (counters 1, 2, 3 ...); paints the new elements.
void InsertSymbolBufferAndPaintNew();
// The buffer's lines, polygons, arcs and curves below layer 9 into the
// current surface section, each taking the given drawing style and zone.
void InsertSymbolBufferInSection(int16_t lineWidth, int16_t linePattern, int16_t layer, int32_t colour,
                                 int32_t zoneId, int32_t zoneSection);

// Dissolves the group holding the element: its members are flagged deleted and
// appended again as single elements, in their order. An element of no group
// dissolves nothing. status: the store error of a seek, or 34 when the store
// filled while the copies were appended (the group was then put back as it
// was and the error reported).
void ExplodeGroup(int32_t index, int16_t& status);
// ExplodeGroup with the busy pointer and mode, then the new elements painted.
void ExplodeGroupAtElement(int32_t index, int16_t& status);
// Dissolves every group with a visible, selectable member of the current
// section on a first point inside the window (corners in any order, the
// border inside; an ellipse by its second point's y, runs by their first
// part). A failing dissolve ends the scan.
void ExplodeGroupsInWindow(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

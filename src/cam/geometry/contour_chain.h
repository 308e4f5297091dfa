// The chain commands' shared machinery: the chain of elements connected to a
// picked one, its move to layer 9 (the drawn geometry stays there while the
// result takes its layer), the segments of the chain in order and direction in
// the contour buffer, and a result list written back as lines and arcs.
// Calling order: MarkContourChain, MoveChainToLayer9, FillContourBuffer,
// ReadContourBuffer, the command's own routine, AppendSegmentsAsElements.
#pragma once
#include <cstdint>
#include <vector>

#include "cam/toolpaths/path_segment.h"
#include "platform/curve_point.h"

// The store (or the contour buffer) had no room before a write.
constexpr int16_t kErrStoreNoRoom = 34;

// Marks (state -1) the chain around picked among the elements before
// gElementCount: s and e its two ends, closed when they met. False when the
// picked element's type cannot start a chain (rectangles only with
// acceptRectangles, as a closed chain by itself).
bool MarkContourChain(int32_t picked, CurvePoint& s, CurvePoint& e, bool& closed, bool acceptRectangles,
                      int16_t& error);
// Replaces every marked element below count0 (gElementCount when the chain
// was marked) by a marked copy on layer 9; grouped elements are dissolved.
void MoveChainToLayer9(int32_t count0, int16_t& error);
// Writes the marked copies from count0 on into the contour buffer in chain
// order, from s for an open chain.
void FillContourBuffer(int32_t count0, CurvePoint s, CurvePoint e, bool closed, bool acceptRectangles,
                       int16_t& error);
// The buffer as a list 0 .. n (record n a zero spare); last = n - 1.
void ReadContourBuffer(std::vector<PathSegmentRecord>& list, int32_t& last);
// Kinds 1, 2, 3 of list 0 .. last as line and arc elements of layer and
// colour; numbered: one group (group part numbers 1, 2 ...).
void AppendSegmentsAsElements(const std::vector<PathSegmentRecord>& list, int32_t last, int16_t layer,
                              int32_t colour, bool numbered, int16_t& error);
// The steps up to the command's own routine in one: the chain around picked
// marked, moved to layer 9 and read as list 0 .. last in chain order (from
// an end of an open chain). False when there is nothing to work on (no
// chain, an open one with onlyClosed, an empty buffer) or a step failed
// (error set, the drawing rolled back); a list past maxLast is error 34.
bool TakeChainAsList(int32_t picked, bool acceptRectangles, bool onlyClosed, int32_t maxLast,
                     std::vector<PathSegmentRecord>& list, int32_t& last, int16_t& error);
// A curve run first .. last flattened into straight segments of the buffer,
// forwards or from its end; endX, endY become the run's far end.
void CollectContourSegments(int32_t& first, int32_t& last, int32_t& endX, int32_t& endY, int16_t& reverse,
                            int16_t& error);
// Dissolves the group holding index (up to bound) into plain elements, its
// marked members onto layer 9; index becomes the group's last index.
int16_t SplitCompoundRunIntoElements(int32_t& index, int32_t bound, int16_t& error);

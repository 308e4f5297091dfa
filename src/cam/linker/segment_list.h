// Chains collected as a contour segment list (command-line switch "/BCF="):
// the chain the marking finds, by the same rules, but lines, arcs,
// polygons, freehand lines and curves are consumed at once into
// gContourSegments, each segment stored running outward from where it
// touched the chain, with an order number (1, 2, ... on side A, -1, -2, ...
// on side B). Ordering turns the list into one continuous path, which is
// written as raw chain records (lines with their end; arcs with start,
// centre and end, in link coordinates) for the chain finisher.
#pragma once
#include <cstdint>

// Results as for MarkContourChain; startIndex is where the first pass begins
// when the switch is 2 or more.
void BuildContourSegmentList(int16_t layer, int32_t startIndex, int32_t& startX, int32_t& startY, int32_t& endX,
                             int32_t& endY, int16_t mode, int16_t& error);
// closedMode non-zero: a closed chain from and back to the link position;
// otherwise an open chain from end A (notSwapped) or from end B.
void OrderContourSegments(int16_t closedMode, int16_t notSwapped);
// The segments of the curve run first .. last, entered at its start
// (backwards 0) or end, added on side A (atStartEnd non-zero) or B.
void AppendCurveSegments(int32_t first, int32_t last, int32_t& orderA, int32_t& orderB, int16_t atStartEnd,
                         int16_t backwards, int16_t& error);
// Writes the list at gProgramRecordIndex on; the link position becomes the
// first segment's start, the chain position the last one's end.
void WriteContourSegmentRecords(int16_t& error);

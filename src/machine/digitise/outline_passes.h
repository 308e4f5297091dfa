// Passes beside a closed outline for the edge height lines: offset copies of
// the outline at growing distances on one side, chained by short connecting
// lines, and the segment steps both the digitising and the linker use. A
// segment keeps its layer in quadrantCode and its heights at start and end
// in centreX (z1) and centreY (z2).
#pragma once
#include <cstdint>
#include <vector>

#include "core/records/element_record.h"
#include "core/records/path_segment_record.h"

using SegmentList = std::vector<PathSegmentRecord>;

// Side codes of the passes.
constexpr int16_t kSideInside = 1;
constexpr int16_t kSideOutside = 2;
constexpr int16_t kSideNone = 3;  // no offset pass at all

constexpr int16_t kErrOutlineOpen = 174;

int32_t RoundedPointDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
PathSegmentRecord ElementToPathSegment(const ElementRecord& e);
// Splits every segment longer than maxLength into Int(L / max + 0.5) lines
// (kind 1, the first record's layer, z1 of their segment).
void SubdivideLongSegments(SegmentList& segments, int32_t maxLength);
// One offset of the closed outline at distance on the side, as lines.
void ComputeOffsetPass(int16_t& err, const SegmentList& outline, SegmentList& pass, int32_t distance, int16_t side);
// Number of passes for a width and a pass distance: Int(d / c + 0.5) + 1, at least 2.
int32_t OutlinePassCount(int32_t width, int32_t passDistance);
// The chained passes beside a closed outline; 174 when it is not closed.
void BuildOutlinePassesFromSegments(int16_t side, int32_t edgeDistance, int32_t passDistance, int32_t width,
                                    SegmentList& passes, const SegmentList& outline, int16_t& err);
// The same from the element run of the picked element: outline gets its
// records, header the edge height line's header values.
void BuildOutlinePassesFromElement(int32_t element, int16_t side, int32_t edgeDistance, int32_t passDistance,
                                   int32_t width, SegmentList& passes, SegmentList& outline, ElementRecord& header,
                                   int16_t& err);

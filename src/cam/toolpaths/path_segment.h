// One piece of a computed 2D path (a move, an arc, a circle, a rapid move):
// the common currency of the contour, offset, pocket and roughing code. The
// linker keeps lists of them in a temporary file as 32-byte images, so the
// layout is fixed and goes through the byte helpers field by field.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/records/path_segment_record.h"

// The 32-byte image of one record, and back, field by field little-endian.
void EncodePathSegment(const PathSegmentRecord& r, uint8_t* out);
void DecodePathSegment(const uint8_t* in, PathSegmentRecord& r);
// Records 0 .. last of a list as consecutive images (last -1: nothing), and back.
std::vector<uint8_t> EncodePathSegments(const std::vector<PathSegmentRecord>& list, int32_t last);
// Reads as many whole records as bytes holds; last becomes the index of the
// last one (-1 for none).
void DecodePathSegments(const std::vector<uint8_t>& bytes, std::vector<PathSegmentRecord>& list, int32_t& last);

// A record of the kind from start to end (about the centre for the arc kinds).
inline PathSegmentRecord MakePathSegment(int16_t kind, int32_t sx, int32_t sy, int32_t ex, int32_t ey,
                                         int32_t cx = 0, int32_t cy = 0) {
  PathSegmentRecord r;
  r.kind = kind;
  r.startX = sx, r.startY = sy, r.centreX = cx, r.centreY = cy, r.endX = ex, r.endY = ey;
  return r;
}

// Appends at last + 1, growing the list by 100 records when it is full.
void AppendPathSegment(std::vector<PathSegmentRecord>& list, int32_t& last, const PathSegmentRecord& r);
// Keeps only kinds 1 to 3, in order; returns the new last index.
int32_t CompactPathSegments(std::vector<PathSegmentRecord>& list, int32_t last);

// One piece of a computed 2D path (a move, an arc, a circle, a rapid move):
// the common currency of the contour, offset, pocket and roughing code. The
// linker keeps lists of them in a temporary file as 32-byte images, so the
// layout is fixed and goes through the byte helpers field by field.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Values of `kind`.
constexpr int16_t kSegEmpty = -1;          // placeholder between rows of a zone path
constexpr int16_t kSegRapid = 0;           // straight rapid move
constexpr int16_t kSegLine = 1;            // straight move at feed
constexpr int16_t kSegArcCw = 2;           // clockwise arc about the centre
constexpr int16_t kSegArcCcw = 3;          // counterclockwise arc about the centre
constexpr int16_t kSegRapidSecond = 4;     // rapid along the second coordinate only
constexpr int16_t kSegRapidFirst = 5;      // rapid along the first coordinate only
constexpr int16_t kSegPocketCircle = 10;   // full circle of a pocket result: start, centre
constexpr int16_t kSegHalfCircleCw = 22;   // half circle, centre midway between the ends
constexpr int16_t kSegHalfCircleCcw = 23;
constexpr int16_t kSegFullCircleCw = 42;   // full circle, start = end on the circle
constexpr int16_t kSegFullCircleCcw = 43;

// Coordinates in 1/100 mm, in the producer's plane (drawing X/Y, or a profile
// plane: along the passes and height, larger values higher).
struct PathSegmentRecord {
  static constexpr int32_t kSize = 32;

  int16_t kind = 0;
  int16_t quadrantCode = 0;  // arcs of the linker's roughing: 1..4 as the arc leaves its start; else 0
  int32_t contourNo = 0;     // 0 the outer contour, 1, 2 ... the islands; 0 where not used
  int32_t startX = 0;
  int32_t startY = 0;
  int32_t centreX = 0;       // arc kinds only
  int32_t centreY = 0;
  int32_t endX = 0;
  int32_t endY = 0;

  bool operator==(const PathSegmentRecord&) const = default;

  template <class Self, class F>
  static void Fields(Self& r, F&& f) {
    f(r.kind); f(r.quadrantCode); f(r.contourNo); f(r.startX); f(r.startY);
    f(r.centreX); f(r.centreY); f(r.endX); f(r.endY);
  }
};

static_assert(sizeof(PathSegmentRecord) == 32);
static_assert(offsetof(PathSegmentRecord, quadrantCode) == 2 && offsetof(PathSegmentRecord, contourNo) == 4);
static_assert(offsetof(PathSegmentRecord, startX) == 8 && offsetof(PathSegmentRecord, startY) == 12);
static_assert(offsetof(PathSegmentRecord, centreX) == 16 && offsetof(PathSegmentRecord, centreY) == 20);
static_assert(offsetof(PathSegmentRecord, endX) == 24 && offsetof(PathSegmentRecord, endY) == 28);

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

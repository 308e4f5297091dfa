// One piece of a computed 2D path, the common record of the contour, offset,
// pocket and roughing code and of the edge height lines of digitising (which
// keep the layer in quadrantCode and the heights at start and end in
// centreX and centreY). 32 bytes; files and temporary stores take it field by
// field through the byte helpers.
#pragma once
#include <cstddef>
#include <cstdint>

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

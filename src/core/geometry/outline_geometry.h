// Integer line geometry of the board outlines: the rounded intersection of two
// infinite lines (pad and track generation, the surface linker), and the
// predicates the outline merge walks by: segment meetings with their kind, a
// point-on-segment test exact on the axes and tolerant by angle elsewhere, the
// point-ahead test and the eight-way direction code with the rank of a turn.
// Coordinates are hundredths of a millimetre; slopes are single precision.
#pragma once
#include <cstdint>

struct OutlineSegment {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Intersection of the line through (x1, y1), (x2, y2) with the line through
// (x3, y3), (x4, y4), each coordinate rounded half upwards; found is -1 when
// computed and 0 for parallel lines, which leave x and y as they were.
void IntersectLinesRounded(int32_t& x, int32_t& y, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3,
                           int32_t y3, int32_t x4, int32_t y4, int16_t& found);
// The same with the results rounded half to even.
void IntersectOutlineLines(int32_t& x, int32_t& y, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3,
                           int32_t y3, int32_t x4, int32_t y4, int16_t& found);

// Direction of (a, b) in tenths of a degree, 0..3599.
int16_t VectorAngleTenths(int32_t a, int32_t b);
// Whether (px, py) lies on the segment: exact along the axes, within an angle
// tolerance that narrows with the distance from the start elsewhere.
bool IsPointOnSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t px, int32_t py);

// Where segment a meets segment b: kind 0 nowhere usable, 1 at (x, y), 2 only
// at b's end or along an overlap. x and y are written only for kind 1, so a
// segment that starts on another meets it and one that ends there does not.
void IntersectOutlineSegments(const OutlineSegment& a, const OutlineSegment& b, int32_t& x, int32_t& y,
                              int16_t& kind);

// Whether the offset (dx, dy) from the current point lies ahead of a segment
// moving with the signs (sx, sy).
bool IsPointAhead(int32_t sx, int32_t sy, int32_t dx, int32_t dy);
// 1..8 clockwise from +x in steps of 45 degrees (y upwards); -1 for (0, 0).
int16_t SegmentDirectionCode(int32_t dx, int32_t dy);
// Rank of turning from code a into code c: 4 straight on, higher to the left
// (7 the sharpest), lower to the right, 0 back; 0 for a c outside 1..8.
int16_t TurnRank(int16_t a, int16_t c);

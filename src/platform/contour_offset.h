// Offsets of one closed outline through Clipper, at the program's unit of
// 1/100 mm: the outline grown outward or shrunk inward by a distance with
// round joins. Plain values in, plain values out.
#pragma once
#include <cstdint>
#include <vector>

namespace contouroffset {

struct Point {
  int64_t x = 0;
  int64_t y = 0;
  bool operator==(const Point&) const = default;
};
using Ring = std::vector<Point>;  // closed: the last point joins the first, not repeated

// The ring offset by distance units: side 1 inside, 2 outside, any other
// side the ring itself. Of several pieces the largest; empty when nothing
// is left (an inside offset wider than the outline). The result keeps the
// input's orientation and starts at its point nearest the input's first.
Ring OffsetClosedRing(const Ring& ring, int64_t distance, int side);

}  // namespace contouroffset

// The construction points of dimensions, which are not stored as such: the
// ends of the dimension line, the corners of the measured extent, the point
// on the second leg of an angle, the end of a radius.
#pragma once
#include <array>
#include <cstdint>

#include "core/records/element_record.h"

struct PickPoint {
  int32_t x = 0;
  int32_t y = 0;
};

// The points of an oblique (16), angle (17) or radius (18) dimension in the
// order they are tried; returns how many (0 for other types). The horizontal
// and vertical dimensions (14, 15) choose theirs by the pointer, see below.
int DimensionConstructionPoints(const ElementRecord& r, std::array<PickPoint, 4>& out);

// True when one of a dimension's points lies strictly within tol of (px, py)
// in both axes; snap gets the first such point. p1 and p2 are the record's
// points, extra what DimensionConstructionPoints gave (count of them).
bool MatchDimensionPoints(int16_t type, PickPoint p1, PickPoint p2, const PickPoint* extra, int count,
                          int32_t px, int32_t py, int32_t tol, PickPoint& snap);

// -1 after writing the matching point into snapX, snapY; 0 (snap untouched)
// when none matches or the record is no dimension.
int16_t HitTestDimensionPoints(int32_t px, int32_t py, int32_t tol, int32_t& snapX, int32_t& snapY,
                               const ElementRecord& r);

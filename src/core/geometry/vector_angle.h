// Directions as whole hundredths of a degree, the nearer of the two tangent
// points from a point to a circle, and the compaction of path segment lists.
#pragma once
#include <cstdint>

// Direction of (dx, dy) in 1/100 degree, 0..35999 (0 +X, 9000 +Y, 18000 -X,
// 27000 -Y); the null vector gives 0.
int32_t GetVectorAngle36000(int32_t dx, int32_t dy);

// Of the two tangent points from the point to the circle around the centre
// with radius |(a, b)|, the one nearer (by axis distance) to the reference
// point; ties go to the second. A point inside the circle (or on it) has no
// tangent: the point itself comes back.
void PickNearerPointAtDistance(int32_t& x, int32_t& y, int32_t centreX, int32_t centreY, int32_t a,
                               int32_t b, int32_t referenceX, int32_t referenceY, int32_t pointX,
                               int32_t pointY);

// Removes the entries of kind -1 between first and last, keeping the order of
// the others; last becomes the index of the last kept entry (first - 1 when
// none is kept). Record is any segment record with an i16 field kind.
template <class Record>
void CompactContourRecords(Record* records, int16_t first, int16_t& last) {
  int32_t j = first;
  for (int32_t i = first; i <= last; ++i) {
    if (records[i].kind == -1) continue;
    if (i != j) records[j] = records[i];
    ++j;
  }
  last = static_cast<int16_t>(j - 1);
}

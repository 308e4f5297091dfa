// The outline of the positioned STL working copy at one height: triangles
// that reach the plane are intersected (faces lying in it give their border
// edges), the pieces are cleaned and rounded, joined into contours end to end,
// and stored as polygon runs on layer 9 where the STL zone lies.
#pragma once
#include <cstdint>
#include <vector>

#include "model3d/stl/stl_mesh.h"

// One raw piece of the outline; flag 0 live, -1 removed or used.
struct SectionSegmentRecord {
  float x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
  int16_t flag = 0;
};
// One piece of a joined contour (integers, hundredths of a millimetre).
struct ContourSegmentRecord {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int32_t contour = 0;
};

// -1 when one z is at or above h and one at or below it.
int16_t TriangleTouchesHeight(const TriangleRecord& t, float h);
// The pieces of the touching triangles, in their order, before cleaning.
std::vector<SectionSegmentRecord> CollectSectionSegments(const std::vector<TriangleRecord>& touching, float h,
                                                         const MeshExtentsRecord& extents);
// The four cleaning passes: near duplicates (at 1/1000), rounding, exact
// duplicates (either direction), zero lengths.
std::vector<SectionSegmentRecord> CleanSectionSegments(const std::vector<SectionSegmentRecord>& pieces);
// Contours by joining ends exactly in x and y; each grows forward from its
// seed's end, then backward from its start, taking the lowest free piece.
std::vector<ContourSegmentRecord> ChainSectionSegments(const std::vector<SectionSegmentRecord>& pieces);
// The cut of the working copy at h; count runs on over calls. error -1 when
// the element store stopped taking pieces.
void CutStlMeshAtPlane(int16_t& error, float h, int32_t& count);

// The tool's path beside a profile chain: every piece moved sideways by the
// tool radius, then the neighbours joined again (cut at their intersection
// where they now overlap, bridged where a gap opened), and the undercuts that
// the move leaves in narrow hollows removed. The chains run along x with the
// height as second coordinate; mode 1 means the chain runs towards larger x,
// any other mode towards smaller x (every x comparison mirrored).
#pragma once
#include <cstdint>
#include <vector>

#include "cam/toolpaths/path_segment.h"

using SegmentChain = std::vector<PathSegmentRecord>;

// The chain is laid out as empty slot, segment, empty slot, ..., segment,
// empty slot, empty slot (segment k at 2k + 1, last = 2n + 1). Moves every
// segment by radius, joins the pairs, adds a lead-in from (firstX, firstY)
// and a lead-out to (lastX, lastY) where the moved chain no longer reaches
// them, and drops the final empty slot (last - 1). Unfilled slots stay for
// CompactPathSegments.
void ResolvePathSegmentIntersections(SegmentChain& chain, int32_t& last, int16_t mode, int32_t firstX,
                                     int32_t firstY, int32_t lastX, int32_t lastY, int32_t radius);

// Removes the pieces of a gap-free chain that run against its direction,
// widening each removed run while its neighbours still lie behind one
// another, and joins the neighbours; when anything was removed the chain is
// packed to its kinds 1 to 3.
void RemoveBackwardPathSegments(SegmentChain& chain, int32_t& last, int16_t mode);

// A point of the line and the arc's full circle: choice -1 the candidate
// nearer to the line's end, else nearer to its start. A line that misses the
// circle takes the tangent point from the line's start nearer to the line's
// end. False (x, y untouched) when no point exists: the line's start lies
// inside the circle.
bool IntersectLineArc(const PathSegmentRecord& line, const PathSegmentRecord& arc, int32_t& x, int32_t& y,
                      int16_t choice);
// A point common to the two arcs' full circles, placed by the mode and the
// first arc's kind. False (x, y untouched) for arcs about one centre, or
// kinds other than 2 and 3.
bool IntersectArcArc(int16_t mode, const PathSegmentRecord& a, const PathSegmentRecord& b, int32_t& x, int32_t& y);
// asin in single precision; pi/2 for exactly 1.
float ArcSinSingle(float x);

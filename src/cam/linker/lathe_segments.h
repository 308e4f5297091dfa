// Operations on the segment lists the turning cycles build from the contour
// records: merging straight runs along one axis-parallel line, and a shift
// across the turning axis.
#pragma once
#include <cstdint>
#include <vector>

#include "cam/toolpaths/path_segment.h"

// Entries 0 .. last: a horizontal straight segment absorbs the horizontal
// straight segments that directly follow it at the same y (it takes the end
// x of the last one); vertical ones merge the same way along x. The last
// entry never heads a merge but may be merged into the one before it. last
// becomes the new last index; a list without merges stays as it was.
void MergeAxisParallelSegments(std::vector<PathSegmentRecord>& segments, int32_t& last);
// Adds dy to start, centre and end y of entries 0 .. last.
void ShiftSegmentsY(std::vector<PathSegmentRecord>& segments, int32_t last, int32_t dy);

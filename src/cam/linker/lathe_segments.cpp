// Segment-list operations of the turning cycles.
#include "cam/linker/lathe_segments.h"

namespace {

// Shortens a list of path segments by joining axis-parallel lines, and shifts a list in y. Merging
// collects its result in a second vector, so the heads it compares with stay unchanged.
bool Horizontal(const PathSegmentRecord& s) { return s.kind == kSegLine && s.startY == s.endY; }
bool Vertical(const PathSegmentRecord& s) { return s.kind == kSegLine && s.startX == s.endX; }

}  // namespace

void MergeAxisParallelSegments(std::vector<PathSegmentRecord>& segments, int32_t& last) {
  // An empty list, with last at -1, returns untouched.
  if (last < 0 || static_cast<size_t>(last) >= segments.size()) return;
  std::vector<PathSegmentRecord> merged;
  merged.reserve(static_cast<size_t>(last) + 1);
  int32_t d = 0;
  while (d <= last) {
    const PathSegmentRecord& head = segments[static_cast<size_t>(d)];
    const bool h = d < last && Horizontal(head);
    // A line of zero length is both horizontal and vertical; it counts as horizontal.
    const bool v = !h && d < last && Vertical(head);
    merged.push_back(head);
    ++d;
    if (!h && !v) continue;
    // The following straight segments on the same line join the head.
    while (d <= last) {
      const PathSegmentRecord& next = segments[static_cast<size_t>(d)];
      if (h && !(Horizontal(next) && next.startY == head.startY)) break;
      if (v && !(Vertical(next) && next.startX == head.startX)) break;
      // Lines (0,0)-(5,0), (5,0)-(9,0), (9,0)-(9,4) become (0,0)-(9,0), (9,0)-(9,4), and last goes
      // from 2 to 1.
      if (h) merged.back().endX = next.endX;
      else merged.back().endY = next.endY;
      ++d;
    }
  }
  const int32_t o = static_cast<int32_t>(merged.size()) - 1;
  if (o >= last) return;
  // The vector is not shortened: entries behind the new last keep old contents.
  for (int32_t i = 0; i <= o; ++i) segments[static_cast<size_t>(i)] = merged[static_cast<size_t>(i)];
  last = o;
}

void ShiftSegmentsY(std::vector<PathSegmentRecord>& segments, int32_t last, int32_t dy) {
  for (int32_t i = 0; i <= last && static_cast<size_t>(i) < segments.size(); ++i) {
    PathSegmentRecord& s = segments[static_cast<size_t>(i)];
    s.startY += dy;
    s.centreY += dy;
    s.endY += dy;
  }
}

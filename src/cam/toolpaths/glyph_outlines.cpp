// Flattening and nesting of glyph outlines.
#include "cam/toolpaths/glyph_outlines.h"

#include <algorithm>
#include <cmath>

namespace {

float LegLength(const OutlinePointRecord& a, const OutlinePointRecord& b) {
  const float dx = static_cast<float>(b.x) - static_cast<float>(a.x);
  const float dy = static_cast<float>(b.y) - static_cast<float>(a.y);
  return std::sqrt(dx * dx + dy * dy);
}

// Segments of the quadratic piece i -> j -> k: one per half millimetre of
// its control polygon, at least four.
int32_t PieceSegments(const OutlinePointRecord& i, const OutlinePointRecord& j, const OutlinePointRecord& k) {
  // The counting and the flattening both measure the unscaled points, so they agree on the number
  // of segments whatever the scale.
  const float length = LegLength(j, k) + LegLength(i, j);
  // Legs of 130 and 145 give 275 / 50 = 5.5, so 5 segments; legs of 40 and 50 give 1, raised to 4.
  return std::max<int32_t>(4, static_cast<int32_t>(std::floor(length / 50.0f)));
}

bool IsQuadraticPiece(const OutlinePointRecord& i, const OutlinePointRecord& j, const OutlinePointRecord& k) {
  // The middle point must be a control point and the last a curve end; a control point followed by
  // another control point is no piece.
  return (i.kind == kOutlineOnLine || i.kind == kOutlineCurveEnd) && j.kind == kOutlineControl &&
         k.kind == kOutlineCurveEnd;
}

// Whether (x, y) lies inside the closed polygon of the contour's segments.
bool ContourHolds(const std::vector<PathSegmentRecord>& segs, const SegmentRange& r, double x, double y) {
  // Even-odd rule: each edge crossed by a ray from the point towards larger x flips the answer, so
  // the direction of the contour does not matter.
  bool inside = false;
  for (int32_t s = r.first; s < r.first + r.count; ++s) {
    const PathSegmentRecord& g = segs[static_cast<size_t>(s)];
    const double ax = g.startX, ay = g.startY, bx = g.endX, by = g.endY;
    // Comparing with > at both ends counts a shared corner once and drops horizontal edges before
    // the division by by - ay. For a square from 0 to 10 and the point (5, 5), only the edge at x
    // = 10 flips the flag.
    if ((ay > y) != (by > y) && x < ax + (y - ay) * (bx - ax) / (by - ay)) inside = !inside;
  }
  return inside;
}

}  // namespace

int16_t CountTextOutlinePoints(const OutlineContourRecord* contours, const OutlinePointRecord* points,
                               int16_t lastContour, int16_t lastPoint) {
  (void)lastPoint;
  // Summed in 32 bits and cut to 32767 at the return, so a huge outline cannot wrap to a negative
  // count.
  int32_t n = 0;
  for (int32_t c = 0; c <= lastContour; ++c) {
    const int32_t first = contours[c].firstPoint, count = contours[c].pointCount;
    if (count < 1) continue;
    const int32_t last = first + count - 1;
    // One more than the steps, for the segment FlattenOutline opens at the contour's first point.
    ++n;
    int32_t i = first;
    while (i <= last - 1) {
      const int32_t j = i + 1, k = i + 2;
      // k is compared with last here, before points[k] is read below, which keeps the reading
      // within the contour.
      if (points[j].kind == kOutlineOnLine || k > last) {
        ++n;
        i += 1;
        continue;
      }
      // These choices mirror the walk in FlattenOutline. If one changes, the other must too, or
      // the segments no longer fit the array sized from this count.
      n += IsQuadraticPiece(points[i], points[j], points[k]) ? PieceSegments(points[i], points[j], points[k]) : 2;
      i += 2;
    }
  }
  return static_cast<int16_t>(std::min<int32_t>(n, 32767));
}

bool BoxInside(const ContourBox& i, const ContourBox& j) {
  // Two equal boxes therefore lie inside each other, and each raises the other's count.
  return i.left >= j.left && i.right <= j.right && i.bottom >= j.bottom && i.top <= j.top;
}

ContourBox ContourBoxOf(const std::vector<PathSegmentRecord>& segs, const SegmentRange& range) {
  // An empty contour keeps these reversed limits. By BoxInside it then lies inside each box of
  // ordinary coordinates and encloses none of them.
  int32_t minX = 2000000000, minY = 2000000000, maxX = -2000000000, maxY = -2000000000;
  auto take = [&](int32_t x, int32_t y) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  };
  for (int32_t s = range.first; s < range.first + range.count; ++s)
    take(segs[static_cast<size_t>(s)].startX, segs[static_cast<size_t>(s)].startY);
  // Each segment starts where the one before ended, so the final end point is the only one the
  // loop has not taken.
  if (range.count > 0) {
    const PathSegmentRecord& tail = segs[static_cast<size_t>(range.first + range.count - 1)];
    take(tail.endX, tail.endY);
  }
  return {minX, maxY, maxX, minY};
}

void CountContainingBoxes(int16_t last, const std::vector<ContourBox>& boxes, std::vector<int16_t>& matrix,
                          std::vector<int16_t>& result) {
  const size_t n = static_cast<size_t>(last) + 1;
  // Row i tells which boxes enclose box i. For three boxes nested one in the other, the counts
  // from the outside in are 0, 1 and 2.
  matrix.assign(n * n, 0);
  result.assign(n, 0);
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j < n; ++j)
      if (i != j && BoxInside(boxes[i], boxes[j])) {
        matrix[i * n + j] = -1;
        ++result[i];
      }
}

void CountEnclosingContours(const std::vector<SegmentRange>& ranges, const std::vector<PathSegmentRecord>& segs,
                            std::vector<int16_t>& counts, int16_t lastContour) {
  std::vector<ContourBox> boxes;
  for (int32_t c = 0; c <= lastContour; ++c) boxes.push_back(ContourBoxOf(segs, ranges[static_cast<size_t>(c)]));
  std::vector<int16_t> matrix;
  // Only the counts go back to the caller; boxes and matrix are dropped.
  CountContainingBoxes(lastContour, boxes, matrix, counts);
}

void NestContourBoxes(int16_t lastContour, const std::vector<ContourBox>& boxes,
                      const std::vector<PathSegmentRecord>& segs, const std::vector<SegmentRange>& ranges,
                      std::vector<int16_t>& matrix, std::vector<ContourNestingRecord>& nesting) {
  const int32_t n = lastContour + 1;
  std::vector<int16_t> depth;
  // A contour's depth is the number of boxes around its own. Both the search for parents and the
  // hole flags rest on it.
  CountContainingBoxes(lastContour, boxes, matrix, depth);
  auto inside = [&](int32_t i, int32_t j) { return matrix[static_cast<size_t>(i) * n + j] != 0; };
  nesting.assign(static_cast<size_t>(n), ContourNestingRecord{});
  int16_t deepest = 0;
  for (int32_t i = 0; i < n; ++i) deepest = std::max(deepest, depth[static_cast<size_t>(i)]);
  // Depth 0 has no parent and depth 1 is settled by the simpler loop below, so this search stops
  // at 2.
  for (int32_t d = deepest; d >= 2; --d)
    for (int32_t j = 0; j < n; ++j) {
      if (depth[static_cast<size_t>(j)] != d) continue;
      for (int32_t k = 0; k < n; ++k) {
        if (depth[static_cast<size_t>(k)] != d - 1 || !inside(j, k)) continue;
        // The parent is one level up, encloses j, and stands to each third box as j does. With C
        // in B in A, C has depth 2 and B depth 1, and both lie in A, so B becomes the parent of C.
        bool same = true;
        for (int32_t l = 0; l < n && same; ++l)
          if (l != j && l != k && inside(j, l) != inside(k, l)) same = false;
        if (same) nesting[static_cast<size_t>(j)].parent = static_cast<int16_t>(k);
      }
    }
  for (int32_t j = 0; j < n; ++j) {
    // Depth 1 means exactly one enclosing box, so the single entry in the row is the parent and
    // needs no comparison with others.
    if (depth[static_cast<size_t>(j)] != 1) continue;
    for (int32_t k = 0; k < n; ++k)
      if (inside(j, k)) nesting[static_cast<size_t>(j)].parent = static_cast<int16_t>(k);
  }
  // A hole the box relations leave without parent: the smallest contour of
  // even depth whose outline holds it.
  for (int32_t j = 0; j < n; ++j) {
    ContourNestingRecord& r = nesting[static_cast<size_t>(j)];
    // Odd depth is a hole. If three boxes that merely overlap one another enclose it, its depth is
    // 3 with none of them at depth 2, and the search above finds nothing.
    if (depth[static_cast<size_t>(j)] % 2 == 0 || r.parent >= 0) continue;
    const SegmentRange& rj = ranges[static_cast<size_t>(j)];
    if (rj.count < 1) continue;
    // One point of the hole stands for the whole of it in the outline test.
    const PathSegmentRecord& p = segs[static_cast<size_t>(rj.first)];
    // A negative value means that no candidate has been found yet, as a real area is at least 0.
    double best = -1;
    for (int32_t k = 0; k < n; ++k) {
      if (k == j || depth[static_cast<size_t>(k)] % 2 != 0) continue;
      if (!ContourHolds(segs, ranges[static_cast<size_t>(k)], p.startX, p.startY)) continue;
      const ContourBox& b = boxes[static_cast<size_t>(k)];
      // Computed in double because a box of 100000 by 50000 units has an area of 5000000000,
      // beyond 32 bits.
      const double area = (static_cast<double>(b.right) - b.left) * (static_cast<double>(b.top) - b.bottom);
      if (best < 0 || area < best) {
        best = area;
        r.parent = static_cast<int16_t>(k);
      }
    }
  }
  // Parity decides: depth 0 is an outer contour, 1 a hole in it, 2 an island within the hole and
  // so an outer contour again.
  for (int32_t j = 0; j < n; ++j)
    nesting[static_cast<size_t>(j)].hole = depth[static_cast<size_t>(j)] % 2 != 0 ? int16_t{-1} : int16_t{0};
}

void NestOutlineContours(const std::vector<SegmentRange>& ranges, const std::vector<PathSegmentRecord>& segs,
                         std::vector<ContourNestingRecord>& nesting, int16_t lastContour) {
  std::vector<ContourBox> boxes;
  for (int32_t c = 0; c <= lastContour; ++c) boxes.push_back(ContourBoxOf(segs, ranges[static_cast<size_t>(c)]));
  std::vector<int16_t> matrix;
  NestContourBoxes(lastContour, boxes, segs, ranges, matrix, nesting);
}

void FlattenOutline(const std::vector<OutlineContourRecord>& contours, const std::vector<OutlinePointRecord>& points,
                    int32_t xOffset, int32_t yOffset, float scale, FlatGlyph& out) {
  const int32_t lastContour = static_cast<int32_t>(contours.size()) - 1;
  out.lastContour = static_cast<int16_t>(lastContour);
  out.ranges.assign(contours.size(), SegmentRange{});
  // out.bound must already hold the result of CountTextOutlinePoints for these same contours. The
  // extra entry leaves room for the segment left open at the end.
  out.segs.assign(static_cast<size_t>(out.bound) + 1, PathSegmentRecord{});
  auto place = [&](int32_t x, int32_t y, int32_t& px, int32_t& py) {
    // The offset is added before scaling and so is scaled as well: x = 100 with offset 50 and
    // scale 0.5 gives 75.
    px = x + xOffset;
    py = y + yOffset;
    // At scale 1 the integers skip the detour through float, which would round values above
    // 16777216.
    if (scale != 1.0f) {
      px = static_cast<int32_t>(std::nearbyint(static_cast<float>(px) * scale));
      py = static_cast<int32_t>(std::nearbyint(static_cast<float>(py) * scale));
    }
  };
  // k is the open segment in the whole glyph, m the number of segments finished in the current
  // contour.
  int32_t k = 0;
  const size_t room = out.segs.size();
  auto begin = [&](int32_t x, int32_t y) {
    if (static_cast<size_t>(k) >= room) return;
    PathSegmentRecord& s = out.segs[static_cast<size_t>(k)];
    // After a contour's last step the segment at k is still open. The next contour begins at the
    // same k and overwrites it, so the ranges follow each other without gaps.
    s = PathSegmentRecord{};
    s.kind = kSegLine;
    place(x, y, s.startX, s.startY);
  };
  int32_t m = 0;
  // A step ends the open segment at the point and opens the next one there;
  // the count bounds the steps, so the array never overflows.
  auto step = [&](int32_t x, int32_t y) {
    if (static_cast<size_t>(k) + 1 >= room) return;
    PathSegmentRecord& s = out.segs[static_cast<size_t>(k)];
    place(x, y, s.endX, s.endY);
    ++k;
    ++m;
    begin(x, y);
  };
  std::vector<int32_t> pairs;
  for (int32_t c = 0; c <= lastContour; ++c) {
    const int32_t first = contours[static_cast<size_t>(c)].firstPoint;
    const int32_t count = contours[static_cast<size_t>(c)].pointCount;
    // k stays below the array size, which is at most 32768, so it fits the 16-bit field.
    out.ranges[static_cast<size_t>(c)].first = static_cast<int16_t>(k);
    m = 0;
    // A contour that is empty or names points outside the array gets a count of 0, and the others
    // are still flattened.
    if (count < 1 || first < 0 || static_cast<size_t>(first + count) > points.size()) {
      out.ranges[static_cast<size_t>(c)].count = 0;
      continue;
    }
    const int32_t last = first + count - 1;
    begin(points[static_cast<size_t>(first)].x, points[static_cast<size_t>(first)].y);
    int32_t cur = first;
    // No closing segment is added: the contour is closed when its last point repeats its first. A
    // single point gives no segments.
    while (cur <= last - 1) {
      const OutlinePointRecord& pi = points[static_cast<size_t>(cur)];
      const OutlinePointRecord& pj = points[static_cast<size_t>(cur + 1)];
      if (pj.kind == kOutlineOnLine || cur + 2 > last) {
        step(pj.x, pj.y);
        cur += 1;
        continue;
      }
      const OutlinePointRecord& pk = points[static_cast<size_t>(cur + 2)];
      if (IsQuadraticPiece(pi, pj, pk)) {
        const int32_t s = PieceSegments(pi, pj, pk);
        // Room for s + 1 points as x, y pairs, both ends of the piece included.
        pairs.assign(static_cast<size_t>(2 * (s + 1)), 0);
        const int16_t r = BSplineNeu(&points[static_cast<size_t>(cur)], static_cast<int16_t>(s + 1), pairs.data());
        if (r == 0) {
          // Pair 0 is skipped because the open segment already starts there, and pair s because
          // the exact end point is stepped to below. With s = 4 that is three steps here and one
          // there, the four counted.
          for (int32_t q = 1; q <= s - 1; ++q) step(pairs[static_cast<size_t>(2 * q)], pairs[static_cast<size_t>(2 * q + 1)]);
        } else if (r >= first && r <= last) {
          // A nonzero result within the contour is used as a point index. This step and the one to
          // pk make two, which fit within the at least four counted for the piece.
          step(points[static_cast<size_t>(r)].x, points[static_cast<size_t>(r)].y);
        }
      } else {
        // Two control points in a row: the control polygon, as counted.
        step(pj.x, pj.y);
      }
      // Shared by both branches, so a piece ends exactly on its given point and the next one
      // starts there without a gap.
      step(pk.x, pk.y);
      cur += 2;
    }
    out.ranges[static_cast<size_t>(c)].count = static_cast<int16_t>(m);
  }
}

bool FetchFlatGlyph(TextOutlines& source, int32_t xOffset, int32_t yOffset, int16_t contourCount, int16_t pointCount,
                    float scale, FlatGlyph& out) {
  // Checked before the counts become array sizes, where a negative one would turn into a huge
  // size.
  if (contourCount < 1 || pointCount < 1) return false;
  std::vector<OutlineContourRecord> contours(static_cast<size_t>(contourCount));
  std::vector<OutlinePointRecord> points(static_cast<size_t>(pointCount));
  source.GetTTArrays(contours.data(), points.data());
  // Contours that name points outside the arrays are cut to them.
  for (OutlineContourRecord& c : contours) {
    // The counting below has no bounds test of its own and relies on this cut. With 15 points, a
    // contour from point 10 with 8 points keeps 5.
    if (c.firstPoint < 0 || c.firstPoint >= pointCount) c.pointCount = 0;
    else c.pointCount = static_cast<int16_t>(std::clamp<int32_t>(c.pointCount, 0, pointCount - c.firstPoint));
  }
  out.bound = CountTextOutlinePoints(contours.data(), points.data(), static_cast<int16_t>(contourCount - 1),
                                     static_cast<int16_t>(pointCount - 1));
  // Each contour with a point counts at least 1, so 0 means that none had points left after the
  // cut.
  if (out.bound == 0) return false;
  FlattenOutline(contours, points, xOffset, yOffset, scale, out);
  return true;
}

void AppendContourSegments(const FlatGlyph& g, int16_t c, int32_t no, std::vector<PathSegmentRecord>& group,
                           int32_t& last) {
  const SegmentRange& r = g.ranges[static_cast<size_t>(c)];
  for (int32_t s = r.first; s < r.first + r.count; ++s) {
    // last is the index of the final record in use, -1 for an empty group. Entries already behind
    // it are overwritten before the list grows, so a group can be filled again.
    ++last;
    if (static_cast<size_t>(last) >= group.size()) group.resize(static_cast<size_t>(last) + 1);
    group[static_cast<size_t>(last)] = g.segs[static_cast<size_t>(s)];
    // Set after the copy, which would otherwise bring along the number stored in the glyph's
    // segment.
    group[static_cast<size_t>(last)].contourNo = no;
  }
}

std::vector<std::vector<int16_t>> OutlinePocketGroups(std::vector<ContourNestingRecord>& nesting) {
  std::vector<std::vector<int16_t>> groups;
  const int32_t n = static_cast<int32_t>(nesting.size());
  for (int32_t m = 0; m < n; ++m) {
    // Only an outer contour opens a group. An island inside a hole is one too, so it gets its own
    // group, and its holes go with it.
    if (nesting[static_cast<size_t>(m)].done != 0 || nesting[static_cast<size_t>(m)].hole != 0) continue;
    nesting[static_cast<size_t>(m)].done = -1;
    std::vector<int16_t> group{static_cast<int16_t>(m)};
    for (int32_t h = 0; h < n; ++h) {
      ContourNestingRecord& r = nesting[static_cast<size_t>(h)];
      // Just the holes directly inside m join. With outer 0, hole 1 in it and island 2 in the
      // hole, the groups are {0, 1} and {2}.
      if (r.done != 0 || r.hole != -1 || r.parent != m) continue;
      // The mark stays in the caller's nesting, so a second call on the same records returns no
      // group for them.
      r.done = -1;
      group.push_back(static_cast<int16_t>(h));
    }
    groups.push_back(std::move(group));
  }
  return groups;
}

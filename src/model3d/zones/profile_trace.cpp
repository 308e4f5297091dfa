// Section profile tracing. The section's elements are read once into memory;
// each pass walks them in element order and takes every marked element that
// touches the current point, so a profile in element order is traced in one
// pass (and a final empty one). The cleared marks go back in one walk.
#include "model3d/zones/profile_trace.h"

#include <algorithm>
#include <cmath>

#include "core/geometry/chord_points.h"
#include "core/geometry/curve_points.h"
#include "core/records/element_record.h"
#include "core/stores/record_access.h"
#include "core/stores/stores.h"
#include "model3d/zones/zone_model.h"

namespace {

// Together with its closing point, a run of this size gives 32001 control points, which still fits
// the 16-bit point count.
constexpr int32_t kMaxCurveRun = 32000;

// Working state of one trace. last and length belong to the caller and are updated as pieces are
// added; (x, y) is where the next element has to touch. A state of 1 means still to be taken, and
// 0 taken or not part of the profile.
struct Tracer {
  std::vector<SectionElement>& elements;
  ProfileRow& row;
  int32_t& last;
  double& length;
  int32_t x = 0, y = 0;  // current point

  void Piece(int32_t sx, int32_t sy, int32_t ex, int32_t ey) {
    const ProfileSegmentRecord p = MakeProfilePiece(sx, sy, ex, ey);
    ++last;
    // Grows with 100 spare entries to avoid a resize for each piece. Only entries up to last are
    // valid until the trace cuts the row to size.
    if (static_cast<int32_t>(row.size()) <= last) row.resize(static_cast<size_t>(last) + 100);
    row[static_cast<size_t>(last)] = p;
    length += p.length;
    x = ex;
    y = ey;
  }
  // The chord functions append to the row without moving the current point, so it is taken from
  // the last piece. If the row is still empty, the point stays where it was.
  void EndAtLast() {
    if (last >= 0) {
      x = row[static_cast<size_t>(last)].segment.endX;
      y = row[static_cast<size_t>(last)].segment.endY;
    }
  }
  void Line(SectionElement& e, bool forward) {
    const ElementRecord& r = e.rec;
    if (forward) Piece(r.x1, r.y1, r.x2, r.y2);
    else Piece(r.x2, r.y2, r.x1, r.y1);
    e.rec.state = 0;
  }
  // An arc record holds its start in (x1, y1) and its centre in (x2, y2); the end has to be
  // computed. Backwards, the ends are swapped and the sense changes from clockwise to
  // counter-clockwise, which follows the same curve.
  void Arc(SectionElement& e, bool forward) {
    const ElementRecord& r = e.rec;
    int32_t ex = 0, ey = 0;
    ArcElementEndPoint(r, ex, ey);
    const PathSegmentRecord a = forward ? MakePathSegment(kSegArcCw, r.x1, r.y1, ex, ey, r.x2, r.y2)
                                        : MakePathSegment(kSegArcCcw, ex, ey, r.x1, r.y1, r.x2, r.y2);
    length += AppendArcChords(a, row, last);
    EndAtLast();
    e.rec.state = 0;
  }
  void Polyline(size_t first, size_t end, bool forward) {
    if (forward) {
      for (size_t k = first; k <= end; ++k) Line(elements[k], true);
    } else {
      // The decrement inside the condition lets the unsigned index come down to first, even when
      // first is 0.
      for (size_t k = end + 1; k-- > first;) Line(elements[k], false);
    }
  }
  void Curve(size_t first, size_t end, bool forward) {
    length += AppendCurveRunSegments(elements, first, end, forward ? 0 : -1, row, last);
    EndAtLast();
  }
  // The start of the run holding entry i (its record with sequence number 1).
  size_t RunStart(size_t i) const {
    // Stops at a change of type or a gap in the indices, so records of a neighbouring run are not
    // joined to this one.
    while (i > 0 && elements[i].rec.runSeq >= 2 && elements[i - 1].rec.type == elements[i].rec.type &&
           elements[i - 1].index + 1 == elements[i].index)
      --i;
    return i;
  }
  // One pass; true when something was appended.
  bool Pass() {
    // The current point moves during the walk, so later elements can connect in the same pass. If
    // the piece that follows the start is stored after the one beyond it, pass 1 takes the nearer,
    // pass 2 the farther, and pass 3 finds nothing and ends the trace.
    bool appended = false;
    for (size_t i = 0; i < elements.size(); ++i) {
      SectionElement& e = elements[i];
      const ElementRecord& r = e.rec;
      if (r.type == kElPolygon || r.type == kElCurveInterpolation || r.type == kElCurveApproximation) {
        // A run is handled as a whole from its first record, whose mark and start point stand for
        // the run.
        if (r.runSeq != 1) continue;
        const size_t end = SectionRunEnd(elements, i);
        if (r.state == 1) {
          const ElementRecord& tail = elements[end].rec;
          const bool curve = r.type != kElPolygon;
          if (r.x1 == x && r.y1 == y) {
            curve ? Curve(i, end, true) : Polyline(i, end, true);
            appended = true;
          } else if (tail.x2 == x && tail.y2 == y) {
            curve ? Curve(i, end, false) : Polyline(i, end, false);
            appended = true;
          }
        }
        // Continues behind the run whether or not it was taken, so its inner records are not
        // examined singly.
        i = end;
        continue;
      }
      if (r.state != 1) continue;
      if (r.type == kElLine) {
        // The start point is tested first, so an element with both ends at the current point is
        // taken forwards.
        if (r.x1 == x && r.y1 == y) Line(e, true), appended = true;
        else if (r.x2 == x && r.y2 == y) Line(e, false), appended = true;
      } else if (r.type == kElArc) {
        int32_t ex = 0, ey = 0;
        ArcElementEndPoint(r, ex, ey);
        if (r.x1 == x && r.y1 == y) Arc(e, true), appended = true;
        else if (ex == x && ey == y) Arc(e, false), appended = true;
      }
    }
    return appended;
  }
};

}  // namespace

// The differences are formed in double, so widely separated coordinates cannot overflow. (0, 0) to
// (300, 400) gives direction 1 and length 500; a vertical piece has direction 0.
ProfileSegmentRecord MakeProfilePiece(int32_t sx, int32_t sy, int32_t ex, int32_t ey) {
  ProfileSegmentRecord p;
  p.segment = MakePathSegment(kSegLine, sx, sy, ex, ey);
  p.xDirection = sx < ex ? 1 : ex < sx ? -1 : 0;
  const double dx = static_cast<double>(ex) - sx, dy = static_cast<double>(ey) - sy;
  p.length = std::sqrt(dx * dx + dy * dy);
  return p;
}

// The total is that of the chords, not the true arc length. Fewer than two points append nothing
// and return 0.
double AppendArcChords(const PathSegmentRecord& arc, ProfileRow& row, int32_t& last, int16_t tolerance) {
  // Kind 3 runs counter-clockwise from start to end, kind 2 clockwise.
  std::vector<ChordPointRecord> points;
  ArcToChordPointsAtTolerance(arc.startX, arc.startY, arc.centreX, arc.centreY, arc.endX, arc.endY,
                              arc.kind == kSegArcCw ? int16_t{0} : int16_t{-1}, tolerance, points);
  double total = 0;
  for (size_t k = 1; k < points.size(); ++k) {
    const ProfileSegmentRecord p = MakeProfilePiece(points[k - 1].x, points[k - 1].y, points[k].x, points[k].y);
    ++last;
    if (static_cast<int32_t>(row.size()) <= last) row.resize(static_cast<size_t>(last) + 100);
    row[static_cast<size_t>(last)] = p;
    total += p.length;
  }
  return total;
}

// The control points are the record starts plus the end of the final record, so 3 records give 4
// points. In reverse they are gathered from the other end, and the curve is computed in the
// direction of travel.
double AppendCurveRunSegments(std::vector<SectionElement>& elements, size_t first, size_t lastEntry, int16_t reverse,
                              ProfileRow& row, int32_t& last) {
  const size_t n = lastEntry - first + 1;
  if (n > static_cast<size_t>(kMaxCurveRun)) return 0;
  std::vector<CurvePoint> control;
  control.reserve(n + 1);
  if (reverse == 0) {
    for (size_t k = first; k <= lastEntry; ++k) control.push_back({elements[k].rec.x1, elements[k].rec.y1});
    control.push_back({elements[lastEntry].rec.x2, elements[lastEntry].rec.y2});
  } else {
    for (size_t k = lastEntry + 1; k-- > first;) control.push_back({elements[k].rec.x2, elements[k].rec.y2});
    control.push_back({elements[first].rec.x1, elements[first].rec.y1});
  }
  // Cleared before the point count is tested, so a run refused by that test is not taken up again
  // in a later pass.
  for (size_t k = first; k <= lastEntry; ++k) elements[k].rec.state = 0;
  const int16_t m = CountCurvePoints(control);
  // Must come before the buffer is sized: a negative count would turn into a huge unsigned size.
  if (m <= 0) return 0;
  std::vector<CurvePoint> curve(static_cast<size_t>(2 * m + 1));
  int16_t count = 0;
  if (elements[first].rec.type == kElCurveInterpolation) Curves().ComputeInterpolationCurve(control, curve, count);
  else Curves().ComputeApproximationCurve(control, curve, count);
  double total = 0;
  // count is used as the index of the last curve point; the second condition keeps the loop inside
  // the buffer.
  for (int32_t k = 1; k <= count && k < static_cast<int32_t>(curve.size()); ++k) {
    const CurvePoint& a = curve[static_cast<size_t>(k - 1)];
    const CurvePoint& b = curve[static_cast<size_t>(k)];
    // Neighbouring curve points can coincide after rounding, and a piece without length would have
    // no direction.
    if (a.x == b.x && a.y == b.y) continue;
    const ProfileSegmentRecord p = MakeProfilePiece(a.x, a.y, b.x, b.y);
    ++last;
    if (static_cast<int32_t>(row.size()) <= last) row.resize(static_cast<size_t>(last) + 1);
    row[static_cast<size_t>(last)] = p;
    total += p.length;
  }
  return total;
}

void TraceSectionProfile(int32_t zoneId, int32_t sectionIndex, int32_t startElement, int32_t startX, int32_t startY,
                         int32_t row, double& length, int32_t& last, ProfileArray& profile, int16_t& error) {
  // Reset before the checks, so that a refused call reads as an empty profile.
  length = 0;
  last = -1;
  if (row < 0 || row >= static_cast<int32_t>(profile.size()) || startElement <= 0) return;
  bool failed = false;
  std::vector<SectionElement> elements = LoadSectionElements(zoneId, sectionIndex, failed);
  // The trace goes on with the elements that were loaded, but the error limits it to the start
  // element below.
  if (failed) error = 1;
  Tracer t{elements, profile[static_cast<size_t>(row)], last, length, startX, startY};

  // The start element is taken as it is, whatever its mark.
  auto at = std::find_if(elements.begin(), elements.end(),
                         [startElement](const SectionElement& e) { return e.index == startElement; });
  // The start element may be absent from the loaded list. It is then inserted by index, because
  // finding runs and writing the marks back both rely on ascending indices. The insertion
  // invalidates the iterator, hence the second search.
  if (at == elements.end()) {
    if (const ElementRecord* start = SeekElement(startElement)) {
      elements.insert(std::upper_bound(elements.begin(), elements.end(), startElement,
                                       [](int32_t i, const SectionElement& e) { return i < e.index; }),
                      SectionElement{startElement, *start});
      at = std::find_if(elements.begin(), elements.end(),
                        [startElement](const SectionElement& e) { return e.index == startElement; });
    }
  }
  if (at != elements.end()) {
    const size_t i = static_cast<size_t>(at - elements.begin());
    const ElementRecord& r = at->rec;
    if (r.type == kElLine) {
      // If the given point is not the element's start, the element is taken backwards without
      // testing its other end.
      t.Line(*at, r.x1 == t.x && r.y1 == t.y);
    } else if (r.type == kElArc) {
      t.Arc(*at, r.x1 == t.x && r.y1 == t.y);
    } else if (r.type == kElPolygon || r.type == kElCurveInterpolation || r.type == kElCurveApproximation) {
      const size_t first = t.RunStart(i);
      const size_t end = SectionRunEnd(elements, first);
      // A start element that opens its run leads through it forwards; one further along makes the
      // whole run go from its tail to its first record.
      const bool forward = first == i;
      if (r.type == kElPolygon) t.Polyline(first, end, forward);
      else t.Curve(first, end, forward);
    }
  }
  if (error <= 0)
    while (t.Pass()) {
    }

  std::vector<std::pair<int32_t, int16_t>> marks;
  // This includes records that were already unmarked when loaded; writing 0 to them again leaves
  // their mark as it was.
  for (const SectionElement& e : elements)
    if (e.rec.state == 0) marks.emplace_back(e.index, 0);
  WriteProfileMarks(marks);
  // Removes the spare entries, and any left from a longer earlier trace in the same row.
  profile[static_cast<size_t>(row)].resize(static_cast<size_t>(last + 1));
}

// Only the x of the two outer ends decides, so a profile that doubles back in between is still
// turned as a whole, and equal ends leave it alone. With mode -1, pieces 300 to 200 and 200 to 0
// become 0 to 200 and 200 to 300.
void OrientProfileRow(ProfileRow& row, int32_t first, int32_t last, int16_t mode) {
  if (first > last || last >= static_cast<int32_t>(row.size()) || first < 0) return;
  const int32_t startX = row[static_cast<size_t>(first)].segment.startX;
  const int32_t endX = row[static_cast<size_t>(last)].segment.endX;
  const bool reverse = mode == -1 ? startX > endX : startX < endX;
  if (!reverse) return;
  // Reversing the order and swapping the ends belong together: either alone would break the chain,
  // in which each piece starts where the previous one ends. The lengths stay valid.
  std::reverse(row.begin() + first, row.begin() + last + 1);
  for (int32_t i = first; i <= last; ++i) {
    ProfileSegmentRecord& p = row[static_cast<size_t>(i)];
    std::swap(p.segment.startX, p.segment.endX);
    std::swap(p.segment.startY, p.segment.endY);
    p.xDirection = static_cast<int16_t>(-p.xDirection);
  }
}

// Offset passes around a closed outline.
#include "machine/digitise/outline_passes.h"

#include <cmath>

#include "core/records/element_record.h"
#include "core/stores/record_access.h"
#include "core/stores/stores.h"
#include "machine/link/link_env.h"
#include "machine/state.h"
#include "platform/contour_offset.h"

namespace {

bool Stopped(int16_t err) { return err != 0 || gZarnAbortRequested != 0 || ZarnStopRequested(); }

// The layer travels in quadrantCode, which a straight line does not need for itself.
PathSegmentRecord Line(int16_t layer, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  PathSegmentRecord s;
  s.kind = 1;
  s.quadrantCode = layer;
  s.startX = x1, s.startY = y1, s.endX = x2, s.endY = y2;
  return s;
}

}  // namespace

int32_t RoundedPointDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // Differences are formed in double, so points far apart cannot overflow int32_t. The result is
  // rounded: (0,0) to (10,10) gives 14.
  const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
  return static_cast<int32_t>(std::floor(std::sqrt(dx * dx + dy * dy) + 0.5));
}

PathSegmentRecord ElementToPathSegment(const ElementRecord& e) {
  PathSegmentRecord s;
  s.kind = e.type;
  s.quadrantCode = e.layer;
  // The centre fields take the element's two Z values, the same places the height-line run uses
  // for probed heights.
  s.startX = e.x1, s.startY = e.y1, s.centreX = e.z1;
  s.endX = e.x2, s.endY = e.y2, s.centreY = e.z2;
  return s;
}

void SubdivideLongSegments(SegmentList& segments, int32_t maxLength) {
  // A limit below 1 leaves the list unchanged and keeps the divisions below away from zero.
  if (maxLength < 1 || segments.empty()) return;
  SegmentList out;
  out.reserve(segments.size());
  // Cut pieces all take the first segment's layer; segments short enough to stay whole keep their
  // own.
  const int16_t layer = segments[0].quadrantCode;
  for (const PathSegmentRecord& s : segments) {
    const int32_t L = RoundedPointDistance(s.startX, s.startY, s.endX, s.endY);
    if (L <= maxLength) {
      out.push_back(s);
      continue;
    }
    // The length ratio is rounded to the nearest count, and it is at least 1 because L exceeds
    // maxLength. A 250 long X segment with limit 100 gives k = 3 and dx = 83, so pieces start at
    // 0, 83 and 166.
    const int32_t k = static_cast<int32_t>(std::floor(static_cast<double>(L) / maxLength + 0.5));
    const int32_t dx = static_cast<int32_t>(std::floor(static_cast<double>(s.endX - s.startX) / k + 0.5));
    const int32_t dy = static_cast<int32_t>(std::floor(static_cast<double>(s.endY - s.startY) / k + 0.5));
    for (int32_t p = 0; p < k; ++p) {
      PathSegmentRecord piece = Line(layer, s.startX + p * dx, s.startY + p * dy, 0, 0);
      piece.centreX = s.centreX;
      // A piece is created with its end at 0, 0 and gets the real one from the next piece's start.
      // For p = 0 this sets the end of the preceding segment to this segment's start.
      if (!out.empty()) out.back().endX = piece.startX, out.back().endY = piece.startY;
      out.push_back(piece);
    }
    // The true end is written last and takes up the rounding: the third piece in the example runs
    // from 166 to 250, not 249.
    out.back().endX = s.endX, out.back().endY = s.endY;
  }
  segments.swap(out);
}

void ComputeOffsetPass(int16_t& err, const SegmentList& outline, SegmentList& pass, int32_t distance, int16_t side) {
  err = 0;
  pass.clear();
  if (outline.empty()) return;
  contouroffset::Ring ring;
  // Only start points enter the ring, so each segment counts as a straight edge to the next start,
  // whatever its kind.
  for (const PathSegmentRecord& s : outline) ring.push_back({s.startX, s.startY});
  const int libSide = side == kSideInside ? 1 : side == kSideOutside ? 2 : 0;
  const contouroffset::Ring r = contouroffset::OffsetClosedRing(ring, distance, libSide);
  const int16_t layer = outline[0].quadrantCode;
  for (size_t i = 0; i < r.size(); ++i) {
    const contouroffset::Point& a = r[i];
    // The modulo joins the last point to the first, so 4 points give 4 lines and a closed pass. An
    // empty ring skips the loop and leaves the pass empty.
    const contouroffset::Point& b = r[(i + 1) % r.size()];
    pass.push_back(Line(layer, static_cast<int32_t>(a.x), static_cast<int32_t>(a.y), static_cast<int32_t>(b.x),
                        static_cast<int32_t>(b.y)));
  }
}

int32_t OutlinePassCount(int32_t width, int32_t passDistance) {
  if (passDistance <= 0) return 2;
  // One more than the rounded number of gaps: width 1000 at distance 200 gives 6 passes. Width 40
  // would give 1 and is raised to the minimum of 2.
  const int32_t n = static_cast<int32_t>(std::floor(static_cast<double>(width) / passDistance + 0.5)) + 1;
  return n <= 1 ? 2 : n;
}

void BuildOutlinePassesFromSegments(int16_t side, int32_t b, int32_t c, int32_t d, SegmentList& passes,
                                    const SegmentList& outline, int16_t& err) {
  err = 0;
  passes.clear();
  if (outline.empty()) return;
  const PathSegmentRecord& first = outline.front();
  const PathSegmentRecord& last = outline.back();
  // Compares the first start with the last end exactly; joins between the segments are not
  // checked.
  if (first.startX != last.endX || first.startY != last.endY) {
    err = kErrOutlineOpen;
    return;
  }
  // No side means no passes and no error; the height-line run then ends at its own test for an
  // empty list.
  if (side == kSideNone) return;
  const int32_t n = OutlinePassCount(d, c);
  // 64 bits wide, so adding the pass distance cannot overflow before the clamp below.
  int64_t g = b;
  for (int32_t k = 1; k <= n; ++k) {
    // No pass goes beyond b + d. With b = 100, c = 400 and d = 1000 there are 4 passes at 100,
    // 500, 900 and, instead of 1300, 1100.
    if (d < g - b) g = static_cast<int64_t>(b) + d;
    SegmentList pass;
    ComputeOffsetPass(err, outline, pass, static_cast<int32_t>(g), side);
    if (Stopped(err)) return;
    // Links the end of the previous pass to the start of this one, so the passes form a single
    // continuous path. It needs a segment on both sides, hence the tests for empty lists.
    if (k > 1 && !passes.empty() && !pass.empty()) {
      const PathSegmentRecord& prev = passes.back();
      passes.push_back(Line(prev.quadrantCode, prev.endX, prev.endY, pass[0].startX, pass[0].startY));
    }
    passes.insert(passes.end(), pass.begin(), pass.end());
    g += c;
  }
}

void BuildOutlinePassesFromElement(int32_t element, int16_t side, int32_t b, int32_t c, int32_t d,
                                   SegmentList& passes, SegmentList& outline, ElementRecord& header, int16_t& err) {
  err = 0;
  passes.clear();
  outline.clear();
  int32_t first = 0, last = 0;
  GetElementRunRange(element, first, last, err);
  if (Stopped(err)) return;
  if (first > last) first = last;  // a single element is a run of one
  header = ElementRecord{};
  header.refIndex = last - first;
  // Holds the element count minus one: a run from 12 to 15 stores 3. The header also keeps the
  // pass settings, which are copied onto each outline record when the run is written.
  header.size = b;
  header.measure = c;
  header.value108 = d;
  header.word112 = side;
  for (int32_t k = first; k <= last; ++k) {
    const ElementRecord* r = SeekElement(k, err);
    // Tested before r is dereferenced on the next line.
    if (Stopped(err)) return;
    outline.push_back(ElementToPathSegment(*r));
  }
  BuildOutlinePassesFromSegments(side, b, c, d, passes, outline, err);
}

// Curve builders and curve painters.
#include "drawing/display/curve_painter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>

#include "core/records/element_record.h"
#include "core/stores/record_access.h"
#include "core/stores/stores.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/element_painter.h"
#include "drawing/display/redraw.h"
#include "drawing/state.h"
#include "platform/draw_library.h"

namespace {

// Longest run painted as a curve.
constexpr int32_t kMostRunRecords = 32000;

// Polygon length in single precision: each difference to single, squared
// and summed in single, its root taken in double and added into the single.
float PolygonLength(const std::vector<CurvePoint>& p, size_t from, size_t to) {
  float length = 0;
  for (size_t k = from + 1; k <= to; ++k) {
    // The subtraction is done in 64 bits: two int32 coordinates such as 2000000000 and -2000000000
    // differ by more than an int32 can hold.
    const float dx = static_cast<float>(static_cast<int64_t>(p[k].x) - p[k - 1].x);
    const float dy = static_cast<float>(static_cast<int64_t>(p[k].y) - p[k - 1].y);
    const float sq = dx * dx + dy * dy;
    length = static_cast<float>(static_cast<double>(length) + std::sqrt(static_cast<double>(sq)));
  }
  return length;
}

// max(round(L * 10 / 1000), 3 n) as a 16-bit value.
int16_t SegmentCount(float length, size_t n) {
  // Coordinates are in 1/100 mm, so this aims at one segment per millimetre, with at least three
  // per polygon side. A length of 10000 with n = 4 gives max(100, 12) = 100 segments; a length of
  // 500 gives max(5, 12) = 12.
  const double mm = std::nearbyint(static_cast<double>(length * 10.0f / 1000.0f));
  const double c = std::max(mm, 3.0 * static_cast<double>(n));
  // The clamp comes before the cast because converting a double outside the int16_t range is
  // undefined.
  return static_cast<int16_t>(std::clamp(c, -32768.0, 32767.0));
}

class LibraryCurveBuilder final : public CurveBuilder {
 public:
  // The leading :: in the body picks the free function; without it the member would call itself
  // without end.
  void ComputeInterpolationCurve(const std::vector<CurvePoint>& points, std::vector<CurvePoint>& out,
                                 int16_t& count) override {
    ::ComputeInterpolationCurve(points, out, count);
  }
  void ComputeApproximationCurve(const std::vector<CurvePoint>& points, std::vector<CurvePoint>& out,
                                 int16_t& count) override {
    ::ComputeApproximationCurve(points, out, count);
  }
};

LibraryCurveBuilder gLibraryCurves;

void CopyOut(const std::vector<CurvePoint>& samples, int16_t count, std::vector<CurvePoint>& out) {
  // count is a number of segments, so count + 1 points are copied, but never more than out holds.
  // A negative count copies nothing. samples must be at least as long as out, which both builders
  // ensure by sizing it from out.
  const size_t n = std::min<size_t>(out.size(), count < 0 ? 0 : static_cast<size_t>(count) + 1);
  for (size_t i = 0; i < n; ++i) out[i] = {samples[i].x, samples[i].y};
}

// The control polygon of the run holding index: the first point of every
// record and the second of the last. False when a record cannot be read.
bool ReadRunPolygon(int32_t first, int32_t last, int16_t& error, std::vector<CurvePoint>& polygon,
                    int16_t& penWidth, int16_t& lastType, int32_t& firstColour, int32_t auxColour,
                    bool drawSides) {
  polygon.clear();
  // A run of k records gives k + 1 points, since each record adds its start and the last one also
  // its end. Pen width and colour come from the first record, the type from the last. When a read
  // fails halfway, polygon holds only the points read so far and must not be used.
  for (int32_t i = first; i <= last; ++i) {
    const ElementRecord* stored = SeekElement(i, error);
    if (stored == nullptr) return false;
    const ElementRecord r = *stored;
    polygon.push_back({r.x1, r.y1});
    if (i == last) {
      polygon.push_back({r.x2, r.y2});
      lastType = r.type;
    }
    if (i == first) {
      penWidth = r.lineWidth;
      firstColour = r.color;
    }
    // With drawSides the help lines are painted while reading, so they are on the surface before
    // PaintRun lays the curve over them.
    if (drawSides && gShowHelpLines != 0)
      WinLongLineVE(PicDrawFrame().hDC(), r.x1, r.y1, r.x2, r.y2, auxColour, gLineDashPatterns[7], 1);
  }
  return true;
}

// Curve points of the runs painted so far, by first record, kept while the
// run's control polygon and kind stay as they were: a repaint computes no
// curve that has not changed. The box holds the curve and its control
// polygon.
struct CachedCurve {
  std::vector<CurvePoint> polygon;
  bool interpolation = false;
  std::vector<CurvePoint> curve;
  int16_t count = 0;
  // Corners of the box: x0, y0 the smallest and x1, y1 the largest coordinates, in the units of
  // the records.
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
constexpr size_t kMostCachedCurves = 100000;

// The key is only the index of the run's first record, which another run may take over later;
// comparing polygon and kind catches that. The reference returned points into the cache and stays
// valid until a later call replaces this entry or empties the cache, so callers use it at once and
// do not keep it.
const CachedCurve& CachedCurveFor(int32_t first, const std::vector<CurvePoint>& polygon, bool interpolation) {
  static std::unordered_map<int32_t, CachedCurve> cache;
  const auto same = [](const std::vector<CurvePoint>& a, const std::vector<CurvePoint>& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const CurvePoint& p, const CurvePoint& q) {
             return p.x == q.x && p.y == q.y;
           });
  };
  if (auto it = cache.find(first); it != cache.end() && it->second.interpolation == interpolation &&
                                   same(it->second.polygon, polygon))
    return it->second;
  CachedCurve c{polygon, interpolation, {}, 0};
  c.count = CurveFromControlPolygon(polygon, interpolation, c.curve);
  // The box starts inside out, so the first point sets all four sides.
  c.x0 = c.y0 = INT32_MAX;
  c.x1 = c.y1 = INT32_MIN;
  const auto widen = [&c](const CurvePoint& p) {
    c.x0 = std::min(c.x0, p.x);
    c.y0 = std::min(c.y0, p.y);
    c.x1 = std::max(c.x1, p.x);
    c.y1 = std::max(c.y1, p.y);
  };
  // The control points count too, because the help lines along the polygon are part of the picture
  // and may reach beyond the curve.
  for (const CurvePoint& p : polygon) widen(p);
  // A skipped curve has count 0 and no points at all; the size test keeps the loop from reading
  // curve[0] then.
  for (int16_t i = 0; i <= c.count && static_cast<size_t>(i) < c.curve.size(); ++i) widen(c.curve[static_cast<size_t>(i)]);
  // There is no eviction by age: a full cache is emptied as a whole, and before the insertion, so
  // that the new entry survives and its reference is good.
  if (cache.size() >= kMostCachedCurves) cache.clear();
  return cache[first] = std::move(c);
}

void PaintRun(int32_t index, int32_t colour, int16_t& error, int16_t interpolationType, bool alternate) {
  DrawFrame& frame = PicDrawFrame();
  const int32_t aux = AuxiliaryColour(colour);
  int32_t first = 0, last = 0;
  GetElementRunRange(index, first, last, error);
  // A run that cannot be found or is too long paints nothing, but the frame is still refreshed
  // below.
  if (error == 0 && last - first + 1 <= kMostRunRecords) {
    std::vector<CurvePoint> polygon;
    int16_t width = 1, lastType = 0;
    int32_t firstColour = 0;
    if (ReadRunPolygon(first, last, error, polygon, width, lastType, firstColour, aux, true)) {
      const CachedCurve& c = CachedCurveFor(first, polygon, lastType == interpolationType);
      // The box is tested before the polyline is drawn, so a curve that this paint pass cannot
      // show costs no drawing. The help lines have been painted by then.
      if (PaintPassMayShow(c.x0, c.y0, c.x1, c.y1)) {
        // Points, not segments: 10 segments need 11 points. For a skipped curve the minimum is 0,
        // as the vector is empty.
        const int32_t count = std::min<int32_t>(c.count + 1, static_cast<int32_t>(c.curve.size()));
        // Two colours are passed for the alternating segments; a 2D curve passes the same one
        // twice and so comes out in a single colour.
        WinLongPolylineVE(frame.hDC(), c.curve.data(), count, colour, alternate ? gLayerColors[10] : colour,
                          kSolidPattern, width);
      }
    }
  }
  frame.Refresh();
}

}  // namespace

void ComputeApproximationCurve(const std::vector<CurvePoint>& points, std::vector<CurvePoint>& out,
                               int16_t& count) {
  // Needed before the next step: size() - 1 on an empty vector would wrap round to a huge unsigned
  // number. out is left as it was.
  if (points.empty()) {
    count = 0;
    return;
  }
  const size_t n = points.size() - 1;
  std::vector<ApproximationNode> nodes(points.size());
  for (size_t k = 0; k <= n; ++k) nodes[k] = {static_cast<double>(points[k].x), static_cast<double>(points[k].y)};
  count = SegmentCount(PolygonLength(points, 0, n), n);
  // The samples get the size of out, so the caller's sizing also limits what CopyOut can take
  // over.
  std::vector<CurvePoint> samples(out.size());
  CalcApproximation(nodes, samples, static_cast<int16_t>(n), count);
  CopyOut(samples, count, out);
}

void ComputeInterpolationCurve(const std::vector<CurvePoint>& points, std::vector<CurvePoint>& out,
                               int16_t& count) {
  if (points.empty()) {
    count = 0;
    return;
  }
  const size_t n = points.size() - 1;
  const size_t m = n + 1;
  // Node 0 stays all zero; nodes 1..m hold the control points.
  std::vector<InterpolationNode> nodes(m + 1);
  // The control points move up by one: points[0] goes to nodes[1], and points[n] to nodes[m].
  for (size_t k = 0; k <= n; ++k) {
    nodes[k + 1].x = points[k].x;
    nodes[k + 1].y = points[k].y;
  }
  const float length = PolygonLength(points, 0, n);
  count = SegmentCount(length, n);
  // The step is a distance along the polygon in coordinate units. Points (0,0) and (1000,0) have
  // length 1000, which gives 10 segments and a step of 100. A single point has length 0 and count
  // 0, and the test avoids dividing by it.
  const float step = count != 0 ? length / static_cast<float>(count) : 0.0f;
  std::vector<CurvePoint> samples(out.size());
  // The requested count served only to find the step; the count handed back is the one
  // CalcInterpolation returns.
  count = CalcInterpolation(nodes, samples, static_cast<int16_t>(m), step);
  CopyOut(samples, count, out);
}

int16_t CurveFromControlPolygon(const std::vector<CurvePoint>& points, bool interpolation,
                                std::vector<CurvePoint>& out) {
  const int16_t c = CountCurvePoints(points);
  // On a skipped curve out is not touched, so a caller that reuses a vector must go by the
  // returned 0 and not by its contents.
  if (c <= 0) return 0;
  // Room for twice the counted points: with c = 10, out gets 21 points, indices 0 to 20.
  int16_t count = static_cast<int16_t>(2 * c);
  out.assign(static_cast<size_t>(count) + 1, CurvePoint{});
  if (interpolation)
    ComputeInterpolationCurve(points, out, count);
  else
    ComputeApproximationCurve(points, out, count);
  // Callers read out[0] to out[count], so the count is held to the last index of out whatever the
  // builder reported.
  return std::clamp<int16_t>(count, 0, static_cast<int16_t>(out.size() - 1));
}

CurveBuilder& LibraryCurves() { return gLibraryCurves; }

const std::vector<CurvePoint>& CachedRunCurve(int32_t first, const std::vector<CurvePoint>& polygon,
                                              bool interpolation, int16_t& count) {
  // The reference passed on is the cache's own, with the short lifetime described at
  // CachedCurveFor.
  const CachedCurve& c = CachedCurveFor(first, polygon, interpolation);
  count = c.count;
  return c.curve;
}

void DrawCurveElement(int32_t index, int32_t colour, int16_t& error) {
  PaintRun(index, colour, error, kElCurveInterpolation, false);
}

bool CurveRunExtent(int32_t first, int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1) {
  int32_t from = 0, last = 0;
  int16_t error = 0;
  GetElementRunRange(first, from, last, error);
  if (error != 0 || last - from + 1 > kMostRunRecords) return false;
  std::vector<CurvePoint> polygon;
  int16_t width = 1, lastType = 0;
  int32_t firstColour = 0;
  // With drawSides false nothing is painted, so the colour 0 is never used.
  if (!ReadRunPolygon(from, last, error, polygon, width, lastType, firstColour, 0, false)) return false;
  // Looked up under the run's real start, the same key PaintRun uses for 2D curves, so measuring a
  // run and then painting it computes the curve once. The four outputs are written only on
  // success.
  const CachedCurve& c = CachedCurveFor(from, polygon, lastType == kElCurveInterpolation);
  x0 = c.x0;
  y0 = c.y0;
  x1 = c.x1;
  y1 = c.y1;
  return true;
}

void Draw3DCurveElement(int32_t index, int32_t colour, int16_t& error) {
  PaintRun(index, colour, error, kEl3DInterpolation, true);
}

void FinishPolylineInput() {
  DrawFrame& frame = PicDrawFrame();
  const int32_t aux = gLayerColors[10];
  int32_t first = 0, last = 0;
  int16_t error = 0;
  GetElementRunRange(gElementCount - 1, first, last, error);
  if (error == 0 && last - first + 1 <= kMostRunRecords) {
    // A single record has no curve to build, so it is turned into an ordinary element in place.
    if (first == last) {
      int16_t slot = 0;
      if (ElementRecord* at = SeekStoreRecord(gElementStore, first, slot)) {
        ElementRecord& r = *at;
        // The record is edited directly in the store's block, so the block has to be marked as
        // changed for the new type.
        gElementStore.MarkCurrentBlockChanged();
        r.type = (r.x1 == r.x2 && r.y1 == r.y2) ? kElPoint : kElLine;
        // Copy pen makes the background colour cover the input line, and AutoRedraw puts the
        // strokes into the persistent image. The element is drawn after the erasing, or it would
        // be wiped too.
        frame.SetDrawMode(kDrawModeCopyPen);
        frame.SetAutoRedraw(true);
        WinLongLineVE(frame.hDC(), r.x1, r.y1, r.x2, r.y2, frame.BackColor(), kSolidPattern, 1);
        int32_t colour = r.color;
        int16_t status = 0;
        DrawElementRecord(slot, colour, status);
        frame.SetAutoRedraw(false);
      }
    } else {
      std::vector<CurvePoint> polygon, curve;
      int16_t width = 1, lastType = 0;
      int32_t firstColour = 0;
      if (ReadRunPolygon(first, last, error, polygon, width, lastType, firstColour, aux, false)) {
        // Built into a local vector, past the cache; the next repaint computes and keeps its own.
        const int16_t count = CurveFromControlPolygon(polygon, lastType == kElCurveInterpolation, curve);
        // With no segments nothing is erased, so the input polygon stays visible.
        if (count > 0) {
          frame.SetDrawMode(kDrawModeCopyPen);
          frame.SetAutoRedraw(true);
          // Remove the rubber-band polygon of the input, keep it as the
          // auxiliary polygon when those are shown.
          for (size_t k = 1; k < polygon.size(); ++k) {
            WinLongLineVE(frame.hDC(), polygon[k - 1].x, polygon[k - 1].y, polygon[k].x, polygon[k].y,
                          frame.BackColor(), kSolidPattern, width);
            if (gShowHelpLines != 0)
              WinLongLineVE(frame.hDC(), polygon[k - 1].x, polygon[k - 1].y, polygon[k].x, polygon[k].y, aux,
                            gLineDashPatterns[7], 1);
          }
          // The curve goes last so that neither the erasing strokes nor the help lines cover it.
          // It takes the colour and width of the run's first record.
          for (int16_t i = 1; i <= count; ++i)
            WinLongLineVE(frame.hDC(), curve[i - 1].x, curve[i - 1].y, curve[i].x, curve[i].y, firstColour,
                          kSolidPattern, width);
          frame.SetAutoRedraw(false);
        }
      }
    }
  }
  frame.Refresh();
}

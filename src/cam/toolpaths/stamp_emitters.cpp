// The crossings of the geometric shapes with the fill lines: the crossing of
// one segment, the reduction of a closed outline's crossings on one line (a
// vertex the outline passes through counts once, one it only touches not at
// all, and the kept crossings alternate in direction), and one emitter per
// element type. All in scaled units.
#include <array>
#include <cmath>

#include "cam/linker/link_io.h"
#include "cam/linker/state.h"
#include "cam/toolpaths/stamp.h"
#include "core/geometry/angles.h"
#include "core/geometry/chord_points.h"
#include "core/geometry/slot_outline.h"
#include "core/mode_state.h"
#include "platform/int_helpers.h"

namespace {

// Ceiling on the crossings gathered for one fill line. AddSegmentLineCrossing and the slot's caps
// test it before they append, and report kStampErrCrossings instead of growing past it.
constexpr size_t kLineBufferEntries = 32768;
constexpr int32_t kMaxCurveRecords = 32000;

// Follows the current rounding mode, by default ties to even: 2.5 gives 2 and 3.5 gives 4.
int32_t Round(float v) { return static_cast<int32_t>(std::nearbyint(v)); }
int16_t Sgn(int64_t v) { return static_cast<int16_t>((v > 0) - (v < 0)); }

struct ScaledPoint {
  int32_t x = 0, y = 0;
};

ScaledPoint Scaled(int32_t x, int32_t y) { return {ScaleStampCoordinate(x), ScaleStampCoordinate(y)}; }

// h of a circle of squared radius r2 at distance d from its centre; a
// negative square is taken as 0.
int32_t HalfChord(float r2, int32_t d) {
  // With r2 = 25 and d = 3 the rest is 16 and h is 4. At d = 5 or beyond the rest is zero or
  // negative, and the root is not taken.
  const float dd = static_cast<float>(d);
  const float q = r2 - dd * dd;
  return q > 0 ? Round(std::sqrt(q)) : 0;
}

// The store of one outline emitter's line: rule 1 per segment, rule 2 after.
void EmitClosedOutline(const std::vector<ScaledPoint>& pts, bool closeIt, int16_t& error) {
  // One buffer serves the whole run of fill lines, so it has to be cleared per line or crossings
  // of the line before would mix in.
  std::vector<LineCrossingRecord> buffer;
  buffer.reserve(64);
  for (const int32_t t : StampFillLines()) {
    buffer.clear();
    for (size_t k = 1; k < pts.size() && error == 0; ++k)
      AddSegmentLineCrossing(pts[k - 1].x, pts[k - 1].y, pts[k].x, pts[k].y, t, buffer, error);
    // Joins the last point to the first. A caller whose list already repeats its first point at
    // the end passes false.
    if (closeIt && pts.size() > 1 && error == 0)
      AddSegmentLineCrossing(pts.back().x, pts.back().y, pts.front().x, pts.front().y, t, buffer, error);
    if (error != 0) return;
    EmitReducedLineCrossings(buffer, t, error);
    if (error != 0) return;
  }
}

// A line with a single crossing left has no second point to pair it with, so nothing is stored for
// it.
void StoreAll(const std::vector<LineCrossingRecord>& buffer, int32_t t, int16_t& error) {
  if (buffer.size() <= 1) return;
  for (const LineCrossingRecord& c : buffer) {
    AddStampLinePoint(c.value, t, error);
    if (error != 0) return;
  }
}

}  // namespace

// Both ends belong to the arc, and t is expected in 0 to 2 pi. When b is less than a the arc runs
// through zero: with a = 5 and b = 1, the angles 5.5 and 0.5 are in and 3 is out.
bool IsAngleInArc(float a, float b, float t) {
  if (b >= a) return a <= t && t <= b;
  return (0 <= t && t <= b) || (a <= t && t <= kTwoPiSingle);
}

// The inverse of the axis choice made by the emitters: for lines along X the value is the x and t
// the y, for lines along Y the other way round.
void AddStampLinePoint(int32_t value, int32_t t, int16_t& error) {
  if (gStampFillAlongX != 0) AddStampCrossing(value, t, error);
  else AddStampCrossing(t, value, error);
}

// Appends at most one record. Both ends of the segment count as hit, so a fill line through a
// vertex shared by two segments gets two records of equal value, which the callers' reductions
// then settle.
void AddSegmentLineCrossing(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t t,
                            std::vector<LineCrossingRecord>& buffer, int16_t& error) {
  const bool alongX = gStampFillAlongX != 0;
  // Has to be taken before the swap below, which puts the ends in ascending order and so loses the
  // way the segment was drawn. The int64_t difference cannot overflow.
  const int16_t direction = alongX ? Sgn(static_cast<int64_t>(y2) - y1) : Sgn(static_cast<int64_t>(x1) - x2);
  // In order along the scan axis (y for lines along X, x for lines along Y).
  if (alongX ? y2 < y1 : x2 < x1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int32_t s1 = alongX ? y1 : x1, s2 = alongX ? y2 : x2;
  // A segment lying parallel to the fill lines adds nothing, even when it lies on one; its
  // neighbours supply the crossings at its ends.
  if (s1 == s2 || t < s1 || t > s2) return;
  const int32_t v1 = alongX ? x1 : y1, v2 = alongX ? x2 : y2;
  int32_t value = v1;
  // For lines along X, equal v means x1 == x2, and the slope would divide by zero. The crossing is
  // then simply that common coordinate.
  if (v1 != v2) {
    // The segment as y = m * x + b, solved for x or for y. From (0, 0) to (10, 20) m is 2 and b is
    // 0, so t = 6 along X gives x = 3. A result beyond the frame is moved to its edge rather than
    // dropped, which keeps the number of crossings on the line.
    const float m = static_cast<float>(y2 - y1) / static_cast<float>(x2 - x1);
    const float b = static_cast<float>(y1) - static_cast<float>(x1) * m;
    value = alongX ? std::clamp(Round((static_cast<float>(t) - b) / m), gStampXMin, gStampXMax)
                   : std::clamp(Round(static_cast<float>(t) * m + b), gStampYMin, gStampYMax);
  }
  if (buffer.size() >= kLineBufferEntries) {
    error = kStampErrCrossings;
    return;
  }
  buffer.push_back({value, direction});
}

void EmitReducedLineCrossings(std::vector<LineCrossingRecord>& buffer, int32_t t, int16_t& error) {
  if (buffer.size() <= 1) return;
  // Both passes below compare neighbours, so equal values must stand next to each other.
  SortLineCrossings(buffer);
  for (size_t i = 0; i + 1 < buffer.size();) {
    if (buffer[i].value != buffer[i + 1].value) {
      ++i;
      continue;
    }
    // Equal direction means the outline passes through the vertex, and one record goes; opposite
    // means it only touches, and both go. The index stays put after an erase, so a third record of
    // that value is compared too: 5+, 5+, 5- becomes 5+, 5- and then nothing.
    const bool same = buffer[i].direction == buffer[i + 1].direction;
    buffer.erase(buffer.begin() + static_cast<std::ptrdiff_t>(i), buffer.begin() + static_cast<std::ptrdiff_t>(same ? i + 1 : i + 2));
  }
  if (buffer.size() <= 1) return;
  for (size_t i = 0; i + 1 < buffer.size();) {
    // A run of one direction keeps its last record: 2+, 4+, 9- leaves 4+, 9-.
    if (buffer[i].direction == buffer[i + 1].direction) buffer.erase(buffer.begin() + static_cast<std::ptrdiff_t>(i));
    else ++i;
  }
  StoreAll(buffer, t, error);
}

// An open line encloses nothing, so its crossings are stored singly, with no pairing or reduction.
void AddLineStampCrossings(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t& error) {
  ScaledPoint a = Scaled(x1, y1), b = Scaled(x2, y2);
  const bool alongX = gStampFillAlongX != 0;
  // Scan coordinate s, value coordinate v of both ends.
  int32_t s1 = alongX ? a.y : a.x, s2 = alongX ? b.y : b.x;
  int32_t v1 = alongX ? a.x : a.y, v2 = alongX ? b.x : b.y;
  if (s2 < s1) {
    std::swap(s1, s2);
    std::swap(v1, v2);
  }
  // A line parallel to the fill lines, or one of zero length in scaled units, leaves no points.
  if (s1 == s2) return;
  for (const int32_t t : StampFillLines()) {
    if (t < s1) continue;
    // Leaving the loop here relies on StampFillLines being in ascending order.
    if (t > s2) break;
    int32_t value = v1;
    if (v1 != v2) {
      std::vector<LineCrossingRecord> one;
      // The unswapped ends can be passed, as the callee orders them itself. It also brings the
      // clamping to the frame.
      AddSegmentLineCrossing(a.x, a.y, b.x, b.y, t, one, error);
      if (one.empty()) continue;
      value = one.front().value;
    }
    AddStampLinePoint(value, t, error);
    if (error != 0) return;
  }
}

namespace {

// The two candidates (C + h, then C - h) of every fill line strictly inside
// the circle; keep(value, angle) says which are stored.
template <class Keep>
void AddCircleCandidates(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Keep&& keep, int16_t& error) {
  // The second point is the centre and the first lies on the circle. The radius is measured after
  // scaling, so it is in the same units as t.
  const ScaledPoint c = Scaled(x2, y2), p = Scaled(x1, y1);
  const int32_t r = PythagLong(p.x - c.x, p.y - c.y);
  const float r2 = static_cast<float>(r) * static_cast<float>(r);
  const bool alongX = gStampFillAlongX != 0;
  const int32_t cs = alongX ? c.y : c.x, cv = alongX ? c.x : c.y;
  for (const int32_t t : StampFillLines()) {
    // Strict on both sides: with cs = 100 and r = 50, t runs from 51 to 149. A tangent line and a
    // circle of radius 0 give nothing.
    if (!(cs - r < t && t < cs + r)) continue;
    const int32_t h = HalfChord(r2, t - cs);
    for (const int32_t v : {cv + h, cv - h}) {
      // Turns the pair (v, t) back into an offset dx, dy from the centre, whichever axis the fill
      // lines follow.
      if (!keep(alongX ? v - c.x : t - c.x, alongX ? t - c.y : v - c.y)) continue;
      AddStampLinePoint(v, t, error);
      if (error != 0) return;
    }
  }
}

}  // namespace

void AddCircleStampCrossings(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t& error) {
  AddCircleCandidates(x1, y1, x2, y2, [](int32_t, int32_t) { return true; }, error);
}

void AddArcStampCrossings(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float a, float b, int16_t& error) {
  // The angle is that of the rounded candidate. Since the two candidates are judged separately, a
  // fill line may get none, one or two points from an arc.
  AddCircleCandidates(
      x1, y1, x2, y2, [a, b](int32_t dx, int32_t dy) { return IsAngleInArc(a, b, CalcVectorAngle(dx, dy)); }, error);
}

void AddPolygonStampCrossings(int32_t first, int32_t last, int16_t& error) {
  // The run is read once: each record one segment, scaled at its ends.
  std::vector<std::array<int32_t, 4>> segments;
  // No closing segment is added, so the outline is closed only if the records themselves lead back
  // to the start.
  for (int32_t k = first; k <= last; ++k) {
    const ElementRecord* e = LinkElement(k, error);
    if (e == nullptr) return;
    // In lathe mode the y of both ends comes from the link fields, while x is still the drawn one.
    const int32_t ya = gLatheMode != 0 ? e->linkY1 : e->y1, yb = gLatheMode != 0 ? e->linkY2 : e->y2;
    const ScaledPoint a = Scaled(e->x1, ya), b = Scaled(e->x2, yb);
    segments.push_back({a.x, a.y, b.x, b.y});
  }
  std::vector<LineCrossingRecord> buffer;
  for (const int32_t t : StampFillLines()) {
    buffer.clear();
    for (const auto& s : segments) {
      AddSegmentLineCrossing(s[0], s[1], s[2], s[3], t, buffer, error);
      if (error != 0) return;
    }
    EmitReducedLineCrossings(buffer, t, error);
    if (error != 0) return;
  }
}

void AddCurveStampCrossings(int32_t first, int32_t last, int16_t& error) {
  // A run that is too long is an error here, whereas CurveTouchesStampFrame merely reports it as
  // not touching.
  if (last - first + 1 > kMaxCurveRecords) {
    error = kStampErrCrossings;
    return;
  }
  std::vector<CurvePoint> control, curve;
  int16_t kind = 0;
  if (!StampCurveControlPoints(first, last, control, kind, error)) return;
  // A curve without points ends quietly: error stays as it was and nothing is stored.
  if (!StampCurvePoints(control, kind, curve)) return;
  std::vector<ScaledPoint> pts;
  pts.reserve(curve.size());
  for (const CurvePoint& p : curve) pts.push_back(Scaled(p.x, p.y));
  std::vector<LineCrossingRecord> buffer;
  for (const int32_t t : StampFillLines()) {
    buffer.clear();
    for (size_t j = 1; j < pts.size(); ++j) {
      AddSegmentLineCrossing(pts[j - 1].x, pts[j - 1].y, pts[j].x, pts[j].y, t, buffer, error);
      if (error != 0) return;
    }
    if (buffer.size() <= 1) continue;
    SortLineCrossings(buffer);
    // The curve's own reduction: a run of one direction keeps its last, two
    // equal values of opposite directions go together.
    for (size_t i = 0; i + 1 < buffer.size();) {
      // The direction test comes first, unlike in EmitReducedLineCrossings, and this changes
      // results. Sorted as 3+, 7+, 7-, 9-, the 3+ goes first, then the pair at 7, and the lone 9-
      // is not stored; the two-pass reduction would keep 3+ and 9-.
      if (buffer[i].direction == buffer[i + 1].direction)
        buffer.erase(buffer.begin() + static_cast<std::ptrdiff_t>(i));
      else if (buffer[i].value == buffer[i + 1].value)
        buffer.erase(buffer.begin() + static_cast<std::ptrdiff_t>(i), buffer.begin() + static_cast<std::ptrdiff_t>(i + 2));
      else
        ++i;
    }
    StoreAll(buffer, t, error);
    if (error != 0) return;
  }
}

void AddEllipseStampCrossings(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t& error) {
  // The half axes keep their sign, which affects where the outline starts and which way round it
  // goes, not its shape.
  const float a = static_cast<float>(x1 - x2), b = static_cast<float>(y1 - y2);
  std::vector<ScaledPoint> pts;
  for (int k = 0; k <= 72; ++k) {
    // Steps of 5 degrees, 72 of them for the full turn. Point 72 comes back to point 0, which is
    // why the outline is passed on as already closed.
    const float theta = TenthDegreesToRadians(static_cast<int16_t>(-50 * k));
    const int32_t px = x2 + static_cast<int32_t>(std::floor(a * std::cos(theta) + 0.5f));
    const int32_t py = y2 + static_cast<int32_t>(std::floor(b * std::sin(theta) + 0.5f));
    pts.push_back(Scaled(px, py));
  }
  EmitClosedOutline(pts, false, error);
}

void AddRectangleStampCrossings(const ElementRecord& e, int16_t& error) {
  std::array<int32_t, 4> x{}, y{};
  ComputeSlotOutline(e, x, y);
  std::vector<ScaledPoint> pts;
  for (int k = 0; k < 4; ++k) pts.push_back(Scaled(x[k], y[k]));
  // Four corners make three segments, so the fourth side has to be added by closing.
  EmitClosedOutline(pts, true, error);
}

void AddSlotStampCrossings(const ElementRecord& e, int16_t& error) {
  const ScaledPoint q0 = Scaled(e.x1, e.y1);
  const int32_t l = ScaleStampCoordinate(e.x2), w = ScaleStampCoordinate(e.y2);
  // The straight part is the overall length less the width, since each cap takes up half a width:
  // a length of 100 and a width of 20 leave 80 between centres and a radius of 10.
  const float lw = static_cast<float>(l - w), wf = static_cast<float>(w);
  const int32_t ex = Round(lw * std::cos(e.angle1)), ey = Round(lw * std::sin(e.angle1));
  const int32_t wx = Round(wf * std::cos(e.angle2)), wy = Round(wf * std::sin(e.angle2));
  // q3 is reached by taking the rounded length vector back from q2, so the two long sides stay
  // exactly parallel and equal.
  const ScaledPoint q1{q0.x + ex, q0.y + ey}, q2{q1.x + wx, q1.y + wy}, q3{q2.x - ex, q2.y - ey};
  const int32_t rho = w / 2;
  const ScaledPoint c1{(q0.x + q3.x) / 2, (q0.y + q3.y) / 2}, c2{(q1.x + q2.x) / 2, (q1.y + q2.y) / 2};
  // Mirroring on one axis reverses the sense of rotation; on both axes it cancels out.
  const bool mirrored = ((e.textAlign & 1) != 0) != ((e.textAlign & 2) != 0);
  const auto angle = [](ScaledPoint p, ScaledPoint c) { return CalcVectorAngle(p.x - c.x, p.y - c.y); };
  struct Cap {
    ScaledPoint c;
    float from, to;
  };
  // IsAngleInArc runs counter-clockwise from the first angle to the second, so the order picks the
  // outer half. For q0 (0, 0), q1 (80, 0), q2 (80, 20), q3 (0, 20) the cap at c1 goes from 90 to
  // 270 degrees, the left half, and the one at c2 from 270 through 0 to 90.
  const Cap caps[2] = {
      {c1, mirrored ? angle(q0, c1) : angle(q3, c1), mirrored ? angle(q3, c1) : angle(q0, c1)},
      {c2, mirrored ? angle(q2, c2) : angle(q1, c2), mirrored ? angle(q1, c2) : angle(q2, c2)}};
  const float rho2 = static_cast<float>(rho) * static_cast<float>(rho);
  const bool alongX = gStampFillAlongX != 0;
  int32_t vlo = 0, vhi = 0;
  StampValueRange(vlo, vhi);
  std::vector<LineCrossingRecord> buffer;
  for (const int32_t t : StampFillLines()) {
    buffer.clear();
    // The two short sides q1-q2 and q3-q0 are not crossed, as the caps take their place.
    AddSegmentLineCrossing(q0.x, q0.y, q1.x, q1.y, t, buffer, error);
    if (error == 0) AddSegmentLineCrossing(q2.x, q2.y, q3.x, q3.y, t, buffer, error);
    if (error != 0) return;
    // Cap crossings carry no direction, so those of the sides are cleared to match and the
    // reduction below goes by value alone.
    for (LineCrossingRecord& c : buffer) c.direction = 0;
    for (const Cap& cap : caps) {
      const int32_t cs = alongX ? cap.c.y : cap.c.x, cv = alongX ? cap.c.x : cap.c.y;
      if (!(cs - rho < t && t < cs + rho)) continue;
      const int32_t h = HalfChord(rho2, t - cs);
      for (const int32_t v : {cv + h, cv - h}) {
        const float a = alongX ? CalcVectorAngle(v - cap.c.x, t - cap.c.y) : CalcVectorAngle(t - cap.c.x, v - cap.c.y);
        if (!IsAngleInArc(cap.from, cap.to, a)) continue;
        if (buffer.size() >= kLineBufferEntries) {
          error = kStampErrCrossings;
          return;
        }
        buffer.push_back({std::clamp(v, vlo, vhi), 0});
      }
    }
    if (buffer.size() <= 1) continue;
    SortLineCrossings(buffer);
    for (size_t i = 0; i + 1 < buffer.size();) {
      // Where a side meets its cap the same value can turn up twice. One of them stays: 12, 12, 40
      // becomes 12, 40.
      if (buffer[i].value == buffer[i + 1].value) buffer.erase(buffer.begin() + static_cast<std::ptrdiff_t>(i));
      else ++i;
    }
    StoreAll(buffer, t, error);
    if (error != 0) return;
  }
}

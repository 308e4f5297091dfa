// Which rectangle is the stamp's frame, and which shapes of the layer belong
// to the stamp: one geometric test per element type, in drawing units.
#include <cmath>

#include "cam/linker/link_io.h"
#include "cam/linker/link_paint.h"
#include "cam/linker/state.h"
#include "cam/toolpaths/stamp.h"
#include "core/geometry/curve_points.h"
#include "core/geometry/slot_outline.h"
#include "core/geometry/stroke_font_state.h"
#include "core/services/user_abort.h"
#include "core/stores/store_state.h"
#include "core/text/stroke_text.h"
#include "platform/codepage.h"
#include "platform/int_helpers.h"

namespace {

int32_t Round(float v) { return static_cast<int32_t>(std::nearbyint(v)); }

// One bit per edge passed: 1 left, 2 right, 4 below, 8 above. Corner regions add two, so 9 is left
// and above. A point on the edge itself has code 0 and counts as inside.
int Region(int32_t x, int32_t y) {
  int code = 0;
  if (x < gStampXMin) code |= 1;
  if (x > gStampXMax) code |= 2;
  if (y < gStampYMin) code |= 4;
  if (y > gStampYMax) code |= 8;
  return code;
}

bool Inside(int32_t x, int32_t y) { return Region(x, y) == 0; }

// A shared bit means both ends lie beyond the same edge, so the segment cannot meet the frame. The
// test is coarse the other way: codes 1 and 8 share nothing and count as reaching, even if the
// segment passes outside the corner.
bool SegmentReaches(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return (Region(x1, y1) & Region(x2, y2)) == 0;
}

// Taken at the first edge of the closed quadrilateral that is not trivially
// outside.
bool BoxReaches(const int32_t* x, const int32_t* y) {
  // The modulo joins corner 3 to corner 0. A box around the whole frame, with corner codes 5, 9,
  // 10 and 6, returns false because neighbouring corners share a bit along each edge.
  for (int k = 0; k < 4; ++k)
    if (SegmentReaches(x[k], y[k], x[(k + 1) % 4], y[(k + 1) % 4])) return true;
  return false;
}

// Demands that the slot lies wholly within the frame: first the corners of its straight part, then
// the extreme points of the circles at its two ends.
bool SlotInside(const ElementRecord& e) {
  const float l = static_cast<float>(e.x2) - static_cast<float>(e.y2);
  const float w = static_cast<float>(e.y2);
  const int32_t ex = Round(l * std::cos(e.angle1)), ey = Round(l * std::sin(e.angle1));
  const int32_t wx = Round(w * std::cos(e.angle2)), wy = Round(w * std::sin(e.angle2));
  const int32_t sx[4] = {e.x1, e.x1 + ex, e.x1 + ex + wx, e.x1 + wx};
  const int32_t sy[4] = {e.y1, e.y1 + ey, e.y1 + ey + wy, e.y1 + wy};
  for (int k = 0; k < 4; ++k)
    if (!Inside(sx[k], sy[k])) return false;
  const int32_t r = static_cast<int32_t>(std::floor(static_cast<double>(e.y2) / 2));
  // The centres are the midpoints of the two short sides, corners 0 and 3 and corners 1 and 2.
  // Summing in double keeps large coordinates from overflowing int32_t.
  const int32_t cx[2] = {static_cast<int32_t>(std::floor((static_cast<double>(sx[0]) + sx[3]) / 2)),
                         static_cast<int32_t>(std::floor((static_cast<double>(sx[1]) + sx[2]) / 2))};
  const int32_t cy[2] = {static_cast<int32_t>(std::floor((static_cast<double>(sy[0]) + sy[3]) / 2)),
                         static_cast<int32_t>(std::floor((static_cast<double>(sy[1]) + sy[2]) / 2))};
  for (int c = 0; c < 2; ++c)
    if (!Inside(cx[c] + r, cy[c]) || !Inside(cx[c], cy[c] + r) || !Inside(cx[c] - r, cy[c]) ||
        !Inside(cx[c], cy[c] - r))
      return false;
  return true;
}

// Numbers the quadrants counter-clockwise from the upper right. Points on an axis fall to the left
// or lower side: the rightmost point of a circle is in 3, the topmost in 1.
int Quadrant(int32_t x, int32_t y, int32_t cx, int32_t cy) {
  if (x > cx) return y > cy ? 0 : 3;
  return y > cy ? 1 : 2;
}

bool ArcInside(const ElementRecord& e) {
  const int32_t cx = e.x2, cy = e.y2;
  const int32_t r = PythagLong(e.x1 - cx, e.y1 - cy);
  const float rf = static_cast<float>(r);
  // The start is stored as a point, but the end has to be computed from the radius and angle2.
  const int32_t ex = cx + Round(rf * std::cos(e.angle2)), ey = cy + Round(rf * std::sin(e.angle2));
  if (!Inside(e.x1, e.y1) || !Inside(ex, ey)) return false;
  const int qs = Quadrant(e.x1, e.y1, cx, cy), qe = Quadrant(ex, ey, cx, cy);
  // Number of quadrant boundaries between the end and the start, walking counter-clockwise from
  // the end. The added 4 is needed because % keeps the sign: qs = 0 and qe = 3 give -3, then 1.
  const int k = ((qs - qe) % 4 + 4) % 4;
  // The boundary after quadrant q, going counter-clockwise.
  const int32_t bx[4] = {cx, cx - r, cx, cx + r};
  // An arc can bulge past the frame only at an axis extreme it runs through. With qe = 0 and qs =
  // 2 the top and then the left point of the circle are tested.
  const int32_t by[4] = {cy + r, cy, cy - r, cy};
  for (int i = 0, q = qe; i < k; ++i, q = (q + 1) % 4)
    if (!Inside(bx[q], by[q])) return false;
  return true;
}

// Asks whether the circumference meets the frame, not the disc: a circle that surrounds the whole
// frame is not taken. The comparisons are strict, so mere contact with an edge does not count.
bool CircleReaches(const ElementRecord& e) {
  const int32_t cx = e.x2, cy = e.y2;
  const int32_t r = PythagLong(e.x1 - cx, e.y1 - cy);
  const int32_t tl = PythagLong(gStampXMin - cx, gStampYMax - cy), tr = PythagLong(gStampXMax - cx, gStampYMax - cy);
  const int32_t bl = PythagLong(gStampXMin - cx, gStampYMin - cy), br = PythagLong(gStampXMax - cx, gStampYMin - cy);
  switch (Region(cx, cy)) {
    // With the centre inside, it is enough that one corner lies outside the circle.
    case 0: return r < tl || r < bl || r < tr || r < br;
    // Beside an edge, the circle must pass that edge and still leave one of the two far corners
    // outside.
    case 1: return gStampXMin < cx + r && (r < tr || r < br);
    case 2: return cx - r < gStampXMax && (r < tl || r < bl);
    case 4: return gStampYMin < cy + r && (r < tl || r < tr);
    case 8: return cy - r < gStampYMax && (r < bl || r < br);
    // Diagonally off a corner, the nearest corner must be within the circle and the farthest
    // outside it. Code 5 is left and below, so these are bottom left and top right.
    case 5: return bl < r && r < tr;
    case 6: return br < r && r < tl;
    case 9: return tl < r && r < br;
    case 10: return tr < r && r < bl;
    default: return false;
  }
}

bool EllipseReaches(const ElementRecord& e) {
  // The stored point may lie on any side of the centre, hence the absolute values. The ellipse is
  // judged by its bounding box.
  const int32_t a = std::abs(e.x1 - e.x2), b = std::abs(e.y1 - e.y2);
  const int32_t x[4] = {e.x2 - a, e.x2 - a, e.x2 + a, e.x2 + a};
  const int32_t y[4] = {e.y2 - b, e.y2 + b, e.y2 + b, e.y2 - b};
  return BoxReaches(x, y);
}

bool OutlineReaches(const ElementRecord& e) {
  std::array<int32_t, 4> x{}, y{};
  ComputeSlotOutline(e, x, y);
  return BoxReaches(x.data(), y.data());
}

bool StrokeTextReaches(const ElementRecord& e) {
  int32_t x[4], y[4];
  GetStrokeTextBoxCorners(e, x, y);
  return BoxReaches(x, y);
}

void Mark(int32_t index, bool paint, int16_t& error) {
  ElementRecord* rec = LinkElement(index, error);
  if (rec == nullptr) return;
  MarkLinkElementChanged();
  // Once set, this state keeps the element from being taken again, as MarkStampElements and
  // FindStampFrame accept only kStampFree.
  rec->state = kStampMember;
  if (paint) PaintElementLinkState(index, kPaintOwnColour, error);
}

}  // namespace

// Looks for a free rectangle with a corner exactly at the link position. The first pass tries the
// stored corner on the whole table before the second tries the opposite one, so a stored corner
// wins even at a higher index.
void FindStampFrame(int32_t& frame, int16_t& error) {
  frame = 0;
  error = 0;
  const auto candidate = [](const ElementRecord& e) {
    return e.type == kElRectangle && e.deleted == 0 && e.state == kStampFree;
  };
  for (int32_t i = 1; i < gElementCount && frame == 0; ++i) {
    const ElementRecord* e = LinkElement(i, error);
    if (e == nullptr) return;
    const bool hit = candidate(*e) && e->x1 == gLinkPosX && e->y1 == gLinkPosY;
    PollUserAbort(error);
    if (error != 0) return;
    if (hit) frame = i;
  }
  for (int32_t i = 1; i < gElementCount && frame == 0; ++i) {
    const ElementRecord* e = LinkElement(i, error);
    if (e == nullptr) return;
    if (!candidate(*e)) continue;
    const float l = static_cast<float>(e->x2), w = static_cast<float>(e->y2);
    // The opposite corner is the length and width vectors added together and rounded once. The
    // comparison is exact, with no tolerance.
    const int32_t ox = e->x1 + Round(l * std::cos(e->angle1) + w * std::cos(e->angle2));
    const int32_t oy = e->y1 + Round(l * std::sin(e->angle1) + w * std::sin(e->angle2));
    if (ox == gLinkPosX && oy == gLinkPosY) frame = i;
  }
  if (frame == 0) {
    error = kStampErrNoFrame;
    return;
  }
  const ElementRecord* e = LinkElement(frame, error);
  if (e == nullptr) return;
  std::array<int32_t, 4> x{}, y{};
  ComputeSlotOutline(*e, x, y);
  // The sides 0-3 and 1-2 must be vertical to the unit. On failure the frame bounds keep their
  // former values, though frame already holds the index.
  if (x[0] != x[3] || x[1] != x[2]) {
    error = kStampErrFrameNotUpright;
    return;
  }
  // The corners can come in either order, depending on how the rectangle was drawn. Region needs
  // the minimum below the maximum.
  gStampXMin = std::min(x[0], x[2]);
  gStampXMax = std::max(x[0], x[2]);
  gStampYMin = std::min(y[0], y[2]);
  gStampYMax = std::max(y[0], y[2]);
}

void MarkStampElements(int32_t frame, int16_t& error) {
  error = 0;
  for (int32_t i = 1; i < gElementCount; ++i) {
    if (i == frame) continue;
    const ElementRecord* rec = LinkElement(i, error);
    if (rec == nullptr) return;
    PollUserAbort(error);
    if (error != 0) return;
    // Copied by value, so the tests below do not depend on the pointer staying valid through
    // further LinkElement calls.
    const ElementRecord e = *rec;
    if (e.deleted != 0 || e.state != kStampFree || e.layer != gLinkLayer) continue;
    bool taken = false, paint = true;
    switch (e.type) {
      case kElLine: taken = SegmentReaches(e.x1, e.y1, e.x2, e.y2); break;
      case kElPolygon:
      case kElFreehand:
        taken = SegmentReaches(e.x1, e.y1, e.x2, e.y2);
        // Each record of the run is judged by itself, but painting is requested only from its
        // first one.
        paint = e.runSeq <= 1;
        break;
      case kElCurveInterpolation:
      case kElCurveApproximation: {
        // A curve is taken or left as a whole, decided at its first record. Later records drop out
        // here with taken still false.
        if (e.runSeq > 1) break;
        int32_t first = 0, last = 0;
        GetElementRunRange(i, first, last, error);
        if (error != 0) return;
        int16_t flag = 0;
        CurveTouchesStampFrame(first, last, flag, error);
        if (error != 0) return;
        if (flag == 0) break;
        for (int32_t k = first; k <= last; ++k) {
          Mark(k, k == first, error);
          if (error != 0) return;
        }
        // The loop's own increment then moves on to the record after the run.
        i = last;
        continue;
      }
      case kElRectangle:
      case kElRichEngraving:
      case kElStrokeEngravingMulti: taken = OutlineReaches(e); break;
      case kElEllipse: taken = EllipseReaches(e); break;
      case kElStrokeEngraving: taken = StrokeTextReaches(e); break;
      // Slots and arcs must lie wholly inside, while the other shapes need only reach the frame.
      case kElSlot: taken = SlotInside(e); break;
      case kElArc: taken = ArcInside(e); break;
      case kElCircle: taken = CircleReaches(e); break;
      default: break;
    }
    if (!taken) continue;
    Mark(i, paint, error);
    if (error != 0) return;
  }
}

// The control points of a curve run: the first point of each record, then
// the last record's second point. Empty when a record cannot be read.
bool StampCurveControlPoints(int32_t first, int32_t last, std::vector<CurvePoint>& points, int16_t& kind,
                             int16_t& error) {
  points.clear();
  for (int32_t k = first; k <= last; ++k) {
    const ElementRecord* e = LinkElement(k, error);
    // The points read so far remain in the list, so callers must go by the return value.
    if (e == nullptr) return false;
    points.push_back({e->x1, e->y1});
    // Records share their joints, so n records give n + 1 points: a run from 4 to 6 yields four.
    if (k == last) {
      points.push_back({e->x2, e->y2});
      kind = e->type;
    }
  }
  return true;
}

// The curve's points 0 .. m; false when there are none to compute.
bool StampCurvePoints(const std::vector<CurvePoint>& control, int16_t kind, std::vector<CurvePoint>& out) {
  const int16_t n = CountCurvePoints(control);
  if (n <= 0) return false;
  // Room for indices 0 to 2 * n. The curve call gets 2 * n as the count and may change it; the
  // list is then cut to the indices 0 to count.
  out.assign(static_cast<size_t>(2 * n) + 1, CurvePoint{});
  int16_t count = static_cast<int16_t>(2 * n);
  if (kind == kElCurveInterpolation) Curves().ComputeInterpolationCurve(control, out, count);
  else Curves().ComputeApproximationCurve(control, out, count);
  if (count < 1) return false;
  out.resize(static_cast<size_t>(count) + 1);
  return true;
}

void CurveTouchesStampFrame(int32_t first, int32_t last, int16_t& flag, int16_t& error) {
  flag = 0;
  // Leaves flag at 0 and error untouched, so an overlong run is just not taken.
  if (last - first + 1 > 32000) return;
  std::vector<CurvePoint> control, curve;
  int16_t kind = 0;
  if (!StampCurveControlPoints(first, last, control, kind, error)) return;
  if (!StampCurvePoints(control, kind, curve)) return;
  for (size_t j = 1; j < curve.size(); ++j) {
    if (SegmentReaches(curve[j - 1].x, curve[j - 1].y, curve[j].x, curve[j].y)) {
      flag = -1;
      return;
    }
  }
}

void GetStrokeTextBoxCorners(const ElementRecord& e, int32_t (&x)[4], int32_t (&y)[4]) {
  const std::string* stored =
      e.refIndex >= 0 && static_cast<size_t>(e.refIndex) < gTextTable.size() ? &gTextTable[static_cast<size_t>(e.refIndex)]
                                                                              : nullptr;
  const int16_t font = ResolveStrokeFont(e.plane);
  // Without text or a usable font the box shrinks to the insertion point, and BoxReaches then asks
  // whether that point is inside the frame.
  if (stored == nullptr || stored->empty() || font < 0) {
    for (int k = 0; k < 4; ++k) {
      x[k] = e.x1;
      y[k] = e.y1;
    }
    return;
  }
  const std::string text = Utf8ToOem(*stored);
  const int32_t d = gStrokeFont[static_cast<size_t>(font)].designHeight;
  const float q = static_cast<float>(e.x2) / static_cast<float>(d);
  const StrokeGlyphTable& glyphs = gStrokeGlyphs[static_cast<size_t>(font)];
  int32_t t = 0;
  for (const char ch : text) {
    // The glyph table starts at code 32, so 'A' (65) is entry 33 and lower codes fall on entry 0.
    // The unsigned cast matters where char is signed: code 200 would otherwise be negative and end
    // up at entry 0.
    const size_t g = static_cast<size_t>(std::clamp(static_cast<unsigned char>(ch) - 32, 0, 223));
    t += glyphs[g].advance + e.textFlags;
  }
  // The spacing goes between characters, so the one after the last is taken off: advances of 20
  // and 30 with a spacing of 4 give 54.
  t -= e.textFlags;
  const float c = std::cos(e.angle1), s = std::sin(e.angle1), slant = std::tan(e.angle2);
  const int32_t u[4] = {0, t, t, 0}, v[4] = {63, 63, 0, 0};
  for (int k = 0; k < 4; ++k) {
    // v counts down from the design height, so v = 0 comes out at the full text height e.x2.
    const float yy = static_cast<float>(d - v[k]) * q;
    // The slant shifts x in proportion to the height and must come before the rotation by angle1
    // in the next step.
    const float xx = static_cast<float>(u[k]) * q + yy * slant;
    const int32_t dx = Round(xx * c - yy * s), dy = Round(xx * s + yy * c);
    // Mirroring is applied last, to the rotated offset, so the insertion point itself stays in
    // place.
    x[k] = (e.textAlign & 1) != 0 ? e.x1 - dx : e.x1 + dx;
    y[k] = (e.textAlign & 2) != 0 ? e.y1 - dy : e.y1 + dy;
  }
}

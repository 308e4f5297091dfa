// Drawing limits.
#include "core/geometry/drawing_limits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/drawing_state.h"
#include "core/geometry/curve_points.h"
#include "core/geometry/slot_outline.h"
#include "core/geometry/stroke_font_state.h"
#include "core/geometry/stroke_fonts.h"
#include "core/records/element_kinds.h"
#include "core/stores/record_access.h"
#include "core/stores/stores.h"
#include "platform/codepage.h"
#include "platform/int_helpers.h"

namespace {

// The angle routines' pi, a single-precision constant.
constexpr float kPi = 3.141593f;

// Round to nearest, halves to even; values that are not finite count as 0 and
// huge ones are held far inside the 64-bit range, so no conversion overflows.
int64_t RoundEven(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int64_t>(std::nearbyint(std::clamp(v, -4.0e18, 4.0e18)));
}

// Saturates instead of wrapping, so an extreme coordinate stays at its own end of the range.
int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Holds references to the caller's four limits, so Grow changes them directly and several boxes
// over the same variables work together. A Box must not outlive those variables.
struct Box {
  int32_t& minX;
  int32_t& minY;
  int32_t& maxX;
  int32_t& maxY;
  void Grow(int64_t x, int64_t y) {
    const int32_t cx = Clamp32(x), cy = Clamp32(y);
    minX = cMinLong(minX, cx);
    minY = cMinLong(minY, cy);
    maxX = cMaxLong(maxX, cx);
    maxY = cMaxLong(maxY, cy);
  }
};

// Returns a reference, so the fallback is a static string. An index outside the text table yields
// the empty text, which ExtendLimitsByText ignores.
const std::string& TextOfRecord(const ElementRecord& r) {
  static const std::string kNone;
  if (r.refIndex < 0 || static_cast<size_t>(r.refIndex) >= gTextTable.size()) return kNone;
  return gTextTable[static_cast<size_t>(r.refIndex)];
}

// For stroke texts the record's fields have other roles: plane is the font index, angle1 the
// rotation, angle2 the slant, x2 the height, textFlags the spacing and textAlign the mirror bits.
void ExtendByStrokeRecord(const ElementRecord& r, Box& box) {
  ExtendLimitsByText(r.x1, r.y1, TextOfRecord(r), r.plane, r.angle1, r.angle2, r.x2, r.textFlags, r.textAlign,
                     box.minX, box.minY, box.maxX, box.maxY);
}

// Radius of the element's circle about its second point.
int32_t RadiusAboutSecondPoint(const ElementRecord& r) {
  return PythagLong(Clamp32(static_cast<int64_t>(r.x1) - r.x2), Clamp32(static_cast<int64_t>(r.y1) - r.y2));
}

// Rounds toward minus infinity, also for negative values: -3 gives -2, where integer division
// would give -1.
int64_t HalfFloored(int64_t v) { return static_cast<int64_t>(std::floor(static_cast<double>(v) / 2.0)); }

// A slot: its straight part, and a circle of half its width about the middle
// of each end.
void ExtendBySlot(const ElementRecord& r, Box& box) {
  // x2 is the overall length and y2 the width, so the straight part is their difference; angle1
  // points along the slot and angle2 across it. With x2 = 5000, y2 = 1000, angles 0 and a quarter
  // turn, and the first point at the origin, the corners span 0..4000 by 0..1000. The end circles
  // of radius 500 widen x to -500..4500.
  const float L = static_cast<float>(static_cast<int64_t>(r.x2) - r.y2);
  const float W = static_cast<float>(r.y2);
  const double a = r.angle1, b = r.angle2;
  const int64_t d1x = RoundEven(L * std::cos(a)), d1y = RoundEven(L * std::sin(a));
  const int64_t d2x = RoundEven(W * std::cos(b)), d2y = RoundEven(W * std::sin(b));
  const int64_t p0x = r.x1, p0y = r.y1;
  const int64_t p1x = p0x + d1x, p1y = p0y + d1y;
  const int64_t p2x = p1x + d2x, p2y = p1y + d2y;
  const int64_t p3x = p2x - d1x, p3y = p2y - d1y;
  box.Grow(p0x, p0y);
  box.Grow(p1x, p1y);
  box.Grow(p2x, p2y);
  box.Grow(p3x, p3y);
  // Measured between the rounded corners rather than taken from y2, so the circles fit the corners
  // already added.
  const int32_t radius = static_cast<int32_t>(
      HalfFloored(PythagLong(Clamp32(p2x - p1x), Clamp32(p2y - p1y))));
  ExtendLimitsByCircle(Clamp32(HalfFloored(p0x + p3x)), Clamp32(HalfFloored(p0y + p3y)), radius, box.minX,
                       box.minY, box.maxX, box.maxY);
  ExtendLimitsByCircle(Clamp32(HalfFloored(p1x + p2x)), Clamp32(HalfFloored(p1y + p2y)), radius, box.minX,
                       box.minY, box.maxX, box.maxY);
}

// ---- What each element type adds to the box

struct LimitsPass {
  // What the growing functions share during one walk. The walk updates index before each call; box
  // and error refer to the caller's own variables.
  Box& box;
  int32_t index;  // of the record in the element store
  bool machining;
  bool simulation;
  int16_t& error;
};

// Grows the box by one record; false stops the walk (error is set).
using LimitsFn = bool (*)(const ElementRecord& r, LimitsPass& p);

bool GrowByEnds(const ElementRecord& r, LimitsPass& p) {
  p.box.Grow(r.x1, r.y1);
  p.box.Grow(r.x2, r.y2);
  return true;
}

bool GrowByFirstPoint(const ElementRecord& r, LimitsPass& p) {
  p.box.Grow(r.x1, r.y1);
  return true;
}

// The second point is the centre and the first lies on the circumference.
bool GrowByCircle(const ElementRecord& r, LimitsPass& p) {
  ExtendLimitsByCircle(r.x2, r.y2, RadiusAboutSecondPoint(r), p.box.minX, p.box.minY, p.box.maxX, p.box.maxY);
  return true;
}

bool GrowByFrame(const ElementRecord& r, LimitsPass& p) {
  std::array<int32_t, 4> xs{}, ys{};
  ComputeSlotOutline(r, xs, ys);
  for (size_t k = 0; k < 4; ++k) p.box.Grow(xs[k], ys[k]);
  return true;
}

// angle2 is passed as the start and angle1 as the end; ExtendLimitsByArc sweeps from the first to
// the second with rising angle, so swapping them would measure the complementary arc.
bool GrowByArc(const ElementRecord& r, LimitsPass& p) {
  ExtendLimitsByArc(r.x2, r.y2, RadiusAboutSecondPoint(r), r.angle2, r.angle1, p.box.minX, p.box.minY, p.box.maxX,
                    p.box.maxY);
  return true;
}

// A curve counts once, at the first record of its run.
bool GrowByCurve(const ElementRecord& r, LimitsPass& p) {
  // Later records of the run report success without adding anything, because the first one already
  // brought in the whole run.
  if (r.runSeq != 1) return true;
  ExtendLimitsByPolyline(p.index, p.error, p.box.minX, p.box.minY, p.box.maxX, p.box.maxY);
  return p.error == 0;
}

bool GrowBySlot(const ElementRecord& r, LimitsPass& p) {
  ExtendBySlot(r, p.box);
  return true;
}

// The distances between the two points are the semi-axes about the second point; 64 bits keep the
// subtraction and abs from overflowing.
bool GrowByEllipse(const ElementRecord& r, LimitsPass& p) {
  const int64_t dx = std::abs(static_cast<int64_t>(r.x1) - r.x2);
  const int64_t dy = std::abs(static_cast<int64_t>(r.y1) - r.y2);
  p.box.Grow(r.x2 - dx, r.y2 - dy);
  p.box.Grow(r.x2 + dx, r.y2 + dy);
  return true;
}

// The position itself always counts, its text only outside a simulation and with stroke fonts
// loaded.
bool GrowByUnclampPosition(const ElementRecord& r, LimitsPass& p) {
  p.box.Grow(r.x1, r.y1);
  if (!p.simulation && gStrokeFontCount != 0) ExtendByStrokeRecord(r, p.box);
  return true;
}

// Allows a fixed 6 mm around the clamp's point. Clamps are left out for machining extents, which
// includes simulation, since the walk sets machining for both.
bool GrowByClamp(const ElementRecord& r, LimitsPass& p) {
  if (!p.machining) ExtendLimitsByCircle(r.x1, r.y1, 600, p.box.minX, p.box.minY, p.box.maxX, p.box.maxY);
  return true;
}

// Counts for plain and machining extents, but not in a simulation.
bool GrowByTechnoMarker(const ElementRecord& r, LimitsPass& p) {
  if (!p.simulation) GrowByEnds(r, p);
  return true;
}

bool GrowByStrokeText(const ElementRecord& r, LimitsPass& p) {
  if (gStrokeFontCount != 0) ExtendByStrokeRecord(r, p.box);
  return true;
}

bool GrowByThread(const ElementRecord& r, LimitsPass& p) {
  // The reach of the thread's mark: the larger diameter halved, plus the
  // painter's margin of 100 outside the machining extents.
  const int64_t radius = cMaxLong(r.x2, r.y2) / 2 + (p.machining ? 0 : 100);
  // Diameters 800 and 1000 give 500 for machining and 600 otherwise.
  ExtendLimitsByCircle(r.x1, r.y1, Clamp32(radius), p.box.minX, p.box.minY, p.box.maxX, p.box.maxY);
  return true;
}

bool GrowByTextOnArc(const ElementRecord& r, LimitsPass& p) {
  // Takes the whole circle, enlarged by the text size, whatever part of it the text covers; the
  // box may be larger than the text but needs no glyph data.
  ExtendLimitsByCircle(r.x2, r.y2, Clamp32(static_cast<int64_t>(RadiusAboutSecondPoint(r)) + r.size), p.box.minX,
                       p.box.minY, p.box.maxX, p.box.maxY);
  return true;
}

// Types without an entry (dimensions, sections, information texts,
// pictures ...) add nothing.
std::array<LimitsFn, kElementTypeSlots> BuildLimitsTable() {
  // Entries start as null, which the walk reads as "adds nothing". Framed kinds are entered first,
  // so a later assignment for the same type replaces the frame rule.
  std::array<LimitsFn, kElementTypeSlots> t{};
  for (const ElementKind& k : ElementKinds())
    if (k.framed) t[TypeSlot(k.type)] = GrowByFrame;
  for (int16_t type : {kElLine, kElPolygon, kElFreehand, kElEdgeContour, kEl3DPolygon}) t[TypeSlot(type)] = GrowByEnds;
  for (int16_t type : {kElCircle, kElZoneCircle}) t[TypeSlot(type)] = GrowByCircle;
  for (int16_t type : {kElCurveInterpolation, kElCurveApproximation, kEl3DInterpolation})
    t[TypeSlot(type)] = GrowByCurve;
  for (int16_t type : {kElTechnology, kElAddTechnology}) t[TypeSlot(type)] = GrowByTechnoMarker;
  for (int16_t type : {kElStrokeLabel, kElStrokeEngraving}) t[TypeSlot(type)] = GrowByStrokeText;
  for (int16_t type : {kElTrueTypeOnArc, kElStrokeOnArc}) t[TypeSlot(type)] = GrowByTextOnArc;
  t[TypeSlot(kElArc)] = GrowByArc;
  t[TypeSlot(kElPoint)] = GrowByFirstPoint;
  t[TypeSlot(kElSlot)] = GrowBySlot;
  t[TypeSlot(kElEllipse)] = GrowByEllipse;
  t[TypeSlot(kElUnclampPosition)] = GrowByUnclampPosition;
  t[TypeSlot(kElClamp)] = GrowByClamp;
  t[TypeSlot(kElThread)] = GrowByThread;
  return t;
}

// Filled during static initialisation, so ElementKinds() must already give its full list when
// called that early.
const std::array<LimitsFn, kElementTypeSlots> kLimitsByType = BuildLimitsTable();

}  // namespace

// The two opposite corners of the enclosing square are enough, since Grow updates minimum and
// maximum from each point.
void ExtendLimitsByCircle(int32_t centreX, int32_t centreY, int32_t radius, int32_t& minX, int32_t& minY,
                          int32_t& maxX, int32_t& maxY) {
  Box box{minX, minY, maxX, maxY};
  box.Grow(static_cast<int64_t>(centreX) - radius, static_cast<int64_t>(centreY) - radius);
  box.Grow(static_cast<int64_t>(centreX) + radius, static_cast<int64_t>(centreY) + radius);
}

// An arc's extremes are its two ends and the axis points it passes over, so only these are added.
// Angles are in radians and the sweep runs from start to end with rising angle.
void ExtendLimitsByArc(int32_t centreX, int32_t centreY, int32_t radius, float startAngle, float endAngle,
                       int32_t& minX, int32_t& minY, int32_t& maxX, int32_t& maxY) {
  Box box{minX, minY, maxX, maxY};
  const double rs = static_cast<float>(radius);
  box.Grow(centreX + RoundEven(rs * std::cos(static_cast<double>(startAngle))),
           centreY + RoundEven(rs * std::sin(static_cast<double>(startAngle))));
  // Hundredths of a degree, computed in single precision.
  const int64_t a = RoundEven(startAngle / kPi * 18000.0f);
  int64_t b = RoundEven(endAngle / kPi * 18000.0f);
  // A sweep through 0 gets its end lifted by a turn: 300 to 30 degrees becomes 30000 to 39000, and
  // the mark 36000 in between adds the point on the positive x side.
  if (endAngle < startAngle) b += 36000;
  // The first quarter mark at or after the start. From 45 to 200 degrees, the marks 9000 and 18000
  // are below b = 20000 and add the points at +y and -x; 27000 ends the loop.
  int64_t q = a <= 9000 ? 9000 : a <= 18000 ? 18000 : a <= 27000 ? 27000 : 36000;
  // Four quadrant marks cover every axis point; angles beyond one turn add nothing more.
  for (int marks = 0; q < b && marks < 4; q += 9000, ++marks) {
    switch (((q % 36000) + 36000) % 36000) {
      case 0: box.Grow(static_cast<int64_t>(centreX) + radius, centreY); break;
      case 9000: box.Grow(centreX, static_cast<int64_t>(centreY) + radius); break;
      case 18000: box.Grow(static_cast<int64_t>(centreX) - radius, centreY); break;
      default: box.Grow(centreX, static_cast<int64_t>(centreY) - radius); break;
    }
  }
  box.Grow(centreX + RoundEven(rs * std::cos(static_cast<double>(endAngle))),
           centreY + RoundEven(rs * std::sin(static_cast<double>(endAngle))));
}

// Gathers the control points of the run that holds the element, has the installed builder turn
// them into a curve, and grows the box by both. A failed store access returns with error set and
// before the box is touched.
void ExtendLimitsByPolyline(int32_t elementIndex, int16_t& error, int32_t& minX, int32_t& minY, int32_t& maxX,
                            int32_t& maxY) {
  Box box{minX, minY, maxX, maxY};
  int32_t first = 0, last = 0;
  GetElementRunRange(elementIndex, first, last, error);
  if (error != 0) return;
  const int64_t n = static_cast<int64_t>(last) - first + 1;
  // Runs outside these bounds add nothing and leave error at 0, so the walk over the drawing goes
  // on.
  if (n > 32000 || n < 1 || first < 1) return;
  // A run of one record is just a straight piece, so no curve is built.
  if (n == 1) {
    const ElementRecord* r = SeekElement(first, error);
    if (r == nullptr) return;
    box.Grow(r->x1, r->y1);
    box.Grow(r->x2, r->y2);
    return;
  }
  // Each record holds one segment: n records give n start points plus the end point of the last.
  std::vector<CurvePoint> points(static_cast<size_t>(n) + 1);
  int16_t type = 0;
  for (int32_t k = 0; k < n; ++k) {
    const ElementRecord* at = SeekElement(first + k, error);
    if (at == nullptr) return;
    const ElementRecord& r = *at;
    points[static_cast<size_t>(k)] = {r.x1, r.y1};
    if (k == n - 1) {
      points[static_cast<size_t>(n)] = {r.x2, r.y2};
      type = r.type;
    }
  }
  const int16_t m = CountCurvePoints(points);
  // A curve over the point limit is left out altogether, including its control points.
  if (m == -1 || m == 0) return;
  // CountCurvePoints returns at most 16000, so 2 * m stays within int16_t. The extra entry is
  // needed because count is a last index, not a size.
  std::vector<CurvePoint> curve(static_cast<size_t>(2 * m) + 1);
  int16_t count = static_cast<int16_t>(2 * m);
  if (type == kElCurveInterpolation || type == kEl3DInterpolation)
    Curves().ComputeInterpolationCurve(points, curve, count);
  else
    Curves().ComputeApproximationCurve(points, curve, count);
  if (SeekElement(first, error) == nullptr) return;
  // The control points go in as well; an approximated curve need not reach them, so its box can be
  // larger than the curve.
  for (const CurvePoint& p : points) box.Grow(p.x, p.y);
  // Holds the builder's count inside the buffer before it is used as an inclusive index.
  const int16_t used = std::clamp<int16_t>(count, 0, static_cast<int16_t>(2 * m));
  for (int16_t i = 0; i <= used; ++i) box.Grow(curve[static_cast<size_t>(i)].x, curve[static_cast<size_t>(i)].y);
}

// Lays the text out glyph by glyph along an unrotated baseline, then slants, rotates and mirrors
// each stroke point about the origin. The box therefore follows the real strokes, not the nominal
// character cells. An empty text or an unusable font adds nothing.
void ExtendLimitsByText(int32_t originX, int32_t originY, const std::string& text, int16_t fontIndex,
                        float rotation, float slant, int32_t height, int16_t spacing, int16_t mirrorFlags,
                        int32_t& minX, int32_t& minY, int32_t& maxX, int32_t& maxY) {
  if (text.empty()) return;
  if (fontIndex < 0 || fontIndex >= gStrokeFontCount) return;
  const size_t f = static_cast<size_t>(fontIndex);
  // The three font tables are separate vectors, so the index is checked against each besides the
  // font count.
  if (f >= gStrokeFont.size() || f >= gStrokeGlyphs.size() || f >= gStrokeBytes.size()) return;
  const int32_t D = gStrokeFont[f].designHeight;
  // A font without a design height has no scale.
  if (D == 0) return;
  Box box{minX, minY, maxX, maxY};
  // The glyph tables are indexed by single OEM bytes, so the UTF-8 text must be converted before
  // the loop.
  const std::string oem = Utf8ToOem(text);
  const std::vector<uint8_t>& bytes = gStrokeBytes[f];
  const float s = static_cast<float>(static_cast<double>(height) / D);
  const float t = static_cast<float>(std::tan(static_cast<double>(slant)));
  const float c = static_cast<float>(std::cos(static_cast<double>(rotation)));
  const float n = static_cast<float>(std::sin(static_cast<double>(rotation)));
  int64_t pen = 0;
  for (const unsigned char ch : oem) {
    // Glyph 0 belongs to the blank: 'A' (65) takes glyph 33. Control characters fall back to glyph
    // 0 and codes beyond the table to its last glyph.
    const int g = std::clamp(static_cast<int>(ch) - 32, 0, kStrokeGlyphCount - 1);
    const StrokeGlyphRecord& glyph = gStrokeGlyphs[f][static_cast<size_t>(g)];
    // A glyph with too few bytes, or one reaching past the font data, is not read, but the pen
    // still advances for it.
    if (glyph.count >= 3 && static_cast<size_t>(glyph.start) + glyph.count <= bytes.size()) {
      ForEachStrokePoint(bytes.data() + glyph.start, glyph.count, [&](int bx, int by, bool) {
        // Font rows count downward from the top, so y is turned over: with design height 20 and
        // text height 500 the scale is 25, row 0 lies at 500 and row 20 on the baseline.
        const float yy = static_cast<float>(D - by) * s;
        // The slant shifts a point sideways in proportion to its height, before the rotation is
        // applied.
        const float xx = static_cast<float>(static_cast<double>(pen) + static_cast<double>(static_cast<float>(bx) * s) +
                                            static_cast<double>(yy * t));
        const int64_t dx = RoundEven(static_cast<double>(xx) * c - static_cast<double>(yy) * n);
        const int64_t dy = RoundEven(static_cast<double>(xx) * n + static_cast<double>(yy) * c);
        // Mirroring comes after the rotation, so it acts along the drawing's axes through the
        // origin and not along the text's own direction.
        box.Grow((mirrorFlags & 1) ? originX - dx : originX + dx, (mirrorFlags & 2) ? originY - dy : originY + dy);
      });
    }
    // Advance and spacing are both in font units and scaled together; the pen is rounded after
    // each glyph, so its position stays a whole hundredth.
    pen += RoundEven(static_cast<float>(glyph.advance + spacing) * s);
  }
}

// Builds a mask of wanted layers, then walks the element store and lets each matching record grow
// the box through the function for its type. If nothing contributes, the limits keep their
// kLimitsEmpty start values. On an error the walk stops and the limits cover only the elements
// handled so far.
void ComputeDrawingLimits(int32_t& minX, int32_t& minY, int32_t& maxX, int32_t& maxY, int16_t flags,
                          int16_t& error) {
  error = 0;
  minX = minY = kLimitsEmptyMin;
  maxX = maxY = kLimitsEmptyMax;
  Box box{minX, minY, maxX, maxY};

  int16_t mask = kLimitsLayerBits;
  if (flags & kLimitsVisibleLayers) {
    // Layer n owns bit n - 1, so layer 1 sets bit 0 and layer 10 bit 9.
    mask = 0;
    for (int16_t layer = 1; layer <= 10; ++layer)
      if (gLayerFlags[static_cast<size_t>(layer)] & 1) mask = static_cast<int16_t>(mask | cPower2(layer - 1));
  }
  // Can only narrow the choice: a hidden layer stays out even if the caller's bits name it.
  if (flags & kLimitsMaskLayers) mask = static_cast<int16_t>(mask & (flags & kLimitsLayerBits));
  const bool machining = (flags & (kLimitsMachining | kLimitsSimulation)) != 0;
  const bool simulation = (flags & kLimitsSimulation) != 0;
  // Machining and simulation keep layers 1 to 8 as selected so far, drop layer 9 and always
  // include layer 10, even if it is hidden or masked out.
  if (machining) mask = static_cast<int16_t>((mask & 0xFF) | 0x200);
  // Without the flag only elements of section 0, the plain drawing, count, whichever section is
  // being worked on.
  const int16_t section = (flags & kLimitsCurrentSection) ? gCurrentSection : int16_t{0};
  LimitsPass pass{box, 0, machining, simulation, error};

  // Entry 0 of the store is not an element, so the last index is gElementCount - 1.
  for (int32_t i = 1; i <= gElementCount - 1; ++i) {
    const ElementRecord* stored = SeekElement(i, error);
    if (stored == nullptr) return;
    // A copy: the curve routine moves the store to other blocks.
    const ElementRecord r = *stored;
    if (r.deleted != 0) continue;
    if ((cPower2(static_cast<int16_t>(r.layer - 1)) & mask) == 0) continue;
    if (r.section != section) continue;
    const LimitsFn grow = kLimitsByType[TypeSlot(r.type)];
    if (grow == nullptr) continue;
    // Must be set before the call, since GrowByCurve looks up its run by this index and not
    // through the record.
    pass.index = i;
    if (!grow(r, pass)) return;
  }
}

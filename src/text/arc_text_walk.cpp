// The walk along the arc and the total angles of arc texts.
#include "text/arc_text_walk.h"

#include <algorithm>
#include <cmath>

#include "core/geometry/angles.h"
#include "core/geometry/stroke_font_state.h"
#include "core/services/rich_text_service.h"
#include "core/text/stroke_text.h"
#include "platform/codepage.h"
#include "platform/int_helpers.h"
#include "text/state.h"

namespace {

int32_t HalfUp(double v) { return static_cast<int32_t>(std::floor(v + 0.5)); }

// Half the angle of a glyph of half advance `half` at radius r.
int32_t HalfAngle(double half, double r) { return HalfUp(std::atan(half / r) * 18000.0 / kArcLayoutPi); }

// The whole angle of an advance as the totals count it: from its truncated
// half width.
int32_t WholeAngle(double halfTruncated, double r) {
  return HalfUp(std::atan(halfTruncated / r) * 36000.0 / kArcLayoutPi);
}

bool IsTab(int16_t code) { return code == 9 || code == -2; }

// The library's rich-text lines over rtbTempSL.
class BoxMeasure final : public ArcLineMeasure {
 public:
  explicit BoxMeasure(int32_t line) : line_(line) {}
  void Line(int32_t& first, int32_t& count, int32_t& height, int32_t& ascent) override {
    int32_t width = 0;
    RtfLines().cRtfGetLineSizeG(rtbTempSL, line_, first, count, height, ascent, width);
  }
  int16_t Char(int32_t index, int32_t& advance) override {
    return RtfLines().cRtfGetTTData(rtbTempSL, index, advance, 0, 0.0f);
  }
  int32_t TabStopAfter(int32_t x) override { return RtfLines().cRtfGetTabPos(rtbTempSL, 0, x); }

 private:
  int32_t line_;
};

}  // namespace

double VectorLengthLong(int32_t dx, int32_t dy) {
  const double x = dx, y = dy;
  return std::sqrt(x * x + y * y);
}

double HundredthDegToRad(int32_t angle) { return angle / 18000.0 * kArcLayoutPi; }

int32_t ArcAngleCentiDeg(float radians) { return HalfUp(static_cast<double>(ConvertRadToDeg(radians)) * 100.0); }

ArcTextWalk::ArcTextWalk(int32_t cx, int32_t cy, int32_t px, int32_t py, float startAngle, float endAngle,
                         int16_t flags, double bandHeight, double ascent)
    : cx_(cx), cy_(cy) {
  radius_ = VectorLengthLong(px - cx, py - cy);
  s_ = ArcAngleCentiDeg(startAngle);
  e_ = ArcAngleCentiDeg(endAngle);
  // The middle of the arc as it runs clockwise from S to E.
  if (s_ == e_) m_ = AddAnglesCentiDeg(s_, 18000);
  else if (s_ < e_) m_ = AddAnglesCentiDeg((s_ + e_) / 2, 18000);
  else m_ = (s_ + e_) / 2;
  align_ = static_cast<int16_t>(flags & 3);
  if (align_ == 3) align_ = 0;
  ccw_ = (flags & kArcCounterClockwise) != 0;
  const int placement = flags & 12;
  place_ = placement == kArcPlaceInside    ? radius_ - bandHeight
           : placement == kArcPlaceCentred ? radius_ - bandHeight / 2
                                           : radius_;
  // Reading clockwise the glyph tops point away from the centre, reading
  // counter-clockwise toward it.
  base_ = ccw_ ? place_ + ascent : place_ + bandHeight - ascent;
  p_ = ccw_ ? e_ : s_;
}

void ArcTextWalk::Align(int32_t total) {
  if (align_ == kArcAlignRight) p_ = ccw_ ? AddAnglesCentiDeg(s_, -total) : AddAnglesCentiDeg(e_, total);
  else if (align_ == kArcAlignCentre) p_ = AddAnglesCentiDeg(m_, ccw_ ? -(total / 2) : total / 2);
  else p_ = ccw_ ? e_ : s_;
  previous_ = 0;
}

void ArcTextWalk::Advance(int32_t a) { p_ = AddAnglesCentiDeg(p_, ccw_ ? a : -a); }

void ArcTextWalk::Step(double half, int32_t& x, int32_t& y, int32_t& rotation) {
  const int32_t h = HalfAngle(half, place_);
  Advance(previous_ + h);
  previous_ = h;
  rotation = AddAnglesCentiDeg(p_, ccw_ ? 9000 : -9000);
  const double p = HundredthDegToRad(p_), r = HundredthDegToRad(rotation);
  x = cx_ + HalfUp(base_ * std::cos(p)) - HalfUp(half * std::cos(r));
  y = cy_ + HalfUp(base_ * std::sin(p)) - HalfUp(half * std::sin(r));
}

int32_t ArcLineAngle(ArcLineMeasure& measure, double radius) {
  int32_t first = 0, count = 0, height = 0, ascent = 0;
  measure.Line(first, count, height, ascent);
  int32_t x = 0, sum = 0;
  for (int32_t i = first; i < first + count; ++i) {
    int32_t w = 0;
    const int16_t code = measure.Char(i, w);
    if (IsTab(code)) {
      const int32_t stop = measure.TabStopAfter(x);
      w = stop - x;
      x = stop;
    } else if (code < 32) {
      w = 0;
    } else {
      x += w;
    }
    if (w > 0) sum += WholeAngle(static_cast<double>(w / 2), radius);
  }
  return sum;
}

void WalkRtfArcLine(ArcLineMeasure& measure, int32_t cx, int32_t cy, int32_t px, int32_t py, float startAngle,
                    float endAngle, int16_t flags, ArcGlyphSink& sink) {
  if (VectorLengthLong(px - cx, py - cy) == 0) return;
  int32_t first = 0, count = 0, height = 0, ascent = 0;
  measure.Line(first, count, height, ascent);
  if (count <= 0) return;
  ArcTextWalk walk(cx, cy, px, py, startAngle, endAngle, flags, height, ascent);
  if (walk.placementRadius() == 0) return;
  walk.Align(walk.alignment() == 0 ? 0 : ArcLineAngle(measure, walk.placementRadius()));
  int32_t x = 0;
  for (int32_t i = first; i < first + count; ++i) {
    int32_t w = 0;
    const int16_t code = measure.Char(i, w);
    PlacedGlyph g;
    if (IsTab(code)) {
      const int32_t stop = measure.TabStopAfter(x);
      w = stop - x;
      x = stop;
      walk.Step(w / 2.0, g.x, g.y, g.rotation);
      continue;
    }
    if (code < 32) continue;
    walk.Step(w / 2.0, g.x, g.y, g.rotation);
    g.index = i;
    g.code = code;
    sink.Glyph(g);
    x += w;
    if (sink.Stopped()) return;
  }
}

ArcLineMeasure& RtfArcLineMeasure() {
  static BoxMeasure measure(0);
  return measure;
}

int32_t GetRtfTextArcAngle(int32_t line, double radius) {
  BoxMeasure measure(line);
  return ArcLineAngle(measure, radius);
}

int32_t GetStrokeTextArcAngle(double radius, float slant, int32_t textHeight, int16_t spacing, int16_t fontIndex,
                              const std::string& oemText) {
  (void)slant;
  const int16_t font = ResolveStrokeFont(fontIndex);
  if (oemText.empty() || font < 0 || radius == 0) return 0;
  const size_t f = static_cast<size_t>(font);
  const double s = static_cast<double>(textHeight) / gStrokeFont[f].designHeight;
  const int32_t gap = WholeAngle((spacing / 2) * s, radius);
  int32_t sum = 0;
  for (const char ch : oemText) {
    const size_t g = static_cast<size_t>(std::clamp(static_cast<unsigned char>(ch) - 32, 0, 223));
    sum += WholeAngle((gStrokeGlyphs[f][g].advance / 2) * s, radius) + gap;
  }
  return std::max(0, sum - gap);
}

void WalkStrokeTextOnArc(int32_t cx, int32_t cy, int32_t px, int32_t py, float startAngle, float endAngle,
                         int32_t textHeight, int16_t fontIndex, int16_t spacing, int16_t mirror, int16_t flags,
                         const std::string& text, ArcGlyphSink& sink) {
  const int16_t font = ResolveStrokeFont(fontIndex);
  if (text.empty() || font < 0) return;
  const double r = VectorLengthLong(px - cx, py - cy);
  if (r == 0) return;
  const std::string oem = Utf8ToOem(text);
  const size_t f = static_cast<size_t>(font);
  const double s = static_cast<double>(textHeight) / gStrokeFont[f].designHeight;
  const double band = HalfUp(s * gStrokeFont[f].fullHeight);
  const int32_t gap = WholeAngle((spacing / 2) * s, r);
  ArcTextWalk walk(cx, cy, px, py, startAngle, endAngle, flags, band, textHeight);
  if (walk.placementRadius() == 0) return;
  walk.Align(walk.alignment() == 0
                 ? 0
                 : GetStrokeTextArcAngle(walk.placementRadius(), 0, textHeight, spacing, font, oem));
  for (size_t i = 0; i < oem.size(); ++i) {
    const unsigned char ch = static_cast<unsigned char>(oem[i]);
    const size_t g = static_cast<size_t>(std::clamp(ch - 32, 0, 223));
    PlacedGlyph placed;
    walk.Step(gStrokeGlyphs[f][g].advance * s / 2.0, placed.x, placed.y, placed.rotation);
    walk.Advance(gap);
    placed.index = static_cast<int32_t>(i);
    placed.code = static_cast<int16_t>(ch);
    placed.mirror = mirror;
    sink.Glyph(placed);
    if (sink.Stopped()) return;
  }
}

// The dimension and information-text painter. Arrows take their direction in
// hundredths of a degree (the body runs from the tip that way), texts their
// escapement in tenths; element angles are radians. A dimension whose text
// does not fit between its arrows puts the arrows outside and the text
// beyond the second one.
#include "drawing/display/painters/dimension_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/geometry/angles.h"
#include "core/records/element_kinds.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/text/number_format.h"
#include "core/text/res_text.h"
#include "core/text/strings.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/painters/paint_common.h"
#include "drawing/state.h"
#include "files/file_commands.h"
#include "files/state.h"
#include "platform/draw_library.h"
#include "platform/int_helpers.h"
#include "startup/state.h"

namespace {

constexpr int32_t kArrowWidth = 250, kArrowLength = 750;
constexpr int32_t kTextClearance = 600;
constexpr int32_t kOutsideTextGap = 300;
constexpr int32_t kExtensionGap = 200;
constexpr float kFixedLabelScale = 0.0125f;
constexpr double kPi = 3.141593;

// Halves go up, also below zero.
int32_t RoundUp(double v) { return static_cast<int32_t>(std::floor(v + 0.5)); }
int32_t Half(int64_t n) { return static_cast<int32_t>(std::floor(static_cast<double>(n) / 2.0)); }
int32_t Hundredths(float a) { return RoundUp(static_cast<double>(a) / kPi * 18000); }
int32_t Tenths(float a) { return RoundUp(static_cast<double>(a) / kPi * 1800); }

struct Pt {
  int32_t x = 0, y = 0;
};
Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
Pt Vec(double d, float a) {
  return {RoundUp(d * std::cos(static_cast<double>(a))), RoundUp(d * std::sin(static_cast<double>(a)))};
}

int32_t CharCount(const std::string& utf8) {
  int32_t n = 0;
  for (const char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

// What one call paints with.
class Pen {
 public:
  Pen(DrawFrame& frame, const ElementRecord& r, int32_t colour)
      : frame_(frame), r_(r), colour_(colour), font_(LabelFontName()) {}
  void Line(Pt a, Pt b) const { RecordLine(frame_, a.x, a.y, b.x, b.y, colour_, r_); }
  void Arrow(Pt tip, int32_t direction) const {
    DrawArrow(frame_.hDC(), tip.x, tip.y, kArrowWidth, kArrowLength, direction, colour_);
  }
  void Text(Pt at, int32_t escapement, const std::string& text) const {
    if (!text.empty()) cTextOut(frame_.hDC(), at.x, at.y, r_.value104, escapement, text, CharCount(text), font_);
  }
  void FixedText(Pt at, const std::string& text) const {
    cTextOutFix(frame_.hDC(), at.x, at.y, r_.value104, 0, text, CharCount(text), font_, kFixedLabelScale);
  }
  void Arc(Pt c, int32_t radius, float from, float to) const {
    WinLongArcVE(frame_.hDC(), c.x, c.y, radius, colour_, from, to, r_.linePattern, r_.lineWidth);
  }
  void Measure(const std::string& text, int32_t& w, int32_t& h) const {
    GetTextSize(frame_.hDC(), r_.value104, text, CharCount(text), font_, w, h);
  }
  DrawFrame& Frame() const { return frame_; }

 private:
  DrawFrame& frame_;
  const ElementRecord& r_;
  int32_t colour_;
  std::string font_;
};

void Horizontal(const ElementRecord& r, const Pen& pen) {
  int32_t xa = r.x1, xb = r.x2;
  const int32_t yd = r.y1, yb = r.y2;
  if (xa > xb) cSwapLong(xa, xb);
  const std::string text = DimensionValueText(r);
  int32_t w = 0, v = 0;
  pen.Measure(text, w, v);
  const int32_t t = w + kTextClearance;
  if (int64_t{xb} - xa > t) {
    pen.Line({xa, yd}, {xb, yd});
    pen.Arrow({xa, yd}, 0);
    pen.Arrow({xb, yd}, 18000);
    pen.Text({Half(int64_t{xa} + xb - w), yd}, 0, text);
  } else {
    pen.Line({xa - cMinLong(kTextClearance, t), yd}, {xb + t, yd});
    pen.Arrow({xa, yd}, 18000);
    pen.Arrow({xb, yd}, 0);
    pen.Text({xb + kOutsideTextGap, yd}, 0, text);
  }
  const int32_t u = yb > yd ? -kExtensionGap : kExtensionGap;
  pen.Line({xa, yb + u}, {xa, yd + u});
  pen.Line({xb, yb + u}, {xb, yd + u});
}

void Vertical(const ElementRecord& r, const Pen& pen) {
  const int32_t xd = r.x1, xb = r.x2;
  int32_t ya = r.y1, yb = r.y2;
  if (ya > yb) cSwapLong(ya, yb);
  const std::string text = DimensionValueText(r);
  int32_t w = 0, v = 0;
  pen.Measure(text, w, v);
  const int32_t t = w + kTextClearance;
  if (int64_t{yb} - ya > t) {
    pen.Line({xd, ya}, {xd, yb});
    pen.Arrow({xd, ya}, 9000);
    pen.Arrow({xd, yb}, 27000);
    pen.Text({xd, Half(int64_t{ya} + yb - w)}, 900, text);
  } else {
    pen.Line({xd, ya - cMinLong(kTextClearance, t)}, {xd, yb + t});
    pen.Arrow({xd, ya}, 27000);
    pen.Arrow({xd, yb}, 9000);
    pen.Text({xd, yb + kOutsideTextGap}, 900, text);
  }
  const int32_t u = xb > xd ? -kExtensionGap : kExtensionGap;
  pen.Line({xd + u, ya}, {xb + u, ya});
  pen.Line({xd + u, yb}, {xb + u, yb});
}

void Aligned(const ElementRecord& r, const Pen& pen) {
  Pt a{r.x1, r.y1}, b{r.x2, r.y2};
  const Pt p{static_cast<int32_t>(std::nearbyint(static_cast<double>(r.angle1))),
             static_cast<int32_t>(std::nearbyint(static_cast<double>(r.angle2)))};
  // Two coinciding points have no direction: the marker alone stays.
  if (a.x == b.x && a.y == b.y) return;
  if (a.x > b.x || (a.x == b.x && a.y > b.y)) std::swap(a, b);
  Pt f = p;
  IntersectLines(f.x, f.y, a.x, a.y, b.x, b.y, p.x, p.y);
  const float off = PythagSngL(p.x - f.x, p.y - f.y);
  const int32_t length = PythagLong(b.x - a.x, b.y - a.y);
  const float alpha = CalcVectorAngle(b.x - a.x, b.y - a.y);
  const float beta = CalcVectorAngle(p.x - f.x, p.y - f.y);
  float sigma = alpha + (IsAngleNearPerpendicular(alpha, beta) == 1 ? kHalfPiSingle : kThreeHalfPiSingle);
  if (sigma >= kTwoPiSingle) sigma -= kTwoPiSingle;
  const int32_t e = Tenths(alpha);
  int32_t d1 = Hundredths(alpha), d2 = d1 + 18000;
  if (d2 >= 36000) d2 -= 36000;
  const std::string text = DimensionValueText(r);
  int32_t w = 0, v = 0;
  pen.Measure(text, w, v);
  const int32_t t = w + kTextClearance;
  const Pt o = Vec(off, sigma);
  const Pt a1 = a + o, b1 = b + o;
  if (length > t) {
    pen.Line(a1, b1);
    pen.Text(a1 + Vec(Half(int64_t{length} - w), alpha), e, text);
  } else {
    std::swap(d1, d2);
    const int32_t t1 = t - kOutsideTextGap, g = cMinLong(kTextClearance, t1);
    pen.Line(a1 - Vec(g, alpha), b1 + Vec(t1, alpha));
    pen.Text(b1 + Vec(kOutsideTextGap, alpha), e, text);
  }
  pen.Arrow(a1, d1);
  pen.Arrow(b1, d2);
  const Pt k = Vec(kExtensionGap, sigma);
  const double sd = static_cast<double>(sigma), od = static_cast<double>(off);
  const Pt n{-static_cast<int32_t>(std::floor(std::cos(sd) * od + 0.5)),
             -static_cast<int32_t>(std::floor(std::sin(sd) * od + 0.5))};
  pen.Line(a1 + k, a1 + k + n);
  pen.Line(b1 + k, b1 + k + n);
}

void Angle(const ElementRecord& r, const Pen& pen) {
  const Pt c{r.x2, r.y2}, s{r.x1, r.y1};
  const float ts = r.angle1, te = r.angle2;
  const int32_t radius = PythagLong(s.x - c.x, s.y - c.y);
  const Pt e = c + Vec(radius, te);
  pen.Arc(c, radius, te, ts);
  pen.Arrow(s, Hundredths(AddAnglesRad(ts, kThreeHalfPiSingle)));
  pen.Arrow(e, Hundredths(AddAnglesRad(te, kHalfPiSingle)));
  const Pt ks = Vec(kExtensionGap, ts), ke = Vec(kExtensionGap, te);
  pen.Line(s + ks, s - ks);
  pen.Line(e + ke, e - ke);
  const std::string text = DimensionValueText(r);
  int32_t w = 0, v = 0;
  pen.Measure(text, w, v);
  const float sweep = AddAnglesRad(ts, -te);
  const float mid = AddAnglesRad(ts, -sweep / 2);
  Pt at = c + Vec(radius, mid);
  const int32_t d = RoundUp(static_cast<double>(mid) / kPi * 180);
  // The text stands outside the arc, on the side the bisector points to.
  if (d == 0 || d == 360) at.y -= Half(v);
  else if (d == 90) at.x -= Half(w);
  else if (d > 90 && d < 180) at.x -= w;
  else if (d == 180) at.x -= w, at.y -= Half(v);
  else if (d > 180 && d < 270) at.x -= w, at.y -= v;
  else if (d == 270) at.x -= Half(w), at.y -= v;
  else if (d > 270 && d < 360) at.y -= v;
  pen.Text(at, 0, text);
}

void Radius(const ElementRecord& r, const Pen& pen) {
  const std::string text = DimensionValueText(r);
  int32_t w = 0, v = 0;
  pen.Measure(text, w, v);
  const int32_t t = w + kTextClearance;
  const Pt c{r.x1, r.y1};
  int32_t radius = r.x2;
  const float theta = r.angle1;
  const Pt e = c + Vec(radius, theta);
  Pt q = c;
  if (int64_t{kExtensionGap} + t >= radius) {
    pen.Line(c, e);
    q = e + Vec(t, theta);
    radius = t;
  }
  pen.Line(q, e);
  int32_t esc = Tenths(CalcVectorAngle(e.x - q.x, e.y - q.y));
  pen.Arrow(e, Hundredths(CalcVectorAngle(q.x - e.x, q.y - e.y)));
  if (esc > 900 && esc <= 2700) {
    esc -= 1800;
    if (esc < 0) esc += 3600;
    const float lambda = static_cast<float>(esc / 1800.0 * kPi);
    pen.Text(e + Vec(Half(int64_t{radius} - t) + kOutsideTextGap, lambda), esc, text);
  } else {
    const float lambda = static_cast<float>(esc / 1800.0 * kPi);
    pen.Text(q + Vec(Half(int64_t{radius} - t), lambda), esc, text);
  }
}

void Unclamp(const ElementRecord& r, const Pen& pen, int32_t colour) {
  DrawVarPointVE(pen.Frame().hDC(), r.x1, r.y1, colour, 3);
  pen.FixedText({r.x1, r.y1}, UnclampText(r.measure));
}

void Technology(const ElementRecord& r, const Pen& pen) {
  pen.Line({r.x1, r.y1}, {r.x2, r.y2});
  pen.FixedText({r.x2, r.y2}, TechnologyLabel(r));
}

void AddTechnology(const ElementRecord& r, const Pen& pen) {
  pen.Line({r.x1, r.y1}, {r.x2, r.y2});
  pen.FixedText({r.x2, r.y2}, AddTechnologyLabel(r));
}

}  // namespace

void DrawDimensionRecord(const ElementRecord& r, int32_t colour, bool pointMarkers) {
  DrawDimensionRecord(PicDrawFrame(), r, colour, pointMarkers);
}

void DrawDimensionRecord(DrawFrame& frame, const ElementRecord& r, int32_t colour, bool pointMarkers) {
  const ForeColourScope fore(frame, colour);
  const Pen pen(frame, r, colour);
  const auto marker = [&] {
    if (pointMarkers) ElementMarkerAlways(frame, r.x1, r.y1);
  };
  switch (r.type) {
    case kElDimHorizontal: marker(); Horizontal(r, pen); break;
    case kElDimVertical: marker(); Vertical(r, pen); break;
    case kElDimAligned: marker(); Aligned(r, pen); break;
    case kElDimAngle: marker(); Angle(r, pen); break;
    case kElDimRadius: marker(); Radius(r, pen); break;
    case kElUnclampPosition: Unclamp(r, pen, colour); break;
    case kElTechnology: Technology(r, pen); break;
    case kElAddTechnology: AddTechnology(r, pen); break;
    case kElInfoFileName: case kElInfoOperator: case kElInfoCreated: case kElInfoChangeOperator:
    case kElInfoChanged: case kElInfoPrinted: case kElInfoToday:
      marker();
      pen.Text({r.x1, r.y1}, 0, InformationText(r.type));
      break;
    default: break;
  }
}

void DrawDimensionElement(int16_t& slot, int32_t& colour) {
  DrawDimensionRecord(gElementStore[slot], colour, !gClipboardPainting);
}

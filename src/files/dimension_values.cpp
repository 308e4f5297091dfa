#include "files/dimension_values.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/geometry/angles.h"
#include "core/records/element_record.h"
#include "core/techno_state.h"
#include "core/text/number_format.h"
#include "core/text/res_text.h"
#include "core/text/strings.h"
#include "core/text/text_ids.h"
#include "files/file_commands.h"
#include "files/state.h"
#include "platform/int_helpers.h"
#include "startup/state.h"

namespace {

constexpr double kPi = 3.141593;
constexpr int32_t kTextClearance = 600;
constexpr int32_t kOutsideTextGap = 300;
constexpr int32_t kExtensionGap = 200;

// Halves go up, also below zero.
int32_t RoundUp(double v) { return static_cast<int32_t>(std::floor(v + 0.5)); }

using Pt = DimPoint;
Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
// R(a) . d
Pt Vec(double d, float a) {
  return {RoundUp(d * std::cos(static_cast<double>(a))), RoundUp(d * std::sin(static_cast<double>(a)))};
}
int32_t Half(int64_t n) { return static_cast<int32_t>(std::floor(static_cast<double>(n) / 2.0)); }
int32_t Hundredths(float a) { return RoundUp(static_cast<double>(a) / kPi * 18000); }
int32_t Tenths(float a) { return RoundUp(static_cast<double>(a) / kPi * 1800); }

void Horizontal(const ElementRecord& r, DimensionPen& pen) {
  const int32_t x1 = std::min(r.x1, r.x2), x2 = std::max(r.x1, r.x2), yd = r.y1, yr = r.y2;
  const std::string text = DimensionValueText(r);
  int32_t w = 0, h = 0;
  pen.Measure(text, w, h);
  const int32_t g = w + kTextClearance;
  if (int64_t{x2} - x1 > g) {
    pen.Line({x1, yd}, {x2, yd});
    pen.Arrow({x1, yd}, 0);
    pen.Arrow({x2, yd}, 18000);
    pen.Text({Half(int64_t{x1} + x2 - w), yd}, 0, text);
  } else {
    pen.Line({x1 - kTextClearance, yd}, {x2 + g, yd});
    pen.Arrow({x1, yd}, 18000);
    pen.Arrow({x2, yd}, 0);
    pen.Text({x2 + kOutsideTextGap, yd}, 0, text);
  }
  const int32_t e = yr > yd ? -kExtensionGap : kExtensionGap;
  pen.Line({x1, yr + e}, {x1, yd + e});
  pen.Line({x2, yr + e}, {x2, yd + e});
}

void Vertical(const ElementRecord& r, DimensionPen& pen) {
  const int32_t y1 = std::min(r.y1, r.y2), y2 = std::max(r.y1, r.y2), xd = r.x1, xr = r.x2;
  const std::string text = DimensionValueText(r);
  int32_t w = 0, h = 0;
  pen.Measure(text, w, h);
  const int32_t g = w + kTextClearance;
  if (int64_t{y2} - y1 > g) {
    pen.Line({xd, y1}, {xd, y2});
    pen.Arrow({xd, y1}, 9000);
    pen.Arrow({xd, y2}, 27000);
    pen.Text({xd, Half(int64_t{y1} + y2 - w)}, 900, text);
  } else {
    pen.Line({xd, y1 - kTextClearance}, {xd, y2 + g});
    pen.Arrow({xd, y1}, 27000);
    pen.Arrow({xd, y2}, 9000);
    pen.Text({xd, y2 + kOutsideTextGap}, 900, text);
  }
  const int32_t e = xr > xd ? -kExtensionGap : kExtensionGap;
  pen.Line({xd + e, y1}, {xr + e, y1});
  pen.Line({xd + e, y2}, {xr + e, y2});
}

void Aligned(const ElementRecord& r, DimensionPen& pen) {
  Pt a{r.x1, r.y1}, b{r.x2, r.y2};
  // Two coinciding points have no direction: nothing to dimension.
  if (a.x == b.x && a.y == b.y) return;
  if (a.x > b.x || (a.x == b.x && a.y > b.y)) std::swap(a, b);
  const Pt p{static_cast<int32_t>(std::nearbyint(static_cast<double>(r.angle1))),
             static_cast<int32_t>(std::nearbyint(static_cast<double>(r.angle2)))};
  Pt f = p;
  IntersectLines(f.x, f.y, a.x, a.y, b.x, b.y, p.x, p.y);
  const float off = PythagSngL(f.x - p.x, f.y - p.y);
  const int32_t length = PythagLong(b.x - a.x, b.y - a.y);
  const float alpha = CalcVectorAngle(b.x - a.x, b.y - a.y);
  const float beta = CalcVectorAngle(p.x - f.x, p.y - f.y);
  float sigma = alpha + (IsAngleNearPerpendicular(alpha, beta) == 1 ? kHalfPiSingle : kThreeHalfPiSingle);
  if (sigma >= kTwoPiSingle) sigma -= kTwoPiSingle;
  const Pt o = Vec(off, sigma);
  const Pt d1 = a + o, d2 = b + o;
  const int32_t t = Tenths(alpha);
  int32_t a1 = Hundredths(alpha), a2 = a1 + 18000;
  if (a2 >= 36000) a2 -= 36000;
  const std::string text = DimensionValueText(r);
  int32_t w = 0, h = 0;
  pen.Measure(text, w, h);
  const int32_t g = w + kTextClearance;
  if (length > g) {
    pen.Line(d1, d2);
    pen.Text(d1 + Vec(Half(int64_t{length} - w), alpha), t, text);
  } else {
    std::swap(a1, a2);
    const int32_t g1 = g - kOutsideTextGap, m = std::min(kTextClearance, g1);
    pen.Line(d1 - Vec(m, alpha), d2 + Vec(g1, alpha));
    pen.Text(d2 + Vec(kOutsideTextGap, alpha), t, text);
  }
  pen.Arrow(d1, a1);
  pen.Arrow(d2, a2);
  const Pt v = Vec(kExtensionGap, sigma);
  pen.Line(d1 + v, d1 + v - o);
  pen.Line(d2 + v, d2 + v - o);
}

void Angle(const ElementRecord& r, DimensionPen& pen) {
  const Pt s{r.x1, r.y1}, c{r.x2, r.y2};
  const float ts = r.angle1, te = r.angle2;
  const int32_t radius = PythagLong(s.x - c.x, s.y - c.y);
  const Pt e = c + Vec(radius, te);
  pen.Arc(c, radius, te, ts);
  pen.Arrow(s, Hundredths(AddAnglesRad(kThreeHalfPiSingle, ts)));
  pen.Arrow(e, Hundredths(AddAnglesRad(kHalfPiSingle, te)));
  const Pt ks = Vec(kExtensionGap, ts), ke = Vec(kExtensionGap, te);
  pen.Line(s + ks, s - ks);
  pen.Line(e + ke, e - ke);
  const std::string text = DimensionValueText(r);
  int32_t w = 0, h = 0;
  pen.Measure(text, w, h);
  const float sweep = AddAnglesRad(ts, -te);
  const float mid = AddAnglesRad(ts, -sweep / 2);
  Pt at = c + Vec(radius, mid);
  const int32_t d = RoundUp(static_cast<double>(mid) / kPi * 180);
  // The text stands outside the arc, on the side its middle points to.
  if (d == 0 || d == 360) at.y -= Half(h);
  else if (d == 90) at.x -= Half(w);
  else if (d > 90 && d < 180) at.x -= w;
  else if (d == 180) at.x -= w, at.y -= Half(h);
  else if (d > 180 && d < 270) at.x -= w, at.y -= h;
  else if (d == 270) at.x -= Half(w), at.y -= h;
  else if (d > 270 && d < 360) at.y -= h;
  pen.Text(at, 0, text);
}

void Radius(const ElementRecord& r, DimensionPen& pen) {
  const std::string text = DimensionValueText(r);
  int32_t w = 0, h = 0;
  pen.Measure(text, w, h);
  const int32_t g = w + kTextClearance;
  const Pt c{r.x1, r.y1};
  int32_t radius = r.x2;
  const float phi = r.angle1;
  const Pt p = c + Vec(radius, phi);
  Pt q = c;
  if (int64_t{kExtensionGap} + g >= radius) {
    pen.Line(c, p);
    q = p + Vec(g, phi);
    radius = g;
  }
  pen.Line(q, p);
  int32_t t = Tenths(CalcVectorAngle(p.x - q.x, p.y - q.y));
  pen.Arrow(p, Hundredths(CalcVectorAngle(q.x - p.x, q.y - p.y)));
  if (t > 900 && t <= 2700) {
    // Turned half round so that it does not stand on its head.
    t -= 1800;
    if (t < 0) t += 3600;
    const float lambda = static_cast<float>(t / 1800.0 * kPi);
    pen.Text(p + Vec(Half(int64_t{radius} - g) + kOutsideTextGap, lambda), t, text);
  } else {
    const float lambda = static_cast<float>(t / 1800.0 * kPi);
    pen.Text(q + Vec(Half(int64_t{radius} - g), lambda), t, text);
  }
}

// "0" before a leading point only ("-.5" stays).
std::string WithLeadingZero(std::string s) {
  if (!s.empty() && s[0] == '.') s.insert(0, "0");
  return s;
}

}  // namespace

void IntersectLines(int32_t& outX, int32_t& outY, const int32_t& ax, const int32_t& ay, const int32_t& bx,
                    const int32_t& by, const int32_t& px, const int32_t& py) {
  const float dx = static_cast<float>(bx - ax), dy = static_cast<float>(by - ay);
  if (dx == 0 && dy == 0) return;
  if (dx == 0) {
    outX = ax;
    outY = py;
    return;
  }
  if (dy == 0) {
    outX = px;
    outY = ay;
    return;
  }
  const float m1 = dy / dx, m2 = -dx / dy;
  if (m1 == m2) return;
  const float b1 = static_cast<float>(ay) - m1 * static_cast<float>(ax);
  const float b2 = static_cast<float>(py) - m2 * static_cast<float>(px);
  const float x = (b2 - b1) / (m1 - m2);
  outX = RoundUp(static_cast<double>(x));
  outY = RoundUp(static_cast<double>(m1 * x + b1));
}

int32_t IsAngleNearPerpendicular(const float& a, const float& b) {
  const int32_t sa = RoundUp(static_cast<double>(a) / kPi * 18), sb = RoundUp(static_cast<double>(b) / kPi * 18);
  int32_t c = sa + 9;
  if (c > 36) c -= 36;
  // Sectors 36 and 0 are one: distances go round the circle of 36.
  int32_t d = ((c - sb) % 36 + 36) % 36;
  d = std::min(d, 36 - d);
  return d < 4 ? 1 : -1;
}

std::string FormatDimensionValue(const int32_t& value) {
  double x = value / 100.0;
  const int n = std::abs(static_cast<int>(gDimensionDecimals));
  if (n == 0) x = std::floor(x + 0.5);
  else if (n == 1) x = std::floor(x * 10 + 0.5) / 10;
  std::string s = WithLeadingZero(DecimalTextDouble(x));
  const size_t point = s.find('.');
  if (gDimensionDecimals == -1) {
    if (point == std::string::npos) s += ".0";
    else if (point + 1 == s.size()) s += "0";
  } else if (gDimensionDecimals <= -2) {
    if (point == std::string::npos) s += ".00";
    else if (point + 2 == s.size()) s += "0";
    else if (point + 1 == s.size()) s += "00";
  }
  return s;
}

std::string DimensionValueText(const ElementRecord& r) {
  if (r.measure == 0) return {};
  std::string s = FormatDimensionValue(r.measure);
  if (r.type == kElDimAngle) s += LoadResText(texts::kDegree);
  if (r.type == kElDimRadius) s = LoadResText(texts::kRadiusPrefix) + s;
  return s;
}

std::string UnclampText(int32_t measure) { return "ZE " + WithLeadingZero(DecimalTextDouble(measure / 100.0)); }

std::string TechnologyLabel(const ElementRecord& r) {
  if (r.refIndex < 1 || r.refIndex >= gTechnoCount || static_cast<size_t>(r.refIndex) >= gTechnoTable.size())
    return "?";
  const TechnoRecord& t = gTechnoTable[static_cast<size_t>(r.refIndex)];
  std::string label = std::to_string(t.number);
  if (t.layer > 1) label += "/" + std::to_string(t.layer);
  return label;
}

std::string AddTechnologyLabel(const ElementRecord& r) {
  if (r.refIndex < 1 || r.refIndex >= gAddTechnoCount || static_cast<size_t>(r.refIndex) >= gAddTechnoTable.size())
    return "?";
  return "S" + std::to_string(gAddTechnoTable[static_cast<size_t>(r.refIndex)].technoNumber);
}

std::string InformationText(int16_t type) {
  switch (type) {
    case kElInfoFileName: return gCurrentFileName;
    case kElInfoOperator: return gInfoOperator;
    case kElInfoCreated: return gInfoCreatedDate;
    case kElInfoChangeOperator: return gInfoChangeOperator;
    case kElInfoChanged: return gInfoChangedDate;
    case kElInfoPrinted: return gInfoPrintDate;
    default: return TodayShortDate();
  }
}

void LayOutDimension(const ElementRecord& r, DimensionPen& pen) {
  switch (r.type) {
    case kElDimHorizontal: Horizontal(r, pen); break;
    case kElDimVertical: Vertical(r, pen); break;
    case kElDimAligned: Aligned(r, pen); break;
    case kElDimAngle: Angle(r, pen); break;
    case kElDimRadius: Radius(r, pen); break;
    default: break;
  }
}

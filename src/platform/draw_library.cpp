// The frame mapping and the curve maths of the drawing-primitive library.
#include "platform/draw_library.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Each thread paints under a frame of its own: band painters keep the frame
// their strokes were asked under while the window thread goes on.
thread_local DrawFrameMapping gFrame;

// Nearest integer, halves to the even neighbour, saturated to 32 bits, so a
// point far off the frame cannot wrap around onto it. Adding and taking away
// 1.5 * 2^52 rounds in the default rounding mode (to nearest, halves to
// even) without a library call; every value in the 32-bit range is exact.
int32_t RoundToInt32(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  constexpr double kShift = 6755399441055744.0;
  return static_cast<int32_t>((v + kShift) - kShift);
}

}  // namespace

void SetDrawFrame(int32_t widthPx, int32_t heightPx, int32_t xMin, int32_t xMax, int32_t yMin,
                  int32_t yMax, float scale) {
  gFrame = {widthPx, heightPx, xMin, xMax, yMin, yMax, scale};
}

const DrawFrameMapping& CurrentDrawFrame() { return gFrame; }

void ResetDrawFrameMapping() { gFrame = {}; }

void MillimeterToPixel(int32_t x, int32_t y, int32_t& px, int32_t& py) {
  // Single precision as the frame's users compute it: difference, then product.
  const float dx = static_cast<float>(static_cast<int64_t>(x) - gFrame.xMin);
  const float dy = static_cast<float>(static_cast<int64_t>(y) - gFrame.yMin);
  px = RoundToInt32(static_cast<double>(dx * gFrame.scale));
  const int64_t row = static_cast<int64_t>(gFrame.heightPx) - RoundToInt32(static_cast<double>(dy * gFrame.scale));
  py = static_cast<int32_t>(std::clamp<int64_t>(row, std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max()));
}

void PixelToMillimeter(int32_t& x, int32_t& y, int32_t px, int32_t py) {
  if (gFrame.scale == 0.0f) {
    x = gFrame.xMin;
    y = gFrame.yMin;
    return;
  }
  const double s = gFrame.scale;
  x = RoundToInt32(gFrame.xMin + px / s);
  y = RoundToInt32(gFrame.yMin + (static_cast<double>(gFrame.heightPx) - py) / s);
}

void MapPointExact(double x, double y, double& px, double& py) {
  px = (x - gFrame.xMin) * gFrame.scale;
  py = gFrame.heightPx - (y - gFrame.yMin) * gFrame.scale;
}

// ---- Approximation ----
//
// Clamped uniform B-spline of degree p = min(3, n) over the control points
// 0..n: knots 0 (p + 1 times), 1, 2, ..., spans - 1, spans (p + 1 times), with
// spans = n - p + 1. The curve starts at the first and ends at the last control
// point and follows the polygon without passing through its inner points. It
// is sampled at count + 1 parameters spaced evenly over 0..spans, evaluated by
// de Boor's scheme in double precision and rounded half to even, so the same
// polygon always gives the same points.

int16_t CalcApproximation(std::span<const ApproximationNode> nodes, std::span<CurvePoint> out,
                          int16_t n, int16_t count) {
  if (out.empty() || nodes.empty() || n < 0 || count < 0) return 0;
  const int nn = std::min<int>(n, static_cast<int>(nodes.size()) - 1);
  const int cnt = std::min<int>(count, static_cast<int>(out.size()) - 1);
  if (nn == 0 || cnt == 0) {
    for (int i = 0; i <= cnt; ++i) out[i] = {RoundToInt32(nodes[0].x), RoundToInt32(nodes[0].y)};
    return static_cast<int16_t>(cnt);
  }
  const int p = std::min(3, nn);
  const int spans = nn - p + 1;
  // Knot k of the clamped vector.
  const auto knot = [&](int k) -> double {
    if (k <= p) return 0.0;
    if (k >= nn + 1) return spans;
    return k - p;
  };
  double dx[4], dy[4];
  for (int i = 0; i <= cnt; ++i) {
    const double u = i == cnt ? spans : static_cast<double>(spans) * i / cnt;
    // Span index s with knot(s) <= u < knot(s + 1), p <= s <= nn.
    int s = p + static_cast<int>(std::floor(u));
    if (s > nn) s = nn;
    for (int j = 0; j <= p; ++j) {
      dx[j] = nodes[s - p + j].x;
      dy[j] = nodes[s - p + j].y;
    }
    for (int r = 1; r <= p; ++r) {
      for (int j = p; j >= r; --j) {
        const int k = s - p + j;
        const double denom = knot(k + p - r + 1) - knot(k);
        const double a = denom == 0.0 ? 0.0 : (u - knot(k)) / denom;
        dx[j] = (1.0 - a) * dx[j - 1] + a * dx[j];
        dy[j] = (1.0 - a) * dy[j - 1] + a * dy[j];
      }
    }
    out[i] = {RoundToInt32(dx[p]), RoundToInt32(dy[p])};
  }
  return static_cast<int16_t>(cnt);
}

// ---- Interpolation ----
//
// Natural cubic spline through the control points, parametrised by chord
// length: x(t) and y(t) are each cubic between neighbouring points, twice
// continuously differentiable, with zero curvature at both ends. Repeated
// neighbouring points carry no chord and are taken once. The curve is
// sampled at s + 1 parameters spaced evenly over the total chord length T,
// s = round(T / step), so the points lie about `step` apart; s is clamped to
// 1 .. out.size() - 1 so nothing is written past the caller's array.

namespace {

// Second derivatives of the natural spline through (t[i], v[i]).
std::vector<double> NaturalSecondDerivatives(const std::vector<double>& t, const std::vector<double>& v) {
  const size_t k = t.size();
  std::vector<double> m(k, 0.0);
  if (k < 3) return m;
  // Tridiagonal system for m[1..k-2] (Thomas algorithm).
  std::vector<double> c(k, 0.0), d(k, 0.0);
  for (size_t i = 1; i + 1 < k; ++i) {
    const double h0 = t[i] - t[i - 1], h1 = t[i + 1] - t[i];
    const double a = h0, b = 2.0 * (h0 + h1), cc = h1;
    const double r = 6.0 * ((v[i + 1] - v[i]) / h1 - (v[i] - v[i - 1]) / h0);
    const double denom = b - a * c[i - 1];
    c[i] = cc / denom;
    d[i] = (r - a * d[i - 1]) / denom;
  }
  for (size_t i = k - 2; i >= 1; --i) m[i] = d[i] - c[i] * m[i + 1];
  return m;
}

double EvalSpline(const std::vector<double>& t, const std::vector<double>& v, const std::vector<double>& m,
                  size_t j, double u) {
  const double h = t[j + 1] - t[j];
  const double a = (t[j + 1] - u) / h, b = (u - t[j]) / h;
  return a * v[j] + b * v[j + 1] + ((a * a * a - a) * m[j] + (b * b * b - b) * m[j + 1]) * h * h / 6.0;
}

}  // namespace

int16_t CalcInterpolation(std::span<const InterpolationNode> nodes, std::span<CurvePoint> out,
                          int16_t m, float step) {
  if (out.empty() || m < 1 || nodes.size() < 2) return 0;
  const int mm = std::min<int>(m, static_cast<int>(nodes.size()) - 1);
  const int cap = static_cast<int>(out.size()) - 1;
  std::vector<double> t, xs, ys;
  for (int i = 1; i <= mm; ++i) {
    const double x = nodes[i].x, y = nodes[i].y;
    if (!xs.empty() && x == xs.back() && y == ys.back()) continue;
    t.push_back(xs.empty() ? 0.0 : t.back() + std::hypot(x - xs.back(), y - ys.back()));
    xs.push_back(x);
    ys.push_back(y);
  }
  if (xs.size() == 1) {
    // Every point the same: the curve is that point, three segments a side.
    const int s = std::min(3 * (mm - 1), cap);
    for (int i = 0; i <= s; ++i) out[i] = {nodes[1].x, nodes[1].y};
    return static_cast<int16_t>(s);
  }
  const double total = t.back();
  int s = 3 * (mm - 1);
  if (step > 0.0f && std::isfinite(step)) {
    const double q = total / step;
    s = q >= 32767.0 ? 32767 : RoundToInt32(q);
  }
  s = std::clamp(s, 1, std::max(1, cap));
  if (cap < 1) s = 0;
  const std::vector<double> mx = NaturalSecondDerivatives(t, xs);
  const std::vector<double> my = NaturalSecondDerivatives(t, ys);
  size_t j = 0;
  for (int i = 0; i <= s; ++i) {
    if (i == s) {
      out[i] = {RoundToInt32(xs.back()), RoundToInt32(ys.back())};
      break;
    }
    const double u = total * i / s;
    while (j + 2 < t.size() && u > t[j + 1]) ++j;
    out[i] = {RoundToInt32(EvalSpline(t, xs, mx, j, u)), RoundToInt32(EvalSpline(t, ys, my, j, u))};
  }
  return static_cast<int16_t>(s);
}

void DrawDevice::SimRectDirectF(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  SetPixelBlock(x1, x2, y1, y2, colour);
}

void DrawDevice::SimRectDirect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  SetPixelRow(x1, x2, y1, colour);
  if (y2 != y1) SetPixelRow(x1, x2, y2, colour);
  for (int32_t y = y1 + 1; y < y2; ++y) {
    SetPixel(x1, y, colour);
    if (x2 != x1) SetPixel(x2, y, colour);
  }
}

void DrawDevice::SimCircleDirectF(int32_t x, int32_t y, int32_t radius, int32_t colour) {
  if (radius < 0) return;
  const int64_t r2 = static_cast<int64_t>(radius) * radius;
  for (int32_t dy = -radius; dy <= radius; ++dy) {
    // The widest dx with dx² + dy² <= r².
    int32_t dx = static_cast<int32_t>(std::sqrt(static_cast<double>(r2 - int64_t{dy} * dy)));
    while (int64_t{dx + 1} * (dx + 1) + int64_t{dy} * dy <= r2) ++dx;
    while (dx > 0 && int64_t{dx} * dx + int64_t{dy} * dy > r2) --dx;
    SetPixelRow(x - dx, x + dx, y + dy, colour);
  }
}

namespace {

// Rows of the 5 by 7 capitals, bit 4 the leftmost column.
struct SimGlyph {
  char c;
  uint8_t rows[7];
};
constexpr SimGlyph kSimGlyphs[] = {
    {'X', {0x11, 0x11, 0x0a, 0x04, 0x0a, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x0a, 0x04, 0x04, 0x04, 0x04}},
    {'Z', {0x1f, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1f}},
};

}  // namespace

void DrawDevice::SimPrint(int32_t x, int32_t y, const std::string& text, int32_t colour) {
  for (char c : text) {
    for (const SimGlyph& g : kSimGlyphs) {
      if (g.c != c) continue;
      for (int32_t row = 0; row < 7; ++row)
        for (int32_t col = 0; col < 5; ++col)
          if (g.rows[row] & (0x10 >> col)) SetPixel(x + col, y + 2 + row, colour);
    }
    x += kSimCharWidth;
  }
}

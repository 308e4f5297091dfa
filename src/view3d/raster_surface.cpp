// Lines on a pixel buffer.
#include "view3d/raster_surface.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>

namespace {

// Clips the segment to the box [lo, hi] in both axes (Liang-Barsky); false
// when nothing of it lies inside. t0 and t1 are the kept part.
bool ClipParameters(double x0, double y0, double x1, double y1, double lo, double hiX, double hiY, double& t0,
                    double& t1) {
  t0 = 0;
  t1 = 1;
  const double dx = x1 - x0, dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy}, q[4] = {x0 - lo, hiX - x0, y0 - lo, hiY - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, r);
    else t1 = std::min(t1, r);
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

RasterView3DSurface::RasterView3DSurface(int32_t width, int32_t height, uint32_t background)
    : width_(0), height_(0), background_(background & 0xFFFFFF) {
  Resize(width, height);
}

void RasterView3DSurface::Resize(int32_t width, int32_t height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0xFF000000u | background_);
}

void RasterView3DSurface::Clear() { std::fill(pixels_.begin(), pixels_.end(), 0xFF000000u | background_); }

void RasterView3DSurface::MoveTo(int32_t x, int32_t y) {
  curX_ = x;
  curY_ = y;
}

uint32_t RasterView3DSurface::Pixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] & 0xFFFFFF;
}

void RasterView3DSurface::Plot(int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint32_t& p = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
  p = 0xFF000000u | (merge_ ? (p | pen_) : pen_);
}

namespace {

// The walk below sets the same pixels as the error-term walk
//   err = dx - dy; e2 = 2 err; e2 >= -dy: x steps; e2 <= dx: y steps
// (dx = |x1 - x0|, dy = |y1 - y0|) without its chain of compares: along the
// longer axis every step moves, and after j steps the shorter axis has moved
// floor((2 minor j + major) / (2 major)), the exact position rounded with
// halves up. That quotient is summed in 32.32 fixed point with its step
// rounded up. The sum's overshoot after j <= major steps must stay below
// 1 / (2 major), the smallest distance of a non-integer quotient to the next
// integer, for its integer part to be exact: with the step minor / major
// rounded up it is below j / 2^32 (exact while major < kMaxFixedMajor), with
// minor times 1 / major rounded up (no division per line) below
// minor j / 2^32 <= major^2 / 2^32 (exact while major < kTableMajor).
constexpr int64_t kMaxFixedMajor = 32768;
constexpr int32_t kTableMajor = 1024;

constexpr std::array<uint64_t, kTableMajor> kReciprocal = [] {
  std::array<uint64_t, kTableMajor> r{};
  for (uint64_t m = 1; m < kTableMajor; ++m) r[m] = ((uint64_t{1} << 32) + m - 1) / m;
  return r;
}();

uint64_t FixedStep(int32_t minor, int32_t major) {
  if (minor == 0) return 0;
  if (minor == major) return uint64_t{1} << 32;
  if (major < kTableMajor) return static_cast<uint64_t>(minor) * kReciprocal[static_cast<size_t>(major)];
  return ((static_cast<uint64_t>(minor) << 32) + static_cast<uint64_t>(major) - 1) / static_cast<uint64_t>(major);
}

// n pixels from (x0, y0); checked leaves out pixels outside the buffer.
template <bool kMerge, bool kChecked>
void Walk(uint32_t* bits, int32_t width, [[maybe_unused]] int32_t height, int32_t x0, int32_t y0, int32_t x1,
          int32_t y1, int32_t n, uint32_t pen) {
  const int32_t dx = x1 > x0 ? x1 - x0 : x0 - x1, dy = y1 > y0 ? y1 - y0 : y0 - y1;
  const int32_t sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
  const bool xMajor = dx >= dy;
  const int32_t major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
  const uint64_t step = FixedStep(minor, major);
  uint64_t acc = uint64_t{1} << 31;
  const ptrdiff_t w = width;
  // Pixel j lies at start + j * along + (acc_j >> 32) * across.
  const ptrdiff_t along = xMajor ? sx : sy * w, across = xMajor ? sy * w : sx;
  const ptrdiff_t start = static_cast<ptrdiff_t>(y0) * w + x0;
  for (int32_t j = 0; j < n; ++j, acc += step) {
    const ptrdiff_t k = static_cast<ptrdiff_t>(acc >> 32);
    if constexpr (kChecked) {
      const int32_t x = x0 + (xMajor ? j * sx : static_cast<int32_t>(k) * sx);
      const int32_t y = y0 + (xMajor ? static_cast<int32_t>(k) * sy : j * sy);
      if (static_cast<uint32_t>(x) >= static_cast<uint32_t>(width) ||
          static_cast<uint32_t>(y) >= static_cast<uint32_t>(height))
        continue;
    }
    uint32_t& p = bits[start + j * along + k * across];
    p = kMerge ? (p | pen) : pen;
  }
}

}  // namespace

void RasterView3DSurface::WalkLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1, bool endKept, bool inside) {
  const int64_t dx = std::llabs(x1 - x0), dy = std::llabs(y1 - y0);
  const int64_t major = std::max(dx, dy);
  if (major == 0 && endKept) return;
  inside = inside || (x0 >= 0 && y0 >= 0 && x1 >= 0 && y1 >= 0 && x0 < width_ && x1 < width_ && y0 < height_ &&
                      y1 < height_);
  const bool near = std::min({x0, y0, x1, y1}) >= -1 && std::max(x0, x1) <= width_ && std::max(y0, y1) <= height_;
  if (major >= kMaxFixedMajor || (!inside && !near)) {
    PlotLine(x0, y0, x1, y1, endKept);
    return;
  }
  const int32_t n = static_cast<int32_t>(endKept ? major : major + 1);
  const uint32_t pen = 0xFF000000u | pen_;
  const auto a = static_cast<int32_t>(x0), b = static_cast<int32_t>(y0);
  const auto c = static_cast<int32_t>(x1), d = static_cast<int32_t>(y1);
  uint32_t* bits = pixels_.data();
  if (inside) {
    if (merge_) Walk<true, false>(bits, width_, height_, a, b, c, d, n, pen);
    else Walk<false, false>(bits, width_, height_, a, b, c, d, n, pen);
  } else {
    if (merge_) Walk<true, true>(bits, width_, height_, a, b, c, d, n, pen);
    else Walk<false, true>(bits, width_, height_, a, b, c, d, n, pen);
  }
}

// The plain error-term walk, one checked pixel at a time.
void RasterView3DSurface::PlotLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1, bool endKept) {
  const int64_t dx = std::llabs(x1 - x0), dy = -std::llabs(y1 - y0);
  const int64_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int64_t err = dx + dy;
  for (;;) {
    const bool atEnd = x0 == x1 && y0 == y1;
    if (atEnd && endKept) break;  // the end pixel is left out
    Plot(static_cast<int32_t>(x0), static_cast<int32_t>(y0));
    if (atEnd) break;
    const int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void RasterView3DSurface::LineTo(int32_t x, int32_t y) {
  int64_t x0 = curX_, y0 = curY_;
  int64_t x1 = x, y1 = y;
  curX_ = x;
  curY_ = y;
  if (x0 == x1 && y0 == y1) return;
  // A line within the buffer needs no clipping.
  if (x0 >= 0 && y0 >= 0 && x1 >= 0 && y1 >= 0 && x0 < width_ && x1 < width_ && y0 < height_ && y1 < height_) {
    WalkLine(x0, y0, x1, y1, true, true);
    return;
  }
  // Far-away ends: the walk starts and stops where the line crosses the
  // picture's border, so a huge line costs no more than one across it.
  double t0 = 0, t1 = 1;
  if (!ClipParameters(static_cast<double>(x0), static_cast<double>(y0), static_cast<double>(x1),
                      static_cast<double>(y1), -1.0, width_, height_, t0, t1))
    return;
  const bool endKept = t1 >= 1;
  if (t0 > 0 || t1 < 1) {
    const double fx = static_cast<double>(x0), fy = static_cast<double>(y0);
    const double dxf = static_cast<double>(x1) - fx, dyf = static_cast<double>(y1) - fy;
    const int64_t nx0 = std::llround(fx + t0 * dxf), ny0 = std::llround(fy + t0 * dyf);
    const int64_t nx1 = std::llround(fx + t1 * dxf), ny1 = std::llround(fy + t1 * dyf);
    x0 = nx0, y0 = ny0, x1 = nx1, y1 = ny1;
  }
  WalkLine(x0, y0, x1, y1, endKept, false);
}

// Lines on a pixel buffer.
#include "view3d/raster_surface.h"

#include <algorithm>
#include <cmath>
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

void RasterView3DSurface::LineTo(int32_t x, int32_t y) {
  int64_t x0 = curX_, y0 = curY_;
  int64_t x1 = x, y1 = y;
  curX_ = x;
  curY_ = y;
  if (x0 == x1 && y0 == y1) return;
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

// A view surface over a plain pixel buffer (0xffRRGGBB rows): Bresenham
// lines that leave out their end pixel, so a line continued from its end
// sets no pixel twice, and a merge mode that ORs the pen into the pixel.
#pragma once
#include <cstdint>
#include <vector>

#include "view3d/toolpath_redraw.h"

class RasterView3DSurface final : public View3DSurface {
 public:
  RasterView3DSurface(int32_t width, int32_t height, uint32_t background = 0);
  void Resize(int32_t width, int32_t height);
  void SetBackground(uint32_t rgb) { background_ = rgb & 0xFFFFFF; }
  uint32_t Background() const { return background_; }

  int32_t Width() const override { return width_; }
  int32_t Height() const override { return height_; }
  bool BlackBackground() const override { return background_ == 0; }
  void Clear() override;
  void SetPen(uint32_t rgb) override { pen_ = rgb & 0xFFFFFF; }
  void SetMergeMode(bool merge) override { merge_ = merge; }
  void MoveTo(int32_t x, int32_t y) override;
  void LineTo(int32_t x, int32_t y) override;

  // 0xRRGGBB of a pixel.
  uint32_t Pixel(int32_t x, int32_t y) const;
  // The rows, 0xffRRGGBB, width × height.
  const uint32_t* Bits() const { return pixels_.data(); }
  uint32_t* Bits() { return pixels_.data(); }

 private:
  void Plot(int32_t x, int32_t y);
  // The pixels from (x0, y0) towards (x1, y1), the end pixel only when
  // endKept is false; inside when both ends are known to lie in the buffer.
  void WalkLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1, bool endKept, bool inside);
  void PlotLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1, bool endKept);
  int32_t width_, height_;
  uint32_t background_, pen_ = 0;
  bool merge_ = false;
  int32_t curX_ = 0, curY_ = 0;
  std::vector<uint32_t> pixels_;
};

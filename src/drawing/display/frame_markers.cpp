// Drawing frame, point markers and the octagon marker.
#include "drawing/display/frame_markers.h"

#include <algorithm>
#include <cmath>

#include "drawing/display/draw_frame.h"
#include "drawing/state.h"
#include "platform/draw_library.h"

namespace {

// Rounds to a whole pixel under the current rounding mode; by default a tie goes to the even
// number, so 2.5 gives 2 and 3.5 gives 4.
int32_t Nearest(float v) { return static_cast<int32_t>(std::nearbyint(static_cast<double>(v))); }

}  // namespace

// gDrawFrame and the library must receive the same values: the plotters here convert and clip by
// the first, the line and circle primitives by the second.
void ApplyDrawFrame(int32_t widthPx, int32_t heightPx, int32_t xMin, int32_t xMax, int32_t yMin,
                    int32_t yMax, float scale) {
  gDrawFrame = {0, 0, widthPx, heightPx, xMin, xMax, yMin, yMax, scale};
  SetDrawFrame(widthPx, heightPx, xMin, xMax, yMin, yMax, scale);
}

void PlotPointMarker(DrawDevice* hdc, int32_t x, int32_t y, int32_t colour) {
  if (!hdc || gMarkPointSize == 0) return;
  const DrawFrameRecord& f = gDrawFrame;
  // The subtraction is done in 64 bits, so far-apart coordinates cannot overflow. With xMin 1000
  // and scale 0.05, x = 3000 lands 100 pixels right of the frame's left edge.
  const int32_t px = f.left + Nearest(static_cast<float>(static_cast<int64_t>(x) - f.xMin) * f.scale);
  // Pixel rows count downwards while y grows upwards, hence the distance is taken off the bottom
  // edge.
  const int32_t py = f.bottom - Nearest(static_cast<float>(static_cast<int64_t>(y) - f.yMin) * f.scale);
  // Any non-zero size other than 2 or 3 falls back to the smallest square.
  const int32_t half = gMarkPointSize == 2 ? 2 : gMarkPointSize == 3 ? 3 : 1;
  // The square clipped to the frame, as PlotMarkerRow clips each row.
  const int32_t top = std::max(py - half, f.top), bottom = std::min(py + half, f.bottom);
  const int32_t left = std::max(px - half, f.left), right = std::min(px + half, f.right);
  if (top <= bottom && left <= right) hdc->SetPixelBlock(left, right, top, bottom, colour);
}

void PlotMarkerRow(DrawDevice* hdc, int32_t fromPx, int32_t toPx, int32_t rowPx, int32_t colour) {
  const DrawFrameRecord& f = gDrawFrame;
  if (rowPx < f.top || rowPx > f.bottom) return;
  // Both ends are inclusive; a row wholly beside the frame leaves from > to and paints nothing.
  const int32_t from = std::max(fromPx, f.left), to = std::min(toPx, f.right);
  if (from <= to) hdc->SetPixelRow(from, to, rowPx, colour);
}

void DrawOctagonMarker(const int32_t& x, const int32_t& y, const int32_t& radius, const int32_t& colour) {
  DrawOctagonMarker(PicDrawFrame(), x, y, radius, colour);
}

void DrawOctagonMarker(DrawFrame& frame, int32_t x, int32_t y, int32_t radius, int32_t colour) {
  // 0.4142136 is tan 22.5 degrees: the flat sides lie parallel to the axes.
  const int32_t r = radius;
  const int32_t a = static_cast<int32_t>(std::floor(static_cast<double>(static_cast<float>(r)) * 0.4142136 + 0.5));
  // The ninth corner repeats the first, so eight lines close the figure. For radius 600, a is 249,
  // and the left side runs from y - 249 to y + 249.
  const int32_t px[9] = {x - r, x - r, x - a, x + a, x + r, x + r, x + a, x - a, x - r};
  const int32_t py[9] = {y - a, y + a, y + r, y + r, y + a, y - a, y - r, y - r, y - a};
  for (int i = 0; i < 8; ++i)
    WinLongLineVE(frame.hDC(), px[i], py[i], px[i + 1], py[i + 1], colour, kSolidPattern, 1);
}

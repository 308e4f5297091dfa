// Slot outline: sides P0-P1 and P2-P3, half circles around the ends.
#include "drawing/display/slot_painter.h"

#include <cmath>

#include "core/stores/store_state.h"
#include "drawing/display/draw_frame.h"
#include "platform/draw_library.h"

namespace {

// round(length * cos) with the product in double precision, halves to even.
int32_t Nearest(float length, double trig) {
  // Rounds only once, at the end, so the single-precision length does not lose more digits in the
  // product. A product of 2.5 gives 2 and 3.5 gives 4.
  return static_cast<int32_t>(std::nearbyint(static_cast<double>(length) * trig));
}

// Int() of a half: rounds down, also for negative sums.
int32_t FloorHalf(int64_t v) { return static_cast<int32_t>(v >= 0 ? v / 2 : -((-v + 1) / 2)); }

constexpr float kPi = 3.141593f;
constexpr float kTwoPi = 6.283185f;

}  // namespace

// Copies the record out of the store's current block, so painting works on the copy; slot must
// already be an index into that block.
void DrawSlotElement(int16_t& slot, int32_t& colour, int16_t& mirrorFlags) {
  const ElementRecord r = gElementStore[slot];
  DrawSlotFigure(PicDrawFrame(), r, colour, mirrorFlags);
}

void DrawSlotFigure(DrawFrame& frame, const ElementRecord& r, int32_t colour, int16_t mirrorFlags) {
  // r.x2 is the overall length and r.y2 the width, so a slot of 5000 by 1000 has straight sides of
  // 4000.
  const float straight = static_cast<float>(static_cast<int64_t>(r.x2) - r.y2);
  const float w = static_cast<float>(r.y2);
  const int32_t ax = Nearest(straight, std::cos(static_cast<double>(r.angle1)));
  const int32_t ay = Nearest(straight, std::sin(static_cast<double>(r.angle1)));
  const int32_t bx = Nearest(w, std::cos(static_cast<double>(r.angle2)));
  const int32_t by = Nearest(w, std::sin(static_cast<double>(r.angle2)));
  const int32_t p0x = r.x1, p0y = r.y1;
  const int32_t p1x = p0x + ax, p1y = p0y + ay;
  const int32_t p2x = p1x + bx, p2y = p1y + by;
  // P3 subtracts the same rounded vector that P1 added, which keeps both sides exactly parallel
  // and equally long.
  const int32_t p3x = p2x - ax, p3y = p2y - ay;
  WinLongLineVE(frame.hDC(), p0x, p0y, p1x, p1y, colour, r.linePattern, r.lineWidth);
  WinLongLineVE(frame.hDC(), p2x, p2y, p3x, p3y, colour, r.linePattern, r.lineWidth);
  const int32_t cax = FloorHalf(int64_t{p0x} + p3x), cay = FloorHalf(int64_t{p0y} + p3y);
  const int32_t cbx = FloorHalf(int64_t{p1x} + p2x), cby = FloorHalf(int64_t{p1y} + p2y);
  // An odd width rounds down: 1001 gives a radius of 500.
  const int32_t radius = FloorHalf(r.y2);
  const float e = r.angle2;
  float e2 = e + kPi;
  // Brings the opposite angle back below a full turn: 4.712389 plus pi is 7.853982, which becomes
  // 1.570797.
  if (e2 >= kTwoPi) e2 = e2 - kTwoPi;
  const int m = mirrorFlags & 3;
  // Two mirrorings cancel out, so flags 0 and 3 share one arc direction. A single mirroring
  // reverses it, and start and end angles swap so that the half circles still bulge outwards.
  if (m == 0 || m == 3) {
    WinLongArcVE(frame.hDC(), cax, cay, radius, colour, e, e2, r.linePattern, r.lineWidth);
    WinLongArcVE(frame.hDC(), cbx, cby, radius, colour, e2, e, r.linePattern, r.lineWidth);
  } else {
    WinLongArcVE(frame.hDC(), cax, cay, radius, colour, e2, e, r.linePattern, r.lineWidth);
    WinLongArcVE(frame.hDC(), cbx, cby, radius, colour, e, e2, r.linePattern, r.lineWidth);
  }
}

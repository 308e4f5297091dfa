// Element outlines.
#include "core/geometry/slot_outline.h"

#include <cmath>

#include "core/stores/store_state.h"

namespace {

// nearest(single(v) x trig), halves to even, the product in double precision.
int64_t Nearest(double singleValue, double trig) { return std::llrint(singleValue * trig); }

}  // namespace

void ComputeSlotOutline(const ElementRecord& r, std::array<int32_t, 4>& xs, std::array<int32_t, 4>& ys) {
  const double a = r.angle1, b = r.angle2;
  const double L = static_cast<float>(r.x2), W = static_cast<float>(r.y2);
  // The long side is rounded once and the same offsets are taken off again for corner 3, so
  // opposite sides stay exactly equal and parallel whatever the rounding.
  const int64_t dxL = Nearest(L, std::cos(a)), dyL = Nearest(L, std::sin(a));
  int64_t x0 = r.x1, y0 = r.y1;
  if (r.type == kElSlot) {
    // Half the width is floored, so a width of 5 moves the start back by 2. Only the start shifts,
    // along the first angle; the side keeps its length L, and the other three corners follow
    // because they are built from x0 and y0.
    const double h = static_cast<float>(std::floor(static_cast<double>(r.y2) / 2.0));
    x0 -= Nearest(h, std::cos(a));
    y0 -= Nearest(h, std::sin(a));
  }
  const int64_t x1 = x0 + dxL, y1 = y0 + dyL;
  const int64_t x2 = x1 + Nearest(W, std::cos(b)), y2 = y1 + Nearest(W, std::sin(b));
  const int64_t x3 = x2 - dxL, y3 = y2 - dyL;
  xs = {static_cast<int32_t>(x0), static_cast<int32_t>(x1), static_cast<int32_t>(x2), static_cast<int32_t>(x3)};
  ys = {static_cast<int32_t>(y0), static_cast<int32_t>(y1), static_cast<int32_t>(y2), static_cast<int32_t>(y3)};
}

void ComputeSlotOutline(int16_t slot, std::array<int32_t, 4>& xs, std::array<int32_t, 4>& ys) {
  ComputeSlotOutline(gElementStore[slot], xs, ys);
}

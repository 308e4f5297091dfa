// The corners of the rectangle an element spans from its first point.
#include <gtest/gtest.h>

#include "core/geometry/slot_outline.h"

namespace {

constexpr float kDeg = 3.14159265f / 180.0f;

ElementRecord Framed(int16_t type, int32_t L, int32_t W, float alphaDeg, float betaDeg) {
  ElementRecord r;
  r.type = type;
  r.x1 = 1000;
  r.y1 = 2000;
  r.x2 = L;
  r.y2 = W;
  r.angle1 = alphaDeg * kDeg;
  r.angle2 = betaDeg * kDeg;
  return r;
}

TEST(SlotOutline, FramedElementsStartAtTheFirstPoint) {
  std::array<int32_t, 4> xs{}, ys{};
  ComputeSlotOutline(Framed(kElRectangle, 300, 100, 0, 90), xs, ys);
  EXPECT_EQ(xs, (std::array<int32_t, 4>{1000, 1300, 1300, 1000}));
  EXPECT_EQ(ys, (std::array<int32_t, 4>{2000, 2000, 2100, 2100}));
  // Turned by 90 degrees: length along y, width along -x.
  ComputeSlotOutline(Framed(kElParting, 300, 100, 90, 180), xs, ys);
  EXPECT_EQ(xs, (std::array<int32_t, 4>{1000, 1000, 900, 900}));
  EXPECT_EQ(ys, (std::array<int32_t, 4>{2000, 2300, 2300, 2000}));
}

TEST(SlotOutline, SlotStartsHalfItsWidthBack) {
  std::array<int32_t, 4> xs{}, ys{};
  // Half of 501, floored, is 250; of -501 it is -251.
  ComputeSlotOutline(Framed(kElSlot, 1000, 501, 0, 90), xs, ys);
  EXPECT_EQ(xs, (std::array<int32_t, 4>{750, 1750, 1750, 750}));
  EXPECT_EQ(ys, (std::array<int32_t, 4>{2000, 2000, 2501, 2501}));
  ComputeSlotOutline(Framed(kElSlot, 1000, -501, 0, 90), xs, ys);
  EXPECT_EQ(xs[0], 1251);
  EXPECT_EQ(ys[2], 1499);
}

}  // namespace

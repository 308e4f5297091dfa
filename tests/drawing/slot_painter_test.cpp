// The slot painter's sides, half circles and mirrored arc order.
#include <gtest/gtest.h>

#include "drawing/display/slot_painter.h"
#include "drawing_fixture.h"

namespace {

// Paints one slot straight through DrawSlotElement and compares the recorded lines and arcs as
// text. PaintSlot appends the element, looks up its place in the store, empties the log and then
// paints, so a test can call it repeatedly and see just the last slot. The length covers both
// round ends: the sides run for length minus width, and each half circle is centred at one end of
// that stretch.
class SlotPainterTest : public DrawingTest {
 protected:
  std::string PaintSlot(int32_t x, int32_t y, int32_t length, int32_t width, float axis, float across,
                        int16_t mirror) {
    ElementRecord r = Element(kElSlot, x, y, length, width);
    r.angle1 = axis;
    r.angle2 = across;
    const int32_t i = Append(r);
    int16_t slot = 0, block = 0, full = 0;
    // The painter takes the record's slot, not its element number, so the seek has to come before
    // the call.
    SeekElementRecord(i, slot, block, -1, full);
    frame.log.Clear();
    int32_t colour = kRed;
    DrawSlotElement(slot, colour, mirror);
    return Calls();
  }
};

TEST_F(SlotPainterTest, SidesAndHalfCircles) {
  // The sides run 5000 - 1000 = 4000, from x = 1000 to 5000. The width puts the second side at y =
  // 2000, so the centres lie at y = 1500 with radius 500.
  EXPECT_EQ(PaintSlot(1000, 1000, 5000, 1000, 0.0f, 1.5707964f, 0),
            "WinLongLineVE(1000, 1000, 5000, 1000, 255, -1, 1)\n"
            "WinLongLineVE(5000, 2000, 1000, 2000, 255, -1, 1)\n"
            "WinLongArcVE(1000, 1500, 500, 255, 1.57079637, 4.71238947, -1, 1)\n"
            "WinLongArcVE(5000, 1500, 500, 255, 4.71238947, 1.57079637, -1, 1)\n");
}

TEST_F(SlotPainterTest, LengthEqualToWidthIsOneCircle) {
  // Length minus width is 0, so both sides shrink to points but are still drawn, and the two half
  // circles share the centre (1000, 1500).
  EXPECT_EQ(PaintSlot(1000, 1000, 1000, 1000, 0.0f, 1.5707964f, 0),
            "WinLongLineVE(1000, 1000, 1000, 1000, 255, -1, 1)\n"
            "WinLongLineVE(1000, 2000, 1000, 2000, 255, -1, 1)\n"
            "WinLongArcVE(1000, 1500, 500, 255, 1.57079637, 4.71238947, -1, 1)\n"
            "WinLongArcVE(1000, 1500, 500, 255, 4.71238947, 1.57079637, -1, 1)\n");
}

TEST_F(SlotPainterTest, OddWidthRoundsTheCentresDown) {
  // Width 1001 across at 90 degrees from (1000, -1000): P3 = (1000, 1), centre
  // y = Int(-999 / 2) = -500, radius Int(1001 / 2) = 500.
  const std::string calls = PaintSlot(1000, -1000, 3001, 1001, 0.0f, 1.5707964f, 0);
  // The negative sum tells rounding down from cutting off: -499.5 has to become -500, not -499.
  EXPECT_NE(calls.find("WinLongArcVE(1000, -500, 500,"), std::string::npos) << calls;
  EXPECT_NE(calls.find("WinLongArcVE(3000, -500, 500,"), std::string::npos) << calls;
}

TEST_F(SlotPainterTest, OppositeAngleWrapsOnce) {
  const std::string calls = PaintSlot(0, 0, 4000, 1000, 0.0f, 4.712389f, 0);
  // 4.712389 + 3.141593 >= 6.283185, so e2 = 1.570797.
  EXPECT_NE(calls.find("WinLongArcVE(0, -500, 500, 255, 4.71238899, 1.57079697, -1, 1)"), std::string::npos)
      << calls;
}

TEST_F(SlotPainterTest, MirrorFlagsChooseTheArcOrder) {
  const auto arcs = [&](int16_t mirror) {
    PaintSlot(1000, 1000, 5000, 1000, 0.0f, 1.5707964f, mirror);
    std::string s;
    for (const RecordedCall& c : frame.log.Named("WinLongArcVE")) s += c.ToString() + "\n";
    return s;
  };
  const std::string plain = arcs(0);
  // Two mirrorings cancel out, so flags 3 give the order of flags 0, while either flag alone swaps
  // the start and end angles of both arcs.
  EXPECT_EQ(arcs(3), plain);
  const std::string once = arcs(1);
  EXPECT_NE(once, plain);
  EXPECT_EQ(arcs(2), once);
  EXPECT_EQ(once,
            "WinLongArcVE(1000, 1500, 500, 255, 4.71238947, 1.57079637, -1, 1)\n"
            "WinLongArcVE(5000, 1500, 500, 255, 1.57079637, 4.71238947, -1, 1)\n");
  // Only the low two bits count.
  EXPECT_EQ(arcs(4), plain);
}

}  // namespace

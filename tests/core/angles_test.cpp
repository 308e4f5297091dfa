// Angle arithmetic, vector directions and the polar conversions of the
// coordinate boxes.
#include <gtest/gtest.h>

#include <cmath>

#include "core/geometry/angles.h"

namespace {

// Checks the angle helpers for hundredths of a degree, degrees and radians, and the conversion
// between offsets in hundredths of a millimetre and polar values in degrees and millimetres. The
// sums and wraps add or remove one full turn at most, so large inputs are expected to give results
// outside a single turn. Many float results are compared with EXPECT_EQ, so some expected values
// repeat the same single and double rounding steps, and reordering those can break a test by the
// last bit.
TEST(AnglesTest, ConstantsAreTheNearestSingles) {
  EXPECT_EQ(kPiSingle, static_cast<float>(3.141593));
  EXPECT_EQ(kTwoPiSingle, static_cast<float>(6.283185));
  EXPECT_EQ(kHalfPiSingle, static_cast<float>(1.570796));
  EXPECT_EQ(kThreeHalfPiSingle, static_cast<float>(4.712389));
}

TEST(AnglesTest, AddAnglesCentiDegWrapsOnce) {
  // At most one turn of 36000 is added or removed: 40000 + 40000 = 80000 gives 44000, and -20000 -
  // 20000 = -40000 gives -4000.
  const struct {
    int32_t a, b, expected;
  } cases[] = {
      {35000, 2000, 1000}, {100, -200, 35900}, {0, 36000, 0},     {40000, 40000, 44000},
      {0, 0, 0},           {35999, 0, 35999},  {18000, 18000, 0}, {-20000, -20000, -4000},
      {2147483647, 1, 2147447648},  // no overflow in the sum
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " + " + std::to_string(c.b));
    EXPECT_EQ(AddAnglesCentiDeg(c.a, c.b), c.expected);
  }
}

TEST(AnglesTest, AddAnglesRadWrapsOnce) {
  EXPECT_EQ(AddAnglesRad(6.0f, 1.0f), 7.0f - kTwoPiSingle);
  EXPECT_NEAR(AddAnglesRad(6.0f, 1.0f), 0.716815f, 1e-6f);
  EXPECT_EQ(AddAnglesRad(-7.0f, 0.0f), -7.0f + kTwoPiSingle);  // still negative
  EXPECT_LT(AddAnglesRad(-7.0f, 0.0f), 0.0f);
  // Twice the single pi is about 6.283186 while kTwoPiSingle is 6.283185, so the sum wraps to
  // roughly a millionth instead of 0.
  EXPECT_EQ(AddAnglesRad(kPiSingle, kPiSingle), 0.0f + (kPiSingle + kPiSingle - kTwoPiSingle));
  EXPECT_EQ(AddAnglesRad(1.0f, 2.0f), 3.0f);
  EXPECT_EQ(AddAnglesRad(-1.0f, 0.5f), -0.5f + kTwoPiSingle);
}

TEST(AnglesTest, WrapDegrees360) {
  const struct {
    float d, expected;
  } cases[] = {{360.0f, 0.0f}, {-30.0f, 330.0f}, {725.0f, 365.0f}, {0.0f, 0.0f}, {359.5f, 359.5f}, {-400.0f, -40.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.d);
    EXPECT_EQ(WrapDegrees360(c.d), c.expected);
  }
}

TEST(AnglesTest, VectorAngles) {
  const struct {
    int32_t dx, dy;
    float expected;
  } exact[] = {
      {0, 0, 0.0f},          {5, 0, 0.0f},
      {-5, 0, kPiSingle},    {0, 5, kHalfPiSingle},
      {0, -5, kThreeHalfPiSingle},
  };
  for (const auto& c : exact) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    EXPECT_EQ(CalcVectorAngle(c.dx, c.dy), c.expected);
    EXPECT_EQ(CalcVectorAngleSingle(static_cast<float>(c.dx), static_cast<float>(c.dy)), c.expected);
  }
  // base is the angle that atan(dy / dx) is added to: 0 in the first quadrant, pi for dx < 0 and
  // two pi in the fourth. For (1, -1) that is 6.283185 - 0.785398 = 5.497787.
  const struct {
    int32_t dx, dy;
    double base;
  } quadrants[] = {{1, 1, 0}, {-1, 1, 3.141593}, {-1, -1, 3.141593}, {1, -1, 6.283185}, {3, -7, 6.283185},
                   {-1000, 1, 3.141593}};
  for (const auto& c : quadrants) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    const double base = static_cast<float>(c.base);
    // The quotient is formed in single precision and the arc tangent in double; other steps could
    // differ in the last bit.
    const float q = static_cast<float>(c.dy) / static_cast<float>(c.dx);
    const float expected = static_cast<float>(base + std::atan(static_cast<double>(q)));
    EXPECT_EQ(CalcVectorAngle(c.dx, c.dy), expected);
    EXPECT_EQ(CalcVectorAngleSingle(static_cast<float>(c.dx), static_cast<float>(c.dy)), expected);
  }
  EXPECT_NEAR(CalcVectorAngle(1, -1), 5.497787f, 1e-6f);
  EXPECT_NEAR(CalcVectorAngleSingle(0.5f, 0.25f), std::atan(0.5), 1e-7);
}

TEST(AnglesTest, ConvertRadToDegUsesFullPrecisionPi) {
  EXPECT_EQ(ConvertRadToDeg(0.0f), 0.0f);
  // 45 / atan(1) is 180 / pi in double precision, so the factor adds no single rounding of its
  // own.
  EXPECT_EQ(ConvertRadToDeg(kPiSingle), static_cast<float>(static_cast<double>(kPiSingle) * 45.0 / std::atan(1.0)));
  EXPECT_NE(ConvertRadToDeg(kPiSingle), 180.0f);  // the single pi is not quite pi
  EXPECT_NEAR(ConvertRadToDeg(1.0f), 57.29578f, 1e-4f);
}

TEST(AnglesTest, CartesianToPolar) {
  // Angle and length are rounded to two decimals: (1000, 1000) is 14.1421 mm long and comes out as
  // 14.14.
  const struct {
    int32_t dx, dy;
    float angle, length;
  } cases[] = {
      {0, -1000, 270.00f, 10.00f},
      {-1000, -1000, 225.00f, 14.14f},
      {0, 0, 0.0f, 0.0f},
      {1000, 0, 0.0f, 10.0f},
      {-1000, 0, 180.0f, 10.0f},
      {0, 1000, 90.0f, 10.0f},
      {1000, 1000, 45.0f, 14.14f},
      {300, 400, 53.13f, 5.0f},
      {1, 0, 0.0f, 0.01f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    // Starting from -1 shows that both outputs are written, also for (0, 0), which has no
    // direction.
    float angle = -1, length = -1;
    ConvertCartesianToPolar(angle, length, c.dx, c.dy);
    EXPECT_EQ(angle, c.angle);
    EXPECT_EQ(length, c.length);
  }
}

TEST(AnglesTest, PolarToCartesian) {
  // Lengths in millimetres become whole hundredths: 0.125 is 12.5 and goes to 13, while -12.5 goes
  // to -12, so halves move towards plus infinity.
  const struct {
    float angle, length;
    int32_t x, y;
  } cases[] = {
      {90.0f, 10.0f, 0, 1000},  // cos of the single angle is tiny, not 0
      {0.0f, 10.0f, 1000, 0},
      {180.0f, 10.0f, -1000, 0},
      {270.0f, 10.0f, 0, -1000},
      {45.0f, 14.14f, 1000, 1000},
      {0.0f, 0.125f, 13, 0},    // halves round up
      {0.0f, -0.125f, -12, 0},
      {0.0f, 0.005f, 0, 0},     // the float lies just below half a hundredth
      {30.0f, 2.0f, 173, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.angle) + " deg " + std::to_string(c.length) + " mm");
    int32_t x = 99, y = 99;
    ConvertPolarToCartesian(c.angle, c.length, x, y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
  int32_t x = 0, y = 0;
  ConvertPolarToCartesian(0.0f, 1e30f, x, y);
  EXPECT_EQ(x, 2147483647);  // saturates instead of overflowing
}

}  // namespace

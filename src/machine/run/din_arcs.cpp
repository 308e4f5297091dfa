// G02 and G03: the words checked for one plane, then either an arc record with
// its end point (codes 202, 203) or, with a swept angle D, a step-coded arc
// (codes 2, 3) in motor steps of the X axis.
//
// The step-coded form describes the arc as the controller walks it: the start
// offset from the centre folded into the first octant (a, b), the radius r,
// the starting decision value of the circle walk and the number of steps n.
// Every whole quarter of the swept angle (from the start octant) counts
// r x 1.414214 steps; the rest is measured by the sine of its angle.
#include <climits>
#include <cmath>
#include <string_view>

#include "core/geometry/arc_quadrant.h"
#include "core/mode_state.h"
#include "core/text/number_format.h"
#include "machine/run/din_compile.h"
#include "machine/run/din_errors.h"
#include "machine/settings_names.h"
#include "platform/int_helpers.h"

namespace {

constexpr float kPi = 3.141593f;
constexpr float kHalfPi = 1.570796f;
constexpr float kQuarterPi = 0.785398f;
constexpr double kSqrt2 = 1.414214;

int32_t Round(double v) { return static_cast<int32_t>(RoundHalfEven(v)); }

// A whole number of the arc record: 19 when it leaves the 32-bit field (an
// arc beyond the travel of any machine), so nothing wraps round.
bool Fits(double v) { return std::fabs(v) <= INT32_MAX; }

// Octant code (64 A1 + 16 A2 + 4 A3 + k) and axis code (16 A1 + 4 A2 + A3,
// A1 and A2 exchanged in half the cases) from the signs of the centre offsets.
void OctantAndAxisCode(bool clockwise, int32_t p, int32_t q, int a1, int a2, int a3, int16_t& octant,
                       int32_t& axisCode) {
  const ArcStartQuadrant start = StartQuadrantOf(clockwise, p, q);
  const int k = start.k;
  const bool exchange = start.exchange;
  octant = static_cast<int16_t>(64 * a1 + 16 * a2 + 4 * a3 + k);
  if (exchange) std::swap(a1, a2);
  axisCode = 16 * a1 + 4 * a2 + a3;
}

// Bits of the two axes named; 23 for fewer than two, 24 for three.
int16_t TwoAxes(int16_t bits) {
  if (bits == 0 || bits == 2 || bits == 4 || bits == 8) return kErrTooFew;
  if (bits == 14) return kErrTooMany;
  return 0;
}

}  // namespace

int16_t CompileDinArc(int16_t direction, DinCompilation& c, ProgramRecord& r) {
  if (c.count == 0) return kErrWord;
  const bool lathe = gMachineIsLathe != 0;
  int16_t wordBits = 0, endBits = 0, axisBits = 0;
  float angle = 0;
  uint32_t seen = 0;
  for (int16_t i = 1; i <= c.count; ++i) {
    const std::string_view w = c.tokens->words[static_cast<size_t>(i)];
    const char letter = w[0];
    const uint32_t bit = (letter >= 'A' && letter <= 'Z') ? (1u << (letter - 'A')) : 0u;
    if ((seen & bit) != 0) return kErrTwice;
    seen |= bit;
    DinNumber n;
    if (!ReadDinNumber(std::string_view(w).substr(1), n)) return kErrWord;
    const float v = n.value;
    int16_t e = 0;
    switch (letter) {
      case 'D':
        if (v < 0 || v > 360) return kErrRange;
        angle = v / 180.0f * kPi;
        wordBits |= 1;
        break;
      case 'I':
        if (lathe) {
          e = DinLength(n, r.z, -1.0);
          wordBits |= 8;
          axisBits |= 4;
        } else {
          e = DinLength(n, r.x);
          wordBits |= 2;
          axisBits |= 1;
        }
        break;
      case 'J':
        if (lathe) return kErrRange;
        e = DinLength(n, r.y);
        wordBits |= 4;
        axisBits |= 2;
        break;
      case 'K':
        if (lathe) {
          e = DinLength(n, r.x);
          wordBits |= 2;
          axisBits |= 1;
        } else {
          e = DinLength(n, r.z, -1.0);
          wordBits |= 8;
          axisBits |= 4;
        }
        break;
      case 'X':
        if (lathe) {
          e = DinLength(n, r.value48, -0.5);
          endBits |= 8;
        } else {
          e = DinLength(n, r.u);
          endBits |= 2;
        }
        break;
      case 'Y':
        if (lathe) return kErrRange;
        e = DinLength(n, r.value44);
        endBits |= 4;
        break;
      case 'Z':
        if (lathe) {
          e = DinLength(n, r.u);
          endBits |= 2;
        } else {
          e = DinLength(n, r.value48, -1.0);
          endBits |= 8;
        }
        break;
      case 'F':
        if (i == 1) return kErrWord;
        e = DinFeed(v, r.feed, r.param1);
        wordBits |= 0x10;
        break;
      default:
        return kErrWord;
    }
    if (e != 0) return e;
  }

  // One plane: the centre words name two axes, the end point the same two.
  const int16_t centreBits = wordBits & 14;
  if (endBits != 0) {
    if (wordBits & 1) return kErrAxisCombination;
    if (centreBits == endBits) {
      wordBits |= 1;
    } else {
      if (int16_t e = TwoAxes(centreBits)) return e;
      if (int16_t e = TwoAxes(endBits)) return e;
      return kErrAxisCombination;
    }
  }
  const int16_t plane = wordBits & 15;
  if (plane != 7 && plane != 11 && plane != 13) return (plane == 14 || plane == 15) ? 24 : 23;

  // Plane table: axis numbers, centre values P, Q and end values E1, E2.
  int a1 = 0, a2 = 1, a3 = 2;
  int32_t p = r.x, q = r.y, e1 = r.u, e2 = r.value44;
  bool clockwise = direction == 2;
  if (axisBits == 5) {
    a1 = 0; a2 = 2; a3 = 1;
    p = r.x; q = r.z; e1 = r.u; e2 = r.value48;
    clockwise = !clockwise;
  } else if (axisBits == 6) {
    a1 = 1; a2 = 2; a3 = 0;
    p = r.y; q = r.z; e1 = r.value44; e2 = r.value48;
    clockwise = !clockwise;
  }

  if (endBits != 0) {
    r.param3 = axisBits;
    r.x = p;
    r.y = q;
    r.z = e1;
    r.u = e2;
    const double radiusExact = std::round(std::hypot(static_cast<double>(p), static_cast<double>(q)));
    if (!Fits(radiusExact) || !Fits(RoundHalfEven(radiusExact * kSqrt2))) return kErrRange;
    const int32_t radius = PythagLong(p, q);
    r.value44 = radius;
    r.value48 = Round(radius * kSqrt2);
    r.value52 = 0;
    r.value56 = 0;
    OctantAndAxisCode(clockwise, p, q, a1, a2, a3, r.param2, r.axisMask);
    r.code = clockwise ? 202 : 203;
    return 0;
  }

  // Swept angle: the start offset in motor steps of the X axis.
  const float factor = gAxisTravelPerStep[0];
  const float as = std::floor(static_cast<float>(p) / factor + 0.5f);
  const float bs = std::floor(static_cast<float>(q) / factor + 0.5f);
  if (!Fits(as) || !Fits(bs)) return kErrRange;
  int32_t a = static_cast<int32_t>(as);
  int32_t b = static_cast<int32_t>(bs);
  if (a == 0 && b == 0) return kErrNoSteps;  // no start offset: no arc to walk
  OctantAndAxisCode(clockwise, a, b, a1, a2, a3, r.param2, r.axisMask);
  if ((a > 0 && b <= 0) || (a <= 0 && b > 0)) std::swap(a, b);
  a = std::abs(a);
  b = std::abs(b);
  const double radiusExact = std::round(std::hypot(static_cast<double>(a), static_cast<double>(b)));
  if (!Fits(radiusExact) || !Fits(RoundHalfEven(radiusExact * kSqrt2))) return kErrRange;
  const int32_t radius = PythagLong(a, b);
  const int32_t quarterSteps = Round(radius * kSqrt2);
  if (!clockwise) std::swap(a, b);
  if (b == 0) std::swap(a, b);
  const int32_t a0 = a;
  const int32_t w = radius - b;
  const float phi = std::atan(static_cast<float>(a) / static_cast<float>(b));
  if (phi > kQuarterPi) a = quarterSteps - b;
  float theta = angle + phi;
  int32_t quarters = static_cast<int32_t>(std::floor(theta / kHalfPi));
  theta -= static_cast<float>(quarters) * kHalfPi;
  if (theta > kQuarterPi) {
    ++quarters;
    theta -= kHalfPi;
  }
  // Up to five quarters of a large radius: counted in 64 bits, refused when
  // the count leaves its field.
  const int64_t steps = static_cast<int64_t>(quarters) * quarterSteps +
                        Round(std::sin(theta) * static_cast<float>(radius)) - static_cast<int64_t>(a);
  if (steps == 0) return kErrNoSteps;
  const double rd = radius, wd = w, ad = a0;
  const double decision = RoundHalfEven(rd + 2.0 * wd * (rd - (wd + 1.0) / 2.0) - ad * ad - 1.0);
  if (!Fits(static_cast<double>(steps)) || !Fits(decision)) return kErrRange;
  r.x = a0;
  r.y = radius - w;
  r.z = radius;
  r.u = static_cast<int32_t>(decision);
  r.value44 = static_cast<int32_t>(steps);
  r.value48 = 0;
  r.code = clockwise ? 2 : 3;
  return 0;
}

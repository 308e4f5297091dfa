// Spooled step-coded arcs: tracking, speed, command 34, and the chords of
// the newest generation.
#include "machine/spool/spool_arcs.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "machine/link/capabilities.h"
#include "machine/link/ramps.h"
#include "machine/ports.h"
#include "machine/spool/arc_math.h"
#include "machine/spool/spool_moves.h"
#include "machine/spool/spool_stream.h"
#include "machine/state.h"

double ArcCosOrZero(double x) {
  if (x == 1 || 1 - x * x <= 0) return 0;
  return std::atan(-x / std::sqrt(1 - x * x)) + 2 * std::atan(1.0);
}

double MaxDoubleByValue(double a, double b) { return a >= b ? a : b; }

namespace {

float TwoDecimals(float v) { return static_cast<float>(std::floor(static_cast<double>(v) * 100 + 0.5) / 100); }

// The two axes of a plane code (0 YZ, 1 XZ, 2 XY).
std::pair<int, int> PlaneAxes(int plane) {
  switch (plane) {
    case 0: return {1, 2};
    case 1: return {0, 2};
    default: return {0, 1};
  }
}

}  // namespace

void RunZarnStepArcPattern(int16_t direction, int16_t planeWord, int16_t axisWord, int32_t y0, int32_t x0,
                           int32_t radius, int32_t errorTerm, int32_t stepCount, bool withZ,
                           std::array<int32_t, 3>& pos) {
  const int plane = planeWord & 3;
  // A step count of 0 or less is no arc: nothing steps.
  if (plane == 3 || stepCount <= 0) return;
  int ax = (planeWord >> 2) & 3, ay = (planeWord >> 4) & 3;
  const int l = (axisWord >> 6) & 3, m = (axisWord >> 4) & 3, third = (axisWord >> 2) & 3;
  bool neg[4] = {};
  neg[l] = (axisWord & 2) != 0;
  neg[m] = (axisWord & 1) != 0;
  neg[third] = false;
  // Plain copies: older compilers refuse a structured binding captured by a
  // lambda.
  const auto axes = PlaneAxes(plane);
  const int p1 = axes.first, p2 = axes.second;
  int64_t x2 = 2 * static_cast<int64_t>(x0), y2 = 2 * static_cast<int64_t>(y0), e = errorTerm, n = stepCount;
  auto move = [&](int axis) {
    if (axis != p1 && axis != p2) return;
    if (axis == 2 && !withZ) return;
    pos[static_cast<size_t>(axis)] += neg[axis] ? -1 : 1;
  };
  do {
    bool stepX = false, stepY = false;
    if (x2 >= y2) {
      e = e - y2 - 1;
      y2 += 2;
      stepY = true;
      if (e < 0) {
        x2 -= 2;
        e += x2;
        stepX = true;
      }
    } else {
      x2 -= 2;
      e += x2;
      stepX = true;
      if (e >= 0) {
        e = e - y2 - 1;
        y2 += 2;
        stepY = true;
      }
    }
    if (stepX) move(ax);
    if (stepY) move(ay);
    --n;
    if (x2 == 0) {
      std::swap(neg[l], neg[m]);
      std::swap(ax, ay);
      if (direction == 0)
        neg[m] = !neg[m];
      else
        neg[l] = !neg[l];
      y2 = 0;
      x2 = 2 * static_cast<int64_t>(radius);
      e = radius - 1;
    }
  } while (n != 0 && !gZarnAbortRequested);
}

void TrackZarnStepArc(int16_t direction, int16_t planeWord, int16_t axisWord, int32_t y0, int32_t x0,
                      int32_t radius, int32_t errorTerm, int32_t stepCount) {
  std::array<int32_t, 3> pos{gZarnStepPos[0], gZarnStepPos[1], gZarnStepPos[2]};
  RunZarnStepArcPattern(direction, planeWord, axisWord, y0, x0, radius, errorTerm, stepCount, gZarnWithZAxis != 0,
                        pos);
  for (size_t i = 0; i < 3; ++i) gZarnStepPos[i] = pos[i];
  UpdateZarnStepPositions();
}

void SpoolZarnStepArcBlock(int16_t arcCode, int16_t axisBits, int16_t rampKind, int16_t startLevel,
                           int16_t topLevel, int16_t /*rampLength*/, int16_t assignment, int16_t lNegative,
                           int16_t mNegative, int16_t divisor, int32_t stepCount, int32_t radius,
                           int32_t errorTerm, int32_t y0, int32_t x0, int16_t& err) {
  err = 0;
  const bool depth = gZarnM71Active && gZarnWithZAxis;
  if (depth && arcCode == 27) arcCode = 135;
  if (depth && arcCode == 18) arcCode = 132;
  if (gZarnWithZAxis)
    axisBits = static_cast<int16_t>(axisBits | 16);
  else
    axisBits = static_cast<int16_t>(axisBits & 3);
  if (depth) axisBits = static_cast<int16_t>(axisBits | 0x14);
  auto b = [&](int32_t v) {
    if (err == 0) SpoolZarnByte(v, err);
  };
  auto w16 = [&](int32_t v) {
    if (err == 0) SpoolZarnInt16(v, err);
  };
  auto w24 = [&](int32_t v) {
    if (err == 0) SpoolZarnInt24(v, err);
  };
  b(34);
  b(arcCode);
  b(axisBits);
  b(rampKind);
  w16(startLevel);
  w16(topLevel);
  b(assignment);
  b(lNegative);
  b(mNegative);
  if (ZarnHas(kCapFineFeed)) b(std::max(0, divisor - 1));
  w24(stepCount);
  w24(radius);
  w24(errorTerm);
  w24(y0);
  w24(x0);
}

void SpoolZarnStepArc(int16_t direction, int16_t planeWord, int16_t axisWord, int32_t y0, int32_t x0, int32_t radius,
                      int32_t errorTerm, int32_t stepCount, int16_t& err) {
  err = 0;
  if (gZarnAbortRequested) return;
  ManualControlView& view = ZarnManualView();
  view.ShowFeedRate();
  if (ZarnIsNewest()) {
    SpoolZarnStepArcAsChords(direction, planeWord, axisWord, y0, x0, radius, errorTerm, stepCount, err);
    return;
  }
  TrackZarnStepArc(direction, planeWord, axisWord, y0, x0, radius, errorTerm, stepCount);
  const int plane = planeWord & 3;
  const int l = (axisWord >> 6) & 3, m = (axisWord >> 4) & 3;
  const float fx = gAxisTravelPerStep[0], fz = gAxisTravelPerStep[2];
  int16_t rampKind = 3, startLevel = 0, topLevel = 0, divisor = 1;
  if (!ZarnHas(kCapFineFeed)) {
    int32_t s = std::max<int32_t>(1, static_cast<int32_t>(std::nearbyint(gZarnFeed / 1.11)));
    s = std::min<int32_t>(s, gArcMaxFeed);
    s = std::max<int32_t>(1, s * gSpeedFactorAll / 100);
    float k = fx;
    if (plane >= 2) {
      s = static_cast<int32_t>(std::floor(static_cast<float>(s) / fx));
    } else {
      s = std::max<int32_t>(1, s * gSpeedFactorZ / 100);
      k = std::max(fx, fz);
      s = static_cast<int32_t>(std::floor(static_cast<float>(s) / fz));
    }
    s = std::min<int32_t>(s, 1000);
    if (s > gMoveStartFeed) {
      startLevel = gMoveStartFeed;
      rampKind = 0;
      int16_t level = static_cast<int16_t>(s);
      FindZarnRampIndex(startLevel, level, stepCount / 2);
      s = level;
      if (s <= gMoveStartFeed) {
        startLevel = static_cast<int16_t>(s);
        rampKind = 3;
      }
    } else {
      startLevel = static_cast<int16_t>(s);
    }
    topLevel = static_cast<int16_t>(s);
    view.ShowRealFeed(static_cast<int16_t>(std::floor(s * k * 1.11 + 0.5)));
  } else {
    float s = std::max(0.01f, static_cast<float>(gZarnFeed / 1.11));
    s = std::min<float>(s, gArcMaxFeed);
    s = std::max(0.01f, TwoDecimals(s * gSpeedFactorAll / 100));
    float k = fx;
    if (plane < 2) {
      s = std::max(0.01f, s * gSpeedFactorZ / 100);
      k = std::max(fx, fz);
      s = s / fz;
    } else {
      s = s / fx;
    }
    s = std::clamp(TwoDecimals(s), 0.01f, 1000.0f);
    if (s > gMoveStartFeed) {
      topLevel = static_cast<int16_t>(std::floor(s + 0.5f));
      startLevel = gMoveStartFeed;
      rampKind = 0;
      FindZarnRampIndex(startLevel, topLevel, stepCount / 2);
      if (topLevel <= gMoveStartFeed) {
        startLevel = topLevel;
        rampKind = 3;
      }
      s = topLevel;
    } else {
      SplitZarnRateFactors(static_cast<int32_t>(s * 100), topLevel, divisor);
      startLevel = topLevel;
      s = static_cast<float>(topLevel) / std::max<int16_t>(divisor, 1);
    }
    view.ShowRealFeedThreeDecimals(TwoDecimals(static_cast<float>(s * k * 1.11)));
  }
  const int16_t arcCode = static_cast<int16_t>(direction == 0 ? 33 - 3 * plane : 24 - 3 * plane);
  const int16_t axisBits = static_cast<int16_t>((1 << l) | (1 << m));
  const int16_t assignment = static_cast<int16_t>((axisWord & 0xF0) | ((planeWord >> 2) & 0x0F));
  const int16_t rampLength = static_cast<int16_t>(rampKind == 0 ? topLevel - startLevel + 1 : topLevel);
  SpoolZarnStepArcBlock(arcCode, axisBits, rampKind, startLevel, topLevel, rampLength, assignment,
                        (axisWord & 2) ? 255 : 0, (axisWord & 1) ? 255 : 0, divisor, stepCount, radius, errorTerm,
                        y0, x0, err);
}

// ---- Chords of the newest generation ----------------------------------------------

namespace {

struct ArcUnits {
  int a = 0, b = 1;  // axis numbers
  float kA = 1;
  double kB = 1;
};

ArcUnits UnitsOf(int plane) {
  ArcUnits u;
  const auto& f = gAxisTravelPerStep;
  if (plane == 0) {
    const float s = std::max(f[1], f[2]);
    u = {1, 2, s / f[1], static_cast<double>(s / f[2])};
  } else if (plane == 1) {
    const float s = std::max(f[0], f[2]);
    u = {0, 2, s / f[0], static_cast<double>(s / f[2])};
  } else {
    u = {0, 1, 1.0f, static_cast<double>(f[0]) / f[1]};
  }
  return u;
}

int32_t ToSteps(double v, double k) { return static_cast<int32_t>(std::floor(v * k + 0.5)); }

// Where the chords go: the spool stream, or the link directly.
using ChordSender = void (*)(int16_t, int16_t, int16_t, int32_t, int32_t, int32_t, int32_t, int16_t&);

void ArcChords(ChordSender send, int16_t plane, int16_t direction, int32_t startA, int32_t startB, int32_t centreA,
               int32_t centreB, int32_t endA, int32_t endB, int16_t& err);

void DecodeArc(ChordSender send, int16_t direction, int16_t planeWord, int16_t axisWord, int32_t y0, int32_t x0,
               int32_t radius, int32_t errorTerm, int32_t stepCount, int16_t& err) {
  err = 0;
  const int plane = planeWord & 3;
  if (plane == 3) return;
  const ArcUnits un = UnitsOf(plane);
  const int32_t as = plane == 2 ? gZarnStepPos[static_cast<size_t>(un.a)]
                                : static_cast<int32_t>(std::floor(gZarnStepPos[static_cast<size_t>(un.a)] / un.kA + 0.5));
  const int32_t bs = static_cast<int32_t>(std::floor(gZarnStepPos[static_cast<size_t>(un.b)] / un.kB + 0.5));
  int32_t u = y0, v = x0;
  if ((plane < 2 && direction == 0) || (plane == 2 && direction == 1)) {
    u = -x0;
    v = -y0;
  }
  const bool nl = (axisWord & 2) != 0, nm = (axisWord & 1) != 0;
  int32_t ca = 0, cb = 0;
  if (plane < 2) {
    if (!nl && !nm) ca = as - u, cb = bs + v;
    else if (!nl && nm) ca = as + v, cb = bs + u;
    else if (nl && !nm) ca = as - v, cb = bs - u;
    else ca = as + u, cb = bs - v;
  } else {
    if (!nl && !nm) ca = as + v, cb = bs - u;
    else if (!nl && nm) ca = as - u, cb = bs - v;
    else if (nl && !nm) ca = as + u, cb = bs + v;
    else ca = as - v, cb = bs + u;
  }
  std::array<int32_t, 3> pos{gZarnStepPos[0], gZarnStepPos[1], gZarnStepPos[2]};
  pos[static_cast<size_t>(un.a)] = as;
  pos[static_cast<size_t>(un.b)] = bs;
  RunZarnStepArcPattern(direction, planeWord, axisWord, y0, x0, radius, errorTerm, stepCount, gZarnWithZAxis != 0,
                        pos);
  int32_t ea = pos[static_cast<size_t>(un.a)], eb = pos[static_cast<size_t>(un.b)];
  if (std::abs(ea - as) < 4 && std::abs(eb - bs) < 4) {
    ea = as;
    eb = bs;
  }
  ArcChords(send, static_cast<int16_t>(plane), direction, as, bs, ca, cb, ea, eb, err);
}

}  // namespace

void SpoolZarnStepArcAsChords(int16_t direction, int16_t planeWord, int16_t axisWord, int32_t y0, int32_t x0,
                              int32_t radius, int32_t errorTerm, int32_t stepCount, int16_t& err) {
  DecodeArc(SpoolZarnChordMove, direction, planeWord, axisWord, y0, x0, radius, errorTerm, stepCount, err);
}

void RunQL5StepArc(int16_t direction, int16_t planeWord, int16_t axisWord, int32_t y0, int32_t x0, int32_t radius,
                   int32_t errorTerm, int32_t stepCount, int16_t& err) {
  DecodeArc(SendQL5LinearMove, direction, planeWord, axisWord, y0, x0, radius, errorTerm, stepCount, err);
}

void SpoolZarnArcChords(int16_t plane, int16_t direction, int32_t startA, int32_t startB, int32_t centreA,
                        int32_t centreB, int32_t endA, int32_t endB, int16_t& err) {
  ArcChords(SpoolZarnChordMove, plane, direction, startA, startB, centreA, centreB, endA, endB, err);
}

void RunQL5ArcChords(int16_t plane, int16_t direction, int32_t startA, int32_t startB, int32_t centreA,
                     int32_t centreB, int32_t endA, int32_t endB, int16_t& err) {
  ArcChords(SendQL5LinearMove, plane, direction, startA, startB, centreA, centreB, endA, endB, err);
}

double GetArcChordAngle(double radius) {
  int64_t b = std::max<int64_t>(
      1, static_cast<int64_t>(std::floor(2 * ArcCosOrZero((radius - 1) / radius) * 180000 / std::numbers::pi)));
  int64_t m = 45000 / b;
  while (m * b < 45000) {
    ++m;
    if (m > 45000) break;
    b = 45000 / m;
  }
  return static_cast<double>(std::max<int64_t>(1, b));
}

int32_t GetVectorAngle360000(int32_t dx, int32_t dy) {
  if (dy == 0) return dx < 0 ? 180000 : 0;
  if (dx == 0) return dy < 0 ? 270000 : 90000;
  const int32_t base = dx < 0 ? 180000 : dy < 0 ? 360000 : 0;
  int32_t a = static_cast<int32_t>(
                  std::floor(std::atan(static_cast<double>(dy) / dx) / std::numbers::pi * 180000 + 0.5)) +
              base;
  if (a < 0) a += 360000;
  if (a >= 360000) a -= 360000;
  return a;
}

namespace {

void ArcChords(ChordSender send, int16_t plane, int16_t direction, int32_t startA, int32_t startB, int32_t centreA,
               int32_t centreB, int32_t endA, int32_t endB, int16_t& err) {
  err = 0;
  const ArcUnits un = UnitsOf(plane);
  const auto& f = gAxisTravelPerStep;
  const int32_t zero[3] = {static_cast<int32_t>(std::floor(gWorkZeroX / f[0] + 0.5)),
                           static_cast<int32_t>(std::floor(gWorkZeroY / f[1] + 0.5)),
                           static_cast<int32_t>(std::floor(gWorkZeroZ / f[2] + 0.5))};
  int32_t sa = startA, sb = startB, ea = endA, eb = endB;
  if (direction == 0) {
    std::swap(sa, ea);
    std::swap(sb, eb);
  }
  const double r = std::hypot(static_cast<double>(sa - centreA), static_cast<double>(sb - centreB));
  if (r == 0) {
    // The start on the centre is no arc.
    err = kZarnArcWithoutRadius;
    return;
  }
  const int64_t c = static_cast<int64_t>(std::floor(GetArcChordAngle(r)));
  const int64_t a0 = GetVectorAngle360000(sa - centreA, sb - centreB);
  int64_t a1 = GetVectorAngle360000(ea - centreA, eb - centreB);
  if (a1 < a0) a1 += 360000;
  if (a1 == a0) a1 += 360000;
  const size_t size = static_cast<size_t>(720000 / c) + 3;
  const int32_t sA = ToSteps(sa, un.kA), sB = ToSteps(sb, un.kB);
  const int32_t cA = ToSteps(centreA, un.kA), cB = ToSteps(centreB, un.kB);
  const int32_t eA = ToSteps(ea, un.kA), eB = ToSteps(eb, un.kB);
  std::vector<int32_t> pa(size, sA), pb(size, sB);
  int64_t g = a1 - a0 > c ? (a0 / c) * c + c : a0 + c;
  int64_t h = (a1 / c) * c;
  if (h == a1) h -= c;
  size_t n = 0;
  for (; g <= h && n + 2 < size; g += c) {
    ++n;
    const double angle = static_cast<double>(g) * std::numbers::pi / 180000;
    pa[n] = static_cast<int32_t>(std::floor(un.kA * r * std::cos(angle) + 0.5)) + cA;
    pb[n] = static_cast<int32_t>(std::floor(un.kB * r * std::sin(angle) + 0.5)) + cB;
  }
  ++n;
  pa[n] = eA;
  pb[n] = eB;
  const int16_t mask = plane == 0 ? 6 : plane == 1 ? 5 : 3;
  for (size_t k = 0; k <= n; ++k) {
    const size_t i = direction == 1 ? k : n - k;
    const int32_t av = pa[i] - zero[un.a], bv = pb[i] - zero[un.b];
    int32_t xyz[3] = {0, 0, 0};
    xyz[un.a] = av;
    xyz[un.b] = bv;
    send(mask, 0, 1, xyz[0], xyz[1], xyz[2], 0, err);
    if (err || gZarnAbortRequested) return;
  }
}

}  // namespace

// Spooled step-coded arcs: tracking, speed, command 34, and the chords of
// the newest generation.
#include "machine/spool/spool_arcs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <numbers>
#include <utility>
#include <vector>

#include "machine/link/capabilities.h"
#include "machine/link/command_bytes.h"
#include "machine/link/function_state.h"
#include "machine/link/ramps.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
#include "machine/spool/arc_math.h"
#include "machine/spool/spool_moves.h"
#include "machine/spool/spool_state.h"
#include "machine/spool/spool_stream.h"
#include "machine/state.h"

double ArcCosOrZero(double x) {
  if (x == 1 || 1 - x * x <= 0) return 0;
  return std::atan(-x / std::sqrt(1 - x * x)) + 2 * std::atan(1.0);
}

double MaxDoubleByValue(double a, double b) { return a >= b ? a : b; }
double MinDoubleByValue(double a, double b) { return a >= b ? b : a; }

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

namespace {

// The recurrence in the quadrant's own coordinates: x and y are the halves of
// the controller's doubled values, e its error term. A quadrant starts at
// (r, 0) and ends when x reaches 0; then the axes and signs turn a quarter.
// Within a quadrant e always equals x - 1 - (x^2 + y^2 - r^2) plus what the
// start brought; the arcs of the cycles start with nothing extra, and after
// the first quadrant change nothing is extra.
//
// Away from the quadrant's diagonal the walk is fixed by y alone (x >= y:
// x is the largest value whose error term is not negative) or by x alone
// (x < y: y is the smallest value whose error term is negative), so whole
// runs of it are taken in one go. Near the diagonal, at the quadrant end and
// from any other start, it goes step by step. A whole turn ends where it
// started with the same axes and signs, so further turns are skipped.
class StepArcWalk {
 public:
  StepArcWalk(int16_t direction, int16_t planeWord, int16_t axisWord, int32_t y0, int32_t x0, int32_t radius,
              int32_t errorTerm, int32_t stepCount, bool withZ, std::array<int32_t, 3>& pos)
      : direction_(direction), x_(x0), y_(y0), e_(errorTerm), r_(radius), n_(stepCount), withZ_(withZ), pos_(pos) {
    const int plane = planeWord & 3;
    ax_ = (planeWord >> 2) & 3;
    ay_ = (planeWord >> 4) & 3;
    l_ = (axisWord >> 6) & 3;
    m_ = (axisWord >> 4) & 3;
    const int third = (axisWord >> 2) & 3;
    neg_[l_] = (axisWord & 2) != 0;
    neg_[m_] = (axisWord & 1) != 0;
    neg_[third] = false;
    const auto axes = PlaneAxes(plane);
    p1_ = axes.first;
    p2_ = axes.second;
  }

  // Every step, one after the other.
  void Walk() {
    do Step();
    while (n_ != 0 && !gZarnAbortRequested);
  }

  void Run() {
    // Squares of values this large would leave 64 bits.
    constexpr int64_t kLarge = int64_t{1} << 28;
    if (std::abs(x_) > kLarge || std::abs(y_) > kLarge || r_ < 1 || r_ > kLarge) {
      Walk();
      return;
    }
    do {
      if (!JumpOutside() && !JumpInside()) Step();
    } while (n_ != 0 && !gZarnAbortRequested);
  }

 private:
  // One step of the recurrence, with the quarter turn at the quadrant end.
  void Step() {
    bool stepX = false, stepY = false;
    if (x_ >= y_) {
      e_ -= 2 * y_ + 1;
      ++y_;
      stepY = true;
      if (e_ < 0) {
        --x_;
        e_ += 2 * x_;
        stepX = true;
      }
    } else {
      --x_;
      e_ += 2 * x_;
      stepX = true;
      if (e_ >= 0) {
        e_ -= 2 * y_ + 1;
        ++y_;
        stepY = true;
      }
    }
    if (stepX) Move(ax_, 1);
    if (stepY) Move(ay_, 1);
    --n_;
    if (x_ == 0) {
      std::swap(neg_[l_], neg_[m_]);
      std::swap(ax_, ay_);
      if (direction_ == 0)
        neg_[m_] = !neg_[m_];
      else
        neg_[l_] = !neg_[l_];
      y_ = 0;
      x_ = r_;
      e_ = r_ - 1;
      SkipTurns();
    }
  }

  void Move(int axis, int64_t count) {
    if (count == 0 || (axis != p1_ && axis != p2_)) return;
    if (axis == 2 && !withZ_) return;
    pos_[static_cast<size_t>(axis)] += static_cast<int32_t>(neg_[axis] ? -count : count);
  }

  // The error term of (x, y) with nothing extra.
  int64_t Term(int64_t x, int64_t y) const { return x - 1 - (x * x + y * y - r_ * r_); }

  // The largest x >= 0 with x (x - 1) <= r^2 - y^2 - 1 (0 when there is none):
  // the x of the walk at y while x >= y.
  int64_t OutsideX(int64_t y) const {
    const int64_t t = r_ * r_ - y * y - 1;
    if (t < 0) return 0;
    int64_t x = static_cast<int64_t>((1 + std::sqrt(1 + 4 * static_cast<double>(t))) / 2);
    while (x > 0 && x * (x - 1) > t) --x;
    while ((x + 1) * x <= t) ++x;
    return x;
  }

  // The smallest y >= 0 with y^2 > r^2 + x - 1 - x^2: the y of the walk at x
  // while x < y.
  int64_t InsideY(int64_t x) const {
    const int64_t t = r_ * r_ + x - 1 - x * x;
    if (t < 0) return 0;
    int64_t y = static_cast<int64_t>(std::sqrt(static_cast<double>(t)));
    while (y > 0 && y * y > t) --y;
    while (y * y <= t) ++y;
    return y;
  }

  // x >= y on the walk's own path: every step whose start keeps x - y >= 2
  // moves y by one and lands on the path again.
  bool JumpOutside() {
    if (x_ < y_ || y_ < 0 || x_ < 1 || e_ != Term(x_, y_) || e_ < 0 || e_ - 2 * x_ >= 0) return false;
    if (x_ - y_ < 2) return false;
    // The last y from which a step still starts two or more apart.
    int64_t lo = y_, hi = r_;
    while (lo < hi) {
      const int64_t mid = lo + (hi - lo + 1) / 2;
      if (OutsideX(mid) - mid >= 2)
        lo = mid;
      else
        hi = mid - 1;
    }
    const int64_t k = std::min<int64_t>(n_, lo + 1 - y_);
    const int64_t y = y_ + k;
    MoveTo(OutsideX(y), y, k);
    return true;
  }

  // x < y on the walk's own path: every step moves x by one; the last one,
  // which ends the quadrant, goes step by step.
  bool JumpInside() {
    if (x_ >= y_ || x_ < 2 || e_ != Term(x_, y_) || e_ >= 0 || e_ + 2 * y_ - 1 < 0) return false;
    const int64_t k = std::min<int64_t>(n_, x_ - 1);
    const int64_t x = x_ - k;
    MoveTo(x, InsideY(x), k);
    return true;
  }

  // A run of steps steps on the walk's path to (x, y).
  void MoveTo(int64_t x, int64_t y, int64_t steps) {
    Move(ax_, x_ - x);
    Move(ay_, y - y_);
    x_ = x;
    y_ = y;
    e_ = Term(x, y);
    n_ -= steps;
  }

  // At each quadrant start the walk's state is the same; once the axes and
  // signs are back to those of an earlier start, it repeats from there.
  void SkipTurns() {
    if (turnSkipped_ || n_ <= 0) return;
    if (!haveTurnStart_) {
      haveTurnStart_ = true;
      turnAx_ = ax_;
      turnAy_ = ay_;
      std::copy(std::begin(neg_), std::end(neg_), turnNeg_);
      turnN_ = n_;
      turnPos_ = pos_;
      return;
    }
    if (ax_ != turnAx_ || ay_ != turnAy_ || !std::equal(std::begin(neg_), std::end(neg_), turnNeg_)) return;
    turnSkipped_ = true;
    const int64_t period = turnN_ - n_;
    if (period <= 0) return;
    const int64_t turns = n_ / period;
    for (size_t i = 0; i < 3; ++i)
      pos_[i] += static_cast<int32_t>(turns * (static_cast<int64_t>(pos_[i]) - turnPos_[i]));
    n_ -= turns * period;
  }

  const int16_t direction_;
  int64_t x_, y_, e_, r_, n_;
  const bool withZ_;
  std::array<int32_t, 3>& pos_;
  int ax_ = 0, ay_ = 0, l_ = 0, m_ = 0, p1_ = 0, p2_ = 1;
  bool neg_[4] = {};
  bool haveTurnStart_ = false, turnSkipped_ = false;
  int turnAx_ = 0, turnAy_ = 0;
  bool turnNeg_[4] = {};
  int64_t turnN_ = 0;
  std::array<int32_t, 3> turnPos_{};
};

}  // namespace

void RunZarnStepArcPattern(int16_t direction, int16_t planeWord, int16_t axisWord, int32_t y0, int32_t x0,
                           int32_t radius, int32_t errorTerm, int32_t stepCount, bool withZ,
                           std::array<int32_t, 3>& pos) {
  // A step count of 0 or less is no arc: nothing steps.
  if ((planeWord & 3) == 3 || stepCount <= 0) return;
  StepArcWalk(direction, planeWord, axisWord, y0, x0, radius, errorTerm, stepCount, withZ, pos).Run();
}

void WalkZarnStepArcPattern(int16_t direction, int16_t planeWord, int16_t axisWord, int32_t y0, int32_t x0,
                            int32_t radius, int32_t errorTerm, int32_t stepCount, bool withZ,
                            std::array<int32_t, 3>& pos) {
  if ((planeWord & 3) == 3 || stepCount <= 0) return;
  StepArcWalk(direction, planeWord, axisWord, y0, x0, radius, errorTerm, stepCount, withZ, pos).Walk();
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
  // Its steps at its start rate (steps a tenth of a second; with the fine
  // feed divided by its divisor), as a direct arc's bound.
  const bool fine = ZarnHas(kCapFineFeed);
  NoteZarnSpoolMoveTime(fine ? 27 : 26, stepCount, 10.0 * startLevel / (fine ? std::max<int16_t>(1, divisor) : 1));
  b(ZarnByte(ZarnCommand::kStepArc));
  b(arcCode);
  b(axisBits);
  b(rampKind);
  w16(startLevel);
  w16(topLevel);
  b(assignment);
  b(lNegative);
  b(mNegative);
  if (fine) b(std::max(0, divisor - 1));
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

// Where the chords go: the spool stream, the link directly, or a list. A
// chord goes as (mask, relative, feed, X, Y, Z, U, err), its target in
// steps from the work zero.
using ChordSender = std::function<void(int16_t, int16_t, int16_t, int32_t, int32_t, int32_t, int32_t, int16_t&)>;

void ArcChords(const ChordSender& send, int16_t plane, int16_t direction, int32_t startA, int32_t startB,
               int32_t centreA, int32_t centreB, int32_t endA, int32_t endB, int16_t& err);

// start: the step position of X, Y and Z the arc starts from.
void DecodeArc(const ChordSender& send, const std::array<int32_t, 3>& start, int16_t direction, int16_t planeWord,
               int16_t axisWord, int32_t y0, int32_t x0, int32_t radius, int32_t errorTerm, int32_t stepCount,
               int16_t& err) {
  err = 0;
  const int plane = planeWord & 3;
  if (plane == 3) return;
  const ArcUnits un = UnitsOf(plane);
  const int32_t as = plane == 2 ? start[static_cast<size_t>(un.a)]
                                : static_cast<int32_t>(std::floor(start[static_cast<size_t>(un.a)] / un.kA + 0.5));
  const int32_t bs = static_cast<int32_t>(std::floor(start[static_cast<size_t>(un.b)] / un.kB + 0.5));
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
  std::array<int32_t, 3> pos = start;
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

std::array<int32_t, 3> StepPosition() { return {gZarnStepPos[0], gZarnStepPos[1], gZarnStepPos[2]}; }

}  // namespace

void SpoolZarnStepArcAsChords(int16_t direction, int16_t planeWord, int16_t axisWord, int32_t y0, int32_t x0,
                              int32_t radius, int32_t errorTerm, int32_t stepCount, int16_t& err) {
  DecodeArc(SpoolZarnChordMove, StepPosition(), direction, planeWord, axisWord, y0, x0, radius, errorTerm, stepCount,
            err);
}

void RunQL5StepArc(int16_t direction, int16_t planeWord, int16_t axisWord, int32_t y0, int32_t x0, int32_t radius,
                   int32_t errorTerm, int32_t stepCount, int16_t& err) {
  DecodeArc(SendQL5LinearMove, StepPosition(), direction, planeWord, axisWord, y0, x0, radius, errorTerm, stepCount,
            err);
}

std::vector<ZarnChordEnd> ZarnArcChordEnds(int16_t direction, int16_t planeWord, int16_t axisWord, int32_t y0,
                                           int32_t x0, int32_t radius, int32_t errorTerm, int32_t stepCount,
                                           const std::array<int32_t, 3>& start) {
  std::vector<ZarnChordEnd> ends;
  const auto& f = gAxisTravelPerStep;
  const std::array<int32_t, 3> zero{static_cast<int32_t>(std::floor(gWorkZeroX / f[0] + 0.5)),
                                    static_cast<int32_t>(std::floor(gWorkZeroY / f[1] + 0.5)),
                                    static_cast<int32_t>(std::floor(gWorkZeroZ / f[2] + 0.5))};
  auto collect = [&](int16_t mask, int16_t, int16_t, int32_t x, int32_t y, int32_t z, int32_t, int16_t& err) {
    err = 0;
    ZarnChordEnd e{mask, {}};
    const int32_t target[3] = {x, y, z};
    for (size_t i = 0; i < 3; ++i) e.at[i] = (mask & (1 << i)) ? zero[i] + target[i] : 0;
    ends.push_back(e);
  };
  int16_t err = 0;
  DecodeArc(collect, start, direction, planeWord, axisWord, y0, x0, radius, errorTerm, stepCount, err);
  return ends;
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

void ArcChords(const ChordSender& send, int16_t plane, int16_t direction, int32_t startA, int32_t startB, int32_t centreA,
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

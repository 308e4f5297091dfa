// Helical turn-milling.
#include "model3d/stl/machining/turn_helix.h"

#include <algorithm>
#include <cmath>

#include "core/services/message_services.h"
#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"

namespace {

// The largest number up to limit that divides g, at least 1.
int32_t Increment(int32_t g, int32_t limit) {
  // A g of 0 or less also gives 1, so the caller's angle keeps advancing. With g 360 and limit 100
  // the search counts down from 100 and stops at 90.
  if (g <= limit) return std::max(1, g);
  for (int32_t h = limit; h >= 1; --h)
    if (g % h == 0) return h;
  return 1;
}

StlPathPoint Move(int32_t i, int32_t z, int32_t u, int16_t mask, int16_t orientation) {
  StlPathPoint p;
  (orientation == kTurnAlongX ? p.x : p.y) = i;
  p.z = z, p.u = u, p.command = 1, p.axisMask = mask;
  return p;
}

StlPathPoint Rapid(int32_t along, int32_t z, int32_t u, int16_t mask, int16_t orientation) {
  StlPathPoint p = Move(along, z, u, mask, orientation);
  p.command = 0;
  return p;
}

}  // namespace

// Only u above n is reduced, so n stays n and a negative u is unchanged: with n 36000, 72500
// becomes 500. A non-positive n returns early because subtracting it would not bring u down.
int32_t WrapAngleUnits(int32_t n, int32_t u) {
  if (n <= 0) return u;
  while (u > n) u -= n;
  return u;
}

size_t FindStripByAngle(const std::vector<HeightStrip>& strips, int32_t angle) {
  for (size_t i = 0; i < strips.size(); ++i)
    if (strips[i].angle == angle) return i;
  return strips.empty() ? 0 : strips.size() - 1;
}

// Spreads n angle units over f steps of 0.01 mm along the axis, mixing rotary moves with single
// axial steps. g is the angle due per axial step and h the rotary increment, a divisor of g no
// larger than angularStep.
StlPath BuildHelixTurn(int32_t depth, int32_t angularStep, int32_t n, double stepAlongMm, int16_t orientation) {
  StlPath out;
  const int32_t f = std::max<int32_t>(1, static_cast<int32_t>(std::floor(stepAlongMm * 100 + 0.5)));
  if (angularStep <= 0) angularStep = n;
  int32_t g = n / f;
  int32_t h = Increment(g, angularStep);
  int32_t u = 0, t = 0, lastX = 0, lastU = 0, lastZ = 0;
  int32_t gNext = g, hNext = h;
  for (int32_t i = 0; i <= f; ++i) {
    while (u <= t + g) {
      if (orientation == kTurnAlongX) {
        out.push_back(Move(i, depth, u, 4, orientation));
        if (i != lastX) {
          out.push_back(Move(i, depth, u, 1, orientation));
          lastX = i;
          if (i == f) return out;
        }
      } else {
        if (depth != lastZ) out.push_back(Move(i, depth, u, 4, orientation)), lastZ = depth;
        if (i != lastX) out.push_back(Move(i, depth, u, 2, orientation)), lastX = i;
      }
      if (u != lastU) out.push_back(Move(i, depth, u, 8, orientation)), lastU = u;
      // The share is recomputed from the angle and steps still left, so the remainder of n / f is
      // worked in along the way. With n 36000, f 100 and angularStep 100, the first step uses g
      // 360 and h 90; at u 360 the next g is 35640 / 100 = 356 and h 89. At i = f the old values
      // stay, which avoids a division by zero.
      if (f - i > 0) {
        gNext = (n - u) / (f - i);
        hNext = Increment(gNext, angularStep);
      }
      u += h;
    }
    t = u, g = gNext, h = hNext;
  }
  return out;
}

// Lays copies of the pattern end to end and stops at the first point that reaches length, even
// inside a turn. A pattern ending at x 100 with length 250 is placed at 0, 100 and 200, and the
// third copy is cut at x 250.
StlPath RepeatHelixAlongAxis(const StlPath& pattern, int32_t length, int16_t orientation, int32_t returnLevel) {
  StlPath out;
  // Models along Y take no repetition: the helical strategy is refused for
  // them before it gets here.
  if (orientation != kTurnAlongX || pattern.empty()) return out;
  int32_t d = 0;
  for (;;) {
    int32_t last = d;
    bool advanced = false;
    for (StlPathPoint p : pattern) {
      p.x += d;
      out.push_back(p);
      if (p.x > last) advanced = true;
      last = p.x;
      if (p.x >= length) return out;
    }
    // The tool retracts before U goes back to 0, where the next copy's angles start.
    out.push_back(Rapid(last, returnLevel, 0, 4, orientation));
    out.push_back(Rapid(last, returnLevel, 0, 8, orientation));
    out.push_back(Rapid(last, -returnLevel, 0, 4, orientation));
    // Without progress along x, d would never reach length and the loop would not end.
    if (!advanced) return out;
    d = last;
  }
}

StlPath BuildHelicalRoughingPath(double stepAlongMm, int32_t n, int32_t angularStep, int32_t bottom, int32_t length,
                                 int32_t infeed, int32_t returnLevel, int16_t orientation) {
  StlPath path;
  infeed = std::max<int32_t>(1, infeed);
  for (int32_t k = 1;; ++k) {
    // The last level is clamped to bottom: with bottom -250 and infeed 100 the depths are -100,
    // -200 and -250. The infeed of at least 1 makes sure the loop gets there.
    const int32_t depth = std::max(bottom, -k * infeed);
    const StlPath level =
        RepeatHelixAlongAxis(BuildHelixTurn(depth, angularStep, n, stepAlongMm, orientation), length, orientation,
                             returnLevel);
    path.insert(path.end(), level.begin(), level.end());
    path.push_back(Rapid(0, returnLevel, 0, 4, orientation));
    path.push_back(Rapid(0, returnLevel, 0, orientation == kTurnAlongX ? 9 : 10, orientation));
    path.push_back(Rapid(0, 0, 0, 4, orientation));
    if (-k * infeed <= bottom) break;
  }
  return path;
}

// The path is built first because its rotary moves decide which angles need sampling. The facets
// are then turned from angle to angle, and the points are lifted afterwards. On error path is left
// as it was passed in; a stays turned to the last angle reached.
void RunHelicalTurnMillPass(FacetArray& a, const HelixPass& p, FacetExtents& e, const std::vector<HeightBand>& bands,
                            StlPath& path, int16_t& error) {
  const int32_t width = p.toolDiameter + 2 * p.allowance;
  const int32_t w = width / 2;
  const double span = p.orientation == kTurnAlongX ? e.maxX - e.minX : e.maxY - e.minY;
  const int32_t v = static_cast<int32_t>(std::nearbyint(span));
  int32_t start = 0, length = v;
  if (p.kind == 1) start = -w, length = v + w;
  else if (p.kind == 2) length = v + w;
  else if (p.kind == 3) start = -w, length = v + 2 * w;
  StripCoordinates c;
  BuildStripCoordinates(c, start, width, p.accuracy, length);
  const int32_t radius = static_cast<int32_t>(std::floor(p.stockDiameter / 2.0 + 0.5));
  const double stepMm = p.stepAlong / 100.0;
  StlPath built = BuildHelicalRoughingPath(stepMm, p.revolution, p.angularStep, -radius, length, p.infeed,
                                           p.returnLevel, p.orientation);
  std::vector<char> used(static_cast<size_t>(p.revolution) + 1, 0);
  for (const StlPathPoint& q : built)
    if ((q.axisMask & 8) != 0) {
      const int32_t u = WrapAngleUnits(p.revolution, q.u);
      if (u >= 0 && u <= p.revolution) used[static_cast<size_t>(u)] = 1;
    }
  std::vector<HeightStrip> strips;
  // Ascending order without duplicates lets the model be turned forward by differences only.
  for (int32_t u = 0; u < p.revolution; ++u)
    if (used[static_cast<size_t>(u)] != 0) strips.emplace_back().angle = u;
  ShowProgressWindow(LoadResText(texts::kCalculatingHeightGrid));
  for (size_t j = 0; j < strips.size() && error == 0; ++j) {
    if (j >= 1)
      TurnFacetArrayOnAxis(a, (strips[j].angle - strips[j - 1].angle) * 360.0 / p.revolution, p.orientation,
                           p.stockDiameter, e);
    SampleHeightStrip(a, c, e, strips[j], p.orientation, p.axisLevel, error);
    SetProgressPercent(static_cast<int16_t>((j + 1) * 100 / strips.size()));
  }
  if (error == 0) {
    path = built;
    std::vector<std::vector<GridPoint>> points(strips.size());
    for (size_t j = 0; j < strips.size(); ++j) points[j] = FlattenHeightStrip(c, strips[j], p.orientation);
    for (StlPathPoint& q : path) {
      const size_t s = FindStripByAngle(strips, WrapAngleUnits(p.revolution, q.u));
      int32_t& along = p.orientation == kTurnAlongX ? q.x : q.y;
      // The shift comes before the lookup because the strips were sampled from start, not from 0.
      along += start;
      const int32_t top = (p.orientation == kTurnAlongX ? GetFootprintTop(points[s], along, 0, e, width)
                                                        : GetFootprintTop(points[s], 0, along, e, width)) +
                          p.allowance;
      // Points are only raised; a z already above the surface plus allowance stays.
      if (q.z < top) q.z = top;
    }
    ApplyHeightBandsToPath(path, bands, p.orientation);
  }
  Ui().HideProgress();
}

// The turned part from the trace and from the drawing, and where they part.
#include "support/turned_part.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace turned {

namespace {

constexpr double kFlat = 1e-6;  // mm: a segment this short along Z stands across the axis

size_t Columns(const Stock& s, double step) {
  return static_cast<size_t>(std::lround((s.faceZ - s.endZ) / step)) + 1;
}

Profile EmptyProfile(const Stock& s) {
  Profile p;
  p.faceZ = s.faceZ;
  const size_t n = Columns(s, p.step);
  p.present.assign(n, true);
  p.outer.assign(n, s.outerRadius);
  p.inner.assign(n, s.innerRadius);
  p.judged = n;
  return p;
}

// The columns whose z lies in [zLow, zHigh], as a half-open index range.
std::pair<size_t, size_t> ColumnsBetween(const Profile& p, double zLow, double zHigh) {
  const double n = static_cast<double>(p.present.size());
  const double first = std::ceil((p.faceZ - zHigh) / p.step - 1e-6);
  const double last = std::floor((p.faceZ - zLow) / p.step + 1e-6);
  const double from = std::clamp(first, 0.0, n), to = std::clamp(last + 1, 0.0, n);
  return {static_cast<size_t>(from), static_cast<size_t>(std::max(from, to))};
}

// The radius a segment has at z (z within its span); one standing across the
// axis gives its lower end from outside, its upper from inside.
double RadiusAt(const Segment& s, double z, bool fromInside) {
  if (std::fabs(s.z2 - s.z1) < kFlat) return fromInside ? std::max(s.r1, s.r2) : std::min(s.r1, s.r2);
  const double f = std::clamp((z - s.z1) / (s.z2 - s.z1), 0.0, 1.0);
  return s.r1 + f * (s.r2 - s.r1);
}

// Lays a segment onto the columns: the least radius from outside, the
// greatest from inside; widened by half a blade on both sides.
void Sweep(Profile& p, const Segment& s, double halfBlade, bool fromInside) {
  const double zLow = std::min(s.z1, s.z2), zHigh = std::max(s.z1, s.z2);
  auto [from, to] = ColumnsBetween(p, zLow - halfBlade, zHigh + halfBlade);
  // A motion across the axis between two columns (the trace's steps are
  // finer than a column) still cuts with the tool's width: the column
  // nearest it.
  if (from == to) {
    const double nearest = std::round((p.faceZ - zLow) / p.step);
    if (nearest < 0 || nearest >= static_cast<double>(p.present.size())) return;
    from = static_cast<size_t>(nearest);
    to = from + 1;
  }
  for (size_t c = from; c < to; ++c) {
    const double r = RadiusAt(s, std::clamp(p.ZOf(c), zLow, zHigh), fromInside);
    if (fromInside) p.inner[c] = std::max(p.inner[c], r);
    else p.outer[c] = std::min(p.outer[c], r);
  }
}

// The drawn part's face end and its end at the chuck: the face turned, or
// the bar's; the parting cut nearest the face, or the bar's end.
std::pair<double, double> DrawnEnds(const DrawnPart& d) {
  const double face = d.faced ? std::min(d.faceZ, d.stock.faceZ) : d.stock.faceZ;
  double end = d.stock.endZ;
  for (const DrawnPart::Groove& g : d.grooves)
    if (g.bottom <= d.stock.innerRadius + kFlat && g.z2 < face) end = std::max(end, g.z2);
  return {face, end};
}

}  // namespace

std::vector<ToolPoint> ToolPathOfTrace(const std::vector<std::string>& trace, size_t first, const TraceFrame& frame,
                                       ToolPoint& start, bool handSpindle) {
  std::vector<ToolPoint> path;
  bool ownSpindle = false;
  for (size_t i = 0; i < trace.size(); ++i) {
    const std::string& t = trace[i];
    if (t.rfind("spindle ", 0) == 0) {
      if (t == "spindle off") ownSpindle = false;
      else if (t.rfind("spindle 59 ", 0) == 0 || t.rfind("spindle 60 ", 0) == 0) ownSpindle = true;
      continue;
    }
    std::istringstream in(t);
    std::string kind;
    in >> kind;
    if (kind == "relay") continue;
    if (kind == "stream") in >> kind;  // "stream end"
    int command = 0;
    double x = 0, y = 0, z = 0;
    if (!(in >> command >> x >> y >> z)) continue;
    ToolPoint p;
    p.z = (x * frame.perStepZ - frame.zeroZ) / 100;
    p.r = (frame.zeroR - z * frame.perStepR) / 100;
    // The counters set where the axes stand; nothing moves.
    p.cutting = kind != "counters" && (handSpindle || ownSpindle);
    p.line = t;
    if (i < first) start = p;
    else path.push_back(p);
  }
  return path;
}

Profile SweptProfile(const DrawnPart& drawing, const ToolPoint& start, const std::vector<ToolPoint>& path,
                     double tolerance) {
  Profile p = EmptyProfile(drawing.stock);
  // A motion nearer the drawn bore than the drawn outside cuts from inside
  // the bore; without a bore every cut comes from outside.
  double boreReach = -1, outsideLeast = drawing.stock.outerRadius;
  for (const Segment& s : drawing.inside) boreReach = std::max({boreReach, s.r1, s.r2});
  for (const Segment& s : drawing.outside) outsideLeast = std::min({outsideLeast, s.r1, s.r2});
  const double insideReach = boreReach < 0 ? -1 : (boreReach + outsideLeast) / 2;
  ToolPoint from = start;
  for (const ToolPoint& to : path) {
    if (to.cutting) {
      const bool fromInside = std::max(from.r, to.r) < insideReach;
      // A motion that stays within a groove, where only its blade fits: the
      // blade's width cuts.
      double halfBlade = 0;
      for (const DrawnPart::Groove& g : drawing.grooves) {
        const double low = g.z1 + g.blade / 2 - tolerance, high = g.z2 - g.blade / 2 + tolerance;
        if (from.z >= low && from.z <= high && to.z >= low && to.z <= high) halfBlade = g.blade / 2;
      }
      Sweep(p, {from.z, from.r, to.z, to.r}, halfBlade, fromInside);
    }
    from = to;
  }
  for (size_t c = 0; c < p.present.size(); ++c) p.present[c] = p.outer[c] > p.inner[c] + tolerance;
  // The part is what hangs together with the drawn part's middle; the rest
  // fell off, or stays on the bar beyond the parting cut.
  const auto [face, end] = DrawnEnds(drawing);
  const auto [mid, midEnd] = ColumnsBetween(p, (face + end) / 2, (face + end) / 2 + p.step / 2);
  (void)midEnd;
  size_t low = mid, high = mid;
  if (mid < p.present.size() && p.present[mid]) {
    while (low > 0 && p.present[low - 1]) --low;
    while (high + 1 < p.present.size() && p.present[high + 1]) ++high;
    ++high;
  }
  for (size_t c = 0; c < p.present.size(); ++c)
    if (c < low || c >= high) p.present[c] = false;
  return p;
}

Profile ExpectedProfile(const DrawnPart& d) {
  Profile p = EmptyProfile(d.stock);
  for (const Segment& s : d.outside)
    if (std::fabs(s.z2 - s.z1) >= kFlat) Sweep(p, s, 0, false);
  for (const Segment& s : d.inside)
    if (std::fabs(s.z2 - s.z1) >= kFlat) Sweep(p, s, 0, true);
  for (const DrawnPart::Groove& g : d.grooves) {
    const auto [from, to] = ColumnsBetween(p, g.z1, g.z2);
    for (size_t c = from; c < to; ++c) p.outer[c] = std::min(p.outer[c], g.bottom);
  }
  for (const DrawnPart::Thread& t : d.threads) {
    const auto [from, to] = ColumnsBetween(p, t.z1, t.z2);
    for (size_t c = from; c < to; ++c) p.outer[c] = std::min(p.outer[c], t.root);
  }
  const auto [face, end] = DrawnEnds(d);
  double judgedTo = d.stock.endZ;
  for (const DrawnPart::Groove& g : d.grooves)
    if (g.z2 == end) judgedTo = g.z1;
  for (size_t c = 0; c < p.present.size(); ++c) {
    const double z = p.ZOf(c);
    p.present[c] = p.outer[c] > p.inner[c] + kFlat && z <= face + kFlat && z >= end - kFlat;
  }
  p.judged = ColumnsBetween(p, judgedTo, face + 1).second;
  return p;
}

namespace {

// How column c of the swept part stands against the drawn columns an edge
// may have moved from (beyond the bar is air): 0 and no text where it fits.
double Against(const Profile& swept, const Profile& expected, size_t c, long k, double radius, const char*& what) {
  const size_t n = std::min(swept.present.size(), expected.present.size());
  bool anyPresent = false, anyAbsent = false;
  double outerLow = 1e9, outerHigh = -1e9, innerLow = 1e9, innerHigh = -1e9;
  for (long w = static_cast<long>(c) - k; w <= static_cast<long>(c) + k; ++w) {
    if (w < 0 || w >= static_cast<long>(n) || !expected.present[static_cast<size_t>(w)]) {
      anyAbsent = true;
      continue;
    }
    const size_t e = static_cast<size_t>(w);
    anyPresent = true;
    outerLow = std::min(outerLow, expected.outer[e]);
    outerHigh = std::max(outerHigh, expected.outer[e]);
    innerLow = std::min(innerLow, expected.inner[e]);
    innerHigh = std::max(innerHigh, expected.inner[e]);
  }
  what = nullptr;
  if (!swept.present[c]) {
    if (anyAbsent) return 0;
    what = "the part is cut away where it is drawn";
    return -(expected.outer[c] - expected.inner[c]);
  }
  if (!anyPresent) {
    what = "material is left where the drawing has none";
    return swept.outer[c];
  }
  // Beside a drawn end the part may end anywhere down to nothing.
  const bool edge = anyAbsent;
  if (!edge && swept.outer[c] < outerLow - radius) {
    what = "cut deeper than drawn";
    return swept.outer[c] - outerLow;
  }
  if (swept.outer[c] > outerHigh + radius) {
    what = "left standing above the drawing";
    return swept.outer[c] - outerHigh;
  }
  if (swept.inner[c] > innerHigh + radius) {
    what = "the bore cut wider than drawn";
    return swept.inner[c] - innerHigh;
  }
  if (!edge && swept.inner[c] < innerLow - radius) {
    what = "the bore left narrower than drawn";
    return swept.inner[c] - innerLow;
  }
  return 0;
}

}  // namespace

Difference CompareProfiles(const Profile& swept, const Profile& expected, double radius, double alongZ) {
  const size_t n = std::min({swept.present.size(), expected.present.size(), expected.judged});
  const long k = std::lround(alongZ / expected.step);
  Difference d;
  for (size_t c = 0; c < n; ++c) {
    const char* what = nullptr;
    const double by = Against(swept, expected, c, k, radius, what);
    if (what == nullptr) continue;
    const double z = swept.ZOf(c) == 0 ? 0.0 : swept.ZOf(c);  // no "-0.00" at the face
    if (d.equal) {
      d.equal = false;
      d.z = z;
      d.by = by;
      d.what = what;
    }
    if (std::fabs(by) > std::fabs(d.worstBy)) {
      d.worstZ = z;
      d.worstBy = by;
      d.worstWhat = what;
    }
  }
  return d;
}

std::string DifferenceText(const Difference& d) {
  if (d.equal) return "equal to the drawing";
  char text[320];
  std::snprintf(text, sizeof text, "differs from Z %.2f: %s, by %+.2f mm", d.z, d.what.c_str(), d.by);
  std::string out = text;
  if (d.worstZ != d.z || d.worstBy != d.by) {
    std::snprintf(text, sizeof text, "; most at Z %.2f: %s, by %+.2f mm", d.worstZ, d.worstWhat.c_str(), d.worstBy);
    out += text;
  }
  return out;
}

}  // namespace turned

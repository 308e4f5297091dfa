// Exact contour offsets.
//
// The raw offset curve is built first: each line moved along its normal by
// the distance, each arc replaced by the concentric arc whose radius differs
// by it (an arc smaller than the tool collapses and is passed through its own
// chord). Where two offsets meet at a corner that opens away from the
// contour, a join arc of the tool radius round the corner closes the gap;
// where they overlap, both are cut back to their crossing next to the corner,
// or, when they do not cross there, linked through the corner point itself.
// The raw curve then crosses itself wherever the contour is narrower than the
// tool or turns back on itself. It is split at all its crossings, and every
// piece whose middle lies closer to the contour than the radius is dropped
// (the links through corners always are, since the corner lies on the
// contour). What is left are the pieces of the true offset; they are chained
// end to start into loops (closed contours) or chains (open ones).
#include "platform/pocketlib/exact_offset.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace pocketlib::detail {
namespace {

constexpr double kTwoPi = 2 * M_PI;
// Offsets whose ends lie this close meet without a join (mm).
constexpr double kJoinGap = 1e-7;
// A piece is kept when its middle lies at least the radius less this (mm).
constexpr double kKeepTolerance = 1e-6;
// Pieces and output segments shorter than this are left out (mm).
constexpr double kShortest = 1e-7;
// Ends this close are one point when pieces are chained (mm).
constexpr double kChainTolerance = 1e-6;
// A join arc that deviates less than this from its chord is written as a line (mm).
constexpr double kJoinAsLine = 1e-4;

Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(Vec a, double s) { return {a.x * s, a.y * s}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
double Cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
double Len(Vec a) { return std::hypot(a.x, a.y); }
Vec Polar(Vec c, double r, double a) { return {c.x + r * std::cos(a), c.y + r * std::sin(a)}; }

double Length(const Element& e) { return e.arc ? e.radius * std::fabs(e.sweep) : Len(e.b - e.a); }

Vec PointAt(const Element& e, double t) {
  if (!e.arc) return e.a + (e.b - e.a) * t;
  return Polar(e.c, e.radius, e.startAngle + t * e.sweep);
}

Vec Tangent(const Element& e, double t) {
  if (!e.arc) {
    const Vec d = e.b - e.a;
    return d * (1 / Len(d));
  }
  const double a = e.startAngle + t * e.sweep;
  return e.sweep > 0 ? Vec{-std::sin(a), std::cos(a)} : Vec{std::sin(a), -std::cos(a)};
}

// Where p (on the circle) lies along the arc, 0 at its start and 1 at its
// end; above 1 when outside the arc.
double ArcParam(const Element& e, Vec p) {
  double rel = std::atan2(p.y - e.c.y, p.x - e.c.x) - e.startAngle;
  if (e.sweep < 0) rel = -rel;
  rel = std::fmod(rel, kTwoPi);
  if (rel < 0) rel += kTwoPi;
  // Just before the start counts as the start.
  if ((kTwoPi - rel) * e.radius < 1e-9) rel = 0;
  return rel / std::fabs(e.sweep);
}

// The part of e from t0 to t1.
Element Sub(const Element& e, double t0, double t1, Vec a, Vec b) {
  Element s = e;
  s.a = a;
  s.b = b;
  if (e.arc) {
    s.startAngle = e.startAngle + t0 * e.sweep;
    s.sweep = (t1 - t0) * e.sweep;
  }
  return s;
}

double DistanceTo(const Element& e, Vec p) {
  if (!e.arc) {
    const Vec d = e.b - e.a;
    const double l2 = Dot(d, d);
    const double t = l2 == 0 ? 0 : std::clamp(Dot(p - e.a, d) / l2, 0.0, 1.0);
    return Len(p - (e.a + d * t));
  }
  const Vec v = p - e.c;
  const double l = Len(v);
  if (l > 0 && ArcParam(e, e.c + v * (e.radius / l)) <= 1) return std::fabs(l - e.radius);
  return std::min(Len(p - e.a), Len(p - e.b));
}

struct Box {
  double x0, y0, x1, y1;
};

Box BoxOf(const Element& e) {
  Box b{std::min(e.a.x, e.b.x), std::min(e.a.y, e.b.y), std::max(e.a.x, e.b.x), std::max(e.a.y, e.b.y)};
  if (!e.arc) return b;
  // The circle's extreme points that the arc passes.
  for (int k = 0; k < 4; ++k) {
    const Vec p = Polar(e.c, e.radius, k * M_PI / 2);
    if (ArcParam(e, p) <= 1) {
      b.x0 = std::min(b.x0, p.x);
      b.y0 = std::min(b.y0, p.y);
      b.x1 = std::max(b.x1, p.x);
      b.y1 = std::max(b.y1, p.y);
    }
  }
  return b;
}

struct Hit {
  double t, u;  // along the first and the second element
  Vec p;
};

// Parameters a hair outside [0, 1] still count, and are pulled in.
bool InRange(double& t) {
  constexpr double kSlack = 1e-9;
  if (t < -kSlack || t > 1 + kSlack) return false;
  t = std::clamp(t, 0.0, 1.0);
  return true;
}

void LineLine(const Element& e, const Element& f, std::vector<Hit>& hits) {
  const Vec r = e.b - e.a, s = f.b - f.a;
  const double den = Cross(r, s);
  if (std::fabs(den) <= 1e-15 * Len(r) * Len(s)) return;  // parallel: overlaps are not split
  const Vec q = f.a - e.a;
  double t = Cross(q, s) / den, u = Cross(q, r) / den;
  if (InRange(t) && InRange(u)) hits.push_back({t, u, e.a + r * t});
}

// Crossings of the line e with the circle of f, as points.
void LineCircle(const Element& e, const Element& f, std::vector<std::pair<double, Vec>>& out) {
  const Vec d = e.b - e.a, m = e.a - f.c;
  const double a = Dot(d, d), b = 2 * Dot(m, d), c = Dot(m, m) - f.radius * f.radius;
  if (a == 0) return;
  double disc = b * b - 4 * a * c;
  if (disc < 0) {
    // A line that touches the circle within rounding.
    if (disc > -1e-12 * b * b) disc = 0;
    else return;
  }
  const double sq = std::sqrt(disc);
  double s[2] = {(-b - sq) / (2 * a), (-b + sq) / (2 * a)};
  for (int k = 0; k < (disc == 0 ? 1 : 2); ++k)
    if (InRange(s[k])) out.push_back({s[k], e.a + d * s[k]});
}

void LineArc(const Element& e, const Element& f, bool swap, std::vector<Hit>& hits) {
  std::vector<std::pair<double, Vec>> pts;
  LineCircle(e, f, pts);
  for (auto [t, p] : pts) {
    double u = ArcParam(f, p);
    if (!InRange(u)) continue;
    hits.push_back(swap ? Hit{u, t, p} : Hit{t, u, p});
  }
}

void ArcArc(const Element& e, const Element& f, std::vector<Hit>& hits) {
  const Vec d = f.c - e.c;
  const double dist = Len(d);
  if (dist < 1e-12) return;  // concentric: overlaps are not split
  const double a = (dist * dist + e.radius * e.radius - f.radius * f.radius) / (2 * dist);
  double h2 = e.radius * e.radius - a * a;
  if (h2 < 0) {
    if (h2 > -1e-12 * e.radius * e.radius) h2 = 0;
    else return;
  }
  const double h = std::sqrt(h2);
  const Vec mid = e.c + d * (a / dist), n{-d.y / dist, d.x / dist};
  const Vec p[2] = {mid + n * h, mid - n * h};
  for (int k = 0; k < (h == 0 ? 1 : 2); ++k) {
    double t = ArcParam(e, p[k]), u = ArcParam(f, p[k]);
    if (InRange(t) && InRange(u)) hits.push_back({t, u, p[k]});
  }
}

void Crossings(const Element& e, const Element& f, std::vector<Hit>& hits) {
  if (!e.arc && !f.arc) LineLine(e, f, hits);
  else if (!e.arc) LineArc(e, f, false, hits);
  else if (!f.arc) LineArc(f, e, true, hits);
  else ArcArc(e, f, hits);
}

bool OffsetElement(const Element& e, double d, Element& o) {
  if (!e.arc) {
    const Vec t = Tangent(e, 0), n{-t.y, t.x};
    o = LineElement(e.a + n * d, e.b + n * d);
    return true;
  }
  const double r = e.radius - d * (e.sweep > 0 ? 1 : -1);
  if (r <= 1e-9) return false;
  o = e;
  o.radius = r;
  o.a = Polar(e.c, r, e.startAngle);
  o.b = Polar(e.c, r, e.startAngle + e.sweep);
  return true;
}

// The contour's elements on a grid of cells, each in every cell its box
// grown by the radius touches: the elements within the radius of a point are
// among those of its cell.
class NearGrid {
 public:
  NearGrid(const std::vector<Element>& elements, double radius) : elements_(elements) {
    Box all{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
            std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    std::vector<Box> boxes;
    boxes.reserve(elements.size());
    for (const Element& e : elements) {
      Box b = BoxOf(e);
      b = {b.x0 - radius, b.y0 - radius, b.x1 + radius, b.y1 + radius};
      all = {std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1), std::max(all.y1, b.y1)};
      boxes.push_back(b);
    }
    x0_ = all.x0;
    y0_ = all.y0;
    const double w = all.x1 - all.x0, h = all.y1 - all.y0;
    cell_ = std::max({radius, std::sqrt(w * h / static_cast<double>(elements.size() + 1)), w / 256, h / 256, 1e-6});
    nx_ = static_cast<int>(w / cell_) + 1;
    ny_ = static_cast<int>(h / cell_) + 1;
    cells_.assign(static_cast<size_t>(nx_) * static_cast<size_t>(ny_), {});
    for (size_t i = 0; i < boxes.size(); ++i) {
      const int ix0 = Col(boxes[i].x0), ix1 = Col(boxes[i].x1), iy0 = Row(boxes[i].y0), iy1 = Row(boxes[i].y1);
      for (int iy = iy0; iy <= iy1; ++iy)
        for (int ix = ix0; ix <= ix1; ++ix) cells_[Index(ix, iy)].push_back(static_cast<uint32_t>(i));
    }
  }

  // Whether any element lies closer to p than limit.
  bool Closer(Vec p, double limit) const {
    const int ix = Col(p.x), iy = Row(p.y);
    if (ix < 0 || iy < 0 || ix >= nx_ || iy >= ny_) return false;
    for (uint32_t i : cells_[Index(ix, iy)])
      if (DistanceTo(elements_[i], p) < limit) return true;
    return false;
  }

 private:
  int Col(double x) const { return std::clamp(static_cast<int>(std::floor((x - x0_) / cell_)), -1, nx_); }
  int Row(double y) const { return std::clamp(static_cast<int>(std::floor((y - y0_) / cell_)), -1, ny_); }
  size_t Index(int ix, int iy) const {
    return static_cast<size_t>(iy) * static_cast<size_t>(nx_) + static_cast<size_t>(std::clamp(ix, 0, nx_ - 1));
  }

  const std::vector<Element>& elements_;
  double x0_ = 0, y0_ = 0, cell_ = 1;
  int nx_ = 1, ny_ = 1;
  std::vector<std::vector<uint32_t>> cells_;
};

struct RawItem {
  Element e;
  bool join = false;  // a join arc round a corner
};

// The raw offset curve of the contour (see the top of the file).
std::vector<RawItem> RawCurve(const std::vector<Element>& contour, bool closed, double d) {
  const size_t n = contour.size();
  std::vector<Element> offs(n);
  std::vector<char> real(n, 0);
  for (size_t i = 0; i < n; ++i) {
    real[i] = OffsetElement(contour[i], d, offs[i]);
    if (!real[i]) offs[i] = LineElement(contour[i].a, contour[i].b);
  }
  // Trims at the corners: the parameter each element keeps from and to.
  std::vector<double> from(n, 0.0), to(n, 1.0);
  const size_t joins = closed ? n : n - 1;
  enum class Kind { kMeet, kArc, kTrim, kThrough };
  std::vector<Kind> kind(joins, Kind::kThrough);
  std::vector<Vec> trimPoint(joins);
  for (size_t j = 0; j < joins; ++j) {
    const size_t i = j, k = (j + 1) % n;
    const Vec p = offs[i].b, q = offs[k].a;
    if (real[i] && real[k] && Len(p - q) < kJoinGap) {
      kind[j] = Kind::kMeet;
      continue;
    }
    if (!real[i] || !real[k]) continue;
    const Vec ti = Tangent(contour[i], 1), tk = Tangent(contour[k], 0);
    const double cr = Cross(ti, tk);
    if (d * cr < 0 || (std::fabs(cr) < 1e-12 && Dot(ti, tk) < 0)) {
      kind[j] = Kind::kArc;
      continue;
    }
    // The crossing of the two offsets next to the corner.
    std::vector<Hit> hits;
    Crossings(offs[i], offs[k], hits);
    double best = std::numeric_limits<double>::max();
    for (const Hit& h : hits) {
      const double along = (1 - h.t) * Length(offs[i]) + h.u * Length(offs[k]);
      if (along < best) {
        best = along;
        kind[j] = Kind::kTrim;
        trimPoint[j] = h.p;
        to[i] = h.t;
        from[k] = h.u;
      }
    }
  }
  // A trim that leaves an element nothing (its two trims cross) is undone:
  // those corners are linked through the corner point instead.
  for (size_t i = 0; i < n; ++i) {
    if (from[i] < to[i] - 1e-12) continue;
    const size_t before = i > 0 ? i - 1 : (closed ? n - 1 : joins);
    if (before < joins && kind[before] == Kind::kTrim) {
      kind[before] = Kind::kThrough;
      to[before] = 1;
      from[i] = 0;
    }
    if (i < joins && kind[i] == Kind::kTrim) {
      kind[i] = Kind::kThrough;
      to[i] = 1;
      from[(i + 1) % n] = 0;
    }
  }
  // Start and end point of each element after the trims.
  std::vector<Vec> startAt(n), endAt(n);
  for (size_t i = 0; i < n; ++i) {
    startAt[i] = from[i] == 0 ? offs[i].a : PointAt(offs[i], from[i]);
    endAt[i] = to[i] == 1 ? offs[i].b : PointAt(offs[i], to[i]);
  }
  for (size_t j = 0; j < joins; ++j) {
    const size_t k = (j + 1) % n;
    if (kind[j] == Kind::kMeet) startAt[k] = endAt[j];
    if (kind[j] == Kind::kTrim) startAt[k] = endAt[j] = trimPoint[j];
  }
  std::vector<RawItem> raw;
  raw.reserve(2 * n + 2);
  auto line = [&](Vec a, Vec b) {
    if (Len(b - a) > 0) raw.push_back({LineElement(a, b), false});
  };
  for (size_t i = 0; i < n; ++i) {
    raw.push_back({Sub(offs[i], from[i], to[i], startAt[i], endAt[i]), false});
    if (i >= joins) break;
    const size_t k = (i + 1) % n;
    const Vec v = contour[i].b;
    if (kind[i] == Kind::kArc) {
      const double a0 = std::atan2(endAt[i].y - v.y, endAt[i].x - v.x);
      double sweep = std::atan2(startAt[k].y - v.y, startAt[k].x - v.x) - a0;
      // Clockwise round the corner for a tool on the left, else counter-clockwise.
      if (d > 0) { while (sweep >= 0) sweep -= kTwoPi; }
      else { while (sweep <= 0) sweep += kTwoPi; }
      Element arc;
      arc.arc = true;
      arc.a = endAt[i];
      arc.b = startAt[k];
      arc.c = v;
      arc.radius = std::fabs(d);
      arc.startAngle = a0;
      arc.sweep = sweep;
      raw.push_back({arc, true});
    } else if (kind[i] == Kind::kThrough) {
      line(endAt[i], v);
      line(v, startAt[k]);
    }
  }
  return raw;
}

struct Piece {
  size_t item;
  double t0, t1;
  Vec a, b;
};

// Quantised end points for chaining.
struct PointIndex {
  std::unordered_map<int64_t, std::vector<size_t>> cells;
  static int64_t Key(int64_t ix, int64_t iy) { return ix * 73856093 ^ iy * 19349663; }
  static int64_t Q(double v) { return static_cast<int64_t>(std::floor(v / (4 * kChainTolerance))); }
  void Add(Vec p, size_t i) { cells[Key(Q(p.x), Q(p.y))].push_back(i); }
  template <typename F>
  void Near(Vec p, F&& f) const {
    const int64_t ix = Q(p.x), iy = Q(p.y);
    for (int64_t dy = -1; dy <= 1; ++dy)
      for (int64_t dx = -1; dx <= 1; ++dx) {
        auto it = cells.find(Key(ix + dx, iy + dy));
        if (it == cells.end()) continue;
        for (size_t i : it->second) f(i);
      }
  }
};

void EmitSegment(const Element& e, bool joinArc, std::vector<ClearingExchangeRecord>& out) {
  auto rec = [&](int32_t kind, Vec p, Vec c) {
    ClearingExchangeRecord r;
    r.kind = kind;
    r.x = p.x;
    r.y = p.y;
    r.cx = c.x;
    r.cy = c.y;
    out.push_back(r);
  };
  if (!e.arc || (joinArc && e.radius * (1 - std::cos(e.sweep / 2)) < kJoinAsLine)) {
    rec(1, e.b, {0, 0});
    return;
  }
  // Arcs of more than half a turn in two records, so no record starts and
  // ends at one point.
  const int parts = std::fabs(e.sweep) > M_PI + 1e-9 ? 2 : 1;
  for (int k = 1; k <= parts; ++k)
    rec(e.sweep < 0 ? 2 : 3, k == parts ? e.b : PointAt(e, 0.5), e.c);
}

}  // namespace

Element LineElement(Vec a, Vec b) {
  Element e;
  e.a = a;
  e.b = b;
  return e;
}

Element ArcElement(Vec a, Vec b, Vec c, bool cw) {
  Element e;
  e.arc = true;
  e.a = a;
  e.c = c;
  e.radius = Len(a - c);
  e.startAngle = std::atan2(a.y - c.y, a.x - c.x);
  const double end = std::atan2(b.y - c.y, b.x - c.x);
  double sweep = cw ? e.startAngle - end : end - e.startAngle;
  while (sweep <= 1e-12) sweep += kTwoPi;
  e.sweep = cw ? -sweep : sweep;
  e.b = Polar(c, e.radius, e.startAngle + e.sweep);
  if (std::fabs(e.sweep) >= kTwoPi - 1e-12) e.b = a;
  return e;
}

void EmitElements(const std::vector<Element>& contour, std::vector<ClearingExchangeRecord>& out) {
  if (contour.empty()) return;
  ClearingExchangeRecord start;
  start.kind = 0;
  start.x = contour[0].a.x;
  start.y = contour[0].a.y;
  out.push_back(start);
  for (const Element& e : contour) EmitSegment(e, false, out);
}

OffsetOutcome ExactOffset(const std::vector<Element>& contour, bool closed, double distance,
                          std::vector<ClearingExchangeRecord>& out) {
  if (contour.empty()) return OffsetOutcome::kNothingLeft;
  const double r = std::fabs(distance);
  const std::vector<RawItem> raw = RawCurve(contour, closed, distance);
  const size_t m = raw.size();

  // Every crossing of two raw items, as split parameters on both.
  std::vector<std::vector<std::pair<double, Vec>>> splits(m);
  std::vector<Box> boxes(m);
  std::vector<size_t> order(m);
  for (size_t i = 0; i < m; ++i) {
    boxes[i] = BoxOf(raw[i].e);
    order[i] = i;
  }
  std::sort(order.begin(), order.end(), [&](size_t p, size_t q) { return boxes[p].x0 < boxes[q].x0; });
  constexpr double kPad = 1e-9;
  // A contour whose offset crosses itself many times over per element (a
  // noisy digitised one, against a large tool) is left to Clipper, whose
  // union copes with that in far less time.
  const size_t kMostCrossings = 8 * m + 10000;
  size_t crossings = 0;
  std::vector<Hit> hits;
  for (size_t oi = 0; oi < m; ++oi) {
    const size_t i = order[oi];
    for (size_t oj = oi + 1; oj < m && boxes[order[oj]].x0 <= boxes[i].x1 + kPad; ++oj) {
      const size_t j = order[oj];
      if (boxes[j].y0 > boxes[i].y1 + kPad || boxes[j].y1 < boxes[i].y0 - kPad) continue;
      hits.clear();
      Crossings(raw[i].e, raw[j].e, hits);
      for (const Hit& h : hits) {
        // Neighbours share an end, which is no crossing.
        const bool iThenJ = j == i + 1 || (closed && i == m - 1 && j == 0);
        const bool jThenI = i == j + 1 || (closed && j == m - 1 && i == 0);
        if (iThenJ && Len(h.p - raw[i].e.b) < kShortest) continue;
        if (jThenI && Len(h.p - raw[j].e.b) < kShortest) continue;
        splits[i].push_back({h.t, h.p});
        splits[j].push_back({h.u, h.p});
        if (++crossings > kMostCrossings) return OffsetOutcome::kFailed;
      }
    }
  }

  // The pieces between the crossings that keep the radius from the contour.
  const NearGrid near(contour, r);
  std::vector<Piece> kept;
  for (size_t i = 0; i < m; ++i) {
    const Element& e = raw[i].e;
    auto& s = splits[i];
    std::sort(s.begin(), s.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
    double t0 = 0;
    Vec a = e.a;
    const double len = Length(e);
    for (size_t k = 0; k <= s.size(); ++k) {
      const double t1 = k < s.size() ? s[k].first : 1.0;
      const Vec b = k < s.size() ? s[k].second : e.b;
      if ((t1 - t0) * len < kShortest) continue;
      if (!near.Closer(PointAt(e, (t0 + t1) / 2), r - kKeepTolerance)) kept.push_back({i, t0, t1, a, b});
      t0 = t1;
      a = b;
    }
  }
  if (kept.empty()) return OffsetOutcome::kNothingLeft;

  // Chain the pieces: each to the one starting where it ends, the next one
  // along the raw curve when it does.
  const size_t np = kept.size();
  PointIndex starts;
  for (size_t p = 0; p < np; ++p) starts.Add(kept[p].a, p);
  std::vector<size_t> next(np, np);
  std::vector<char> hasPrev(np, 0);
  for (size_t p = 0; p < np; ++p) {
    const size_t seq = p + 1 < np ? p + 1 : (closed ? 0 : np);
    if (seq < np && !hasPrev[seq] && Len(kept[seq].a - kept[p].b) < kChainTolerance) {
      next[p] = seq;
    } else {
      double best = kChainTolerance;
      starts.Near(kept[p].b, [&](size_t q) {
        const double dq = Len(kept[q].a - kept[p].b);
        if (!hasPrev[q] && dq < best) {
          best = dq;
          next[p] = q;
        }
      });
    }
    if (next[p] < np) hasPrev[next[p]] = 1;
  }
  // Open chains start where no piece leads in; what is left are loops.
  std::vector<std::vector<size_t>> chains;
  std::vector<char> visited(np, 0);
  auto walk = [&](size_t p) {
    std::vector<size_t> chain;
    while (p < np && !visited[p]) {
      visited[p] = 1;
      chain.push_back(p);
      p = next[p];
    }
    chains.push_back(std::move(chain));
  };
  // A closed contour's pieces must all close up into loops.
  if (closed)
    for (size_t p = 0; p < np; ++p)
      if (!hasPrev[p] || next[p] == np) return OffsetOutcome::kFailed;
  for (size_t p = 0; p < np; ++p)
    if (!hasPrev[p]) walk(p);
  for (size_t p = 0; p < np; ++p)
    if (!visited[p]) walk(p);
  std::sort(chains.begin(), chains.end(), [](const auto& x, const auto& y) { return x.front() < y.front(); });

  for (const std::vector<size_t>& chain : chains) {
    ClearingExchangeRecord start;
    start.kind = 0;
    start.x = kept[chain.front()].a.x;
    start.y = kept[chain.front()].a.y;
    const size_t first = out.size();
    out.push_back(start);
    for (size_t k = 0; k < chain.size(); ++k) {
      // Pieces of one raw item that follow each other are written as one.
      Piece p = kept[chain[k]];
      while (k + 1 < chain.size() && kept[chain[k + 1]].item == p.item && kept[chain[k + 1]].t0 == p.t1) {
        p.t1 = kept[chain[k + 1]].t1;
        p.b = kept[chain[k + 1]].b;
        ++k;
      }
      const Element e = Sub(raw[p.item].e, p.t0, p.t1, p.a, p.b);
      if (Length(e) >= kShortest) EmitSegment(e, raw[p.item].join, out);
    }
    if (out.size() == first + 1) {
      out.pop_back();
      continue;
    }
    if (closed) {
      out.back().x = start.x;
      out.back().y = start.y;
    }
  }
  return OffsetOutcome::kDone;
}

}  // namespace pocketlib::detail

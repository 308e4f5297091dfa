// Scan lines of a hatch. Crossing points are computed in double and rounded
// half to even; which side of the line a vertex lies on is decided exactly on
// the integer coordinates.
#include "shapes/hatch/hatch_scan_lines.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/stores/store_state.h"
#include "files/state.h"
#include "shapes/new_elements.h"
#include "shapes/state.h"
#include "startup/state.h"

namespace {

int32_t Round(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// The scan line as the crossing routines see it.
struct ScanLine {
  int32_t x1, y1, x2, y2;
  bool vertical, horizontal;
  double mt, bt;  // slope and intercept of a line that is neither

  ScanLine(int32_t ax, int32_t ay, int32_t bx, int32_t by)
      : x1(ax), y1(ay), x2(bx), y2(by), vertical(ax == bx), horizontal(ay == by), mt(0), bt(0) {
    if (!vertical) {
      mt = static_cast<double>(y2 - y1) / static_cast<double>(x2 - x1);
      bt = y1 - x1 * mt;
    }
  }
  // 1 on the left of the line's direction, -1 on the right, 0 on it; exact.
  int Side(int64_t px, int64_t py) const {
    const int64_t c = (int64_t{x2} - x1) * (py - y1) - (int64_t{y2} - y1) * (px - x1);
    return c > 0 ? 1 : (c < 0 ? -1 : 0);
  }
  double SideOf(double px, double py) const {
    return (static_cast<double>(x2) - x1) * (py - y1) - (static_cast<double>(y2) - y1) * (px - x1);
  }
};

// The crossing of a segment whose ends lie strictly on opposite sides.
HatchCrossing ProperSegmentCrossing(const ScanLine& l, const HatchSegment& s) {
  int32_t x = 0, y = 0;
  if (s.sx == s.ex) {
    x = s.sx;
    y = Round((static_cast<double>(s.sx) - l.x1) * l.mt) + l.y1;
  } else {
    const double ms = static_cast<double>(s.ey - s.sy) / static_cast<double>(s.ex - s.sx);
    if (l.vertical) {
      x = l.x1;
      y = Round((static_cast<double>(l.x1) - s.sx) * ms) + s.sy;
    } else {
      const double bs = s.sy - s.sx * ms;
      const double u = (l.bt - bs) / (ms - l.mt);
      x = Round(u);
      y = Round(ms * u + bs);
    }
  }
  // Rounding may put the point one unit beyond the segment; the crossing is
  // there for certain, so it is kept on the segment.
  x = std::clamp(x, std::min(s.sx, s.ex), std::max(s.sx, s.ex));
  y = std::clamp(y, std::min(s.sy, s.ey), std::max(s.sy, s.ey));
  return {x, y};
}

// The two points where the line meets the full circle; false when it misses.
bool CircleCrossings(const ScanLine& l, const HatchSegment& s, HatchCrossing& a, HatchCrossing& b) {
  const double cx = s.cx, cy = s.cy;
  const double r2 = (s.sx - cx) * (s.sx - cx) + (s.sy - cy) * (s.sy - cy);
  if (l.vertical) {
    const double t = l.x1 - cx, d = r2 - t * t;
    if (d < 0) return false;
    a = {l.x1, Round(cy + std::sqrt(d))};
    b = {l.x1, Round(cy - std::sqrt(d))};
    return true;
  }
  if (l.horizontal) {
    const double t = l.y1 - cy, d = r2 - t * t;
    if (d < 0) return false;
    a = {Round(cx + std::sqrt(d)), l.y1};
    b = {Round(cx - std::sqrt(d)), l.y1};
    return true;
  }
  // In coordinates about the centre, so large drawings keep their precision.
  const double b0 = l.bt - cy + l.mt * cx;  // intercept about the centre
  const double k = 1 + l.mt * l.mt;
  const double xm = -l.mt * b0 / k;
  const double d = xm * xm - (b0 * b0 - r2) / k;
  if (d < 0) return false;
  const int32_t xa = Round(cx + xm + std::sqrt(d)), xb = Round(cx + xm - std::sqrt(d));
  a = {xa, Round(xa * l.mt + l.bt)};
  b = {xb, Round(xb * l.mt + l.bt)};
  return true;
}

bool OnArc(const HatchSegment& s, const HatchCrossing& p) {
  const int16_t side = SideOfChord(s.sx, s.sy, s.ex, s.ey, p.x, p.y);
  return s.kind == HatchSegmentKind::kClockwiseArc ? side >= 0 : side <= 0;
}

// Which side of the line the arc lies on just beside its end point (fromStart:
// the start point); an arc tangent to the line there lies on its centre's side.
int ArcSideNearEnd(const ScanLine& l, const HatchSegment& s, bool fromStart) {
  const double pi = std::numbers::pi;
  const double as = std::atan2(static_cast<double>(s.sy) - s.cy, static_cast<double>(s.sx) - s.cx);
  const double ae = std::atan2(static_cast<double>(s.ey) - s.cy, static_cast<double>(s.ex) - s.cx);
  const bool ccw = s.kind == HatchSegmentKind::kCounterClockwiseArc;
  double sweep = ccw ? ae - as : as - ae;
  while (sweep <= 0) sweep += 2 * pi;
  const double step = std::min(sweep / 2, 1e-3);
  const double start = fromStart ? as : ae;
  const double dir = (ccw == fromStart) ? 1.0 : -1.0;
  const double r = std::hypot(static_cast<double>(s.sx) - s.cx, static_cast<double>(s.sy) - s.cy);
  const double qx = s.cx + r * std::cos(start + dir * step), qy = s.cy + r * std::sin(start + dir * step);
  const double side = l.SideOf(qx, qy);
  const double scale = std::hypot(static_cast<double>(l.x2) - l.x1, static_cast<double>(l.y2) - l.y1) * r * 1e-9;
  if (std::fabs(side) <= scale) return l.Side(s.cx, s.cy);
  return side > 0 ? 1 : -1;
}

void ArcCrossings(const ScanLine& l, const HatchSegment& s, std::vector<HatchCrossing>& out) {
  HatchCrossing a, b;
  std::vector<HatchCrossing> kept;
  if (CircleCrossings(l, s, a, b)) {
    if (OnArc(s, a)) kept.push_back(a);
    if (OnArc(s, b)) kept.push_back(b);
  }
  // An end point on the line is decided by where the arc goes from it.
  for (const bool fromStart : {true, false}) {
    const int32_t px = fromStart ? s.sx : s.ex, py = fromStart ? s.sy : s.ey;
    if (l.Side(px, py) != 0) continue;
    std::erase_if(kept, [&](const HatchCrossing& c) { return std::abs(c.x - px) <= 2 && std::abs(c.y - py) <= 2; });
    if (ArcSideNearEnd(l, s, fromStart) > 0) kept.push_back({px, py});
  }
  out.insert(out.end(), kept.begin(), kept.end());
}

void SegmentCrossings(const ScanLine& l, const HatchSegment& s, std::vector<HatchCrossing>& out) {
  const int ss = l.Side(s.sx, s.sy), se = l.Side(s.ex, s.ey);
  if (ss == 0 && se == 0) return;  // lying on the line: its neighbours count
  if (ss == 0) {
    if (se > 0) out.push_back({s.sx, s.sy});
    return;
  }
  if (se == 0) {
    if (ss > 0) out.push_back({s.ex, s.ey});
    return;
  }
  if (ss != se) out.push_back(ProperSegmentCrossing(l, s));
}

// Grid box of one axis: a multiple of d, centred on the box, one step to spare.
void GridRange(int32_t lo, int32_t hi, int32_t d, int64_t& first, int64_t& last) {
  const int64_t w = int64_t{hi} - lo;
  int64_t n = w / d + 1;
  if (w % d != 0) ++n;
  const int64_t wp = n * d;
  const int64_t c = static_cast<int64_t>(std::floor((static_cast<double>(lo) + hi) / 2));
  first = c - static_cast<int64_t>(std::floor(static_cast<double>(wp) / 2));
  last = first + wp;
}

}  // namespace

void HatchBox::Add(int32_t x, int32_t y) {
  xmin = std::min(xmin, x), ymin = std::min(ymin, y);
  xmax = std::max(xmax, x), ymax = std::max(ymax, y);
}

void HatchBox::AddCircle(int32_t x, int32_t y, int32_t r) {
  Add(x - r, y - r);
  Add(x + r, y + r);
}

int16_t SideOfChord(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t px, int32_t py) {
  const int64_t c = (int64_t{bx} - ax) * (int64_t{py} - ay) - (int64_t{by} - ay) * (int64_t{px} - ax);
  return static_cast<int16_t>(c > 0 ? 1 : (c < 0 ? -1 : 0));
}

int16_t CollectScanLineCrossings(const std::vector<HatchSegment>& segments, int32_t x1, int32_t y1, int32_t x2,
                                 int32_t y2, std::vector<HatchCrossing>& crossings) {
  const ScanLine line(x1, y1, x2, y2);
  crossings.clear();
  for (const HatchSegment& s : segments) {
    const auto b = static_cast<int32_t>(crossings.size());
    switch (s.kind) {
      case HatchSegmentKind::kStraight:
        if (b >= kMaxHatchCrossings - 1) return 34;
        SegmentCrossings(line, s, crossings);
        break;
      case HatchSegmentKind::kClockwiseArc:
      case HatchSegmentKind::kCounterClockwiseArc:
        if (b >= kMaxHatchCrossings - 2) return 34;
        ArcCrossings(line, s, crossings);
        break;
      case HatchSegmentKind::kCircle: {
        if (b >= kMaxHatchCrossings - 2) return 34;
        HatchCrossing a, c;
        if (CircleCrossings(line, s, a, c)) crossings.insert(crossings.end(), {a, c});
        break;
      }
    }
    if (static_cast<int32_t>(crossings.size()) > kMaxHatchCrossings - 1) return 34;
  }
  return 0;
}

void PairScanLineCrossings(std::vector<HatchCrossing> c, bool vertical, std::vector<HatchLine>& lines) {
  lines.clear();
  std::stable_sort(c.begin(), c.end(), [vertical](const HatchCrossing& a, const HatchCrossing& b) {
    return vertical ? a.y < b.y : a.x < b.x;
  });
  const auto same = [](const HatchCrossing& a, const HatchCrossing& b) { return a.x == b.x && a.y == b.y; };
  if (c.size() % 2 == 0) {
    for (size_t i = 0; i + 1 < c.size(); i += 2) {
      if (!same(c[i], c[i + 1])) lines.push_back({c[i].x, c[i].y, c[i + 1].x, c[i + 1].y});
    }
    return;
  }
  // An odd count: the whole stretch, cut at every distinct crossing.
  c.erase(std::unique(c.begin(), c.end(), same), c.end());
  for (size_t i = 0; i + 1 < c.size(); ++i) lines.push_back({c[i].x, c[i].y, c[i + 1].x, c[i + 1].y});
}

HatchOutcome GenerateHatchScanLines(const std::vector<HatchSegment>& segments, const HatchBox& box,
                                    const ElementRecord& base) {
  HatchOutcome outcome;
  const int32_t d = gHatchSpacing;
  if (d < kMinHatchSpacing || d > kMaxHatchSpacing) {
    outcome.badSpacing = true;
    return outcome;
  }
  int64_t x0 = 0, xe = 0, y0 = 0, ye = 0;
  GridRange(box.xmin, box.xmax, d, x0, xe);
  GridRange(box.ymin, box.ymax, d, y0, ye);
  const int16_t direction = gHatchDirection >= 1 && gHatchDirection <= 3 ? gHatchDirection : int16_t{0};
  const bool vertical = direction == 0;

  std::vector<HatchCrossing> crossings;
  std::vector<HatchLine> lines;
  // One scan line; false when the family must end.
  const auto hatch = [&](int64_t ax, int64_t ay, int64_t bx, int64_t by) {
    const int16_t layer = gHatchLayerChoice == 0 ? int16_t{9} : gCurrentLayer;
    const int16_t status = CollectScanLineCrossings(segments, static_cast<int32_t>(ax), static_cast<int32_t>(ay),
                                                    static_cast<int32_t>(bx), static_cast<int32_t>(by), crossings);
    if (status != 0) {
      outcome.status = status;
      outcome.crossingLimit = true;
      return false;
    }
    if (crossings.size() < 2) return true;
    PairScanLineCrossings(crossings, vertical, lines);
    for (const HatchLine& h : lines) {
      if (gElementStoreHasRoom == 0) {
        outcome.status = 34;
        return false;
      }
      ElementRecord r = ElementOnLayer(base, kElLine, layer);
      r.x1 = h.x1, r.y1 = h.y1, r.x2 = h.x2, r.y2 = h.y2;
      r.lineWidth = gCurrentLineWidth;
      r.linePattern = -1;
      int16_t err = 0;
      if (!AppendGeneratedElement(r, err)) {
        outcome.status = err;
        return false;
      }
      ++outcome.linesWritten;
    }
    return true;
  };

  switch (direction) {
    case 1:
      for (int64_t y = ye - d; y > y0; y -= d)
        if (!hatch(x0, y, xe, y)) return outcome;
      break;
    case 2:
    case 3: {
      // A walks along the top edge, then down the far side; B down the near
      // side, then along the bottom.
      const int64_t sign = direction == 2 ? 1 : -1;
      const int64_t nearX = direction == 2 ? x0 : xe, farX = direction == 2 ? xe : x0;
      int64_t ax = nearX, ay = ye, bx = nearX, by = ye;
      for (;;) {
        if ((farX - ax) * sign > 0)
          ax += sign * d;
        else
          ay -= d;
        if (by > y0)
          by -= d;
        else
          bx += sign * d;
        if (!((farX - bx) * sign > 0 && ay > y0)) break;
        if (!hatch(ax, ay, bx, by)) return outcome;
      }
      break;
    }
    default:
      for (int64_t x = x0 + d; x < xe; x += d)
        if (!hatch(x, ye, x, y0)) return outcome;
      break;
  }
  return outcome;
}

// Trimming a profile chain at its intersections after the sideways move.
#include "model3d/zonepaths/segment_trimming.h"

#include <cmath>
#include <cstdlib>

#include "core/geometry/outline_geometry.h"
#include "core/geometry/vector_angle.h"
#include "drawing/display/view_window.h"  // ArcCosSingle

namespace {

// Shifts a profile chain sideways by the tool radius, then cuts or bridges neighbouring pieces so
// that they run on from one another. ResolvePathSegmentIntersections expects empty slots between
// the pieces and fills them, while RemoveBackwardPathSegments expects a chain without gaps, so the
// chain has to be packed between the two. Pairs with an arc go from both into JoinPair, which
// picks the formula by the two kinds and writes one common point as the end of the first piece and
// the start of the second. The chain and last carry the whole state between the calls.
constexpr float kHalfPi = 1.570796f;

// Under the default rounding mode a tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t RoundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

bool IsSegment(const PathSegmentRecord& r) { return r.kind >= kSegLine && r.kind <= kSegArcCcw; }
bool IsArc(const PathSegmentRecord& r) { return r.kind == kSegArcCw || r.kind == kSegArcCcw; }

// The candidate to take of two, by their coordinate along the line.
bool TakeMinus(double minus, double plus, double start, double end, int16_t choice) {
  const double ms = std::fabs(minus - start), ps = std::fabs(plus - start);
  const double me = std::fabs(minus - end), pe = std::fabs(plus - end);
  // With -1 the distance to the line's end decides and the distance to its start breaks a tie; any
  // other choice swaps the two tests. A full tie takes minus, so the result is the same on every
  // run.
  if (choice == -1) {
    if (me != pe) return me < pe;
    if (ms != ps) return ms < ps;
    return true;
  }
  if (ms != ps) return ms < ps;
  if (me != pe) return me < pe;
  return true;
}

void SetEnd(PathSegmentRecord& r, int32_t x, int32_t y) { r.endX = x, r.endY = y; }
void SetStart(PathSegmentRecord& r, int32_t x, int32_t y) { r.startX = x, r.startY = y; }

// Joins a and b at their common point by their kinds; false when the pair
// has no rule (or no point, which leaves both as they are).
bool JoinPair(PathSegmentRecord& a, PathSegmentRecord& b, int16_t mode, int16_t lineArcChoice,
              int16_t arcLineChoice, bool& parallelDropped) {
  parallelDropped = false;
  int32_t x = 0, y = 0;
  if (a.kind == kSegLine && b.kind == kSegLine) {
    int16_t found = 0;
    IntersectLinesRounded(x, y, a.startX, a.startY, a.endX, a.endY, b.startX, b.startY, b.endX, b.endY, found);
    if (found != 0) {
      SetEnd(a, x, y);
      SetStart(b, x, y);
    } else {
      // Without a crossing point b takes over a's start and a is emptied, so b alone spans both
      // and the piece before a still finds its old joint.
      a.kind = kSegEmpty;
      SetStart(b, a.startX, a.startY);
      parallelDropped = true;
    }
    return true;
  }
  bool met = false;
  if (a.kind == kSegLine && IsArc(b)) met = IntersectLineArc(a, b, x, y, lineArcChoice);
  else if (IsArc(a) && b.kind == kSegLine) met = IntersectLineArc(b, a, x, y, arcLineChoice);
  else if (IsArc(a) && IsArc(b)) met = IntersectArcArc(mode, a, b, x, y);
  else return false;
  if (met) {
    SetEnd(a, x, y);
    SetStart(b, x, y);
  }
  return true;
}

}  // namespace

float ArcSinSingle(float x) {
  // At exactly 1 the root below is zero, so the quotient is never formed there.
  if (x == 1.0f) return kHalfPi;
  const double xd = x;
  return static_cast<float>(std::atan(xd / std::sqrt(1.0 - xd * xd)));
}

bool IntersectLineArc(const PathSegmentRecord& line, const PathSegmentRecord& arc, int32_t& x, int32_t& y,
                      int16_t choice) {
  // Double precision throughout: the squares of drawing coordinates lose
  // whole units in single precision.
  const double x1 = line.startX, y1 = line.startY, x2 = line.endX, y2 = line.endY;
  const double cx = arc.centreX, cy = arc.centreY;
  const double r2 = (arc.startX - cx) * (arc.startX - cx) + (arc.startY - cy) * (arc.startY - cy);
  // This branch also takes a line of zero length, which keeps the slope's division below away from
  // zero. Both candidates are rounded before they are compared, so the choice is made between the
  // points that can be returned.
  if (line.startX == line.endX) {
    const double d = r2 - (x1 - cx) * (x1 - cx);
    if (d >= 0) {
      const double minus = RoundEven(cy - std::sqrt(d)), plus = RoundEven(cy + std::sqrt(d));
      x = line.startX;
      y = static_cast<int32_t>(TakeMinus(minus, plus, y1, y2, choice) ? minus : plus);
      return true;
    }
  } else if (line.startY == line.endY) {
    const double d = r2 - (y1 - cy) * (y1 - cy);
    if (d >= 0) {
      const double minus = RoundEven(cx - std::sqrt(d)), plus = RoundEven(cx + std::sqrt(d));
      x = static_cast<int32_t>(TakeMinus(minus, plus, x1, x2, choice) ? minus : plus);
      y = line.startY;
      return true;
    }
  } else {
    // The line y = k * x + b put into the circle gives a quadratic with the roots f - sqrt(g - h)
    // and f + sqrt(g - h). For a line (0, 0) to (10, 10) and a circle of radius 10 about (10, 0),
    // f is 5, g is 25 and h is 0, so x is 0 or 10: choice -1 returns (10, 10), choice 0 returns
    // (0, 0). Neither root is limited to the line's own extent.
    const double k = (y2 - y1) / (x2 - x1), b = y1 - x1 * k, bb = k * k + 1;
    const double f = -((b - cy) * k - cx) / bb;
    const double g = f * f, h = (b * b + cx * cx - r2 + cy * (cy - 2 * b)) / bb;
    if (g >= h) {
      const double minus = RoundEven(f - std::sqrt(g - h)), plus = RoundEven(f + std::sqrt(g - h));
      const double xs = TakeMinus(minus, plus, x1, x2, choice) ? minus : plus;
      x = static_cast<int32_t>(xs);
      y = RoundEven(xs * k + b);
      return true;
    }
  }
  // The line misses the circle: the tangent point from the line's start.
  // A start inside the circle has no tangent, and nothing is changed.
  const double ds = (x1 - cx) * (x1 - cx) + (y1 - cy) * (y1 - cy);
  if (!(ds > r2)) return false;
  PickNearerPointAtDistance(x, y, arc.centreX, arc.centreY, arc.startX - arc.centreX, arc.startY - arc.centreY,
                            line.endX, line.endY, line.startX, line.startY);
  return true;
}

bool IntersectArcArc(int16_t mode, const PathSegmentRecord& a, const PathSegmentRecord& b, int32_t& x, int32_t& y) {
  if (!IsArc(a) || !IsArc(b)) return false;
  auto sq = [](int64_t v) { return static_cast<double>(v * v); };
  // The radii and the distance are rounded to whole units first; the 64-bit type keeps their
  // squares from overflowing in the cosine below.
  const int64_t rA = std::llabs(RoundEven(std::sqrt(sq(a.startX - a.centreX) + sq(a.startY - a.centreY))));
  const int64_t rB = std::llabs(RoundEven(std::sqrt(sq(b.startX - b.centreX) + sq(b.startY - b.centreY))));
  const int64_t dx = std::llabs(static_cast<int64_t>(b.centreX) - a.centreX);
  const int64_t dy = std::llabs(static_cast<int64_t>(b.centreY) - a.centreY);
  const int64_t d = RoundEven(std::sqrt(sq(dx) + sq(dy)));
  if (d == 0 || rA == 0) return false;  // one centre: no line of centres to place the point on
  // The law of cosines gives the angle at a's centre between the line of centres and the common
  // point. With radii of 50 and centres (0, 0) and (60, 0) the cosine is 3600 / 6000 = 0.6 and
  // beta is 0, so xo is 30 and yo is 40; in mode 1 an a of kind kSegArcCw gives (30, 40).
  const float alpha = ArcCosSingle(static_cast<float>(static_cast<double>(rA * rA + d * d - rB * rB) /
                                                      (2.0 * static_cast<double>(rA) * static_cast<double>(d))));
  const float s = static_cast<float>(static_cast<double>(dy) / static_cast<double>(d));
  const int32_t acx = a.centreX, acy = a.centreY, bcx = b.centreX, bcy = b.centreY;
  bool useAsin = true, cosFirst = false;
  if (dy < dx) {
    cosFirst = true;
  } else if (mode == 1) {
    useAsin = !((acy < bcy && acx < bcx) || (acy > bcy && acx > bcx));
  } else {
    useAsin = acy > bcy && acx > bcx;
  }
  const float beta = useAsin ? ArcSinSingle(s) : ArcCosSingle(s);
  float theta = alpha + beta;
  if (theta > kHalfPi) theta -= kHalfPi;
  const double r = static_cast<double>(rA);
  const double c = std::cos(static_cast<double>(theta)), sn = std::sin(static_cast<double>(theta));
  const int32_t xo = RoundEven(r * (cosFirst ? c : sn));
  const int32_t yo = RoundEven(r * (cosFirst ? sn : c));
  if (mode == 1) {
    x = a.kind == kSegArcCw ? acx + xo : acx - xo;
    y = a.kind == kSegArcCw ? acy + yo : acy - yo;
  } else {
    x = a.kind == kSegArcCw ? acx + xo : acx - xo;
    y = a.kind == kSegArcCw ? acy - yo : acy + yo;
  }
  return true;
}

void ResolvePathSegmentIntersections(SegmentChain& chain, int32_t& last, int16_t mode, int32_t firstX,
                                     int32_t firstY, int32_t lastX, int32_t lastY, int32_t radius) {
  if (last < 1 || last >= static_cast<int32_t>(chain.size())) return;
  const bool up = mode == 1;
  const int32_t r = radius;
  // Pass 1: every piece moves sideways by the tool radius.
  for (int32_t i = 1; i <= last - 1; ++i) {
    PathSegmentRecord& s = chain[static_cast<size_t>(i)];
    if (s.kind == kSegLine) {
      // Lines are first turned to run with the chain, because the rising test below reads start
      // and end in that order.
      if (up ? s.endX < s.startX : s.startX < s.endX) {
        std::swap(s.startX, s.endX);
        std::swap(s.startY, s.endY);
      }
      // Level lines grow by the radius at both ends, while flanks move away from the side they
      // climb. In mode 1 with radius 5, (0, 0)-(10, 10) becomes (-5, 0)-(5, 10) and the level line
      // (10, 10)-(20, 10) becomes (5, 10)-(25, 10), so the two still touch.
      if (s.startY == s.endY) {
        s.startX += up ? -r : r;
        s.endX += up ? r : -r;
      } else {
        const bool rising = s.startY < s.endY;
        const int32_t dx = up ? (rising ? -r : r) : (rising ? r : -r);
        s.startX += dx;
        s.endX += dx;
      }
    } else if (s.kind > kSegLine) {
      // Only an arc lying wholly to one side of its centre moves, and its centre moves along to
      // keep the radius. An arc that spans its centre stays where it is.
      const bool beside = up ? (s.centreX <= s.startX || s.endX <= s.centreX)
                             : (s.startX <= s.centreX || s.centreX <= s.endX);
      if (beside) {
        const bool rising = s.startY < s.endY;
        const int32_t dx = up ? (rising ? -r : r) : (rising ? r : -r);
        s.startX += dx;
        s.centreX += dx;
        s.endX += dx;
      }
    }
  }
  // Pass 2: neighbours joined, gaps bridged in the slot between them.
  for (int32_t i = 1; i <= last - 3;) {
    PathSegmentRecord& a = chain[static_cast<size_t>(i)];
    PathSegmentRecord& b = chain[static_cast<size_t>(i + 2)];
    if (!IsSegment(a) || !IsSegment(b)) {
      ++i;
      continue;
    }
    // A gap is closed by a straight line in the slot i + 1. Pieces meeting at the same x need
    // neither a bridge nor a cut and fall through to the single step at the end.
    if (up ? a.endX < b.startX : b.startX < a.endX) {
      chain[static_cast<size_t>(i + 1)] = MakePathSegment(kSegLine, a.endX, a.endY, b.startX, b.startY);
      i += 2;
      continue;
    }
    if (up ? b.startX < a.endX : a.endX < b.startX) {
      bool dropped = false;
      // In mode 1 a line before an arc takes the point nearer to the line's start, and a line
      // after an arc the point nearer to its end; other modes swap the two. For lines, (5,
      // 10)-(15, 0) and (5, 0)-(35, 0) are both cut at (15, 0).
      if (JoinPair(a, b, mode, up ? 0 : -1, up ? -1 : 0, dropped)) {
        i += 2;
        continue;
      }
    }
    ++i;
  }
  const PathSegmentRecord& first = chain[1];
  if (up ? firstX < first.startX : first.startX < firstX)
    chain[0] = MakePathSegment(kSegLine, firstX, firstY, first.startX, first.startY);
  if (last >= 2) {
    // With three segments last is 7: they sit at 1, 3 and 5, the lead-out goes to 6, and last then
    // becomes 6.
    const PathSegmentRecord& tail = chain[static_cast<size_t>(last - 2)];
    if (up ? tail.endX < lastX : lastX < tail.endX)
      chain[static_cast<size_t>(last - 1)] = MakePathSegment(kSegLine, tail.endX, tail.endY, lastX, lastY);
  }
  --last;
}

void RemoveBackwardPathSegments(SegmentChain& chain, int32_t& last, int16_t mode) {
  if (last >= static_cast<int32_t>(chain.size())) last = static_cast<int32_t>(chain.size()) - 1;
  const bool up = mode == 1;
  int32_t count = 0;
  for (int32_t i = 0; i <= last; ++i) {
    PathSegmentRecord& s = chain[static_cast<size_t>(i)];
    // Upright pieces have equal x and are kept.
    if (up ? s.endX < s.startX : s.startX < s.endX) {
      s.kind = kSegEmpty;
      ++count;
    }
  }
  bool ran = false;
  int32_t from = 0;
  while (count > 0) {
    int32_t f = from;
    while (f <= last && chain[static_cast<size_t>(f)].kind != kSegEmpty) ++f;
    // The widening below can run over marked pieces beyond the run without taking them off count,
    // so reaching the chain's end must stop the loop too.
    if (f > last) break;
    int32_t g = f;
    while (g + 1 <= last && chain[static_cast<size_t>(g + 1)].kind == kSegEmpty) ++g;
    ran = true;
    count -= g - f + 1;
    int32_t a = f - 1, b = g + 1;
    while (a >= 0 && b <= last) {
      PathSegmentRecord& ra = chain[static_cast<size_t>(a)];
      PathSegmentRecord& rb = chain[static_cast<size_t>(b)];
      // When b ends behind a's start, nothing of either is usable. In mode 1, with a from x 20 to
      // 30 and b from 12 to 18, both are emptied and the next pair outwards is tried. Equal x
      // empties both as well, but ends the widening.
      if (up ? rb.endX < ra.startX : ra.startX < rb.endX) {
        ra.kind = rb.kind = kSegEmpty;
        --a, ++b;
      } else if (rb.endX == ra.startX) {
        ra.kind = rb.kind = kSegEmpty;
        --a, ++b;
        break;
      } else {
        break;
      }
    }
    // A run that reaches either end of the chain has no pair left to join.
    if (a >= 0 && b <= last) {
      PathSegmentRecord& ra = chain[static_cast<size_t>(a)];
      PathSegmentRecord& rb = chain[static_cast<size_t>(b)];
      if (ra.kind == kSegLine && rb.kind == kSegLine) {
        int32_t x = 0, y = 0;
        int16_t found = 0;
        IntersectLinesRounded(x, y, ra.startX, ra.startY, ra.endX, ra.endY, rb.startX, rb.startY, rb.endX, rb.endY,
                              found);
        if (found == 0) {
          ra.kind = kSegEmpty;
          SetStart(rb, ra.startX, ra.startY);
        } else if (up && (x < ra.startX || x > rb.endX)) {
          // The meeting point lies outside both: step down at a's end.
          chain[static_cast<size_t>(a + 1)] = MakePathSegment(kSegLine, ra.endX, ra.endY, ra.endX, rb.startY);
          rb.startX = ra.endX;
        } else {
          SetEnd(ra, x, y);
          SetStart(rb, x, y);
        }
      } else {
        bool dropped = false;
        JoinPair(ra, rb, mode, 0, -1, dropped);
      }
    }
    // The scan resumes at b, which may be the left neighbour of the next run.
    from = b;
  }
  if (ran) last = CompactPathSegments(chain, last);
}

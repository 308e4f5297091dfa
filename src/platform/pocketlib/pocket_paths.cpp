// Pocket clearing (TCA) and contour following (TCD) on Clipper, at 1/100 mm.
//
// Contour-parallel clearing: the contours are united even-odd into the region
// to clear; offsetting it by minus the tool radius gives the region the tool
// centre may reach, and offsetting that again by minus the step until nothing
// is left gives the loops (an erosion of an erosion is the erosion by the sum,
// so each level is offset from the one before, which has fewer points). The
// levels form a tree: a loop splits when the pocket narrows. Each branch is
// cut inside-out (its innermost loop first), each loop started at its point
// nearest the end of the one before, so the tool leaves the middle of the
// pocket last at its wall.
//
// Angle-parallel clearing: the reachable region is turned by minus the angle,
// cut by lines one step apart, the pieces linked in zig-zag where the link is
// short and stays inside the region, and one pass runs round the region's
// edges at the end to clear what the lines leave at the walls.
//
// Contour following: exact offsets of the lines and arcs (exact_offset.cpp).
// Should their pieces not close up, a closed contour is offset by Clipper
// instead, to the side asked for, and an open one by Clipper's butt-ended
// outline, of which the side asked for is kept.
//
// Results are thinned within half a unit and runs of points on one circle are
// written as arcs, which keeps the record counts small.
#include "platform/pocketlib/pocket_paths.h"

#include "platform/pocketlib/region_offset.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pocketlib::detail {
namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

double Dist2(const IntPoint& a, const IntPoint& b) {
  const double dx = static_cast<double>(a.X - b.X), dy = static_cast<double>(a.Y - b.Y);
  return dx * dx + dy * dy;
}

ClearingExchangeRecord Rec(int32_t kind, double x, double y, double cx = 0, double cy = 0) {
  ClearingExchangeRecord r;
  r.kind = kind;
  r.x = x / kUnitsPerMm;
  r.y = y / kUnitsPerMm;
  r.cx = cx / kUnitsPerMm;
  r.cy = cy / kUnitsPerMm;
  return r;
}

// Douglas-Peucker over the open polyline pts, ends kept.
Path Thin(const Path& pts, double tol) {
  const size_t n = pts.size();
  if (n < 3) return pts;
  std::vector<char> keep(n, 0);
  keep[0] = keep[n - 1] = 1;
  std::vector<std::pair<size_t, size_t>> stack{{0, n - 1}};
  const double tol2 = tol * tol;
  while (!stack.empty()) {
    auto [a, b] = stack.back();
    stack.pop_back();
    if (b <= a + 1) continue;
    const double ax = static_cast<double>(pts[a].X), ay = static_cast<double>(pts[a].Y);
    const double dx = static_cast<double>(pts[b].X) - ax, dy = static_cast<double>(pts[b].Y) - ay;
    const double len2 = dx * dx + dy * dy;
    double best = -1;
    size_t at = a;
    for (size_t i = a + 1; i < b; ++i) {
      const double px = static_cast<double>(pts[i].X) - ax, py = static_cast<double>(pts[i].Y) - ay;
      double d2;
      if (len2 == 0) d2 = px * px + py * py;
      else {
        const double t = std::clamp((px * dx + py * dy) / len2, 0.0, 1.0);
        const double qx = px - t * dx, qy = py - t * dy;
        d2 = qx * qx + qy * qy;
      }
      if (d2 > best) { best = d2; at = i; }
    }
    if (best > tol2) {
      keep[at] = 1;
      stack.push_back({a, at});
      stack.push_back({at, b});
    }
  }
  Path out;
  for (size_t i = 0; i < n; ++i) if (keep[i]) out.push_back(pts[i]);
  return out;
}

bool Circle(const IntPoint& a, const IntPoint& b, const IntPoint& c, double& cx, double& cy, double& r) {
  const double ax = static_cast<double>(a.X), ay = static_cast<double>(a.Y);
  const double bx = static_cast<double>(b.X) - ax, by = static_cast<double>(b.Y) - ay;
  const double qx = static_cast<double>(c.X) - ax, qy = static_cast<double>(c.Y) - ay;
  const double d = 2 * (bx * qy - by * qx);
  if (std::fabs(d) < 1e-9) return false;
  const double b2 = bx * bx + by * by, q2 = qx * qx + qy * qy;
  const double ux = (qy * b2 - by * q2) / d, uy = (bx * q2 - qx * b2) / d;
  cx = ax + ux;
  cy = ay + uy;
  r = std::hypot(ux, uy);
  return r < 1e7;
}

// Whether pts[i..j] lie on one circle within tol, turning one way by less
// than a full turn; gives the centre and the sense.
bool FitsArc(const Path& pts, size_t i, size_t j, double tol, double& cx, double& cy, bool& cw) {
  double r = 0;
  if (!Circle(pts[i], pts[(i + j) / 2], pts[j], cx, cy, r)) return false;
  double total = 0;
  double prev = std::atan2(static_cast<double>(pts[i].Y) - cy, static_cast<double>(pts[i].X) - cx);
  int sense = 0;
  for (size_t k = i + 1; k <= j; ++k) {
    const double px = static_cast<double>(pts[k].X) - cx, py = static_cast<double>(pts[k].Y) - cy;
    if (std::fabs(std::hypot(px, py) - r) > tol) return false;
    // The chord must stay near the circle too, or a polygon's corners on
    // their circumcircle would pass.
    const double mx = (static_cast<double>(pts[k].X + pts[k - 1].X)) / 2 - cx;
    const double my = (static_cast<double>(pts[k].Y + pts[k - 1].Y)) / 2 - cy;
    if (std::fabs(std::hypot(mx, my) - r) > tol) return false;
    const double a = std::atan2(py, px);
    double d = a - prev;
    if (d > M_PI) d -= 2 * M_PI;
    if (d < -M_PI) d += 2 * M_PI;
    const int s = d > 0 ? 1 : -1;
    if (d == 0 || (sense != 0 && s != sense) || std::fabs(d) > M_PI / 2) return false;
    sense = s;
    total += std::fabs(d);
    prev = a;
  }
  cw = sense < 0;
  return total < 1.9 * M_PI;
}

// Appends pts (pts[0] the start) as a contour: a start record, then lines and
// fitted arcs.
void EmitChain(const Path& raw, std::vector<ClearingExchangeRecord>& out) {
  Path pts;
  for (const IntPoint& p : raw) if (pts.empty() || !(pts.back() == p)) pts.push_back(p);
  if (pts.size() < 2) return;
  pts = Thin(pts, kFitTolerance);
  out.push_back(Rec(0, static_cast<double>(pts[0].X), static_cast<double>(pts[0].Y)));
  size_t i = 0;
  while (i + 1 < pts.size()) {
    size_t best = i + 1;
    double bcx = 0, bcy = 0;
    bool bcw = false;
    // An arc needs at least four points; grow it while the points still fit.
    for (size_t j = i + 3; j < pts.size(); ++j) {
      double cx, cy;
      bool cw;
      if (!FitsArc(pts, i, j, kFitTolerance, cx, cy, cw)) break;
      best = j; bcx = cx; bcy = cy; bcw = cw;
    }
    if (best > i + 1)
      out.push_back(Rec(bcw ? 2 : 3, static_cast<double>(pts[best].X), static_cast<double>(pts[best].Y), bcx, bcy));
    else
      out.push_back(Rec(1, static_cast<double>(pts[best].X), static_cast<double>(pts[best].Y)));
    i = best;
  }
}

// A closed ring started at its point nearest `near`, closed back to it.
void EmitRing(const Path& ring, const IntPoint& near, std::vector<ClearingExchangeRecord>& out, IntPoint& end) {
  if (ring.size() < 2) return;
  size_t at = 0;
  double best = std::numeric_limits<double>::max();
  for (size_t i = 0; i < ring.size(); ++i) {
    const double d = Dist2(ring[i], near);
    if (d < best) { best = d; at = i; }
  }
  Path chain;
  chain.reserve(ring.size() + 1);
  for (size_t k = 0; k <= ring.size(); ++k) chain.push_back(ring[(at + k) % ring.size()]);
  EmitChain(chain, out);
  end = ring[at];
}

Paths Offset(const Paths& paths, double delta) {
  ClipperLib::ClipperOffset off(2.0, kArcTolerance);
  off.AddPaths(paths, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
  Paths result;
  off.Execute(result, delta);
  return result;
}

// The connected pieces of a set of rings: each outer ring with its holes.
std::vector<Paths> Pieces(const Paths& paths) {
  ClipperLib::Clipper c;
  c.AddPaths(paths, ClipperLib::ptSubject, true);
  ClipperLib::PolyTree tree;
  c.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  std::vector<Paths> pieces;
  std::vector<ClipperLib::PolyNode*> todo;
  for (ClipperLib::PolyNode* n : tree.Childs) todo.push_back(n);
  while (!todo.empty()) {
    ClipperLib::PolyNode* n = todo.back();
    todo.pop_back();
    Paths piece{n->Contour};
    for (ClipperLib::PolyNode* h : n->Childs) {
      piece.push_back(h->Contour);
      for (ClipperLib::PolyNode* inner : h->Childs) todo.push_back(inner);
    }
    pieces.push_back(std::move(piece));
  }
  // Deterministic order: by the lowest, then leftmost point of the outer ring.
  auto key = [](const Paths& p) {
    IntPoint m = p[0][0];
    for (const IntPoint& q : p[0]) if (q.Y < m.Y || (q.Y == m.Y && q.X < m.X)) m = q;
    return std::make_pair(m.Y, m.X);
  };
  std::sort(pieces.begin(), pieces.end(), [&](const Paths& a, const Paths& b) { return key(a) < key(b); });
  return pieces;
}

size_t NearestPiece(const std::vector<Paths>& pieces, const std::vector<char>& done, const IntPoint& p) {
  size_t at = pieces.size();
  double best = std::numeric_limits<double>::max();
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (done[i]) continue;
    for (const IntPoint& q : pieces[i][0]) {
      const double d = Dist2(q, p);
      if (d < best) { best = d; at = i; }
    }
  }
  return at;
}

struct Clearing {
  const Technology& tech;
  double step = 0;
  std::vector<ClearingExchangeRecord>& out;
  IntPoint end{0, 0};
  bool pendingHelix = false;
  Paths helixRoom;  // where the centre of a helix disc fits in the piece being cleared
  IntPoint helixCentre{0, 0};
  double helixUnits = 0;

  void Helix() {
    pendingHelix = false;
    const double h = helixUnits;
    const double sign = tech.clockwise ? -1 : 1;
    out.push_back(Rec(10, static_cast<double>(helixCentre.X) + h, static_cast<double>(helixCentre.Y)));
    for (int k = 1; k <= 36; ++k) {
      const double a = sign * k * M_PI / 18;
      out.push_back(Rec(11, std::round(static_cast<double>(helixCentre.X) + h * std::cos(a)),
                        std::round(static_cast<double>(helixCentre.Y) + h * std::sin(a))));
    }
    end = IntPoint(helixCentre.X + static_cast<cInt>(std::llround(h)), helixCentre.Y);
  }

  void Loops(const Paths& piece) {
    std::vector<Paths> branches = OffsetRegionPieces(piece, -step, kArcTolerance);
    std::vector<char> done(branches.size(), 0);
    for (size_t n = 0; n < branches.size(); ++n) {
      const size_t at = NearestPiece(branches, done, end);
      done[at] = 1;
      Loops(branches[at]);
    }
    // This level's rings, nearest first; each reversed for a clockwise run.
    std::vector<char> used(piece.size(), 0);
    for (size_t n = 0; n < piece.size(); ++n) {
      size_t at = 0;
      double best = std::numeric_limits<double>::max();
      for (size_t i = 0; i < piece.size(); ++i) {
        if (used[i]) continue;
        for (const IntPoint& q : piece[i]) {
          const double d = Dist2(q, end);
          if (d < best) { best = d; at = i; }
        }
      }
      used[at] = 1;
      Path ring = piece[at];
      if (tech.clockwise) std::reverse(ring.begin(), ring.end());
      if (pendingHelix) {
        // The plunge goes where the first loop of the piece starts.
        int inside = 0;
        for (const Path& room : helixRoom)
          if (ClipperLib::PointInPolygon(ring[0], room) != 0) inside += ClipperLib::Orientation(room) ? 1 : -1;
        if (inside > 0) {
          helixCentre = ring[0];
        } else {
          double best2 = std::numeric_limits<double>::max();
          for (const Path& room : helixRoom)
            for (const IntPoint& q : room) {
              const double d = Dist2(q, ring[0]);
              if (d < best2) { best2 = d; helixCentre = q; }
            }
        }
        Helix();
      }
      EmitRing(ring, end, out, end);
    }
  }
};

IntPoint Turn(const IntPoint& p, double c, double s) {
  const double x = static_cast<double>(p.X), y = static_cast<double>(p.Y);
  return {static_cast<cInt>(std::llround(x * c - y * s)), static_cast<cInt>(std::llround(x * s + y * c))};
}

bool SegmentsCross(const IntPoint& a, const IntPoint& b, const IntPoint& c, const IntPoint& d) {
  auto orient = [](const IntPoint& p, const IntPoint& q, const IntPoint& r) {
    const double v = static_cast<double>(q.X - p.X) * static_cast<double>(r.Y - p.Y) -
                     static_cast<double>(q.Y - p.Y) * static_cast<double>(r.X - p.X);
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
  };
  const int o1 = orient(a, b, c), o2 = orient(a, b, d), o3 = orient(c, d, a), o4 = orient(c, d, b);
  return o1 != o2 && o3 != o4 && o1 != 0 && o2 != 0 && o3 != 0 && o4 != 0;
}

int32_t ClearAngleParallel(const Technology& tech, const Paths& region, double step,
                           std::vector<ClearingExchangeRecord>& out) {
  const double a = tech.angleDeg * M_PI / 180;
  const double c = std::cos(-a), s = std::sin(-a);
  Paths turned = region;
  cInt minX = std::numeric_limits<cInt>::max(), maxX = std::numeric_limits<cInt>::min();
  cInt minY = minX, maxY = maxX;
  for (Path& ring : turned)
    for (IntPoint& p : ring) {
      p = Turn(p, c, s);
      minX = std::min(minX, p.X); maxX = std::max(maxX, p.X);
      minY = std::min(minY, p.Y); maxY = std::max(maxY, p.Y);
    }
  const cInt pitch = std::max<cInt>(1, static_cast<cInt>(std::llround(step)));
  Paths lines;
  for (cInt y = minY + pitch / 2; y < maxY; y += pitch) lines.push_back({IntPoint(minX - 10, y), IntPoint(maxX + 10, y)});
  ClipperLib::Clipper clip;
  clip.AddPaths(lines, ClipperLib::ptSubject, false);
  clip.AddPaths(turned, ClipperLib::ptClip, true);
  ClipperLib::PolyTree tree;
  clip.Execute(ClipperLib::ctIntersection, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  Paths pieces;
  ClipperLib::OpenPathsFromPolyTree(tree, pieces);
  struct Piece { cInt y, x0, x1; bool used; };
  std::vector<Piece> list;
  for (const Path& p : pieces) {
    if (p.size() < 2 || p.front().X == p.back().X) continue;
    list.push_back({p.front().Y, std::min(p.front().X, p.back().X), std::max(p.front().X, p.back().X), false});
  }
  std::sort(list.begin(), list.end(), [](const Piece& l, const Piece& r) {
    return l.y != r.y ? l.y < r.y : l.x0 < r.x0;
  });
  // The region's edges by band between two lines, for the link test.
  const size_t bands = static_cast<size_t>((maxY - minY) / pitch + 2);
  std::vector<std::vector<std::pair<IntPoint, IntPoint>>> edges(bands);
  for (const Path& ring : turned)
    for (size_t i = 0; i < ring.size(); ++i) {
      const IntPoint& p = ring[i];
      const IntPoint& q = ring[(i + 1) % ring.size()];
      const cInt lo = std::min(p.Y, q.Y) - minY, hi = std::max(p.Y, q.Y) - minY;
      for (cInt b = std::max<cInt>(0, lo / pitch - 1); b <= hi / pitch + 1 && b < static_cast<cInt>(bands); ++b)
        edges[static_cast<size_t>(b)].push_back({p, q});
    }
  auto linkInside = [&](const IntPoint& p, const IntPoint& q) {
    const cInt b = (std::min(p.Y, q.Y) - minY) / pitch;
    for (cInt k = std::max<cInt>(0, b - 1); k <= b + 2 && k < static_cast<cInt>(bands); ++k)
      for (const auto& e : edges[static_cast<size_t>(k)]) if (SegmentsCross(p, q, e.first, e.second)) return false;
    return true;
  };
  const double cb = std::cos(a), sb = std::sin(a);
  Path chain;
  auto flush = [&]() {
    if (chain.size() >= 2) {
      Path back;
      for (const IntPoint& p : chain) back.push_back(Turn(p, cb, sb));
      EmitChain(back, out);
    }
    chain.clear();
  };
  for (size_t start = 0; start < list.size(); ++start) {
    if (list[start].used) continue;
    size_t cur = start;
    bool rightward = true;
    list[cur].used = true;
    chain = {IntPoint(list[cur].x0, list[cur].y), IntPoint(list[cur].x1, list[cur].y)};
    while (true) {
      const IntPoint at = chain.back();
      size_t best = list.size();
      double bestLen = 2.0 * static_cast<double>(pitch);
      for (size_t k = cur + 1; k < list.size() && list[k].y <= at.Y + pitch; ++k) {
        if (list[k].used || list[k].y != at.Y + pitch) continue;
        const IntPoint from(rightward ? list[k].x1 : list[k].x0, list[k].y);
        const double len = std::sqrt(Dist2(at, from));
        if (len < bestLen && linkInside(at, from)) { bestLen = len; best = k; }
      }
      if (best == list.size()) break;
      rightward = !rightward;
      list[best].used = true;
      cur = best;
      const IntPoint from(rightward ? list[best].x0 : list[best].x1, list[best].y);
      const IntPoint to(rightward ? list[best].x1 : list[best].x0, list[best].y);
      chain.push_back(from);
      chain.push_back(to);
    }
    flush();
  }
  // One pass round the reachable region's edges.
  IntPoint end = out.empty() ? IntPoint(0, 0)
                             : IntPoint(static_cast<cInt>(std::llround(out.back().x * kUnitsPerMm)),
                                        static_cast<cInt>(std::llround(out.back().y * kUnitsPerMm)));
  for (const Paths& piece : Pieces(region))
    for (Path ring : piece) {
      if (tech.clockwise) std::reverse(ring.begin(), ring.end());
      EmitRing(ring, end, out, end);
    }
  return 0;
}

}  // namespace

int32_t ClearPocket(const Technology& tech, const std::vector<InputContour>& contours,
                    std::vector<ClearingExchangeRecord>& out) {
  Paths rings;
  for (const InputContour& c : contours) {
    if (!c.closed) return kErrContour;
    rings.push_back(c.points);
  }
  ClipperLib::Clipper uni;
  uni.AddPaths(rings, ClipperLib::ptSubject, true);
  Paths area;
  uni.Execute(ClipperLib::ctUnion, area, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
  const double r = tech.diameter / 2 * kUnitsPerMm;
  std::vector<Paths> pieces = OffsetRegionPieces(area, -r, kArcTolerance);
  if (pieces.empty()) return kErrNothingLeft;
  const double step = std::max(1.0, tech.diameter * kUnitsPerMm * (100 - tech.overlapPercent) / 100);
  if (tech.angleParallel) {
    Paths reach;
    for (const Paths& piece : pieces) reach.insert(reach.end(), piece.begin(), piece.end());
    return ClearAngleParallel(tech, reach, step, out);
  }

  Clearing clearing{tech, step, out, {0, 0}, false, {}, {0, 0}, 0};
  clearing.helixUnits = tech.helixRadius * kUnitsPerMm;
  std::vector<char> done(pieces.size(), 0);
  for (size_t n = 0; n < pieces.size(); ++n) {
    const size_t at = NearestPiece(pieces, done, clearing.end);
    done[at] = 1;
    clearing.helixRoom = tech.helix ? OffsetRegion(pieces[at], -clearing.helixUnits, kArcTolerance) : Paths();
    clearing.pendingHelix = !clearing.helixRoom.empty();
    clearing.Loops(pieces[at]);
  }
  return out.empty() ? kErrNothingLeft : 0;
}

namespace {

// The side of travel a closed ring's offset goes to: inside for the left of
// a counter-clockwise ring and for the right of a clockwise one.
bool InsideOf(const Path& ring, Side side) {
  const bool ccw = ClipperLib::Orientation(ring);
  return (side == Side::kLeft) == ccw;
}

void FollowClosed(const Technology& tech, const Path& ring, std::vector<ClearingExchangeRecord>& out) {
  const double r = tech.diameter / 2 * kUnitsPerMm;
  const bool ccw = ClipperLib::Orientation(ring);
  Paths result = Offset({ring}, InsideOf(ring, tech.side) ? -r : r);
  IntPoint end = ring[0];
  for (Path& p : result) {
    if (ClipperLib::Orientation(p) != ccw) std::reverse(p.begin(), p.end());
    IntPoint dummy;
    EmitRing(p, end, out, dummy);
  }
}

void FollowOpen(const Technology& tech, const Path& path, std::vector<ClearingExchangeRecord>& out) {
  const double r = tech.diameter / 2 * kUnitsPerMm;
  ClipperLib::ClipperOffset off(2.0, kArcTolerance);
  off.AddPath(path, ClipperLib::jtRound, ClipperLib::etOpenButt);
  Paths outline;
  off.Execute(outline, r);
  if (outline.empty()) return;
  // The outline round the whole path is the largest ring.
  size_t big = 0;
  for (size_t i = 1; i < outline.size(); ++i)
    if (std::fabs(ClipperLib::Area(outline[i])) > std::fabs(ClipperLib::Area(outline[big]))) big = i;
  const Path& ring = outline[big];
  const double sign = tech.side == Side::kLeft ? 1 : -1;
  auto normalPoint = [&](const IntPoint& p, const IntPoint& q, const IntPoint& at, double sgn) {
    const double dx = static_cast<double>(q.X - p.X), dy = static_cast<double>(q.Y - p.Y);
    const double len = std::hypot(dx, dy);
    return IntPoint(at.X + static_cast<cInt>(std::llround(-dy / len * r * sgn)),
                    at.Y + static_cast<cInt>(std::llround(dx / len * r * sgn)));
  };
  const size_t n = path.size();
  const IntPoint ps = normalPoint(path[0], path[1], path[0], sign);
  const IntPoint pe = normalPoint(path[n - 2], path[n - 1], path[n - 1], sign);
  const IntPoint qs = normalPoint(path[0], path[1], path[0], -sign);
  auto nearest = [&](const IntPoint& p) {
    size_t at = 0;
    double best = std::numeric_limits<double>::max();
    for (size_t i = 0; i < ring.size(); ++i) {
      const double d = Dist2(ring[i], p);
      if (d < best) { best = d; at = i; }
    }
    return at;
  };
  const size_t is = nearest(ps), ie = nearest(pe), iq = nearest(qs);
  const size_t m = ring.size();
  // Forward from is to ie, unless that way passes the other side's start.
  bool forward = true;
  for (size_t k = is; k != ie; k = (k + 1) % m)
    if (k == iq) { forward = false; break; }
  Path chain;
  for (size_t k = is;; k = forward ? (k + 1) % m : (k + m - 1) % m) {
    chain.push_back(ring[k]);
    if (k == ie) break;
  }
  EmitChain(chain, out);
}

}  // namespace

int32_t FollowContours(const Technology& tech, const std::vector<InputContour>& contours,
                       std::vector<ClearingExchangeRecord>& out) {
  const double r = tech.diameter / 2;
  for (const InputContour& c : contours) {
    if (tech.side == Side::kOn) {
      EmitElements(c.elements, out);
      continue;
    }
    const OffsetOutcome done = tech.clipperFollowing
                                   ? OffsetOutcome::kFailed
                                   : ExactOffset(c.elements, c.closed, tech.side == Side::kLeft ? r : -r, out);
    if (done != OffsetOutcome::kFailed) continue;
    // Clipper's offset when the exact pieces do not close up.
    if (c.closed && c.points.size() >= 3) FollowClosed(tech, c.points, out);
    else FollowOpen(tech, c.points, out);
  }
  return out.empty() ? kErrNothingLeft : 0;
}

}  // namespace pocketlib::detail

// The contour library's files and its three functions.
//
// Lin_verd: each chain (segments whose starts meet the previous ends) is
// thinned by Douglas-Peucker within the tolerance; arcs are flattened first
// when "Bogenaufl" is 1 and otherwise pass through, splitting the chain. The
// chain's ends are always kept, so a closed chain stays closed.
//
// Kreis_verd: the chain is split at corners sharper than the line angle; each
// piece is covered greedily from its start by the longer of the longest line
// and the longest arc that keep every point within the tolerance (an arc must
// cover more than the line factor times the points of the line to win, and
// no step of it may turn by more than the arc angle). Input arcs pass through.
//
// Verfolge: open ends closer than the snap radius are paired, nearest pairs
// first, and both moved to where the two carriers (line or circle) cut each
// other near the gap (the gap's middle when they do not); chains are walked
// from an open end, each segment turned to run along the chain, and written
// ordered by the lowest input index they hold.
#include "platform/contourlib/contourlib.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "platform/c_numbers.h"
#include "platform/library_texts.h"

namespace contourlib {
namespace {

// Reads contour segments, runs one of three algorithms on them and hands the result back as a
// file, as structures or as text lines. The three entry points share ReadParams and Compute and
// differ only in how segments come in and go out. Each first looks at this variable: a nonzero
// value is returned at once, before any parameter or input is read. It is not cleared by use, so
// it holds for later calls until it is set to 0.
int32_t gForcedResult = 0;
// While set, Compute still checks the parameters but skips the algorithm, so a valid call succeeds
// with no segments.
bool gForcedEmpty = false;

// One line or arc, always running from (x1, y1) to (x2, y2). The centre cx, cy counts only for
// kinds 2 and 3; the radius is not stored but taken from the start point's distance to the centre.
struct Seg {
  int layer = 2;
  int kind = 1;  // 1 line, 2 clockwise arc, 3 counter-clockwise arc
  double x1 = 0, y1 = 0, cx = 0, cy = 0, x2 = 0, y2 = 0;
};

struct Params {
  std::map<std::string, std::string> values;  // keys in upper case
  std::string Get(const std::string& k) const {
    auto it = values.find(k);
    return it == values.end() ? std::string() : it->second;
  }
};

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

std::string Upper(std::string s) {
  for (char& c : s) if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Accepts one finite number that fills the whole text apart from surrounding blanks. The leading
// plus is removed because from_chars does not take one. On false, v may already hold the readable
// front part, such as 12 from "12x", so callers must not use it.
bool Number(const std::string& text, double& v) {
  std::string s = Trim(text);
  if (!s.empty() && s[0] == '+') s.erase(0, 1);
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(v);
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> w;
  std::istringstream in(line);
  std::string t;
  while (in >> t) w.push_back(t);
  return w;
}

// Appends the segment of one text line. Lines with fewer than two words or another code in the
// second word are skipped without an error; only a known code with missing or unreadable numbers
// fails.
int32_t ParseLine(const std::string& line, std::vector<Seg>& segs) {
  std::vector<std::string> w = Words(line);
  if (w.size() < 2) return 0;
  const bool lineCode = w[1] == "505", arcCode = w[1] == "507" || w[1] == "508";
  if (!lineCode && !arcCode) return 0;
  double v[7];
  const size_t need = lineCode ? 5 : 7;
  if (w.size() < need + 1) return kErrInputMalformed;
  // The first value is word 0, the layer; the others start at word 2 because word 1 is the code.
  // "2 505 0 0 100 0" gives 2, 0, 0, 100, 0.
  for (size_t i = 0; i < need; ++i) if (!Number(w[i == 0 ? 0 : i + 1], v[i])) return kErrInputMalformed;
  Seg s;
  s.layer = static_cast<int>(std::nearbyint(v[0]));
  s.x1 = v[1]; s.y1 = v[2];
  if (lineCode) { s.kind = 1; s.x2 = v[3]; s.y2 = v[4]; }
  else { s.kind = w[1] == "507" ? 2 : 3; s.cx = v[3]; s.cy = v[4]; s.x2 = v[5]; s.y2 = v[6]; }
  segs.push_back(s);
  return 0;
}

int32_t ReadSegments(const std::string& path, std::vector<Seg>& segs) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return kErrInputUnreadable;
  std::string line;
  while (std::getline(in, line)) {
    // A carriage return left at the line's end does no harm, since the words are split at white
    // space. The first malformed line ends the reading.
    const int32_t rc = ParseLine(line, segs);
    if (rc != 0) return rc;
  }
  return 0;
}

std::string N(double v) { return " " + FormatExchangeNumber(v); }

std::string SegmentText(const Seg& s, int fixedLayer) {
  std::string text = std::to_string(fixedLayer > 0 ? fixedLayer : s.layer);
  // The number order must match ParseLine: for arcs the centre stands between start and end.
  if (s.kind == 1) text += " 505" + N(s.x1) + N(s.y1) + N(s.x2) + N(s.y2);
  else text += std::string(s.kind == 2 ? " 507" : " 508") + N(s.x1) + N(s.y1) + N(s.cx) + N(s.cy) + N(s.x2) + N(s.y2);
  return text;
}

int32_t WriteSegments(const std::string& path, const std::vector<Seg>& segs, int fixedLayer) {
  std::string text;
  for (const Seg& s : segs) text += SegmentText(s, fixedLayer) + "\r\n";
  // Binary mode keeps the "\r\n" written above exactly as it is on every platform.
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return kErrOutputUnwritable;
  const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // fclose comes first in the condition so that the file is closed even after a short write; its
  // own result also matters, because buffered data may fail only then.
  return std::fclose(f) == 0 && ok ? 0 : kErrOutputUnwritable;
}

// ---- Point chains ----

struct Pt { double x, y; };

bool Same(double ax, double ay, double bx, double by) { return std::fabs(ax - bx) <= 1e-6 && std::fabs(ay - by) <= 1e-6; }

double SegLen(const Seg& s) { return std::hypot(s.x2 - s.x1, s.y2 - s.y1); }

// The arc as points (start excluded) within tol of the circle.
void Flatten(const Seg& s, double tol, std::vector<Pt>& out) {
  const double r = std::hypot(s.x1 - s.cx, s.y1 - s.cy);
  const double a0 = std::atan2(s.y1 - s.cy, s.x1 - s.cx), a1 = std::atan2(s.y2 - s.cy, s.x2 - s.cx);
  // The sweep is measured in the arc's own direction and raised into the range above 0 up to a
  // full turn, so an arc whose start and end coincide is a whole circle, not nothing.
  double sweep = s.kind == 2 ? a0 - a1 : a1 - a0;
  while (sweep <= 1e-12) sweep += 2 * M_PI;
  const double t = std::max(tol, 0.001);
  // A chord over this angle departs from the circle by t at its middle. With radius 10 and t 0.02
  // the step is about 0.1265 rad, so a quarter circle needs 12.4 steps, rounded up to 13 chords.
  // The lower bounds on t and step keep n finite when the tolerance is 0.
  const double step = r > t ? 2 * std::acos(1 - t / r) : M_PI / 2;
  const int n = std::max(1, static_cast<int>(std::ceil(sweep / std::max(step, 1e-3))));
  for (int i = 1; i < n; ++i) {
    const double a = a0 + (s.kind == 2 ? -1 : 1) * sweep * i / n;
    out.push_back({s.cx + r * std::cos(a), s.cy + r * std::sin(a)});
  }
  // The stored end point is used instead of a computed one, so the next segment of the chain still
  // touches exactly.
  out.push_back({s.x2, s.y2});
}

// Distance to the stretch between a and b, not to the endless line: t is clamped to 0 to 1, so a
// point beyond an end is measured to that end. When a and b coincide, as at the ends of a closed
// chain, it is the distance to that point.
double PointLineDist(const Pt& p, const Pt& a, const Pt& b) {
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  if (l2 == 0) return std::hypot(p.x - a.x, p.y - a.y);
  const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0);
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Marks in keep the points that must stay. Open ranges wait on an explicit stack, so long chains
// do not deepen the call stack.
void DouglasPeucker(const std::vector<Pt>& p, double tol, std::vector<char>& keep) {
  keep.assign(p.size(), 0);
  if (p.empty()) return;
  keep.front() = keep.back() = 1;
  std::vector<std::pair<size_t, size_t>> st{{0, p.size() - 1}};
  while (!st.empty()) {
    auto [a, b] = st.back();
    st.pop_back();
    double best = -1;
    size_t at = a;
    for (size_t i = a + 1; i < b; ++i) {
      const double d = PointLineDist(p[i], p[a], p[b]);
      if (d > best) { best = d; at = i; }
    }
    // Only a deviation above the tolerance splits the range. Between (0,0) and (10,0) with
    // tolerance 0.02, a point at (5,0.01) is dropped and one at (5,0.03) is kept, after which both
    // halves are tested again.
    if (at != a && best > tol) { keep[at] = 1; st.push_back({a, at}); st.push_back({at, b}); }
  }
}

void EmitLines(const std::vector<Pt>& p, const std::vector<char>& keep, int layer, std::vector<Seg>& out) {
  size_t last = 0;
  for (size_t i = 1; i < p.size(); ++i) {
    if (!keep[i]) continue;
    // Kept points that coincide would give a line without length; it is left out, but last still
    // moves on.
    if (!Same(p[last].x, p[last].y, p[i].x, p[i].y)) {
      Seg s; s.layer = layer; s.kind = 1; s.x1 = p[last].x; s.y1 = p[last].y; s.x2 = p[i].x; s.y2 = p[i].y;
      out.push_back(s);
    }
    last = i;
  }
}

// Splits the segments into chains of consecutive touching segments.
std::vector<std::vector<Seg>> Chains(const std::vector<Seg>& segs) {
  std::vector<std::vector<Seg>> chains;
  for (const Seg& s : segs) {
    // Only the end of the previous segment is compared with the start of the next. Segments are
    // neither reordered nor turned, so the input order decides the chains. Every chain holds at
    // least one segment, which the callers rely on when they read chain[0].
    if (chains.empty() || !Same(chains.back().back().x2, chains.back().back().y2, s.x1, s.y1)) chains.emplace_back();
    chains.back().push_back(s);
  }
  return chains;
}

// Collects points along a chain and flushes them as thinned lines when an unresolved arc or the
// chain's end is reached. The lines take the layer of the chain's first segment; an arc passed
// through keeps its own.
void LinVerd(const std::vector<Seg>& segs, double tol, bool resolveArcs, std::vector<Seg>& out) {
  for (const std::vector<Seg>& chain : Chains(segs)) {
    std::vector<Pt> pts{{chain[0].x1, chain[0].y1}};
    auto flush = [&]() {
      std::vector<char> keep;
      DouglasPeucker(pts, tol, keep);
      EmitLines(pts, keep, chain[0].layer, out);
    };
    for (const Seg& s : chain) {
      if (s.kind == 1) pts.push_back({s.x2, s.y2});
      else if (resolveArcs) Flatten(s, tol, pts);
      else {
        flush();
        if (SegLen(s) > 0) out.push_back(s);
        // The next run of points starts at the arc's end, so the lines after it join on. If no
        // line follows, the single point yields no output.
        pts = {{s.x2, s.y2}};
      }
    }
    flush();
  }
}

// Circle through three points, computed relative to a to keep the numbers small; false when they
// are nearly collinear. For (0,0), (1,1), (2,0), d is -4, which gives the centre (1,0) and radius
// 1.
bool Circle3(const Pt& a, const Pt& b, const Pt& c, double& cx, double& cy, double& r) {
  const double bx = b.x - a.x, by = b.y - a.y, qx = c.x - a.x, qy = c.y - a.y;
  const double d = 2 * (bx * qy - by * qx);
  if (std::fabs(d) < 1e-12) return false;
  const double b2 = bx * bx + by * by, q2 = qx * qx + qy * qy;
  const double ux = (qy * b2 - by * q2) / d, uy = (bx * q2 - qx * b2) / d;
  cx = a.x + ux; cy = a.y + uy; r = std::hypot(ux, uy);
  return true;
}

double Turn(const Pt& a, const Pt& b, const Pt& c) {
  const double t = std::atan2(c.y - b.y, c.x - b.x) - std::atan2(b.y - a.y, b.x - a.x);
  // The plain difference of two directions can jump by a full turn. From 170 to -170 degrees it is
  // -340, which remainder brings back to the true turn of 20.
  return std::remainder(t, 2 * M_PI);
}

// Covers the points from front to back. At each start i it finds the farthest line end and the
// farthest arc end, writes the better one and continues from its last point, so consecutive
// segments share that point. A line to i + 1 is always possible, so each pass advances.
void KreisVerdPiece(const std::vector<Pt>& p, double tol, double arcAngle, double lineFactor, int layer,
                    std::vector<Seg>& out) {
  const double arcStep = arcAngle * M_PI / 180;
  size_t i = 0;
  while (i + 1 < p.size()) {
    size_t lineEnd = i + 1;
    for (size_t j = i + 2; j < p.size(); ++j) {
      bool ok = true;
      for (size_t k = i + 1; k < j && ok; ++k) ok = PointLineDist(p[k], p[i], p[j]) <= tol;
      // The search stops at the first end that fails, even if a later one would fit again.
      if (!ok) break;
      lineEnd = j;
    }
    size_t arcEnd = i;
    double acx = 0, acy = 0;
    int akind = 0;
    for (size_t j = i + 2; j < p.size(); ++j) {
      double cx, cy, r;
      // The circle goes through the first, middle and last point of the span, so the arc meets its
      // neighbours exactly; the points between are only checked against it. A straight span has no
      // circle and ends the search.
      if (!Circle3(p[i], p[(i + j) / 2], p[j], cx, cy, r)) break;
      bool ok = true;
      int sense = 0;
      double total = 0;
      for (size_t k = i + 1; k <= j && ok; ++k) {
        ok = std::fabs(std::hypot(p[k].x - cx, p[k].y - cy) - r) <= tol;
        const double t = std::remainder(std::atan2(p[k].y - cy, p[k].x - cx) - std::atan2(p[k - 1].y - cy, p[k - 1].x - cx), 2 * M_PI);
        const int s = t > 0 ? 1 : -1;
        // The points must run round the centre in one sense without standing still. The angle
        // between neighbours may reach twice arcStep, that is 30 degrees for an arcAngle of 15.
        if (t == 0 || (sense != 0 && s != sense) || std::fabs(t) > std::max(arcStep, 1e-6) * 2) ok = false;
        sense = s;
        total += std::fabs(t);
      }
      // The limit of 1.95 pi, 351 degrees, keeps an arc short of a full circle, whose coinciding
      // ends would no longer fix it.
      if (!ok || total >= 1.95 * M_PI) break;
      arcEnd = j; acx = cx; acy = cy; akind = sense < 0 ? 2 : 3;
    }
    Seg s;
    s.layer = layer;
    s.x1 = p[i].x; s.y1 = p[i].y;
    // With factor 2.5 and a line covering 2 steps, the arc needs at least 5. The small subtraction
    // lets exact equality win, and the second condition still demands a longer arc when the factor
    // is below 1.
    if (arcEnd > i && static_cast<double>(arcEnd - i) > lineFactor * static_cast<double>(lineEnd - i) - 1e-9 &&
        arcEnd > lineEnd) {
      s.kind = akind; s.cx = acx; s.cy = acy; s.x2 = p[arcEnd].x; s.y2 = p[arcEnd].y;
      i = arcEnd;
    } else {
      s.kind = 1; s.x2 = p[lineEnd].x; s.y2 = p[lineEnd].y;
      i = lineEnd;
    }
    if (SegLen(s) > 0) out.push_back(s);
  }
}

void KreisVerd(const std::vector<Seg>& segs, double tol, double lineAngle, double arcAngle, double lineFactor,
               std::vector<Seg>& out) {
  for (const std::vector<Seg>& chain : Chains(segs)) {
    std::vector<Pt> pts{{chain[0].x1, chain[0].y1}};
    auto flush = [&]() {
      // Corners sharper than the line angle split the run.
      size_t from = 0;
      for (size_t k = 1; k + 1 < pts.size(); ++k)
        if (std::fabs(Turn(pts[k - 1], pts[k], pts[k + 1])) * 180 / M_PI > lineAngle) {
          // The corner point k ends this piece and also starts the next, so the two stay joined at
          // the corner.
          KreisVerdPiece({pts.begin() + static_cast<long>(from), pts.begin() + static_cast<long>(k) + 1}, tol, arcAngle,
                         lineFactor, chain[0].layer, out);
          from = k;
        }
      KreisVerdPiece({pts.begin() + static_cast<long>(from), pts.end()}, tol, arcAngle, lineFactor, chain[0].layer, out);
    };
    for (const Seg& s : chain) {
      if (s.kind == 1) { pts.push_back({s.x2, s.y2}); continue; }
      flush();
      if (SegLen(s) > 0) out.push_back(s);
      pts = {{s.x2, s.y2}};
    }
    flush();
  }
}

// ---- Verfolge ----

struct End { size_t seg; int which; double x, y; };

// Candidate cuts of the carriers of a and b (as lines through the end, or
// circles); the one nearest m within limit, else m.
Pt Cut(const Seg& a, int ea, const Seg& b, int eb, Pt m, double limit) {
  std::vector<Pt> cand;
  auto lineOf = [](const Seg& s, Pt& p, Pt& d) {
    p = {s.x1, s.y1}; d = {s.x2 - s.x1, s.y2 - s.y1};
  };
  auto lineLine = [&](Pt p, Pt d, Pt q, Pt e) {
    const double den = d.x * e.y - d.y * e.x;
    // The cross product is compared with the lengths of both directions, so the parallel test does
    // not depend on how long the segments are.
    if (std::fabs(den) < 1e-12 * std::hypot(d.x, d.y) * std::hypot(e.x, e.y)) return;
    // For a line from (0,0) to (10,0) and a vertical one with direction (0,5) starting at
    // (10.1,0.1), den is 50 and t is 1.01, so the cut is (10.1,0), just past the first line's end.
    const double t = ((q.x - p.x) * e.y - (q.y - p.y) * e.x) / den;
    cand.push_back({p.x + t * d.x, p.y + t * d.y});
  };
  auto lineCircle = [&](Pt p, Pt d, Pt c, double r) {
    const double fx = p.x - c.x, fy = p.y - c.y;
    const double A = d.x * d.x + d.y * d.y, B = 2 * (fx * d.x + fy * d.y), C = fx * fx + fy * fy - r * r;
    const double disc = B * B - 4 * A * C;
    if (A == 0 || disc < 0) return;
    // Both roots become candidates; the choice nearest the gap is made at the end.
    for (double sg : {-1.0, 1.0}) {
      const double t = (-B + sg * std::sqrt(disc)) / (2 * A);
      cand.push_back({p.x + t * d.x, p.y + t * d.y});
    }
  };
  auto circleCircle = [&](Pt c0, double r0, Pt c1, double r1) {
    const double dx = c1.x - c0.x, dy = c1.y - c0.y, d = std::hypot(dx, dy);
    // No cut exists for concentric circles, circles too far apart, or one lying inside the other.
    if (d == 0 || d > r0 + r1 || d < std::fabs(r0 - r1)) return;
    // a is the distance from c0 along the line of centres to the chord, h half the chord. The max
    // keeps rounding at a tangent point from giving the root of a negative number.
    const double a = (r0 * r0 - r1 * r1 + d * d) / (2 * d), h = std::sqrt(std::max(0.0, r0 * r0 - a * a));
    const double mx = c0.x + a * dx / d, my = c0.y + a * dy / d;
    cand.push_back({mx + h * dy / d, my - h * dx / d});
    cand.push_back({mx - h * dy / d, my + h * dx / d});
  };
  (void)ea; (void)eb;
  const bool la = a.kind == 1, lb = b.kind == 1;
  const double ra = std::hypot(a.x1 - a.cx, a.y1 - a.cy), rb = std::hypot(b.x1 - b.cx, b.y1 - b.cy);
  Pt p, d, q, e;
  if (la && lb) { lineOf(a, p, d); lineOf(b, q, e); lineLine(p, d, q, e); }
  else if (la) { lineOf(a, p, d); lineCircle(p, d, {b.cx, b.cy}, rb); }
  else if (lb) { lineOf(b, q, e); lineCircle(q, e, {a.cx, a.cy}, ra); }
  else circleCircle({a.cx, a.cy}, ra, {b.cx, b.cy}, rb);
  Pt best = m;
  // Starting at the limit rather than at infinity makes m win when the carriers meet far off, as
  // nearly parallel lines do.
  double bestD = limit;
  for (const Pt& c : cand) {
    const double dd = std::hypot(c.x - m.x, c.y - m.y);
    if (dd <= bestD) { bestD = dd; best = c; }
  }
  return best;
}

void SetEnd(Seg& s, int which, Pt p) {
  if (which == 0) { s.x1 = p.x; s.y1 = p.y; } else { s.x2 = p.x; s.y2 = p.y; }
}

void Reverse(Seg& s) {
  std::swap(s.x1, s.x2); std::swap(s.y1, s.y2);
  // Running an arc backwards swaps its sense: 5 - 2 is 3 and 5 - 3 is 2. The centre stays.
  if (s.kind != 1) s.kind = 5 - s.kind;
}

void Verfolge(std::vector<Seg> segs, double snap, std::vector<Seg>& out) {
  // Zero-length input takes no part.
  segs.erase(std::remove_if(segs.begin(), segs.end(), [](const Seg& s) { return SegLen(s) == 0 && s.kind == 1; }),
             segs.end());
  const size_t n = segs.size();
  std::vector<End> ends;
  for (size_t i = 0; i < n; ++i) {
    // The order of these two pushes fixes the numbering used below: end number 2 * i is the start
    // of segment i, 2 * i + 1 its end, and flipping the lowest bit gives the other end of the same
    // segment.
    ends.push_back({i, 0, segs[i].x1, segs[i].y1});
    ends.push_back({i, 1, segs[i].x2, segs[i].y2});
  }
  std::vector<size_t> order(ends.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorted by x, the search for partners can stop as soon as the x distance alone exceeds the snap
  // radius. Equal x falls back to the index, so the order is fixed.
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return ends[a].x < ends[b].x || (ends[a].x == ends[b].x && a < b); });
  struct Pair { double d; size_t a, b; };
  std::vector<Pair> pairs;
  for (size_t i = 0; i < order.size(); ++i)
    for (size_t j = i + 1; j < order.size() && ends[order[j]].x - ends[order[i]].x <= snap; ++j) {
      const End& a = ends[order[i]];
      const End& b = ends[order[j]];
      // The two ends of one segment are never paired with each other.
      if (a.seg == b.seg) continue;
      const double d = std::hypot(a.x - b.x, a.y - b.y);
      if (d <= snap + 1e-12) pairs.push_back({d, std::min(order[i], order[j]), std::max(order[i], order[j])});
    }
  std::sort(pairs.begin(), pairs.end(), [](const Pair& l, const Pair& r) {
    return l.d != r.d ? l.d < r.d : (l.a != r.a ? l.a < r.a : l.b < r.b);
  });
  std::vector<long> mate(ends.size(), -1);
  for (const Pair& p : pairs) {
    // Each end gets at most one mate. If three ends lie near each other, the nearest two are
    // joined and the third stays open or takes another free partner.
    if (mate[p.a] >= 0 || mate[p.b] >= 0) continue;
    mate[p.a] = static_cast<long>(p.b);
    mate[p.b] = static_cast<long>(p.a);
    const End& ea = ends[p.a];
    const End& eb = ends[p.b];
    const Pt m{(ea.x + eb.x) / 2, (ea.y + eb.y) / 2};
    // Ends that already coincide keep their point instead of being moved to a cut. Otherwise the
    // cut may lie up to twice the snap radius from the middle, 0.04 for 0.02. ends keeps the input
    // coordinates, so later gaps are not shifted by earlier joins.
    const Pt c = p.d == 0 ? Pt{ea.x, ea.y} : Cut(segs[ea.seg], ea.which, segs[eb.seg], eb.which, m, std::max(snap, p.d) * 2);
    SetEnd(segs[ea.seg], ea.which, c);
    SetEnd(segs[eb.seg], eb.which, c);
  }
  // Components, then the walk of each from an open end.
  std::vector<char> done(n, 0);
  for (size_t first = 0; first < n; ++first) {
    if (done[first]) continue;
    // Collect the component to find its open end of the lowest index.
    std::vector<size_t> comp{first};
    std::vector<char> inComp(n, 0);
    inComp[first] = 1;
    // comp grows while it is being read, so the loop follows the mates until no new segment turns
    // up. With at most one mate per end, a component is a single open path or a single loop.
    for (size_t k = 0; k < comp.size(); ++k)
      for (int w = 0; w < 2; ++w) {
        const long m = mate[2 * comp[k] + static_cast<size_t>(w)];
        if (m >= 0 && !inComp[ends[static_cast<size_t>(m)].seg]) {
          inComp[ends[static_cast<size_t>(m)].seg] = 1;
          comp.push_back(ends[static_cast<size_t>(m)].seg);
        }
      }
    std::sort(comp.begin(), comp.end());
    // Segments are taken in rising order, so first is the lowest index of its component.
    size_t startEnd = 2 * first;  // closed: the lowest segment's start
    for (size_t s : comp) {
      if (mate[2 * s] < 0) { startEnd = 2 * s; break; }
      if (mate[2 * s + 1] < 0) { startEnd = 2 * s + 1; break; }
    }
    size_t e = startEnd;
    while (true) {
      const size_t s = ends[e].seg;
      if (done[s]) break;
      done[s] = 1;
      Seg seg = segs[s];
      // e is the end at which the walk enters the segment; entering at its stored end means it
      // runs against the chain. If mate[1] is 3, the walk leaves segment 0 at end 1, enters
      // segment 1 at end 3, reverses it and goes on from end 2.
      if (ends[e].which == 1) Reverse(seg);
      // Copies the previous end exactly, so no difference within the tolerance of Same remains
      // between neighbours.
      if (!out.empty() && Same(out.back().x2, out.back().y2, seg.x1, seg.y1)) { seg.x1 = out.back().x2; seg.y1 = out.back().y2; }
      // A line that snapping shrank to nothing is dropped, while an arc with coinciding ends is
      // kept.
      if (SegLen(seg) > 0 || seg.kind != 1) out.push_back(seg);
      const size_t other = e ^ 1u;
      if (mate[other] < 0) break;
      e = static_cast<size_t>(mate[other]);
    }
  }
}

}  // namespace

std::string FormatExchangeNumber(double v, int digits) {
  if (v == 0 || !std::isfinite(v)) return "0";
  std::string s = CGeneralText(v, digits);
  if (s.find('e') != std::string::npos) {
    // Exponent form: mantissa as below, "E" as readers of the format expect.
    const size_t e = s.find('e');
    std::string mant = s.substr(0, e), ex = s.substr(e + 1);
    int exv = std::stoi(ex);
    char eb[16];
    std::snprintf(eb, sizeof eb, "E%c%02d", exv < 0 ? '-' : '+', std::abs(exv));
    return mant + eb;
  }
  // The zero before the point is dropped: 0.5 becomes .5 and -0.25 becomes -.25.
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  return s;
}

std::string ErrorText(int32_t code) {
  constexpr int32_t kFirstText = 9670;
  int32_t id = 0;
  // Codes -1 to -5 map to texts 9671 to 9675, and 1 and 2 to 9676 and 9677. Any other code, or an
  // empty text, gives text 9670 followed by the number.
  if (code >= -5 && code <= -1) id = kFirstText - code;
  else if (code == 1 || code == 2) id = kFirstText + 5 + code;
  std::string text = id != 0 ? LibraryText(id) : std::string();
  return text.empty() ? LibraryText(kFirstText) + " " + std::to_string(code) : text;
}

void ForceNextResult(int32_t code) { gForcedResult = code; }
void ForceEmptyResult(bool empty) { gForcedEmpty = empty; }

namespace {

// The parameter lines as the parameter file holds them; kErrParamMalformed
// without the section line.
int32_t ReadParams(const std::vector<std::string>& lines, Params& p) {
  bool section = false;
  for (std::string line : lines) {
    line = Trim(line);
    if (line.empty()) continue;
    if (!section) {
      // The first line that is not blank must be the section line, in any letter case. After it,
      // lines without "=" are ignored, only the first "=" splits, and a repeated key keeps its
      // last value.
      if (Upper(line) != "[CAD-PARAMETER]") return kErrParamMalformed;
      section = true;
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    p.values[Upper(Trim(line.substr(0, eq)))] = Trim(line.substr(eq + 1));
  }
  return section ? 0 : kErrParamMalformed;
}

// The function the parameters name on segs; out as the output file would
// hold it, before the output layer. fixedLayer > 0 replaces every layer.
int32_t Compute(const Params& p, const std::vector<Seg>& segs, std::vector<Seg>& out, int& fixedLayer) {
  const std::string function = p.Get("FUNKTION");
  // Keys are found in any letter case, but the function name must match exactly.
  if (function != "Lin_verd" && function != "Kreis_verd" && function != "Verfolge") return kErrParamMalformed;
  auto value = [&](const char* key, double fallback, double& v) -> bool {
    const std::string t = p.Get(key);
    // A missing or empty entry takes the default; an entry that is present but unreadable is an
    // error and does not fall back.
    if (t.empty()) { v = fallback; return true; }
    return Number(t, v);
  };
  double layer = 0;
  if (!value("AUSGABELAYER", 0, layer)) return kErrValue;
  fixedLayer = static_cast<int>(layer);
  if (function == "Verfolge") {
    double snap;
    if (!value("FANGRAD", 0.02, snap) || snap < 0) return kErrValue;
    if (!gForcedEmpty) Verfolge(segs, snap, out);
  } else {
    double tol;
    if (!value("TOL", 0.02, tol) || tol < 0) return kErrValue;
    if (function == "Lin_verd") {
      double resolve;
      if (!value("BOGENAUFL", 0, resolve)) return kErrValue;
      if (!gForcedEmpty) LinVerd(segs, tol, resolve != 0, out);
    } else {
      double lineAngle, arcAngle, factor;
      // The chain stops at the first value that cannot be read, so the comparisons at its end run
      // only when all three are set.
      if (!value("ABSCHNITT_WINKEL_LIN", 50, lineAngle) || !value("ABSCHNITT_WINKEL_BOG", 15, arcAngle) ||
          !value("ABSCHNITT_LFAK_LIN", 2.5, factor) || lineAngle <= 0 || arcAngle <= 0 || factor <= 0)
        return kErrValue;
      if (!gForcedEmpty) KreisVerd(segs, tol, lineAngle, arcAngle, factor, out);
    }
  }
  return 0;
}

}  // namespace

int32_t _cadfdb(const char* parameterFile) {
  if (gForcedResult != 0) return gForcedResult;
  // A null name becomes an empty path, which cannot be opened, and so ends as an unreadable
  // parameter file.
  std::ifstream in(parameterFile == nullptr ? "" : parameterFile, std::ios::binary);
  if (!in) return kErrParamUnreadable;
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  Params p;
  int32_t rc = ReadParams(lines, p);
  if (rc != 0) return rc;
  const std::string input = p.Get("EINGABEDATEI"), output = p.Get("AUSGABEDATEI");
  if (input.empty() || output.empty()) return kErrParamMalformed;
  const std::string function = p.Get("FUNKTION");
  if (function != "Lin_verd" && function != "Kreis_verd" && function != "Verfolge") return kErrParamMalformed;
  std::vector<Seg> segs;
  rc = ReadSegments(input, segs);
  if (rc != 0) return rc;
  std::vector<Seg> out;
  int fixedLayer = 0;
  rc = Compute(p, segs, out, fixedLayer);
  if (rc != 0) return rc;
  // The output file is opened only here, after everything else has succeeded, so an earlier error
  // leaves an existing file as it was.
  return WriteSegments(output, out, fixedLayer);
}

// The value a reader would get after v has been written as text. Run applies it to input and
// output, so that its results carry the same rounding as a pass through files.
double AsWritten(double v) {
  if (v == 0 || !std::isfinite(v)) return 0;
  // Whole hundredths (the drawing's own coordinates) print in full and read
  // back as themselves.
  const double h = std::nearbyint(v * 100);
  // For 12.34, h is 1234 and 1234 / 100 gives 12.34 again, so the detour through text is skipped.
  // A third fails this test and takes the detour.
  if (std::fabs(h) < 1e13 && h / 100 == v) return v;
  const std::string t = FormatExchangeNumber(v);
  double r = 0;
  std::from_chars(t.data(), t.data() + t.size(), r);
  return r;
}

int32_t Run(const std::vector<std::string>& parameterLines, const std::vector<Segment>& input,
            std::vector<Segment>& output) {
  // Cleared before any check, so after an error the caller finds no old segments.
  output.clear();
  if (gForcedResult != 0) return gForcedResult;
  Params p;
  int32_t rc = ReadParams(parameterLines, p);
  if (rc != 0) return rc;
  std::vector<Seg> segs;
  segs.reserve(input.size());
  for (const Segment& s : input) {
    // The centre is checked only for kinds other than 1, so a line may carry anything there.
    if (!std::isfinite(s.x1) || !std::isfinite(s.y1) || !std::isfinite(s.x2) || !std::isfinite(s.y2) ||
        (s.kind != 1 && (!std::isfinite(s.cx) || !std::isfinite(s.cy))))
      return kErrInputMalformed;
    Seg g;
    g.layer = s.layer;
    g.kind = s.kind == 2 || s.kind == 3 ? s.kind : 1;
    g.x1 = AsWritten(s.x1); g.y1 = AsWritten(s.y1);
    if (g.kind != 1) { g.cx = AsWritten(s.cx); g.cy = AsWritten(s.cy); }
    g.x2 = AsWritten(s.x2); g.y2 = AsWritten(s.y2);
    segs.push_back(g);
  }
  std::vector<Seg> out;
  int fixedLayer = 0;
  rc = Compute(p, segs, out, fixedLayer);
  if (rc != 0) return rc;
  output.reserve(out.size());
  for (const Seg& g : out) {
    Segment s;
    s.layer = fixedLayer > 0 ? fixedLayer : g.layer;
    s.kind = g.kind;
    s.x1 = AsWritten(g.x1); s.y1 = AsWritten(g.y1);
    if (g.kind != 1) { s.cx = AsWritten(g.cx); s.cy = AsWritten(g.cy); }
    s.x2 = AsWritten(g.x2); s.y2 = AsWritten(g.y2);
    output.push_back(s);
  }
  return 0;
}

int32_t RunLines(const std::vector<std::string>& parameterLines, const std::vector<std::string>& inputLines,
                 std::vector<std::string>& outputLines) {
  outputLines.clear();
  if (gForcedResult != 0) return gForcedResult;
  Params p;
  int32_t rc = ReadParams(parameterLines, p);
  if (rc != 0) return rc;
  const std::string function = p.Get("FUNKTION");
  // Tested before the lines are parsed, so a wrong function name is reported ahead of a malformed
  // line, as in _cadfdb.
  if (function != "Lin_verd" && function != "Kreis_verd" && function != "Verfolge") return kErrParamMalformed;
  std::vector<Seg> segs;
  for (const std::string& line : inputLines) {
    rc = ParseLine(line, segs);
    if (rc != 0) return rc;
  }
  std::vector<Seg> out;
  int fixedLayer = 0;
  rc = Compute(p, segs, out, fixedLayer);
  if (rc != 0) return rc;
  outputLines.reserve(out.size());
  // The lines carry no line end; WriteSegments adds it only for files.
  for (const Seg& g : out) outputLines.push_back(SegmentText(g, fixedLayer));
  return 0;
}

}  // namespace contourlib

#include "support/path_check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>

#include "machine/settings_names.h"
#include "startup/state.h"

std::array<double, 3> StepsOfProgramPoint(int32_t x, int32_t y, int32_t z) {
  const double machine[3] = {static_cast<double>(gWorkZeroX) + x, static_cast<double>(gWorkZeroY) + y,
                             static_cast<double>(gWorkZeroZ) - z};
  std::array<double, 3> out{};
  for (size_t a = 0; a < 3; ++a) out[a] = machine[a] / gStepFactor / gAxisTravelPerStep[a];
  return out;
}

std::vector<PathPoint> ProgramPath(const std::vector<std::string>& trace, std::vector<int>& relays) {
  static const std::regex fromTo(R"(\((-?\d+),(-?\d+),(-?\d+)\)->\((-?\d+),(-?\d+),(-?\d+)\))");
  static const std::regex steps(R"( steps (\d+) )");
  std::vector<PathPoint> path;
  // A move's points are given from the zero that holds while it runs; the
  // tool stands still between two moves, so where the next one starts
  // elsewhere the zero has moved by that much (a zero shift, a cycle's
  // level): the shift since the first move, in the simulation's units.
  bool moved = false;
  std::array<long, 3> lastTo{}, shift{};
  for (const std::string& t : trace) {
    if (t.rfind("relays ", 0) == 0) {
      const int shown = std::atoi(t.c_str() + 7);
      const int on = ~shown & 0xFF;
      if (relays.empty() || relays.back() != on) relays.push_back(on);
      continue;
    }
    const bool arc = t.rfind("arc", 0) == 0;
    if (!arc && t.rfind("G0", 0) != 0 && t.rfind("G33", 0) != 0) continue;
    std::smatch m;
    if (!std::regex_search(t, m, fromTo)) continue;
    const std::array<long, 3> from{std::stol(m[1]), std::stol(m[2]), std::stol(m[3])};
    const std::array<long, 3> to{std::stol(m[4]), std::stol(m[5]), std::stol(m[6])};
    if (moved) {
      // X and Y count from the zero, Z towards it.
      shift[0] += lastTo[0] - from[0];
      shift[1] += lastTo[1] - from[1];
      shift[2] += from[2] - lastTo[2];
    }
    moved = true;
    lastTo = to;
    PathPoint p;
    p.at = StepsOfProgramPoint(static_cast<int32_t>(to[0] + shift[0]), static_cast<int32_t>(to[1] + shift[1]),
                               static_cast<int32_t>(to[2] - shift[2]));
    p.line = "simulation: " + t;
    if (arc && std::regex_search(t, m, steps)) {
      // A table unit a step along each axis at most.
      double perStep = 0;
      for (size_t a = 0; a < 3; ++a) perStep = std::max(perStep, 1.0 / gStepFactor / gAxisTravelPerStep[a]);
      p.arcReach = std::stod(m[1]) * perStep * std::sqrt(2.0);
    }
    path.push_back(p);
  }
  return path;
}

std::vector<PathPoint> MachinePath(const std::vector<std::string>& trace, size_t first, PathPoint& start,
                                   std::vector<int>& relays) {
  std::vector<PathPoint> path;
  int on = 0;
  for (size_t i = 0; i < trace.size(); ++i) {
    const std::string& t = trace[i];
    if (t.rfind("relay ", 0) == 0) {
      const int n = std::atoi(t.c_str() + 6);
      if (n >= 1 && n <= 8) on = t.find(" on") != std::string::npos ? on | (1 << (n - 1)) : on & ~(1 << (n - 1));
      if (i >= first && (relays.empty() || relays.back() != on)) relays.push_back(on);
      continue;
    }
    std::istringstream in(t);
    std::string kind;
    in >> kind;
    if (kind == "stream") in >> kind;  // "stream end"
    int command = 0;
    long x = 0, y = 0, z = 0;
    if (!(in >> command >> x >> y >> z)) continue;
    PathPoint p;
    p.at = {static_cast<double>(x), static_cast<double>(y), static_cast<double>(z)};
    p.line = "machine: " + t;
    p.stopped = t.find(" stopped") != std::string::npos && kind != "end";
    p.zReference = kind == "move" && command == 58;
    if (i < first) start = p;
    else path.push_back(p);
  }
  return path;
}

namespace {

double Apart(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  double d = 0;
  for (size_t i = 0; i < 3; ++i) d = std::max(d, std::abs(a[i] - b[i]));
  return d;
}

// Within a step: the host's targets are whole hundredths, each a whole
// number of steps.
constexpr double kOneStep = 1.0 + 1e-9;
double Tolerance() { return kOneStep; }

// How far p lies from the straight move a -> b (steps, on the worst axis of
// the nearest point).
double OffTheSegment(const std::array<double, 3>& p, const std::array<double, 3>& a, const std::array<double, 3>& b) {
  double len = 0, dot = 0;
  for (size_t i = 0; i < 3; ++i) {
    len += (b[i] - a[i]) * (b[i] - a[i]);
    dot += (p[i] - a[i]) * (b[i] - a[i]);
  }
  const double f = len > 0 ? std::clamp(dot / len, 0.0, 1.0) : 0.0;
  std::array<double, 3> q{};
  for (size_t i = 0; i < 3; ++i) q[i] = a[i] + f * (b[i] - a[i]);
  return Apart(p, q);
}

// Drops points that add nothing to a path: one where the path stands
// still, one on the straight way between its neighbours (a move cut in
// two, or two joined). A point where the path turns back stays.
std::vector<PathPoint> Corners(const std::vector<PathPoint>& path, const std::array<double, 3>& start, double tol) {
  std::vector<PathPoint> out;
  std::array<double, 3> last = start;
  for (const PathPoint& p : path) {
    if (Apart(p.at, last) <= tol && p.arcReach == 0 && !p.stopped && !p.zReference) continue;
    out.push_back(p);
    last = p.at;
  }
  for (size_t i = 0; i < out.size();) {
    const std::array<double, 3>& before = i == 0 ? start : out[i - 1].at;
    if (i + 1 < out.size() && out[i].arcReach == 0 && out[i + 1].arcReach == 0 && !out[i].stopped &&
        !out[i].zReference &&
        OffTheSegment(out[i].at, before, out[i + 1].at) <= tol) {
      double along = 0, len = 0;
      for (size_t a = 0; a < 3; ++a) {
        along += (out[i].at[a] - before[a]) * (out[i + 1].at[a] - before[a]);
        len += (out[i + 1].at[a] - before[a]) * (out[i + 1].at[a] - before[a]);
      }
      if (along >= 0 && along <= len) {
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
        if (i > 0) --i;
        continue;
      }
    }
    ++i;
  }
  return out;
}

std::string PointText(const std::array<double, 3>& p) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.0f,%.0f,%.0f)", p[0], p[1], p[2]);
  return text;
}

}  // namespace

std::string ComparePaths(const std::vector<PathPoint>& program, const std::vector<PathPoint>& machine,
                         const std::array<double, 3>& start, const PathRules& rules, PathStats& stats) {
  const double tol = Tolerance();
  const std::vector<PathPoint> want = Corners(program, start, tol);
  const std::vector<PathPoint> got = Corners(machine, start, tol);
  stats = {};
  size_t w = 0;                        // the next program point to meet
  std::array<double, 3> from = start;  // the program point met last
  const auto pointAt = [&](size_t j) { return j == 0 ? start : want[j - 1].at; };  // j: 0 start, j: want[j-1]
  size_t g = 0;
  // Where a step of a linked program goes on, the run takes the tool up to
  // its reference first (the Z reference run before the outputs are set
  // again): the moves of the block then run above the program's path at
  // that height, over its X and Y, until Z goes down again.
  bool lifted = false;
  std::vector<std::array<double, 3>> above;  // where the machine went at that height
  const auto overAny = [&](const std::array<double, 3>& q) {
    for (const auto& a : above)
      if (std::abs(a[0] - q[0]) <= tol && std::abs(a[1] - q[1]) <= tol) return true;
    return false;
  };
  const auto onTheWayTo = [&](const std::array<double, 3>& q, size_t next) {
    if (next >= want.size()) return Apart(q, from) <= tol;
    return want[next].arcReach > 0 ? Apart(q, from) <= want[next].arcReach + tol
                                   : OffTheSegment(q, from, want[next].at) <= tol;
  };
  // Whether the machine goes on at got[k] after a stop at stopAt, the next
  // program point being w: at a point of the program's path from lowest on
  // whose way on it takes (a thread's passes come back to the same points),
  // or within a stretch of it that it runs again from there (a record's
  // start inside a straight stretch, the interrupted one up to the stop).
  // resumed: the program point met next, at: where it goes on from.
  const auto ResumesAt = [&](size_t k, const std::array<double, 3>& stopAt, size_t next, size_t lowest,
                             size_t& resumed, std::array<double, 3>& at) {
    const bool last = k + 1 >= got.size();
    for (size_t j = next + 1; j-- > lowest;) {
      if (Apart(got[k].at, pointAt(j)) > tol) continue;
      const bool goesOn = last || j >= want.size() || Apart(got[k + 1].at, want[j].at) <= tol ||
                          (want[j].arcReach > 0 ? Apart(got[k + 1].at, pointAt(j)) <= want[j].arcReach + tol
                                                : OffTheSegment(got[k + 1].at, pointAt(j), want[j].at) <= tol);
      if (!goesOn && rules.linked) continue;
      resumed = j;
      at = pointAt(j);
      return true;
    }
    // A linked program's step goes on from the reference height: the
    // machine goes down over a point of the path up to the one after the
    // interrupted move (whose way there it went over at that height), onto
    // it or along the stretch that leaves it.
    if (rules.linked && k > 0 && std::abs(got[k - 1].at[2]) <= tol && got[k].at[2] > tol) {
      for (size_t j = std::min(next + 1, want.size()) + 1; j-- > lowest;) {
        const std::array<double, 3>& p = pointAt(j);
        if (OffTheSegment(p, got[k - 1].at, got[k].at) > tol) continue;
        if (Apart(got[k].at, p) <= tol) {
          resumed = j;
          at = p;
          return true;
        }
        if (j >= want.size() || want[j].arcReach > 0 || OffTheSegment(got[k].at, p, want[j].at) > tol) continue;
        const bool atItsEnd = Apart(got[k].at, want[j].at) <= tol;
        resumed = atItsEnd ? j + 1 : j;
        at = atItsEnd ? want[j].at : got[k].at;
        return true;
      }
    }
    // A way down along the interrupted stretch itself, over the stop and
    // on: the machine runs it again from the stop at the latest.
    if (k > 0 && next < want.size() && want[next].arcReach == 0 &&
        OffTheSegment(stopAt, got[k - 1].at, got[k].at) <= tol &&
        OffTheSegment(got[k].at, pointAt(next), want[next].at) <= tol &&
        Apart(got[k].at, want[next].at) + tol < Apart(stopAt, want[next].at)) {
      const bool atItsEnd = Apart(got[k].at, want[next].at) <= tol;
      resumed = atItsEnd ? next + 1 : next;
      at = atItsEnd ? want[next].at : got[k].at;
      return true;
    }
    if (last) return false;
    for (size_t j = std::min(next, want.size() - 1) + 1; j-- > lowest;) {
      if (want[j].arcReach > 0) continue;
      const std::array<double, 3>& end = j == next ? stopAt : want[j].at;
      if (OffTheSegment(got[k].at, pointAt(j), end) > tol || Apart(got[k].at, want[j].at) <= tol) continue;
      if (Apart(got[k + 1].at, want[j].at) > tol && OffTheSegment(got[k + 1].at, got[k].at, want[j].at) > tol)
        continue;
      // Going on towards the stretch's end, not back along it.
      if (Apart(got[k + 1].at, want[j].at) > Apart(got[k].at, want[j].at) + tol) continue;
      resumed = j;
      at = got[k].at;
      return true;
    }
    return false;
  };
  while (g < got.size()) {
    const PathPoint& p = got[g];
    if (p.zReference && !lifted) {
      lifted = true;
      above.clear();
    }
    if (lifted && std::abs(p.at[2]) <= tol) {
      above.push_back(p.at);
      ++g;
      continue;
    }
    if (lifted) {
      // Down again: onto a point of the program's path whose way there the
      // machine went over at the reference height, or onto the way to the
      // program's next point.
      lifted = false;
      size_t k = w;
      while (k < want.size() && Apart(p.at, want[k].at) > tol && overAny(want[k].at)) ++k;
      if (k < want.size() && Apart(p.at, want[k].at) <= tol && (k == w || overAny(want[k].at))) {
        from = want[k].at;
        w = k + 1;
        ++g;
        continue;
      }
      if (w < want.size() && overAny(from) && onTheWayTo(p.at, w)) {
        ++g;
        continue;
      }
      // Lifted for the stop's way back, met here before any stop: the stop
      // came as the last move ended, and the machine goes down onto the
      // point it goes on from.
      if (rules.stopResumed && stats.stops == 0) {
        ++stats.stops;
        size_t resumed = w;
        std::array<double, 3> at = from;
        if (ResumesAt(g, from, w, rules.linked ? 0 : (w == 0 ? 0 : w - 1), resumed, at)) {
          stats.runTwice = resumed > w ? 0 : w - resumed;
          from = at;
          w = resumed;
          ++g;
          continue;
        }
      }
      return "from the reference height the machine went down to " + PointText(p.at) + " (" + p.line +
             "), off the program's path; its next point is " +
             (w < want.size() ? PointText(want[w].at) + " (" + want[w].line + ")" : std::string("none"));
    }
    if (w < want.size() && Apart(p.at, want[w].at) <= tol && !p.stopped) {
      from = want[w].at;
      ++w;
      ++g;
      continue;
    }
    // Through the program's next point and on along the same line (a move
    // that continues the stretch, a reference run up from its end): the
    // point is met on the way.
    if (w < want.size() && g > 0 && Apart(p.at, want[w].at) > tol && Apart(got[g - 1].at, want[w].at) > tol &&
        OffTheSegment(want[w].at, got[g - 1].at, p.at) <= tol && onTheWayTo(got[g - 1].at, w)) {
      from = want[w].at;
      ++w;
      continue;
    }
    const bool onTheWay = w < want.size() && onTheWayTo(p.at, w);
    if (onTheWay && !p.stopped) {
      // A chord of an arc, or a straight move the controller ran in parts.
      ++g;
      continue;
    }
    const bool stopHere = p.stopped && (onTheWay || Apart(p.at, from) <= tol);
    if ((rules.stopResumed || rules.stopEnds) && stats.stops == 0 && (stopHere || g > 0)) {
      // The stop: in this move (p where it stopped) or as the last one ended
      // (the machine left the path at the point before).
      ++stats.stops;
      const std::array<double, 3> stopAt = stopHere ? p.at : got[g - 1].at;
      if (rules.stopEnds) {
        if (stopHere && g + 1 == got.size()) return "";
        return "after the stop that ends the stream at " + PointText(stopAt) + " the machine went on to " +
               PointText(got[stopHere ? g + 1 : g].at);
      }
      // The resume points: the start of the interrupted move, or of the one
      // that had just ended; for a linked program any point run before.
      const size_t lowest = rules.linked ? 0 : (stopHere || w == 0 ? w : w - 1);
      size_t k = stopHere ? g + 1 : g;
      size_t resumed = SIZE_MAX;
      std::array<double, 3> resumedAt = from;
      for (; k < got.size() && resumed == SIZE_MAX; ++k) {
        if (ResumesAt(k, stopAt, w, lowest, resumed, resumedAt)) break;
        resumed = SIZE_MAX;
        const std::array<double, 3> back = pointAt(lowest);
        for (size_t a = 0; a < 3; ++a) {
          const bool inside =
              rules.linked ? (a != 2 || got[k].at[2] <= std::max(stopAt[2], back[2]) + tol)
                           : (got[k].at[a] <= std::max(stopAt[a], back[a]) + tol &&
                              (a == 2 || got[k].at[a] >= std::min(stopAt[a], back[a]) - tol));
          if (!inside)
            return "after the stop at " + PointText(stopAt) + " the way back leaves for " + PointText(got[k].at) +
                   " (" + got[k].line + "), the interrupted move starts at " + PointText(from);
        }
      }
      if (resumed == SIZE_MAX)
        return "after the stop at " + PointText(stopAt) + " the machine never came back to " + PointText(from) +
               ", the start of the interrupted move";
      stats.runTwice = resumed > w ? 0 : w - resumed;
      from = resumedAt;
      w = resumed;
      g = k + 1;
      continue;
    }
    if (w >= want.size())
      return "the machine ran on beyond the program's end: " + p.line + " " + PointText(p.at);
    const PathPoint& next = want[w];
    return "point " + std::to_string(w + 1) + " of the program's path " + PointText(next.at) + " (" + next.line +
           "): the machine went to " + PointText(p.at) + " (" + p.line + ") from " + PointText(from);
  }
  // A stop that ends the run (a stream's) as a move ended: the machine ends
  // on the program's path, short of its end.
  if (rules.stopEnds && w < want.size() && !got.empty() && (Apart(got.back().at, from) <= tol || onTheWayTo(got.back().at, w))) {
    ++stats.stops;
    return "";
  }
  if (w < want.size())
    return "the machine ended at " + PointText(got.empty() ? start : got.back().at) + " short of point " +
           std::to_string(w + 1) + " of " + std::to_string(want.size()) + " of the program's path " +
           PointText(want[w].at) + " (" + want[w].line + ")";
  return "";
}

std::string ComesBackExactly(const std::vector<PathPoint>& machine, const std::array<double, 3>& start) {
  size_t stop = 0;
  while (stop < machine.size() && !machine[stop].stopped) ++stop;
  if (stop == machine.size()) return "";
  std::vector<std::array<double, 3>> stood{start};
  for (size_t i = 0; i < stop; ++i) stood.push_back(machine[i].at);
  for (size_t i = stop + 1; i < machine.size(); ++i)
    for (const std::array<double, 3>& b : stood) {
      const double off = Apart(machine[i].at, b);
      // On the way back, not its end: one axis back first, from where the
      // stop left the other a step from the start, and the next motion
      // onto the start itself.
      if (i + 1 < machine.size() && Apart(machine[i + 1].at, b) == 0) continue;
      if (off > 0 && off <= kOneStep)
        return "after the stop the machine came to " + PointText(machine[i].at) + " (" + machine[i].line +
               "), a step off " + PointText(b) + " where it stood before";
    }
  return "";
}

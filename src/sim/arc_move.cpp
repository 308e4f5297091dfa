// Simulated arc moves: the controller's quadrant-by-quadrant midpoint circle
// recurrence on the coded arc values.
//
// Each quadrant starts with U = 0, V = 2r, E = r - 1 (doubled coordinates
// along the stepping axis A1 and the other axis A2). A step advances U when
// V >= U (and lowers V when the error term turns negative), else lowers V
// (and advances U when the error term stays non-negative), so every step
// moves one or both plane axes by one. When V reaches 0 the quadrant is done:
// the axes exchange roles and one start direction turns over.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/mode_state.h"
#include "core/text/number_text.h"
#include "drawing/state.h"
#include "machine/cycles/arc_output.h"
#include "machine/settings_names.h"
#include "sim/arcs.h"
#include "sim/din_output.h"
#include "sim/displays.h"
#include "sim/moves.h"
#include "sim/relays.h"
#include "sim/state.h"
#include "sim/views.h"
#include "view3d/toolpath_model.h"

namespace {

constexpr int kPlaneYZ = 0, kPlaneXZ = 1, kPlaneXY = 2;
// The two axes of each plane, first and second.
constexpr int kPlaneAxes[4][2] = {{1, 2}, {0, 2}, {0, 1}, {0, 1}};

// Machine kinds up to 8 step in the program list's steps; above 8 a step is
// one table unit.
bool StandardKind() { return gLowPortFlag != 0; }

int16_t Invert(int16_t flag) { return flag == -1 ? int16_t{0} : int16_t{-1}; }

int32_t* Position(int axis) {
  static int32_t* const positions[3] = {&gSimPosX, &gSimPosY, &gSimPosZ};
  return positions[axis];
}

void WriteArcLine(int plane, int16_t direction, int32_t s1, int32_t s2, int32_t m1, int32_t m2) {
  std::string f;
  if (gSimFeed != gSimDinLastFeed) {
    f = " F" + FormatFeedValue(gSimFeed);
    gSimDinLastFeed = gSimFeed;
  }
  const int digit = plane == kPlaneXY ? direction + 2 : 3 - direction;
  std::string line = "G0" + std::to_string(digit);
  const int32_t ex = gSimPosX - gSimZeroX, ey = gSimPosY - gSimZeroY, ez = gSimZeroZ - gSimPosZ;
  // Centre offsets count in the program's frame like the end point: the table's Z runs downwards, the
  // program's upwards (on a lathe: away from the turning axis), so the Z offset turns over. The DIN
  // interpreter reads them so.
  if (plane == kPlaneXY) {
    line += SimDinWord("I", m1 - s1) + SimDinWord("J", m2 - s2) + SimDinWord("X", ex) + SimDinWord("Y", ey);
  } else if (plane == kPlaneXZ && gLatheMode != 0 && gMachineIsLathe != 0) {
    line += SimDinWord("K", m1 - s1) + SimDinWord("I", s2 - m2) + SimDinWord("Z", ex) + SimDinWord("X", ez * 2.0);
  } else if (plane == kPlaneXZ) {
    line += SimDinWord("I", m1 - s1) + SimDinWord("K", s2 - m2) + SimDinWord("X", ex) + SimDinWord("Z", ez);
  } else {
    line += SimDinWord("J", m1 - s1) + SimDinWord("K", s2 - m2) + SimDinWord("Y", ey) + SimDinWord("Z", ez);
  }
  WriteSimDinLine(line + f);
  gSimDinAllWords = false;
}

}  // namespace

SimUnitSteps::SimUnitSteps() : kept_(gSimAxisResolution) { gSimAxisResolution = {1, 1, 1, 1}; }
SimUnitSteps::~SimUnitSteps() { gSimAxisResolution = kept_; }

void SimArcMove(int16_t direction, int16_t axisCode, int16_t signCode, int32_t d, int32_t e, int32_t r, int32_t g,
                int32_t n, int16_t& err) {
  // A record without steps would never reach its end.
  if (n <= 0) {
    err = 29;
    return;
  }
  UpdateSimFeedDisplay();
  int32_t period = std::max(1, gSimStepsPerPixel / 2);
  const int ac = axisCode & 0xff, sc = signCode & 0xff;
  const int plane = ac & 3;
  int a2 = (ac >> 2) & 3, a1 = (ac >> 4) & 3;
  const int c1 = (sc >> 6) & 3, c2 = (sc >> 4) & 3, c3 = (sc >> 2) & 3;
  // Index 3 catches an axis code that names no axis: it never moves.
  int16_t neg[4] = {0, 0, 0, 0};
  neg[c1] = (sc & 2) != 0 ? int16_t{-1} : int16_t{0};
  neg[c2] = (sc & 1) != 0 ? int16_t{-1} : int16_t{0};
  neg[c3] = 0;
  int16_t step[4] = {0, 0, 0, 0};
  int32_t U = 2 * d, V = 2 * e, E = g, N = n;
  SimIntervalToggle();

  const int p1 = kPlaneAxes[plane][0], p2 = kPlaneAxes[plane][1];
  const bool standard = StandardKind();
  const int32_t start[3] = {gSimPosX, gSimPosY, gSimPosZ};
  const int32_t s1 = start[p1], s2 = start[p2];
  int32_t m1 = s1, m2 = s2;
  if (standard) {
    // The start lies e from the centre along A2, whose steps head towards the centre, and d along A1, whose
    // steps head away from it. Taking the signs of the two axes' first steps keeps the centre right in every
    // plane and sense of rotation.
    int32_t centre[4] = {start[0], start[1], start[2], 0};
    centre[a2] += neg[a2] == -1 ? -e : e;
    centre[a1] -= neg[a1] == -1 ? -d : d;
    m1 = centre[p1];
    m2 = centre[p2];
    const float factor = std::max(gSimAxisResolution[static_cast<size_t>(p1)],
                                  gSimAxisResolution[static_cast<size_t>(p2)]);
    if (factor > 0) period = std::max(1, static_cast<int32_t>(std::floor(static_cast<float>(period) / factor)));
  }
  const std::string from = gSimTraceLog ? SimProgramPointText() : std::string();
  float fpos[3] = {static_cast<float>(gSimPosX), static_cast<float>(gSimPosY), static_cast<float>(gSimPosZ)};
  const bool withZ = gSimWithZAxis == -1;
  // The newest controllers (and the simulation before any has answered)
  // run an arc as chords, each a straight move at its own speed: chords
  // every few steps, where the stepped circle lies close to the true one.
  const bool chords = SimMovesAtLevels();
  int32_t sampled[3] = {gSimPosX, gSimPosY, gSimPosZ};
  const auto chord = [&] {
    const int32_t now[3] = {gSimPosX, gSimPosY, gSimPosZ};
    double sum = 0, moved[3] = {0, 0, 0};
    for (int a = 0; a < 3; ++a) {
      moved[a] = std::fabs(static_cast<double>(now[a]) - sampled[a]);
      sum += moved[a] * moved[a];
      sampled[a] = now[a];
    }
    if (chords) AddSimMoveTime(1, false, moved, std::sqrt(sum));
  };
  int32_t c = 0;
  for (bool first = true;; first = false) {
    if (!first && (N == 0 || PollSimStop() || gSimAbortRequested != 0)) break;
    if (V >= U) {
      E = E - U - 1;
      U += 2;
      step[a1] = -1;
      if (E < 0) {
        V -= 2;
        E += V;
        step[a2] = -1;
      } else {
        step[a2] = 0;
      }
    } else {
      V -= 2;
      E += V;
      step[a2] = -1;
      if (E >= 0) {
        E = E - U - 1;
        U += 2;
        step[a1] = -1;
      } else {
        step[a1] = 0;
      }
    }
    for (const int axis : {p1, p2}) {
      if (step[axis] == 0 || (axis == 2 && !withZ)) continue;
      const int sign = neg[axis] == -1 ? -1 : 1;
      if (standard) {
        fpos[axis] += static_cast<float>(sign) * gSimAxisResolution[static_cast<size_t>(axis)];
        *Position(axis) = static_cast<int32_t>(std::floor(fpos[axis] + 0.5f));
      } else {
        *Position(axis) += sign;
      }
    }
    if (c == 0) DrawSimToolStep(1);
    c = (c + 1) % period;
    --N;
    if (N % 16 == 0) chord();
    if (V == 0) {
      std::swap(neg[c1], neg[c2]);
      std::swap(a1, a2);
      if (direction != 0) neg[c1] = Invert(neg[c1]);
      else neg[c2] = Invert(neg[c2]);
      U = 0;
      V = 2 * r;
      E = r - 1;
    }
  }
  if (standard) {
    for (const int axis : {p1, p2})
      if (axis != 2 || withZ) *Position(axis) = static_cast<int32_t>(std::floor(fpos[axis] + 0.5f));
    if (gSimRecord3D == -1 && plane == kPlaneXY)
      AddView3DArcMove((direction & 1) != 0, start[0], start[1], m1, m2, gSimPosX, gSimPosY, start[2]);
    if (SimDinActive()) WriteArcLine(plane, static_cast<int16_t>(direction & 1), s1, s2, m1, m2);
  }
  chord();
  if (!chords) {
    // An older controller steps the arc itself, in its motor steps, each at
    // the arc speed its run plans. A step here is a table unit, or on the
    // standard kinds the resolution's.
    const auto larger = [p1, p2](const auto& perAxis) {
      return std::max(static_cast<double>(perAxis[static_cast<size_t>(p1)]),
                      static_cast<double>(perAxis[static_cast<size_t>(p2)]));
    };
    const double unit = standard ? larger(gSimAxisResolution) : 1.0;
    const double perStep = larger(gAxisTravelPerStep);
    const double steps = perStep > 0 ? n * unit / gStepFactor / perStep : n;
    const ZarnSpeedPlan plan =
        PlanZarnOlderArc(ZarnMoveGeneration(), gSimFeed, plane != kPlaneXY, static_cast<int32_t>(std::lround(steps)));
    const double rate = ZarnOlderArcStepRate(plan);
    if (rate > 0) gSimRunSeconds += steps / rate;
  }
  NormaliseSimPosition();
  DrawSimToolStep(1);
  if (gSimTraceLog) {
    SimTrace("arc " + std::string(direction != 0 ? "ccw" : "cw") + " plane " + std::to_string(plane) + " codes " +
             std::to_string(ac) + "/" + std::to_string(sc) + " steps " +
             std::to_string(n - N) + " " + from + "->" + SimProgramPointText() + " F" + FormatFeedValue(gSimFeed));
  }
}

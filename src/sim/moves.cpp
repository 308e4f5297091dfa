// Simulated straight moves.
#include "sim/moves.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "core/mode_state.h"
#include "core/text/number_text.h"
#include "drawing/state.h"
#include "machine/cycles/move_output.h"
#include "machine/cycles/sync_move.h"
#include "machine/link/capabilities.h"
#include "machine/link/ramps.h"
#include "machine/settings_names.h"
#include "sim/din_output.h"
#include "sim/displays.h"
#include "sim/relays.h"
#include "sim/state.h"
#include "sim/views.h"
#include "view3d/toolpath_model.h"

// The DIN words divide table units by 100 and the table units per 1/100 mm,
// as the position labels do, so both agree on every machine kind.
std::string SimDinWord(const char* letter, double hundredths) {
  return std::string(" ") + letter + FormatFixed2(static_cast<float>(hundredths / (100.0 * gStepFactor)));
}

std::string SimProgramPointText() {
  return "(" + std::to_string(gSimPosX - gSimZeroX) + "," + std::to_string(gSimPosY - gSimZeroY) + "," +
         std::to_string(gSimZeroZ - gSimPosZ) + ")";
}

int32_t SimStartPosition(int axis) {
  switch (axis) {
    case 0: return gSimZeroX;
    case 1: return gSimZeroY;
    default: return gSimZeroZ - static_cast<int16_t>(200 * gStepFactor);
  }
}

bool SimMovesAtLevels() { return gZarnFeatureFlags == 0 || ZarnIsNewest(); }

namespace {

// A straight move on an older controller generation at the speed its own
// integer arithmetic gives (a slow feed runs below the one programmed, a
// short move below its ramp's top): the run's own plan. False where the run
// would send nothing.
bool AddOlderMoveTime(int16_t feed, const double axisLength[3]) {
  int32_t distance[kZarnMoveAxes] = {};
  int16_t mask = 0;
  for (int a = 0; a < 3; ++a) {
    distance[a] = static_cast<int32_t>(std::lround(axisLength[a] / gStepFactor));
    if (distance[a] != 0) mask = static_cast<int16_t>(mask | (1 << a));
  }
  ZarnSpeedPlan plan;
  int32_t leadSteps = 0;
  if (!PlanZarnDirectMoveAt(gSimFeed, true, feed != 0, mask, distance, plan, leadSteps)) return false;
  const double rate = ZarnOlderPlanLeadRate(plan);
  if (rate > 0) gSimRunSeconds += leadSteps / rate;
  return true;
}

}  // namespace

double SimCoupledLeadRate() {
  // The newest controllers (and the simulation before any has answered)
  // pace the pass by the spindle axis the run starts; a spindle the run
  // does not drive, or an older controller's, at the speed set by hand.
  const bool newest = gZarnFeatureFlags == 0 || ZarnIsNewest();
  if (newest && gUAxisInstalled != 0 && gSimSpindleAxisSpeed > 0) {
    const double rate = ZarnSpindleAxisStepRate(gSimSpindleAxisSpeed);
    if (rate > 0) return rate;
  }
  return ZarnHandSetSpindleLeadRate();
}

void AddSimMoveTime(int16_t feed, bool arc, const double axisLength[3], double pathLength) {
  if (pathLength <= 0) return;
  if (!arc && !SimMovesAtLevels()) {
    AddOlderMoveTime(feed, axisLength);
    return;
  }
  int axes = 0, leadAxis = 0;
  double lead = 0;
  for (int a = 0; a < 3; ++a) {
    if (axisLength[a] > 0) ++axes;
    if (axisLength[a] > lead) lead = axisLength[a], leadAxis = a;
  }
  if (axes == 0) return;
  const size_t cls = static_cast<size_t>(std::min(axes, 4) - 1);
  // Speeds in tenths of a millimetre per second, as the feed.
  double v = 0;
  if (arc) v = std::min<double>(gSimFeed, gArcMaxFeed);
  else if (feed != 0) v = std::min<double>(gSimFeed, gCutMaxFeed[cls]);
  else v = gRapidMaxFeed[cls];
  // A straight move whose direction lies in the angle window (the "Arc45"
  // settings) is slowed by its percentage, as the run slows it.
  if (!arc && axes >= 2 && v > gAngleWindowStartFeed) {
    for (int a = 0; a < 3; ++a) {
      if (a == leadAxis || axisLength[a] <= 0) continue;
      const double angle = std::floor(std::atan(axisLength[a] / lead) * 18000 / std::numbers::pi + 0.5);
      if (angle >= gAngleWindowFrom && angle <= gAngleWindowTo) {
        v = v * gAngleWindowPercent / 100;
        break;
      }
    }
  }
  v = v * gSpeedFactorAll / 100;
  // A feed is the path's speed, a rapid speed the lead axis's.
  const bool pathSpeed = arc || feed != 0 || !SimMovesAtLevels();
  double leadSpeed = pathSpeed ? v * lead / pathLength : v;
  if (axisLength[2] > 0 && lead > 0) {
    const double share = std::max(1.0, std::floor(axisLength[2] * 100 / lead));
    if (share > gSpeedFactorZ) leadSpeed = leadSpeed * gSpeedFactorZ / share;
  }
  if (leadSpeed <= 0) return;
  const double perStep = gAxisTravelPerStep[static_cast<size_t>(leadAxis)];
  if (SimMovesAtLevels() && perStep > 0) {
    // The newest controllers move at the levels of their speed table: the
    // lead axis at the level the planner picks for the speed asked, and
    // never slower than the slowest level, however slow the feed.
    const double steps = lead / gStepFactor / perStep;
    const double rate = ZarnLevelRunRate(leadSpeed * 10 / perStep, steps);
    if (rate > 0) gSimRunSeconds += steps / rate;
    return;
  }
  // Table units are hundredths of a millimetre times the step factor.
  gSimRunSeconds += lead / (100.0 * gStepFactor) / (leadSpeed / 10);
}

namespace {

bool Turning() { return gLatheMode != 0 && gMachineIsLathe != 0; }

std::string Word(const char* letter, double hundredths) { return SimDinWord(letter, hundredths); }

std::string MoveWord(int16_t feed) { return gSimCoupledMove ? "G33" : feed != 0 ? "G01" : "G00"; }

std::string ProgramPoint() { return SimProgramPointText(); }

void WriteMoveLine(int16_t feed, int16_t mask, bool withU) {
  std::string line = MoveWord(feed);
  std::string f;
  if (feed != 0 && gSimFeed != gSimDinLastFeed) {
    f = " F" + FormatFeedValue(gSimFeed);
    gSimDinLastFeed = gSimFeed;
  }
  const int32_t px = gSimPosX - gSimZeroX, py = gSimPosY - gSimZeroY, pz = gSimZeroZ - gSimPosZ;
  if (Turning()) {
    const std::string z = (mask & 1) ? Word("Z", px) : "";
    const std::string x = (mask & 4) ? Word("X", pz * 2.0) : "";
    line += withU ? x + z : z + x;
  } else {
    if (mask & 1) line += Word("X", px);
    if (mask & 2) line += Word("Y", py);
    if (mask & 4) line += Word("Z", pz);
    if (withU && (mask & 8)) line += Word("U", (gSimPosU - gSimZeroU) * gAxisTravelPerStep[3]);
  }
  WriteSimDinLine(line + f);
  gSimDinAllWords = false;
}

void Move(int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, int32_t z, int32_t u, bool withU,
          int16_t& err) {
  UpdateSimFeedDisplay();
  const int32_t stepsPerRedraw = std::max(1, static_cast<int>(gSimStepsPerPixel / 2));
  if (SimDinActive() && Turning()) mask = static_cast<int16_t>(mask & ~(2 | 8));
  if (gSimWithZAxis != -1) mask = static_cast<int16_t>(mask & ~4);
  if (!withU) mask = static_cast<int16_t>(mask & 7);
  const int16_t wordMask = mask;
  err = 0;
  int32_t d[4] = {0, 0, 0, 0};
  int32_t* pos[4] = {&gSimPosX, &gSimPosY, &gSimPosZ, &gSimPosU};
  const int32_t zero[4] = {gSimZeroX, gSimZeroY, gSimZeroZ, gSimZeroU};
  const int32_t target[4] = {x, y, z, u};
  for (int a = 0; a < 4; ++a) {
    if ((mask & (1 << a)) == 0) continue;
    // Targets count from the workpiece zero in the table's sense, Z downwards
    // like the position: a height h above the zero is Z = -h.
    if (relative != 0) d[a] = target[a];
    else d[a] = target[a] + zero[a] - *pos[a];
    if (d[a] == 0) mask = static_cast<int16_t>(mask & ~(1 << a));
  }
  const bool allWords = gSimDinAllWords && SimDinActive();
  if (mask == 0 && !allWords) return;
  const std::string from = gSimTraceLog ? ProgramPoint() : std::string();
  const int32_t startX = gSimPosX, startY = gSimPosY, startZ = gSimPosZ;
  int32_t dir[3] = {1, 1, 1};
  for (int a = 0; a < 3; ++a) {
    if ((mask & (1 << a)) == 0) continue;
    const int64_t to = int64_t{*pos[a]} + d[a];
    if (to < 0 || to > gTableTravel[static_cast<size_t>(a)]) {
      err = static_cast<int16_t>(err | (1 << a));
      continue;
    }
    if (d[a] < 0) dir[a] = -1;
    d[a] = std::abs(d[a]);
  }
  if (withU && (mask & 8)) {
    const int64_t to = int64_t{gSimPosU} + d[3];
    if (to < 0 || to > gTableTravel[3]) err = static_cast<int16_t>(err | 8);
    else gSimPosU = static_cast<int32_t>(to);
  }
  if (err != 0) {
    if (err >= 8) err = static_cast<int16_t>(err + 124);
    if (gSimTraceLog) SimTrace(MoveWord(feed) + " m=" + std::to_string(mask) + " range error " + std::to_string(err));
    return;
  }
  SimIntervalToggle();
  if ((mask & 7) != 0) {
    // The major axis, ties going to X before Y before Z.
    int major = 2;
    if (d[0] >= d[1] && d[0] >= d[2]) major = 0;
    else if (d[1] >= d[0] && d[1] >= d[2]) major = 1;
    const int minor1 = major == 0 ? 1 : 0;
    const int minor2 = major == 2 ? 1 : 2;
    const int32_t m = d[major];
    int64_t acc1 = m / 2, acc2 = m / 2;
    int32_t c = 0;
    for (int32_t left = m; left > 0; --left) {
      *pos[major] += dir[major];
      acc1 += d[minor1];
      if (acc1 >= m) {
        acc1 -= m;
        *pos[minor1] += dir[minor1];
      }
      acc2 += d[minor2];
      if (acc2 >= m) {
        acc2 -= m;
        *pos[minor2] += dir[minor2];
      }
      if (c == 0) DrawSimToolStep(feed);
      if (++c == stepsPerRedraw) c = 0;
      if (left > 1 && (PollSimStop() || gSimAbortRequested != 0)) break;
    }
  }
  {
    // An export's first move comes from -1, an axis's unknown position: its
    // time counts from where the run starts.
    const int32_t now[3] = {gSimPosX, gSimPosY, gSimPosZ}, from[3] = {startX, startY, startZ};
    double moved[3] = {0, 0, 0};
    for (int a = 0; a < 3; ++a) {
      if (now[a] == from[a]) continue;
      const int32_t f = from[a] == -1 && SimDinActive() ? SimStartPosition(a) : from[a];
      moved[a] = std::fabs(static_cast<double>(now[a]) - f);
    }
    // A spindle-coupled pass takes its lead steps at the spindle's pace.
    if (gSimCoupledMove)
      gSimRunSeconds += gSimCoupledLead / SimCoupledLeadRate();
    else
      AddSimMoveTime(feed, false, moved, std::sqrt(moved[0] * moved[0] + moved[1] * moved[1] + moved[2] * moved[2]));
  }
  NormaliseSimPosition();
  DrawSimToolStep(feed);
  if (gSimRecord3D == -1) AddView3DLineMove(feed != 0, startX, startY, startZ, gSimPosX, gSimPosY, gSimPosZ);
  if (SimDinActive() && !gSimDinHeld) WriteMoveLine(feed, allWords ? wordMask : mask, withU);
  if (gSimTraceLog) {
    std::string line = MoveWord(feed) + " m=" + std::to_string(mask) + " " + from + "->" + ProgramPoint();
    if (feed != 0) line += " F" + FormatFeedValue(gSimFeed);
    SimTrace(line);
  }
}

}  // namespace

void SimLinearMove(int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, int32_t z, int16_t& err) {
  Move(mask, relative, feed, x, y, z, 0, false, err);
}

void SimLinearMoveU(int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, int32_t z, int32_t u,
                    int16_t& err) {
  Move(mask, relative, feed, x, y, z, u, true, err);
}

void SimRotatePointAroundCentre(int32_t x, int32_t y, float angle, int32_t& outX, int32_t& outY) {
  const float c = std::cos(angle), s = std::sin(angle);
  const float dx = static_cast<float>(gSimRotCentreX - x), dy = static_cast<float>(gSimRotCentreY - y);
  outX = gSimRotCentreX + SimRound(dx * c - dy * s);
  outY = gSimRotCentreY + SimRound(dx * s + dy * c);
}

void SimRotatedLinearMove(int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, float angle,
                          int16_t& err) {
  int32_t rx = 0, ry = 0;
  SimRotatePointAroundCentre(x, y, angle, rx, ry);
  SimLinearMove(mask, relative, feed, rx, ry, 0, err);
}

void ToggleSimPathColour() { gSimPathColour = gSimPathColour == kSimPalette12 ? kSimPalette4 : kSimPalette12; }

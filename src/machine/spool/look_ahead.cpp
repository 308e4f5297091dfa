// The look-ahead buffer, its junction test and its two-pass speed planning.
//
// Planning idea: each appended segment is planned forward from the junction
// speed it was given; the previous one is then re-planned to end at that
// junction and pushed. At a flush the last segment must be able to stop: if
// it cannot, it is planned backwards from the ramp start speed, and every
// junction before it is lowered to what the segment behind it can reach, one
// pass from the end to the start.
#include "machine/spool/look_ahead.h"

#include <algorithm>
#include <vector>

#include "core/geometry/angles.h"
#include "machine/link/capabilities.h"
#include "machine/link/function_state.h"
#include "machine/settings_names.h"
#include "machine/spool/spool_moves.h"
#include "machine/spool/spool_state.h"
#include "machine/spool/spool_stream.h"

namespace {

// Junction limits in radians: the angle and 360 degrees minus it, with pi
// in single precision as the firmware tables take it.
constexpr double kPi = 3.1415929794311523;
float gJunctionLowLimit = static_cast<float>(10 / 180.0 * kPi);
float gJunctionHighLimit = static_cast<float>(350 / 180.0 * kPi);

// Running sums of gZarnLevelSteps: entry k holds the steps of levels
// 0..k-1, so a climb is one subtraction and the fallback searches are
// binary searches (the steps are never negative).
std::vector<int64_t> gSums;

void BuildSums() {
  gSums.assign(gZarnLevelSteps.size() + 1, 0);
  for (size_t i = 0; i < gZarnLevelSteps.size(); ++i)
    gSums[i + 1] = gSums[i] + std::max<int16_t>(gZarnLevelSteps[i], 0);
}

int32_t RampStartSpeed() { return gMoveStartFeed * 80; }

void PlanRecord(MoveSegmentRecord& r) {
  int32_t start = r.nominalStart * 10, top = r.nominalTop * 10, end = r.nominalEnd * 10;
  const bool halve = !(start == top || end == top);
  PlanZarnSegmentSpeeds(start, top, end, r.leadSteps, halve, r.constantSteps, r.startLevel, r.topLevel,
                        r.endLevel);
  r.startSpeed = start;
  r.topSpeed = top;
  r.endSpeed = end;
}

int32_t LevelSpeed(int16_t level) {
  if (level < 0 || static_cast<size_t>(level) >= gZarnLevelSpeeds.size()) return 0;
  return gZarnLevelSpeeds[static_cast<size_t>(level)];
}

// Backward then forward: the segment planned from its end (start = end
// limit), then again forward from the levels that gave.
void PlanBothWays(PlannedZarnSegment& r, int32_t endLimit, int32_t topLimit, int32_t startLimit) {
  int32_t s = endLimit, t = topLimit, e = startLimit;
  int32_t constant = 0;
  int16_t sl = 0, tl = 0, el = 0;
  PlanZarnSegmentSpeeds(s, t, e, r.leadSteps, !(s == t || e == t), constant, sl, tl, el);
  s = LevelSpeed(el);
  t = LevelSpeed(tl);
  e = LevelSpeed(sl);
  int16_t fsl = el;
  PlanZarnSegmentSpeeds(s, t, e, r.leadSteps, !(s == t || e == t), r.constantSteps, fsl, r.topLevel, r.endLevel);
  r.startLevel = fsl;
  r.startSpeed = s;
  r.topSpeed = t;
  r.endSpeed = e;
}

// The move block of a segment (with the fourth step count when it has one).
template <class Segment>
void SpoolSegmentBlock(const Segment& r, int32_t command, const int32_t* fourthSteps, int16_t& result) {
  ZarnSpoolBlock b;
  b.Byte(command);
  b.Byte(r.leadCode);
  b.Byte(r.axisMask);
  b.Int24(r.constantSteps);
  b.Int16(r.startLevel);
  b.Int16(r.topLevel);
  b.Int16(r.endLevel);
  b.Byte(r.directionBits);
  b.Int24(r.leadSteps);
  b.Int24(r.secondSteps);
  b.Int24(r.thirdSteps);
  if (fourthSteps) b.Int24(*fourthSteps);
  b.Spool(result);
}

// A chainable segment as the buffer keeps it; the block bytes are whole
// bytes on the wire, so their low bytes are all that counts.
PlannedZarnSegment Planned(const MoveSegmentRecord& r) {
  PlannedZarnSegment p;
  p.startSpeed = r.startSpeed;
  p.topSpeed = r.topSpeed;
  p.endSpeed = r.endSpeed;
  p.constantSteps = r.constantSteps;
  p.leadSteps = r.leadSteps;
  p.secondSteps = r.secondSteps;
  p.thirdSteps = r.thirdSteps;
  p.startLevel = r.startLevel;
  p.topLevel = r.topLevel;
  p.endLevel = r.endLevel;
  p.command = static_cast<uint8_t>(r.command);
  p.leadCode = static_cast<uint8_t>(r.leadCode);
  p.axisMask = static_cast<uint8_t>(r.axisMask);
  p.directionBits = static_cast<uint8_t>(r.directionBits);
  return p;
}

void Append(ZarnMoveUnits units, int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, int32_t z,
            int32_t u, int16_t& result) {
  result = 0;
  PreparedZarnMove m;
  if (!PrepareZarnLookAheadMove(units, mask, relative, feed, x, y, z, u, m, result)) return;
  MoveSegmentRecord n;
  n.command = m.command;
  n.leadCode = m.leadCode;
  n.axisMask = m.recordMask;
  n.directionBits = m.directionBits;
  n.startSpeed = m.startSpeed;
  n.topSpeed = m.topSpeed;
  n.endSpeed = m.startSpeed;
  n.startLevel = m.startLevel;
  n.topLevel = m.topLevel;
  n.endLevel = m.endLevel;
  n.constantSteps = m.constantSteps;
  n.leadSteps = m.stepCounts[0];
  n.secondSteps = m.stepCounts[1];
  n.thirdSteps = m.stepCounts[2];
  n.fourthSteps = m.stepCounts[3];
  const int32_t c = m.cruise;
  const int32_t r8 = gMoveStartFeed * 8;
  n.nominalTop = static_cast<int16_t>(c);
  n.nominalStart = n.nominalEnd = static_cast<int16_t>(r8 < c ? r8 : c);
  n.startLimit = n.nominalStart * 10;
  n.topLimit = n.nominalTop * 10;
  n.endLimit = n.nominalEnd * 10;
  MoveSegmentRecord& p = gLookAheadPending;
  if (m.hasFourth || !m.feedMove) {
    n.state = 0;
    if (p.state == 1) {
      PlanRecord(p);
      PushZarnLookAheadSegment(result);
      if (result == 0) EmitZarnLookAheadBuffer(result);
    }
    if (result == 0) SpoolSegmentBlock(n, n.command, m.hasFourth ? &n.fourthSteps : nullptr, result);
  } else {
    n.state = 1;
    n.xSteps = m.signedSteps[0];
    n.ySteps = m.signedSteps[1];
    n.zSteps = m.signedSteps[2];
    n.angleXY = CalcVectorAngle(n.xSteps, n.ySteps);
    n.angleXZ = CalcVectorAngle(n.xSteps, n.zSteps);
    n.angleYZ = CalcVectorAngle(n.ySteps, n.zSteps);
    if (p.state != 1) {
      gLookAheadLast = -1;
    } else if (CanJoinZarnSegments(n)) {
      const int16_t junction = std::min(p.nominalTop, n.nominalTop);
      p.nominalEnd = junction;
      n.nominalStart = junction;
      PlanRecord(p);
      p.nominalTop = static_cast<int16_t>(p.topSpeed / 10);
      p.nominalEnd = static_cast<int16_t>(p.endSpeed / 10);
      // The new segment is planned when it is pushed in turn, from the
      // junction of the segment after it (or its flush).
      n.nominalStart = std::min(n.nominalTop, p.nominalTop);
      PushZarnLookAheadSegment(result);
    } else {
      PlanRecord(p);
      PushZarnLookAheadSegment(result);
      if (result == 0) EmitZarnLookAheadBuffer(result);
    }
  }
  gLookAheadPending = n;
  UpdateZarnStepPositions();
}

}  // namespace

void ResetZarnLookAhead() {
  gLookAheadPending = MoveSegmentRecord{};
  gLookAheadCapacity = 1023;
  gLookAheadLast = -1;
  gLookAheadBuffer.clear();
  gLookAheadBuffer.Reserve(1024);
  gJunctionLowLimit = static_cast<float>(gLookAheadAngle / 180.0 * kPi);
  gJunctionHighLimit = static_cast<float>((360 - gLookAheadAngle) / 180.0 * kPi);
  BuildSums();
}

void PlanZarnSegmentSpeeds(int32_t& startSpeed, int32_t& topSpeed, int32_t& endSpeed, int32_t length, bool halve,
                           int32_t& constantSteps, int16_t& startLevel, int16_t& topLevel, int16_t& endLevel) {
  const int last = gZarnLevelLast - 1;  // the last entry is never chosen
  if (last < 0 || gZarnLevelSpeeds.size() < static_cast<size_t>(last) + 1) {
    constantSteps = length;
    topLevel = endLevel = startLevel;
    return;
  }
  if (gSums.size() != gZarnLevelSteps.size() + 1) BuildSums();
  const int32_t* speeds = gZarnLevelSpeeds.data();
  const int64_t* sums = gSums.data();
  const int64_t a = halve ? length / 2 : length;
  // The last level of first..last not faster than speed (first when none is).
  auto highestNotAbove = [&](int first, int32_t speed) {
    const int32_t* it = std::upper_bound(speeds + first, speeds + last + 1, speed);
    return it == speeds + first ? first : static_cast<int>(it - speeds) - 1;
  };
  int sl = 0;
  {
    const int32_t* it = std::upper_bound(speeds, speeds + last + 1, startSpeed);
    sl = it == speeds ? 0 : static_cast<int>(it - speeds) - 1;
  }
  startSpeed = speeds[sl];
  int tl = sl;
  int64_t up = 0;
  if (startSpeed != topSpeed) {
    tl = highestNotAbove(sl, topSpeed);
    up = sums[tl] - sums[sl];
    if (up > a) {
      // The highest k whose climb sl..k fits within a.
      const int64_t* it = std::upper_bound(sums + sl + 1, sums + tl + 1, sums[sl] + a);
      const int k = static_cast<int>(it - sums) - 2;
      if (k >= sl && k != 0) {
        tl = k + 1;
        up = sums[tl] - sums[sl];
      } else {
        tl = sl;
        up = 0;
      }
    }
  }
  topSpeed = speeds[tl];
  int el = tl;
  int64_t down = 0;
  if (topSpeed > endSpeed) {
    // The lowest level (not below 1) from the top down still at the end speed.
    const int32_t* it = std::lower_bound(speeds + 1, speeds + tl + 1, endSpeed);
    el = std::min(tl, static_cast<int>(it - speeds));
    if (el < 1) el = std::min(tl, 1);
    down = sums[tl] - sums[el];
    if (down > a) {
      // The lowest k whose descent k..tl-1 fits within a.
      const int64_t* it2 = std::lower_bound(sums + el + 1, sums + tl, sums[tl] - a);
      const int k = static_cast<int>(it2 - sums);
      if (k < tl) {
        el = k;
        down = sums[tl] - sums[k];
      } else {
        el = tl;
        down = 0;
      }
    }
    endSpeed = speeds[el];
  } else {
    endSpeed = topSpeed;
  }
  constantSteps = static_cast<int32_t>(length - down - up);
  startLevel = static_cast<int16_t>(sl);
  topLevel = static_cast<int16_t>(tl);
  endLevel = static_cast<int16_t>(el);
}

bool CanJoinZarnSegments(const MoveSegmentRecord& next) {
  const MoveSegmentRecord& p = gLookAheadPending;
  const int a = p.axisMask & 7, b = next.axisMask & 7;
  if ((a & b) == 0) return false;
  const int u = a | b;
  auto sameSign = [](int32_t s, int32_t t) { return (s < 0) == (t < 0); };
  if (u == 1) return sameSign(p.xSteps, next.xSteps);
  if (u == 2) return sameSign(p.ySteps, next.ySteps);
  if (u == 4) return sameSign(p.zSteps, next.zSteps);
  auto fails = [](float newAngle, float oldAngle) {
    const float d = AddAnglesRad(newAngle, -oldAngle);
    return d > gJunctionLowLimit && d < gJunctionHighLimit;
  };
  if ((u == 3 || u == 7) && fails(next.angleXY, p.angleXY)) return false;
  if ((u == 5 || u == 7) && fails(next.angleXZ, p.angleXZ)) return false;
  if ((u == 6 || u == 7) && fails(next.angleYZ, p.angleYZ)) return false;
  return true;
}

void PushZarnLookAheadSegment(int16_t& result) {
  result = 0;
  ++gLookAheadLast;
  if (gLookAheadLast > gLookAheadCapacity) gLookAheadCapacity += 1023;
  gLookAheadBuffer.Reserve(static_cast<size_t>(gLookAheadCapacity) + 1);
  gLookAheadBuffer[static_cast<size_t>(gLookAheadLast)] = Planned(gLookAheadPending);
}

void FlushZarnLookAhead(int16_t& result) {
  result = 0;
  if (gLookAheadPending.state != 1) return;
  PlanRecord(gLookAheadPending);
  PushZarnLookAheadSegment(result);
  gLookAheadPending.state = 0;
  if (result == 0) EmitZarnLookAheadBuffer(result);
}

void EmitZarnLookAheadBuffer(int16_t& result) {
  result = 0;
  const int32_t last = gLookAheadLast;
  if (last < 0) return;
  ZarnLookAheadBuffer& buf = gLookAheadBuffer;
  const int32_t vmin = RampStartSpeed();
  if (last > 0 && buf[static_cast<size_t>(last)].endSpeed > vmin) {
    PlannedZarnSegment& l = buf[static_cast<size_t>(last)];
    PlanBothWays(l, vmin, l.topSpeed, l.startSpeed);
    // Each junction from the end: S (behind it) may start no faster than T
    // (before it) cruises, and T must end where S can start. The limits come
    // from the speeds planned so far.
    for (int32_t i = last; i >= 1; --i) {
      PlannedZarnSegment& s = buf[static_cast<size_t>(i)];
      PlannedZarnSegment& t = buf[static_cast<size_t>(i - 1)];
      const int32_t j = std::min(t.topSpeed, s.topSpeed);
      PlanBothWays(s, s.endSpeed, s.topSpeed, j);
      PlanBothWays(t, std::min(t.topSpeed, s.startSpeed), t.topSpeed, t.startSpeed);
    }
  }
  // A chain goes as blocks 208 (the pass above makes them so), a lone
  // segment keeps its own command.
  const int32_t lone = buf[0].command;
  for (int32_t i = 0; i <= last && result == 0; ++i)
    SpoolSegmentBlock(buf[static_cast<size_t>(i)], last > 0 ? 208 : lone, nullptr, result);
  gLookAheadPending.state = 0;
  gLookAheadLast = -1;
}

void AppendZarnLookAheadLine(int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, int32_t z,
                             int32_t u, int16_t& result) {
  Append(ZarnMoveUnits::kHundredths, mask, relative, feed, x, y, z, u, result);
}

void AppendZarnLookAheadChord(int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, int32_t z,
                              int32_t u, int16_t& result) {
  Append(ZarnMoveUnits::kSteps, mask, relative, feed, x, y, z, u, result);
}

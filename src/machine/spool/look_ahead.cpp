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
#include <cmath>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

#include "core/geometry/angles.h"
#include "machine/link/capabilities.h"
#include "machine/link/command_bytes.h"
#include "machine/link/level_index.h"
#include "machine/link/ramps.h"
#include "machine/link/function_state.h"
#include "machine/settings_names.h"
#include "machine/spool/axis_segment.h"
#include "machine/spool/feed_segment.h"
#include "machine/spool/spool_moves.h"
#include "machine/spool/spool_state.h"
#include "machine/spool/spool_stream.h"

namespace {

// Junction limits in radians: the angle and 360 degrees minus it, with pi
// in single precision as the firmware tables take it.
constexpr double kPi = 3.1415929794311523;
float gJunctionLowLimit = static_cast<float>(10 / 180.0 * kPi);
float gJunctionHighLimit = static_cast<float>(350 / 180.0 * kPi);

// The junction test of one plane: the turn from the pending segment's
// direction (px, py) to the new one's fails when the difference of their
// directions (CalcVectorAngle, wrapped into 0..2 pi) lies strictly between
// the low and the high limit, i.e. when the turn is wider than the junction
// angle. Those directions are single-precision values, off the true ones by
// less than 3e-6 radians in all (the quotient, the arctangent and its
// rounding, pi in single precision, the wrap and the limits' own pi), so a
// turn clearly away from the limit decides without them: with the dot
// product d and the cross product c of the two step vectors in double, the
// turn is atan2(|c|, d), below the limit minus a margin when
// |c| < tan(limit - margin) d, above the limit plus the margin when
// d <= 0 or |c| > tan(limit + margin) d. Only a turn within the margin of
// the limit (and limits the tangents do not cover) takes the directions
// themselves. A segment that does not move in the plane has direction 0,
// which is that of (1, 0).
constexpr double kTurnMargin = 1e-4;  // radians, some 30 times the error above
struct TurnBounds {
  bool quick = false;        // false: every turn takes the exact directions
  double joinTan = 0;        // |c| < joinTan d: joins
  double failTan = 0;        // |c| > failTan d (or d <= 0): fails
};
TurnBounds MakeTurnBounds(double degrees) {
  TurnBounds t;
  const double limit = degrees * std::acos(-1.0) / 180;
  if (limit - kTurnMargin > kTurnMargin && limit + kTurnMargin < std::acos(-1.0) / 2) {
    t.quick = true;
    t.joinTan = std::tan(limit - kTurnMargin);
    t.failTan = std::tan(limit + kTurnMargin);
  }
  return t;
}
TurnBounds gTurnBounds = MakeTurnBounds(10);

[[gnu::noinline]] bool ExactTurnFails(int32_t px, int32_t py, int32_t nx, int32_t ny) {
  const float d = AddAnglesRad(CalcVectorAngle(nx, ny), -CalcVectorAngle(px, py));
  return d > gJunctionLowLimit && d < gJunctionHighLimit;
}

[[gnu::always_inline]] inline bool TurnFails(int32_t px, int32_t py, int32_t nx, int32_t ny) {
  if (!gTurnBounds.quick) return ExactTurnFails(px, py, nx, ny);
  double ax = px, ay = py, bx = nx, by = ny;
  if (px == 0 && py == 0) ax = 1;
  if (nx == 0 && ny == 0) bx = 1;
  const double dot = ax * bx + ay * by;
  const double cross = std::abs(ax * by - ay * bx);
  if (dot > 0 && cross < gTurnBounds.joinTan * dot) return false;
  if (dot <= 0 || cross > gTurnBounds.failTan * dot) return true;
  return ExactTurnFails(px, py, nx, ny);
}

// The junction test of CanJoinZarnSegments on the new segment's record
// mask and signed step counts.
[[gnu::always_inline]] inline bool JoinsPending(int16_t axisMask, int32_t xSteps, int32_t ySteps, int32_t zSteps) {
  const MoveSegmentRecord& p = gLookAheadPending;
  const int a = p.axisMask & 7, b = axisMask & 7;
  if ((a & b) == 0) return false;
  const int u = a | b;
  auto sameSign = [](int32_t s, int32_t t) { return (s < 0) == (t < 0); };
  if (u == 1) return sameSign(p.xSteps, xSteps);
  if (u == 2) return sameSign(p.ySteps, ySteps);
  if (u == 4) return sameSign(p.zSteps, zSteps);
  if ((u == 3 || u == 7) && TurnFails(p.xSteps, p.ySteps, xSteps, ySteps)) return false;
  if ((u == 5 || u == 7) && TurnFails(p.xSteps, p.zSteps, xSteps, zSteps)) return false;
  if ((u == 6 || u == 7) && TurnFails(p.ySteps, p.zSteps, ySteps, zSteps)) return false;
  return true;
}

// Running sums of gZarnLevelSteps: entry k holds the steps of levels
// 0..k-1, so a climb is one subtraction and the fallback searches are
// searches over a sorted range (the steps are never negative). They follow
// the level lookups' builds; gLevels is null until the first plan.
std::vector<int64_t> gSums;
int32_t gSumsBuilds = -1;  // the level lookups' build they were made from
const ZarnLevelIndex* gLevels = nullptr;

void BuildSums(int32_t builds) {
  gSums.assign(gZarnLevelSteps.size() + 1, 0);
  for (size_t i = 0; i < gZarnLevelSteps.size(); ++i)
    gSums[i + 1] = gSums[i] + std::max<int16_t>(gZarnLevelSteps[i], 0);
  gSumsBuilds = builds;
}

// The lookups brought up to date with the level table (which rebuilds them
// when its size has changed), and the sums with them.
[[gnu::noinline]] const ZarnLevelIndex& RefreshLevels() {
  const ZarnLevelIndex& levels = ZarnLevelLookups();
  if (levels.Builds() != gSumsBuilds || gSums.size() != gZarnLevelSteps.size() + 1) BuildSums(levels.Builds());
  gLevels = &levels;
  return levels;
}

// The lookups and sums for a plan. Unchanged builds with sums of the table's
// size mean the lookups are those of the table (a resized table would have
// rebuilt them before the sums were made again).
[[gnu::always_inline]] inline const ZarnLevelIndex& CurrentLevels() {
  const ZarnLevelIndex* levels = gLevels;
  if (levels && levels->Builds() == gSumsBuilds && gSums.size() == gZarnLevelSteps.size() + 1) return *levels;
  return RefreshLevels();
}

// PlanZarnSegmentSpeeds, inlined into the planning of the buffer's records.
[[gnu::always_inline]] inline void PlanSpeeds(int32_t& startSpeed, int32_t& topSpeed, int32_t& endSpeed, int32_t length,
                                              bool halve, int32_t& constantSteps, int16_t& startLevel, int16_t& topLevel, int16_t& endLevel) {
  const int last = gZarnLevelLast - 1;  // the last entry is never chosen
  if (last < 0 || gZarnLevelSpeeds.size() < static_cast<size_t>(last) + 1) {
    constantSteps = length;
    topLevel = endLevel = startLevel;
    return;
  }
  const ZarnLevelIndex& levels = CurrentLevels();
  const int32_t* speeds = gZarnLevelSpeeds.data();
  const int64_t* sums = gSums.data();
  const int64_t a = halve ? length / 2 : length;
  // The levels are sorted, so "the last level of first..last not faster"
  // is the last of all not faster, or first when that lies below it.
  const int sl = std::max(0, levels.LastNotAbove(startSpeed));
  startSpeed = speeds[sl];
  int tl = sl;
  int64_t up = 0;
  if (startSpeed != topSpeed) {
    tl = std::max(sl, levels.LastNotAbove(topSpeed));
    up = sums[tl] - sums[sl];
    if (up > a) {
      // The highest k whose climb sl..k fits within a.
      const int64_t* it = UpperBoundFromFront(sums + sl + 1, sums + tl + 1, sums[sl] + a);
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
    el = std::min(tl, std::max(1, levels.FirstNotBelow(endSpeed)));
    down = sums[tl] - sums[el];
    if (down > a) {
      // The lowest k whose descent k..tl-1 fits within a.
      const int64_t* it2 = LowerBoundFromBack(sums + el + 1, sums + tl, sums[tl] - a);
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

int32_t RampStartSpeed() { return gMoveStartFeed * 80; }

[[gnu::always_inline]] inline void PlanRecord(MoveSegmentRecord& r) {
  int32_t start = r.nominalStart * 10, top = r.nominalTop * 10, end = r.nominalEnd * 10;
  const bool halve = !(start == top || end == top);
  PlanSpeeds(start, top, end, r.leadSteps, halve, r.constantSteps, r.startLevel, r.topLevel, r.endLevel);
  r.startSpeed = start;
  r.topSpeed = top;
  r.endSpeed = end;
}

// PlanRecord's levels and constant steps for a record whose plan goes only
// into its block.
[[gnu::always_inline]] inline void PlanSpeedsOf(const MoveSegmentRecord& r, int32_t& constantSteps, int16_t& startLevel,
                                                int16_t& topLevel, int16_t& endLevel) {
  int32_t start = r.nominalStart * 10, top = r.nominalTop * 10, end = r.nominalEnd * 10;
  const bool halve = !(start == top || end == top);
  startLevel = r.startLevel;  // kept where the table has no levels
  PlanSpeeds(start, top, end, r.leadSteps, halve, constantSteps, startLevel, topLevel, endLevel);
}

// The block fields of a record with its plan apart.
struct LoneBlock {
  explicit LoneBlock(const MoveSegmentRecord& r)
      : leadCode(r.leadCode), axisMask(r.axisMask), directionBits(r.directionBits), leadSteps(r.leadSteps),
        secondSteps(r.secondSteps), thirdSteps(r.thirdSteps) {}
  int16_t leadCode, axisMask, directionBits;
  int32_t leadSteps, secondSteps, thirdSteps;
  int32_t constantSteps = 0;
  int16_t startLevel = 0, topLevel = 0, endLevel = 0;
};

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
void FillSegmentBlock(ZarnSpoolBlock& b, const Segment& r, int32_t command, const int32_t* fourthSteps) {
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
}

// The block of a buffered segment, written straight into place: the bytes
// FillSegmentBlock gives it (no fourth step count). The fields go in as
// byte-swapped words, each store reaching one byte past its field into the
// next one's place, which that then overwrites; so the last reaches one
// byte past the block, and a block's room is kChainBlockRoom bytes.
constexpr size_t kChainBlockBytes = 22;
constexpr size_t kChainBlockRoom = kChainBlockBytes + 1;
void PutInt16(uint8_t* o, int32_t v) {
  const uint16_t u = __builtin_bswap16(static_cast<uint16_t>(v));
  std::memcpy(o, &u, 2);
}
// Three bytes, high first, and one more that the next field overwrites.
void PutInt24(uint8_t* o, int32_t v) {
  const uint32_t u = __builtin_bswap32(static_cast<uint32_t>(v) << 8);
  std::memcpy(o, &u, 4);
}
template <class Segment>
[[gnu::always_inline]] inline size_t EncodeChainBlock(uint8_t* o, const Segment& r, uint8_t command) {
  o[0] = command;
  o[1] = static_cast<uint8_t>(r.leadCode);
  o[2] = static_cast<uint8_t>(r.axisMask);
  PutInt24(o + 3, r.constantSteps);
  PutInt16(o + 6, r.startLevel);
  PutInt16(o + 8, r.topLevel);
  PutInt16(o + 10, r.endLevel);
  o[12] = static_cast<uint8_t>(r.directionBits);
  PutInt24(o + 13, r.leadSteps);
  PutInt24(o + 16, r.secondSteps);
  PutInt24(o + 19, r.thirdSteps);
  return kChainBlockBytes;
}

// A segment's time in the controller: its way at the slowest of the speeds
// planned for it (the levels of its block), as a direct move's bound.
template <class Segment>
[[gnu::always_inline]] inline void NoteSegmentTime(const Segment& r, size_t count) {
  NoteZarnSpoolLevelMoveTime(count, r.leadSteps, r.startLevel, r.topLevel, r.endLevel);
}

template <class Segment>
void SpoolSegmentBlock(const Segment& r, int32_t command, const int32_t* fourthSteps, int16_t& result) {
  ZarnSpoolBlock b;
  FillSegmentBlock(b, r, command, fourthSteps);
  NoteSegmentTime(r, b.count);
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

// Room for the record of the segment being appended, left unset: both
// preparations write every field of it before the append reads one, so it
// is not zeroed first. The record is an aggregate that needs no destruction,
// so bytes of its size and alignment hold one as soon as they exist.
static_assert(std::is_aggregate_v<MoveSegmentRecord> && std::is_trivially_destructible_v<MoveSegmentRecord> &&
              std::is_trivially_copyable_v<MoveSegmentRecord>);
struct AppendedRecord {
  alignas(MoveSegmentRecord) unsigned char bytes[sizeof(MoveSegmentRecord)];
  MoveSegmentRecord& Record() { return *std::launder(reinterpret_cast<MoveSegmentRecord*>(bytes)); }
};

// A line (not a chord) prepared into n as PrepareZarnFeedRecord prepares
// it: one along X or Y alone with the one-axis rule inlined here (a long
// zig-zag is made of nothing else), any other from its distances on, so
// that they are found once. False when the preparation does not cover the
// line (a fourth axis, a rapid move, the Z lift of depth regulation):
// nothing has happened then, and the plain move's preparation takes it.
// The distances are found before the feed rate display, which reads none of
// what they read. rule: the one-axis rule that prepared it, which holds
// for the settings and level table now, or null.
[[gnu::always_inline]] inline bool PrepareLine(int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y,
                                                   int32_t z, MoveSegmentRecord& n, const spool_detail::AxisRule*& rule,
                                                   bool& handed, int16_t& result) {
  using spool_detail::PrepareAxisSegment;
  if ((mask & 8) || feed == 0 || (gZarnM71Active && gZarnWithZAxis)) return false;
  int m = mask & 7;
  if (gZarnWithZAxis != -1) m &= ~4;
  int32_t dx = 0, dy = 0, dz = 0;
  if (relative) {
    dx = m & 1 ? x : 0;
    dy = m & 2 ? y : 0;
    dz = m & 4 ? z : 0;
  } else {
    dx = m & 1 ? WorkZeroOfAxis(0) + x - gZarnSpoolPos[0] : 0;
    dy = m & 2 ? WorkZeroOfAxis(1) + y - gZarnSpoolPos[1] : 0;
    dz = m & 4 ? WorkZeroOfAxis(2) + z - gZarnSpoolPos[2] : 0;
  }
  handed = false;
  ManualControlView& view = ZarnManualView();
  view.ShowFeedRate();
  if (dz != 0 || (dx != 0) == (dy != 0)) {
    // Nothing to move, or more than one axis (or Z alone): the general
    // preparation from the distances on, as PrepareZarnFeedRecord would
    // take it after finding them.
    int32_t d[3] = {dx, dy, dz};
    const int moving = (dx != 0 ? 1 : 0) | (dy != 0 ? 2 : 0) | (dz != 0 ? 4 : 0);
    if (moving != 0) PrepareZarnFeedRecordFrom(d, moving, view, n, handed, result);
    rule = nullptr;
    return true;
  }
  if (dx != 0) {
    if (PrepareAxisSegment<0>(dx, view, n, handed, result)) {
      rule = &spool_detail::gAxisRules[0];
      return true;
    }
  } else if (PrepareAxisSegment<1>(dy, view, n, handed, result)) {
    rule = &spool_detail::gAxisRules[1];
    return true;
  }
  int32_t d[3] = {dx, dy, 0};
  PrepareZarnFeedRecordFrom(d, dx != 0 ? 1 : 2, view, n, handed, result);
  return true;
}

// PushZarnLookAheadSegment, inlined into the append.
[[gnu::always_inline]] inline void PushPending(int16_t& result) {
  result = 0;
  ++gLookAheadLast;
  if (gLookAheadLast > gLookAheadCapacity) gLookAheadCapacity += 1023;
  gLookAheadBuffer.Reserve(static_cast<size_t>(gLookAheadCapacity) + 1);
  gLookAheadBuffer[static_cast<size_t>(gLookAheadLast)] = Planned(gLookAheadPending);
}

// The append from the prepared segment on: the pending segment joined to
// it, pushed or sent alone, and the new one pending in its place (rule: as
// PrepareLine gives it).
[[gnu::always_inline]] inline void TakeSegment(const MoveSegmentRecord& n, bool hasFourth,
                                               const spool_detail::AxisRule* rule, int16_t& result) {
  MoveSegmentRecord& p = gLookAheadPending;
  // The new segment's start (min(r8, cruise)), which a join changes.
  int16_t start = n.nominalStart;
  if (n.state != 1) {
    if (p.state == 1) {
      PlanRecord(p);
      PushZarnLookAheadSegment(result);
      if (result == 0) EmitZarnLookAheadBuffer(result);
    }
    if (result == 0) SpoolSegmentBlock(n, n.command, hasFourth ? &n.fourthSteps : nullptr, result);
  } else if (p.state != 1) {
    gLookAheadLast = -1;
  } else if (JoinsPending(n.axisMask, n.xSteps, n.ySteps, n.zSteps)) {
    const int16_t top = n.nominalTop;  // the cruise
    p.nominalEnd = std::min(p.nominalTop, top);
    PlanRecord(p);
    p.nominalTop = static_cast<int16_t>(p.topSpeed / 10);
    p.nominalEnd = static_cast<int16_t>(p.endSpeed / 10);
    // The new segment is planned when it is pushed in turn, from the
    // junction of the segment after it (or its flush).
    start = std::min(top, p.nominalTop);
    PushPending(result);
  } else if (gLookAheadLast < 0) {
    // A lone segment: the block the buffer would hold and send at once,
    // written straight into the packet when it fits there. Its plan goes
    // only into the block: the new segment takes the pending one's place.
    LoneBlock b{p};
    // A segment at one speed throughout, the start level's of a rule that
    // holds now, stays on the level the rule found for that speed (where
    // that level still has it), as the plan finds it.
    const int32_t flatSpeed = p.nominalTop * 10;
    if (rule && rule->flatKnown && p.nominalStart == p.nominalTop && p.nominalEnd == p.nominalTop &&
        flatSpeed == rule->shortTop && gZarnLevelSpeeds.data()[rule->flatLevel] == flatSpeed) {
      b.constantSteps = p.leadSteps;
      b.startLevel = b.topLevel = b.endLevel = rule->flatLevel;
    } else {
      PlanSpeedsOf(p, b.constantSteps, b.startLevel, b.topLevel, b.endLevel);
    }
    const uint8_t command = static_cast<uint8_t>(p.command);
    NoteSegmentTime(b, kChainBlockBytes);
    if (uint8_t* o = ZarnSpoolRoom(kChainBlockBytes)) {
      SpoolZarnPlaced(EncodeChainBlock(o, b, command), result);
    } else {
      uint8_t block[kChainBlockRoom];
      SpoolZarnBytes(block, EncodeChainBlock(block, b, command), result);
    }
  } else {
    PlanRecord(p);
    PushZarnLookAheadSegment(result);
    if (result == 0) EmitZarnLookAheadBuffer(result);
  }
  p = n;
  p.nominalStart = start;
  UpdateZarnStepPositions();
}

[[gnu::always_inline]] inline void Append(ZarnMoveUnits units, int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, int32_t z,
            int32_t u, int16_t& result) {
  result = 0;
  // The feed segments of X, Y and Z first, straight into their record; the
  // plain move's preparation for the rest.
  const bool chord = units == ZarnMoveUnits::kSteps;
  bool handed = false;
  AppendedRecord room;
  MoveSegmentRecord& n = room.Record();
  bool hasFourth = false;
  const spool_detail::AxisRule* rule = nullptr;
  if (!chord && PrepareLine(mask, relative, feed, x, y, z, n, rule, handed, result)) {
    if (!handed) return;
  } else if (const int32_t values[4] = {x, y, z, u};
             PrepareZarnFeedRecord(values, mask, relative, feed, chord, n, handed, result)) {
    if (!handed) return;
  } else {
    PreparedZarnMove m;
    if (!PrepareZarnLookAheadMove(units, mask, relative, feed, x, y, z, u, m, result)) return;
    FillZarnSegmentRecord(n, m);
    hasFourth = m.hasFourth;
  }
  TakeSegment(n, hasFourth, rule, result);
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
  gTurnBounds = MakeTurnBounds(gLookAheadAngle);
  const ZarnLevelIndex& levels = ZarnLevelLookups();
  BuildSums(levels.Builds());
  gLevels = &levels;
}

void PlanZarnSegmentSpeeds(int32_t& startSpeed, int32_t& topSpeed, int32_t& endSpeed, int32_t length, bool halve,
                           int32_t& constantSteps, int16_t& startLevel, int16_t& topLevel, int16_t& endLevel) {
  PlanSpeeds(startSpeed, topSpeed, endSpeed, length, halve, constantSteps, startLevel, topLevel, endLevel);
}

bool CanJoinZarnSegments(const MoveSegmentRecord& next) {
  return JoinsPending(next.axisMask, next.xSteps, next.ySteps, next.zSteps);
}

void PushZarnLookAheadSegment(int16_t& result) { PushPending(result); }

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
  // A chain goes as chained blocks (the pass above makes them so), a lone
  // segment keeps its own command.
  // The blocks go to the stream a batch at a time: the stream sees the same
  // bytes in the same order and looks for replies at the same places in
  // each packet, and stops at the first error as it would block by block.
  const uint8_t command = last > 0 ? ZarnByte(ZarnStreamByte::kChainedMove) : buf[0].command;
  if (last == 0) {
    uint8_t block[kChainBlockRoom];
    NoteSegmentTime(buf[0], kChainBlockBytes);
    SpoolZarnBytes(block, EncodeChainBlock(block, buf[0], command), result);
  }
  constexpr size_t kBatchBlocks = 32;
  for (int32_t i = 0; i <= last && last > 0 && result == 0;) {
    uint8_t batch[kBatchBlocks * kChainBlockBytes + 1];
    size_t count = 0;
    for (size_t k = 0; k < kBatchBlocks && i <= last; ++k, ++i) {
      NoteSegmentTime(buf[static_cast<size_t>(i)], kChainBlockBytes);
      count += EncodeChainBlock(batch + count, buf[static_cast<size_t>(i)], command);
    }
    SpoolZarnBytes(batch, count, result);
  }
  gLookAheadPending.state = 0;
  gLookAheadLast = -1;
}

// The spooled straight move (spool_moves.h), here so that the append of a
// feed move, the path of every segment of a long chain, runs inside it.
void SpoolZarnLinearMove(int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, int32_t z,
                         int32_t u, int16_t& err) {
  err = 0;
  // A feed move without U joins the look-ahead.
  if (ZarnIsNewest() && gLookAheadActive && !(mask & 8) && feed) {
    Append(ZarnMoveUnits::kHundredths, mask, relative, feed, x, y, z, u, err);
    return;
  }
  SpoolZarnPlainLinearMove(mask, relative, feed, x, y, z, u, err);
}

void AppendZarnLookAheadLine(int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, int32_t z,
                             int32_t u, int16_t& result) {
  Append(ZarnMoveUnits::kHundredths, mask, relative, feed, x, y, z, u, result);
}

void AppendZarnLookAheadChord(int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, int32_t z,
                              int32_t u, int16_t& result) {
  Append(ZarnMoveUnits::kSteps, mask, relative, feed, x, y, z, u, result);
}

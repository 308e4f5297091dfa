// The travel walk before a run: the list followed record by record as the run
// follows it, every move taken through a port that keeps the machine position
// and compares it with the travel instead of sending it.
//
// Straight moves are compared at their end points (the controller moves in
// straight lines between them). Arcs go the controller's own way: the
// step-coded arc is walked step by step with the midpoint recurrence the
// controller uses, so an arc that bulges beyond the travel between two end
// points inside it is found at its outermost step. Cycles, depth blocks and
// arc records run their own routines against the port, so what is compared
// is what they would send. Where a move starts from a position nobody can know
// before the run (after a probe, a manual pause, a tool change or a reference
// run), relative moves and cycles are not followed and the walk says so.
#include "machine/run/travel_walk.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <optional>
#include <tuple>
#include <unordered_set>

#include "core/mode_state.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "machine/cycles/arc_output.h"
#include "machine/cycles/circle_cycles.h"
#include "machine/cycles/cycle_records.h"
#include "machine/cycles/cycle_state.h"
#include "machine/cycles/feed_floor.h"
#include "machine/cycles/motion_port.h"
#include "machine/cycles/point_state.h"
#include "machine/link/capabilities.h"
#include "machine/link/function_state.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/zero_points.h"
#include "machine/run/din_state.h"
#include "machine/run/run_frame.h"
#include "machine/run/run_state.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "startup/state.h"

namespace {

// The error a watched move hands back to stop the routine that made it.
constexpr int16_t kWalkStops = -31001;
// A walk follows at most so many records and arc steps; a list that loops
// longer is said to be unchecked from there on.
constexpr int64_t kRecordBudget = 4'000'000;
constexpr int64_t kStepBudget = 60'000'000;

// The value a global holds, also where it is an atomic flag.
template <typename T>
struct HeldValue {
  using type = T;
};
template <typename T>
struct HeldValue<std::atomic<T>> {
  using type = T;
};

// Puts the listed globals back when the walk ends.
template <typename... T>
class Kept {
 public:
  explicit Kept(T&... v) : refs_(v...), values_(static_cast<typename HeldValue<T>::type>(v)...) {}
  ~Kept() { refs_ = values_; }
  Kept(const Kept&) = delete;
  Kept& operator=(const Kept&) = delete;

 private:
  std::tuple<T&...> refs_;
  std::tuple<typename HeldValue<T>::type...> values_;
};

int16_t Low(int32_t v) { return static_cast<int16_t>(v & 0xFFFF); }

// What the box needs of the zero point's way through the list: the entries
// as the table holds them before the run (the records change the table as
// they go), what the zero at the start owes to a change never taken over,
// and the zero-point records that moved each axis.
struct ZeroTrack {
  std::array<std::array<int32_t, 4>, kZeroPointCount + 1> entries{};
  int32_t untaken[3] = {};
  TravelPlace place[3];
  int32_t records[3] = {};

  static int16_t Entry(int16_t n) { return n >= 1 && n <= kZeroPointCount ? n : int16_t{1}; }
  ZeroTrack() {
    for (int16_t n = 1; n <= kZeroPointCount; ++n) WorkZeroOfTableEntry(n, entries[static_cast<size_t>(n)]);
    const auto& active = entries[static_cast<size_t>(Entry(gCurrentZeroPointNo))];
    for (int a = 0; a < 3; ++a) untaken[a] = WorkZeroOfAxis(a) - active[static_cast<size_t>(a)];
  }
};

class WatchMotion final : public MotionPort {
 public:
  WatchMotion(TravelWalk& out, const ZeroTrack& track) : out_(out), track_(track) {
    for (int i = 0; i < 4; ++i) {
      pos_[i] = gZarnMachinePos[static_cast<size_t>(i)];
      known_[i] = true;
    }
    uAxis_ = ZarnUAxisUsable();
  }

  // The record whose moves come next; cycle 1 for an arc record, 2 for a
  // cycle or depth block (a breach inside it is not the record's end point).
  void At(const TravelPlace& place, int16_t kind) {
    sameRecord_ = false;
    place_ = place;
    kind_ = kind;
    usedUnknown_ = false;
    blind_ = false;
    // The zero the record starts with: a pocket cycle moves the Z zero onto
    // its clearance while it runs, which is no zero point the user set.
    for (int a = 0; a < 3; ++a) recordZeros_[a] = WorkZeroOfAxis(a);
  }
  // The part copy being followed (1 the first of copies) and its shift.
  void InCopy(int32_t copy, int32_t copies, int32_t shiftX, int32_t shiftY) {
    copy_ = copy;
    copies_ = copies;
    copyShift_[0] = shiftX;
    copyShift_[1] = shiftY;
  }
  // Every feed move is judged against the controller's speed levels too.
  void JudgeFeeds() { judgeFeeds_ = true; }
  bool UsedUnknown() const { return usedUnknown_; }
  bool OverBudget() const { return steps_ > kStepBudget; }
  void Forget(int16_t mask) {
    for (int i = 0; i < 4; ++i)
      if (mask & (1 << i)) known_[i] = false;
  }
  int64_t At(int axis) const { return pos_[axis]; }
  void Follow(const RunContext& ctx) { ctx_ = &ctx; }
  bool Known(int axis) const { return known_[axis]; }

  void Move(int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, int32_t z, int32_t u,
            int16_t& err) override {
    if (Stopped(err)) return;
    const int16_t m = Axes(mask);
    const int32_t v[4] = {x, y, z, u};
    ++steps_;
    if (judgeFeeds_ && feed != 0 && !syncing_) JudgeMove(m, relative, v);
    for (int i = 0; i < 4; ++i) {
      if ((m & (1 << i)) == 0) continue;
      if (blind_) {
        // Worked out from a position nobody knows before the run.
        known_[i] = false;
        continue;
      }
      if (relative != 0 && !known_[i]) {
        usedUnknown_ = true;
        continue;
      }
      const int64_t target = relative != 0 ? pos_[i] + v[i] : int64_t{WorkZeroOfAxis(i)} + v[i];
      if (!Inside(i, target, kind_ == 1 ? int16_t{0} : kind_, err)) return;
      pos_[i] = target;
      known_[i] = true;
    }
  }

  // The controller's walk of a step-coded arc (quadrant by quadrant, the
  // midpoint recurrence on doubled coordinates), each step compared.
  void StepArc(int16_t direction, int16_t axisCode, int16_t signCode, int32_t d, int32_t e, int32_t r, int32_t g,
               int32_t n, int16_t& err) override {
    if (Stopped(err) || n <= 0) return;
    if (judgeFeeds_) {
      // The chords start from the step position the arc starts from.
      std::array<int32_t, 3> start{};
      for (size_t i = 0; i < 3; ++i)
        start[i] = static_cast<int32_t>(std::floor(static_cast<double>(pos_[i]) / gAxisTravelPerStep[i] + 0.5));
      Note(JudgeZarnFeedArc(start, direction, axisCode, signCode, d, e, r, g, n));
    }
    static constexpr int kPlaneAxes[4][2] = {{1, 2}, {0, 2}, {0, 1}, {0, 1}};
    const int ac = axisCode & 0xff, sc = signCode & 0xff;
    const int plane = ac & 3;
    int a2 = (ac >> 2) & 3, a1 = (ac >> 4) & 3;
    const int c1 = (sc >> 6) & 3, c2 = (sc >> 4) & 3, c3 = (sc >> 2) & 3;
    const int p1 = kPlaneAxes[plane][0], p2 = kPlaneAxes[plane][1];
    const bool withZ = gZarnWithZAxis == -1;
    if (!known_[p1] || !known_[p2] || blind_) {
      usedUnknown_ = true;
      known_[p1] = known_[p2] = false;
      return;
    }
    bool neg[4] = {false, false, false, false};
    neg[c1] = (sc & 2) != 0;
    neg[c2] = (sc & 1) != 0;
    neg[c3] = false;
    bool step[4] = {false, false, false, false};
    int64_t U = 2 * int64_t{d}, V = 2 * int64_t{e}, E = g, N = n;
    double fpos[4] = {static_cast<double>(pos_[0]), static_cast<double>(pos_[1]), static_cast<double>(pos_[2]),
                      static_cast<double>(pos_[3])};
    const int16_t kind = kind_ == 0 ? int16_t{1} : kind_;
    for (bool first = true;; first = false) {
      if (!first && N == 0) break;
      if (++steps_ > kStepBudget) return;
      if (V >= U) {
        E = E - U - 1;
        U += 2;
        step[a1] = true;
        if (E < 0) {
          V -= 2;
          E += V;
          step[a2] = true;
        } else {
          step[a2] = false;
        }
      } else {
        V -= 2;
        E += V;
        step[a2] = true;
        if (E >= 0) {
          E = E - U - 1;
          U += 2;
          step[a1] = true;
        } else {
          step[a1] = false;
        }
      }
      for (const int axis : {p1, p2}) {
        if (!step[axis] || (axis == 2 && !withZ)) continue;
        fpos[axis] += (neg[axis] ? -1.0 : 1.0) * gAxisTravelPerStep[static_cast<size_t>(axis)];
        const int64_t at = static_cast<int64_t>(std::floor(fpos[axis] + 0.5));
        if (!Inside(axis, at, kind, err)) return;
        pos_[axis] = at;
      }
      --N;
      if (V == 0) {
        std::swap(neg[c1], neg[c2]);
        std::swap(a1, a2);
        if (direction != 0)
          neg[c1] = !neg[c1];
        else
          neg[c2] = !neg[c2];
        U = 0;
        V = 2 * int64_t{r};
        E = int64_t{r} - 1;
      }
    }
    // The arc's last step is its end point.
    TravelBreach& b = out_.breach;
    if (sameRecord_ && kind == 1 && pos_[b.axis] == b.reached) b.kind = 0;
  }

  void IntervalRequest(int16_t, int16_t&) override {}
  void DosingSwitch(int16_t, int16_t&) override {}
  int32_t Position(int axis) const override {
    const int a = std::clamp(axis, 0, 3);
    if (!known_[a]) {
      usedUnknown_ = true;
      // A cycle that starts from where it stands: its moves after this are
      // reckoned from an unknown position and are not checked.
      if (kind_ == 2) blind_ = true;
    }
    return static_cast<int32_t>(pos_[a]);
  }
  // The lead axis follows the spindle; the other axes move to their targets.
  // Its speed is the spindle's, not a level's: not judged.
  void SyncMove(int16_t mask, int16_t relative, int16_t, int32_t x, int32_t y, int32_t z, int32_t,
                int16_t& err) override {
    syncing_ = true;
    Move(static_cast<int16_t>(mask & 7), relative, 1, x, y, z, 0, err);
    syncing_ = false;
  }

 private:
  int16_t Axes(int16_t mask) const {
    int16_t m = static_cast<int16_t>(mask & 0xF);
    if (gZarnWithZAxis != -1) m = static_cast<int16_t>(m & ~4);
    if (!uAxis_) m = static_cast<int16_t>(m & ~8);
    return m;
  }
  // A breach ends the walk after the record that made it, which goes on to
  // its farthest point beyond the travel (what the zero point or the program
  // must make up for).
  bool Stopped(int16_t& err) const {
    if ((!out_.breach.found || sameRecord_) && steps_ <= kStepBudget) return false;
    err = kWalkStops;
    return true;
  }
  // A feed move by its distances; from a position the walk does not know
  // (only its axes are known) it is said when even a move along one of
  // them alone, the fastest way the feed could ask for, runs faster.
  void JudgeMove(int16_t m, int16_t relative, const int32_t (&v)[4]) {
    int32_t d[kZarnMoveAxes] = {};
    bool known = true;
    for (int i = 0; i < 4; ++i) {
      if ((m & (1 << i)) == 0) continue;
      if (relative != 0 && !blind_)
        d[i] = std::abs(v[i]);
      else if (known_[i] && !blind_)
        d[i] = static_cast<int32_t>(std::min<int64_t>(std::abs(int64_t{WorkZeroOfAxis(i)} + v[i] - pos_[i]), INT32_MAX));
      else
        known = false;
    }
    if (known) {
      Note(JudgeZarnFeedMove(m, d));
      return;
    }
    ZarnFeedFloor all;
    for (int i = 0; i < 4; ++i) {
      if ((m & (1 << i)) == 0) continue;
      int32_t one[kZarnMoveAxes] = {};
      one[i] = 100000;
      const ZarnFeedFloor j = JudgeZarnFeedMove(static_cast<int16_t>(1 << i), one);
      if (!j.faster) return;
      if (!all.faster) all = j;
    }
    Note(all);
  }
  void Note(const ZarnFeedFloor& j) {
    if (!j.faster) return;
    FastFeeds& f = out_.fastFeeds;
    // A DIN line by its number (its records are one line), a linked list's
    // block by its index.
    const int64_t key = gProgramFromDinText != 0 ? int64_t{place_.record.stepNo} : int64_t{place_.index};
    if (!feedPlaces_.insert(key).second) return;
    ++f.places;
    if (f.first.size() < kFastFeedsListed) f.first.push_back({place_, gZarnFeed, j.askedSpeed, j.runSpeed, j.factors, j.arc});
  }

  bool Inside(int axis, int64_t at, int16_t kind, int16_t& err) {
    (void)err;
    const int64_t travel = gZarnAxisTravel[static_cast<size_t>(axis)];
    if (at >= 0 && at <= travel) return true;
    TravelBreach& b = out_.breach;
    if (b.found) {
      // Farther beyond on the same axis and side: the breach grows.
      const bool below = b.reached < 0;
      if (axis == b.axis && (below ? at <= b.reached : (at > travel && at >= b.reached))) {
        // An arc's end point that lies farthest is the place to name, not
        // the arc; inside a cycle every point is the cycle's.
        b.kind = b.kind == 2 ? b.kind : kind;
        b.reached = at;
      }
      return true;
    }
    sameRecord_ = true;
    b.found = true;
    b.place = place_;
    b.axis = axis;
    b.reached = at;
    for (int a = 0; a < 3; ++a) b.zeros[a] = recordZeros_[a];
    // A turning block shifts the Z zero pass by pass; the zero point the
    // user set is the one it started from.
    if (ctx_ != nullptr && ctx_->zeroZShifted != 0) b.zeros[2] = ctx_->savedZeroZ;
    b.zero = axis < 3 ? b.zeros[axis] : WorkZeroOfAxis(axis);
    b.zeroNumber = gCurrentZeroPointNo;
    const auto& entry = track_.entries[static_cast<size_t>(ZeroTrack::Entry(b.zeroNumber))];
    for (int a = 0; a < 3; ++a) {
      b.entryZeros[a] = entry[static_cast<size_t>(a)];
      b.untaken[a] = track_.untaken[a];
      b.programShift[a] = b.zeros[a] - b.entryZeros[a] - b.untaken[a] - (a < 2 ? copyShift_[a] : 0);
      b.shiftPlace[a] = track_.place[a];
      b.shiftRecords[a] = track_.records[a];
    }
    b.kind = kind;
    b.copy = copy_;
    b.copies = copies_;
    b.copyShift[0] = copyShift_[0];
    b.copyShift[1] = copyShift_[1];
    return true;
  }

  TravelWalk& out_;
  const ZeroTrack& track_;
  TravelPlace place_;
  int16_t kind_ = 0;
  int32_t recordZeros_[3] = {};
  int64_t pos_[4] = {};
  bool known_[4] = {};
  bool uAxis_ = false;
  mutable bool usedUnknown_ = false;
  mutable bool blind_ = false;  // the record's moves rest on an unknown position
  int32_t copy_ = 0, copies_ = 0, copyShift_[2] = {};
  bool sameRecord_ = false;  // the record being followed made the breach
  const RunContext* ctx_ = nullptr;
  int64_t steps_ = 0;
  bool judgeFeeds_ = false;
  bool syncing_ = false;
  std::unordered_set<int64_t> feedPlaces_;
};

bool LoadRecord(int32_t index, ProgramRecord& r) {
  if (index < 0 || index > gProgramLastIndex || !gProgramStore.IsOpen()) return false;
  const ProgramRecord* rec = SeekStoreRecord(gProgramStore, index);
  if (rec == nullptr) return false;
  r = *rec;
  return true;
}


class Walker {
 public:
  Walker(TravelWalk& out, bool judgeFeeds) : out_(out), watch_(out, track_), judgeFeeds_(judgeFeeds) {
    f_.port = &watch_;
    watch_.Follow(f_.ctx);
    if (judgeFeeds) watch_.JudgeFeeds();
    f_.fromEditor = gProgramFromDinText != 0 ? -1 : 0;
  }

  void Run() {
    // The part copies of the run in their meander: the zero point moves
    // across the table between them.
    const int32_t rows = std::max<int32_t>(0, gWorkpieceCopies[1]);
    const int32_t cols = std::max<int32_t>(0, gWorkpieceCopies[0]);
    int32_t rowZeroY = gWorkZeroY, colZeroX = gWorkZeroX;
    const int32_t firstX = gWorkZeroX, firstY = gWorkZeroY;
    const int32_t copies = rows == 0 && cols == 0 ? 0 : (rows + 1) * (cols + 1);
    for (int32_t row = 0; row <= rows; ++row) {
      rowZeroY = gWorkZeroY;
      for (int32_t col = 0; col <= cols; ++col) {
        colZeroX = gWorkZeroX;
        watch_.InCopy(copies == 0 ? 0 : row * (cols + 1) + col + 1, copies, gWorkZeroX - firstX, gWorkZeroY - firstY);
        if (!Part()) return;
        if (col < cols) {
          const int32_t nx = colZeroX + gStepFactor * gWorkpieceCopyOffset[0] * ((row % 2) ? -1 : 1);
          if (nx < 0 || nx > gZarnAxisTravel[0]) return;  // the run stops there with its own error
          gWorkZeroX = nx;
        }
      }
      if (row < rows) {
        const int32_t ny = gStepFactor * gWorkpieceCopyOffset[1] + rowZeroY;
        if (ny < 0 || ny > gZarnAxisTravel[1]) return;
        gWorkZeroY = ny;
      }
    }
    Park();
  }

 private:
  RunContext& c() { return f_.ctx; }

  void Unchecked(const TravelPlace& place, TravelUnknown why) {
    for (const TravelUnchecked& u : out_.unchecked)
      if (u.why == why) return;
    out_.unchecked.push_back({place, why});
  }

  // One part, as the run's part start and record loop go; false when the
  // walk ends (a breach, an error the run stops at, the budget).
  bool Part() {
    ResetRunModalValues();
    RunContext& x = c();
    const bool parked = x.parkSet != 0;
    x = RunContext{};
    x.parkSet = parked ? -1 : 0;
    x.execute = -1;
    x.recordIndex = 0;
    if (f_.fromEditor == 0 && parkSeen_) {
      x.recordIndex = 1;
      gRelativeMode = 0;
    }
    for (;;) {
      ProgramRecord r;
      if (!LoadRecord(x.recordIndex, r)) break;
      if (++records_ > kRecordBudget || watch_.OverBudget()) {
        Unchecked({r, x.recordIndex}, TravelUnknown::kTooLong);
        return false;
      }
      int16_t err = 0;
      Record(r, err);
      if (out_.breach.found) return false;
      if (watch_.OverBudget()) {
        Unchecked({r, x.recordIndex}, TravelUnknown::kTooLong);
        return false;
      }
      if (watch_.UsedUnknown()) Unchecked({r, x.recordIndex}, TravelUnknown::kAfterPause);
      // The run stops at this record with its own error; nothing after it runs.
      if (err != 0 && err != kWalkStops) return false;
      ++x.recordIndex;
      if (x.partEnded) break;
    }
    if (x.parkSet) parkSeen_ = true;
    return true;
  }

  // The move to the park position after the last part.
  void Park() {
    RunContext& x = c();
    if (!x.parkSet || !parkPlace_) return;
    watch_.At(*parkPlace_, 0);
    int16_t err = 0;
    watch_.Move(4, 0, 0, 0, 0, -std::max(x.parkZ, x.parkU), 0, err);
    watch_.Move(3, 0, 0, x.parkX, x.parkY, 0, 0, err);
    watch_.Move(4, 0, 0, 0, 0, -x.parkZ, 0, err);
  }

  void Dispatch(const ProgramRecord& r, int16_t& err) {
    f_.record = r;
    DispatchProgramRecord(f_, err);
  }

  // The feed the run's row takes before the moves of a record the walk
  // follows without that row: the record's own when it has one (the
  // glyph record's always); the records of values that set it by their
  // bits go through their rows.
  static void TakeFeedOf(const ProgramRecord& r) {
    switch (r.code) {
      case kCmdRapid: case kCmdLinear: case kCmdArcCw: case kCmdArcCcw: case 201: case 202: case 203: case 204:
      case kCmdAskCheckValue: case kCmdProbeZDeviation:
        break;
      default:
        if (!IsZarnCycleRecord(r.code)) return;
        if (r.code == 361) {
          gZarnFeed = r.feed;
          return;
        }
        break;
    }
    if (r.feed > 0) gZarnFeed = r.feed;
  }

  void Record(const ProgramRecord& r, int16_t& err) {
    const int32_t index = c().recordIndex;
    const TravelPlace place{r, index};
    watch_.At(place, 0);
    if (judgeFeeds_) TakeFeedOf(r);
    switch (r.code) {
      case kCmdRapid: case kCmdLinear:
        watch_.Move(Low(r.axisMask), gRelativeMode, r.code, r.x, r.y, r.z, r.u, err);
        return;
      case kCmdArcCw: case kCmdArcCcw:
        watch_.At(place, 1);
        watch_.StepArc(static_cast<int16_t>(r.code % 2), Low(r.axisMask), r.param2, r.x, r.y, r.z, r.u, r.value44,
                       err);
        return;
      case 202: case 203:
        watch_.At(place, 1);
        RunZarnArcRecord(watch_, r, err);
        return;
      case 204:
        watch_.SyncMove(Low(r.axisMask), gRelativeMode, r.code, r.x, r.y, r.z, r.u, err);
        return;
      case kCmdZeroPoint: ZeroPoint(r, err); return;
      case kCmdSelectZeroPoint: SelectZero(r.param1); return;
      case kCmdToZeroPoint:
        // Z up to the machine's 0, over to the zero point, down onto it.
        watch_.Move(4, 0, 0, 0, 0, -gWorkZeroZ, 0, err);
        watch_.Move(static_cast<int16_t>(ZarnUAxisUsable() ? 11 : 3), 0, 0, 0, 0, 0, 0, err);
        watch_.Move(4, 0, 1, 0, 0, 0, 0, err);
        return;
      case kCmdToUnclamp:
        watch_.Move(4, 0, 0, 0, 0, -gWorkZeroZ, 0, err);
        if (gMachineIsLathe == -1)
          watch_.Move(1, 0, 0, -gWorkZeroX, 0, 0, 0, err);
        else
          watch_.Move(3, 0, 0, -gWorkZeroX, gZarnAxisTravel[1] - gWorkZeroY, 0, 0, err);
        return;
      case kCmdReferenceRun: watch_.Forget(Low(r.axisMask)); return;
      case kCmdAskCheckValue: watch_.Move(Low(r.axisMask), gRelativeMode, 1, r.x, r.y, r.z, r.u, err); return;
      case kCmdProbeZDeviation:
        if (r.axisMask != 0) watch_.Move(Low(r.axisMask), gRelativeMode, 1, r.x, r.y, r.z, r.u, err);
        if (err == 0) Probed(place);
        return;
      case 116: case 117:
        if (gProbeInstalled != 0) Probed(place);
        return;
      case 154: case 198:
        if (gToolLengthSensorMounted != 0) {
          Unchecked(place, TravelUnknown::kToolMeasure);
          watch_.Forget(0xF);
        }
        return;
      case 105: case 106: watch_.Forget(0xF); return;
      case 201: watch_.Move(static_cast<int16_t>(r.axisMask & 3), gRelativeMode, 1, r.x, r.y, 0, 0, err); return;
      case 500: watch_.Forget(8); return;
      case 501: gWorkZeroU = static_cast<int32_t>(watch_.At(3)); return;
      case kCmdAbsolute: gRelativeMode = 0; return;
      case kCmdRelative: gRelativeMode = -1; return;
      case kCmdJump: case kCmdCall: case kCmdLoopStart: case kCmdLoopEnd: case kCmdReturn:
      case kCmdTextParams: case kCmdCycleValues: case 87: case 88: case 89: case kCmdSelectFont: case 281:
      case 314: case 326: case 697:
        Dispatch(r, err);
        return;
      default: break;
    }
    if (IsZarnCycleRecord(r.code)) {
      if (!ZarnRecordRunsHere(r.code)) return;
      watch_.At(place, 2);
      if (r.code == kCmdDrill && (r.param2 & 0x10)) gCyclePointU = r.u;
      RunZarnCycleRecord(watch_, r, f_.fromEditor, err);
      if (r.code == kCmdDrill) gCycleRefZ = watch_.Position(2);
      return;
    }
    if (IsDepthBlockCode(r.code)) {
      watch_.At(place, r.code == 400 ? int16_t{0} : int16_t{2});
      if (r.code == 400) parkPlace_ = place;
      Dispatch(r, err);
      return;
    }
  }

  void Probed(const TravelPlace& place) {
    Unchecked(place, TravelUnknown::kProbe);
    watch_.Forget(4);
  }

  // Record 54 as RunZeroPointRecord sets it: at the position reached, or
  // shifted by the record's values.
  void ZeroPoint(const ProgramRecord& r, int16_t& err) {
    std::array<int32_t, 4> reached{};
    if (r.axisMask != 0) {
      for (int axis = 0; axis < (ZarnUAxisUsable() ? 4 : 3); ++axis) {
        reached[static_cast<size_t>(axis)] = static_cast<int32_t>(watch_.At(axis));
        if (!watch_.Known(axis)) Unchecked({r, c().recordIndex}, TravelUnknown::kAfterPause);
      }
    }
    int32_t before[3];
    for (int a = 0; a < 3; ++a) before[a] = WorkZeroOfAxis(a);
    ApplyZeroPointRecord(r, reached, err);
    for (int a = 0; a < 3; ++a) {
      if (WorkZeroOfAxis(a) == before[a]) continue;
      track_.place[a] = {r, c().recordIndex};
      ++track_.records[a];
    }
  }

  // Record 2054 as SelectWorkZeroPoint chooses an entry of the table: its
  // zero is the entry's, what the records wrote into it aside.
  void SelectZero(int16_t number) {
    if (!SetWorkZeroFromTable(number)) return;
    for (int a = 0; a < 3; ++a) {
      track_.untaken[a] = 0;
      track_.records[a] = 0;
    }
  }

  TravelWalk& out_;
  ZeroTrack track_;
  WatchMotion watch_;
  RunFrame f_;
  const bool judgeFeeds_;
  int64_t records_ = 0;
  bool parkSeen_ = false;
  std::optional<TravelPlace> parkPlace_;
};

}  // namespace

namespace {

// Runs body with everything the records and the cycles' routines change on
// the way put back afterwards.
template <class Body>
void KeepingWalkedGlobals(Body body) {
  const Kept zeros(gWorkZeroX, gWorkZeroY, gWorkZeroZ, gWorkZeroU, gWorkZeroC, gCurrentZeroPointNo, gZeroPointTable);
  const Kept modal(gRelativeMode, gZarnFeed, gActiveCycleCode, gCycleDepth, gCycleClearance, gCycleApproachZ,
                   gCycleInfeedStep, gCycleParamX, gCycleParamY, gCycleParamK, gCycleParamT, gCycleParamJ,
                   gCyclePointU, gCyclePrevClearance, gCycleRefZ, gCycleCurrentDepth, gCycleApproachHeight,
                   gCycleStepover, gCyclePassInfeed, gCyclePocketInset, gCycleRingInset, gRotationCentreX,
                   gRotationCentreY, gCurrentHelixOn, gCurrentHelixPercent);
  const Kept engraving(gEngraveFont, gEngraveSpacing, gEngraveHeight, gEngraveDepth, gEngraveInfeed, gEngraveSafeZ,
                       gEngraveAngle, gEngraveSlant, gEngraveApproachHeight);
  const Kept outputs(gDosingMode, gDosingRelayMask, gDosingWait, gDosingOptions, gDosingOffWait, gSuckBackRelayMask,
                     gSuckBackDuration, gSuckBackRetract, gZarnToolOutputState, gZarnCycleOutputState,
                     gZarnCode53Width, gZarnCode53Start, gZarnAnalogValue, gProbeActive, gZarnIntervalMask);
  const Kept stop(gZarnAbortRequested);
  gZarnAbortRequested = 0;
  body();
}

TravelWalk Walk(bool judgeFeeds) {
  TravelWalk out;
  KeepingWalkedGlobals([&] {
    Walker walker(out, judgeFeeds);
    walker.Run();
  });
  return out;
}

}  // namespace

TravelWalk WalkProgramListTravel() { return Walk(false); }

TravelWalk WalkProgramListFeeds() { return Walk(true); }

FastFeeds RehearseZarnFeeds(const std::function<void(MotionPort&, int16_t&)>& routine) {
  TravelWalk out;
  KeepingWalkedGlobals([&] {
    const ZeroTrack track;
    WatchMotion watch(out, track);
    watch.JudgeFeeds();
    // Its moves count as a cycle's own: none is an end point to name.
    watch.At(TravelPlace{}, 2);
    int16_t err = 0;
    routine(watch, err);
  });
  return out.fastFeeds;
}

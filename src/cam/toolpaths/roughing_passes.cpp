// The geometry both roughing routines share (angles, level cuts, height
// ranges, the arc check, points at a height) and the pass builder.
#include "cam/toolpaths/roughing_passes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/geometry/angles.h"
#include "core/geometry/vector_angle.h"

namespace roughing {
namespace {

// Turns a profile of lines and arcs into a roughing path. RoughProfile checks the input and sets
// up a PassBuilder, which measures the profile, runs pre-passes when due and collects moves in its
// own list while current_ tracks the tool. Then comes nothing more, one pass along the contour, or
// the caller's passes. FinishInto cleans the list and writes it over the profile, which the
// builder reads by reference until then. The geometry functions find where a level meets the
// profile and how high a stretch reaches; PointAtHeight needs the quadrant codes of
// AssignArcQuadrants, so that one runs first.
constexpr double kQuarter3 = 4.712389;  // the single-precision constants, as doubles
constexpr float kHalfPi = 1.570796f;
constexpr float kPi = 3.141593f;
constexpr float kThreeHalfPi = 4.712389f;

int32_t RoundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

bool IsArc(const PathSegmentRecord& s) { return s.kind == kSegArcCw || s.kind == kSegArcCcw; }

// Distance from (x, y) to the segment's centre.
double RadiusFrom(const PathSegmentRecord& s, int32_t x, int32_t y) {
  const double dx = static_cast<double>(x) - s.centreX, dy = static_cast<double>(y) - s.centreY;
  return std::sqrt(dx * dx + dy * dy);
}

void AddCut(CutList& cuts, const PathSegmentRecord& s, int32_t index, int32_t x, int32_t level, bool endRule) {
  // Neighbouring segments share a point, so with endRule a cut on the segment's own end is left
  // out. For lines (0,0)-(10,10) and (10,10)-(20,0), level 10 gives one cut, from the second
  // line's start.
  if (endRule && x == s.endX && level == s.endY) return;  // the next segment reports it as its start
  LevelCutRecord c;
  c.kind = s.kind;
  c.segment = index;
  c.x = x;
  c.y = level;
  cuts.push_back(c);
}

void LineCuts(CutList& cuts, const PathSegmentRecord& s, int32_t index, int32_t level) {
  const int32_t x1 = s.startX, y1 = s.startY, x2 = s.endX, y2 = s.endY;
  if (y1 == y2) {
    if (level == y1) AddCut(cuts, s, index, x1, level, false);
    return;
  }
  const float a = GetVectorAngleRad(x1, y1, x2, y2);
  if (y2 < y1) {  // downwards
    if (level < y2 || level > y1) return;
    // Subtracting three quarters of a turn leaves the slant away from straight down, whose tangent
    // is the sideways shift per unit of descent. From (0,10) to (10,0) it is 1, so level 4, 6
    // below the start, gives x = 6. A vertical line takes x1 without the rounded angle.
    const int32_t x = x1 == x2 ? x1 : RoundEven(x1 + (static_cast<double>(y1) - level) *
                                                       std::tan(static_cast<double>(a) - kQuarter3));
    AddCut(cuts, s, index, x, level, true);
  } else {
    if (level < y1 || level > y2) return;
    const int32_t x =
        x1 == x2 ? x1 : RoundEven(x1 + (static_cast<double>(level) - y1) / std::tan(static_cast<double>(a)));
    AddCut(cuts, s, index, x, level, true);
  }
}

// Takes the radius at the start point, finds where the level crosses the full circle, and tests
// both places against the stretch the arc covers, so an arc adds up to two cuts. About (0,0) with
// radius 10, level 6 gives d = 8 and candidates at -8 and 8.
void ArcCuts(CutList& cuts, const PathSegmentRecord& s, int32_t index, int32_t level) {
  const int32_t x1 = s.startX, y1 = s.startY, x2 = s.endX, y2 = s.endY, cx = s.centreX, cy = s.centreY;
  const float dx = static_cast<float>(x1 - cx), dy = static_cast<float>(y1 - cy);
  const float r = std::sqrt(dx * dx + dy * dy);
  const float h = static_cast<float>(level - cy);
  // Rounded arc ends can put the level a hair beyond the circle.
  const float d = std::sqrt(std::max(0.0f, r * r - h * h));
  const int32_t left = RoundEven(static_cast<float>(cx) - d);
  const int32_t right = RoundEven(static_cast<float>(cx) + d);
  const float top = static_cast<float>(cy) + r, low = static_cast<float>(cy) - r;
  const float l = static_cast<float>(level);
  if (s.kind == kSegArcCw) {
    if (cx > x2 && y1 <= level && level <= y2) AddCut(cuts, s, index, left, level, true);
    if (cx < x1 && y2 <= level && level <= y1) AddCut(cuts, s, index, right, level, true);
    if (x1 <= cx && cx <= x2) {  // over the top from left to right
      // The left cut goes in first, as the arc travels. The test against top is strict, so a level
      // that just touches the highest point adds nothing.
      if (y1 <= level && l < top) AddCut(cuts, s, index, left, level, true);
      if (y2 <= level && l < top) AddCut(cuts, s, index, right, level, true);
    }
  } else {
    if (cx > x2 && y2 <= level && level <= y1) AddCut(cuts, s, index, left, level, true);
    if (cx < x1 && y1 <= level && level <= y2) AddCut(cuts, s, index, right, level, true);
    if (x1 <= cx && cx <= x2) {  // under the bottom from left to right
      if (low < l && level <= y1) AddCut(cuts, s, index, left, level, true);
      if (low < l && level <= y2) AddCut(cuts, s, index, right, level, true);
    }
  }
}

void TakeIn(int32_t y, int32_t& highest, int32_t& lowest) {
  highest = std::max(highest, y);
  lowest = std::min(lowest, y);
}

// The heights a whole segment reaches.
void TakeInSegment(const PathSegmentRecord& s, int32_t& highest, int32_t& lowest) {
  if (s.kind == kSegLine) {
    TakeIn(s.startY, highest, lowest);
    TakeIn(s.endY, highest, lowest);
  } else if (IsArc(s)) {
    GetArcHeightRange(s, s.startX, s.startY, s.endX, s.endY, highest, lowest);
  }
}

}  // namespace

// Each quarter divides by a component its test has shown to be non-zero, then adds the quarter's
// base angle. From (0,0) to (0,-5) that is atan(0) plus three quarters of a turn. Equal points
// give 0.
float GetVectorAngleRad(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
  if (dx > 0 && dy >= 0) return static_cast<float>(std::atan(dy / dx));
  if (dx <= 0 && dy > 0) return static_cast<float>(std::atan(-dx / dy) + kHalfPi);
  if (dx < 0 && dy <= 0) return static_cast<float>(std::atan(dy / dx) + kPi);
  if (dx >= 0 && dy < 0) return static_cast<float>(std::atan(dx / -dy) + kThreeHalfPi);
  return 0.0f;
}

// Returns 0 for an arc to drop, 1 for one to replace by a line, 2 for one to keep. The chord is
// the sum of both coordinate differences: from (0,100) to (6,100) about (0,0) it is 6, below 9, so
// the result is 1. Equal ends give 0 at every radius.
int16_t CheckArcSegment(int32_t x1, int32_t y1, int32_t cx, int32_t cy, int32_t x2, int32_t y2) {
  const double dx = static_cast<double>(x1) - cx, dy = static_cast<double>(y1) - cy;
  const int32_t r = RoundEven(std::sqrt(dx * dx + dy * dy));
  if (r == 0) return 0;
  const int64_t chord = std::llabs(static_cast<int64_t>(x1) - x2) + std::llabs(static_cast<int64_t>(y1) - y2);
  if (r < 5 || chord < 9) return x1 == x2 && y1 == y2 ? 0 : 1;
  return 2;
}

int32_t FindLevelCuts(const Profile& profile, int32_t last, CutList& cuts, int32_t level) {
  cuts.clear();
  for (int32_t i = 0; i <= last; ++i) {
    const PathSegmentRecord& s = profile[static_cast<size_t>(i)];
    if (s.kind == kSegLine)
      LineCuts(cuts, s, i, level);
    else if (IsArc(s))
      ArcCuts(cuts, s, i, level);
  }
  return static_cast<int32_t>(cuts.size()) - 1;
}

void GetArcHeightRange(const PathSegmentRecord& arc, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                       int32_t& highest, int32_t& lowest) {
  TakeIn(y1, highest, lowest);
  TakeIn(y2, highest, lowest);
  const double r = RadiusFrom(arc, arc.startX, arc.startY);
  const int32_t cx = arc.centreX, cy = arc.centreY;
  int32_t from = GetVectorAngle36000(x1 - cx, y1 - cy), to = GetVectorAngle36000(x2 - cx, y2 - cy);
  float fromRad = CalcVectorAngle(x1 - cx, y1 - cy), toRad = CalcVectorAngle(x2 - cx, y2 - cy);
  if (arc.kind == kSegArcCw) {
    std::swap(from, to);
    std::swap(fromRad, toRad);
  }
  // A sweep past angle zero gets a full turn added to its end. The float angles decide, because
  // directions rounded to the same integer can still be almost a full turn apart.
  if (toRad < fromRad) to += 36000;
  const int32_t mark = from <= 9000 ? 9000 : from <= 18000 ? 18000 : from <= 27000 ? 27000 : 36000;
  // Only straight up (9000, or 45000 a turn later) and straight down (27000, 63000) can extend the
  // range. Counter-clockwise from 30000 to 10000 the end becomes 46000; of the marks 36000 and
  // 45000 the second takes in the top, and the bottom stays out.
  for (int32_t m = mark; m < to; m += 9000) {
    if (m == 9000 || m == 45000) TakeIn(RoundEven(cy + r), highest, lowest);
    if (m == 27000 || m == 63000) TakeIn(RoundEven(cy - r), highest, lowest);
  }
}

void GetProfileHeightRange(const Profile& profile, const LevelCutRecord& a, const LevelCutRecord& b,
                           int32_t& highest, int32_t& lowest) {
  const LevelCutRecord& p = a.segment <= b.segment ? a : b;
  const LevelCutRecord& q = a.segment <= b.segment ? b : a;
  highest = -2000000000;
  lowest = 2000000000;
  TakeIn(p.y, highest, lowest);
  TakeIn(q.y, highest, lowest);
  if (p.segment == q.segment) return;
  const PathSegmentRecord& first = profile[static_cast<size_t>(p.segment)];
  if (first.kind == kSegLine)
    TakeIn(first.endY, highest, lowest);
  else if (IsArc(first))
    GetArcHeightRange(first, p.x, p.y, first.endX, first.endY, highest, lowest);
  for (int32_t i = p.segment + 1; i < q.segment; ++i) TakeInSegment(profile[static_cast<size_t>(i)], highest, lowest);
  const PathSegmentRecord& second = profile[static_cast<size_t>(q.segment)];
  if (second.kind == kSegLine)
    TakeIn(second.startY, highest, lowest);
  else if (IsArc(second))
    GetArcHeightRange(second, second.startX, second.startY, q.x, q.y, highest, lowest);
}

int32_t GetHighestBetween(const Profile& profile, const LevelCutRecord& a, const LevelCutRecord& b, int32_t floor) {
  int32_t highest = 0, lowest = 0;
  GetProfileHeightRange(profile, a, b, highest, lowest);
  return std::max(highest, floor);
}

// The code is the quarter the arc enters from its start, counted counter-clockwise from the upper
// right. A start on an axis takes the side the arc moves to: at the very top, a clockwise arc gets
// 1 and a counter-clockwise one 2.
void AssignArcQuadrants(Profile& profile, int32_t last) {
  for (int32_t i = 0; i <= last; ++i) {
    PathSegmentRecord& s = profile[static_cast<size_t>(i)];
    const int32_t x1 = s.startX, y1 = s.startY, cx = s.centreX, cy = s.centreY;
    if (s.kind == kSegArcCw) {
      if (x1 > cx)
        s.quadrantCode = y1 > cy ? 1 : 4;
      else if (x1 == cx)
        s.quadrantCode = y1 > cy ? 1 : 3;
      else
        s.quadrantCode = y1 < cy ? 3 : 2;
    } else if (s.kind == kSegArcCcw) {
      if (x1 > cx)
        s.quadrantCode = y1 >= cy ? 1 : 4;
      else if (x1 == cx)
        s.quadrantCode = y1 > cy ? 2 : 4;
      else
        s.quadrantCode = y1 > cy ? 2 : 3;
    } else {
      s.quadrantCode = 0;
    }
  }
}

// The start is tested before the end, so it wins where both have the height. When the segment does
// not reach h, or an arc has quadrant code 0, the end point comes back with its own height, so
// callers may get a p.y other than h.
LevelCutRecord PointAtHeight(const PathSegmentRecord& s, int32_t segmentIndex, int32_t h) {
  LevelCutRecord p;
  p.kind = s.kind;
  p.segment = segmentIndex;
  p.y = h;
  if (h == s.startY) {
    p.x = s.startX;
    return p;
  }
  if (h == s.endY) {
    p.x = s.endX;
    return p;
  }
  int32_t highest = std::max(s.startY, s.endY), lowest = std::min(s.startY, s.endY);
  if (IsArc(s)) GetArcHeightRange(s, s.startX, s.startY, s.endX, s.endY, highest, lowest);
  const bool reaches = (s.kind == kSegLine || (IsArc(s) && s.quadrantCode != 0)) && lowest <= h && h <= highest;
  if (!reaches) {  // never at that height: the segment's end
    p.x = s.endX;
    p.y = s.endY;
    return p;
  }
  if (s.kind == kSegLine) {
    if (s.startX == s.endX) {
      p.x = s.startX;
    } else {
      // The divisor is not zero: on a horizontal line a height in range equals startY and has
      // returned above. From (0,0) to (10,4) at height 1, v is 2.5 and x becomes 3.
      const double v = static_cast<double>(s.endX - s.startX) * (static_cast<double>(h) - s.startY) /
                       (static_cast<double>(s.endY) - s.startY);
      p.x = s.startX + static_cast<int32_t>(std::floor(v + 0.5));
    }
    return p;
  }
  const double r = s.kind == kSegArcCw ? RadiusFrom(s, s.startX, s.startY) : RadiusFrom(s, s.endX, s.endY);
  const double dh = static_cast<double>(h) - s.centreY;
  const double d = std::sqrt(std::max(0.0, r * r - dh * dh));
  const int32_t off = static_cast<int32_t>(std::floor(d + 0.5));
  p.x = (s.quadrantCode == 1 || s.quadrantCode == 4) ? s.centreX + off : s.centreX - off;
  return p;
}

// ---- The pass builder.

PassBuilder::PassBuilder(const Profile& profile, int32_t last, const RoughingParams& params)
    : profile_(profile), last_(last), params_(params) {
  const PathSegmentRecord& first = profile_.front();
  const PathSegmentRecord& end = profile_[static_cast<size_t>(last_)];
  // The end coordinates must be set before the height range is asked for, since StartPosition and
  // EndPosition read them. last has to be a valid index; RoughProfile checks that beforehand.
  x0_ = first.startX;
  y0_ = first.startY;
  xEnd_ = end.endX;
  yEnd_ = end.endY;
  increasing_ = x0_ < xEnd_;
  GetProfileHeightRange(profile_, StartPosition(), EndPosition(), top_, bottom_);
  current_ = At(0, x0_, params_.startLevel + params_.clearance);
  out_.reserve(static_cast<size_t>(last_) + 1);
}

LevelCutRecord PassBuilder::At(int32_t segment, int32_t x, int32_t y) const {
  LevelCutRecord p;
  p.kind = profile_[static_cast<size_t>(segment)].kind;
  p.segment = segment;
  p.x = x;
  p.y = y;
  return p;
}

LevelCutRecord PassBuilder::StartPosition() const { return At(0, x0_, y0_); }
LevelCutRecord PassBuilder::EndPosition() const { return At(last_, xEnd_, yEnd_); }

void PassBuilder::Emit(const PathSegmentRecord& r) { AppendPathSegment(out_, outLast_, r); }

void PassBuilder::Emit(int16_t kind, int32_t sx, int32_t sy, int32_t ex, int32_t ey) {
  Emit(MakePathSegment(kind, sx, sy, ex, ey));
}

void PassBuilder::RapidOver(int32_t x, int32_t atHeight) {
  Emit(kSegRapidFirst, current_.x, atHeight, x, atHeight);
  current_.x = x;
  current_.y = atHeight;
}

void PassBuilder::RapidDown(int32_t y) {
  Emit(kSegRapidSecond, current_.x, current_.y, current_.x, y);
  current_.y = y;
}

void PassBuilder::Retract(int32_t y) { RapidDown(y); }

void PassBuilder::Feed(int32_t x, int32_t y) {
  Emit(kSegLine, current_.x, current_.y, x, y);
  current_.x = x;
  current_.y = y;
}

void PassBuilder::FollowProfile(const LevelCutRecord& to) {
  const int32_t from = current_.segment;
  if (to.segment < from) {
    // A profile that turns back against the pass direction: the straight
    // move keeps the path continuous.
    Feed(to.x, to.y);
  } else {
    // The first record starts at the tool and the last ends at the target; on a single segment one
    // record gets both trims. current_.segment must be right here, and rapids and feeds leave it
    // as it was.
    for (int32_t i = from; i <= to.segment; ++i) {
      PathSegmentRecord r = profile_[static_cast<size_t>(i)];
      if (i == from) r.startX = current_.x, r.startY = current_.y;
      if (i == to.segment) r.endX = to.x, r.endY = to.y;
      Emit(r);
    }
  }
  current_ = to;
}

PathSegmentRecord* PassBuilder::PendingRetract() {
  PathSegmentRecord* r = LastRecord();
  return r && r->kind == kSegRapidSecond ? r : nullptr;
}

// Only the end mark moves back; the dropped records are still in out_, so the list has to be read
// up to outLast_, not to out_.size().
void PassBuilder::DropLastRecords(int32_t count) { outLast_ = std::max(-1, outLast_ - count); }

int32_t PassBuilder::RunPrePassesIfDue() {
  const int32_t start = params_.startLevel;
  if (!params_.forcePrePasses && top_ >= 0) return start;
  const int32_t distance = start - top_;
  int32_t step = params_.step;
  if (bottom_ < top_) {
    if (distance < step) return start;
  } else if (distance < step) {
    step = distance;
  }
  int32_t level = start;
  const int32_t clearance = params_.clearance;
  do {
    // The clamp ends the loop exactly on the top: start 0, top -250 and step 100 give -100, -200
    // and -250.
    const int32_t next = std::max(level - step, top_);
    Emit(kSegLine, x0_, level, x0_, next);
    Emit(kSegLine, x0_, next, xEnd_, next);
    Emit(kSegRapidSecond, xEnd_, next, xEnd_, next + clearance);
    Emit(kSegRapidFirst, xEnd_, next + clearance, x0_, next + clearance);
    Emit(kSegRapidSecond, x0_, next + clearance, x0_, next + params_.approach);
    level = next;
  } while (level != top_);
  DropLastRecords(2);  // the passes end with the retract at the far end
  current_ = At(last_, xEnd_, top_ + clearance);
  return top_;
}

void PassBuilder::SingleContourPass(int32_t l0) {
  RapidOver(x0_, l0 + params_.clearance);
  RapidDown(l0 + params_.approach);
  Feed(x0_, y0_);
  // Feed moves the coordinates but not the segment. After pre-passes that is still the last one,
  // and FollowProfile would then begin there instead of at segment 0.
  current_ = StartPosition();
  FollowProfile(EndPosition());
  Retract(l0 + params_.clearance);
}

void PassBuilder::FinishInto(Profile& profile, int32_t& last) {
  if (outLast_ >= 0) out_[static_cast<size_t>(outLast_)].endY = top_ + params_.clearance;
  Profile kept;
  kept.reserve(static_cast<size_t>(outLast_ + 1));
  for (int32_t i = 0; i <= outLast_; ++i) {
    PathSegmentRecord r = out_[static_cast<size_t>(i)];
    if (r.startX == r.endX && r.startY == r.endY) continue;
    if (IsArc(r)) {
      // Clockwise arcs are passed with their ends exchanged, so an arc and its reverse are
      // measured from the same point and get the same verdict.
      const int16_t check = r.kind == kSegArcCw
                                ? CheckArcSegment(r.endX, r.endY, r.centreX, r.centreY, r.startX, r.startY)
                                : CheckArcSegment(r.startX, r.startY, r.centreX, r.centreY, r.endX, r.endY);
      if (check == 0) continue;
      if (check == 1) r.kind = kSegLine;
    }
    kept.push_back(r);
  }
  last = static_cast<int32_t>(kept.size()) - 1;
  profile = std::move(kept);
}

void RoughProfile(Profile& profile, int32_t& last, const RoughingParams& params, int16_t& singlePass,
                  int16_t& error, const std::function<bool(PassBuilder&, int32_t)>& passes) {
  singlePass = 0;
  error = 0;
  if (params.step <= 0 || last < 0 || static_cast<size_t>(last) >= profile.size()) {
    error = kRoughingNoCut;
    return;
  }
  PassBuilder b(profile, last, params);
  const int32_t l0 = b.RunPrePassesIfDue();
  if (b.bottom() == b.top()) {
    singlePass = -1;
  } else if (l0 - params.step <= b.bottom()) {
    // Reached when one more step meets the bottom: with l0 = 0 and step 100, a bottom of -100
    // takes the single pass and -101 goes to passes.
    b.SingleContourPass(l0);
    singlePass = -1;
  } else if (!passes(b, l0)) {
    error = kRoughingNoCut;
    // Leaving before FinishInto keeps profile and last as they came in.
    return;
  }
  b.FinishInto(profile, last);
}

}  // namespace roughing

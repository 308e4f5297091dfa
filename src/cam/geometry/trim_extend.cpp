// Trim and extend. The pair routines decide by the codes of the cuts against
// both elements (intersections.h: a line's -1 before, 0 inside, 1 beyond, 2
// at an end; an arc's 0 on it, -1 in its gap, 1 at an end) through rule
// tables: the first rule whose codes match says which cut and which ends
// move, then the routine ends.
#include "cam/geometry/trim_extend.h"

#include <array>
#include <cmath>
#include <vector>

#include "cam/geometry/element_edit.h"
#include "cam/geometry/intersections.h"
#include "cam/geometry/state.h"
#include "core/drawing_state.h"
#include "core/geometry/angles.h"
#include "core/services/error_report.h"
#include "core/stores/store_state.h"
#include "core/stores/undo_point.h"
#include "platform/int_helpers.h"

namespace {

// An element as the routines see it: its record, whether it is an arc, and
// an arc's integer radius and computed end point.
struct Shape {
  int32_t index = 0;
  ElementRecord rec;
  bool arc = false;
  CurvePoint end{};
};

CurvePoint ArcEnd(const ElementRecord& r) {
  int32_t px = r.x1, py = r.y1, cx = r.x2, cy = r.y2, ex = 0, ey = 0;
  float a = r.angle2;
  PointOnArcAtAngle(px, py, cx, cy, a, ex, ey);
  return {ex, ey};
}

bool ReadShape(int32_t index, Shape& s, int16_t& err) {
  const ElementRecord* r = SeekElement(index, err);
  if (r == nullptr) return false;
  s.index = index;
  s.rec = *r;
  s.arc = r->type == kElArc;
  if (s.arc) s.end = ArcEnd(s.rec);
  return true;
}

int16_t Code(const Shape& s, CurvePoint p) {
  const ElementRecord& r = s.rec;
  if (!s.arc) return LinePointPosition(r.x1, r.y1, r.x2, r.y2, p.x, p.y);
  return ArcPointPosition(r.x1, r.y1, s.end.x, s.end.y, r.x2, r.y2, PythagLong(r.x1 - r.x2, r.y1 - r.y2), r.angle1,
                          r.angle2, p.x, p.y);
}

CurvePoint Cut1() { return {gCutPoint1X, gCutPoint1Y}; }
CurvePoint Cut2() { return {gCutPoint2X, gCutPoint2Y}; }

double SquaredDistance(CurvePoint a, CurvePoint b) {
  const double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y;
  return dx * dx + dy * dy;
}

bool SamePoint(CurvePoint a, CurvePoint b) { return a.x == b.x && a.y == b.y; }

enum class End : uint8_t { kNone, kFirst, kSecond };

End ByPick(const Shape& s, CurvePoint pick) { return SamePoint(pick, {s.rec.x1, s.rec.y1}) ? End::kFirst : End::kSecond; }
End ByCode(int16_t code) { return code == -1 ? End::kFirst : code == 1 ? End::kSecond : End::kNone; }

// The other end of an arc seen from the pick: the computed end point when
// the pick is its start, else its start.
CurvePoint OtherEnd(const Shape& s, CurvePoint pick) {
  return ByPick(s, pick) == End::kFirst ? s.end : CurvePoint{s.rec.x1, s.rec.y1};
}

void MoveEnd(ElementRecord& r, bool arc, End end, CurvePoint cut) {
  if (!arc) {
    if (end == End::kFirst) r.x1 = cut.x, r.y1 = cut.y;
    else r.x2 = cut.x, r.y2 = cut.y;
    return;
  }
  const float angle = CalcVectorAngle(cut.x - r.x2, cut.y - r.y2);
  if (end == End::kFirst) {
    r.x1 = cut.x, r.y1 = cut.y;
    r.angle1 = angle;
  } else {
    r.angle2 = angle;
  }
}

struct Change {
  const Shape* shape = nullptr;
  End end = End::kNone;
  CurvePoint cut{};
};

// Takes back the rewrites of this call (old records live again, copies gone).
void TakeBack(const std::vector<int32_t>& done) {
  for (auto it = done.rbegin(); it != done.rend(); ++it) {
    int16_t error = 0;
    ElementRecord* old = SeekElement(*it, error);
    if (old != nullptr && old->deleted == kElementDeletedUndoable) {
      old->deleted = kElementPresent;
      --gDeletedElementCount;
      gElementStore.MarkCurrentBlockChanged();
    }
    --gElementCount;
  }
}

// Rewrites the elements in order: old record flagged deleted, moved copy
// appended. A full store or failed seek part-way takes back what this call
// did, so no half-changed pair stays; flag -1.
void ApplyChanges(const std::vector<Change>& changes, int16_t& flag) {
  std::vector<int32_t> done;
  for (const Change& c : changes) {
    if (c.end == End::kNone) continue;
    int16_t error = 0;
    ElementRecord* old = SeekElement(c.shape->index, error);
    if (old == nullptr) {
      flag = error;
      TakeBack(done);
      return;
    }
    if (gElementStoreHasRoom == 0) {
      ShowStoreFullMessage();
      flag = -1;
      TakeBack(done);
      return;
    }
    ElementRecord copy = *old;
    MarkElementDeleted(*old);
    MoveEnd(copy, c.shape->arc, c.end, c.cut);
    gDrawingModified = -1;
    gProgramOutdated = -1;
    if (!AppendElement(copy, error)) {
      // The seek refused to grow the store and said so.
      done.push_back(c.shape->index);
      ++gElementCount;  // TakeBack lowers the count once per entry
      TakeBack(done);
      flag = -1;
      return;
    }
    done.push_back(c.shape->index);
  }
}

// ---- Rule tables of the pair routines ----

// Allowed codes as bits: code -1, 0, 1, 2 at bits 0..3.
constexpr uint8_t kGap = 1, kIn = 2, kAt = 4, kOnEnd = 8;  // line: -1 before, 0 inside, 1 beyond, 2 end
constexpr uint8_t kAny = 15, kNotIn = kAny & ~kIn, kOutside = kGap | kAt;

enum class CutChoice : uint8_t { kCut1, kCut2, kDistance, kLineEnds };
// How an element's end moves: not at all, by its picked end, by its code
// against the cut (lines that are extended), by its picked end only when the
// cut lies in its gap.
enum class Mover : uint8_t { kNone, kPick, kCode, kPickIfGap };

struct PairRule {
  // Codes of: first element against cut 1, against cut 2; second element
  // against cut 1, against cut 2.
  std::array<uint8_t, 4> codes;
  CutChoice cut;
  Mover first;
  Mover second;
  bool secondFirst = false;         // the second element is rewritten first
  bool distanceOnSecond = false;    // the distance test's arc is the second element
  bool cut2NeedsSecondOff = false;  // a distance test's cut 2 only when the second does not contain it
};

bool Allowed(uint8_t mask, int16_t code) { return code >= -1 && code <= 2 && (mask & (1u << (code + 1))) != 0; }

struct Pick {
  Shape shape;
  CurvePoint pick{};
};

// The distance test on an arc: cut 1 when its picked end is nearer to cut 1
// than its other end, cut 2 when farther, neither (0) when equal.
int DistanceTest(const Pick& p) {
  const double dP = SquaredDistance(p.pick, Cut1());
  const double dO = SquaredDistance(OtherEnd(p.shape, p.pick), Cut1());
  return dP < dO ? 1 : dP > dO ? 2 : 0;
}

std::vector<Change> ChangesFor(const PairRule& rule, const Pick& a, const Pick& b, int cut,
                               const std::array<int16_t, 4>& codes) {
  const CurvePoint point = cut == 1 ? Cut1() : Cut2();
  auto end = [&](Mover m, const Pick& p, int16_t codeAtCut) {
    switch (m) {
      case Mover::kPick: return ByPick(p.shape, p.pick);
      case Mover::kCode: return ByCode(codeAtCut);
      case Mover::kPickIfGap: return codeAtCut == -1 ? ByPick(p.shape, p.pick) : End::kNone;
      default: return End::kNone;
    }
  };
  const Change ca{&a.shape, end(rule.first, a, codes[cut == 1 ? 0 : 1]), point};
  const Change cb{&b.shape, end(rule.second, b, codes[cut == 1 ? 2 : 3]), point};
  if (rule.secondFirst) return {cb, ca};
  return {ca, cb};
}

// Both line ends lie outside the cuts: the line's picked end goes to the cut
// on its side that the arc's gap holds.
int LineEndsCut(const Pick& line, const std::array<int16_t, 4>& codes) {
  const double d1 = SquaredDistance(Cut1(), {line.shape.rec.x1, line.shape.rec.y1});
  const double d2 = SquaredDistance(Cut1(), {line.shape.rec.x2, line.shape.rec.y2});
  const int16_t a1 = codes[2], a2 = codes[3];
  if (ByPick(line.shape, line.pick) == End::kFirst) {
    if (d1 > d2 && a2 == -1) return 2;
    if (d1 < d2 && a1 == -1) return 1;
    return 0;
  }
  if (d1 > d2 && a1 == -1) return 1;
  if (d1 < d2 && a2 == -1) return 2;
  return 0;
}

template <size_t N>
void RunPairRules(const std::array<PairRule, N>& rules, int32_t e1, CurvePoint p1, int32_t e2, CurvePoint p2,
                  bool twoCuts, int16_t& flag) {
  Pick a, b;
  int16_t err = 0;
  if (!ReadShape(e1, a.shape, err) || !ReadShape(e2, b.shape, err)) {
    flag = err;
    return;
  }
  a.pick = p1;
  b.pick = p2;
  std::array<int16_t, 4> codes{Code(a.shape, Cut1()), 0, Code(b.shape, Cut1()), 0};
  if (twoCuts) {
    codes[1] = Code(a.shape, Cut2());
    codes[3] = Code(b.shape, Cut2());
  }
  for (const PairRule& rule : rules) {
    bool match = true;
    for (size_t k = 0; k < 4; ++k) match = match && (rule.codes[k] == kAny || Allowed(rule.codes[k], codes[k]));
    if (!match) continue;
    int cut = 0;
    switch (rule.cut) {
      case CutChoice::kCut1: cut = 1; break;
      case CutChoice::kCut2: cut = 2; break;
      case CutChoice::kDistance: cut = DistanceTest(rule.distanceOnSecond ? b : a); break;
      case CutChoice::kLineEnds: cut = LineEndsCut(a, codes); break;
    }
    if (cut == 2 && rule.cut == CutChoice::kDistance && rule.cut2NeedsSecondOff && codes[3] == 0) cut = 0;
    if (cut != 0) ApplyChanges(ChangesFor(rule, a, b, cut, codes), flag);
    return;
  }
}

using R = PairRule;
constexpr CutChoice k1 = CutChoice::kCut1, k2 = CutChoice::kCut2, kDist = CutChoice::kDistance;
constexpr Mover kNo = Mover::kNone, kPk = Mover::kPick, kCd = Mover::kCode, kPg = Mover::kPickIfGap;

// One cut: only the codes against cut 1 count.
constexpr std::array<R, 1> kTrimPair{{{{kIn, kAny, kIn, kAny}, k1, kPk, kPk}}};
constexpr std::array<R, 1> kExtendLinePair{{{{kNotIn, kAny, kNotIn, kAny}, k1, kCd, kCd}}};
constexpr std::array<R, 1> kExtendLineArcPair{{{{kNotIn, kAny, kNotIn, kAny}, k1, kCd, kPg}}};
constexpr std::array<R, 1> kExtendArcPair{{{{kNotIn, kAny, kNotIn, kAny}, k1, kPg, kPg}}};

// Two cuts, line first and arc second.
constexpr std::array<R, 5> kTrimLineArcNearer{{
    {{kNotIn, kIn, kAny, kIn}, k2, kPk, kPk},           // cut 2 inside both, cut 1 not
    {{kIn, kIn, kNotIn, kIn}, k2, kPk, kPk},
    {{kIn, kNotIn, kIn, kAny}, k1, kPk, kPk},           // cut 1 inside both, cut 2 not
    {{kIn, kIn, kIn, kNotIn}, k1, kPk, kPk},
    {{kIn, kIn, kIn, kIn}, kDist, kPk, kPk, true, true},  // both inside both: the arc decides, first
}};
constexpr std::array<R, 4> kTrimArcNearer{{
    {{kIn, kIn, kGap, kIn}, k2, kPk, kPk},
    {{kOutside, kIn, kAny, kIn}, k2, kPk, kPk},
    {{kAt, kAt, kAt, kIn}, k2, kPk, kPk},
    {{kIn, kAny, kIn, kAny}, k1, kPk, kPk},
}};
constexpr std::array<R, 2> kExtendArcNearer{{
    {{kGap, kAny, kGap, kAny}, k1, kPk, kPk},
    {{kIn | kAt, kGap, kAny, kGap}, k2, kPk, kPk},
}};
constexpr std::array<R, 3> kExtendLineArcNearer{{
    {{kOutside, kOutside, kAny, kAny}, CutChoice::kLineEnds, kPk, kPk},
    {{kOutside, kAny, kGap, kAny}, k1, kCd, kPk},
    {{kIn | kOnEnd, kOutside, kAny, kGap}, k2, kCd, kPk},
}};

// Shorten the first element, lengthen the second, at two cuts.
constexpr std::array<R, 5> kShortenLineLengthenArc{{
    {{kIn, kAny, kGap, kAny}, k1, kPk, kPk},
    {{kNotIn, kIn, kAny, kNotIn}, k2, kPk, kPk},
    {{kIn, kAny, kAny, kAny}, k1, kPk, kNo},
    {{kAny, kIn, kAny, kAny}, k2, kPk, kNo},
    {{kAny, kAny, kGap, kAny}, k1, kNo, kPk},
}};
constexpr std::array<R, 7> kShortenArcLengthenLine{{
    {{kIn, kNotIn, kNotIn, kAny}, k1, kPk, kCd},
    {{kNotIn, kIn, kAny, kNotIn}, k2, kPk, kCd},
    {{kIn, kIn, kNotIn, kAny}, kDist, kPk, kCd, false, false, true},
    {{kIn, kNotIn, kAny, kAny}, k1, kPk, kNo},
    {{kIn, kIn, kAny, kAny}, kDist, kPk, kNo},
    {{kOutside, kIn, kAny, kAny}, k2, kPk, kNo},
    {{kAny, kAny, kOutside, kAny}, k1, kNo, kCd},
}};
constexpr std::array<R, 7> kShortenArcLengthenArc{{
    {{kIn, kNotIn, kGap, kAny}, k1, kPk, kPk},
    {{kOutside, kIn, kAny, kGap}, k2, kPk, kPk},
    {{kIn, kIn, kGap, kAny}, kDist, kPk, kPk, false, false, true},
    {{kIn, kNotIn, kAny, kAny}, k1, kPk, kNo},
    {{kIn, kIn, kAny, kAny}, kDist, kPk, kNo},
    {{kOutside, kIn, kAny, kAny}, k2, kPk, kNo},
    {{kAny, kAny, kGap, kAny}, k1, kNo, kPk},
}};

// ---- One element ----

enum class Outcome : uint8_t { kNothing, kCut1, kCut2, kRefuse };

// The frame of the one-element routines: read, decide, check the store, rewrite.
template <typename Decide>
void RewriteOne(int32_t element, int16_t& err, Decide decide) {
  gUndoKind = kUndoDeletedAndAppended;
  Shape s;
  if (!ReadShape(element, s, err)) return;
  End end = End::kNone;
  const Outcome o = decide(s, end);
  if (o == Outcome::kNothing) return;
  if (gElementStoreHasRoom == 0) {
    ShowStoreFullMessage();
    err = -1;
    return;
  }
  if (o == Outcome::kRefuse) {
    err = -1;
    return;
  }
  ApplyChanges({{&s, end, o == Outcome::kCut1 ? Cut1() : Cut2()}}, err);
}

bool IsOutside(int16_t code) { return code == -1 || code == 1; }

}  // namespace

void PointOnArcAtAngle(int32_t& px, int32_t& py, int32_t& cx, int32_t& cy, float& angle, int32_t& outX,
                       int32_t& outY) {
  const int32_t r = PythagLong(cx - px, cy - py);
  const float u = static_cast<float>(r * std::cos(static_cast<double>(angle)));
  const float v = static_cast<float>(r * std::sin(static_cast<double>(angle)));
  outX = static_cast<int32_t>(std::nearbyint(static_cast<double>(u) + cx));
  outY = static_cast<int32_t>(std::nearbyint(static_cast<double>(v) + cy));
}

void ShortenLineEndToCut(int32_t& element, int32_t& pickX, int32_t& pickY, int16_t& err) {
  RewriteOne(element, err, [&](const Shape& s, End& end) {
    end = ByPick(s, {pickX, pickY});
    return Code(s, Cut1()) == 0 ? Outcome::kCut1 : Outcome::kNothing;
  });
}

void ShortenLineEndToNearerCut(int32_t& element, int32_t& pickX, int32_t& pickY, int16_t& err) {
  RewriteOne(element, err, [&](const Shape& s, End& end) {
    end = ByPick(s, {pickX, pickY});
    const int16_t p1 = Code(s, Cut1()), p2 = Code(s, Cut2());
    // The end already lies at the nearer cut: the farther one, if on the line.
    if (std::abs(static_cast<int64_t>(gCutPoint1X) - pickX) <= 1 &&
        std::abs(static_cast<int64_t>(gCutPoint1Y) - pickY) <= 1)
      return p2 == 0 ? Outcome::kCut2 : Outcome::kNothing;
    if (p2 == 0 && IsOutside(p1)) return Outcome::kCut2;
    return p1 == 0 ? Outcome::kCut1 : Outcome::kNothing;
  });
}

void LengthenLineEndToCut(int32_t& element, int32_t& pickX, int32_t& pickY, int16_t& err) {
  (void)pickX, (void)pickY;
  RewriteOne(element, err, [&](const Shape& s, End& end) {
    end = ByCode(Code(s, Cut1()));
    return end == End::kNone ? Outcome::kNothing : Outcome::kCut1;
  });
}

void LengthenLineEndToNearerCut(int32_t& element, int32_t& pickX, int32_t& pickY, int16_t& err) {
  RewriteOne(element, err, [&](const Shape& s, End& end) {
    const int16_t p1 = Code(s, Cut1()), p2 = Code(s, Cut2());
    const CurvePoint pick{pickX, pickY};
    if (SamePoint(pick, Cut1())) {
      end = ByCode(p2);
      return end == End::kNone ? Outcome::kNothing : Outcome::kCut2;
    }
    if (IsOutside(p1) && IsOutside(p2)) {
      const double d1 = SquaredDistance(Cut1(), {s.rec.x1, s.rec.y1});
      const double d2 = SquaredDistance(Cut1(), {s.rec.x2, s.rec.y2});
      end = ByPick(s, pick);
      if (end == End::kFirst) return d1 > d2 ? Outcome::kCut2 : Outcome::kCut1;
      return d1 > d2 ? Outcome::kCut1 : Outcome::kCut2;
    }
    if ((p1 == 0 || p1 == 2) && p2 == 1) return end = End::kSecond, Outcome::kCut2;
    if ((p1 == 0 || p1 == 2) && p2 == -1) return end = End::kFirst, Outcome::kCut2;
    if (p1 == -1) return end = End::kFirst, Outcome::kCut1;
    if (p1 == 1) return end = End::kSecond, Outcome::kCut1;
    return Outcome::kNothing;
  });
}

void ShortenArcEndToCut(int32_t& element, int32_t& pickX, int32_t& pickY, int16_t& err) {
  RewriteOne(element, err, [&](const Shape& s, End& end) {
    end = ByPick(s, {pickX, pickY});
    return Code(s, Cut1()) == 0 ? Outcome::kCut1 : Outcome::kNothing;
  });
}

void ShortenArcEndToNearerCut(int32_t& element, int32_t& pickX, int32_t& pickY, int16_t& err) {
  RewriteOne(element, err, [&](const Shape& s, End& end) {
    const CurvePoint pick{pickX, pickY};
    end = ByPick(s, pick);
    const int16_t a1 = Code(s, Cut1()), a2 = Code(s, Cut2());
    if (SamePoint(pick, Cut1())) return a2 == 0 ? Outcome::kCut2 : Outcome::kNothing;
    if (a1 == 0 && a2 != 0) return Outcome::kCut1;
    if (a1 == 0 && a2 == 0) {
      const double dP = SquaredDistance(pick, Cut1()), dO = SquaredDistance(OtherEnd(s, pick), Cut1());
      return dP < dO ? Outcome::kCut1 : dP > dO ? Outcome::kCut2 : Outcome::kNothing;
    }
    if (IsOutside(a1) && a2 == 0) return Outcome::kCut2;
    return Outcome::kNothing;
  });
}

void LengthenArcEndToCut(int32_t& element, int32_t& pickX, int32_t& pickY, int16_t& err) {
  RewriteOne(element, err, [&](const Shape& s, End& end) {
    end = ByPick(s, {pickX, pickY});
    return Code(s, Cut1()) == -1 ? Outcome::kCut1 : Outcome::kNothing;
  });
}

void LengthenArcEndToNearerCut(int32_t& element, int32_t& pickX, int32_t& pickY, int16_t& err) {
  RewriteOne(element, err, [&](const Shape& s, End& end) {
    const CurvePoint pick{pickX, pickY};
    end = ByPick(s, pick);
    const int16_t a1 = Code(s, Cut1()), a2 = Code(s, Cut2());
    if (a1 == -1) return Outcome::kCut1;
    if (a1 == 1) return a2 == -1 ? Outcome::kCut2 : Outcome::kRefuse;
    if (a1 == 0 && a2 == -1) return SamePoint(OtherEnd(s, pick), Cut1()) ? Outcome::kRefuse : Outcome::kCut2;
    return Outcome::kNothing;
  });
}

void IsPickAtSecondPoint(int32_t& element, int32_t& pickX, int32_t& pickY, int16_t& result) {
  gUndoKind = kUndoDeletedAndAppended;
  int16_t err = 0;
  const ElementRecord* r = SeekElement(element, err);
  if (r == nullptr) return;
  result = r->x2 == pickX && r->y2 == pickY ? int16_t{-1} : int16_t{0};
}

void TrimLinePairToCut(int32_t& line1, int32_t& x1, int32_t& y1, int32_t& line2, int32_t& x2, int32_t& y2,
                       int16_t& flag) {
  gUndoKind = kUndoDeletedAndAppended;
  RunPairRules(kTrimPair, line1, {x1, y1}, line2, {x2, y2}, false, flag);
}

void TrimLineArcPairToCut(int32_t& line, int32_t& lx, int32_t& ly, int32_t& arc, int32_t& ax, int32_t& ay,
                          int16_t& flag) {
  gUndoKind = kUndoDeletedAndAppended;
  RunPairRules(kTrimPair, line, {lx, ly}, arc, {ax, ay}, false, flag);
}

void TrimArcPairToCut(int32_t& arc1, int32_t& x1, int32_t& y1, int32_t& arc2, int32_t& x2, int32_t& y2,
                      int16_t& flag) {
  gUndoKind = kUndoDeletedAndAppended;
  RunPairRules(kTrimPair, arc1, {x1, y1}, arc2, {x2, y2}, false, flag);
}

void TrimLineArcPairAtNearerCut(int32_t& line, int32_t& lx, int32_t& ly, int32_t& arc, int32_t& ax, int32_t& ay,
                                int16_t& flag) {
  gUndoKind = kUndoDeletedAndAppended;
  RunPairRules(kTrimLineArcNearer, line, {lx, ly}, arc, {ax, ay}, true, flag);
}

void TrimArcPairAtNearerCut(int32_t& arc1, int32_t& x1, int32_t& y1, int32_t& arc2, int32_t& x2, int32_t& y2,
                            int16_t& flag) {
  gUndoKind = kUndoDeletedAndAppended;
  RunPairRules(kTrimArcNearer, arc1, {x1, y1}, arc2, {x2, y2}, true, flag);
}

void ExtendLinePairToCut(int32_t& line1, int32_t& line2, int16_t& flag) {
  gUndoKind = kUndoDeletedAndAppended;
  RunPairRules(kExtendLinePair, line1, {}, line2, {}, false, flag);
}

void ExtendLineArcPairToCut(int32_t& line, int32_t& arc, int32_t& ax, int32_t& ay, int16_t& flag) {
  gUndoKind = kUndoDeletedAndAppended;
  RunPairRules(kExtendLineArcPair, line, {}, arc, {ax, ay}, false, flag);
}

void ExtendArcPairToCut(int32_t& arc1, int32_t& x1, int32_t& y1, int32_t& arc2, int32_t& x2, int32_t& y2,
                        int16_t& flag) {
  gUndoKind = kUndoDeletedAndAppended;
  RunPairRules(kExtendArcPair, arc1, {x1, y1}, arc2, {x2, y2}, false, flag);
}

void ExtendLineArcPairToNearerCut(int32_t& line, int32_t& lx, int32_t& ly, int32_t& arc, int32_t& ax, int32_t& ay,
                                  int16_t& flag) {
  gUndoKind = kUndoDeletedAndAppended;
  RunPairRules(kExtendLineArcNearer, line, {lx, ly}, arc, {ax, ay}, true, flag);
}

void ExtendArcPairToNearerCut(int32_t& arc1, int32_t& x1, int32_t& y1, int32_t& arc2, int32_t& x2, int32_t& y2,
                              int16_t& flag) {
  gUndoKind = kUndoDeletedAndAppended;
  RunPairRules(kExtendArcNearer, arc1, {x1, y1}, arc2, {x2, y2}, true, flag);
}

void TrimExtendLineArcAtNearerCut(int32_t& shorten, int32_t& sx, int32_t& sy, int32_t& lengthen, int32_t& lx,
                                  int32_t& ly, int16_t& flag) {
  int16_t err = 0;
  const ElementRecord* a = SeekElement(shorten, err);
  if (a == nullptr) return;
  const int16_t ta = a->type;
  const ElementRecord* b = SeekElement(lengthen, err);
  if (b == nullptr) return;
  const int16_t tb = b->type;
  const CurvePoint p1{sx, sy}, p2{lx, ly};
  if (ta == kElLine && tb == kElArc) {
    gUndoKind = kUndoDeletedAndAppended;
    RunPairRules(kShortenLineLengthenArc, shorten, p1, lengthen, p2, true, flag);
  } else if (ta == kElArc && tb == kElLine) {
    gUndoKind = kUndoDeletedAndAppended;
    RunPairRules(kShortenArcLengthenLine, shorten, p1, lengthen, p2, true, flag);
  } else if (ta == kElArc && tb == kElArc) {
    gUndoKind = kUndoDeletedAndAppended;
    RunPairRules(kShortenArcLengthenArc, shorten, p1, lengthen, p2, true, flag);
  }
}

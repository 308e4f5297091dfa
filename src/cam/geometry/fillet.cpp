// Fillets and chamfers in single precision, as the other angle routines of
// the geometry work: the constants of pi are the single ones, every new
// coordinate is rounded half up to hundredths.
#include "cam/geometry/fillet.h"

#include <algorithm>
#include <cmath>

#include "core/geometry/angles.h"

namespace {

bool IsArc(int16_t kind) { return kind == kSegArcCw || kind == kSegArcCcw; }

int32_t RoundHalfUp(float v) { return static_cast<int32_t>(std::floor(v + 0.5f)); }

// The result being built. A corner may set the start of the following
// segment before that segment is copied; a segment copied later keeps it.
struct WorkingList {
  std::vector<PathSegmentRecord> records;
  std::vector<bool> startSet;

  explicit WorkingList(size_t n) : records(n), startSet(n, false) {}
  void SetStart(size_t o, int32_t x, int32_t y, bool onlyIfUnset) {
    if (onlyIfUnset && startSet[o]) return;
    records[o].startX = x, records[o].startY = y;
    startSet[o] = true;
  }
  // Segment s into record o as it is (arcs keep kind and centre, every other
  // kind becomes straight), or as a straight record.
  void Copy(size_t o, const PathSegmentRecord& s, bool keepArc) {
    PathSegmentRecord& r = records[o];
    r.kind = keepArc && IsArc(s.kind) ? s.kind : kSegLine;
    if (r.kind != kSegLine) r.centreX = s.centreX, r.centreY = s.centreY;
    SetStart(o, s.startX, s.startY, true);
    r.endX = s.endX, r.endY = s.endY;
  }
};

float LineLength(const PathSegmentRecord& s) {
  const float dx = static_cast<float>(s.endX - s.startX), dy = static_cast<float>(s.endY - s.startY);
  return std::sqrt(dx * dx + dy * dy);
}

// The angle at the corner between a (ending there) and b (starting there).
float CornerAngle(const PathSegmentRecord& a, const PathSegmentRecord& b, float& a1, float& a2) {
  a1 = DirectionAngleRad(static_cast<float>(a.endX), static_cast<float>(a.endY), static_cast<float>(a.startX),
                         static_cast<float>(a.startY));
  a2 = DirectionAngleRad(static_cast<float>(b.startX), static_cast<float>(b.startY), static_cast<float>(b.endX),
                         static_cast<float>(b.endY));
  return AngleBetweenDirections(a1, a2);
}

bool HasCorner(const PathSegmentRecord& a, const PathSegmentRecord& b) {
  if (a.kind != kSegLine || b.kind != kSegLine) return false;
  float a1 = 0, a2 = 0;
  return std::fabs(std::sin(CornerAngle(a, b, a1, a2))) >= 1e-7f;
}

// One corner between the straight segments a and b into records o, o + 1
// (and the start of o + 2, or of record 0 for the closing corner). Returns
// the tangent distance, or -1 when it does not fit the legs.
float FilletLineCorner(const PathSegmentRecord& a, const PathSegmentRecord& b, int32_t value, bool closing,
                       size_t o, int16_t mode, WorkingList& w) {
  const float p0x = static_cast<float>(a.startX), p0y = static_cast<float>(a.startY);
  const float cax = static_cast<float>(a.endX), cay = static_cast<float>(a.endY);
  const float cbx = static_cast<float>(b.startX), cby = static_cast<float>(b.startY);
  const float p2x = static_cast<float>(b.endX), p2y = static_cast<float>(b.endY);
  const float lenA = std::sqrt((p0x - cax) * (p0x - cax) + (p0y - cay) * (p0y - cay));
  const float lenB = std::sqrt((p2x - cbx) * (p2x - cbx) + (p2y - cby) * (p2y - cby));
  const float u1x = (p0x - cax) / lenA, u1y = (p0y - cay) / lenA;
  const float u2x = (p2x - cbx) / lenB, u2y = (p2y - cby) / lenB;
  float a1 = 0, a2 = 0;
  const float theta = CornerAngle(a, b, a1, a2);
  const float h = theta / 2;
  float beta = 0;
  int16_t kind = kSegArcCw;
  if (a1 >= a2 && a1 - a2 < kPiSingle) {
    beta = a2 + h, kind = kSegArcCcw;
  } else if (a1 >= a2) {
    beta = a1 + h, kind = kSegArcCw;
    if (beta > kTwoPiSingle) beta -= kTwoPiSingle;
  } else if (a2 - a1 < kPiSingle) {
    beta = a1 + h, kind = kSegArcCw;
  } else {
    beta = a2 + h, kind = kSegArcCcw;
    if (beta > kTwoPiSingle) beta -= kTwoPiSingle;
  }
  float wx = CosByQuadrant(beta), wy = SinByQuadrant(beta);
  const float wl = std::sqrt(wx * wx + wy * wy);
  if (wl != 0) wx /= wl, wy /= wl;
  else wx = wy = 0;
  const float r = static_cast<float>(value);
  const float sinH = std::sin(h);
  float t = 0, d = 0;
  if (mode == kFilletModeRound) {
    if (sinH != 0) t = r / std::tan(h), d = r / sinH;
  } else {
    t = (r / 2) / sinH;
  }
  if (t / 2 > lenA / 2 || t / 2 > lenB / 2) return -1;
  const int32_t t1x = RoundHalfUp(cax + t * u1x), t1y = RoundHalfUp(cay + t * u1y);
  const int32_t t2x = RoundHalfUp(cbx + t * u2x), t2y = RoundHalfUp(cby + t * u2y);
  PathSegmentRecord& line = w.records[o];
  line.kind = kSegLine;
  w.SetStart(o, a.startX, a.startY, true);
  line.endX = t1x, line.endY = t1y;
  PathSegmentRecord& corner = w.records[o + 1];
  corner.kind = mode == kFilletModeRound ? kind : kSegLine;
  w.SetStart(o + 1, t1x, t1y, false);
  corner.endX = t2x, corner.endY = t2y;
  if (mode == kFilletModeRound) corner.centreX = RoundHalfUp(cax + d * wx), corner.centreY = RoundHalfUp(cay + d * wy);
  if (closing) {
    w.SetStart(0, t2x, t2y, false);
  } else {
    w.records[o + 2].kind = kSegLine;
    w.SetStart(o + 2, t2x, t2y, false);
  }
  return t;
}

bool SameQ(int32_t ax, int32_t ay, int32_t bx, int32_t by) {
  return QuantiseToTenth(ax) == QuantiseToTenth(bx) && QuantiseToTenth(ay) == QuantiseToTenth(by);
}

// Two arcs of one kind that continue each other about one centre. A join
// that would close on itself is left alone: one arc cannot hold a circle.
bool Joinable(const PathSegmentRecord& a, const PathSegmentRecord& b) {
  return IsArc(a.kind) && a.kind == b.kind && SameQ(a.endX, a.endY, b.startX, b.startY) &&
         SameQ(a.centreX, a.centreY, b.centreX, b.centreY) && !SameQ(a.startX, a.startY, b.endX, b.endY);
}

std::vector<PathSegmentRecord> CleanUp(const std::vector<PathSegmentRecord>& built) {
  std::vector<PathSegmentRecord> kept;
  for (const PathSegmentRecord& r : built)
    if (!(r.kind == kSegLine && SameQ(r.startX, r.startY, r.endX, r.endY))) kept.push_back(r);
  std::vector<PathSegmentRecord> joined;
  for (size_t k = 0; k < kept.size(); ++k) {
    if (k + 1 < kept.size() && Joinable(kept[k], kept[k + 1])) {
      PathSegmentRecord j = kept[k];
      j.endX = kept[k + 1].endX, j.endY = kept[k + 1].endY;
      joined.push_back(j);
      ++k;
    } else {
      joined.push_back(kept[k]);
    }
  }
  if (joined.size() >= 2 && Joinable(joined.back(), joined.front())) {
    joined.front().startX = joined.back().startX, joined.front().startY = joined.back().startY;
    joined.pop_back();
  }
  return joined;
}

}  // namespace

float DirectionAngleRad(float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1, dy = y2 - y1;
  if (dx > 0 && dy >= 0) return std::atan(dy / dx);
  if (dx <= 0 && dy > 0) return kHalfPiSingle + std::atan(-dx / dy);
  if (dx < 0 && dy <= 0) return kPiSingle + std::atan(dy / dx);
  if (dx >= 0 && dy < 0) return kThreeHalfPiSingle + std::atan(dx / -dy);
  return 0;
}

float AngleBetweenDirections(float a1, float a2) {
  const float d = std::fabs(a1 - a2);
  if (d < kPiSingle) return d;
  if (d > kPiSingle) return kTwoPiSingle - d;
  return 0;
}

float CosByQuadrant(float a) {
  if (a < 0 || a > kTwoPiSingle) return 0;
  if (a < kHalfPiSingle) return std::cos(a);
  if (a < kPiSingle) return -std::sin(a - kHalfPiSingle);
  if (a < kThreeHalfPiSingle) return -std::cos(a - kPiSingle);
  return std::sin(a - kThreeHalfPiSingle);
}

float SinByQuadrant(float a) {
  if (a < 0 || a > kTwoPiSingle) return 0;
  if (a < kHalfPiSingle) return std::sin(a);
  if (a < kPiSingle) return std::cos(a - kHalfPiSingle);
  if (a < kThreeHalfPiSingle) return -std::sin(a - kPiSingle);
  return -std::cos(a - kThreeHalfPiSingle);
}

int32_t QuantiseToTenth(int32_t v) { return 10 * ((v + 5) / 10); }

void FilletBetweenElements(std::vector<PathSegmentRecord>& list, int32_t& last, int16_t mode, int32_t value,
                           int16_t& error) {
  error = 0;
  if (last < 0 || static_cast<size_t>(last) >= list.size()) return;
  const size_t n = static_cast<size_t>(last) + 1;
  WorkingList w(std::max<size_t>(4 * static_cast<size_t>(last) + 1, 2 * n + 1));
  const PathSegmentRecord& first = list[0];
  const PathSegmentRecord& final = list[n - 1];
  const bool closed = first.startX == final.endX && first.startY == final.endY;
  // Tangent distances taken off each segment at its start and at its end.
  std::vector<float> atStart(n, 0), atEnd(n, 0);
  bool misfit = false;
  size_t o = 0;
  for (size_t i = 0; i + 1 < n; ++i) {
    if (HasCorner(list[i], list[i + 1])) {
      const float t = FilletLineCorner(list[i], list[i + 1], value, false, o, mode, w);
      if (t < 0) misfit = true;
      atEnd[i] = atStart[i + 1] = std::max(t, 0.0f);
      o += 2;
    } else {
      w.Copy(o, list[i], list[i].kind != kSegLine);
      o += 1;
    }
  }
  if (closed && n >= 2 && HasCorner(final, first)) {
    const float t = FilletLineCorner(final, first, value, true, o, mode, w);
    if (t < 0) misfit = true;
    atEnd[n - 1] = atStart[0] = std::max(t, 0.0f);
    o += 1;
  } else {
    w.Copy(o, final, !(closed && final.kind == kSegLine && first.kind == kSegLine));
  }
  // Each corner fits its legs on its own; a line also has to hold both of
  // its corners, or the piece between the two would run backwards.
  for (size_t i = 0; i < n && !misfit; ++i)
    if (list[i].kind == kSegLine && atStart[i] + atEnd[i] > LineLength(list[i]) + 0.5f) misfit = true;
  if (misfit) {
    error = mode == kFilletModeRound ? kErrFilletMisfit : kErrChamferMisfit;
    return;
  }
  w.records.resize(o + 1);
  std::vector<PathSegmentRecord> result = CleanUp(w.records);
  last = static_cast<int32_t>(result.size()) - 1;
  list = std::move(result);
}

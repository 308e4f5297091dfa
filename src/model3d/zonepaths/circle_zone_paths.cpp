// Circular zones: rotated passes and rings.
#include "model3d/zonepaths/circle_zone_paths.h"

#include <cmath>
#include <cstdlib>

#include "cam/linker/arc_encoding.h"
#include "files/state.h"  // gCurrentZoneElement
#include "model3d/zonepaths/sloped_walk.h"
#include "platform/int_helpers.h"

namespace {

constexpr double kHalfPiDouble = 1.570796326794895;
constexpr double kTwoPiDouble = 6.28318530717958;
constexpr float kFullCircleSingle = 6.283185f;

// Height of a piece at x by linear interpolation. Level and vertical pieces give their start
// height, which also keeps the division from meeting a zero width. From (0, 0) to (100, -50), x =
// 30 gives -15.
int32_t InterpolatedHeight(const PathSegmentRecord& s, int32_t x) {
  if (s.startY == s.endY || s.endX == s.startX) return s.startY;
  const float k = static_cast<float>(s.endY - s.startY) / static_cast<float>(s.endX - s.startX);
  return s.startY + static_cast<int32_t>(std::nearbyint(static_cast<float>(x - s.startX) * k));
}

// The prepared and roughed profile of the zone; false when nothing is to be
// machined (or on an error, which is set).
struct CircleProfile {
  SegmentChain moves;
  // Index of the last valid move, not a count; -1 means there is none. Moves may hold more entries
  // than this until it is resized.
  int32_t last = -1;
  int32_t axisX = 0, centreY = 0, rowStep = 0;
  bool full = false;  // mirrored across the axis: the passes cover 180 degrees
};

bool PrepareCircleProfile(const ZonePathParams& p, bool rotated, bool inwards, CircleProfile& out, int16_t& error) {
  error = 0;
  out.rowStep = ZoneRowStep(p.overlapPercent, p.toolRadius);
  if (out.rowStep <= 0) {
    error = kZoneErrNoRowStep;
    return false;
  }
  const ElementRecord& zone = gCurrentZoneElement;
  SectionList list(11);
  int32_t lastSection = -1;
  CollectCircleZoneSection(p.latheMode, zone.zoneId, list, lastSection);
  // The index of the last section found must be 0, which means exactly one. None or several end
  // the work without setting an error.
  if (lastSection != 0) return false;
  out.axisX = ScaleZoneValue(zone.x2, p.drawingScale);
  out.centreY = ScaleZoneValue(zone.linkY1, p.drawingScale);

  ProfileArray paths(1);
  SectionPathOptions options;
  options.offsetX = zone.linkX1;
  options.orient = true;
  options.orientMode = inwards ? int16_t{-1} : int16_t{0};
  options.mode = inwards ? int16_t{1} : int16_t{0};
  int16_t traceError = 0;
  SegmentChain& c = out.moves;
  int32_t& last = out.last;
  PrepareSectionPath(p, zone.zoneId, list[0], 0, options, paths, c, last, traceError);
  // The chain's running direction chooses the clip mode: inward profiles run towards larger x up
  // to the axis, the others away from it towards smaller x.
  ClipSegmentsAtAxis(c, last, out.axisX, inwards ? int16_t{-1} : int16_t{0});
  if (last < 0) return false;
  c.resize(static_cast<size_t>(last) + 1);
  // A profile that stops short of the axis is not mirrored. Its passes then have to go round the
  // whole circle instead of half of it.
  if (rotated && c[static_cast<size_t>(last)].endX == out.axisX) {
    // The profile ends on the axis: its mirror image makes it cross it.
    for (int32_t i = last; i >= 0; --i) {
      PathSegmentRecord m = c[static_cast<size_t>(i)];
      const PathSegmentRecord o = m;
      // Mirroring swaps the ends, and the loop runs backwards, so the chain continues without a
      // gap. With the axis at 100, a last piece from (40, -5) to (100, -20) is followed by one
      // from (100, -20) to (160, -5).
      m.startX = 2 * out.axisX - o.endX;
      m.endX = 2 * out.axisX - o.startX;
      m.startY = o.endY;
      m.endY = o.startY;
      c.push_back(m);
    }
    last = static_cast<int32_t>(c.size()) - 1;
    out.full = true;
  }
  c.resize(static_cast<size_t>(last) + 1);
  // Roughing comes after the mirroring and so works on the profile across its whole width. It may
  // leave nothing, hence the test after it.
  if (!RoughZoneChain(p, c, last, error)) return false;
  return last >= 0;
}

void Ring(ZoneRecordWriter& w, int32_t x, int32_t axisX, int16_t arcDirection) {
  // At one unit or less from the axis there is no circle worth encoding, and the ring is skipped
  // without an error.
  if (w.error != 0 || std::abs(axisX - x) <= 1) return;
  float sweep = kFullCircleSingle;
  ArcCodes codes;
  int16_t err = 0;
  EncodeArcOctants(arcDirection, sweep, w.v() * (axisX - x), 0, codes, err);
  if (err != 0) {
    w.error = err;
    return;
  }
  // Raw takes the first two codes and three values; the remaining ones are filled into the
  // returned record afterwards. They belong together, so Poll comes after the last of them.
  ProgramRecord* rec = w.Raw(codes.codes[0], codes.codes[1], codes.values[0], codes.values[1], codes.values[2], true);
  if (rec == nullptr) return;
  rec->param1 = codes.codes[2];
  rec->param2 = codes.codes[3];
  rec->u = codes.values[3];
  rec->value44 = codes.values[4];
  rec->value48 = codes.values[5];
  w.Poll();
}

// The moves that do not cut rings: vertical and radial rapids, vertical
// profile pieces.
bool RingMoves(ZoneRecordWriter& w, const CircleProfile& c, const ZonePathParams& p) {
  // -1 means the next piece must open with a ring at its start. It is set again after every move
  // that leaves the last ring, since the tool then stands where nothing has been cut.
  int16_t first = -1;
  for (int32_t i = 0; i <= c.last && w.error == 0; ++i) {
    const PathSegmentRecord& g = c.moves[static_cast<size_t>(i)];
    if (g.kind == kSegLine && g.startX == g.endX) {
      if (!w.Move(1, 5, g.endX, 0, g.endY)) break;
      first = -1;
      // A piece that gains height is just a move. One that loses height gets a ring at its lower
      // end: the call below has equal x values, so it cuts that one ring and clears first, and a
      // level piece that follows does not repeat it.
      if (g.startY < g.endY) continue;
      WriteFlatRingRow(w, g.endX, g.endX, c.axisX, c.rowStep, first);
    } else if (g.kind == kSegLine && g.startY == g.endY) {
      WriteFlatRingRow(w, g.startX, g.endX, c.axisX, c.rowStep, first);
    } else if (g.kind == kSegLine) {
      WriteSlopedRingRow(w, g.startX, g.startY, g.endX, g.endY, c.axisX, c.rowStep, p.infeed, first);
    } else if (g.kind == kSegRapidSecond) {
      if (!w.Move(0, 4, 0, 0, g.endY)) break;
      first = -1;
    } else if (g.kind == kSegRapidFirst) {
      if (!w.Move(0, 1, g.endX, 0, 0)) break;
      first = -1;
    }
  }
  return w.error == 0;
}

}  // namespace

// Works in place. Mode -1 shortens the chain through last alone and leaves surplus entries in the
// vector; the other mode erases pieces from the front. An empty result is last = -1.
void ClipSegmentsAtAxis(SegmentChain& chain, int32_t& last, int32_t c, int16_t mode) {
  if (last < 0) return;
  if (mode == -1) {
    for (int32_t i = 0; i <= last; ++i) {
      PathSegmentRecord& s = chain[static_cast<size_t>(i)];
      if (s.endX < c) continue;
      if (s.endX > c && s.startX != s.endX) {
        // The height has to be found before endX is changed, because the interpolation uses the
        // old end. With c = 100, a piece from (80, 0) to (120, -40) ends at (100, -20).
        s.endY = InterpolatedHeight(s, c);
        s.endX = c;
      }
      last = i;
      return;
    }
    return;
  }
  int32_t i = 0;
  while (i <= last && chain[static_cast<size_t>(i)].endX >= c) ++i;
  // Every piece ends at or right of the axis, so nothing is left of it to keep.
  if (i > last) {
    last = -1;
    return;
  }
  PathSegmentRecord& s = chain[static_cast<size_t>(i)];
  if (i == 0) {
    if (s.startX > c) {
      s.startY = InterpolatedHeight(s, c);
      s.startX = c;
    }
    return;
  }
  if (s.startX < c) {
    last = -1;  // a gap in the chain at the axis
    return;
  }
  if (s.startX > c) {
    s.startY = InterpolatedHeight(s, c);
    s.startX = c;
  }
  // The pieces wholly right of the axis go, and last moves down by the same number: with i = 2, a
  // last of 5 becomes 3.
  chain.erase(chain.begin(), chain.begin() + i);
  last -= i;
}

void WriteFlatRingRow(ZoneRecordWriter& w, int32_t x1, int32_t x2, int32_t c, int32_t d, int16_t& first) {
  const int16_t direction = w.params().arcDirection;
  if (first == -1) Ring(w, x1, c, direction);
  first = 0;
  if (x1 == x2) return;
  int32_t x = x1;
  do {
    // The final step is shortened to land on x2 exactly, which is what ends the loop. From 0 to 25
    // with a step of 10 the rings lie at 10, 20 and 25.
    x = x1 < x2 ? cMinLong(x + d, x2) : cMaxLong(x - d, x2);
    if (!w.Move(1, 1, x, 0, 0)) return;
    Ring(w, x, c, direction);
  } while (x != x2 && w.error == 0);
}

void WriteSlopedRingRow(ZoneRecordWriter& w, int32_t x1, int32_t h1, int32_t x2, int32_t h2, int32_t c, int32_t d,
                        int32_t infeed, int16_t& first) {
  // A piece without extent leaves first as it is, so an opening ring still due falls to the next
  // piece.
  if (x1 == x2 && h1 == h2) return;
  const int16_t direction = w.params().arcDirection;
  if (first == -1) Ring(w, x1, c, direction);
  first = 0;
  if (w.error != 0) return;
  WalkSlopedPiece(x1, h1, x2, h2, d, infeed, [&](int32_t x, int32_t h) {
    // Each step goes across and in depth in one move, and the ring follows at the point reached.
    if (!w.Move(1, 5, x, 0, h)) return false;
    Ring(w, x, c, direction);
    return w.error == 0;
  });
}

void LinkCircleZoneRotatedPaths(const ZonePathParams& p, int16_t& error) {
  CircleProfile c;
  if (!PrepareCircleProfile(p, true, true, c, error)) return;
  ZoneRecordWriter w(p, error);
  const int32_t startX = c.moves.front().startX;
  if (!w.Start(startX, c.centreY)) return;
  const double radius = std::abs(startX - c.axisX);
  // Passes per quarter turn: the arc on the starting radius divided by the row step, rounded to
  // the nearest number. A radius of 1000 and a row step of 200 give 1570.8 / 200, so k = 8 and
  // passes 11.25 degrees apart: 16 of them for a mirrored profile, 32 otherwise.
  const int32_t k = static_cast<int32_t>(std::floor(radius * kHalfPiDouble / c.rowStep + 0.5));
  // A start this close to the axis gives no pass angle: no passes.
  const int32_t passes = k == 0 ? 0 : (c.full ? 2 * k : 4 * k);
  double step = k == 0 ? 0 : kHalfPiDouble / k;
  // Turning by a full circle less one step is the same as one step the other way round.
  if (p.arcDirection == 0) step = kTwoPiDouble - step;
  double angle = 0;
  for (int32_t pass = 0; pass < passes && error == 0; ++pass, angle += step) {
    Matrix4x4 m;
    BuildZRotationMatrix(angle, m);
    w.SetTurn(m, c.axisX, c.centreY);
    // The new turn is set first, so this approach already leads to the start of the next pass.
    // Pass 0 needs none: its angle is 0 and Start has gone to that point.
    if (pass > 0 && !w.Move(0, 3, startX, c.centreY, 0)) return;
    for (int32_t i = 0; i <= c.last; ++i) {
      const PathSegmentRecord& g = c.moves[static_cast<size_t>(i)];
      bool ok = true;
      // Under a turn a change of x moves both plan axes, so the masks are 7 and 3 where RingMoves
      // uses 5 and 1.
      if (g.kind == kSegLine) ok = w.Move(1, 7, g.endX, c.centreY, g.endY);
      else if (g.kind == kSegRapidSecond) ok = w.Move(0, 4, 0, c.centreY, g.endY);
      else if (g.kind == kSegRapidFirst) ok = w.Move(0, 3, g.endX, c.centreY, 0);
      if (!ok) return;
    }
    if (!w.Poll()) return;
  }
  if (error == 0) w.Finish();
}

void LinkCircleZoneRowPaths(const ZonePathParams& p, int16_t direction, int16_t& error) {
  CircleProfile c;
  // The profile is not mirrored for rings, since a full circle already covers both sides of the
  // axis.
  if (!PrepareCircleProfile(p, false, direction == -1, c, error)) return;
  ZoneRecordWriter w(p, error);
  if (!w.Start(c.moves.front().startX, c.centreY)) return;
  if (RingMoves(w, c, p)) w.Finish();
}

// Rectangular zones: rows between sections, the single-section sweep and the
// lengthwise rows.
#include "model3d/zonepaths/rect_zone_paths.h"

#include <algorithm>
#include <cmath>

#include "files/state.h"  // gCurrentZoneElement
#include "model3d/zonepaths/sloped_walk.h"
#include "platform/int_helpers.h"

namespace {

constexpr float kTwoPiSingle = 6.283185f;

struct Zone {
  int32_t id = 0;
  int32_t cornerX = 0, cornerY = 0;  // the linker's saved first point
  int32_t height = 0;
  float angle = 0;
};

Zone CurrentZone() {
  const ElementRecord& e = gCurrentZoneElement;
  return {e.zoneId, e.linkX1, e.linkY1, e.y2, e.angle1};
}

// The turn back into the drawing: counter-clockwise by the zone's angle.
void SetZoneTurn(ZoneRecordWriter& w, const Zone& z, int32_t cx, int32_t cy) {
  // Without an angle no turn is set, and the rows can then leave out the axis that does not
  // change.
  if (z.angle == 0.0f) return;
  Matrix4x4 m;
  BuildZRotationMatrix(static_cast<double>(kTwoPiSingle - z.angle), m);
  w.SetTurn(m, cx, cy);
}

double SegmentLength(const ProfileSegmentRecord& s) { return s.length; }

// Closes the open piece m: its stored start is kept and the piece is made anew up to (x, y).
void EndPiece(ProfileRow& row, int32_t m, int32_t x, int32_t y) {
  PathSegmentRecord& s = row[static_cast<size_t>(m)].segment;
  row[static_cast<size_t>(m)] = MakeProfilePiece(s.startX, s.startY, x, y);
}

// One row of moves at y starting at x0: the approach (or the technology
// change and the zone start for the zone's first row), then the moves.
bool WriteRow(ZoneRecordWriter& w, const SegmentChain& moves, int32_t last, int32_t x0, int32_t y, bool& firstRow) {
  // An empty row leaves firstRow set, so the zone start goes to the first row that has moves.
  if (last < 0) return true;
  if (firstRow) {
    if (!w.Start(x0, y)) return false;
    firstRow = false;
  } else if (!w.Move(0, kAxisX | kAxisY, x0, y, 0)) {
    return false;
  }
  // In a turned zone a step along x changes both plan axes, so the masks grow from 5 to 7 and from
  // 1 to 3.
  const bool t = w.turned();
  for (int32_t i = 0; i <= last; ++i) {
    const PathSegmentRecord& s = moves[static_cast<size_t>(i)];
    bool ok = true;
    if (s.kind == kSegLine) ok = w.Move(1, t ? 7 : 5, s.endX, y, s.endY);
    else if (s.kind == kSegRapidFirst) ok = w.Move(0, t ? 3 : 1, s.endX, y, 0);
    else if (s.kind == kSegRapidSecond) ok = w.Move(0, 4, 0, y, s.endY);
    if (!ok) return false;
  }
  return w.Poll();
}

// A row's profile as a chain of lines, roughed.
bool RoughRow(const ZonePathParams& p, const ProfileRow& row, int32_t lastPoint, SegmentChain& chain, int32_t& last,
              int16_t& error) {
  chain.resize(static_cast<size_t>(lastPoint) + 1);
  for (int32_t i = 0; i <= lastPoint; ++i) chain[static_cast<size_t>(i)] = row[static_cast<size_t>(i)].segment;
  last = lastPoint;
  // Roughing works on the copied chain; the row itself keeps its points.
  return RoughZoneChain(p, chain, last, error);
}

}  // namespace

// Divides A's profile at its own corners and at the places where B's corners fall once B's length
// is scaled by q to A's. Called for both orders of a pair, it gives rows whose points match by
// path length. If A has pieces of 60 and 40 and B two of 25, q is 2 and A is divided at 50 and 60;
// B, with q = 0.5, is divided at 25 and 30. Returns the index of the last piece, or -1 when A is
// empty.
int32_t BuildMatchedSectionRow(const ProfileRow& a, int32_t nA, const ProfileRow& b, int32_t nB, double q,
                               ProfileRow& row) {
  if (nA < 0) return -1;
  int32_t m = 0;
  row.assign(101, ProfileSegmentRecord{});
  // The first piece starts with no length; its end is set when the next point is known.
  row[0] = MakeProfilePiece(a[0].segment.startX, a[0].segment.startY, a[0].segment.startX, a[0].segment.startY);
  // Ends the open piece at the point and opens the next one there, so neighbouring pieces share
  // their corner. The row grows by 100 entries when the initial 101 are used up.
  auto append = [&](int32_t x, int32_t y) {
    EndPiece(row, m, x, y);
    ++m;
    if (static_cast<int32_t>(row.size()) <= m) row.resize(row.size() + 100);
    row[static_cast<size_t>(m)] = MakeProfilePiece(x, y, x, y);
  };
  auto endOf = [&](int32_t i) { append(a[static_cast<size_t>(i)].segment.endX, a[static_cast<size_t>(i)].segment.endY); };
  if (nB >= 1) {
    int32_t ia = 0;
    // Running path lengths: s0 to the start of A's current piece, sA to its end, and sB to the
    // current corner of B in A's scale.
    double sA = SegmentLength(a[0]), sB = 0, s0 = 0;
    auto advance = [&] {
      if (ia >= nA) return false;
      ++ia;
      s0 = sA;
      sA += SegmentLength(a[static_cast<size_t>(ia)]);
      return true;
    };
    // The point at path length s on A's current segment; a piece of zero
    // length gives its start.
    auto pointAt = [&](double s) {
      const PathSegmentRecord& g = a[static_cast<size_t>(ia)].segment;
      const double len = a[static_cast<size_t>(ia)].length;
      if (len <= 0) {
        append(g.startX, g.startY);
        return;
      }
      // Fraction of the current piece, with each coordinate rounded to the nearest unit. In the
      // example above, length 50 on the first piece of 60 is 5/6 of the way.
      const double f = (s - s0) / len;
      append(g.startX + static_cast<int32_t>(std::floor((g.endX - g.startX) * f + 0.5)),
             g.startY + static_cast<int32_t>(std::floor((g.endY - g.startY) * f + 0.5)));
    };
    // B's last end is left out: it falls on the end of A, which the final EndPiece sets.
    for (int32_t ib = 0; ib <= nB - 1; ++ib) {
      sB += SegmentLength(b[static_cast<size_t>(ib)]) * q;
      // Corners that coincide give a single point. On A's last piece none is added, as this is the
      // end of the row.
      if (sA == sB) {
        if (ia < nA) {
          endOf(ia);
          advance();
        }
      } else if (sA < sB) {
        // Puts in A's corners that lie before this corner of B, until the piece containing it is
        // current.
        do {
          if (ia >= nA) break;
          endOf(ia);
          advance();
        } while (sA < sB && ia != nA);
        pointAt(sB);
      } else {
        pointAt(sB);
      }
    }
    // A's corners behind the last inner corner of B.
    for (int32_t i = ia; i <= nA - 1; ++i) endOf(i);
  } else if (nB == 0) {
    // B is a single piece without inner corners, so A's own corners are enough.
    for (int32_t i = 0; i <= nA - 1; ++i) endOf(i);
  }
  EndPiece(row, m, a[static_cast<size_t>(nA)].segment.endX, a[static_cast<size_t>(nA)].segment.endY);
  row.resize(static_cast<size_t>(m) + 1);
  return m;
}

// Cuts the zone in rows along x, set side by side in y. A single section gives one profile
// repeated over the zone; with several, the rows between two neighbours are interpolated from
// their matched profiles. No row is written before the sections have been prepared, so a zone
// without a usable profile leaves without records and without an error.
void LinkRectZonePaths(const ZonePathParams& p, int16_t& error) {
  error = 0;
  const int32_t step = ZoneRowStep(p.overlapPercent, p.toolRadius);
  if (step <= 0) {
    error = kZoneErrNoRowStep;
    return;
  }
  const Zone z = CurrentZone();
  SectionList list(11);
  int32_t lastSection = -1;
  CollectZoneSections(p.latheMode, z.id, z.cornerX, z.cornerY, z.angle, list, lastSection);
  if (lastSection < 0) return;
  // For one section this machining kind uses rows along y instead; that function collects the
  // section again itself.
  if (lastSection == 0 && p.machiningKind == 1) {
    LinkRectZoneLengthwiseRows(p, -1, error);
    return;
  }
  const float scale = p.drawingScale;
  const int32_t cx = ScaleZoneValue(z.cornerX, scale), cy = ScaleZoneValue(z.cornerY, scale);
  const int32_t R = p.toolRadius;

  // The sections' paths; sections whose path is empty or has no length
  // carry no profile and are left out.
  ProfileArray paths(static_cast<size_t>(lastSection) + 1);
  std::vector<SectionProfileRecord> sections;
  SegmentChain chain;
  int32_t last = -1;
  SectionPathOptions options;
  options.offsetX = z.cornerX;
  int16_t traceError = 0;
  ProfileArray kept;
  for (int32_t k = 0; k <= lastSection; ++k) {
    SectionProfileRecord entry = list[static_cast<size_t>(k)];
    PrepareSectionPath(p, z.id, entry, k, options, paths, chain, last, traceError);
    // Lengths of zero must not get through, because the profile lengths are divided by each other
    // further down. The two lists below are filled together and keep the same index.
    if (last < 0 || entry.profileLength <= 0) continue;
    sections.push_back(entry);
    kept.push_back(paths[static_cast<size_t>(k)]);
  }
  if (sections.empty()) return;

  ZoneRecordWriter w(p, error);
  SetZoneTurn(w, z, cx, cy);
  bool firstRow = true;
  SegmentChain moves;
  int32_t lastMove = -1;

  if (sections.size() == 1) {
    // One section: its roughed profile is the pattern of every row.
    moves.assign(kept[0].size(), {});
    for (size_t i = 0; i < kept[0].size(); ++i) moves[i] = kept[0][i].segment;
    lastMove = static_cast<int32_t>(kept[0].size()) - 1;
    if (!RoughZoneChain(p, moves, lastMove, error)) return;
    // Roughing may leave no moves, and front() in the loop needs at least one.
    if (lastMove < 0) return;
    // One step before the first row, since the loop adds the step first. With position 0, height
    // 30, radius 5 and step 8 this is -3 and end is 25, so the rows lie at 5, 13, 21 and 25.
    int32_t start = ScaleZoneValue(sections[0].position, scale) + R - step;
    const int32_t end = ScaleZoneValue(static_cast<double>(z.cornerY) + z.height, scale) - R;
    int32_t offset = 0;
    do {
      // The last step is shortened to reach end exactly, which ends the loop. If the zone has no
      // room for two rows, the first one already lies on end.
      offset = cMinLong(start + step, end);
      start = offset;
      if (!WriteRow(w, moves, lastMove, moves.front().startX, offset, firstRow)) return;
    } while (offset != end && error == 0);
  } else {
    // Two matched rows per pair of neighbouring sections.
    const size_t pairs = sections.size() - 1;
    // Each pair takes two neighbouring entries: the even one is the nearer section matched to the
    // farther, the odd one the reverse.
    std::vector<ProfileRow> rows(2 * pairs);
    std::vector<int32_t> rowLast(2 * pairs), rowPos(2 * pairs);
    for (size_t j = 1; j <= pairs; ++j) {
      const SectionProfileRecord& a = sections[j - 1];
      const SectionProfileRecord& b = sections[j];
      // The length ratio brings the second section's path to the length of the first; the call for
      // the other order takes the inverse.
      rowLast[2 * (j - 1)] = BuildMatchedSectionRow(kept[j - 1], a.lastSegment, kept[j], b.lastSegment,
                                                    a.profileLength / b.profileLength, rows[2 * (j - 1)]);
      rowPos[2 * (j - 1)] = a.position;
      rowLast[2 * (j - 1) + 1] = BuildMatchedSectionRow(kept[j], b.lastSegment, kept[j - 1], a.lastSegment,
                                                        b.profileLength / a.profileLength, rows[2 * (j - 1) + 1]);
      rowPos[2 * (j - 1) + 1] = b.position;
    }
    ProfileRow row;
    // The odd index i is the farther row of a pair, and i - 1 is the nearer one.
    for (size_t i = 1; i < rows.size() && error == 0; i += 2) {
      const int32_t yA = ScaleZoneValue(rowPos[i - 1], scale), yB = ScaleZoneValue(rowPos[i], scale);
      int32_t span = yB - yA;
      // The last pair stops one tool radius before its section. Inner pairs run right up to
      // theirs.
      if (i + 1 == rows.size()) span -= R;
      span = cMaxLong(0, span);
      // The zone's first row lies one radius inside the first section. Later pairs begin one step
      // beyond their nearer section, where the pair before has already cut its last row.
      int32_t offset = i == 1 ? R - step : 0;
      const ProfileRow& ra = rows[i - 1];
      const ProfileRow& rb = rows[i];
      const int32_t lastB = rowLast[i], lastA = rowLast[i - 1];
      do {
        offset = cMinLong(offset + step, span);
        const int32_t y = yA + offset;
        if (offset < span) {
          row.assign(static_cast<size_t>(lastB) + 1, ProfileSegmentRecord{});
          auto lerp = [&](int32_t va, int32_t vb) {
            // Rounds to the nearest unit. The product is formed in double, so large coordinates do
            // not overflow. At offset 8 of a span of 40, values 0 and -100 give -20.
            return va + static_cast<int32_t>(std::floor(static_cast<double>(offset) * (vb - va) / span + 0.5));
          };
          for (int32_t t = 0; t <= lastB; ++t) {
            // Rows of unequal length: the shorter one's last point stands in.
            const PathSegmentRecord& pa = ra[static_cast<size_t>(std::min(t, lastA))].segment;
            const PathSegmentRecord& pb = rb[static_cast<size_t>(t)].segment;
            // Beyond the nearer row's last piece its end point is used instead of a start point.
            const int32_t x = lerp(t <= lastA ? pa.startX : pa.endX, pb.startX);
            const int32_t h = lerp(t <= lastA ? pa.startY : pa.endY, pb.startY);
            row[static_cast<size_t>(t)].segment = MakePathSegment(kSegLine, x, h, 0, 0);
            // Each point is the start of piece t and the end of the piece before it, which keeps
            // the row free of gaps. The last piece has no successor and gets its end after the
            // loop.
            if (t > 0) {
              row[static_cast<size_t>(t - 1)].segment.endX = x;
              row[static_cast<size_t>(t - 1)].segment.endY = h;
            }
          }
          row[static_cast<size_t>(lastB)].segment.endX = lerp(ra[static_cast<size_t>(lastA)].segment.endX,
                                                              rb[static_cast<size_t>(lastB)].segment.endX);
          row[static_cast<size_t>(lastB)].segment.endY = lerp(ra[static_cast<size_t>(lastA)].segment.endY,
                                                              rb[static_cast<size_t>(lastB)].segment.endY);
        } else if (offset == 0) {
          // The pair has no width left, so there is no row to cut and the next pair follows.
          break;
        } else {
          // At the full span the farther section's own row is used unchanged, without
          // interpolation.
          row = rb;
        }
        // Taken before roughing, so the approach leads to the start of the profile even if
        // roughing changes the chain.
        const int32_t x0 = row.front().segment.startX;
        if (!RoughRow(p, row, lastB, moves, lastMove, error)) return;
        if (!WriteRow(w, moves, lastMove, x0, y, firstRow)) return;
      } while (offset != span && error == 0);
    }
  }
  if (error == 0) w.Finish();
}

// Cuts rows along y at steps across a level piece, going forth and back between nearY and farY.
// For x from 0 to 20 with a step of 8, rows lie at 8, 16 and 20, and at 0 as well if first is -1.
void WriteFlatLengthwiseRows(ZoneRecordWriter& w, int32_t x1, int32_t x2, int32_t d, LengthwiseRowState& s) {
  const bool t = w.turned();
  auto rowAt = [&](int32_t x) {
    s.currentY = s.direction == -1 ? s.farY : s.nearY;
    // The complement swaps -1 and 0, so the next row runs back to the other side.
    s.direction = static_cast<int16_t>(~s.direction);
    return w.Move(1, t ? 3 : 2, x, s.currentY, 0) && w.Poll();
  };
  // Kept because first is cleared before the last branch asks for it.
  const int16_t firstOnEntry = s.first;
  if (s.first == -1) {
    s.first = 0;
    if (!rowAt(x1)) return;
    if (x1 == x2) return;
  }
  s.first = 0;
  if (x1 != x2) {
    int32_t x = x1;
    do {
      x = x1 < x2 ? cMinLong(x + d, x2) : cMaxLong(x - d, x2);
      // The step across is made on the side where the last row ended, so the tool need not travel
      // back first.
      if (!w.Move(1, t ? 3 : 1, x, s.currentY, 0)) return;
      if (!rowAt(x)) return;
    } while (x != x2);
  } else if (firstOnEntry == 0) {
    // Both x values are equal and no opening row was due: the tool has gone down at the same x,
    // and a row is cut at the new depth.
    rowAt(x1);
  }
}

void WriteSlopedLengthwiseRows(ZoneRecordWriter& w, int32_t x1, int32_t h1, int32_t x2, int32_t h2, int32_t d,
                               int32_t infeed, LengthwiseRowState& s) {
  // Nothing to walk; a pending opening row is left for the next piece.
  if (x1 == x2 && h1 == h2) return;
  const bool t = w.turned();
  auto rowAt = [&](int32_t x) {
    s.currentY = s.direction == -1 ? s.farY : s.nearY;
    s.direction = static_cast<int16_t>(~s.direction);
    return w.Move(1, t ? 3 : 2, x, s.currentY, 0) && w.Poll();
  };
  if (s.first == -1 && !rowAt(x1)) return;
  s.first = 0;
  // At each point of the walk the tool first moves across and in depth on its current side, then
  // cuts the row from there.
  WalkSlopedPiece(x1, h1, x2, h2, d, infeed,
                  [&](int32_t x, int32_t h) { return w.Move(1, t ? 7 : 5, x, s.currentY, h) && rowAt(x); });
}

// Follows one section's profile along x and cuts a row along y at each step. Position and side are
// carried from piece to piece in the row state, so the pieces must be handled in chain order.
void LinkRectZoneLengthwiseRows(const ZonePathParams& p, int16_t directionFlag, int16_t& error) {
  error = 0;
  const int32_t step = ZoneRowStep(p.overlapPercent, p.toolRadius);
  if (step <= 0) {
    error = kZoneErrNoRowStep;
    return;
  }
  const Zone z = CurrentZone();
  SectionList list(11);
  int32_t lastSection = -1;
  CollectZoneSections(p.latheMode, z.id, z.cornerX, z.cornerY, z.angle, list, lastSection);
  // Exactly one section is needed; none or several end without an error.
  if (lastSection != 0) return;
  const float scale = p.drawingScale;
  const int32_t x0 = ScaleZoneValue(z.cornerX, scale), y0 = ScaleZoneValue(z.cornerY, scale);

  ProfileArray paths(1);
  SegmentChain chain;
  int32_t last = -1;
  SectionPathOptions options;
  options.offsetX = z.cornerX;
  // The flag chooses the path mode as inwards does for circular zones: -1 gives 1, anything else
  // 0.
  options.mode = directionFlag == -1 ? 1 : 0;
  int16_t traceError = 0;
  PrepareSectionPath(p, z.id, list[0], 0, options, paths, chain, last, traceError);
  if (last < 0) return;
  if (!RoughZoneChain(p, chain, last, error) || last < 0) return;

  ZoneRecordWriter w(p, error);
  SetZoneTurn(w, z, x0, y0);
  const bool t = w.turned();
  LengthwiseRowState s;
  // The current side has to agree with the point given to Start below, since the moves that follow
  // begin there.
  s.nearY = s.currentY = y0;
  s.farY = ScaleZoneValue(static_cast<double>(z.cornerY) + z.height, scale);
  if (!w.Start(chain[0].startX, s.nearY)) return;
  for (int32_t i = 0; i <= last && error == 0; ++i) {
    const PathSegmentRecord& g = chain[static_cast<size_t>(i)];
    if (g.kind == kSegLine && g.startX == g.endX) {
      if (!w.Move(1, t ? 7 : 5, g.endX, s.currentY, g.endY)) return;
      // A piece that gains height is a move without a row, and the next piece has to open with its
      // own. One that loses height goes on to the flat case with equal x values, which cuts one
      // row whether or not an opening row was due.
      if (g.startY < g.endY) {
        s.first = -1;
        continue;
      }
      WriteFlatLengthwiseRows(w, g.startX, g.endX, step, s);
    } else if (g.kind == kSegLine && g.startY == g.endY) {
      WriteFlatLengthwiseRows(w, g.startX, g.endX, step, s);
    } else if (g.kind == kSegLine) {
      WriteSlopedLengthwiseRows(w, g.startX, g.startY, g.endX, g.endY, step, p.infeed, s);
    } else if (g.kind == kSegRapidSecond) {
      w.Move(0, 4, 0, s.currentY, g.endY);
      // After a rapid move the last row no longer counts as cut at this place, so the next piece
      // begins with a row at its start.
      s.first = -1;
    } else if (g.kind == kSegRapidFirst) {
      w.Move(0, t ? 3 : 1, g.endX, s.currentY, 0);
      s.first = -1;
    }
  }
  // The closing records are written just when no error has occurred; an early return above leaves
  // them out too.
  if (error == 0) w.Finish();
}

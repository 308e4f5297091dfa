// Roughing layer by layer: the first layer, the middle layers that merge the
// cuts of the layer above with their own, and the last pass that finishes
// the low parts of the profile below the last layer.
#include "cam/toolpaths/roughing.h"

#include <utility>

#include "cam/toolpaths/roughing_passes.h"

namespace roughing {
namespace {

// Cuts a profile away in horizontal layers and hands each layer's list of cuts on to the next. The
// first layer runs across the whole profile, each middle layer merges the cuts above it with its
// own, and a last pass follows what dips below the deepest layer. All of them add moves to one
// PassBuilder, whose current position and pending retract carry over from layer to layer, so the
// layers must run from top to bottom. A cut's class tells the pass how to reach it and is
// rewritten at each stage.
bool RunsUpwards(const PathSegmentRecord& s) { return s.endY > s.startY; }

// How the first cut of a list is reached: 1 when the profile comes down onto
// the layer there (it was above before), else 0.
int32_t FirstCutClass(const Profile& profile, const LevelCutRecord& c) {
  const PathSegmentRecord& s = profile[static_cast<size_t>(c.segment)];
  // A clockwise arc descends on the right of its centre: with centre x 100, a cut at x 120 gives 1
  // and one at x 80 gives 0. The counter-clockwise test is the mirror image.
  if (s.kind == kSegArcCw) return c.x > s.centreX ? 1 : 0;
  if (s.kind == kSegArcCcw) return c.x < s.centreX ? 1 : 0;
  if (s.endY < s.startY) return 1;
  if (s.endY > s.startY) return 0;
  // On a level line the heights decide nothing. Only the first segment has no profile before it to
  // come down from.
  return c.segment == 0 ? 0 : 1;
}

// The list must already be in pass order, because each class describes the stretch from the cut
// before. With upper -200 and lower -400, two neighbouring upper cuts with a peak of -50 between
// them give 2, and two lower cuts with a peak of -250 give 1.
void ClassifyLevelCuts(const Profile& profile, CutList& cuts, int32_t upper, int32_t lower) {
  if (cuts.empty()) return;
  cuts[0].cutClass = FirstCutClass(profile, cuts[0]);
  for (size_t i = 1; i < cuts.size(); ++i) {
    const LevelCutRecord& prev = cuts[i - 1];
    LevelCutRecord& c = cuts[i];
    // Neighbours on different layers are joined by a piece of profile that crosses the band, so
    // the tool follows it.
    if (prev.source != c.source) {
      c.cutClass = 1;
      continue;
    }
    int32_t highest = 0, lowest = 0;
    GetProfileHeightRange(profile, prev, c, highest, lowest);
    if (c.source == -1)
      c.cutClass = highest > upper ? 2 : 1;
    else
      c.cutClass = highest <= lower ? 0 : 1;
  }
}

// The downward (-1) and upward (0) crossings of a fresh list, alternating
// from the first.
void MarkCrossingSenses(const Profile& profile, CutList& cuts) {
  if (cuts.empty()) return;
  const LevelCutRecord& c = cuts[0];
  const PathSegmentRecord& s = profile[static_cast<size_t>(c.segment)];
  bool down = false;
  if (s.kind == kSegLine)
    down = s.endY < s.startY;
  else if (s.kind == kSegArcCw)
    down = c.x > s.centreX;
  else if (s.kind == kSegArcCcw)
    down = c.x < s.centreX;
  // Only the first crossing is examined; the rest rely on neighbouring crossings of one level
  // having opposite senses.
  for (LevelCutRecord& cut : cuts) {
    cut.cutClass = down ? -1 : 0;
    down = !down;
  }
}

// Raises the pending retract to at least height and returns the height the
// tool travels at.
int32_t RaisePendingTo(PassBuilder& b, int32_t height) {
  if (PathSegmentRecord* r = b.PendingRetract()) {
    // The retract is only ever raised, so a height needed by an earlier move is kept and the
    // return value can exceed the one passed in.
    r->endY = std::max(r->endY, height);
    height = r->endY;
  }
  b.current().y = height;
  return height;
}

// Lifts the tool from the current cut over the profile to the cut c.
void LiftTo(PassBuilder& b, const LevelCutRecord& c, int32_t floor, int32_t approachFrom) {
  const int32_t over = GetHighestBetween(b.profile(), b.current(), c, floor) + b.params().clearance;
  b.Retract(over);
  b.RapidOver(c.x, over);
  b.RapidDown(approachFrom);
  b.Feed(c.x, c.y);
  b.MoveTo(c);
}

void RoughFirstLayer(PassBuilder& b, CutList& cuts, int32_t level) {
  const int32_t height = b.current().y;
  ClassifyLevelCuts(b.profile(), cuts, height, level);
  // Takes the clearance back off the travel height, then stops the rapid short by the approach:
  // height 500, clearance 300 and approach 100 give 300.
  const int32_t entry = height - b.params().clearance + b.params().approach;
  const LevelCutRecord& first = cuts.front();
  b.RapidOver(b.x0(), height);
  b.RapidDown(entry);
  // Class 1 means the profile starts above the layer, so its surface is followed down to the first
  // cut. Otherwise the tool plunges at the start and feeds along the layer.
  if (first.cutClass == 1) {
    b.Feed(b.x0(), b.y0());
    b.MoveTo(b.StartPosition());
    b.FollowProfile(first);
  } else {
    b.Feed(b.x0(), level);
    b.Feed(first.x, level);
    b.MoveTo(first);
  }
  for (size_t i = 1; i < cuts.size(); ++i) {
    if (cuts[i].cutClass == 0) {
      b.Feed(cuts[i].x, cuts[i].y);
      b.MoveTo(cuts[i]);
    } else {
      b.FollowProfile(cuts[i]);
    }
  }
  // A last cut reached along the profile leaves the profile below the layer, so the rest is cut
  // level. One reached along the layer is where the profile rises, so it is followed to its end.
  if (cuts.back().cutClass != 0) {
    b.Feed(b.xEnd(), level);
    b.MoveTo(b.At(b.last(), b.xEnd(), level));
  } else {
    b.FollowProfile(b.EndPosition());
  }
  b.Retract(b.current().y + b.params().clearance);
  b.LastRecord()->endY = b.top() + b.params().clearance;
  b.current().y = b.top() + b.params().clearance;
}

// Equal x values are not exchanged in the main loop, so a previous-layer cut stays ahead of a
// fresh one on a vertical wall. That suits a descending wall; the final loop swaps the pair where
// the wall climbs and the lower cut comes first.
void SortAlongPasses(const Profile& profile, CutList& merged, bool increasing) {
  const auto before = [&](const LevelCutRecord& a, const LevelCutRecord& c) {
    return increasing ? c.x < a.x : c.x > a.x;
  };
  for (bool exchanged = true; exchanged;) {
    exchanged = false;
    for (size_t i = 0; i + 1 < merged.size(); ++i)
      if (before(merged[i], merged[i + 1])) {
        std::swap(merged[i], merged[i + 1]);
        exchanged = true;
      }
  }
  for (size_t i = 0; i + 1 < merged.size(); ++i)
    if (merged[i].x == merged[i + 1].x && RunsUpwards(profile[static_cast<size_t>(merged[i + 1].segment)]))
      std::swap(merged[i], merged[i + 1]);
}

void RoughMiddleLayer(PassBuilder& b, const CutList& previous, CutList& fresh, int32_t upper, int32_t lower) {
  const Profile& profile = b.profile();
  const int32_t clearance = b.params().clearance;
  const int32_t approachFrom = upper + b.params().approach;
  // These senses stay in fresh for the next layer. The merged list holds copies, so classifying it
  // later does not overwrite them.
  MarkCrossingSenses(profile, fresh);
  CutList merged;
  merged.reserve(previous.size() + fresh.size());
  for (size_t i = 0; i < previous.size(); ++i) {
    const LevelCutRecord& p = previous[i];
    // An upward crossing exactly at the start point has no profile before it, so it is left out of
    // the merge.
    if (i == 0 && p.cutClass == 0 && p.x == b.x0() && p.y == b.y0()) continue;
    merged.push_back(p);
    merged.back().source = -1;
  }
  for (const LevelCutRecord& c : fresh) {
    merged.push_back(c);
    merged.back().source = 0;
  }
  SortAlongPasses(profile, merged, b.increasing());
  ClassifyLevelCuts(profile, merged, upper, lower);

  const LevelCutRecord& first = merged.front();
  const LevelCutRecord target = first.cutClass == 1 ? first : b.StartPosition();
  const int32_t over = RaisePendingTo(b, GetHighestBetween(profile, b.current(), target, upper) + clearance);
  if (first.cutClass == 1) {
    b.RapidOver(first.x, over);
    b.RapidDown(approachFrom);
    b.Feed(first.x, first.y);
    b.MoveTo(first);
  } else if (first.source == -1) {
    b.RapidOver(b.x0(), over);
    b.RapidDown(approachFrom);
    b.Feed(b.x0(), b.y0());
    b.MoveTo(b.StartPosition());
    b.FollowProfile(first);
  } else {
    b.RapidOver(b.x0(), over);
    b.RapidDown(approachFrom);
    b.Feed(b.x0(), lower);
    b.Feed(first.x, lower);
    b.MoveTo(first);
  }
  for (size_t i = 1; i < merged.size(); ++i) {
    const LevelCutRecord& c = merged[i];
    switch (c.cutClass) {
      case 0:
        b.Feed(c.x, c.y);
        b.MoveTo(c);
        break;
      case 1: b.FollowProfile(c); break;
      case 2: LiftTo(b, c, upper, approachFrom); break;
      default: break;
    }
  }
  const LevelCutRecord& end = merged.back();
  if (end.source == -1) {
    // Behind the first entry a previous-layer cut gets only class 1 or 2, so class 0 here means
    // the merged list holds this single cut.
    if (end.cutClass == 0 ||
        (end.segment == b.last() && lower <= b.yEnd() && b.yEnd() <= upper))
      b.FollowProfile(b.EndPosition());
  } else if (end.cutClass == 1) {
    b.Feed(b.xEnd(), lower);
    b.MoveTo(b.At(b.last(), b.xEnd(), lower));
  } else if (end.cutClass == 0) {
    if (GetHighestBetween(profile, end, b.EndPosition(), lower) > lower) {
      b.FollowProfile(b.EndPosition());
    } else if (PathSegmentRecord* r = b.LastRecord()) {
      // Nothing rises above the layer up to the end, so the last move is lengthened instead of
      // adding another. The position must be moved along with it.
      r->endX = b.xEnd();
      r->endY = end.y;
      b.MoveTo(b.At(b.last(), b.xEnd(), end.y));
    }
  }
  b.Retract(b.current().y + clearance);
}

// Cuts are kept only where they border a dip below level, and the profile's end is added to close
// a final dip. An empty result adds no moves.
void RoughLastPass(PassBuilder& b, const CutList& cuts, int32_t level) {
  const Profile& profile = b.profile();
  const int32_t clearance = b.params().clearance;
  const int32_t approachFrom = level + b.params().approach;
  CutList list = cuts;
  for (LevelCutRecord& c : list) c.source = -1;
  LevelCutRecord end = b.EndPosition();
  end.source = -1;
  list.push_back(end);
  // The stretch before each cut: 1 where the profile dips below the level.
  std::vector<int32_t> stretch(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    int32_t highest = 0, lowest = 0;
    GetProfileHeightRange(profile, i == 0 ? b.StartPosition() : list[i - 1], list[i], highest, lowest);
    stretch[i] = lowest < level ? 1 : 2;
  }
  CutList kept;
  for (size_t i = 0; i < list.size(); ++i) {
    const bool isEnd = i + 1 == list.size();
    // With stretches 2, 2, 1 the first cut is dropped, the second kept as the entry to the dip,
    // and the end kept as its exit.
    if (isEnd ? stretch[i] == 2 : (stretch[i] == 2 && stretch[i + 1] == 2)) continue;
    kept.push_back(list[i]);
    kept.back().cutClass = stretch[i];
  }
  if (kept.empty()) return;

  const LevelCutRecord& first = kept.front();
  // When the profile already starts below the level, the first dip has no entry cut, so the start
  // point serves as one.
  const bool fromStart = first.cutClass == 1 && b.y0() < level;
  const LevelCutRecord target = fromStart ? b.StartPosition() : first;
  const int32_t over = RaisePendingTo(b, GetHighestBetween(profile, b.current(), target, level) + clearance);
  b.RapidOver(target.x, over);
  b.RapidDown(approachFrom);
  b.Feed(target.x, target.y);
  b.MoveTo(target);
  if (fromStart) b.FollowProfile(first);
  for (size_t i = 1; i < kept.size(); ++i) {
    if (kept[i].cutClass == 1)
      b.FollowProfile(kept[i]);
    else
      LiftTo(b, kept[i], level, approachFrom);
  }
  b.Retract(b.current().y + clearance);
}

}  // namespace
}  // namespace roughing

void SchruppenContour(std::vector<PathSegmentRecord>& profile, int32_t& last, const RoughingParams& params,
                      int16_t& singlePass, int16_t& error) {
  using namespace roughing;
  RoughProfile(profile, last, params, singlePass, error, [&](PassBuilder& b, int32_t l0) {
    int32_t level = l0 - params.step;
    CutList cuts;
    if (FindLevelCuts(profile, last, cuts, level) < 0) return false;
    RoughFirstLayer(b, cuts, level);
    for (;;) {
      const int32_t next = level - params.step;
      // With l0 0, step 200 and bottom -500, layers run at -200 and -400; -600 is not cut and the
      // last pass works from -400.
      if (next <= b.bottom()) break;
      CutList fresh;
      if (FindLevelCuts(profile, last, fresh, next) < 0) break;
      RoughMiddleLayer(b, cuts, fresh, level, next);
      // cuts and level must advance together, since the last pass takes them as one layer.
      cuts = std::move(fresh);
      level = next;
    }
    RoughLastPass(b, cuts, level);
    return true;
  });
}

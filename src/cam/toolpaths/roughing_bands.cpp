// Roughing band by band for the drawing linker: between two consecutive
// levels the tool follows the profile where it lies inside the band, cuts
// along the band's lower level where the profile lies below it, and is
// lifted over the profile where it rises above the band.
#include <algorithm>

#include "cam/toolpaths/roughing.h"
#include "cam/toolpaths/roughing_passes.h"

namespace roughing {
namespace {

enum class Zone { kAbove, kInside, kBelow };
// How an inside stretch ended.
enum class Exit { kNone, kUp, kDown };

Zone ZoneOf(int32_t y, int32_t upper, int32_t lower) {
  if (y > upper) return Zone::kAbove;
  if (y < lower) return Zone::kBelow;
  return Zone::kInside;
}

// The first segment from `from` whose end leaves the zone.
int32_t FindBandExit(const Profile& profile, int32_t last, int32_t upper, int32_t lower, int32_t from, Zone zone) {
  for (int32_t i = from; i <= last; ++i) {
    const int32_t y = profile[static_cast<size_t>(i)].endY;
    if (zone == Zone::kAbove && y < upper) return i;
    if (zone == Zone::kBelow && y > lower) return i;
    if (zone == Zone::kInside && (y > upper || y < lower)) return i;
  }
  return zone == Zone::kInside ? last : from;
}

bool RestStaysOutside(const Profile& profile, int32_t last, int32_t from, int32_t upper, int32_t lower, Zone zone) {
  for (int32_t i = from; i <= last; ++i) {
    const int32_t y = profile[static_cast<size_t>(i)].endY;
    if (zone == Zone::kAbove && y < upper) return false;
    if (zone == Zone::kBelow && y > lower) return false;
  }
  return true;
}

class BandRougher {
 public:
  BandRougher(PassBuilder& b, int32_t upper, int32_t lower)
      : b_(b), profile_(b.profile()), upper_(upper), lower_(lower),
        approachFrom_(upper + b.params().approach) {}

  void Run() {
    Zone zone = ZoneOf(b_.y0(), upper_, lower_);
    const int32_t s = FindBandExit(profile_, b_.last(), upper_, lower_, 0, zone);
    Zone handled = zone;
    Exit exit = Exit::kNone;
    switch (zone) {
      case Zone::kAbove: zone = EnterFromAbove(s); break;
      case Zone::kBelow: zone = EnterFromBelow(s, true); break;
      case Zone::kInside: {
        const LevelCutRecord start = b_.StartPosition();
        LiftTo(start, b_.x0());
        b_.Feed(start.x, start.y);
        b_.MoveTo(start);
        zone = FollowInside(s, exit);
        break;
      }
    }
    // Every stretch moves on by at least one segment end; the bound only
    // guards against profiles whose arcs leave the band between their ends.
    for (int32_t guard = 4 * (b_.last() + 2); guard > 0; --guard) {
      if (handled == Zone::kInside) {
        if (exit == Exit::kNone) break;
        const int32_t from = b_.current().segment;
        if (RestStaysOutside(profile_, b_.last(), from, upper_, lower_, zone)) {
          if (zone == Zone::kBelow) {
            b_.Feed(b_.xEnd(), lower_);
            b_.MoveTo(b_.At(b_.last(), b_.xEnd(), lower_));
          }
          break;
        }
        if (exit == Exit::kUp) b_.Retract(b_.current().y);  // its height comes with the next raise
      }
      const int32_t next = FindBandExit(profile_, b_.last(), upper_, lower_, b_.current().segment, zone);
      handled = zone;
      exit = Exit::kNone;
      switch (zone) {
        case Zone::kInside: zone = FollowInside(next, exit); break;
        case Zone::kBelow: zone = EnterFromBelow(next, false); break;
        case Zone::kAbove: zone = EnterFromAbove(next); break;
      }
    }
    b_.Retract(b_.current().y);  // zero length: the next band's raise or the cleanup sets it
  }

 private:
  // Raises the pending retract to the highest point between the tool and
  // target and travels there at that height plus the clearance.
  void LiftTo(const LevelCutRecord& target, int32_t x) {
    const int32_t over = GetHighestBetween(profile_, b_.current(), target, upper_) + b_.params().clearance;
    if (PathSegmentRecord* r = b_.PendingRetract()) r->endY = over;
    b_.current().y = over;
    b_.RapidOver(x, over);
    b_.RapidDown(approachFrom_);
  }

  Zone EnterFromAbove(int32_t s) {
    const LevelCutRecord p = PointAtHeight(profile_[static_cast<size_t>(s)], s, upper_);
    LiftTo(p, p.x);
    b_.Feed(p.x, p.y);
    b_.MoveTo(p);
    return Zone::kInside;
  }

  Zone EnterFromBelow(int32_t s, bool atStart) {
    const LevelCutRecord p = PointAtHeight(profile_[static_cast<size_t>(s)], s, lower_);
    if (atStart) {
      LiftTo(p, b_.x0());
      b_.Feed(b_.x0(), lower_);
    }
    b_.Feed(p.x, lower_);
    b_.MoveTo(p);
    return Zone::kInside;
  }

  // The profile from the tool to where segment s leaves the band (or to the
  // profile's end); returns the zone beyond.
  Zone FollowInside(int32_t s, Exit& exit) {
    const PathSegmentRecord& seg = profile_[static_cast<size_t>(s)];
    LevelCutRecord p;
    Zone beyond = Zone::kInside;
    if (seg.endY < lower_) {
      p = PointAtHeight(seg, s, lower_);
      beyond = Zone::kBelow;
      exit = Exit::kDown;
    } else if (seg.endY > upper_) {
      p = PointAtHeight(seg, s, upper_);
      beyond = Zone::kAbove;
      exit = Exit::kUp;
    } else {
      p = b_.EndPosition();
      exit = Exit::kNone;
    }
    b_.FollowProfile(p);
    return beyond;
  }

  PassBuilder& b_;
  const Profile& profile_;
  const int32_t upper_, lower_, approachFrom_;
};

}  // namespace
}  // namespace roughing

void SchruppenContourLinked(std::vector<PathSegmentRecord>& profile, int32_t& last, const RoughingParams& params,
                            int16_t& singlePass, int16_t& error) {
  using namespace roughing;
  if (last >= 0 && static_cast<size_t>(last) < profile.size()) AssignArcQuadrants(profile, last);
  RoughProfile(profile, last, params, singlePass, error, [&](PassBuilder& b, int32_t l0) {
    CutList cuts;
    if (FindLevelCuts(profile, last, cuts, l0 - params.step) < 0) return false;
    b.MoveTo(b.At(0, b.current().x, l0));
    int32_t upper = l0;
    int32_t lower = 0;
    do {
      lower = upper - params.step;
      BandRougher(b, upper, lower).Run();
      upper = lower;
    } while (lower > b.bottom());
    return true;
  });
}

// Closed-outline offsets over Clipper.
#include "platform/contour_offset.h"

#include <polyclipping/clipper.hpp>

#include <cmath>

namespace contouroffset {

namespace {

// Rounding of the joins within a hundredth of a millimetre.
constexpr double kArcTolerance = 1.0;

}  // namespace

// Turns the ring to positive orientation, offsets it, picks one outline, then undoes the turn and
// rotates the start. Fewer than three points, an unknown side or distance 0 give the ring back
// unchanged.
Ring OffsetClosedRing(const Ring& ring, int64_t distance, int side) {
  if (ring.size() < 3 || (side != 1 && side != 2) || distance == 0) return ring;
  ClipperLib::Path path;
  for (const Point& p : ring) path.push_back({static_cast<ClipperLib::cInt>(p.x), static_cast<ClipperLib::cInt>(p.y)});
  const bool inputPositive = ClipperLib::Orientation(path);
  // Clipper grows positive areas for a positive delta.
  if (!inputPositive) ClipperLib::ReversePath(path);
  ClipperLib::ClipperOffset offset(2.0, kArcTolerance);
  offset.AddPath(path, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
  ClipperLib::Paths out;
  // The sign picks the direction: side 1 with distance 100 passes -100 and moves the outline
  // inward by 1 mm.
  offset.Execute(out, side == 2 ? static_cast<double>(distance) : -static_cast<double>(distance));
  const ClipperLib::Path* best = nullptr;
  double bestArea = 0;
  for (const ClipperLib::Path& p : out) {
    const double a = std::abs(ClipperLib::Area(p));
    // Holes come back with negative orientation and are passed over, so only outer outlines
    // compete by area.
    if (ClipperLib::Orientation(p) && a > bestArea) best = &p, bestArea = a;
  }
  if (best == nullptr) return {};
  ClipperLib::Path result = *best;
  if (!inputPositive) ClipperLib::ReversePath(result);
  size_t start = 0;
  double nearest = -1;
  for (size_t i = 0; i < result.size(); ++i) {
    const double dx = static_cast<double>(result[i].X - ring[0].x), dy = static_cast<double>(result[i].Y - ring[0].y);
    const double d = dx * dx + dy * dy;
    // Squared distances are enough to compare; on a tie the earlier point stays the start.
    if (nearest < 0 || d < nearest) nearest = d, start = i;
  }
  Ring r;
  r.reserve(result.size());
  for (size_t k = 0; k < result.size(); ++k) {
    // The index wraps around: four points with start 2 are written as 2, 3, 0, 1.
    const ClipperLib::IntPoint& p = result[(start + k) % result.size()];
    r.push_back({p.X, p.Y});
  }
  return r;
}

}  // namespace contouroffset

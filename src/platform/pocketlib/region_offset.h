// Offsets of regions (outer rings and holes, Clipper's orientation) at the
// library's unit, for the levels of pocket clearing.
#pragma once
#include <polyclipping/clipper.hpp>

#include <vector>

namespace pocketlib::detail {

// The region grown by delta units (shrunk when negative), round joins within
// arcTolerance. No point of the result comes closer to the region's boundary
// than |delta| less the arc tolerance and the rounding to the unit; none lies
// farther than |delta| plus two units.
ClipperLib::Paths OffsetRegion(const ClipperLib::Paths& region, double delta, double arcTolerance);

// The same, as connected pieces: each an outer ring followed by its holes,
// ordered by their lowest, then leftmost point.
std::vector<ClipperLib::Paths> OffsetRegionPieces(const ClipperLib::Paths& region, double delta,
                                                  double arcTolerance);

}  // namespace pocketlib::detail

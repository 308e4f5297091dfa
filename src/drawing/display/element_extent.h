// Where an element's picture lies, from its record alone.
#pragma once
#include "core/records/element_record.h"

// A box of the drawing in 1/100 mm, x0 <= x1 and y0 <= y1.
struct ExtentBox {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The box the picture of the element lies in, pens and markers aside, for
// the types whose record gives it (lines and run sides, circles, arcs,
// ellipses, rectangles, slots, points, zones, zone sections, 3D segments,
// clamps, reference points, threads, grooves); false for the others (texts,
// dimensions, curves, figures that span the view), whose own painters know
// their extent.
bool RecordExtent(const ElementRecord& r, ExtentBox& box);

// Curves, octagons, slots and dimensions of the overview: the drawing area's
// figures, painted on the overview picture.
#include "drawing/overview/overview_painters.h"

#include <vector>

#include "core/stores/record_access.h"
#include "core/stores/stores.h"
#include "drawing/display/curve_painter.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/element_painter.h"
#include "drawing/display/frame_markers.h"
#include "drawing/display/painters/dimension_painter.h"
#include "drawing/display/slot_painter.h"
#include "drawing/state.h"
#include "platform/draw_library.h"

namespace {

// Paints the drawing's figures on the overview picture, mostly by handing them to the painters of
// the drawing area. Curves are the exception: PaintRun collects the points of a whole element run,
// gets the computed curve from CachedRunCurve and draws it as one polyline. Any index within a run
// serves, since the run's range is looked up first. A failed lookup ends the painting early, with
// the caller's error variable carrying the result.
void PaintRun(DrawFrame& pic, int32_t index, int32_t colour, int16_t& error, bool threeD) {
  const int32_t help = AuxiliaryColour(pic, colour);
  int32_t first = 0, last = 0;
  GetElementRunRange(index, first, last, error);
  if (error != 0) return;
  // A run longer than the limit is left out of the overview altogether, and error stays 0.
  if (last - first + 1 > kOverviewMostRunRecords) return;
  std::vector<CurvePoint> polygon;
  // A run of n elements has n + 1 points: three elements need four.
  polygon.reserve(static_cast<size_t>(last - first) + 2);
  int16_t width = 1, lastType = 0;
  for (int32_t k = first; k <= last; ++k) {
    const ElementRecord* at = SeekElement(k, error);
    if (at == nullptr) return;
    const ElementRecord& r = *at;
    // The first record's width applies to the whole curve.
    if (k == first) width = r.lineWidth;
    // Each element gives its start point and only the last one its end point too, so shared
    // corners are not entered twice.
    polygon.push_back({r.x1, r.y1});
    if (k == last) {
      polygon.push_back({r.x2, r.y2});
      lastType = r.type;
    }
    // Drawn during collection, so the curve painted afterwards lies on top of its help lines.
    if (gShowHelpLines != 0) WinLongLineVE(pic.hDC(), r.x1, r.y1, r.x2, r.y2, help, gLineDashPatterns[7], 1);
  }
  // The last record's type decides for the whole run, unless the caller asked for a 3D curve.
  const bool interpolation = threeD || lastType == kElCurveInterpolation;
  int16_t count = 0;
  const std::vector<CurvePoint>& curve = CachedRunCurve(first, polygon, interpolation, count);
  // One polyline: the even segments of a 3D curve in the help-line colour.
  if (count > 0)
    WinLongPolylineVE(pic.hDC(), curve.data(), count + 1, colour, threeD ? gLayerColors[10] : colour, kSolidPattern,
                      width);
}

}  // namespace

void DrawOverviewCurve(DrawFrame& pic, int32_t index, int32_t colour, int16_t& error) {
  PaintRun(pic, index, colour, error, false);
}

void DrawOverview3DInterpolation(DrawFrame& pic, int32_t index, int32_t colour, int16_t& error) {
  PaintRun(pic, index, colour, error, true);
}

void DrawOverviewOctagon(DrawFrame& pic, int32_t x, int32_t y, int32_t radius, int32_t colour) {
  DrawOctagonMarker(pic, x, y, radius, colour);
}

void DrawOverviewSlot(DrawFrame& pic, const ElementRecord& r, int32_t colour, int16_t mirror) {
  DrawSlotFigure(pic, r, colour, mirror);
}

void DrawOverviewDimension(DrawFrame& pic, const ElementRecord& r, int32_t colour) {
  // Record types not listed here paint nothing.
  switch (r.type) {
    case kElDimHorizontal: case kElDimVertical: case kElDimAligned: case kElDimAngle: case kElDimRadius:
    case kElUnclampPosition: case kElTechnology: case kElAddTechnology:
      DrawDimensionRecord(pic, r, colour, false);
      break;
    default: break;
  }
}

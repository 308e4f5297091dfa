// Dispatch of the element painter and the plain geometric types.
#include "drawing/display/element_painter.h"

#include <array>
#include <cstdlib>

#include "core/drawing_state.h"
#include "core/geometry/slot_outline.h"
#include "core/mode_state.h"
#include "core/records/element_kinds.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "drawing/display/curve_painter.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/painters/dimension_painter.h"
#include "drawing/display/painters/paint_common.h"
#include "drawing/display/painters/text_symbol_painter.h"
#include "drawing/display/painters/zone_model_painter.h"
#include "drawing/display/slot_painter.h"
#include "drawing/state.h"
#include "platform/draw_library.h"
#include "platform/int_helpers.h"

namespace {

void Marker(int32_t x, int32_t y) { ElementMarker(x, y); }

void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, const ElementRecord& r) {
  WinLongLineVE(PicDrawFrame().hDC(), x1, y1, x2, y2, colour, r.linePattern, r.lineWidth);
}

// One painter per element type, called with the record's copy; slot and
// status are the dispatch's (the curve painters move the store).
using PaintFn = void (*)(int16_t& slot, const ElementRecord& r, int32_t colour, int16_t& status);

void PaintLine(int16_t&, const ElementRecord& r, int32_t colour, int16_t&) {
  if (gLatheMode != 0 && r.size != 0) {
    // Lathe line with its companion lines at the further value's distance.
    Marker(r.x1, r.y1);
    Line(r.x1, r.y1, r.x2, r.y2, colour, r);
    const int32_t d = r.size;
    const bool alongX = (gLatheFlags & 1) != 0;
    for (const int32_t s : {-d, d}) {
      const int32_t dx = alongX ? s : 0, dy = alongX ? 0 : s;
      Line(r.x1 + dx, r.y1 + dy, r.x2 + dx, r.y2 + dy, 0, r);
    }
  } else if (r.zoneSection == 0) {
    Marker(r.x1, r.y1);
    Line(r.x1, r.y1, r.x2, r.y2, colour, r);
  }
}

void PaintCircle(int16_t&, const ElementRecord& r, int32_t colour, int16_t&) {
  Marker(r.x1, r.y1);
  const int32_t radius = PythagLong(r.x1 - r.x2, r.y1 - r.y2);
  WinLongCircleVE(PicDrawFrame().hDC(), r.x2, r.y2, radius, colour, 0.0f, 0.0f, r.linePattern, r.lineWidth);
}

void PaintRectangle(int16_t&, const ElementRecord& r, int32_t colour, int16_t&) {
  Marker(r.x1, r.y1);
  WinLongRectVE(PicDrawFrame().hDC(), r.x1, r.y1, r.x2, r.y2, r.angle1, r.angle2, colour, r.linePattern,
                r.lineWidth);
}

// Polygon, freehand and edge-contour sides: a marker at the run's start.
void PaintRunSide(int16_t&, const ElementRecord& r, int32_t colour, int16_t&) {
  if (r.zoneSection != 0) return;
  if (r.runSeq == 1) Marker(r.x1, r.y1);
  Line(r.x1, r.y1, r.x2, r.y2, colour, r);
}

void PaintArc(int16_t&, const ElementRecord& r, int32_t colour, int16_t&) {
  if (r.zoneSection != 0) return;
  Marker(r.x1, r.y1);
  Marker(r.x2, r.y2);
  const int32_t radius = PythagLong(r.x1 - r.x2, r.y1 - r.y2);
  // The arc runs clockwise from its start angle; the library paints
  // counter-clockwise, so the end angle goes first.
  WinLongArcVE(PicDrawFrame().hDC(), r.x2, r.y2, radius, colour, r.angle2, r.angle1, r.linePattern, r.lineWidth);
}

void PaintPoint(int16_t&, const ElementRecord& r, int32_t colour, int16_t&) {
  DrawVarPointVE(PicDrawFrame().hDC(), r.x1, r.y1, colour, 3);
}

void PaintCurve(int16_t& slot, const ElementRecord& r, int32_t colour, int16_t& status) {
  if (r.zoneSection != 0 || r.runSeq != 1) return;
  Marker(r.x1, r.y1);
  DrawCurveElement(GetElementGlobalIndex(slot), colour, status);
}

void PaintSlot(int16_t& slot, const ElementRecord& r, int32_t colour, int16_t&) {
  Marker(r.x1, r.y1);
  if (gShowHelpLines != 0) {
    std::array<int32_t, 4> xs{}, ys{};
    ComputeSlotOutline(r, xs, ys);
    const int32_t aux = AuxiliaryColour(colour);
    for (int i = 0; i < 4; ++i) {
      const int j = (i + 1) % 4;
      WinLongLineVE(PicDrawFrame().hDC(), xs[i], ys[i], xs[j], ys[j], aux, gLineDashPatterns[7], 1);
    }
  }
  // Mirror and direction flags: the 16-bit word at offset 92.
  int16_t mirror = r.textAlign;
  DrawSlotElement(slot, colour, mirror);
}

void PaintEllipse(int16_t&, const ElementRecord& r, int32_t colour, int16_t&) {
  Marker(r.x1, r.y2);
  const int32_t dx = std::abs(r.x1 - r.x2), dy = std::abs(r.y1 - r.y2);
  if ((dx == 0) != (dy == 0)) {
    // A flat ellipse is its long axis: the library's ratio 0 would mean
    // the full radius and paint a circle.
    if (dy == 0)
      Line(r.x2 - dx, r.y2, r.x2 + dx, r.y2, colour, r);
    else
      Line(r.x2, r.y2 - dy, r.x2, r.y2 + dy, colour, r);
    return;
  }
  int32_t radius;
  float fx = 0.0f, fy = 0.0f;
  if (dx > dy) {
    radius = dx;
    fy = static_cast<float>(dy) / static_cast<float>(dx);
  } else {
    radius = dy;
    fx = dy == 0 ? 0.0f : static_cast<float>(dx) / static_cast<float>(dy);
  }
  WinLongCircleVE(PicDrawFrame().hDC(), r.x2, r.y2, radius, colour, fx, fy, r.linePattern, r.lineWidth);
}

void PaintDimension(int16_t& slot, const ElementRecord&, int32_t colour, int16_t&) {
  DrawDimensionElement(slot, colour);
}

// The painter of each type, by type number; nullptr paints nothing (24
// comes after the dispatch; 27, 33, 43 and 48 have no picture).
constexpr std::array<PaintFn, kElementTypeSlots> kPainters = [] {
  std::array<PaintFn, kElementTypeSlots> t{};
  t[kElLine] = PaintLine;
  t[kElCircle] = PaintCircle;
  t[kElRectangle] = PaintRectangle;
  t[kElPolygon] = t[kElFreehand] = t[kElEdgeContour] = PaintRunSide;
  t[kElArc] = PaintArc;
  t[kElPoint] = PaintPoint;
  t[kElCurveInterpolation] = t[kElCurveApproximation] = PaintCurve;
  t[kElSlot] = PaintSlot;
  t[kElEllipse] = PaintEllipse;
  t[kElRichLabel] = t[kElRichEngraving] = PaintRichText;
  t[kElStrokeLabel] = t[kElStrokeEngraving] = PaintStrokeLine;
  t[kElStrokeLabelMulti] = t[kElStrokeEngravingMulti] = PaintStrokeMultiLine;
  t[kElTrueTypeOnArc] = t[kElStrokeOnArc] = PaintTextOnArc;
  t[kElWorkZeroPoint] = PaintWorkZero;
  t[kElClamp] = PaintClamp;
  t[kElReferencePoint] = PaintReferencePoint;
  t[kElPicture] = PaintPicture;
  t[kElThread] = PaintThread;
  t[kElParting] = PaintParting;
  t[kElTurningAxis] = PaintTurningAxis;
  t[kElZoneRectangle] = t[kElZoneStl] = PaintRectangularZone;
  t[kElZoneCircle] = PaintCircularZone;
  t[kElZoneSection] = PaintZoneSection;
  t[kEl3DPolygon] = Paint3DPolygonSegment;
  t[kEl3DInterpolation] = Paint3DInterpolation;
  for (int16_t type : {kElDimHorizontal, kElDimVertical, kElDimAligned, kElDimAngle, kElDimRadius,
                       kElUnclampPosition, kElTechnology, kElAddTechnology, kElInfoFileName, kElInfoOperator,
                       kElInfoCreated, kElInfoChangeOperator, kElInfoChanged, kElInfoPrinted, kElInfoToday})
    t[static_cast<size_t>(type)] = PaintDimension;
  return t;
}();

}  // namespace

int32_t AuxiliaryColour(int32_t paintColour) { return AuxiliaryColour(PicDrawFrame(), paintColour); }

int32_t AuxiliaryColour(const DrawFrame& frame, int32_t paintColour) {
  if (paintColour == gSelectionColor || paintColour == frame.BackColor()) return paintColour;
  return gLayerColors[10];
}

void DrawElementRecord(int16_t& slot, int32_t& colour, int16_t& status) {
  // A copy: the curve painters move the store to other blocks.
  const ElementRecord r = gElementStore[slot];
  if (r.section == gCurrentSection)
    if (const PaintFn paint = kPainters[TypeSlot(r.type)]) paint(slot, r, colour, status);
  // Model sections are painted in every section; their section number is a
  // label code.
  if (r.type == kElSection) PaintModelSection(slot, r, colour, status);
}

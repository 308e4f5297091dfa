// Dispatch of the element painter and the plain geometric types.
#include "drawing/display/element_painter.h"

#include <array>
#include <cstdlib>

#include "core/geometry/slot_outline.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "drawing/display/curve_painter.h"
#include "drawing/display/deferred_painters.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/frame_markers.h"
#include "drawing/display/slot_painter.h"
#include "drawing/state.h"
#include "platform/draw_library.h"
#include "platform/int_helpers.h"

namespace {

enum class Painter { kNone, kOwn, kTextOrSymbol, kZoneOrModel, kDimension };

Painter PainterOf(int16_t type) {
  switch (type) {
    case kElLine: case kElCircle: case kElRectangle: case kElPolygon: case kElArc: case kElPoint:
    case kElCurveInterpolation: case kElCurveApproximation: case kElFreehand: case kElSlot:
    case kElEllipse: case kElEdgeContour:
      return Painter::kOwn;
    case kElRichLabel: case kElRichEngraving: case kElWorkZeroPoint: case kElClamp:
    case kElReferencePoint: case kElStrokeLabel: case kElStrokeEngraving: case kElStrokeLabelMulti:
    case kElStrokeEngravingMulti: case kElPicture: case kElThread: case kElParting:
    case kElTrueTypeOnArc: case kElStrokeOnArc:
      return Painter::kTextOrSymbol;
    case kElTurningAxis: case kElZoneRectangle: case kElZoneCircle: case kElZoneSection:
    case kElZoneStl: case kEl3DPolygon: case kEl3DInterpolation:
      return Painter::kZoneOrModel;
    case kElDimHorizontal: case kElDimVertical: case kElDimAligned: case kElDimAngle:
    case kElDimRadius: case kElUnclampPosition: case kElTechnology: case kElAddTechnology:
    case kElInfoFileName: case kElInfoOperator: case kElInfoCreated: case kElInfoChangeOperator:
    case kElInfoChanged: case kElInfoPrinted: case kElInfoToday:
      return Painter::kDimension;
    default:  // 24 comes after the dispatch; 27, 33, 43, 48 and unknown types paint nothing
      return Painter::kNone;
  }
}

void Marker(int32_t x, int32_t y) { PlotPointMarker(PicDrawFrame().hDC(), x, y, gSelectionColor); }

void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, const ElementRecord& r) {
  WinLongLineVE(PicDrawFrame().hDC(), x1, y1, x2, y2, colour, r.linePattern, r.lineWidth);
}

void PaintOwnType(int16_t& slot, const ElementRecord& r, int32_t colour, int16_t& status) {
  DrawFrame& frame = PicDrawFrame();
  const bool zoneMember = r.zoneSection != 0;
  switch (r.type) {
    case kElLine:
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
      } else if (!zoneMember) {
        Marker(r.x1, r.y1);
        Line(r.x1, r.y1, r.x2, r.y2, colour, r);
      }
      break;
    case kElCircle: {
      Marker(r.x1, r.y1);
      const int32_t radius = PythagLong(r.x1 - r.x2, r.y1 - r.y2);
      WinLongCircleVE(frame.hDC(), r.x2, r.y2, radius, colour, 0.0f, 0.0f, r.linePattern, r.lineWidth);
      break;
    }
    case kElRectangle:
      Marker(r.x1, r.y1);
      WinLongRectVE(frame.hDC(), r.x1, r.y1, r.x2, r.y2, r.angle1, r.angle2, colour, r.linePattern, r.lineWidth);
      break;
    case kElPolygon: case kElFreehand: case kElEdgeContour:
      if (zoneMember) break;
      if (r.runSeq == 1) Marker(r.x1, r.y1);
      Line(r.x1, r.y1, r.x2, r.y2, colour, r);
      break;
    case kElArc: {
      if (zoneMember) break;
      Marker(r.x1, r.y1);
      Marker(r.x2, r.y2);
      const int32_t radius = PythagLong(r.x1 - r.x2, r.y1 - r.y2);
      // The arc runs clockwise from its start angle; the library paints
      // counter-clockwise, so the end angle goes first.
      WinLongArcVE(frame.hDC(), r.x2, r.y2, radius, colour, r.angle2, r.angle1, r.linePattern, r.lineWidth);
      break;
    }
    case kElPoint:
      DrawVarPointVE(frame.hDC(), r.x1, r.y1, colour, 3);
      break;
    case kElCurveInterpolation: case kElCurveApproximation:
      if (zoneMember || r.runSeq != 1) break;
      Marker(r.x1, r.y1);
      DrawCurveElement(GetElementGlobalIndex(slot), colour, status);
      break;
    case kElSlot: {
      Marker(r.x1, r.y1);
      if (gShowHelpLines != 0) {
        std::array<int32_t, 4> xs{}, ys{};
        ComputeSlotOutline(r, xs, ys);
        const int32_t aux = AuxiliaryColour(colour);
        for (int i = 0; i < 4; ++i) {
          const int j = (i + 1) % 4;
          WinLongLineVE(frame.hDC(), xs[i], ys[i], xs[j], ys[j], aux, gLineDashPatterns[7], 1);
        }
      }
      // Mirror and direction flags: the 16-bit word at offset 92.
      int16_t mirror = r.textAlign;
      DrawSlotElement(slot, colour, mirror);
      break;
    }
    case kElEllipse: {
      Marker(r.x1, r.y2);
      const int32_t dx = std::abs(r.x1 - r.x2), dy = std::abs(r.y1 - r.y2);
      if ((dx == 0) != (dy == 0)) {
        // A flat ellipse is its long axis: the library's ratio 0 would mean
        // the full radius and paint a circle.
        if (dy == 0)
          Line(r.x2 - dx, r.y2, r.x2 + dx, r.y2, colour, r);
        else
          Line(r.x2, r.y2 - dy, r.x2, r.y2 + dy, colour, r);
        break;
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
      WinLongCircleVE(frame.hDC(), r.x2, r.y2, radius, colour, fx, fy, r.linePattern, r.lineWidth);
      break;
    }
    default:
      break;
  }
}

}  // namespace

int32_t AuxiliaryColour(int32_t paintColour) {
  if (paintColour == gSelectionColor || paintColour == PicDrawFrame().BackColor()) return paintColour;
  return gLayerColors[10];
}

void DrawElementRecord(int16_t& slot, int32_t& colour, int16_t& status) {
  // A copy: the curve painters move the store to other blocks.
  const ElementRecord r = gElementStore[slot];
  if (r.section == gCurrentSection && r.type >= 1 && r.type <= 53) {
    switch (PainterOf(r.type)) {
      case Painter::kOwn:
        PaintOwnType(slot, r, colour, status);
        break;
      case Painter::kTextOrSymbol:
        Deferred().DrawTextOrSymbolElement(slot, colour);
        break;
      case Painter::kZoneOrModel:
        Deferred().DrawZoneOrModelElement(slot, colour);
        break;
      case Painter::kDimension:
        Deferred().DrawDimensionElement(slot, colour);
        break;
      case Painter::kNone:
        break;
    }
  }
  // Model sections are painted in every section; their section number is a
  // label code.
  if (r.type == kElSection) Deferred().DrawZoneOrModelElement(slot, colour);
}

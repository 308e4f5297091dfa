// Size check and fit of a DXF import. The records are changed in place
// through the store (every block written is flagged), so the import's one
// undo point still drops the whole import.
#include "files/dxf/dxf_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/drawing_state.h"
#include "core/geometry/drawing_limits.h"
#include "core/geometry/stroke_font_state.h"
#include "core/records/element_record.h"
#include "core/services/ui_services.h"
#include "core/services/view_hooks.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "files/dxf/dxf_reader.h"
#include "files/dxf/import_host.h"
#include "files/dxf/state.h"
#include "files/file_hooks.h"
#include "files/state.h"

namespace {

int32_t Floor05(double v) { return static_cast<int32_t>(std::floor(v + 0.5)); }

// A coordinate or shift kept within the record's 32 bits.
int32_t ShiftWithin(double v) { return static_cast<int32_t>(std::clamp(v, -2147483647.0, 2147483647.0)); }

// The distance of two points, within the record's 32 bits.
int32_t RadiusOf(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const double dx = static_cast<double>(x1) - x2, dy = static_cast<double>(y1) - y2;
  return ShiftWithin(std::sqrt(dx * dx + dy * dy));
}

// Loads record index; nullptr (error set) on a store failure.
ElementRecord* Load(int32_t index, int16_t& error) {
  return SeekElement(index, error);
}

// A live workpiece zero point among the elements before first.
bool HoldsWorkZeroPoint(int32_t first) {
  for (int32_t i = 1; i < first; ++i) {
    int16_t error = 0;
    const ElementRecord* r = Load(i, error);
    if (r != nullptr && r->deleted == 0 && r->type == kElWorkZeroPoint) return true;
  }
  return false;
}

}  // namespace

int16_t CalcDxfDrawingExtents(int32_t first, int32_t end, int32_t& xmin, int32_t& ymin, int32_t& xmax,
                              int32_t& ymax) {
  xmin = ymin = kLimitsEmptyMin;
  xmax = ymax = kLimitsEmptyMax;
  bool counted = false;
  const auto point = [&](int32_t x, int32_t y) {
    xmin = std::min(xmin, x), xmax = std::max(xmax, x);
    ymin = std::min(ymin, y), ymax = std::max(ymax, y);
    counted = true;
  };
  for (int32_t i = first; i < end; ++i) {
    int16_t error = 0;
    const ElementRecord* p = Load(i, error);
    if (p == nullptr) return error;
    const ElementRecord r = *p;
    if (r.deleted != 0 || r.layer >= 10 || r.section != gCurrentSection) continue;
    switch (r.type) {
      case kElLine:
      case kElPolygon:
      case kElFreehand:
        point(r.x1, r.y1);
        point(r.x2, r.y2);
        break;
      case kElCircle:
      case kElZoneCircle:
        ExtendLimitsByCircle(r.x2, r.y2, RadiusOf(r.x1, r.y1, r.x2, r.y2), xmin, ymin, xmax,
                             ymax);
        counted = true;
        break;
      case kElArc:
        ExtendLimitsByArc(r.x2, r.y2, RadiusOf(r.x1, r.y1, r.x2, r.y2), r.angle2, r.angle1, xmin,
                          ymin, xmax, ymax);
        counted = true;
        break;
      case kElPoint: point(r.x1, r.y1); break;
      case kElCurveInterpolation:
      case kElCurveApproximation:
        if (r.runSeq == 1) {
          ExtendLimitsByPolyline(i, error, xmin, ymin, xmax, ymax);
          if (error != 0) return error;
          counted = true;
        }
        break;
      case kElEllipse: {
        const double ax = std::abs(static_cast<double>(r.x1) - r.x2), ay = std::abs(static_cast<double>(r.y1) - r.y2);
        point(ShiftWithin(r.x2 - ax), ShiftWithin(r.y2 - ay));
        point(ShiftWithin(r.x2 + ax), ShiftWithin(r.y2 + ay));
        break;
      }
      case kElStrokeLabel:
      case kElStrokeEngraving:
        if (gStrokeFontCount != 0 && r.refIndex > 0 && r.refIndex < static_cast<int32_t>(gTextTable.size())) {
          ExtendLimitsByText(r.x1, r.y1, gTextTable[static_cast<size_t>(r.refIndex)], r.plane, r.angle1, r.angle2,
                             r.x2, r.textFlags, r.textAlign, xmin, ymin, xmax, ymax);
          counted = true;
        }
        break;
      default: break;
    }
  }
  return counted ? int16_t{0} : kDxfErrNoData;
}

namespace {

// Scales one record by the fit's factor, by its type.
void ScaleRecord(ElementRecord& r, float s) {
  const auto sc = [s](int32_t v) { return Floor05(static_cast<double>(v) * s); };
  r.x1 = sc(r.x1);
  r.y1 = sc(r.y1);
  switch (r.type) {
    case kElLine: case kElCircle: case kElRectangle: case kElPolygon: case kElRichLabel:
    case kElRichEngraving: case kElArc: case kElCurveInterpolation: case kElCurveApproximation:
    case kElFreehand: case kElSlot: case kElEllipse: case kElDimAngle: case kElTechnology:
    case kElAddTechnology:
      r.x2 = sc(r.x2);
      r.y2 = sc(r.y2);
      break;
    case kElDimHorizontal: case kElDimVertical:
      r.x2 = sc(r.x2);
      r.y2 = sc(r.y2);
      r.angle1 = static_cast<float>(Floor05(static_cast<double>(r.angle1) * s));
      break;
    case kElDimAligned:
      r.x2 = sc(r.x2);
      r.y2 = sc(r.y2);
      r.angle1 = static_cast<float>(Floor05(static_cast<double>(r.angle1) * s));
      r.angle2 = static_cast<float>(Floor05(static_cast<double>(r.angle2) * s));
      break;
    case kElDimRadius: case kElStrokeLabel: case kElStrokeEngraving: r.x2 = sc(r.x2); break;
    case kElStrokeLabelMulti: case kElStrokeEngravingMulti:
      r.x2 = sc(r.x2);
      r.y2 = sc(r.y2);
      r.value104 = sc(r.value104);
      r.value108 = sc(r.value108);
      break;
    case kElWorkZeroPoint:
      gWorkpieceZeroX = r.x1;
      gWorkpieceZeroY = r.y1;
      break;
    case kElReferencePoint:
      gReferencePointX = r.x1;
      gReferencePointY = r.y1;
      break;
    default: break;
  }
}

}  // namespace

int16_t FitDxfDrawing(int32_t first) {
  int32_t xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  if (const int16_t e = CalcDxfDrawingExtents(first, gElementCount, xmin, ymin, xmax, ymax); e != 0) return e;
  float areaW = 0, areaH = 0;
  ForeignImport().WorkArea(areaW, areaH);
  const int32_t W = static_cast<int32_t>(std::floor(areaW)), H = static_cast<int32_t>(std::floor(areaH));
  // Extents of far-flung files can span more than 32 bits.
  int64_t w = static_cast<int64_t>(xmax) - xmin, h = static_cast<int64_t>(ymax) - ymin;
  int32_t dx = 0, dy = 0;
  bool centre = true;
  if (w > W || h > H) {
    const int16_t answer = ShowMessageBox(LoadResText(texts::kDrawingTooLargeAdjust), kMbYesNo | kMbIconQuestion,
                                          LoadResText(texts::kDxfImportTitle));
    if (answer == kAnswerYes) {
      const auto factor = [](int64_t size, int32_t room) {
        if (size <= room || room <= 0) return 1.0f;
        const float f = static_cast<float>(size) / static_cast<float>(room);
        return std::ceil(f);
      };
      const float fx = factor(w, W), fy = factor(h, H);
      const float k = fy > fx ? fy : fx;
      gDxfScale = 1.0f / k;
      bool zeroPointMoved = false;
      for (int32_t i = first; i < gElementCount; ++i) {
        int16_t error = 0;
        ElementRecord* r = Load(i, error);
        if (r == nullptr) return error;
        ScaleRecord(*r, gDxfScale);
        zeroPointMoved = zeroPointMoved || r->type == kElWorkZeroPoint;
        gElementStore.MarkCurrentBlockChanged();
      }
      if (zeroPointMoved) View().ApplyDrawFrame();
      const auto sc = [](int32_t v) { return Floor05(static_cast<double>(v) * gDxfScale); };
      xmin = sc(xmin), ymin = sc(ymin), xmax = sc(xmax), ymax = sc(ymax);
      w = static_cast<int64_t>(xmax) - xmin;
      h = static_cast<int64_t>(ymax) - ymin;
    } else {
      centre = false;
    }
  }
  if (centre) {
    bool moved = false;
    if (xmax > W) {
      moved = true;
      dx = ShiftWithin(std::floor((W - w) / 2.0) - xmin);
    }
    if (ymax > H) {
      moved = true;
      dy = ShiftWithin(std::floor((H - h) / 2.0) - ymin);
    }
    if (moved) {
      for (int32_t i = first; i < gElementCount; ++i) {
        int16_t error = 0;
        ElementRecord* r = Load(i, error);
        if (r == nullptr) return error;
        r->x1 = ShiftWithin(static_cast<double>(r->x1) + dx);
        r->y1 = ShiftWithin(static_cast<double>(r->y1) + dy);
        switch (r->type) {
          case kElLine: case kElCircle: case kElPolygon: case kElArc: case kElCurveInterpolation:
          case kElCurveApproximation: case kElFreehand:
            r->x2 = ShiftWithin(static_cast<double>(r->x2) + dx);
            r->y2 = ShiftWithin(static_cast<double>(r->y2) + dy);
            break;
          default: break;
        }
        gElementStore.MarkCurrentBlockChanged();
      }
      if (dx != 0) dx = 0, xmin = 0;
      if (dy != 0) dy = 0, ymin = 0;
    }
  }
  if (dx == 0 && xmin < 0) dx = ShiftWithin(-static_cast<double>(xmin));
  if (dy == 0 && ymin < 0) dy = ShiftWithin(-static_cast<double>(ymin));
  if (dx == 0 && dy == 0) return 0;
  // A turning drawing came with the zero point on the stock's face; the
  // outline is drawn in those coordinates and stays where it is.
  if (HoldsWorkZeroPoint(first)) return 0;
  if (gElementStoreHasRoom == 0) return kDxfErrStoreFull;
  ElementRecord z;
  z.type = kElWorkZeroPoint;
  z.x1 = dx;
  z.y1 = dy;
  z.color = 0xFFFFFF;
  z.layer = 9;
  z.lineWidth = 1;
  z.linePattern = -1;
  z.visible = -1;
  if (!AppendElement(z)) return kDxfErrStoreFull;
  gWorkpieceZeroX = dx;
  gWorkpieceZeroY = dy;
  UpdateDxfProgress();
  gMarkerFlags = static_cast<int16_t>(gMarkerFlags | 1);
  View().UpdateZeroPointTools();
  return 0;
}

void SetDxfDrawingScaleRatio() {
  float a = 1.0f, b = 1.0f;
  if (gDxfScale >= 1.0f) a = static_cast<float>(std::floor(gDxfScale * 100.0 + 0.5) / 100.0);
  else b = static_cast<float>(std::floor(100.0 / gDxfScale + 0.5) / 100.0);
  gMillScaleDrawing = a;
  gMillScaleReal = b;
  DrawingDisplaySettings display;
  FileHooks().GetDisplaySettings(display);
  display.drawingScale = b / a;
  FileHooks().SetDisplaySettings(display);
}

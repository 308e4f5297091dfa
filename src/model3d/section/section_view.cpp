// The section window's view: scales, zoom, snap, coordinates and drawing.
#include "model3d/section/section_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/drawing_state.h"
#include "core/geometry/angles.h"
#include "core/text/number_format.h"
#include "core/text/number_text.h"
#include "drawing/display/curve_painter.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/element_painter.h"
#include "drawing/display/frame_markers.h"
#include "drawing/state.h"
#include "files/state.h"
#include "model3d/section/section_state.h"
#include "model3d/zones/section_elements.h"
#include "platform/draw_library.h"
#include "platform/int_helpers.h"
#include "startup/state.h"

namespace {

// Keeps the section window's visible range, scale and pixel size in step and draws the section
// with them. ComputeSurfSchnittFullView derives the full view from zone and picture size, and
// SetSurfSchnittFullView puts it in force; zooming and resizing then work against those full
// values. Each of these view changes ends by passing the result to ApplyDrawFrame. Pointer
// tracking and the drawing functions read the same globals, so the full view has to be computed
// before it is shown.
constexpr int32_t kRed = 255;
constexpr int32_t kWhite = 0xFFFFFF;

// Ties go to the even neighbour, and values outside the int32_t range are clamped.
int32_t RoundEven(double v) { return SaturateToInt32(RoundHalfEven(v)); }

// Smallest multiple of step not below v.
int32_t FirstMultipleAtOrAbove(int32_t v, int32_t step) {
  // For -2500 and step 1000 the quotient -2.5 rounds up to -2, giving -2000. The step must not be
  // 0; the raster tests that before calling.
  return static_cast<int32_t>(std::ceil(static_cast<double>(v) / step) * step);
}

// The mask limits the target to slots 0 and 1, so the zoom window in slot 2 is never overwritten.
// The values follow the member order of SurfSchnittView, with yMax second.
void StoreCurrentView() {
  gSurfSchnittViewStack[static_cast<size_t>(gSurfSchnittViewSlot & 1)] = {gSurfSchnittViewXMin, gSurfSchnittViewYMax,
                                                                          gSurfSchnittViewXMax, gSurfSchnittViewYMin};
}

}  // namespace

// A rectangle zone carries its length directly in x2; otherwise it is the distance between the two
// x values.
int32_t SurfSchnittSectionLength(const ElementRecord& zone) {
  if (zone.type == kElZoneRectangle) return zone.x2;
  return std::abs(zone.x2 - zone.x1);
}

void ComputeSurfSchnittFullView(int32_t travelZ, float workAreaWidth) {
  const ElementRecord& zone = gCurrentZoneElement;
  // Any other zone type leaves the previous full view in place.
  if (zone.type != kElZoneRectangle && zone.type != kElZoneCircle) return;
  const int32_t length = SurfSchnittSectionLength(zone);
  // The full view is at most three section lengths wide, less if the work area is narrower. Length
  // 10000 in a work area of 60000 gives 30000, which on 600 pixels is scale 0.02.
  const int32_t extentX = std::min(RoundEven(workAreaWidth), 3 * length);
  // A zone without length or a machine without Z travel leaves that axis out
  // of the fit instead of dividing by zero.
  float scale = 0;
  if (extentX > 0) scale = static_cast<float>(gSurfSchnittWidthPx) / static_cast<float>(extentX);
  if (travelZ > 0) {
    const float byHeight = static_cast<float>(gSurfSchnittHeightPx) / static_cast<float>(3 * travelZ);
    // The smaller scale wins so both axes fit. With 450 pixels and Z travel 5000 the height alone
    // would allow 0.03, so 0.02 stays.
    scale = scale > 0 ? std::min(scale, byHeight) : byHeight;
  }
  if (!(scale > 0)) scale = 1;
  gSurfSchnittFullScale = scale;
  // The extents are taken back from the pixels, so the axis with room to spare shows more than was
  // asked for: here 30000 by 22500.
  gSurfSchnittFullWidth = RoundEven(gSurfSchnittWidthPx / static_cast<double>(scale));
  gSurfSchnittFullHeight = RoundEven(gSurfSchnittHeightPx / static_cast<double>(scale));
  // Centres the section: (30000 - 10000) / 2 = 10000, so x runs from -10000 to 20000.
  gSurfSchnittOriginOffsetX = static_cast<int32_t>(std::floor((gSurfSchnittFullWidth - length) / 2.0));
  // Heights run from -travelZ to 0, so the travel is added to the margin below. The example gives
  // 8750 + 5000 = 13750 and a view from -13750 to 8750.
  gSurfSchnittOriginOffsetY = static_cast<int32_t>(std::floor((gSurfSchnittFullHeight - travelZ) / 2.0)) + travelZ;
}

void ApplySurfSchnittFrame() {
  ApplyDrawFrame(gSurfSchnittWidthPx, gSurfSchnittHeightPx, gSurfSchnittViewXMin, gSurfSchnittViewXMax,
                 gSurfSchnittViewYMin, gSurfSchnittViewYMax, gSurfSchnittScale);
}

// An exact float comparison. It works because the full view copies the full scale unchanged, and
// code that sets a zoomed scale must keep the two different.
bool SurfSchnittZoomed() { return gSurfSchnittScale != gSurfSchnittFullScale; }

void SetSurfSchnittFullView() {
  gSurfSchnittScale = gSurfSchnittFullScale;
  // The pixel size is recomputed from the extents, so an area narrowed by an earlier zoom regains
  // its full width.
  gSurfSchnittWidthPx = RoundEven(gSurfSchnittFullWidth * static_cast<double>(gSurfSchnittScale));
  gSurfSchnittHeightPx = RoundEven(gSurfSchnittFullHeight * static_cast<double>(gSurfSchnittScale));
  gSurfSchnittViewXMin = -gSurfSchnittOriginOffsetX;
  gSurfSchnittViewXMax = gSurfSchnittViewXMin + gSurfSchnittFullWidth;
  gSurfSchnittViewYMin = -gSurfSchnittOriginOffsetY;
  gSurfSchnittViewYMax = gSurfSchnittViewYMin + gSurfSchnittFullHeight;
  ApplySurfSchnittFrame();
  gSurfSchnittSnapStep = gSurfSchnittFullSnapStep;
  gSurfSchnittGridStep = gSurfSchnittFullGridStep;
}

// w and d are the picture's outer size. The lower bound of 227 leaves at least 224 pixels each way
// after the margin is taken off.
void FitSurfSchnittViewToPicture(int32_t w, int32_t d) {
  w = std::max(w, 227);
  d = std::max(d, 227);
  // Has to be read before either scale is replaced below, since it compares the two.
  const bool zoomed = SurfSchnittZoomed();
  gSurfSchnittWidthPx = w - 3;
  gSurfSchnittHeightPx = d - 3;
  // Before a full view exists just the pixel size is recorded, which ComputeSurfSchnittFullView
  // needs as its input.
  if (gSurfSchnittFullWidth <= 0 || gSurfSchnittFullHeight <= 0) return;
  const float newFull = std::min(static_cast<float>(gSurfSchnittWidthPx) / static_cast<float>(gSurfSchnittFullWidth),
                                 static_cast<float>(gSurfSchnittHeightPx) / static_cast<float>(gSurfSchnittFullHeight));
  int32_t visW = gSurfSchnittFullWidth, visH = gSurfSchnittFullHeight;
  if (zoomed && gSurfSchnittViewXMax > gSurfSchnittViewXMin && gSurfSchnittViewYMax > gSurfSchnittViewYMin) {
    visW = gSurfSchnittViewXMax - gSurfSchnittViewXMin;
    visH = gSurfSchnittViewYMax - gSurfSchnittViewYMin;
    gSurfSchnittScale = std::min(static_cast<float>(gSurfSchnittWidthPx) / static_cast<float>(visW),
                                 static_cast<float>(gSurfSchnittHeightPx) / static_cast<float>(visH));
    // A view that fits exactly at the new full scale still counts as zoomed.
    if (gSurfSchnittScale == newFull) gSurfSchnittScale = std::nextafter(newFull, 1e30f);
  } else {
    gSurfSchnittScale = newFull;
    // Left and top edge are the fixed corner in both branches; right and bottom follow from visW
    // and visH further down.
    gSurfSchnittViewXMin = -gSurfSchnittOriginOffsetX;
    gSurfSchnittViewYMax = -gSurfSchnittOriginOffsetY + gSurfSchnittFullHeight;
  }
  gSurfSchnittFullScale = newFull;
  // The drawn area shrinks to the proportions of the visible range. A full view of 30000 by 22500
  // in 900 by 600 pixels gets scale 0.0267 and is drawn 800 by 600.
  gSurfSchnittWidthPx = RoundEven(gSurfSchnittScale * static_cast<double>(visW));
  gSurfSchnittHeightPx = RoundEven(gSurfSchnittScale * static_cast<double>(visH));
  gSurfSchnittViewXMax = gSurfSchnittViewXMin + visW;
  gSurfSchnittViewYMin = gSurfSchnittViewYMax - visH;
  ApplySurfSchnittFrame();
  // Overwrites the current slot, so returning to this view later brings it back as fitted here.
  StoreCurrentView();
}

bool ZoomSurfSchnittViewState(int16_t mode, int32_t usableWidth, float workAreaHeight) {
  SurfSchnittView want;
  // Modes 1 and 2 zoom to the window in slot 2, whose corners may come in any order. Switching the
  // slot first keeps the view shown so far in the other one. Any other mode shows the view of the
  // current slot again.
  if (mode == 1 || mode == 2) {
    const SurfSchnittView& z = gSurfSchnittViewStack[2];
    want.xMin = std::min(z.xMin, z.xMax);
    want.xMax = std::max(z.xMin, z.xMax);
    want.yMin = std::min(z.yMin, z.yMax);
    want.yMax = std::max(z.yMin, z.yMax);
    gSurfSchnittViewSlot = static_cast<int16_t>(gSurfSchnittViewSlot == 0 ? 1 : 0);
  } else {
    want = gSurfSchnittViewStack[static_cast<size_t>(gSurfSchnittViewSlot & 1)];
  }
  const int32_t wantW = want.xMax - want.xMin;
  const int32_t wantH = want.yMax - want.yMin;
  // Both extents are divisors below.
  if (wantW == 0 || wantH == 0) return false;
  // The drawn area may have been narrowed before, so the width the caller can offer counts if it
  // is larger.
  const int32_t usable = std::max(gSurfSchnittWidthPx, usableWidth);
  const float s = std::min(static_cast<float>(gSurfSchnittHeightPx) / static_cast<float>(std::abs(wantH)),
                           static_cast<float>(usable) / static_cast<float>(std::abs(wantW)));
  float t = gSurfSchnittFullScale;
  int32_t w = gSurfSchnittFullWidth, h = gSurfSchnittFullHeight;
  int32_t left = -gSurfSchnittOriginOffsetX, bottom = -gSurfSchnittOriginOffsetY;
  // Only a scale above the full one is a zoom; anything else falls back to the full view with its
  // own snap and grid steps.
  if (s > gSurfSchnittFullScale) {
    // The greatest scale shrinks as the work area grows: height 40000 allows 16 pixels per unit.
    // Without a height there is no limit.
    const float limit = workAreaHeight > 0 ? 640000.0f / workAreaHeight : s;
    t = std::min(s, limit);
    gSurfSchnittSnapStep = gSurfSchnittZoomSnapStep;
    gSurfSchnittGridStep = gSurfSchnittZoomGridStep;
    w = std::min(gSurfSchnittFullWidth, static_cast<int32_t>(usable / t));
    h = std::min(gSurfSchnittFullHeight, RoundEven(gSurfSchnittHeightPx / static_cast<double>(t)));
    // Spreads the surplus evenly around the wanted window. A window of 3000 by 1500 on 600 by 450
    // pixels gets scale 0.2 and shows 3000 by 2250, so the bottom moves down by 375.
    left = want.xMin - static_cast<int32_t>(std::floor((w - wantW) / 2.0));
    bottom = want.yMin - static_cast<int32_t>(std::floor((h - wantH) / 2.0));
    // Shifts the view back inside the full one. With a full range of -10000 to 20000 and w 3000,
    // left stays between -10000 and 17000.
    left = std::max(-gSurfSchnittOriginOffsetX, std::min(left, gSurfSchnittFullWidth - gSurfSchnittOriginOffsetX - w));
    bottom = std::max(-gSurfSchnittOriginOffsetY,
                      std::min(bottom, gSurfSchnittFullHeight - gSurfSchnittOriginOffsetY - h));
  } else {
    gSurfSchnittSnapStep = gSurfSchnittFullSnapStep;
    gSurfSchnittGridStep = gSurfSchnittFullGridStep;
  }
  gSurfSchnittWidthPx = std::min(usable, static_cast<int32_t>(w * static_cast<double>(t)));
  gSurfSchnittScale = t;
  gSurfSchnittViewXMin = left;
  gSurfSchnittViewXMax = left + w;
  gSurfSchnittViewYMin = bottom;
  gSurfSchnittViewYMax = bottom + h;
  ApplySurfSchnittFrame();
  // Stored after centring and clamping, so the slot holds the view as shown rather than the window
  // asked for.
  StoreCurrentView();
  return true;
}

// Returns true only when it has moved the point to the grid; on false x and y are untouched. A set
// lowest pick flag switches snapping off even with the grid snap on.
bool SnapSurfSchnittPoint(int32_t& x, int32_t& y) {
  if ((gGridFlags & 1) == 0 || (gSurfSchnittPickFlags & 1) != 0) return false;
  const int32_t step = gSurfSchnittSnapStep;
  if (step <= 0) return false;
  // Step 1000 turns 1499 into 1000 and 1500 into 2000, while 2500 also becomes 2000, since ties go
  // to the even multiple.
  int32_t sx = RoundEven(static_cast<double>(x) / step) * step;
  int32_t sy = RoundEven(static_cast<double>(y) / step) * step;
  // Rounding can leave the view near an edge. With the right edge at 1700, x 1600 rounds to 2000
  // and is taken back to 1000.
  if (sx < gSurfSchnittViewXMin) sx += step;
  else if (sx > gSurfSchnittViewXMax) sx -= step;
  if (sy < gSurfSchnittViewYMin) sy += step;
  else if (sy > gSurfSchnittViewYMax) sy -= step;
  // When the neighbouring grid points lie outside the view on all four sides, the grid is too
  // coarse to be of use and the point stays free.
  if (sx + step > gSurfSchnittViewXMax && sx - step < gSurfSchnittViewXMin && sy + step > gSurfSchnittViewYMax &&
      sy - step < gSurfSchnittViewYMin)
    return false;
  x = sx;
  y = sy;
  return true;
}

// Expects the cursor pixel to be set. The coordinates are derived from it, snapped, and then
// turned back into a pixel so that the cross sits on the snapped point.
void TrackSurfSchnittPixel() {
  PixelToMillimeter(gSurfSchnittCursorX, gSurfSchnittCursorY, gSurfSchnittCursorPixelX, gSurfSchnittCursorPixelY);
  // Above scale 1 a unit covers more than one pixel, so the pixel is realigned even without a
  // snap. The snap comes first in the condition because it must run in any case.
  if (SnapSurfSchnittPoint(gSurfSchnittCursorX, gSurfSchnittCursorY) || gSurfSchnittScale > 1.0f)
    MillimeterToPixel(gSurfSchnittCursorX, gSurfSchnittCursorY, gSurfSchnittCursorPixelX, gSurfSchnittCursorPixelY);
}

// Order of the texts: absolute, relative to the relative origin, polar, relative polar. Cartesian
// values are divided by 100 into millimetres, so 2550 shows as 25.5; the polar pairs go out as
// ConvertCartesianToPolar delivers them.
std::array<std::string, 4> SurfSchnittCoordinateTexts() {
  const auto pair = [](float a, float b) { return FormatFixed2(a) + " ,  " + FormatFixed2(b); };
  const int32_t x = gSurfSchnittCursorX, y = gSurfSchnittCursorY;
  const int32_t dx = x - gSurfSchnittRelOriginX, dy = y - gSurfSchnittRelOriginY;
  float angle = 0, length = 0, relAngle = 0, relLength = 0;
  ConvertCartesianToPolar(angle, length, x, y);
  ConvertCartesianToPolar(relAngle, relLength, dx, dy);
  return {pair(static_cast<float>(x) / 100.0f, static_cast<float>(y) / 100.0f),
          pair(static_cast<float>(dx) / 100.0f, static_cast<float>(dy) / 100.0f), pair(angle, length),
          pair(relAngle, relLength)};
}

bool InShownSurfSchnittSection(const ElementRecord& r) {
  if (r.deleted != kElementPresent || r.section != -1) return false;
  if (r.zoneId != gCurrentZoneElement.zoneId || r.zoneSection != gSurfSchnittSection) return false;
  const size_t layer = static_cast<size_t>(r.layer);
  return layer < gLayerFlags.size() && (gLayerFlags[layer] & 1) != 0;
}

namespace {

// The curve of the run whose records are elements[first..last].
void DrawSectionCurve(DrawFrame& picture, const std::vector<SectionElement>& elements, size_t first, size_t last,
                      int32_t colour) {
  // A longer run is left out entirely, its help lines included.
  if (last - first + 1 > 32000) return;
  const int32_t polygonColour = AuxiliaryColour(picture, colour);
  std::vector<CurvePoint> points;
  points.reserve(last - first + 2);
  for (size_t k = first; k <= last; ++k) {
    const ElementRecord& r = elements[k].rec;
    points.push_back({r.x1, r.y1});
    // Each record gives its start and the last one its end too, so three records make four control
    // points.
    if (k == last) points.push_back({r.x2, r.y2});
    if (gShowHelpLines != 0)
      picture.hDC()->WinLongLineVE(r.x1, r.y1, r.x2, r.y2, polygonColour, gLineDashPatterns[7], 1);
  }
  std::vector<CurvePoint> out;
  // The first record decides curve kind and line width for the whole run. count is one less than
  // the number of points passed to the polyline, and 0 or less means there is nothing to draw.
  const int16_t count = CurveFromControlPolygon(points, elements[first].rec.type == kElCurveInterpolation, out);
  if (count <= 0) return;
  picture.hDC()->WinLongPolylineVE(out.data(), count + 1, colour, colour, kSolidPattern,
                                   elements[first].rec.lineWidth);
}

// The full list is needed just for curves, which read the other records of their run; the other
// types use record k alone.
void DrawOne(DrawFrame& picture, const std::vector<SectionElement>& all, size_t k, int32_t colour) {
  const ElementRecord& r = all[k].rec;
  DrawDevice* dc = picture.hDC();
  switch (r.type) {
    case kElLine:
      PlotPointMarker(dc, r.x1, r.y1, gSelectionColor);
      picture.hDC()->WinLongLineVE(r.x1, r.y1, r.x2, r.y2, colour, r.linePattern, r.lineWidth);
      break;
    case kElPolygon:
    case kElFreehand:
      // Marks the start of the run; the joints between its segments stay unmarked.
      if (r.runSeq == 1) PlotPointMarker(dc, r.x1, r.y1, gSelectionColor);
      picture.hDC()->WinLongLineVE(r.x1, r.y1, r.x2, r.y2, colour, r.linePattern, r.lineWidth);
      break;
    case kElArc: {
      PlotPointMarker(dc, r.x1, r.y1, gSelectionColor);
      PlotPointMarker(picture.hDC(), r.x2, r.y2, gSelectionColor);
      // The radius is the distance from the centre in x2, y2 to the start point, so the record
      // needs no field for it.
      const int32_t radius = PythagLong(r.x1 - r.x2, r.y1 - r.y2);
      picture.hDC()->WinLongArcVE(r.x2, r.y2, radius, colour, r.angle2, r.angle1, r.linePattern, r.lineWidth);
      break;
    }
    case kElCurveInterpolation:
    case kElCurveApproximation:
      // The first record draws the entire curve and the later ones draw nothing, otherwise it
      // would be painted once per record.
      if (r.runSeq == 1) {
        PlotPointMarker(dc, r.x1, r.y1, gSelectionColor);
        DrawSectionCurve(picture, all, k, SectionRunEnd(all, k), colour);
      }
      break;
    default: break;
  }
}

}  // namespace

// index is the record's place in the store. For a curve it must be that of the run's first record,
// since DrawOne ignores the others.
void DrawSurfSchnittElement(DrawFrame& picture, const ElementRecord& r, int32_t index, int32_t colour) {
  if (r.section != -1 || r.zoneSection != gSurfSchnittSection) return;
  if (r.type == kElCurveInterpolation || r.type == kElCurveApproximation) {
    // The whole run, from the store.
    bool failed = false;
    std::vector<SectionElement> all = LoadSectionElements(r.zoneId, r.zoneSection, failed);
    for (size_t k = 0; k < all.size(); ++k)
      if (all[k].index == index) {
        DrawOne(picture, all, k, colour);
        break;
      }
    return;
  }
  std::vector<SectionElement> one{{index, r}};
  DrawOne(picture, one, 0, colour);
}

// Returns false only when the grid is switched on but its lines would lie 2 pixels or less apart,
// or the step is not positive. Step 1000 at scale 0.001 is 1 pixel, so no grid is drawn; the zone
// and zero lines still are.
bool DrawSurfSchnittRaster(DrawFrame& picture) {
  bool drawable = true;
  const int16_t mode = picture.DrawMode();
  if ((gGridFlags & 2) != 0) {
    const int32_t step = gSurfSchnittGridStep;
    if (step > 0 && static_cast<float>(step) * gSurfSchnittScale > 2.0f) {
      picture.SetDrawMode(kDrawModeCopyPen);
      const int32_t x0 = FirstMultipleAtOrAbove(gSurfSchnittViewXMin, step);
      const int32_t y0 = FirstMultipleAtOrAbove(gSurfSchnittViewYMin, step);
      const int16_t tall =
          (gSurfSchnittViewYMax - gSurfSchnittViewYMin) >= (gSurfSchnittViewXMax - gSurfSchnittViewXMin) ? 1 : 0;
      picture.hDC()->cRasterZeichnen(x0, y0, step, 0, tall);
    } else {
      drawable = false;
    }
  }
  picture.SetDrawMode(kDrawModeCopyPen);
  picture.hDC()->WinLongLineVE(0, gSurfSchnittViewYMax, 0, gSurfSchnittViewYMin, kRed, kSolidPattern, 1);
  const ElementRecord& zone = gCurrentZoneElement;
  if (zone.type == kElZoneRectangle)
    picture.hDC()->WinLongLineVE(zone.x2, gSurfSchnittViewYMax, zone.x2, gSurfSchnittViewYMin, kRed, kSolidPattern,
                                 1);
  else if (zone.type == kElZoneCircle) {
    // The same distance that SurfSchnittSectionLength gives for a circle, drawn dashed where a
    // rectangle gets a solid line.
    const int32_t x = std::abs(zone.x1 - zone.x2);
    picture.hDC()->WinLongLineVE(x, gSurfSchnittViewYMax, x, gSurfSchnittViewYMin, kRed, gLineDashPatterns[4], 1);
  }
  picture.hDC()->WinLongLineVE(gSurfSchnittViewXMin, 0, gSurfSchnittViewXMax, 0, kWhite, kSolidPattern, 1);
  picture.SetDrawMode(mode);
  return drawable;
}

// Clears under both auto redraw settings before drawing, then builds the picture with auto redraw
// on.
bool RedrawSurfSchnittPicture(DrawFrame& picture) {
  picture.SetAutoRedraw(false);
  picture.Cls();
  picture.SetAutoRedraw(true);
  picture.Cls();
  const bool drawable = DrawSurfSchnittRaster(picture);
  // Needed again because the raster put back the mode it found on entry.
  picture.SetDrawMode(kDrawModeCopyPen);
  bool failed = false;
  const std::vector<SectionElement> all =
      LoadSectionElements(gCurrentZoneElement.zoneId, gSurfSchnittSection, failed);
  // A curve run is drawn at its first record, so that record's layer decides whether the whole
  // curve appears.
  for (size_t k = 0; k < all.size(); ++k)
    if (InShownSurfSchnittSection(all[k].rec)) DrawOne(picture, all, k, all[k].rec.color);
  // Leaves the picture in XOR mode with auto redraw off, where drawing the same line a second time
  // removes it.
  picture.SetDrawMode(kDrawModeXorPen);
  picture.SetAutoRedraw(false);
  picture.Refresh();
  return drawable;
}

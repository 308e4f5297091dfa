// View window, zoom and scrolling. Lengths in 1/100 mm, scales in pixels per
// 1/100 mm (single precision), "round" to the nearest integer with halves to
// even, "floor" the greatest integer not above.
#include "drawing/display/view_window.h"

#include <algorithm>
#include <cmath>

#include "core/drawing_state.h"
#include "core/mode_state.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "drawing/display/deferred_painters.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/element_painter.h"
#include "drawing/display/frame_markers.h"
#include "drawing/display/redraw.h"
#include "drawing/state.h"
#include "platform/draw_library.h"

namespace {

// Stored scroll positions run from 0 to 65534, while the bars' values run from -32767 to 32767.
// This middle converts between the two.
constexpr int32_t kScrollMiddle = 0x7FFF;
constexpr int32_t kScrollRange = 0xFFFE;
// The whole table height may span at most this many pixels.
constexpr float kMostTablePixels = 640000.0f;

// Clamps before the cast, because converting an out-of-range double to an integer is undefined.
// NaN passes through a clamp unchanged, so it is turned into 0 first.
int32_t Round(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int32_t>(std::clamp(std::nearbyint(v), -2147483648.0, 2147483647.0));
}

int16_t Round16(double v) {
  return static_cast<int16_t>(std::clamp(std::nearbyint(v), -32768.0, 32767.0));
}

int32_t Floor(double v) {
  return static_cast<int32_t>(std::clamp(std::floor(v), -2147483648.0, 2147483647.0));
}

// The exact comparison works because full view is entered by assigning gFullViewScale itself to
// gViewScale. A full-view scale recomputed separately could differ in the last bit and count as
// zoomed.
bool AtFullView() { return gViewScale == gFullViewScale; }

// The fields are filled by position as left, top, right, bottom, so this list must follow the
// member order of ViewRecord.
void StoreCurrentView(int16_t index) {
  gViewStack[static_cast<size_t>(index)] = {gViewXMin, gViewYMax, gViewXMax, gViewYMin};
}

void LayoutFrame() { MainViewControls().LayoutDrawFrame(gFrameWidthPx, gFrameHeightPx); }

void UseTableSteps() {
  gSnapStep = gSnapStepTable;
  gGridStepActive = gGridStepTable;
}

// The pointer after a zoom: converted back from its pixel position and, with
// snapping on and the hover search off, moved to the nearest snap point in
// the window.
void UpdatePointerAfterZoom() {
  PixelToMillimeter(gCursorX, gCursorY, gCursorPixelX, gCursorPixelY);
  bool taken = false;
  const int64_t step = gSnapStep;
  if ((gGridFlags & 1) != 0 && (gPickFlags & 1) == 0 && step > 0) {
    // Nearest multiple of the step: with step 500 a cursor at 1270 goes to 1500. If the view ends
    // at 1400, the correction below takes it back to 1000.
    int64_t sx = static_cast<int64_t>(std::nearbyint(static_cast<double>(gCursorX) / step)) * step;
    int64_t sy = static_cast<int64_t>(std::nearbyint(static_cast<double>(gCursorY) / step)) * step;
    if (sx < gViewXMin) sx += step;
    else if (sx > gViewXMax) sx -= step;
    if (sy < gViewYMin) sy += step;
    else if (sy > gViewYMax) sy -= step;
    // The snap point is taken only if one more step in at least one of the four directions stays
    // inside the view. With a step larger than both view dimensions this fails and the pointer
    // keeps its unsnapped position.
    if (sx + step <= gViewXMax || sx - step >= gViewXMin || sy + step <= gViewYMax || sy - step >= gViewYMin) {
      gCursorX = static_cast<int32_t>(sx);
      gCursorY = static_cast<int32_t>(sy);
      MillimeterToPixel(gCursorX, gCursorY, gCursorPixelX, gCursorPixelY);
      taken = true;
    }
  }
  // Above one pixel per 1/100 mm several pixels share one coordinate, so the pixel position is
  // recomputed from the rounded coordinate to make the two agree.
  if (!taken && gViewScale > 1.0f) MillimeterToPixel(gCursorX, gCursorY, gCursorPixelX, gCursorPixelY);
  MainViewControls().ShowCursorCoordinates();
}

void SetViewToolMarks() {
  // Held at 0 while the marks change, so code that tests this flag during the change sees tool
  // clicks switched off; -1 switches them on again.
  gToolClicksEnabled = 0;
  MainViewControls().SetViewToolsChecked(!AtFullView());
  gToolClicksEnabled = -1;
}

// Request of a window of w by h whose bottom left corner is (left, bottom).
void RequestWindow(int32_t left, int32_t bottom, int64_t w, int64_t h) {
  ViewRecord& req = gViewStack[2];
  req.left = left;
  req.right = static_cast<int32_t>(left + w);
  req.bottom = bottom;
  req.top = static_cast<int32_t>(bottom + h);
}

void ZoomAtCursorWith(int64_t w, int64_t h) {
  ViewControls& c = MainViewControls();
  c.SetBusyPointer(true);
  // Half of an odd size rounds down: cursor 10000 and width 3001 give left 8500 and right 11501.
  // The window may reach beyond the table here, since ZoomToViewWindow shifts it back.
  const int32_t left = Round(gCursorX - std::floor(static_cast<double>(w) / 2));
  const int32_t bottom = Round(gCursorY - std::floor(static_cast<double>(h) / 2));
  RequestWindow(left, bottom, w, h);
  ZoomToViewWindow(1);
  c.SetBusyPointer(false);
}

// nx tells how many views fit across the table. For nx = 4, divisor 1 gives 65534 / 4 = 16383,
// about one view, and divisor 10 gives 1638, about a tenth of it. The result stays within 1 to
// 32767, so nx = 1 gives 32767 and not 65534.
int32_t ScrollSteps(double nx, int32_t divisor) {
  const int32_t n = std::max<int32_t>(1, static_cast<int32_t>(nx) * divisor);
  return std::min<int32_t>(0x7FFF, std::max<int32_t>(1, kScrollRange / n));
}

// Maps a distance from the table's edge onto 0 to 65534: 5000 on an extent of 20000 gives 16384. A
// zero extent returns 0 to avoid the division.
int32_t ScrollPosition(int64_t sum, float extent) {
  if (extent == 0.0f) return 0;
  const double p = std::floor(static_cast<double>(static_cast<float>(sum)) * kScrollRange / extent + 0.5);
  return static_cast<int32_t>(std::clamp(p, 0.0, static_cast<double>(kScrollRange)));
}

}  // namespace

void ApplyCurrentViewFrame() {
  ApplyDrawFrame(gFrameWidthPx, gFrameHeightPx, gViewXMin, gViewXMax, gViewYMin, gViewYMax, gViewScale);
}

// Sizes the frame in two passes: first the space left by the bars and the status line, which
// determines the full-view scale, then the table's size at that scale. A space 408 pixels high and
// wide enough, with a table 32000 high and 20000 wide, gives scale 0.01275 and a frame width of
// 255.
void InitDrawFrameFullView() {
  ViewControls& c = MainViewControls();
  gToolClicksEnabled = -1;
  gFrameWidthPx = Round(c.ContainerScaleWidth() - c.VScrollWidth());
  gFrameHeightPx = Round(static_cast<double>(c.StatusLineTop()) - c.HScrollHeight());
  // After the 3 pixels come off below, these limits leave at least 408 pixels, or exactly 401 for
  // machine type 7. ResizeDrawFrame works with the same 408 and 401, so the two must change
  // together.
  if (gFrameHeightPx < 411) gFrameHeightPx = 411;
  if (gMachineType == 7) gFrameHeightPx = 404;
  gFrameWidthPx -= 3;
  gFrameHeightPx -= 3;
  gFullViewScale = std::min(static_cast<float>(gFrameHeightPx) / gWorkAreaHeight,
                            static_cast<float>(gFrameWidthPx) / gWorkAreaWidth);
  gFrameWidthPx = Round16(static_cast<double>(gFullViewScale * gWorkAreaWidth));
  gFrameHeightPx = Round16(static_cast<double>(gWorkAreaHeight * gFullViewScale));
  LayoutFrame();
  ResetScrollBars();
  PicDrawFrame().Cls();
  gViewScale = gFullViewScale;
  UseTableSteps();
  gViewXMin = 0;
  gViewXMax = Round(gWorkAreaWidth);
  gViewYMin = 0;
  gViewYMax = Round(gWorkAreaHeight);
  ApplyCurrentViewFrame();
  StoreCurrentView(0);
  // Both slots get the full view, so a return to the previous view has a valid window even before
  // the first zoom.
  gViewStack[1] = gViewStack[0];
  gViewIndex = 0;
}

void SetWorkAreaByMachineType() {
  struct Area {
    float height, width;
  };
  static constexpr Area kAreas[13] = {
      {32000, 20000},  {32000, 26000},  {52000, 32000},  {67000, 47000}, {82000, 62000},
      {128000, 92000}, {182000, 132000}, {29700, 21000}, {300000, 200000}, {35000, 31000},
      {35000, 41000},  {45000, 61000},  {45000, 92000},
  };
  // Types outside 1 to 12 fall back to entry 0. The entries are height first, then width, in 1/100
  // mm: type 7 is 297 mm high and 210 mm wide.
  const Area a = gMachineType >= 1 && gMachineType <= 12 ? kAreas[gMachineType] : kAreas[0];
  gWorkAreaHeight = a.height;
  gWorkAreaWidth = a.width;
  // The simulation's view range: the table from its zero point, and 106 mm
  // below the zero point's height.
  gSimViewXFrom = -gSimZeroPoint[0];
  // With the zero point at 5000 and a width of 20000 the range is -5000 to 15000.
  gSimViewXTo = gSimViewXFrom + static_cast<int32_t>(std::nearbyint(gWorkAreaWidth));
  gSimViewYFrom = -gSimZeroPoint[1];
  gSimViewYTo = gSimViewYFrom + static_cast<int32_t>(std::nearbyint(gWorkAreaHeight));
  gSimViewZTo = gSimZeroPoint[2];
  gSimViewZFrom = gSimViewZTo - 10600;
  Deferred().ResetSimulationExtents();
}

// Fits the chosen window into the frame, limits it to the table, then brings mapping, view slot,
// pointer, scroll bars and picture into line with it. gViewIndex alternates between 0 and 1, so a
// request writes the new view into the other slot and the view shown so far survives as the
// previous one. A fit at or below the full-view scale shows the whole table.
void ZoomToViewWindow(int16_t mode) {
  ViewControls& c = MainViewControls();
  DrawFrame& frame = PicDrawFrame();
  // Must be taken before ApplyCurrentViewFrame replaces the mapping, because RedrawAfterScroll
  // needs the old one to move the image.
  const DrawFrameMapping before = CurrentDrawFrame();
  const bool request = mode == 1 || mode == 2;
  const ViewRecord v = gViewStack[request ? 2 : static_cast<size_t>(gViewIndex & 1)];
  const int64_t xmin = std::min(v.left, v.right), xmax = std::max(v.left, v.right);
  const int64_t ymin = std::min(v.bottom, v.top), ymax = std::max(v.bottom, v.top);
  const int64_t w = xmax - xmin, h = ymax - ymin;
  // An empty window leaves before gViewIndex flips, so the current view and the previous one stay
  // as they are. It also keeps zero out of the divisions below.
  if (w == 0 || h == 0) return;
  if (request) gViewIndex = static_cast<int16_t>((gViewIndex + 1) % 2);

  const int32_t a = Round(c.ContainerScaleWidth() - c.VScrollWidth() - (frame.Width() - frame.ScaleWidth()) - 1);
  // The frame may have been narrowed to the table's shape at full view; a zoom may widen it again
  // up to the container's free width.
  const float W = static_cast<float>(std::max(gFrameWidthPx, a));
  // The smaller ratio makes the whole request fit: 408 pixels for a height of 4000 allow 0.102,
  // 600 pixels for a width of 10000 allow 0.06, so 0.06 is used.
  float s = std::min(static_cast<float>(gFrameHeightPx) / static_cast<float>(h), W / static_cast<float>(w));
  int64_t U, V;
  const int64_t tableW = Round(gWorkAreaWidth), tableH = Round(gWorkAreaHeight);
  if (s > gFullViewScale) {
    // Caps the zoom: a table 32000 high allows at most 20 pixels per 1/100 mm.
    s = std::min(s, kMostTablePixels / gWorkAreaHeight);
    gSnapStep = gSnapStepZoomed;
    gGridStepActive = gGridStepZoomed;
    // What the frame can show at this scale, at most the whole table. This is usually more than
    // the request in one direction, because only one of the two ratios set the scale.
    U = std::min<int64_t>(tableW, Floor(static_cast<double>(W / s)));
    V = std::min<int64_t>(tableH, Round(static_cast<double>(static_cast<float>(gFrameHeightPx) / s)));
    // Centre the request in the window, then shift the window onto the table.
    const int64_t x0 = Round(static_cast<double>(xmin) - std::floor(static_cast<double>(U - w) / 2));
    const int64_t y0 = Round(static_cast<double>(ymin) - std::floor(static_cast<double>(V - h) / 2));
    // The inner minimum pulls the window back from the right edge and the outer maximum then holds
    // it at the left edge, which wins. With table width 20000, no zero offset and U = 6000, a
    // start of 17000 becomes 14000. Coordinates count from the workpiece zero, so the table's left
    // edge is -gWorkpieceZeroX.
    gViewXMin = static_cast<int32_t>(
        std::max<int64_t>(-int64_t{gWorkpieceZeroX}, std::min(x0, std::min(tableW - gWorkpieceZeroX, x0 + U) - U)));
    gViewYMin = static_cast<int32_t>(
        std::max<int64_t>(-int64_t{gWorkpieceZeroY}, std::min(y0, std::min(tableH - gWorkpieceZeroY, y0 + V) - V)));
  } else {
    s = gFullViewScale;
    UseTableSteps();
    U = tableW;
    V = tableH;
    gViewXMin = -gWorkpieceZeroX;
    gViewYMin = -gWorkpieceZeroY;
  }
  // If U was capped at the table width, the frame shrinks to the table instead of showing empty
  // space beside it.
  gFrameWidthPx = static_cast<int32_t>(std::min<int64_t>(Round(W), Floor(static_cast<double>(U) * s)));
  gViewScale = s;
  gViewXMax = static_cast<int32_t>(gViewXMin + U);
  gViewYMax = static_cast<int32_t>(gViewYMin + V);
  // The new mapping comes first, since the steps after it, the pointer conversion and the repaint,
  // are meant for the new view.
  ApplyCurrentViewFrame();
  StoreCurrentView(gViewIndex);
  UpdatePointerAfterZoom();
  LayoutFrame();
  if (!AtFullView())
    SyncScrollBarsToView();
  else
    ResetScrollBars();
  c.RefreshContainer();
  // A scroll keeps the scale: the frame's image moves and only the strip it
  // uncovers is painted.
  if (gScrollStateX == 1)
    RedrawAfterScroll(before);
  else
    RedrawDrawing();
  SetViewToolMarks();
}

// Overwrites the current slot instead of flipping gViewIndex, so the previous view is kept. The
// offsets are not limited to the table here, and the scroll bars are not moved.
void ScrollDrawFrameBy(int32_t dx, int32_t dy) {
  const DrawFrameMapping before = CurrentDrawFrame();
  gViewXMin += dx;
  gViewXMax += dx;
  gViewYMin += dy;
  gViewYMax += dy;
  ApplyCurrentViewFrame();
  StoreCurrentView(gViewIndex);
  RedrawAfterScroll(before);
}

void RelayoutDrawFrame() {
  ViewControls& c = MainViewControls();
  DrawFrame& frame = PicDrawFrame();
  gViewScale = gFullViewScale;
  gFrameWidthPx = Round(static_cast<double>(gFullViewScale * gWorkAreaWidth));
  LayoutFrame();
  ResetScrollBars();
  c.RefreshMainWindow();
  frame.SetAutoRedraw(true);
  // The draw mode is saved and put back after painting, because the elements need copy-pen mode
  // whatever mode was in force before.
  const int16_t mode = frame.DrawMode();
  frame.SetDrawMode(kDrawModeCopyPen);
  frame.Cls();
  gViewXMin = -gWorkpieceZeroX;
  gViewXMax = Round(gWorkAreaWidth) - gWorkpieceZeroX;
  gViewYMin = -gWorkpieceZeroY;
  gViewYMax = Round(gWorkAreaHeight) - gWorkpieceZeroY;
  ApplyCurrentViewFrame();
  UseTableSteps();
  DrawAxesAndViewLabels();
  DrawGridAndRuler();
  Deferred().DrawPictureElementsByPlane(1, gElementCount - 1, 0);
  // Unlike the full repaint, this pass stops at the first failure.
  for (int32_t i = 1; i <= gElementCount - 1; ++i) {
    int16_t slot = 0;
    const ElementRecord* r = SeekStoreRecord(gElementStore, i, slot);
    // Element numbers start at 1, and the loop ends at the first number for which no record is
    // found.
    if (r == nullptr) break;
    // The range test must come before the lookup, since the layer number indexes gLayerFlags
    // directly. A record with a layer outside the table counts as invisible.
    const bool visible = r->layer >= 0 && r->layer < static_cast<int16_t>(gLayerFlags.size()) &&
                         (gLayerFlags[r->layer] & 1) != 0;
    // Pictures are left out because they have passes of their own: plane 0 before this loop,
    // underneath the elements, and plane 1 after it, on top.
    if (!visible || r->deleted != 0 || r->type == kElPicture) continue;
    int32_t colour = r->color;
    int16_t status = 0;
    DrawElementRecord(slot, colour, status);
    if (status != 0) break;
  }
  Deferred().DrawPictureElementsByPlane(1, gElementCount - 1, 1);
  frame.SetDrawMode(mode);
  frame.SetAutoRedraw(false);
  frame.Refresh();
  if (gLatheMode != 0) {
    Deferred().DrawLatheWorkpiece();
    Deferred().RedrawLatheView();
  }
  ShowPendingGridNotice();
}

void CenterViewAtCursor() {
  if (AtFullView()) return;
  ZoomAtCursorWith(int64_t{gViewXMax} - gViewXMin, int64_t{gViewYMax} - gViewYMin);
}

// Works from full view too: 20000 by 32000 becomes 10000 by 16000. A view only 1 wide halves to 0,
// and ZoomToViewWindow then leaves everything unchanged.
void ZoomInAtCursor() {
  const int64_t w = int64_t{gViewXMax} - gViewXMin, h = int64_t{gViewYMax} - gViewYMin;
  ZoomAtCursorWith(static_cast<int64_t>(std::floor(w / 2.0)), static_cast<int64_t>(std::floor(h / 2.0)));
}

// Once the doubled window no longer fits above the full-view scale, ZoomToViewWindow shows the
// whole table, so repeated calls end there.
void ZoomOutAtCursor() {
  if (AtFullView()) return;
  ZoomAtCursorWith(2 * (int64_t{gViewXMax} - gViewXMin), 2 * (int64_t{gViewYMax} - gViewYMin));
}

void ResetScrollBars() {
  ViewControls& c = MainViewControls();
  c.SetHScrollEnabled(false);
  c.SetVScrollEnabled(false);
  // State 2 marks values set by the program: a change event arriving meanwhile is swallowed by
  // HandleHScrollChange or HandleVScrollChange instead of scrolling the view.
  gScrollStateX = gScrollStateY = 2;
  c.SetHScrollValue(0);
  c.SetVScrollValue(0);
  gScrollPosX = gScrollPosY = kScrollMiddle;
  gScrollStateX = gScrollStateY = 0;
}

void SetScrollBarSteps() {
  ViewControls& c = MainViewControls();
  const int64_t vw = std::abs(int64_t{gViewXMax} - gViewXMin), vh = std::abs(int64_t{gViewYMax} - gViewYMin);
  // Table size over view size, rounded to the nearest whole number: 20000 over 6000 gives 3. A
  // view of zero width counts as 1, which avoids the division.
  const double nx = vw == 0 ? 1 : std::floor(gWorkAreaWidth / static_cast<double>(vw) + 0.5);
  const double ny = vh == 0 ? 1 : std::floor(gWorkAreaHeight / static_cast<double>(vh) + 0.5);
  c.SetHScrollSteps(ScrollSteps(nx, 1), ScrollSteps(nx, 10));
  c.SetVScrollSteps(ScrollSteps(ny, 1), ScrollSteps(ny, 10));
}

void SyncScrollBarsToView() {
  // During a scroll from the bars their position is the source of the view; writing it back would
  // move the bar under the user's hand.
  if (gScrollStateX == 1) return;
  ViewControls& c = MainViewControls();
  gScrollStateX = gScrollStateY = 2;
  SetScrollBarSteps();
  gScrollPosX = ScrollPosition(int64_t{gViewXMin} + gWorkpieceZeroX, gWorkAreaWidth);
  gScrollPosY = ScrollPosition(int64_t{gViewYMin} + gWorkpieceZeroY, gWorkAreaHeight);
  c.SetHScrollValue(gScrollPosX - kScrollMiddle);
  // Drawing coordinates grow upwards but the vertical bar's value grows downwards, hence the
  // reversed sign: the table's bottom, position 0, is bar value 32767.
  c.SetVScrollValue(kScrollMiddle - gScrollPosY);
  c.SetHScrollEnabled(true);
  c.SetVScrollEnabled(true);
  gScrollStateX = gScrollStateY = 0;
}

void ScrollViewFromBars() {
  if (AtFullView()) return;
  ViewControls& c = MainViewControls();
  c.SetBusyPointer(true);
  const int64_t w = int64_t{gViewXMax} - gViewXMin, h = int64_t{gViewYMax} - gViewYMin;
  // Inverse of ScrollPosition: position 16384 on a width of 20000 gives 5000, from which the zero
  // offset is then taken off.
  const int32_t left = Round(std::floor(static_cast<double>(gScrollPosX) * gWorkAreaWidth / kScrollRange + 0.5) -
                             gWorkpieceZeroX);
  const int32_t bottom = Round(std::floor(static_cast<double>(gScrollPosY) * gWorkAreaHeight / kScrollRange + 0.5) -
                               gWorkpieceZeroY);
  RequestWindow(left, bottom, w, h);
  // State 1 in the X variable stands for a scroll of either bar. It makes ZoomToViewWindow move
  // the image instead of repainting it all, and makes SyncScrollBarsToView return at once, so it
  // has to be set before the call and cleared after it.
  gScrollStateX = 1;
  ZoomToViewWindow(1);
  gScrollStateX = 0;
  c.SetBusyPointer(false);
}

void HandleHScrollChange(int32_t value) {
  if (gScrollStateX == 2) {
    gScrollStateX = 0;
    return;
  }
  gScrollPosX = value + kScrollMiddle;
  ScrollViewFromBars();
  gScrollStateX = 0;
}

void HandleVScrollChange(int32_t value) {
  if (gScrollStateY == 2) {
    gScrollStateY = 0;
    return;
  }
  // Undoes the reversed sign of SyncScrollBarsToView: bar value -32767, the top end, gives
  // position 65534.
  gScrollPosY = kScrollMiddle - value;
  ScrollViewFromBars();
  gScrollStateY = 0;
}

void ResizeDrawFrame(int16_t availableHeight, int16_t containerWidth) {
  ViewControls& c = MainViewControls();
  float A = static_cast<float>(availableHeight - 3);
  const float B = static_cast<float>(containerWidth - 3);
  const int32_t cw = Round(c.ContainerScaleWidth() - c.VScrollWidth() - 3);
  int32_t g = Round(c.ContainerScaleHeight() - c.HScrollHeight() - c.StatusLineHeight() - 3);
  // Must be read before gFullViewScale is replaced below, otherwise a full view would no longer be
  // recognised as one.
  const bool zoomed = !AtFullView();
  if (gMachineType == 7) {
    g = std::min(g, 401);
    A = 401;
  } else {
    A = std::max(A, 408.0f);
  }
  const float f = std::min(A / gWorkAreaHeight, B / gWorkAreaWidth);
  int32_t u = Round(static_cast<double>(f * gWorkAreaWidth)), v = Round(static_cast<double>(f * gWorkAreaHeight));
  double vw = gWorkAreaWidth, vh = gWorkAreaHeight;
  // If the scaled table is wider than the container, the view shows less of it: at scale 0.02 a
  // width of 20000 needs 400 pixels, and with 300 available the view becomes 15000 wide.
  if (u > cw) vw = Round(static_cast<double>(static_cast<float>(cw) / f));
  if (v > g) vh = Round(static_cast<double>(static_cast<float>(g) / f));
  gFullViewScale = f;
  float s = f;
  if (zoomed) {
    // A zoomed view keeps its visible section and gets a new scale that fits the section into the
    // new size.
    vw = static_cast<double>(int64_t{gViewXMax} - gViewXMin);
    vh = static_cast<double>(int64_t{gViewYMax} - gViewYMin);
    s = std::min(A / static_cast<float>(vh), B / static_cast<float>(vw));
    u = Round(static_cast<double>(s * static_cast<float>(vw)));
    v = Round(static_cast<double>(s * static_cast<float>(vh)));
    if (u > cw) vw = Round(static_cast<double>(static_cast<float>(cw) / s));
    if (v > g) vh = Round(static_cast<double>(static_cast<float>(g) / s));
  }
  gViewScale = s;
  // The left and top edges stay fixed; any change in size moves the right and bottom edges.
  gViewXMax = gViewXMin + Round(vw);
  gViewYMin = gViewYMax - Round(vh);
  gFrameWidthPx = std::min(u, cw);
  gFrameHeightPx = std::min(v, g);
  ApplyCurrentViewFrame();
  StoreCurrentView(gViewIndex);
  // In other modes only the sizes, the mapping and the stored view are updated, without layout or
  // repaint.
  if (gMainWindowMode == 1) {
    c.SetBusyPointer(true);
    LayoutFrame();
    RedrawDrawing();
    c.SetBusyPointer(false);
  }
}

// Uses the arctangent identity acos(x) = pi/2 - atan(x / sqrt(1 - x * x)): 0.5 gives -0.5236 +
// 1.5708 = 1.0472. The early returns keep a zero or negative value away from the square root and
// the division, so -1 yields 0 too and not pi.
float ArcCosSingle(float x) {
  if (x == 1.0f) return 0.0f;
  const float t = static_cast<float>(1.0 - static_cast<double>(x) * x);
  if (t <= 0.0f) return 0.0f;
  const double xd = x;
  return static_cast<float>(std::atan(-xd / std::sqrt(1.0 - xd * xd)) + 2.0 * std::atan(1.0));
}

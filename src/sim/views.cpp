// The table views: set-ups, picture preparation and the tool's trace.
#include "sim/views.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/drawing_state.h"
#include "core/geometry/drawing_limits.h"
#include "core/mode_state.h"
#include "core/techno_state.h"
#include "drawing/display/view_window.h"
#include "drawing/state.h"
#include "files/state.h"
#include "machine/settings_names.h"
#include "sim/displays.h"
#include "sim/state.h"

namespace {

// Maps table positions to pixels in the YX, ZX and YZ views and draws the tool's trace there.
// SetSimPictureBounds comes first, since the set-ups need its picture and table limits; one of the
// three set-ups then chooses scales and offsets, and SetupSimPictures turns these into zero pixels
// and a first tool pixel. DrawSimToolStep compares each new position with the last tool pixel and
// draws what changed: air moves, cuts or removed lathe stock. All of this is shared through gSim
// globals. Drawing finds its device through Device, which gives null for an unknown view, and the
// drawing helpers then do nothing.
DrawDevice* Device(int16_t view) {
  if (view < 0 || view > 2) return nullptr;
  return gSimViewDevices[static_cast<size_t>(view)];
}

// In a test run every primitive draws into the persistent image as well.
// Persistent drawing for the background's parts (letters, zero lines).
struct Background {
  // Unlike Persist it works in every run mode, and it needs a device that is not null. The
  // destructor switches the persistent drawing off again on leaving the scope.
  explicit Background(DrawDevice* d) : device(d) { device->SimSetAutoRedraw(true); }
  ~Background() { device->SimSetAutoRedraw(false); }
  DrawDevice* device;
};

struct Persist {
  // Accepts a null device. gRunTestMode must not change while the object lives, or the destructor
  // would not undo what the constructor did.
  explicit Persist(DrawDevice* d) : device(d) {
    if (device && gRunTestMode != 0) device->SimSetAutoRedraw(true);
  }
  ~Persist() {
    if (device && gRunTestMode != 0) device->SimSetAutoRedraw(false);
  }
  DrawDevice* device;
};

int32_t Units() { return gStepFactor; }

int32_t ZeroPx(float offset, float scale) { return SimRound(static_cast<float>(offset) * scale); }

bool Inside(int32_t v, int32_t lo, int32_t hi) { return lo <= v && v <= hi; }

// Steps 9 to 12 of the auto zoom and view section: the extent centred, the
// offsets clamped to the table edge, the zero point in table units.
void CentreExtent(int32_t xMin, int32_t yMin, int32_t dx, int32_t dy, int32_t zeroX, int32_t zeroY) {
  const float u = static_cast<float>(Units());
  const int32_t w = gSimPicXMax - gSimPicXMin;
  const int32_t h = gSimPicYMax - gSimPicYMin;
  // The picture's width in table units; gSimScaleXY must already be set and must not be zero.
  const int32_t nx = SimRound(w / gSimScaleXY);
  const int32_t ny = SimRound(h / gSimScaleXY);
  // Half of the spare width goes before the extent: a picture 4000 units wide and an extent of
  // 3000 starting at 700 put the left edge at 700 - 500 = 200.
  gSimOffsetX = SimRound(SimRound(xMin * gDrawingScale * u) -
                         std::floor((nx - SimRound(dx * gDrawingScale * u)) / 2.0));
  gSimOffsetY = SimRound(SimRound(yMin * gDrawingScale * u) -
                         std::floor((ny - SimRound(dy * gDrawingScale * u)) / 2.0));
  // The left edge may not lie beyond the table edge at -zeroX: with a zero of 100 and a computed
  // edge of -400, -100 wins. The sign is then turned, so the offset 100 is the distance from the
  // picture edge to the zero.
  gSimOffsetX = -std::max(SimRound(-zeroX * gDrawingScale * u), gSimOffsetX);
  gSimOffsetY = -std::max(SimRound(-zeroY * gDrawingScale * u), gSimOffsetY);
  gSimOffsetZ = std::min(gSimZeroPoint[2] * Units(), gSimTableZMax);
  gSimZeroX = SimRound(zeroX * gDrawingScale * u);
  gSimZeroY = SimRound(zeroY * gDrawingScale * u);
}

// The larger scale decides: 0.25 and 0.1 give 4 steps per pixel. A scale above 1 gives 0.
void StepsPerPixel() {
  gSimStepsPerPixel = static_cast<int16_t>(std::floor(1.0f / std::max(gSimScaleZ, gSimScaleXY)));
}

// The smaller scale is taken so that both directions fit: at factors of 1, 400 by 300 pixels for
// 4000 by 2000 units give 0.1 and 0.15, and 0.1 is used.
void ScaleToExtent(int32_t dx, int32_t dy) {
  const float w = static_cast<float>(gSimPicXMax - gSimPicXMin);
  const float h = static_cast<float>(gSimPicYMax - gSimPicYMin);
  const float sx = w / (static_cast<float>(dx) * gDrawingScale) / Units();
  const float sy = h / (static_cast<float>(dy) * gDrawingScale) / Units();
  gSimScaleXY = sx < sy ? sx : sy;
}

}  // namespace

// In the default rounding mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4. The
// limits are checked first because casting a value outside the int32_t range is undefined.
int32_t SimRound(double value) {
  const double r = std::nearbyint(value);
  if (r > 2147483647.0) return INT32_MAX;
  if (r < -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(r);
}

void SetSimPictureBounds(int32_t yxWidth, int32_t yxHeight, int32_t zxHeight, int32_t yzWidth) {
  gSimPicXMin = 0;
  gSimPicXMax = static_cast<int16_t>(yxWidth - 2);
  gSimPicYMin = 0;
  gSimPicYMax = static_cast<int16_t>(yxHeight - 2);
  gSimPicZMin = 0;
  gSimPicZMax = static_cast<int16_t>(zxHeight);
  gSimPicYZWidth = static_cast<int16_t>(yzWidth);
  // The table limits are counted from the zero point: a zero of 1000 on a width of 50000 gives
  // -1000 to 49000.
  gSimTableXMin = -gSimZeroPoint[0];
  gSimTableXMax = SimRound(gWorkAreaWidth - gSimZeroPoint[0]);
  gSimTableYMin = -gSimZeroPoint[1];
  gSimTableYMax = SimRound(gWorkAreaHeight - gSimZeroPoint[1]);
  gSimTableZMax = gSimZeroPoint[2];
  gSimTableZMin = gSimZeroPoint[2] - 10600;
}

void SetupSimViewTable() {
  if (gMainWindowMode == 2) {
    gSimZeroX = gSimZeroPoint[0];
    gSimZeroY = gSimZeroPoint[1];
  } else {
    gSimZeroX = gWorkpieceZeroX;
    gSimZeroY = gWorkpieceZeroY;
  }
  gSimOffsetX = gSimZeroX * Units();
  gSimOffsetY = gSimZeroY * Units();
  gSimOffsetZ = gSimZeroPoint[2] * Units();
  gSimScaleZ = 1.0f / static_cast<float>(static_cast<int16_t>(gStepBase * Units()));
  // The width alone sets the scale, so the whole table width fits: 400 pixels for 80000 units give
  // 0.005 at a step factor of 1.
  gSimScaleXY = static_cast<float>(gSimPicXMax - gSimPicXMin) / gWorkAreaWidth / Units();
  StepsPerPixel();
}

// error is read as well as written: a value already set on entry ends the set-up before anything
// is changed.
void SetupSimViewAutoZoom(int16_t& error) {
  int16_t mask = 0;
  for (int16_t i = 1; i < gTechnoCount && i < static_cast<int16_t>(gTechnoTable.size()); ++i) {
    const TechnoRecord& t = gTechnoTable[static_cast<size_t>(i)];
    if (t.slotState != 0 || t.layer < 1 || t.layer > 10) continue;
    // One bit per layer, from bit 0 for layer 1: layer 3 adds 4. The range check above keeps the
    // shift and the index within bounds.
    if ((gLayerFlags[static_cast<size_t>(t.layer)] & 1) != 0) mask |= static_cast<int16_t>(1 << (t.layer - 1));
  }
  if (error != 0) return;
  int32_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  ComputeDrawingLimits(xMin, yMin, xMax, yMax,
                       static_cast<int16_t>(mask + kLimitsMaskLayers + kLimitsCurrentSection + kLimitsSimulation),
                       error);
  if (error != 0) return;
  if (xMin > xMax) std::swap(xMin, xMax);
  if (yMin > yMax) std::swap(yMin, yMax);
  // The margin on all sides also gives a drawing of a single point an extent of 1000, so a scale
  // can be worked out.
  xMin -= 500;
  yMin -= 500;
  xMax += 500;
  yMax += 500;
  const int32_t dx = std::abs(xMax - xMin);
  // On the lathe the part turns about Y = 0, so the farther side counts twice: -200 to 1500 needs
  // 3000.
  const int32_t dy = gLatheMode != 0 ? 2 * std::max(std::abs(yMax), std::abs(yMin)) : std::abs(yMax - yMin);
  if (dx == 0 || dy == 0) return;
  // The Z range follows the stock: a radius of 2500 gives -2800 to 2600. It must be set before the
  // Z scale is worked out from it.
  if (gLatheMode == -1) {
    gSimTableZMin = -(gStockOuterRadius + 300);
    gSimTableZMax = gStockOuterRadius + 100;
  }
  // Equal limits would divide by zero, so the range then counts as 1.
  gSimScaleZ = gSimTableZMin == gSimTableZMax
                   ? 110.0f / Units()
                   : 110.0f / static_cast<float>(std::abs(gSimTableZMax - gSimTableZMin) * Units());
  // Sets gSimScaleXY, which both following calls read, so it has to stay ahead of them.
  ScaleToExtent(dx, dy);
  StepsPerPixel();
  CentreExtent(xMin, yMin, dx, dy, gWorkpieceZeroX, gWorkpieceZeroY);
}

void SetupSimViewSection() {
  int32_t xMin, yMin, xMax, yMax, zeroX, zeroY;
  if (gMainWindowMode == 2) {
    xMin = gSimTableXMin;
    xMax = gSimTableXMax;
    yMin = gSimTableYMin;
    yMax = gSimTableYMax;
    zeroX = gSimZeroPoint[0];
    zeroY = gSimZeroPoint[1];
  } else {
    // The index is held to 0 to 2, so a value outside that range takes the nearest of these views.
    const ViewRecord& v = gViewStack[static_cast<size_t>(std::clamp<int16_t>(gViewIndex, 0, 2))];
    xMin = v.left;
    xMax = v.right;
    yMin = v.bottom;
    yMax = v.top;
    zeroX = gWorkpieceZeroX;
    zeroY = gWorkpieceZeroY;
  }
  if (xMin > xMax) std::swap(xMin, xMax);
  if (yMin > yMax) std::swap(yMin, yMax);
  const int32_t dx = std::abs(xMax - xMin);
  const int32_t dy = std::abs(yMax - yMin);
  // A section without width or height leaves the earlier scales and offsets in force.
  if (dx == 0 || dy == 0) return;
  gSimScaleZ = gSimTableZMin == gSimTableZMax
                   ? 110.0f / Units()
                   : 110.0f / static_cast<float>(std::abs(gSimTableZMax - gSimTableZMin) * Units());
  ScaleToExtent(dx, dy);
  // A small section is not enlarged beyond one pixel per unit. The cap must come before
  // CentreExtent, which centres by this scale.
  gSimScaleXY = std::min(1.0f, gSimScaleXY);
  StepsPerPixel();
  CentreExtent(xMin, yMin, dx, dy, zeroX, zeroY);
}

// Also sets gSimRelZ, which DrawSimToolStep reads afterwards: negative means below the workpiece
// zero. Pixel rows grow downwards, so Y and Z are subtracted: with zero pixel 100, scale 0.05 and
// a distance of 2000, X lands at 200 and Y at 0.
void SimToolPixels(int32_t& px, int32_t& py, int32_t& pz) {
  gSimRelZ = gSimZeroZ - gSimPosZ;
  px = gSimZeroPixelX + SimRound(static_cast<float>(gSimPosX - gSimZeroX) * gSimScaleXY);
  py = gSimZeroPixelY - SimRound(static_cast<float>(gSimPosY - gSimZeroY) * gSimScaleXY);
  pz = gSimZeroPixelZ - SimRound(static_cast<float>(gSimRelZ) * gSimScaleZ);
}

void ClearSimPictures() {
  for (DrawDevice* d : gSimViewDevices) {
    if (!d) continue;
    // With persistent drawing on, the clearing reaches the persistent image too; otherwise the old
    // trace would remain there.
    d->SimSetAutoRedraw(true);
    d->SimCls();
    d->SimSetAutoRedraw(false);
  }
}

void SetupSimPictures() {
  // Must be read before the letters and lines are drawn, since the pixel has to show the plain
  // background. DrawSimToolStep recognises untouched spots by this colour.
  gSimBackColor = Device(kSimViewYX) ? Device(kSimViewYX)->SimGetPixel(3, 3) : 0;
  // A turned part is round, so depth and width need the same scale.
  if (gLatheMode != 0) gSimScaleZ = gSimScaleXY;
  gSimZeroPixelX = static_cast<int16_t>(gSimPicXMin + ZeroPx(static_cast<float>(gSimOffsetX), gSimScaleXY));
  gSimZeroPixelY = static_cast<int16_t>(gSimPicYMax - ZeroPx(static_cast<float>(gSimOffsetY), gSimScaleXY));
  gSimZeroPixelZ = static_cast<int16_t>(gSimPicZMin + ZeroPx(static_cast<float>(gSimOffsetZ), gSimScaleZ));
  int32_t px, py, pz;
  SimToolPixels(px, py, pz);
  // Deliberately one pixel beside the true position: at 120 it stores 119. The first
  // DrawSimToolStep then sees a change on all three axes and draws even if the tool has not moved.
  gSimToolPxX = static_cast<int16_t>(px == gSimPicXMin ? px + 1 : px - 1);
  gSimToolPxY = static_cast<int16_t>(py == gSimPicYMin ? py + 1 : py - 1);
  gSimToolPxZ = static_cast<int16_t>(pz == gSimPicZMin ? pz + 1 : pz - 1);
  // Axis letters and zero lines, persistent, white.
  DrawSimAxisLetters();
  DrawSimZeroLines(kSimPalette15);
  UpdateSimRelayDisplay();
  UpdateSimPositionDisplay();
  const bool xIn = Inside(gSimToolPxX, gSimPicXMin, gSimPicXMax);
  const bool yIn = Inside(gSimToolPxY, gSimPicYMin, gSimPicYMax);
  const bool zIn = Inside(gSimToolPxZ, gSimPicZMin, gSimPicZMax);
  if (xIn && yIn) SimDrawToolMarker(gSimToolPxX, gSimToolPxY, kSimViewYX);
  if (xIn && zIn) SimDrawToolMarker(gSimToolPxX, gSimToolPxZ, kSimViewZX);
  if (zIn && yIn) SimDrawToolMarker(gSimToolPxZ, gSimToolPxY, kSimViewYZ);
}

void DrawSimToolStep(int16_t moveCode) {
  int32_t zs = 0, ys = 0;
  if (gLatheMode != 0) {
    gSimScaleZ = gSimScaleXY;
    // The stock's radius in pixels; zs and ys are its outer edge, measured from the turning axis
    // in the side view and the YX view.
    const int32_t r = SimRound(static_cast<float>(gStockOuterRadius) * gSimScaleZ);
    zs = gSimZeroPixelZ - r;
    ys = ((gLatheFlags & 1) == 0 ? gSimZeroPixelY : gSimZeroPixelX) - r;
  }
  int32_t px, py, pz;
  SimToolPixels(px, py, pz);
  // In lathe work the YX view shows the tool's depth across the axis, so the relative Z is
  // projected here with the XY scale.
  const int32_t pym = gSimZeroPixelY - SimRound(static_cast<float>(gSimRelZ) * gSimScaleXY);
  const int32_t pxm = gSimZeroPixelX - SimRound(static_cast<float>(gSimRelZ) * gSimScaleXY);
  // Change bits: 1 for X, 2 for Y, 4 for Z, and 8 when Z has just reached the zero row. A mask of
  // 11 therefore means movement in the YX plane or arrival at the surface.
  int c = 0;
  if (px != gSimToolPxX) c |= 1;
  if (py != gSimToolPxY) c |= 2;
  if (pz != gSimToolPxZ) c |= 4;
  if (pz != gSimToolPxZ && pz == gSimZeroPixelZ) c |= 8;
  // A step too small to move a pixel costs no waiting time.
  if (c != 0) SimPaceDelay();
  // Visibility bits in the same order; a view needs both its axes, such as 5 for X and Z in the ZX
  // view.
  int v = 0;
  if (Inside(px, gSimPicXMin, gSimPicXMax)) v |= 1;
  if (Inside(py, gSimPicYMin, gSimPicYMax)) v |= 2;
  if (Inside(pz, gSimPicZMin, gSimPicZMax)) v |= 4;
  const bool lathe = gLatheMode != 0 && gSimSpindleOn == -1 && moveCode != 0;
  // At or above the surface nothing is milled. The air colour goes just onto background pixels, so
  // a move over a finished cut does not paint it out.
  if (gSimRelZ >= 0) {
    if ((v & 3) == 3 && (c & 11) != 0 && SimGetPixel(px, py, kSimViewYX) == gSimBackColor)
      SimSetPixel(px, py, gSimColorAir, kSimViewYX);
    if ((v & 5) == 5 && (c & 5) != 0) {
      // Bit 0 of gLatheFlags tells along which axis the tool travels: clear for X, handled here,
      // set for Y in the YZ branch below.
      if (lathe && (gLatheFlags & 1) == 0) {
        EraseLatheStock(px, pz + 2, zs, kSimViewZX);
        EraseLatheStock(px, pym + 2, ys, kSimViewYX);
      } else if (SimGetPixel(px, pz, kSimViewZX) == gSimBackColor) {
        SimSetPixel(px, pz, gSimColorAir, kSimViewZX);
      }
    }
    if ((v & 6) == 6 && (c & 6) != 0) {
      if (lathe && (gLatheFlags & 1) != 0) {
        EraseLatheStock(py, pz + 2, zs, kSimViewYZ);
        EraseLatheStock(py, pxm + 2, ys, kSimViewYX);
      } else if (SimGetPixel(pz, py, kSimViewYZ) == gSimBackColor) {
        SimSetPixel(pz, py, gSimColorAir, kSimViewYZ);
      }
    }
  } else {
    const int32_t top = gSimZeroPixelZ;
    const int32_t r = gSimToolRadiusPx;
    // A cut is drawn when the tool's edge reaches into the picture, even with its centre outside:
    // centre -5 with radius 10 still covers columns 0 to 5.
    int t = v & 4;
    if (px - r <= gSimPicXMax && px + r >= gSimPicXMin) t |= 1;
    if (py - r <= gSimPicYMax && py + r >= gSimPicYMin) t |= 2;
    // A plunge cuts its footprint too (C bit 2): the top view shows the hole
    // a drill or a plunging cutter leaves.
    if ((t & 3) == 3 && (c & 15) != 0) DrawSimToolFootprint(px, py, kSimViewYX);
    if ((t & 5) == 5 && (c & 5) != 0) DrawSimCutZX(px, top, pz);
    if ((t & 6) == 6 && (c & 6) != 0) DrawSimCutYZ(pz, py, top);
  }
  // The marker comes after the trace and needs the centre inside the picture, unlike the cuts
  // above.
  if ((v & 3) == 3 && (c & 11) != 0) SimDrawToolMarker(px, py, kSimViewYX);
  if ((v & 5) == 5 && (c & 5) != 0) SimDrawToolMarker(px, pz, kSimViewZX);
  if ((v & 6) == 6 && (c & 6) != 0) SimDrawToolMarker(pz, py, kSimViewYZ);
  // Stored last, because the change bits above compare against the previous pixel.
  gSimToolPxX = static_cast<int16_t>(px);
  gSimToolPxY = static_cast<int16_t>(py);
  gSimToolPxZ = static_cast<int16_t>(pz);
}

void DrawSimFinalMarker() {
  // In this mode SimDrawToolMarker has already marked the position with the steps.
  if (gRunTestMode == -1) return;
  int32_t px, py, pz;
  SimToolPixels(px, py, pz);
  const bool xIn = Inside(px, gSimPicXMin, gSimPicXMax);
  const bool yIn = Inside(py, gSimPicYMin, gSimPicYMax);
  const bool zIn = Inside(pz, gSimPicZMin, gSimPicZMax);
  auto mark = [](int16_t view, int32_t x, int32_t y) {
    if (DrawDevice* d = Device(view)) d->SimRectDirect(x - 3, y - 3, x + 3, y + 3, gSimColorMarker);
  };
  if (xIn && yIn) mark(kSimViewYX, px, py);
  if (xIn && zIn) mark(kSimViewZX, px, pz);
  if (zIn && yIn) mark(kSimViewYZ, pz, py);
}

void SimSetPixel(int32_t x, int32_t y, int32_t colour, int16_t view) {
  DrawDevice* d = Device(view);
  if (!d) return;
  Persist p(d);
  d->SimPointDirect(x, y, colour);
}

int32_t SimGetPixel(int32_t x, int32_t y, int16_t view) {
  DrawDevice* d = Device(view);
  return d ? d->SimGetPixel(x, y) : 0;
}

void SimFillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int16_t view) {
  DrawDevice* d = Device(view);
  if (!d) return;
  Persist p(d);
  d->SimRectDirectF(x1, y1, x2, y2, colour);
}

void SimDrawRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t erase, int32_t colour, int16_t view) {
  DrawDevice* d = Device(view);
  if (!d) return;
  // The colour passed in is dropped, and the background is read from the YX view, whichever view
  // is drawn.
  if (erase == 1) colour = SimGetPixel(3, 3, kSimViewYX);
  Persist p(d);
  d->SimRectDirect(x1, y1, x2, y2, colour);
}

void SimDrawToolMarker(int32_t x, int32_t y, int16_t view) {
  if (gRunTestMode == 0) return;
  DrawDevice* d = Device(view);
  if (!d) return;
  // Clears without Persist, so the old marker goes while the trace, which such a run draws through
  // Persist, stays in the persistent image.
  d->SimCls();
  d->SimRectDirect(x - 3, y - 3, x + 3, y + 3, gSimColorMarker);
}

void DrawSimToolFootprint(int32_t x, int32_t y, int16_t view) {
  // A tool thinner than a pixel still leaves a dot, so its path remains visible.
  if (gSimToolRadiusPx == 0) {
    SimSetPixel(x, y, gSimPathColour, view);
    return;
  }
  DrawDevice* d = Device(kSimViewYX);
  if (!d) return;
  Persist p(d);
  d->SimCircleDirectF(x, y, gSimToolRadiusPx, gSimPathColour);
}

// Fills the column between the surface and the tool tip, as wide as the tool: x 50 with radius 4
// covers 46 to 54. Deeper means a larger row, so topRow is the upper end, and the rectangle is cut
// to the picture.
void DrawSimCutZX(int32_t x, int32_t topRow, int32_t toolRow) {
  const int32_t r = gSimToolRadiusPx;
  if (topRow > gSimPicZMax || toolRow < gSimPicZMin) return;
  if (r > 0) {
    if (x - r <= gSimPicXMax && x + r >= gSimPicXMin)
      SimFillRect(std::max<int32_t>(gSimPicXMin, x - r), std::max<int32_t>(gSimPicZMin, topRow),
                  std::min<int32_t>(gSimPicXMax, x + r), std::min<int32_t>(gSimPicZMax, toolRow), gSimPathColour,
                  kSimViewZX);
  } else if (Inside(x, gSimPicXMin, gSimPicXMax)) {
    SimFillRect(x, std::max<int32_t>(gSimPicZMin, topRow), x, std::min<int32_t>(gSimPicZMax, toolRow),
                gSimPathColour, kSimViewZX);
  }
}

// The counterpart of DrawSimCutZX with Z running across: the tool's width is taken on the rows and
// its depth on the columns.
void DrawSimCutYZ(int32_t toolColumn, int32_t y, int32_t topColumn) {
  const int32_t r = gSimToolRadiusPx;
  const int32_t w = gSimPicYZWidth;
  if (toolColumn > w || topColumn < 0) return;
  if (r > 0) {
    if (y - r <= gSimPicYMax && y + r >= gSimPicYMin)
      SimFillRect(std::max(0, toolColumn), std::max<int32_t>(gSimPicYMin, y - r), std::min(w, topColumn),
                  std::min<int32_t>(gSimPicYMax, y + r), gSimPathColour, kSimViewYZ);
  } else if (Inside(y, gSimPicYMin, gSimPicYMax)) {
    SimFillRect(std::max(0, toolColumn), y, std::min(w, topColumn), y, gSimPathColour, kSimViewYZ);
  }
}

// Paints background from the tool's edge to the stock's outer edge, as wide as the tool, and again
// on the other side of the axis because the stock turns. edge1 is the tool side, edge2 the outer
// side.
void EraseLatheStock(int32_t position, int32_t edge1, int32_t edge2, int16_t view) {
  const int32_t r = gSimToolRadiusPx;
  const int32_t a = position - r, b = position + r;
  // Reflects a pixel about the axis: with the axis at 100, edge 80 becomes 120. This reverses the
  // order of two edges, so the mirrored calls pass edge1 first to keep the smaller value in front.
  auto mirror = [](int32_t axis, int32_t value) { return 2 * axis - value; };
  if (view == kSimViewYX && (gLatheFlags & 1) == 0) {
    SimFillRect(a, edge2, b, edge1, gSimBackColor, view);
    SimFillRect(a, mirror(gSimZeroPixelY, edge1), b, mirror(gSimZeroPixelY, edge2), gSimBackColor, view);
  } else if (view == kSimViewYX) {
    SimFillRect(edge2, a, edge1, b, gSimBackColor, view);
    SimFillRect(mirror(gSimZeroPixelX, edge1), a, mirror(gSimZeroPixelX, edge2), b, gSimBackColor, view);
  } else if (view == kSimViewYZ) {
    SimFillRect(edge2, a, edge1, b, gSimBackColor, view);
    SimFillRect(mirror(gSimZeroPixelZ, edge1), a, mirror(gSimZeroPixelZ, edge2), b, gSimBackColor, view);
  } else if (view == kSimViewZX) {
    SimFillRect(a, edge2, b, edge1, gSimBackColor, view);
    SimFillRect(a, mirror(gSimZeroPixelZ, edge1), b, mirror(gSimZeroPixelZ, edge2), gSimBackColor, view);
  }
}

// The first letter names the vertical axis (top left, or bottom left in YZ),
// the second the horizontal one, 10 pixels in from the far corner.
void DrawSimAxisLetters() {
  auto letters = [](int16_t view, const char* first, bool firstAtBottom, const char* second, bool secondAtBottom) {
    DrawDevice* d = Device(view);
    if (!d) return;
    // The letters belong to the background and stay in the persistent image in every run mode.
    Background p(d);
    int32_t w = 0, h = 0;
    d->SimScaleSize(w, h);
    d->SimPrint(2, firstAtBottom ? h - 10 : 0, first, kSimPalette15);
    d->SimPrint(w - 10, secondAtBottom ? h - 10 : 0, second, kSimPalette15);
  };
  letters(kSimViewYX, "Y", false, "X", true);
  letters(kSimViewZX, "Z", false, "X", true);
  letters(kSimViewYZ, "Z", true, "Y", false);
}

// A zero line outside the picture is left out. Since two views share an axis, each zero is drawn
// in both; the zero pixels must have been set by SetupSimPictures first.
void DrawSimZeroLines(int32_t colour) {
  auto line = [colour](int16_t view, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    DrawDevice* d = Device(view);
    if (!d) return;
    Background p(d);
    d->SimRectDirectF(x1, y1, x2, y2, colour);
  };
  if (Inside(gSimZeroPixelX, gSimPicXMin, gSimPicXMax)) {
    line(kSimViewYX, gSimZeroPixelX, gSimPicYMin, gSimZeroPixelX, gSimPicYMax);
    line(kSimViewZX, gSimZeroPixelX, gSimPicZMin, gSimZeroPixelX, gSimPicZMax);
  }
  if (Inside(gSimZeroPixelY, gSimPicYMin, gSimPicYMax)) {
    line(kSimViewYX, gSimPicXMin, gSimZeroPixelY, gSimPicXMax, gSimZeroPixelY);
    line(kSimViewYZ, gSimPicZMin, gSimZeroPixelY, gSimPicZMax, gSimZeroPixelY);
  }
  if (Inside(gSimZeroPixelZ, gSimPicZMin, gSimPicZMax)) {
    line(kSimViewZX, gSimPicXMin, gSimZeroPixelZ, gSimPicXMax, gSimZeroPixelZ);
    // Z runs across in the YZ view, so its zero is an upright line there and a level one in ZX.
    line(kSimViewYZ, gSimZeroPixelZ, gSimPicYMin, gSimZeroPixelZ, gSimPicYMax);
  }
}

// The simulated zero-point shift: zero lines moved in the three views, the
// tool markers kept, and the "G54" line of an export.
#include "sim/zero_shift.h"

#include <string>

#include "core/mode_state.h"
#include "drawing/mainwindow/state.h"
#include "drawing/state.h"
#include "machine/settings_names.h"
#include "sim/din_output.h"
#include "sim/displays.h"
#include "sim/moves.h"
#include "sim/state.h"
#include "sim/views.h"

namespace {

void ToolMarkers(int16_t x, int16_t y, int16_t z) {
  SimDrawRect(x - 3, y - 3, x + 3, y + 3, 1, 2, kSimViewYX);
  SimDrawRect(x - 3, z - 3, x + 3, z + 3, 1, 2, kSimViewZX);
  SimDrawRect(z - 3, y - 3, z + 3, y + 3, 1, 2, kSimViewYZ);
}

// Only the shift is scaled and rounded, with halves to even, then added to the old pixel. For
// example, pixel 200, delta 1000, scale 0.05 and sign -1 give 150.
int16_t Px(int16_t pixel, int32_t delta, float scale, int sign) {
  return static_cast<int16_t>(pixel + sign * SimRound(static_cast<float>(delta) * scale));
}

// Both ends of the travel, 0 and the limit itself, still count as inside.
bool OutsideTravel(int32_t v, size_t axis) { return v < 0 || v > gTableTravel[axis]; }

}  // namespace

// err is written only on failure, so the caller must clear it beforehand.
void SimSetZeroPoint(int16_t takeCurrent, int32_t x, int32_t y, int32_t z, int16_t& err) {
  const int16_t tx = gSimToolPxX, ty = gSimToolPxY, tz = gSimToolPxZ;
  ToolMarkers(tx, ty, tz);
  // The old lines must be painted over while the zero pixels still hold their old place.
  DrawSimZeroLines(gSimBackColor);
  if (takeCurrent != 0) {
    // Pixels come before the zeros: each delta needs the old zero and would be 0 after the
    // assignment.
    gSimZeroPixelX = Px(gSimZeroPixelX, gSimPosX - gSimZeroX, gSimScaleXY, 1);
    gSimZeroPixelY = Px(gSimZeroPixelY, gSimPosY - gSimZeroY, gSimScaleXY, -1);
    gSimZeroPixelZ = Px(gSimZeroPixelZ, gSimPosZ - gSimZeroZ, gSimScaleZ, 1);
    gSimZeroX = gSimCurrentZeroX = gSimPosX;
    gSimZeroY = gSimCurrentZeroY = gSimPosY;
    gSimZeroZ = gSimCurrentZeroZ = gSimPosZ;
  } else {
    const int32_t nx = gSimZeroX + x;
    if (OutsideTravel(nx, 0)) {
      err = 20;
      return;
    }
    gSimZeroPixelX = Px(gSimZeroPixelX, nx - gSimZeroX, gSimScaleXY, 1);
    gSimZeroX = nx;
    const int32_t ny = gSimZeroY + y;
    if (OutsideTravel(ny, 1)) {
      err = 21;
      return;
    }
    gSimZeroPixelY = Px(gSimZeroPixelY, ny - gSimZeroY, gSimScaleXY, -1);
    gSimZeroY = ny;
    const int32_t nz = gSimZeroZ + z;
    // Lowering the safe height by z keeps its sum with gSimZeroZ unchanged once the zero has
    // moved.
    if (gMainWindowMode != 2) gSimSafeZ -= z;
    if (OutsideTravel(nz, 2)) {
      err = 22;
      return;
    }
    gSimZeroPixelZ = Px(gSimZeroPixelZ, nz - gSimZeroZ, gSimScaleZ, 1);
    gSimZeroZ = nz;
    if (SimDinActive()) {
      std::string words;
      if (gLatheMode != 0 && gMachineIsLathe != 0) {
        // On a lathe table x goes out as Z, and z as X, negated and doubled: z = 150 gives X -300.
        // A y shift has no word here.
        if (x != 0) words += SimDinWord("Z", x);
        if (z != 0) words += SimDinWord("X", -z * 2.0);
      } else {
        if (x != 0) words += SimDinWord("X", x);
        if (y != 0) words += SimDinWord("Y", y);
        if (z != 0) words += SimDinWord("Z", -static_cast<double>(z));
      }
      // A shift that yields no word writes no line.
      if (!words.empty()) WriteSimDinLine("G54" + words);
    }
  }
  DrawSimZeroLines(kSimPalette15);
  DrawSimAxisLetters();
  ToolMarkers(tx, ty, tz);
  UpdateSimPositionDisplay();
  SimTrace("zero " + std::to_string(gSimZeroX) + "," + std::to_string(gSimZeroY) + "," + std::to_string(gSimZeroZ));
}

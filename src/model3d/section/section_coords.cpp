// Typed coordinates of the section window.
#include "model3d/section/section_coords.h"

#include "core/geometry/angles.h"
#include "core/services/status_bar.h"
#include "core/text/number_format.h"
#include "core/text/number_text.h"
#include "model3d/section/section_state.h"
#include "platform/c_numbers.h"

namespace {

// Turns the text typed in a coordinate box into a point in 1/100 mm and picks the box that a mode
// key opens next. The typed pair is split first and then evaluated by kind: Cartesian parts are
// scaled by 100, polar parts go through the polar conversion. The relative origin is added last.
double Value(const std::string& text) { return CNumber(text); }

}  // namespace

bool SurfSchnittTypedPoint(int16_t box, const std::string& typed, const std::string& current, int32_t& x,
                           int32_t& y) {
  std::string a, b;
  if (!ParseCoordinatePairInput(a, b, typed, current)) return false;
  if (a.empty() && b.empty()) return true;
  const bool relative = box == 1 || box == 3;
  int32_t nx = x, ny = y;
  if (box < 2) {
    // In box 1, "12.5" with an empty second part gives nx = 1250 plus the relative origin's x,
    // while ny keeps the caller's y with no origin added.
    if (!a.empty()) nx = SaturateToInt32(RoundHalfEven(Value(a) * 100.0));
    if (!b.empty()) ny = SaturateToInt32(RoundHalfEven(Value(b) * 100.0));
  } else {
    ConvertPolarToCartesian(static_cast<float>(Value(a)), b.empty() ? 0.0f : static_cast<float>(Value(b)), nx, ny);
  }
  if (relative) {
    if (!a.empty() || box >= 2) nx += gSurfSchnittRelOriginX;
    if (!b.empty() || box >= 2) ny += gSurfSchnittRelOriginY;
  }
  x = nx;
  y = ny;
  return true;
}

int16_t SurfSchnittCartesianTarget(int16_t from) {
  if (from == 0) return IsCoordinateModeAllowed(1) != 0 ? 1 : -1;
  if (IsCoordinateModeAllowed(0) != 0) return 0;
  // The fallback to box 1 needs from < 0; from box 1, 2 or 3 the result is -1 when box 0 is not
  // allowed.
  if (from < 0 && IsCoordinateModeAllowed(1) != 0) return 1;
  return -1;
}

int16_t SurfSchnittPolarTarget(int16_t from) {
  if (from == 3) return IsCoordinateModeAllowed(2) != 0 ? 2 : -1;
  if (IsCoordinateModeAllowed(3) != 0) return 3;
  if (from < 0 && IsCoordinateModeAllowed(2) != 0) return 2;
  return -1;
}

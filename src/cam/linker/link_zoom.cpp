// Zoom to the linked technologies.
#include "cam/linker/link_zoom.h"

#include <algorithm>
#include <cmath>

#include "cam/linker/link_element_painter.h"
#include "cam/ports.h"
#include "core/drawing_state.h"
#include "core/geometry/drawing_limits.h"
#include "core/techno_state.h"

namespace {

// The largest scale, in pixels per 1/100 mm, is 640000 over the table height.
constexpr float kMaxZoomPixels = 640000.0f;

// Halves go to the even neighbour in the default rounding mode, so 2.5 becomes 2 and 3.5 becomes
// 4.
int32_t Rounded(float v) { return static_cast<int32_t>(std::nearbyint(v)); }

}  // namespace

void ZoomToLinkedTechnologies(int16_t& error) {
  error = 0;
  int16_t layers = 0;
  for (int16_t i = 1; i < gTechnoCount && static_cast<size_t>(i) < gTechnoTable.size(); ++i) {
    const TechnoRecord& t = gTechnoTable[static_cast<size_t>(i)];
    if (t.slotState != kSlotInUse || t.layer < 1 || t.layer > 9) continue;
    // Layer n occupies bit n - 1: layer 1 sets 1 and layer 9 sets 256.
    if ((gLayerFlags[static_cast<size_t>(t.layer)] & 1) != 0) layers = static_cast<int16_t>(layers | (1 << (t.layer - 1)));
  }
  // Has to be tested before the fixed bits are added below, since the mask is never 0 afterwards.
  // The view stays as it was and error is 0.
  if (layers == 0) return;
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  ComputeDrawingLimits(x0, y0, x1, y1, static_cast<int16_t>(layers | 0x3400), error);
  if (error != 0) return;
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  const int32_t w = x1 - x0, h = y1 - y0;
  // Both extents are divisors of the scale, so a drawing without width or height leaves the view
  // alone.
  if (w == 0 || h == 0) return;
  LinkHost& host = LinkView();
  const LinkViewState v = host.ViewState();
  const int32_t m = std::max(v.frameWidthPx, v.enclosingInnerWidthPx - v.frameBorderPx - 1);
  // The tighter direction decides: 500 px over a height of 5000 gives 0.1 and 800 px over a width
  // of 4000 gives 0.2, so 0.1 is used.
  float s = std::min(static_cast<float>(v.frameHeightPx) / static_cast<float>(h),
                     static_cast<float>(m) / static_cast<float>(w));
  int32_t width = 0, height = 0, xMin = 0, yMin = 0;
  // Zooms in only; a drawing that needs the full view scale or less gets the whole work area.
  if (s > v.fullViewScale) {
    if (v.workAreaHeight > 0) s = std::min(s, kMaxZoomPixels / v.workAreaHeight);
    width = Rounded(std::min(v.workAreaWidth, static_cast<float>(m) / s));
    height = Rounded(std::min(v.workAreaHeight, static_cast<float>(v.frameHeightPx) / s));
    // Splits the spare width evenly: a view of 1000 around a drawing 600 wide starting at 300
    // begins at 100, with 200 left on each side.
    const int32_t cx = x0 - static_cast<int32_t>(std::floor((width - w) / 2.0));
    const int32_t cy = y0 - static_cast<int32_t>(std::floor((height - h) / 2.0));
    // The view is first pulled back from the far edge, then from the near one, so the near edge
    // wins if both apply.
    const int32_t right = std::min(Rounded(v.workAreaWidth) - v.drawingZeroX, cx + width);
    xMin = std::max(-v.drawingZeroX, std::min(cx, right - width));
    const int32_t top = std::min(Rounded(v.workAreaHeight) - v.drawingZeroY, cy + height);
    yMin = std::max(-v.drawingZeroY, std::min(cy, top - height));
  } else {
    s = v.fullViewScale;
    width = Rounded(v.workAreaWidth);
    height = Rounded(v.workAreaHeight);
    xMin = -v.drawingZeroX;
    yMin = -v.drawingZeroY;
  }
  const int32_t frameWidth = std::min(m, Rounded(static_cast<float>(width) * s));
  gViewXMin = xMin;
  gViewXMax = xMin + width;
  gViewYMin = yMin;
  gViewYMax = yMin + height;
  host.ApplyLinkView(frameWidth, v.frameHeightPx, xMin, xMin + width, yMin, yMin + height, s);
  RedrawLinkView();
}

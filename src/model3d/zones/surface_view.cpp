// The surface 3D view's logic.
#include "model3d/zones/surface_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/services/held_inputs.h"
#include "core/drawing_state.h"
#include "core/geometry/mesh_matrix.h"
#include "core/stores/store_state.h"
#include "core/stores/store_walk.h"
#include "files/state.h"
#include "model3d/zones/surface_projection.h"
#include "platform/c_numbers.h"

namespace {

// Drives the surface 3D view: ribbon buttons, auto-repeat, keys, label texts, the wireframe trace,
// the axis cross and the grid resolution. A press arms the timer in MouseDown, Tick then repeats
// the step, and Click does a single step only if no repeat took place. Changes go into the shared
// view state and show after a window redraw, while TraceWireframe relies on pixel positions and
// clip flags already projected into the grid.
int16_t Turn(int16_t a, int step) { return static_cast<int16_t>(((a + step) % 360 + 360) % 360); }

std::string PlainNumber(double v) { return CGeneralText(v, 15); }

}  // namespace

bool SurfaceGridPresent() { return gSurfaceSectionLinesLast >= 0; }

void SurfaceViewControl::Reset() {
  timer_.Stop();
  held_ = -1;
  repeated_ = 0;
}

void SurfaceViewControl::Zoom(double z) {
  gSurfaceViewZoom = {z, z, z};
}

bool SurfaceViewControl::ApplyButton(int index) {
  const int step = gSurfaceViewStep;
  auto& a = gSurfaceViewAngles;
  const double z = gSurfaceViewZoom[0];
  switch (index) {
    // Turn keeps angles in 0 to 359: from 0 with step 5, -5 % 360 stays -5, and adding 360 gives
    // 355.
    case 0: a[0] = Turn(a[0], -step); return true;
    case 1: a[0] = Turn(a[0], step); return true;
    case 2: a[1] = Turn(a[1], step); return true;
    case 3: a[1] = Turn(a[1], -step); return true;
    case 4: a[2] = Turn(a[2], step); return true;
    case 5: a[2] = Turn(a[2], -step); return true;
    case 6:
      // Rounding to one decimal stops binary errors from piling up over many steps, so zooming
      // back from 1.1 lands exactly on 1 and the comparisons with 1 hold.
      Zoom(std::min(10.0, std::floor((z + 0.1) * 10 + 0.5) / 10));
      if (gSurfaceViewZoom[0] > 1) window_.SetScrollEnabled(true);
      return true;
    case 7:
      Zoom(std::max(0.1, std::floor((z - 0.1) * 10 + 0.5) / 10));
      if (gSurfaceViewZoom[0] <= 1) {
        window_.SetScrollEnabled(false);
        window_.CentreScrollBars();
      }
      return true;
    case 8: a[0] = 0; return true;
    case 9: a[1] = 0; return true;
    case 10: a[2] = 0; return true;
    case 11:
      Zoom(1);
      window_.SetScrollEnabled(false);
      window_.CentreScrollBars();
      return true;
    default: return false;
  }
}

// Changes nothing in the view yet; clearing repeated_ first, even for buttons without repeat, lets
// the following Click act.
void SurfaceViewControl::MouseDown(int index) {
  repeated_ = 0;
  if (index < 0 || index > 7 || !SurfaceGridPresent()) return;
  held_ = index;
  timer_.Start(kRepeatFirstMs);
}

void SurfaceViewControl::MouseUp() {
  timer_.Stop();
  held_ = -1;
}

void SurfaceViewControl::Tick() {
  if (held_ < 0) return timer_.Stop();
  // Let go where the window did not see it: ends as at the release.
  if (!ButtonStillHeldOnDevice(PressHeldState::kSurfaceViewRibbon)) return MouseUp();
  ApplyButton(held_);
  if (!SurfaceGridPresent()) return;
  // Set before the redraw so that a press or Reset handled during it can clear the flag, and the
  // timer is then not started again. It also keeps the Click after a repeat from adding one more
  // step.
  repeated_ = -1;
  timer_.Stop();
  window_.Redraw();
  if (repeated_ == -1 && held_ >= 0) timer_.Start(kRepeatNextMs);
}

void SurfaceViewControl::Click(int index, bool value) {
  const bool grid = SurfaceGridPresent();
  // The section switch stays down, so it handles both values and returns before ReleaseButton.
  if (index == 12) {
    gSurfaceViewShowSections = value ? int16_t{-1} : int16_t{0};
    if (grid) window_.Redraw();
    return;
  }
  if (value) {
    if (index >= 0 && index <= 7) {
      if (grid && repeated_ == 0 && ApplyButton(index)) window_.Redraw();
    } else if (index >= 8 && index <= 11) {
      if (grid && ApplyButton(index)) window_.Redraw();
    } else if (index == 13) {
      window_.SetBackgroundBlack(!window_.BackgroundBlack());
      if (grid) window_.Redraw();
    } else if (index == 14) {
      window_.ShowGrid3D();
    }
  }
  window_.ReleaseButton(index);
}

// True means the key belongs to this view, even if the background already has that colour and
// nothing is redrawn.
bool SurfaceViewControl::KeyPress(char key) {
  const bool black = key == 'S' || key == 's';
  const bool white = key == 'W' || key == 'w';
  if (!black && !white) return false;
  if (window_.BackgroundBlack() != black) {
    window_.SetBackgroundBlack(black);
    if (SurfaceGridPresent()) window_.Redraw();
  }
  return true;
}

std::array<std::string, 4> SurfaceViewLabelTexts() {
  // The first angle is shown with its sense reversed: 345 reads 15, and the outer % 360 makes 0
  // read 0 instead of 360.
  return {PlainNumber((360 - gSurfaceViewAngles[0]) % 360), PlainNumber(gSurfaceViewAngles[1]),
          PlainNumber(gSurfaceViewAngles[2]), PlainNumber(gSurfaceViewZoom[0] * 100)};
}

void TraceWireframe(const std::vector<SurfaceGridLineRecord>& lines, int32_t last, WireframeSink& sink) {
  const int32_t points = static_cast<int32_t>(gSurfaceGrid.size());
  last = std::min<int32_t>(last, static_cast<int32_t>(lines.size()) - 1);
  int32_t previous = -1;
  for (int32_t i = 0; i <= last; ++i) {
    const SurfaceGridLineRecord& l = lines[static_cast<size_t>(i)];
    if (l.first < 0 || l.second < 0 || l.first >= points || l.second >= points) continue;
    const SurfaceGridPointRecord& a = gSurfaceGrid[static_cast<size_t>(l.first)];
    const SurfaceGridPointRecord& b = gSurfaceGrid[static_cast<size_t>(l.second)];
    // Both ends lie beyond the same side, so the line cannot cross the picture.
    if ((a.clip & b.clip) != 0) continue;
    // Connected lines continue without a new MoveTo. previous changes only for drawn lines, so a
    // skipped line breaks the chain and the next one moves first.
    if (l.first != previous) sink.MoveTo(a.px, a.py);
    sink.LineTo(b.px, b.py);
    previous = l.second;
  }
}

SurfaceAxisCross ComputeSurfaceAxisCross(const std::array<int16_t, 3>& angles) {
  const double panX = gSurfaceViewPanX, panY = gSurfaceViewPanY;
  // ProjectViewPoint adds the global pan, which must not shift the cross; it is put back after the
  // loop.
  gSurfaceViewPanX = gSurfaceViewPanY = 0;
  // Cancels the view scale inside the matrix, so the axes stay 15 picture units long at any scale
  // or zoom.
  const double unit = gSurfaceViewScale != 0 ? 1 / gSurfaceViewScale : 1;
  Matrix4x4 m;
  BuildSurfaceViewMatrix(Vector3D{}, {unit, unit, unit}, angles, m);
  static constexpr double kEnds[4][3] = {{0, 0, 0}, {15, 0, 0}, {0, 15, 0}, {0, 0, 15}};
  SurfaceAxisCross cross;
  int nearest = 0;
  double nearestDepth = 0;
  for (int i = 0; i < 4; ++i) {
    Vector3D q;
    TransformPoint3D(Vector3D{kEnds[i][0], kEnds[i][1], kEnds[i][2]}, q, m);
    // Smaller y is nearer to the viewer; the origin has depth 0 and never qualifies.
    if (q.y < 0 && q.y < nearestDepth) {
      nearest = i;
      nearestDepth = q.y;
    }
    int32_t px = 0, py = 0;
    ProjectViewPoint(q, px, py);
    // Moves the origin from the picture centre to 18 units from the left and about 18 above the
    // bottom: height 233 has centre 116, giving 116 + 116 - 18 = 214.
    cross.px[static_cast<size_t>(i)] = px - gSurfaceViewCentreX + 18;
    cross.py[static_cast<size_t>(i)] = py + gSurfaceViewCentreY - 18;
  }
  gSurfaceViewPanX = panX;
  gSurfaceViewPanY = panY;
  // The axis nearest to the viewer comes last in the order; without one, or with the third, it
  // stays 1, 2, 3.
  cross.order = nearest == 1 ? std::array<int, 3>{2, 3, 1} : nearest == 2 ? std::array<int, 3>{1, 3, 2}
                                                                           : std::array<int, 3>{1, 2, 3};
  return cross;
}

int16_t Grid3DResolutionOfEntry(double millimetres) {
  const double r = std::floor(millimetres * 100 + 0.5);
  // Clamping before the cast keeps the value within 16 bits: 2.5 mm gives 250, 0 gives 1, 400 mm
  // gives 32000.
  return static_cast<int16_t>(std::clamp(r, 1.0, 32000.0));
}

// Updates the view setting, the current zone's copy and the first present element in the store
// that matches its type, layer and zone id.
void StoreZoneGridResolution(int16_t r) {
  gSurfaceGridResolution = r;
  gCurrentZoneElement.word112 = r;
  const ElementRecord zone = gCurrentZoneElement;
  if (gElementCount <= 1) return;
  WalkPagedRecords(gElementStore, 1, gElementCount - 1, [&](ElementRecord& e, int32_t) {
    if (e.deleted != kElementPresent || e.type != zone.type || e.layer != zone.layer || e.zoneId != zone.zoneId)
      return WalkStep::kNext;
    // An equal value ends the walk without marking the drawing as modified.
    if (e.word112 == r) return WalkStep::kStop;
    e.word112 = r;
    gDrawingModified = -1;
    return WalkStep::kChangedStop;
  });
}

void TakeZoneGridResolution() {
  // A zone with 0 or less stored leaves the resolution used so far in force.
  if (gCurrentZoneElement.word112 > 0) gSurfaceGridResolution = gCurrentZoneElement.word112;
}

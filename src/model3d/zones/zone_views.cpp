// Opening zone views from a pick.
#include "model3d/zones/zone_views.h"

#include <algorithm>

#include "core/drawing_state.h"
#include "core/stores/store_state.h"
#include "core/stores/store_walk.h"
#include "drawing/commands/state.h"
#include "drawing/mainwindow/state.h"
#include "files/state.h"
#include "model3d/stl/zone_to_stl.h"
#include "model3d/zones/surface_projection.h"
#include "model3d/zones/surface_state.h"
#include "model3d/zones/surface_windows.h"

namespace {

void PlaceAndShowSurfSchnitt() {
  SurfaceWindows& w = SurfaceWindowsInForce();
  const WindowPlace main = w.MainWindowPlace();
  WindowPlace place;
  place.left = main.left + main.width / 4;
  place.top = main.top + main.height / 4;
  place.width = kSurfSchnittWidth;
  place.height = kSurfSchnittHeight;
  gSurfSchnittOpen = -1;
  w.ShowSurfSchnitt(place);
}

// Closes the 3D view window that is open, if any.
void CloseOpen3DView() {
  SurfaceWindows& w = SurfaceWindowsInForce();
  if (gOpen3DView == 1) w.UnloadSurfaceView();
  else if (gOpen3DView == 2) w.UnloadOpenGLView();
}

}  // namespace

void OpenSurfSchnittForSection(const ElementRecord& section) {
  SurfaceWindowsInForce().SetMainWindowEnabled(false);
  InitSurfaceViewState();
  gZoneSectionLast = -1;
  gZoneSections.clear();
  gZoneSections.reserve(11);
  const int32_t zoneId = section.zoneId;
  gSurfSchnittSection = section.zoneSection;
  if (gElementCount > 1) {
    WalkPagedRecords(gElementStore, 1, gElementCount - 1, [&](ElementRecord& r, int32_t i) {
      if (r.deleted != kElementPresent || r.zoneId != zoneId) return WalkStep::kNext;
      if (r.type == kElZoneRectangle) gCurrentZoneElement = r;
      else if (r.type == kElZoneSection) gZoneSections.push_back({i, r.zoneSection, r.y1, 0});
      return WalkStep::kNext;
    });
  }
  std::stable_sort(gZoneSections.begin(), gZoneSections.end(),
                   [](const ZoneSectionRecord& a, const ZoneSectionRecord& b) { return a.position < b.position; });
  gZoneSectionLast = static_cast<int32_t>(gZoneSections.size()) - 1;
  gZoneSectionIndex = 0;
  for (int32_t k = 0; k <= gZoneSectionLast; ++k) {
    if (gZoneSections[static_cast<size_t>(k)].sectionIndex == gSurfSchnittSection) {
      gZoneSectionIndex = k;
      break;
    }
  }
  gZoneSectionShown = gZoneSectionIndex;
  PlaceAndShowSurfSchnitt();
}

void OpenSurfSchnittForCircleZone(const ElementRecord& zone, int32_t index) {
  SurfaceWindowsInForce().SetMainWindowEnabled(false);
  InitSurfaceViewState();
  gCurrentZoneElement = zone;
  gSurfSchnittSection = zone.zoneSection;
  gZoneSections.assign(1, ZoneSectionRecord{index, zone.zoneSection, zone.y1, 0});
  gZoneSectionLast = 0;
  gZoneSectionIndex = gZoneSectionShown = 0;
  PlaceAndShowSurfSchnitt();
}

void ShowPlasticZone3DView(int32_t index) {
  if (index < 1 || index >= gElementCount) return;
  ElementRecord picked;
  WalkPagedRecords(gElementStore, index, index, [&](ElementRecord& r, int32_t) {
    picked = r;
    return WalkStep::kStop;
  });
  if (picked.type == kElZoneRectangle || picked.type == kElZoneSection) {
    const int32_t zoneId = picked.zoneId;
    gZoneSectionLast = -1;
    WalkPagedRecords(gElementStore, 1, gElementCount - 1, [&](ElementRecord& r, int32_t) {
      if (r.deleted != kElementPresent || r.zoneId != zoneId) return WalkStep::kNext;
      if (r.type == kElZoneRectangle) gCurrentZoneElement = r;
      else if (r.type == kElZoneSection) ++gZoneSectionLast;
      return WalkStep::kNext;
    });
  } else {
    gCurrentZoneElement = picked;
    if (picked.type != kElZoneStl) gZoneSectionLast = 0;
  }
  SurfaceWindows& w = SurfaceWindowsInForce();
  if (gCurrentZoneElement.type == kElZoneStl) {
    CloseOpen3DView();
    w.ShowOpenGLView();
    return;
  }
  InitSurfaceViewState();
  CloseOpen3DView();
  w.ShowSurfaceView();
  w.FocusDrawFrame();
}

void SurfaceZoneOperations::OpenSurfSchnittForSection(const ElementRecord& section) {
  ::OpenSurfSchnittForSection(section);
}
void SurfaceZoneOperations::OpenSurfSchnittForCircleZone(const ElementRecord& zone) {
  ::OpenSurfSchnittForCircleZone(zone, gSelectedElement);
}
void SurfaceZoneOperations::ShowPlasticZone3DView(int32_t element) { ::ShowPlasticZone3DView(element); }

void SurfaceZoneOperations::ConvertPlasticZoneToStl(int32_t element) {
  int16_t error = 0;
  ::ConvertPlasticZoneToStl(element, error);
}

// Machining position and section plane of the STL zone.
#include "model3d/stl/stl_position.h"

#include <cmath>

#include "core/geometry/angles.h"
#include "core/services/error_report.h"
#include "core/services/ui_services.h"
#include "core/services/view_hooks.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/state.h"
#include "drawing/display/redraw.h"
#include "files/state.h"
#include "files/stl_file.h"
#include "model3d/stl/stl_mesh.h"
#include "model3d/stl/stl_plane_cut.h"

namespace {

// Scope guard: the destructor brings the normal pointer back on each way out of a function that
// holds one, early returns included.
struct BusyPointer {
  BusyPointer() { View().SetBusyPointer(true); }
  ~BusyPointer() { View().SetBusyPointer(false); }
};

}  // namespace

bool StoreStlMachiningPosition(float angleX, float angleY, float angleZ, float scale) {
  ElementRecord& z = gCurrentZoneElement;
  gStlPositionAngleX = angleX, gStlPositionAngleY = angleY, gStlPositionAngleZ = angleZ;
  // The model is turned by the opposite of the entered angle: an entry of 30 is stored as 330.
  z.stlRotX = WrapDegrees360(360.0f - angleX);
  z.stlRotY = WrapDegrees360(360.0f - angleY);
  z.stlRotZ = WrapDegrees360(360.0f - angleZ);
  z.stlScaleX = z.stlScaleY = z.stlScaleZ = scale;
  StlExtents e;
  ComputeRotatedTriangleExtents(z.triFirst, z.triLast, z.stlRotX, z.stlRotY, z.stlRotZ, scale, scale, scale, e);
  // The size of the turned box times 100, rounded to the nearest integer: 12.346 gives 1234.6,
  // stored as 1235. The cast comes before the subtraction so that it runs in double.
  z.x2 = static_cast<int32_t>(std::floor((static_cast<double>(e.maxX) - e.minX) * 100 + 0.5));
  z.y2 = static_cast<int32_t>(std::floor((static_cast<double>(e.maxY) - e.minY) * 100 + 0.5));
  SetUndoPoint();
  // Tested before any element is flagged, so a full store leaves the old zone in the drawing
  // untouched.
  if (gElementStoreHasRoom == 0) {
    ShowStoreFullMessage();
    return false;
  }
  BusyPointer busy;
  for (int32_t i = 1; i < gElementCount; ++i) {
    ElementRecord* at = SeekElement(i);
    if (at == nullptr) return false;
    ElementRecord& r = *at;
    // Imported STL zones all carry zone id 0: the triangle range tells this
    // zone from the others.
    if (r.deleted != kElementPresent || r.type != z.type || r.zoneId != z.zoneId || r.triFirst != z.triFirst ||
        r.triLast != z.triLast)
      continue;
    r.deleted = kElementDeletedUndoable;
    ++gDeletedElementCount;
    // Marked while the block of r is the one last sought, before the append works on the store.
    gElementStore.MarkCurrentBlockChanged();
    // Taken before the append, which puts the new element at this index and raises the count.
    const int32_t index = gElementCount;
    if (!AppendElement(z)) {
      RollBackToUndoPoint();
      return false;
    }
    gSelectedElement = index;
    // Undo brings the old zone back and removes the new one.
    gUndoKind = kUndoDeletedAndAppended;
    RedrawDrawing();
    // The loop has to stop here. The appended copy has the same type, zone id and triangle range
    // and now lies within gElementCount, so going on would reach it as another match.
    break;
  }
  return true;
}

void PositionStlSectionModel(int16_t& error) {
  const MeshExtentsRecord e = PositionStlWorkingCopy(gStlPositionAngleX, gStlPositionAngleY, gStlPositionAngleZ, error);
  gStlCutZMax = e.zMax;
  gStlCutZMin = e.zMin;
}

bool CutStlSectionAtDistance(double distance) {
  BusyPointer busy;
  int16_t error = 0;
  PositionStlSectionModel(error);
  // The distance counts downward in mm from the top at 0, heights in hundredths: 12.5 becomes
  // -1250.
  const float h = static_cast<float>(-(distance * 100));
  bool cut = false;
  // Both limits belong to the model, so a plane exactly at the top or the foot is cut. The pointer
  // is set back early so that the message box appears without the busy pointer; the guard repeats
  // this on return.
  if (h > gStlCutZMax || h < gStlCutZMin) {
    View().SetBusyPointer(false);
    ShowMessageBox(LoadResText(texts::kHeightOutside), kMbIconStop, FormatResText1(texts::kNoticeTitle, kProductName));
  } else {
    SetUndoPoint();
    int32_t count = 0;
    CutStlMeshAtPlane(error, h, count);
    cut = true;
  }
  PaintElementsFromIndex();
  return cut;
}

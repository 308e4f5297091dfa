// Sections from the OpenGL model view.
#include "model3d/glview/view_sections.h"

#include <cmath>

#include "core/services/view_hooks.h"
#include "drawing/display/redraw.h"
#include "files/state.h"
#include "model3d/stl/stl_plane_cut.h"
#include "model3d/stl/stl_position.h"

ViewSectionResult PrepareViewSectionCopy(float viewAngleX, float viewAngleY, float viewAngleZ) {
  // The zone takes its uniform scale before the working copy is made, so that
  // the copy, the stored position and the section dialog's fresh copy are one
  // model.
  const bool stored =
      StoreStlMachiningPosition(viewAngleX, viewAngleY, viewAngleZ, gCurrentZoneElement.stlScaleX);
  // The copy follows the angles just stored (gStlPositionAngleX..Z).
  int16_t error = 0;
  PositionStlSectionModel(error);
  return stored ? ViewSectionResult::Done : ViewSectionResult::StoreFull;
}

std::array<float, 3> PredefinedSectionHeights(float zMin, float zMax) {
  const float height = std::fabs(zMin) - zMax;
  return {zMin + height / 10, zMin / 2, zMax - height / 10};
}

ViewSectionResult RunPredefinedViewSection(float viewAngleX, float viewAngleY, float viewAngleZ) {
  View().SetBusyPointer(true);
  const ViewSectionResult result = PrepareViewSectionCopy(viewAngleX, viewAngleY, viewAngleZ);
  int32_t count = 0;
  for (const float z : PredefinedSectionHeights(gStlCutZMin, gStlCutZMax)) {
    int16_t error = 0;
    CutStlMeshAtPlane(error, z, count);
  }
  PaintElementsFromIndex();
  View().SetBusyPointer(false);
  return result;
}

// The surface model's globals back to their start values.
#include "model3d/state.h"

#include "model3d/section/commands/section_commands.h"
#include "model3d/section/section_state.h"
#include "model3d/sections/model_sections.h"
#include "model3d/sections/section_commands.h"
#include "model3d/stl/machining/height_grid.h"
#include "model3d/stl/machining/turn_path.h"
#include "model3d/stl/stl_mesh.h"
#include "model3d/stl/stl_position.h"
#include "model3d/zones/surface_import.h"
#include "model3d/zones/surface_state.h"

void ResetModel3dState() {
  ResetSurfSchnittState();
  ResetSurfaceState();
  gTrimElement1 = gTrimElement2 = 0;
  gMovePointKind = 0;
  // A minimum above its maximum is an empty range; the first value taken in by min and max
  // replaces both ends.
  gModelLimitMinX = gModelLimitMinY = 2000000000;
  gModelLimitMaxX = gModelLimitMaxY = -2000000000;
  gSectionCutMinX = 2000000000;
  gSectionCutMaxX = -2000000000;
  gSectionRangeMinY = gSectionRangeMaxY = 0;
  // One zero entry stays although the count is 0, so index 0 exists.
  gModelSectionList.assign(1, 0);
  gModelSectionCount = 0;
  gInterpolationLayerOptions = LayerOptions{};
  gInterpolationReversed = 0;
  // -1 is what ShowNewSection gives for Abbrechen; 0 would be a real list entry.
  gSectionDialogChoice = -1;
  gStlHeightGrid.clear();
  gUAxisScale = 1.0f;
  gUAxisMode = 0;
  gZarnSpeedValue = 0;
  gStlWorkFirst = 0;
  // First 0 with last -1 is an empty range: a loop from first to last makes no turn.
  gStlWorkLast = -1;
  gStlPositionAngleX = gStlPositionAngleY = gStlPositionAngleZ = 0;
  gStlCutZMax = gStlCutZMin = 0;
  gSurfacePointCount = 0;
}

// The 3D views' globals back to their start values.
#include "view3d/state.h"

#include "view3d/perspective_projection.h"
#include "view3d/toolpath_model.h"

// Empties the model first, then writes the view globals that ClearView3DModel and InitView3D leave
// alone: box, scale, show flags, step state and perspective values. They repeat the initialisers
// in the two headers.
void ResetView3dState() {
  ClearView3DModel();
  InitView3D();
  gV3MinX = gV3MaxX = gV3MinY = gV3MaxY = gV3MinZ = gV3MaxZ = 0;
  gV3Extent = 0;
  gV3Scale = 1;
  gV3CentreX = gV3CentreY = 0;
  gV3ShowFlags = 15;
  gV3Buffer = 0;
  gV3StepMode = 0;
  gV3StepPos = 0;
  gV3StepForward = -1;
  gSimWaitReply = 0;
  gPerspViewKind = 0;
  gPerspXAxisDx = 1;
  gPerspXAxisDrop = 0;
  gPerspYAxisDx = gPerspYAxisRise = 0.354f;
  gPerspZoom = gPerspBaseScale = 1;
  gPerspLift = 0;
  gPerspClipLeft = gPerspClipRight = gPerspClipTop = gPerspClipBottom = 0;
}

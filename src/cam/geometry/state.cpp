// Reset of the geometry state.
#include "cam/geometry/state.h"

// Puts the shared geometry globals back to their start values: full-circle angle, 12 copies, no
// cuts, empty contour buffer.
void ResetGeometryState() {
  gCadPropsOptions = CadPropsOptions{};
  gPartCounter = 0;
  gOuterKonturNo = 0;
  gContourBuffer.clear();
  gContourBufferCount = 0;
  gSymbolRecordCount = 0;
  gRotateAngle = 36000;
  gRotateCopyCount = 12;
  gCutPoint1X = gCutPoint1Y = gCutPoint2X = gCutPoint2Y = 0;
  gSingleCutFlag = gDoubleCutFlag = 0;
}

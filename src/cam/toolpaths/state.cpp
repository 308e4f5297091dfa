// The start-up values of the tool-path state.
#include "cam/toolpaths/state.h"
#include "cam/toolpaths/stamp.h"

void ResetToolpathState() {
  gThinningParams = ThinningSettings{};
  gTraceCaptureRadius = 0.02f;
  gPocketKind = -1;
  gPocketAngle = 0;
  gPocketOverlapPercent = 50;
  gBahnKorrToolRadius = 0;
  gBahnKorrSide = -1;
  gFilletRadius = 300;
  gChamferLength = 300;
  gResultStartsWithCircle = 0;
  gCurrentPosX = 0;
  gCurrentPosY = 0;
  gContourResultFile.clear();
  // The stamp's frame, fill direction and crossing store.
  gStampXMin = gStampXMax = gStampYMin = gStampYMax = 0;
  gStampFillAlongX = -1;
  CloseCrossingStore();
  gCrossingBlockLimit = 16384;
  gCrossingCount = 1;
}

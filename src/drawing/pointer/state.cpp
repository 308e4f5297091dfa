// Start values of pointer tracking.
#include "drawing/pointer/state.h"

// Returns pointer tracking to its idle start, with zeros for positions and radii but ones for the
// placement scale and extents.
void ResetPointerState() {
  gLastMovePixelX = gLastMovePixelY = 0;
  gPreviewX = gPreviewY = 0;
  gPreviewToggle = 0;
  gTangentCentreX = gTangentCentreY = gTangentRadius = 0;
  gTangentRadiusF = gTangentRadiusSq = 0;
  gPlaceSrcX1 = gPlaceSrcY1 = gPlaceSrcX2 = gPlaceSrcY2 = 0;
  gPlaceDstX1 = gPlaceDstY1 = gPlaceDstX2 = gPlaceDstY2 = 0;
  gPlaceOffsetX = gPlaceOffsetY = 0;
  gPlaceScaleX = gPlaceScaleY = 1;
  gPlaceMaxAbsX = gPlaceMaxAbsY = 1;
  gModelLowerLineY = gModelUpperLineY = 0;
  // Paper sides of 0 make ComputePlotScale return 0, and ShowPlotScale then hides the info panel.
  gPlotPaperWidth = gPlotPaperHeight = 0;
  gSecondAnchorX = gSecondAnchorY = 0;
  gThreadDiameter = 0;
  gArcStartX = gArcStartY = gArcCentreX = gArcCentreY = gArcEndX = gArcEndY = 0;
  gSurfAnchorX = gSurfAnchorY = 0;
  gHoverLineEnd = 0;
  gPickedCornerFirst = gPickedCornerSecond = 0;
}

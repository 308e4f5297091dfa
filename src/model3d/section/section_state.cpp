// The section window's state back to its start values.
#include "core/drawing_state.h"
#include "model3d/section/section_state.h"

// Sets the section window's module state to its start values, with no function active and no view
// computed yet. The open flag and the shown section number are not touched, so callers handle
// those themselves.
void ResetSurfSchnittState() {
  gSurfSchnittViewXMin = gSurfSchnittViewXMax = gSurfSchnittViewYMin = gSurfSchnittViewYMax = 0;
  gSurfSchnittScale = gSurfSchnittFullScale = 1;
  gSurfSchnittFullWidth = gSurfSchnittFullHeight = 0;
  gSurfSchnittOriginOffsetX = gSurfSchnittOriginOffsetY = 0;
  gSurfSchnittWidthPx = gSurfSchnittHeightPx = 0;
  gSurfSchnittGridStep = gSurfSchnittSnapStep = 1000;
  gSurfSchnittFullGridStep = gSurfSchnittFullSnapStep = 1000;
  gSurfSchnittZoomGridStep = 1000;
  gSurfSchnittZoomSnapStep = 100;
  gSurfSchnittViewStack = {};
  gSurfSchnittViewSlot = 0;
  gSurfSchnittFunction = 0;
  gSurfSchnittPrevFunction = -1;
  gSurfSchnittInputMode = SurfSchnittInputMode::kLineFromAnchor;
  gSurfSchnittPickKind = gSurfSchnittFunctionRunning = gSurfSchnittStep = 0;
  gSurfSchnittRunSequence = 0;
  gSurfSchnittCursorX = gSurfSchnittCursorY = 0;
  gSurfSchnittCursorPixelX = gSurfSchnittCursorPixelY = 0;
  gSurfSchnittCrossPixelX = gSurfSchnittCrossPixelY = 0;
  // -1 is no valid pixel, so the first pointer move differs from the stored one even at (0, 0).
  gSurfSchnittMovePixelX = gSurfSchnittMovePixelY = -1;
  gSurfSchnittRubberEndX = gSurfSchnittRubberEndY = 0;
  // These names are references to gSurfAnchorX and gSurfAnchorY, so the pointer state's section
  // anchor is cleared with them.
  gSurfSchnittAnchorX = gSurfSchnittAnchorY = 0;
  gSurfSchnittRelOriginX = gSurfSchnittRelOriginY = 0;
  gSurfSchnittTangentSide = 0;
  gSurfSchnittSkipLostFocus = gHelpKeyDown = gCoordBoxButton = 0;
  gSurfSchnittPickFlags = 0;
  gSurfSchnittSelectedElement = 0;
}

// Start values of the drawing display's state.
#include "drawing/state.h"

#include "core/mode_state.h"
#include "drawing/commands/state.h"
#include "drawing/dialogs/measure.h"
#include "drawing/mainwindow/main_lifecycle.h"
#include "drawing/pointer/state.h"
#include "platform/draw_library.h"

// Sets the start values of view, grid, cursor and display, then runs the mapping, command and
// pointer resets, so the cursor pixel and the last handled move both start at 0.
void ResetDrawingState() {
  gViewScale = 0;
  gFullViewScale = 0;
  gFrameWidthPx = 0;
  gFrameHeightPx = 0;
  gWorkAreaHeight = 32000;
  gWorkAreaWidth = 20000;
  gViewStack = {};
  gViewIndex = 0;
  gToolClicksEnabled = -1;
  gGridStepTable = gGridStepZoomed = gGridStepActive = 1000;
  // SnapAxis rounds halves to the even multiple: with a step of 1000, 2500 goes to 2000 and 3500
  // to 4000.
  gSnapStepTable = gSnapStep = 1000;
  gSnapStepZoomed = 100;
  gGridFlags = 0;
  gScrollPosX = gScrollPosY = 0x7FFF;
  gScrollStateX = gScrollStateY = 0;
  gDrawFrame = {};
  gGridTooFine = false;
  gGridNoticePending = false;
  gSimViewXFrom = gSimViewXTo = gSimViewYFrom = gSimViewYTo = gSimViewZFrom = gSimViewZTo = 0;
  gCursorX = gCursorY = gCursorPixelX = gCursorPixelY = 0;
  // With bit 1 clear, a move is neither dropped as jitter nor made to remove a highlight.
  gPickFlags = 0;
  gMainWindowMode = 0;
  gDrawFrameReady = -1;
  gSelectionColor = kSelectionColor;
  gLineDashPatterns = LineDashPatternDefaults();
  gShowHelpLines = 0;
  gDrawingScale = 1.0f;
  gLatheFlags = 0;
  gHasModelSections = 0;
  gModelSectionalView = 0;
  gClipboardPainting = false;
  gLatheContourLayer = 0;
  ResetDrawFrameMapping();
  ResetCommandState();
  ResetPointerState();
  gMeasureUnit = 0;
  gToolChangeErrorLine = 0;
}

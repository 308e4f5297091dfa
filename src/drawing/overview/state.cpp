// Start values of the overview's state.
#include "drawing/overview/state.h"

// Repeats the initial values given in the header; a change to either place must be made in both.
void ResetOverviewState() {
  gOverviewScale = 0.01f;
  gOverviewWidthPx = gOverviewHeightPx = 0;
  gOverviewViewWidth = gOverviewViewHeight = 0;
  gOverviewCrossX = gOverviewCrossY = gOverviewOldCrossX = gOverviewOldCrossY = 0;
  gOverviewRectX = gOverviewRectY = gOverviewOldRectX = gOverviewOldRectY = 0;
  gOverviewSavedPickFlags = 0;
}

// State of the view-section window and its overview: the overview's scale
// and size in pixels, the size of the movable rectangle, where the cross and
// the rectangle stand and where they are drawn, and the hover-search flags
// of the main window while the window is open. One owner; ResetOverviewState
// puts it back as at program start.
#pragma once
#include <cstdint>

// Pixels per 1/100 mm of the overview, by machine type.
inline float gOverviewScale = 0.01f;
// The overview's size in pixels: the work area times the scale, rounded down.
inline int32_t gOverviewWidthPx = 0;
inline int32_t gOverviewHeightPx = 0;
// The main view's visible window when the window opened, 1/100 mm: the size
// of the movable rectangle.
inline int32_t gOverviewViewWidth = 0;
inline int32_t gOverviewViewHeight = 0;
// Pixel column and row of the cursor cross, and where it is drawn now.
inline int32_t gOverviewCrossX = 0;
inline int32_t gOverviewCrossY = 0;
inline int32_t gOverviewOldCrossX = 0;
inline int32_t gOverviewOldCrossY = 0;
// Lower-left corner of the movable rectangle, 1/100 mm, and where it is drawn now.
inline int32_t gOverviewRectX = 0;
inline int32_t gOverviewRectY = 0;
inline int32_t gOverviewOldRectX = 0;
inline int32_t gOverviewOldRectY = 0;
// gPickFlags as they were when the window opened.
inline int16_t gOverviewSavedPickFlags = 0;

void ResetOverviewState();

// The view of the drawing area: which part of the machine table is shown at
// what scale, the frame size, the stored views, zoom and scrolling, window
// resizes and the work area of a machine type.
#pragma once
#include <cstdint>

// Lays out the frame for the whole table (start-up, new drawing, load).
void InitDrawFrameFullView();
// Work-area size from gMachineType; also resets the simulation's extents.
void SetWorkAreaByMachineType();
// Mode 1 or 2: shows the window in the request slot 2 of gViewStack as the
// new view, keeping the view shown so far as the previous one; any other
// mode: shows the view of slot gViewIndex again.
void ZoomToViewWindow(int16_t mode);
// The whole table at the full-view scale, with the workpiece zero offset.
void RelayoutDrawFrame();
void CenterViewAtCursor();
void ZoomInAtCursor();
void ZoomOutAtCursor();
// Moves the view by dx, dy (1/100 mm) at the same scale, as a scroll bar's
// step does, and repaints by moving the frame's image.
void ScrollDrawFrameBy(int32_t dx, int32_t dy);
// Moves the view to the positions taken from the scroll bars.
void ScrollViewFromBars();
// After the container was resized: availableHeight is its height less the
// status line and the horizontal bar.
void ResizeDrawFrame(int16_t availableHeight, int16_t containerWidth);
void ResetScrollBars();
void SyncScrollBarsToView();
void SetScrollBarSteps();
// The change events of the two bars (value -32767 .. 32767).
void HandleHScrollChange(int32_t value);
void HandleVScrollChange(int32_t value);
// ApplyDrawFrame with the view in force.
void ApplyCurrentViewFrame();
// acos for the single range, 0 outside -1 < x < 1.
float ArcCosSingle(float x);

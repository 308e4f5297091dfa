// The drawing frame handed to the primitives, the point marker and the
// octagon marker.
#pragma once
#include <cstdint>

class DrawDevice;
class DrawFrame;

// Makes the frame current for the marker plotter and every primitive: clip
// rectangle 0, 0 .. widthPx, heightPx, the visible window and the scale.
void ApplyDrawFrame(int32_t widthPx, int32_t heightPx, int32_t xMin, int32_t xMax, int32_t yMin,
                    int32_t yMax, float scale);
// Filled square at (x, y) (1/100 mm) of 3, 5 or 7 pixels for the marker size
// in use (nothing for 0), set pixel by pixel and clipped to the frame.
void PlotPointMarker(DrawDevice* hdc, int32_t x, int32_t y, int32_t colour);
// One row of marker pixels, columns fromPx .. toPx, clipped to the frame.
void PlotMarkerRow(DrawDevice* hdc, int32_t fromPx, int32_t toPx, int32_t rowPx, int32_t colour);
// Regular octagon around (x, y) whose flat sides lie `radius` from the
// centre, solid and thin, on the drawing frame.
void DrawOctagonMarker(const int32_t& x, const int32_t& y, const int32_t& radius, const int32_t& colour);
// The same octagon on that picture.
void DrawOctagonMarker(DrawFrame& frame, int32_t x, int32_t y, int32_t radius, int32_t colour);

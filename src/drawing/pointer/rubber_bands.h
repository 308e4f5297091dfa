// The rubber bands: each routine draws once, in gRubberBandColor, the figure a
// drawing command would create for the position (x, y) (1/100 mm), with the
// drawing frame's pen in force. Pointer tracking draws with the XOR pen, so a
// second call with the same position and stored values removes the figure.
#pragma once
#include <cstdint>
#include <string>
#include <utility>

void XorLineFromAnchor(int32_t x, int32_t y);
void XorRectFromAnchor(int32_t x, int32_t y);
void XorCircleAroundAnchor(int32_t x, int32_t y);
void XorCircleAroundCursor(int32_t x, int32_t y);
void XorEllipseFromAnchor(int32_t x, int32_t y);
void XorCircleStoredRadius(int32_t x, int32_t y);
void XorBoxAtCursor(int32_t x, int32_t y);
void XorOffsetBoxAtCursor(int32_t x, int32_t y);
void XorStoredBoxAtAnchor();
void XorTwoLinesToCursor(int32_t x, int32_t y);
// Circle of half the thread diameter (truncated) around the position.
void XorThreadCircleAtCursor(int32_t x, int32_t y);
// The paper frame at the plot scale with a corner at the position.
void XorPlotFrameAtCursor(int32_t x, int32_t y);
// The two sides of a print scale s (paper per drawing) as the sheet reads
// them: "s" and "1" from 1 up, "1" and "1/s" below, each to one decimal
// without a trailing ".0". The plot window's panel and the printed footer
// both say it so.
std::pair<std::string, std::string> PrintScaleSides(float s);
// The print scale of the page set-up's two fields: printer / drawing to two
// decimals (1 when the drawing side is 0).
float PrintScaleOfFields(float drawing, float printer);
// The frame from the anchor towards the position, never beyond the paper.
void XorPlotFrameFromAnchor(int32_t x, int32_t y);
// The arc being reshaped, with its centre, start or end at the position; each
// updates gArcStart/Centre/End.
void XorArcMoveCentre(int32_t x, int32_t y);
void XorArcMoveStart(int32_t x, int32_t y);
void XorArcMoveEnd(int32_t x, int32_t y);

// The plot paper's sides along x and y at the plot scale (1/100 mm).
void PlotFrameSides(int32_t& sideX, int32_t& sideY);

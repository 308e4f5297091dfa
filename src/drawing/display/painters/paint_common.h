// Small helpers the element painters of texts, symbols, zones and dimensions
// share: point markers that the clipboard picture leaves out, lines with the
// record's pen, and the label font.
#pragma once
#include <cstdint>
#include <string>

#include "core/records/element_record.h"

class DrawFrame;

// A point marker in the selection colour, left out while the clipboard
// picture is painted.
void ElementMarker(int32_t x, int32_t y);
// The same, also in the clipboard picture (the lathe auxiliary axis).
void ElementMarkerAlways(int32_t x, int32_t y);
// Line with the record's dash pattern and pen width.
void RecordLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, const ElementRecord& r);
// Line with an explicit pattern and width.
void PenLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int16_t pattern, int16_t width);
// The same on another picture (the view-section overview).
void ElementMarker(DrawFrame& frame, int32_t x, int32_t y);
void ElementMarkerAlways(DrawFrame& frame, int32_t x, int32_t y);
void RecordLine(DrawFrame& frame, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour,
                const ElementRecord& r);
void PenLine(DrawFrame& frame, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int16_t pattern,
             int16_t width);

// Where a figure is painted: the picture, and the edges of what it shows,
// which the lines spanning the view (axes, limit lines) reach. The drawing
// area spans its visible window, the overview the whole work area.
struct FigureTarget {
  DrawFrame& frame;
  int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};
// picDrawFrame over the visible window.
FigureTarget MainFigureTarget();

// The TrueType font of every label the painters write (the default text
// font's face name).
std::string LabelFontName();
// Keeps the frame's fore (text) colour and puts it back at the end of a scope.
class ForeColourScope {
 public:
  explicit ForeColourScope(int32_t colour);
  ForeColourScope(DrawFrame& frame, int32_t colour);
  ~ForeColourScope();
  ForeColourScope(const ForeColourScope&) = delete;
  ForeColourScope& operator=(const ForeColourScope&) = delete;

 private:
  DrawFrame& frame_;
  int32_t saved_;
};

// Shared helpers of the element painters.
#include "drawing/display/painters/paint_common.h"

#include <algorithm>

#include "core/drawing_state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/frame_markers.h"
#include "drawing/state.h"
#include "platform/codepage.h"
#include "platform/draw_library.h"
#include "startup/state.h"

// Small drawing helpers in pairs: the overloads without a frame pass the main drawing frame to
// those that take one, and these do the drawing on its device context. The marker colour, view
// window and label font are read from shared state at each call.
void ElementMarker(int32_t x, int32_t y) { ElementMarker(PicDrawFrame(), x, y); }

void ElementMarkerAlways(int32_t x, int32_t y) { ElementMarkerAlways(PicDrawFrame(), x, y); }

void RecordLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, const ElementRecord& r) {
  RecordLine(PicDrawFrame(), x1, y1, x2, y2, colour, r);
}

void PenLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int16_t pattern, int16_t width) {
  PenLine(PicDrawFrame(), x1, y1, x2, y2, colour, pattern, width);
}

void ElementMarker(DrawFrame& frame, int32_t x, int32_t y) {
  // The clipboard test sits only here, so ElementMarkerAlways bypasses it.
  if (!gClipboardPainting) ElementMarkerAlways(frame, x, y);
}

void ElementMarkerAlways(DrawFrame& frame, int32_t x, int32_t y) {
  PlotPointMarker(frame.hDC(), x, y, gSelectionColor);
}

void RecordLine(DrawFrame& frame, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour,
                const ElementRecord& r) {
  WinLongLineVE(frame.hDC(), x1, y1, x2, y2, colour, r.linePattern, r.lineWidth);
}

void PenLine(DrawFrame& frame, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int16_t pattern,
             int16_t width) {
  WinLongLineVE(frame.hDC(), x1, y1, x2, y2, colour, pattern, width);
}

// The edges are copied at the call, so a target kept across a change of view would hold the old
// window.
FigureTarget MainFigureTarget() { return {PicDrawFrame(), gViewXMin, gViewXMax, gViewYMin, gViewYMax}; }

std::string LabelFontName() {
  const auto& name = gDefaultTextFont.faceName;
  // The name ends at the first zero byte, or at the end of the field when it is filled completely.
  const auto end = std::find(name.begin(), name.end(), uint8_t{0});
  return AnsiToUtf8(std::string(name.begin(), end));
}

ForeColourScope::ForeColourScope(int32_t colour) : ForeColourScope(PicDrawFrame(), colour) {}

// The old colour is read in the initialiser, before the body replaces it; the other order would
// save the new colour.
ForeColourScope::ForeColourScope(DrawFrame& frame, int32_t colour) : frame_(frame), saved_(frame.ForeColor()) {
  frame_.SetForeColor(colour);
}

// Nested scopes on one frame unwind in reverse order, so each puts back the colour it found.
ForeColourScope::~ForeColourScope() { frame_.SetForeColor(saved_); }

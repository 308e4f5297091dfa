// Shared helpers of the element painters.
#include "drawing/display/painters/paint_common.h"

#include <algorithm>

#include "drawing/display/draw_frame.h"
#include "drawing/display/frame_markers.h"
#include "drawing/state.h"
#include "platform/codepage.h"
#include "platform/draw_library.h"
#include "startup/state.h"

void ElementMarker(int32_t x, int32_t y) {
  if (!gClipboardPainting) ElementMarkerAlways(x, y);
}

void ElementMarkerAlways(int32_t x, int32_t y) { PlotPointMarker(PicDrawFrame().hDC(), x, y, gSelectionColor); }

void RecordLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, const ElementRecord& r) {
  WinLongLineVE(PicDrawFrame().hDC(), x1, y1, x2, y2, colour, r.linePattern, r.lineWidth);
}

void PenLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int16_t pattern, int16_t width) {
  WinLongLineVE(PicDrawFrame().hDC(), x1, y1, x2, y2, colour, pattern, width);
}

std::string LabelFontName() {
  const auto& name = gDefaultTextFont.faceName;
  const auto end = std::find(name.begin(), name.end(), uint8_t{0});
  return AnsiToUtf8(std::string(name.begin(), end));
}

ForeColourScope::ForeColourScope(int32_t colour) : saved_(PicDrawFrame().ForeColor()) {
  PicDrawFrame().SetForeColor(colour);
}

ForeColourScope::~ForeColourScope() { PicDrawFrame().SetForeColor(saved_); }

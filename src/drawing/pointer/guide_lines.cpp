// Guide lines across the visible window, with their labels at its left edge.
#include "drawing/pointer/guide_lines.h"

#include "core/drawing_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/painters/paint_common.h"
#include "drawing/pointer/state.h"
#include "platform/draw_library.h"
#include "startup/state.h"

namespace {

// Draws the guide and limit lines across the visible window through the frame's device. The limit
// line functions first set the label colour, since the text call takes none, and store the new
// positions in gModelLowerLineY and gModelUpperLineY. The two paired functions derive the upper
// position from the stored lower one, so both globals must hold the current state before they are
// called.
constexpr int32_t kLabelHeight = 800;

void SetLabelColour(int32_t colour) {
  DrawFrame& frame = PicDrawFrame();
  frame.SetForeColor(colour);
  if (DrawDevice* dc = frame.hDC()) dc->foreColor = colour;
}

void LabelledLine(int32_t textId, int32_t y) {
  DrawDevice* dc = PicDrawFrame().hDC();
  const std::string label = LoadResText(textId);
  cTextOut(dc, gViewXMin, y - 3, kLabelHeight, 0, label, static_cast<int32_t>(label.size()), LabelFontName());
  WinLongLine(dc, gViewXMin, y, gViewXMax, y, gRubberBandColor);
}

}  // namespace

void DrawModelHorizontalGuide(int32_t y) {
  WinLongLine(PicDrawFrame().hDC(), gViewXMin, y, gViewXMax, y, gRubberBandColor);
}

void DrawModelVerticalGuide(int32_t x) {
  WinLongLine(PicDrawFrame().hDC(), x, gViewYMin, x, gViewYMax, gRubberBandColor);
}

void DrawModelLowerLimitLine(int32_t y, int32_t labelColour) {
  SetLabelColour(labelColour);
  gModelLowerLineY = y;
  LabelledLine(texts::kLower, y);
}

void DrawModelUpperLimitLine(int32_t y, int32_t labelColour) {
  SetLabelColour(labelColour);
  gModelUpperLineY = y;
  LabelledLine(texts::kUpper, y);
}

void DrawModelLimitLinesSymmetric(int32_t y, int32_t labelColour) {
  SetLabelColour(labelColour);
  // Needs the old lower position, so it runs before that is overwritten. Lower 10, upper 90 and y
  // = 20 give 20 and 80. With y equal to the stored position both lines are redrawn in place.
  gModelUpperLineY += gModelLowerLineY - y;
  gModelLowerLineY = y;
  LabelledLine(texts::kLower, gModelLowerLineY);
  LabelledLine(texts::kUpper, gModelUpperLineY);
}

void DrawModelLimitLinesShifted(int32_t y, int32_t labelColour) {
  // Also needs the old lower position: 10 and 90 with y = 20 become 20 and 100.
  gModelUpperLineY += y - gModelLowerLineY;
  gModelLowerLineY = y;
  SetLabelColour(labelColour);
  LabelledLine(texts::kLower, gModelLowerLineY);
  LabelledLine(texts::kUpper, gModelUpperLineY);
}

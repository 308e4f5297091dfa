// Layout and drawing of labels and engraving texts.
#include "text/rtf_text_elements.h"

#include <cmath>

#include "core/services/rich_text_service.h"
#include "platform/draw_library.h"
#include "platform/richtext/rich_text.h"
#include "text/layout_cache.h"
#include "text/state.h"

namespace {

// Lays a rich text out in the shared box rtbTemp and draws it line by line, as label lines or as
// engraving glyphs. Each element routine loads the box, finds the block's start with
// RtfTextBlockTop, runs one of the two line loops and empties the box; the measured pair reads the
// block height in between. As they share one box, a second text must not be loaded before the
// first is finished. Heights grow upward, so ycur falls from line to line. Rounding sends halves
// to the even neighbour in the default mode, 2.5 to 2 and 3.5 to 4.
int32_t RoundEven(float v) { return static_cast<int32_t>(std::nearbyint(static_cast<double>(v))); }

void Prepare(const std::string& text, int32_t width) { LoadLayoutBox(rtbTemp, text, HundredthsMmToPixels(width)); }

void DrawLabelLines(DrawDevice* hdc, int32_t x, int32_t y, int32_t width, float angle, int32_t ystart,
                    int32_t colour) {
  RichTextLines& lines = RtfLines();
  const int32_t last = lines.LineCount(rtbTemp) - 1;
  if (hdc != nullptr) hdc->foreColor = colour;
  int32_t ycur = ystart;
  // A return of 0 ends the drawing, so the lines after it are not attempted. A line count of 0
  // gives last = -1 and the loop never starts.
  for (int32_t line = 0; line <= last; ++line)
    if (lines.cRtfDrawSingleLineB(rtbTemp, hdc, line, x, x + width, ycur, y, angle) == 0) break;
}

void DrawEngravingLines(DrawDevice* hdc, int32_t x, int32_t y, int32_t width, float angle, int32_t ystart,
                        int32_t bottom, int32_t colour, int16_t mirrorFlags) {
  const int32_t lines = GetRtfTempLineCount();
  int32_t ycur = ystart;
  // ycur goes in by reference and each call lowers it, so the test sees the top of the next line.
  // A line that starts above bottom is drawn whole: with bottom 700, a line at 710 is drawn and
  // one at 700 is not.
  for (int32_t line = 0; line < lines && ycur > bottom; ++line)
    DrawRtfTextLineRotated(hdc, line, x, y, width, ycur, angle, colour, mirrorFlags);
}

}  // namespace

int32_t GetRtfTempLineCount() { return RtfLines().LineCount(rtbTemp); }

// With y = 1000, h = 500 and m = 200 the block starts at 850 when centred, at 700 for the bottom
// and at 1000 for the top. A block taller than the frame is not clamped: centred or at the bottom
// it starts above y.
int32_t RtfTextBlockTop(int32_t y, int32_t h, int32_t m, int16_t verticalAlign) {
  if (verticalAlign == 2) return y - static_cast<int32_t>(std::floor((static_cast<double>(h) - m) / 2));
  if (verticalAlign == 1) return y + m - h;
  return y;
}

void DrawRtfTextElement(DrawDevice* hdc, int32_t x, int32_t y, int32_t width, int32_t height, float angle,
                        const std::string& text, int32_t blockHeight, int16_t verticalAlign, int32_t colour) {
  Prepare(text, width);
  DrawLabelLines(hdc, x, y, width, angle, RtfTextBlockTop(y, height, blockHeight, verticalAlign), colour);
  EmptyLayoutBox(rtbTemp);
}

int32_t DrawRtfTextMeasured(DrawDevice* hdc, int32_t x, int32_t y, int32_t width, int32_t height, float angle,
                            const std::string& text, int16_t verticalAlign, int32_t colour) {
  Prepare(text, width);
  // Measuring needs the wrap width that Prepare set and must come before the box is emptied.
  const int32_t m = RtfLines().cRtfGetTotalTextHeight(rtbTemp);
  DrawLabelLines(hdc, x, y, width, angle, RtfTextBlockTop(y, height, m, verticalAlign), colour);
  EmptyLayoutBox(rtbTemp);
  return m;
}

void DrawRtfTextElementRotated(DrawDevice* hdc, int32_t x, int32_t y, int32_t width, int32_t height, float angle,
                               const std::string& text, int32_t blockHeight, int16_t verticalAlign, int32_t colour,
                               int16_t mirrorFlags) {
  Prepare(text, width);
  const int32_t ystart = RtfTextBlockTop(y, height, blockHeight, verticalAlign);
  DrawEngravingLines(hdc, x, y, width, angle, ystart, ystart - height, colour, mirrorFlags);
  EmptyLayoutBox(rtbTemp);
}

int32_t DrawRtfTextRotatedMeasured(DrawDevice* hdc, int32_t x, int32_t y, int32_t width, int32_t height,
                                   float angle, const std::string& text, int16_t verticalAlign, int32_t colour,
                                   int16_t mirrorFlags) {
  Prepare(text, width);
  const int32_t m = RtfLines().cRtfGetTotalTextHeightG(rtbTemp);
  DrawEngravingLines(hdc, x, y, width, angle, RtfTextBlockTop(y, height, m, verticalAlign), y - height, colour,
                     mirrorFlags);
  EmptyLayoutBox(rtbTemp);
  return m;
}

void DrawRtfTextLineRotated(DrawDevice* hdc, int32_t line, int32_t x, int32_t y, int32_t width, int32_t& ycur,
                            float angle, int32_t colour, int16_t mirrorFlags) {
  RichTextLines& lines = RtfLines();
  int32_t f = 0, n = 0, lh = 0, asc = 0, lw = 0;
  lines.cRtfGetLineSizeG(rtbTemp, line, f, n, lh, asc, lw);
  // An empty selection at the line's first character makes SelAlignment answer for this line;
  // without a value the line counts as left-aligned. This moves the selection of rtbTemp.
  rtbTemp.SetSelStart(f);
  rtbTemp.SetSelLength(0);
  const int16_t alignment = rtbTemp.SelAlignment().value_or(0);
  // An empty line draws nothing but still takes its height, otherwise the following lines would
  // move up.
  if (n == 0) {
    ycur -= lh;
    return;
  }
  const int32_t x0 = x, y0 = y;
  int32_t xcur = x0;
  // With width 1000 and lw 400 a centred line starts at x0 + 300 and a right-aligned one at x0 +
  // 600.
  if (alignment == 2) xcur = x0 + static_cast<int32_t>(std::floor((static_cast<double>(width) - lw) / 2));
  else if (alignment == 1) xcur = x0 + width - lw;
  const int32_t ybase = ycur - asc;
  const float dy = static_cast<float>(ybase - y0);
  float c = std::cos(angle), s = std::sin(angle);
  float a = dy * c, b = dy * s;
  // Bit 0 negates both terms of the x offset, bit 1 both terms of the y offset. a and b have to be
  // computed before this, since they need the unchanged c and s. At angle 0 with bit 0 set, the
  // offset (100, -50) becomes (-100, -50).
  if ((mirrorFlags & 1) != 0) {
    c = -c;
    b = -b;
  }
  if ((mirrorFlags & 2) != 0) {
    s = -s;
    a = -a;
  }
  for (int32_t k = f; k < f + n; ++k) {
    int32_t advance = 0;
    const int16_t code = lines.cRtfGetTTData(rtbTemp, k, advance, mirrorFlags, angle);
    // This test must precede the one for negative codes, which would otherwise swallow -2 and skip
    // the tab call.
    if (code == 9 || code == -2) {
      lines.cRtfGetTabPos(rtbTemp, x0, xcur);
      continue;
    }
    if (code < 0) continue;
    const float dx = static_cast<float>(xcur - x0);
    // Each glyph is placed from the unrotated xcur, so the rounding of rotated positions does not
    // add up along the line.
    lines.DrawTTChar(hdc, x0 + RoundEven(dx * c - b), y0 + RoundEven(dx * s + a), colour);
    xcur += advance;
  }
  ycur -= lh;
}

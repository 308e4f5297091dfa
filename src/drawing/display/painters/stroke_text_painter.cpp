// Single-stroke texts on the drawing frame: one line, and a multi-line text
// laid out in its frame; the glyphs themselves are the text layout's.
#include "drawing/display/painters/stroke_text_painter.h"

#include <algorithm>
#include <cmath>

#include "core/stores/store_state.h"
#include "core/text/stroke_text.h"
#include "drawing/display/draw_frame.h"
#include "platform/codepage.h"
#include "platform/draw_library.h"
#include "text/stroke_glyphs.h"

namespace {

// Places single-stroke texts and hands their characters to the glyph painter. Single lines arrive
// in UTF-8 and are converted to the OEM code page before DrawStrokeTextChars, which expects OEM
// bytes. The multi-line painter converts the whole stored text once, works out each line's
// position in the unturned box, then turns and mirrors that position about the box's anchor. It
// paints through DrawStrokeTextChars directly, as a second conversion would spoil the text.
int32_t RoundEven(float v) { return static_cast<int32_t>(std::nearbyint(static_cast<double>(v))); }

}  // namespace

void DrawStrokeTextLine(const int32_t& x, const int32_t& y, const std::string& text, const int16_t& font,
                        const float& angle, const float& slant, const int32_t& height, const int16_t& spacing,
                        const int16_t& mirror, const int32_t& colour) {
  DrawStrokeTextLine(PicDrawFrame(), x, y, text, font, angle, slant, height, spacing, mirror, colour);
}

void DrawStrokeTextLine(DrawFrame& frame, int32_t x, int32_t y, const std::string& text, int16_t font, float angle,
                        float slant, int32_t height, int16_t spacing, int16_t mirror, int32_t colour) {
  if (text.empty()) return;
  const std::string oem = Utf8ToOem(text);
  DrawStrokeTextChars(frame, x, y, 0, oem, font, angle, slant, height, spacing, mirror, colour);
}

void DrawStrokeTextChars(const int32_t& x, const int32_t& y, const int32_t& gap, const std::string& oemText,
                         const int16_t& font, const float& angle, const float& slant, const int32_t& height,
                         const int16_t& spacing, const int16_t& mirror, const int32_t& colour) {
  DrawStrokeTextChars(PicDrawFrame(), x, y, gap, oemText, font, angle, slant, height, spacing, mirror, colour);
}

void DrawStrokeTextChars(DrawFrame& frame, int32_t x, int32_t y, int32_t gap, const std::string& oemText,
                         int16_t font, float angle, float slant, int32_t height, int16_t spacing, int16_t mirror,
                         int32_t colour) {
  DrawStrokeCharsOn(frame.hDC(), x, y, gap, oemText, font, angle, slant, height, spacing, mirror, colour);
}

void DrawStrokeTextMultiLine(const ElementRecord& r, const int32_t& colour) {
  // An index outside the table yields an empty text, and nothing is painted.
  const std::string& stored =
      r.refIndex >= 0 && static_cast<size_t>(r.refIndex) < gTextTable.size() ? gTextTable[static_cast<size_t>(r.refIndex)]
                                                                                : std::string();
  if (stored.empty()) return;
  const std::string text = Utf8ToOem(stored);
  const int32_t lines = r.size, pitch = r.value108, textHeight = r.value104;
  const int32_t boxW = r.x2, boxH = r.y2;
  const int16_t flags = r.plane, font = r.word112, spacing = r.textFlags, mirror = r.textAlign;
  const float angle = r.angle1, slant = r.real100;
  // Widened before multiplying, so a large pitch times many lines cannot overflow 32 bits.
  const int64_t block = int64_t{pitch} * lines;
  // Bits 0 and 1 hold the horizontal alignment, bits 2 and 3 the vertical: flags 6 gives ha 2
  // (centred) and va 1 (bottom).
  const int ha = flags & 3, va = (flags >> 2) & 3;
  int64_t y = r.y1;
  int64_t extra = 0;
  // Plain division cuts towards zero; this rounds down, also when the text is larger than its box:
  // -3 by 2 gives -2, not -1.
  const auto floorDiv = [](int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
  // y is the top of the first line and falls from line to line. With y1 10000, box height 5000 and
  // three lines of pitch 1000, bottom starts at 8000 and centred at 9000; spreading adds 1000 to
  // the step, giving tops at 10000, 8000 and 6000.
  if (va == 1) y = y - boxH + block;
  else if (va == 2) y = y - floorDiv(boxH - block, 2);
  else if (va == 3 && lines > 1) extra = floorDiv(boxH - block, lines - 1);
  const int64_t lineStep = pitch + extra;
  const float c = std::cos(angle), n = std::sin(angle);
  for (int32_t i = 1; i <= lines; ++i) {
    const std::string line = GetTextLine(i, text);
    if (!line.empty()) {
      // Measured with the same font, slant, height and spacing as the painting, otherwise right
      // and centred lines would miss their place.
      const int32_t w = GetStrokeTextWidth(line, font, slant, textHeight, spacing);
      int64_t lx = r.x1;
      int32_t gap = 0;
      // Justified lines share the spare width among the gaps between characters: box 5000, width
      // 4400 and four characters give 200 each. A single character has no gap and stays left,
      // which also avoids dividing by zero.
      if (ha == 1) lx = lx + boxW - w;
      else if (ha == 2) lx = lx + floorDiv(int64_t{boxW} - w, 2);
      else if (ha == 3 && line.size() > 1)
        gap = static_cast<int32_t>(floorDiv(int64_t{boxW} - w, static_cast<int64_t>(line.size()) - 1));
      // The offset runs from the anchor to the baseline's left end, one text height below the
      // line's top.
      const float dx = static_cast<float>(lx - r.x1), dy = static_cast<float>(y - textHeight - r.y1);
      const int32_t ox = RoundEven(dx * c - dy * n), oy = RoundEven(dx * n + dy * c);
      // Mirroring flips the offset after the turn, so the anchor itself stays put; the glyphs get
      // the same mirror word.
      const int32_t sx = (mirror & 1) ? r.x1 - ox : r.x1 + ox;
      const int32_t sy = (mirror & 2) ? r.y1 - oy : r.y1 + oy;
      DrawStrokeTextChars(sx, sy, gap, line, font, angle, slant, textHeight, spacing, mirror, colour);
    }
    // Stepped outside the test, so an empty line still takes up its height.
    y -= lineStep;
  }
}

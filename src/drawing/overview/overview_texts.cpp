// The overview's text painters. Each text is laid out in a rich-text box
// of its own for its width, kept between repaints.
#include "drawing/overview/overview_texts.h"

#include <cmath>
#include <unordered_map>

#include "core/services/rich_text_service.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/painters/stroke_text_painter.h"
#include "platform/draw_library.h"

namespace {

// Halves go to the even neighbour in the default rounding mode.
int32_t Nearest(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// Int() of a half, downward also below zero.
int32_t FloorHalf(int64_t v) { return static_cast<int32_t>(std::floor(static_cast<double>(v) / 2.0)); }

// The box of a text at a width, read from its RTF once: a repaint reads no
// text that has not changed.
RichTextBox& LaidBox(int32_t boxWidth, const std::string& rtf) {
  // References into the map survive later insertions, but not the clear below. A box may therefore
  // be used until the next call of LaidBox and not kept beyond it.
  static std::unordered_map<std::string, RichTextBox> kept;
  constexpr size_t kMostKept = 4096;
  // The width is part of the key because the line breaks depend on it. The newline ends the
  // digits, so two different pairs of width and text cannot give the same key.
  std::string key = std::to_string(boxWidth);
  key += '\n';
  key += rtf;
  if (auto it = kept.find(key); it != kept.end()) return it->second;
  if (kept.size() >= kMostKept) kept.clear();
  RichTextBox& box = kept[key];
  box.SetRightMargin(HundredthsMmToPixels(boxWidth));
  box.SetTextRTF(rtf);
  return box;
}

// One laid-out line, glyph by glyph; lowers y by the line's height.
void DrawOverviewRtfGlyphLine(DrawFrame& pic, RichTextBox& box, int32_t line, int32_t x1, int32_t y1,
                              int32_t boxWidth, int32_t& y, float angle, int32_t colour, int16_t mirror) {
  RichTextLines& lines = RtfLines();
  int32_t first = 0, count = 0, h = 0, a = 0, w = 0;
  lines.cRtfGetLineSizeG(box, line, first, count, h, a, w);
  // An empty selection at the line's first character makes the box report that line's alignment.
  // If it reports none, the line is set from the left.
  box.SetSelStart(first);
  box.SetSelLength(0);
  const int16_t align = box.SelAlignment().value_or(0);
  if (count == 0) {
    // An empty line paints nothing but still takes up its height.
    y -= h;
    return;
  }
  int32_t x = x1;
  if (align == 2) x = Nearest(x1 + std::floor(static_cast<double>(boxWidth - w) / 2));
  else if (align == 1) x = x1 + boxWidth - w;
  // The baseline: the line's top less the a of its size.
  const int32_t b = y - a;
  float c = std::cos(angle), s = std::sin(angle);
  const float d = static_cast<float>(b - y1);
  // The turned point is x1 + e*c - d*s and y1 + e*s + d*c. The parts with d are the same for the
  // whole line, so they are worked out once, and before the signs change below.
  float p = d * c, q = d * s;
  // Bit 0 flips the x offset and bit 1 the y offset. At angle 0 with e 100 and d -300, a glyph
  // lands at (+100, -300) unmirrored, at (-100, -300) with bit 0 and at (+100, +300) with bit 1.
  if (mirror & 1) c = -c, q = -q;
  if (mirror & 2) s = -s, p = -p;
  for (int32_t k = first; k < first + count; ++k) {
    int32_t advance = 0;
    const int16_t code = lines.cRtfGetTTData(box, k, advance, mirror, angle);
    if (code == kRtfCharTab || code == -2) {
      // A tab moves x and draws nothing. Other negative codes neither draw nor move.
      lines.cRtfGetTabPos(box, x1, x);
    } else if (code >= 0) {
      // x runs along the unturned line; turning and mirroring apply to the offset from x1 alone,
      // so advances and tabs stay simple sums.
      const float e = static_cast<float>(x - x1);
      lines.DrawTTChar(pic.hDC(), x1 + Nearest(e * c - q), y1 + Nearest(e * s + p), colour);
      x += advance;
    }
  }
  y -= h;
}

}  // namespace

// For a box of 1000 and a text of 400 the first line starts at y1 - 300 when centred and at y1 -
// 600 at the bottom. A text taller than its box starts above y1 in both cases.
int32_t RtfStartY(int32_t y1, int32_t boxHeight, int32_t textHeight, int16_t valign) {
  if (valign == 2) return Nearest(y1 - FloorHalf(int64_t{boxHeight} - textHeight));
  if (valign == 1) return y1 + textHeight - boxHeight;
  return y1;
}

void DrawOverviewRtfText(DrawFrame& pic, int32_t x1, int32_t y1, int32_t boxWidth, int32_t boxHeight, float angle,
                         const std::string& rtf, int32_t textHeight, int16_t valign, int32_t colour) {
  RichTextLines& lines = RtfLines();
  const RichTextBox& box = LaidBox(boxWidth, rtf);
  int32_t y = RtfStartY(y1, boxHeight, textHeight, valign);
  const int32_t last = lines.LineCount(box) - 1;
  pic.SetForeColor(colour);
  // Taken from the frame in force, so the overview's frame has to be applied before this is
  // called.
  const int32_t bottom = CurrentDrawFrame().yMin;
  for (int32_t i = 0; i <= last; ++i) {
    if (y <= bottom) break;
    if (lines.cRtfDrawSingleLineB(box, pic.hDC(), i, x1, x1 + boxWidth, y, y1, angle) == 0) break;
  }
}

void DrawOverviewRtfEngraving(DrawFrame& pic, int32_t x1, int32_t y1, int32_t boxWidth, int32_t boxHeight,
                              float angle, const std::string& rtf, int32_t textHeight, int16_t valign,
                              int32_t colour, int16_t mirror) {
  RichTextBox& box = LaidBox(boxWidth, rtf);
  int32_t y = RtfStartY(y1, boxHeight, textHeight, valign);
  const int32_t last = RtfLines().LineCount(box) - 1;
  const int32_t lower = y - boxHeight;
  // The test looks at where a line starts, so a line that begins above the limit is drawn whole
  // even if it reaches below it.
  for (int32_t i = 0; i <= last && y > lower; ++i)
    DrawOverviewRtfGlyphLine(pic, box, i, x1, y1, boxWidth, y, angle, colour, mirror);
}

void DrawOverviewStrokeText(DrawFrame& pic, int32_t x1, int32_t y1, const std::string& text, int16_t font,
                            float angle, float slant, int32_t height, int16_t spacing, int16_t mirror,
                            int32_t colour) {
  DrawStrokeTextLine(pic, x1, y1, text, font, angle, slant, height, spacing, mirror, colour);
}

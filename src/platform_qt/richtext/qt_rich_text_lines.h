// The drawing library's rich-text line operations on QTextLayout: the box's
// document laid out by QtRichTextLayout at its right margin (15 twips a
// pixel), lines measured and their glyphs taken from QRawFont::pathForGlyph,
// each length turned into 1/100 mm. A line is drawn filled in the fore
// colour; a character drawn by itself (DrawTTChar, the engraving texts) is
// its glyph's outline. Laid-out
// documents are kept, so a repaint lays out no text that has not changed.
#pragma once
#include <memory>

#include "platform/richtext/rich_text_lines.h"

class QtRichTextLines final : public RichTextLines {
 public:
  QtRichTextLines();
  ~QtRichTextLines() override;

  int32_t LineCount(const RichTextBox& box) override;
  int16_t cRtfDrawSingleLineB(const RichTextBox& box, DrawDevice* hdc, int32_t line, int32_t xLeft,
                              int32_t xRight, int32_t& y, int32_t y0, float angle) override;
  void cRtfGetLineSizeG(const RichTextBox& box, int32_t line, int32_t& first, int32_t& count, int32_t& height,
                        int32_t& ascent, int32_t& width) override;
  int16_t cRtfGetTTData(const RichTextBox& box, int32_t character, int32_t& advance, int16_t mirror,
                        float angle) override;
  void DrawTTChar(DrawDevice* hdc, int32_t x, int32_t y, int32_t colour) override;
  int32_t cRtfGetTabPos(const RichTextBox& box, int32_t lineStartX, int32_t& x) override;
  int32_t cRtfGetTotalTextHeight(const RichTextBox& box) override;
  int32_t cRtfGetTotalTextHeightG(const RichTextBox& box) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

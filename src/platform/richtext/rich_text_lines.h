// The drawing library's line operations on a rich-text box, as the painters
// of rich texts call them: the box's document laid out at its right margin,
// each line measured, drawn whole, or taken apart into glyph outlines that are
// turned and mirrored before they are drawn. Lengths are 1/100 mm with y
// upward; a line's top is its y, its base line lies its ascent below.
// Character indices are those of the box (a paragraph end counts two).
#pragma once
#include <cstdint>

#include "platform/richtext/rich_text_box.h"

class DrawDevice;

// Code of cRtfGetTTData for a tab, and for a character that takes no room.
inline constexpr int16_t kRtfCharTab = 9;
inline constexpr int16_t kRtfCharNone = -1;

class RichTextLines {
 public:
  virtual ~RichTextLines() = default;
  // Lines of the box at its right margin (an empty box has one).
  virtual int32_t LineCount(const RichTextBox& box) = 0;
  // Draws line `line` in the device's fore colour: its top at y, placed
  // between xLeft and xRight by its paragraph's alignment, the whole line
  // turned by angle (radians) about (xLeft, y0); lowers y by the line's
  // height. 0 when the box has no such line (nothing drawn), else 1.
  virtual int16_t cRtfDrawSingleLineB(const RichTextBox& box, DrawDevice* hdc, int32_t line, int32_t xLeft,
                                      int32_t xRight, int32_t& y, int32_t y0, float angle) = 0;
  // First character, character count (without the line's end), height,
  // ascent and width of line `line`; all 0 for a line the box does not have.
  virtual void cRtfGetLineSizeG(const RichTextBox& box, int32_t line, int32_t& first, int32_t& count,
                                int32_t& height, int32_t& ascent, int32_t& width) = 0;
  // Prepares character `character` as a glyph outline turned by angle and
  // then mirrored (bit 0 negates x, bit 1 y), for DrawTTChar; advance is its
  // width. Returns kRtfCharTab for a tab, kRtfCharNone for what has no
  // picture (line and paragraph ends, indices outside the text), else the
  // character's code.
  virtual int16_t cRtfGetTTData(const RichTextBox& box, int32_t character, int32_t& advance, int16_t mirror,
                                float angle) = 0;
  // Draws the glyph prepared last with its origin (base line, left edge) at
  // (x, y) in the colour, as its outline (thin solid polylines, as the
  // lines of cRtfDrawSingleLineB).
  virtual void DrawTTChar(DrawDevice* hdc, int32_t x, int32_t y, int32_t colour) = 0;
  // The same on a printer's device: the device maps 1/100 mm to its own
  // units, so the glyph is the one DrawTTChar draws.
  virtual void PrintTTChar(DrawDevice* printer, int32_t x, int32_t y, int32_t colour) {
    DrawTTChar(printer, x, y, colour);
  }
  // Total height of the laid-out text as screen text, and as glyph lines;
  // both the sum of the line heights here, as the lines are drawn as glyphs.
  virtual int32_t cRtfGetTotalTextHeight(const RichTextBox& box) = 0;
  virtual int32_t cRtfGetTotalTextHeightG(const RichTextBox& box) = 0;
  // The next tab stop of the last measured line's paragraph after x, for a
  // line that starts at lineStartX; also stored in x.
  virtual int32_t cRtfGetTabPos(const RichTextBox& box, int32_t lineStartX, int32_t& x) = 0;
};

// Lines without a layout engine: one per hard line, none drawn, no glyphs.
class UnlaidRichTextLines : public RichTextLines {
 public:
  int32_t LineCount(const RichTextBox& box) override { return box.LineCount(); }
  int16_t cRtfDrawSingleLineB(const RichTextBox&, DrawDevice*, int32_t, int32_t, int32_t, int32_t&, int32_t,
                              float) override {
    return 0;
  }
  void cRtfGetLineSizeG(const RichTextBox&, int32_t, int32_t& first, int32_t& count, int32_t& height,
                        int32_t& ascent, int32_t& width) override {
    first = count = height = ascent = width = 0;
  }
  int16_t cRtfGetTTData(const RichTextBox&, int32_t, int32_t& advance, int16_t, float) override {
    advance = 0;
    return kRtfCharNone;
  }
  void DrawTTChar(DrawDevice*, int32_t, int32_t, int32_t) override {}
  int32_t cRtfGetTotalTextHeight(const RichTextBox&) override { return 0; }
  int32_t cRtfGetTotalTextHeightG(const RichTextBox&) override { return 0; }
  int32_t cRtfGetTabPos(const RichTextBox&, int32_t, int32_t& x) override { return x; }
};

// The drawing library's TrueType layout and outline calls on a rich-text
// box, as the machining of TrueType texts uses them: lines measured, one
// character's outline prepared (turned and mirrored about its origin) and
// then copied out as contours of points whose curved pieces are quadratic,
// and the points along one such piece. Lengths are 1/100 mm with y upward.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/richtext/rich_text_box.h"

// One contour of a prepared outline: its first point and number of points.
struct OutlineContourRecord {
  int16_t firstPoint = 0;
  int16_t pointCount = 0;
};
static_assert(sizeof(OutlineContourRecord) == 4);

// Point kinds: an on-curve point reached in a straight line, the control
// point of a quadratic piece, the on-curve point that ends such a piece.
inline constexpr int16_t kOutlineOnLine = 0;
inline constexpr int16_t kOutlineControl = 2;
inline constexpr int16_t kOutlineCurveEnd = 3;

// One point, relative to the glyph origin.
struct OutlinePointRecord {
  int32_t x = 0;
  int32_t y = 0;
  int16_t kind = 0;
  int16_t padding = 0;
};
static_assert(sizeof(OutlinePointRecord) == 12);
static_assert(offsetof(OutlinePointRecord, kind) == 8);

// cRtfGetTTData's codes besides a character's own: a tab, and a character
// that asks for the next tab stop as well.
inline constexpr int16_t kTTDataTab = 9;
inline constexpr int16_t kTTDataTabStop = -2;

class TextOutlines {
 public:
  virtual ~TextOutlines() = default;
  // Lines of the box as laid out at its right margin.
  virtual int32_t GetRtfTempLineCount(const RichTextBox& box) = 0;
  // First character, character count (0 for an empty line), height, ascent
  // (line top to base line) and width of line `line`; word is not used.
  virtual void cRtfGetLineSizeG(const RichTextBox& box, int32_t line, int32_t& firstChar, int32_t& charCount,
                                int32_t& lineHeight, int32_t& baselineOffset, int32_t& lineWidth, int16_t& word) = 0;
  // Prepares the outline of character charIndex turned by rotation (radians)
  // and mirrored by mirrorFlags (bit 0 x, bit 1 y) about its origin, for
  // GetTTArrays. kTTDataTab or kTTDataTabStop for a tab, another negative
  // value for neither glyph nor advance, else a glyph (0 contours for one
  // without outline).
  virtual int16_t cRtfGetTTData(const RichTextBox& box, int32_t charIndex, int32_t& advance, int16_t& contourCount,
                                int16_t& pointCount, int16_t mirrorFlags, float rotation) = 0;
  // Moves x to the next tab stop of the line measured last, counted from boxX.
  virtual int32_t cRtfGetTabPos(const RichTextBox& box, int32_t boxX, int32_t& x) = 0;
  // Copies the prepared outline into arrays sized from its counts. Every
  // contour has at least two points, ends on the curve where it started and
  // has no control point as its last point.
  virtual int16_t GetTTArrays(OutlineContourRecord* contours, OutlinePointRecord* points) = 0;
};

// A box without a layout engine: no lines, no glyphs.
class NoTextOutlines final : public TextOutlines {
 public:
  int32_t GetRtfTempLineCount(const RichTextBox&) override { return 0; }
  void cRtfGetLineSizeG(const RichTextBox&, int32_t, int32_t& firstChar, int32_t& charCount, int32_t& lineHeight,
                        int32_t& baselineOffset, int32_t& lineWidth, int16_t& word) override {
    firstChar = charCount = lineHeight = baselineOffset = lineWidth = 0;
    word = 0;
  }
  int16_t cRtfGetTTData(const RichTextBox&, int32_t, int32_t& advance, int16_t& contourCount, int16_t& pointCount,
                        int16_t, float) override {
    advance = 0;
    contourCount = pointCount = 0;
    return -1;
  }
  int32_t cRtfGetTabPos(const RichTextBox&, int32_t, int32_t& x) override { return x; }
  int16_t GetTTArrays(OutlineContourRecord*, OutlinePointRecord*) override { return 0; }
};

// Glyphs of one-line strings in a named font (the dimension and information
// texts of a plot): characters as UTF-8, lengths in 1/100 mm with y upward,
// height the font's cell height.
class FontOutlines {
 public:
  virtual ~FontOutlines() = default;
  // Advance width, cell height and ascent of text; false when it cannot be
  // measured.
  virtual bool GetTTTextSize(const std::string& font, int16_t height, const std::string& text, int32_t& advance,
                             int32_t& cellHeight, int32_t& ascent) = 0;
  // Prepares the outline of one character turned by angle (radians) about
  // its origin on the base line, for GetTTArrays; false when it has none.
  virtual bool GetTTData(const std::string& font, int16_t height, const std::string& character, float angle,
                         int16_t& contourCount, int16_t& pointCount) = 0;
  virtual int16_t GetTTArrays(OutlineContourRecord* contours, OutlinePointRecord* points) = 0;
};

// No fonts: nothing measures.
class NoFontOutlines final : public FontOutlines {
 public:
  bool GetTTTextSize(const std::string&, int16_t, const std::string&, int32_t& advance, int32_t& cellHeight,
                     int32_t& ascent) override {
    advance = cellHeight = ascent = 0;
    return false;
  }
  bool GetTTData(const std::string&, int16_t, const std::string&, float, int16_t& contourCount,
                 int16_t& pointCount) override {
    contourCount = pointCount = 0;
    return false;
  }
  int16_t GetTTArrays(OutlineContourRecord*, OutlinePointRecord*) override { return 0; }
};

// Points along the quadratic piece from three[0] through the control point
// three[1] to three[2]: pairs 0 .. n - 1 (pair 0 the start, pair n - 1 the
// end), x and y alternating. 0 when filled; n below 2 fills nothing and
// returns -1, which names no point.
int16_t BSplineNeu(const OutlinePointRecord* three, int16_t n, int32_t* pairs);

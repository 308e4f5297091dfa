// The drawing library's TrueType layout and outline calls on QTextLayout and
// QRawFont: the box's document laid out at its right margin (15 twips a
// pixel), lines measured in 1/100 mm, and a character's outline taken from
// QRawFont::pathForGlyph with its quadratic control points recovered from
// Qt's cubic pieces, each contour closed on its first point. One-line strings
// in a named font take the font at a pixel size of their height, one pixel
// being 1/100 mm.
#pragma once
#include <memory>

#include "platform/richtext/text_outlines.h"

class QtTextOutlines final : public TextOutlines, public FontOutlines {
 public:
  QtTextOutlines();
  ~QtTextOutlines() override;

  int32_t GetRtfTempLineCount(const RichTextBox& box) override;
  void cRtfGetLineSizeG(const RichTextBox& box, int32_t line, int32_t& firstChar, int32_t& charCount,
                        int32_t& lineHeight, int32_t& baselineOffset, int32_t& lineWidth, int16_t& word) override;
  int16_t cRtfGetTTData(const RichTextBox& box, int32_t charIndex, int32_t& advance, int16_t& contourCount,
                        int16_t& pointCount, int16_t mirrorFlags, float rotation) override;
  int32_t cRtfGetTabPos(const RichTextBox& box, int32_t boxX, int32_t& x) override;
  int16_t GetTTArrays(OutlineContourRecord* contours, OutlinePointRecord* points) override;

  bool GetTTTextSize(const std::string& font, int16_t height, const std::string& text, int32_t& advance,
                     int32_t& cellHeight, int32_t& ascent) override;
  bool GetTTData(const std::string& font, int16_t height, const std::string& character, float angle,
                 int16_t& contourCount, int16_t& pointCount) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

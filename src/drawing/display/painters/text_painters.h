// The TrueType, rich-text and arc-text painters of the text subsystem, as the
// element painter calls them. The base class paints nothing: until the text
// subsystem installs its painters only the element painter's own share
// (markers, frames, auxiliary arcs) shows.
#pragma once
#include <cstdint>
#include <string>

class TextPainters {
 public:
  virtual ~TextPainters() = default;
  // Type 5: the rich text laid out in its box (alignment word: 2 centred,
  // 1 bottom, else top) and painted in the colour.
  virtual void DrawRtfTextElement(const int32_t& x, const int32_t& y, const int32_t& boxWidth,
                                  const int32_t& boxHeight, const float& angle, const std::string& rtf,
                                  const int32_t& textHeight, const int16_t& align, const int32_t& colour) {
    (void)x, (void)y, (void)boxWidth, (void)boxHeight, (void)angle, (void)rtf, (void)textHeight, (void)align,
        (void)colour;
  }
  // Type 6: the same, glyph by glyph, turned by the angle and mirrored.
  virtual void DrawRtfTextElementRotated(const int32_t& x, const int32_t& y, const int32_t& boxWidth,
                                         const int32_t& boxHeight, const float& angle, const std::string& rtf,
                                         const int32_t& textHeight, const int16_t& align, const int32_t& colour,
                                         const int16_t& mirror) {
    (void)x, (void)y, (void)boxWidth, (void)boxHeight, (void)angle, (void)rtf, (void)textHeight, (void)align,
        (void)colour, (void)mirror;
  }
  // Type 50: the rich text along its arc.
  virtual void DrawRtfTextOnArc(int32_t centreX, int32_t centreY, int32_t startX, int32_t startY, float startAngle,
                                float endAngle, int32_t textHeight, int32_t colour, int16_t directionFlags,
                                int16_t align, const std::string& rtf) {
    (void)centreX, (void)centreY, (void)startX, (void)startY, (void)startAngle, (void)endAngle, (void)textHeight,
        (void)colour, (void)directionFlags, (void)align, (void)rtf;
  }
  // Type 51: the stroke text along its arc.
  virtual void DrawStrokeTextOnArc(int32_t centreX, int32_t centreY, int32_t startX, int32_t startY,
                                   float startAngle, float endAngle, float slant, int32_t textHeight, int32_t colour,
                                   int16_t font, int16_t spacing, int16_t directionFlags, int16_t align,
                                   const std::string& text) {
    (void)centreX, (void)centreY, (void)startX, (void)startY, (void)startAngle, (void)endAngle, (void)slant,
        (void)textHeight, (void)colour, (void)font, (void)spacing, (void)directionFlags, (void)align, (void)text;
  }
};

// The painters in force (installed through TextPaintersPort(), drawing/ports.h).
TextPainters& TextPaintersInForce();

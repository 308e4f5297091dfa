// The engraving texts: single-line and framed multi-line texts in stroke
// fonts (their strokes are engraved by the program run from the text and
// parameter records) and rich texts in TrueType fonts (each glyph's outline
// goes to the outline routines). A text only starts a chain and ends it.
#pragma once
#include <cstdint>
#include <string>

#include "core/records/element_record.h"

// Link error of a stroke font index that names no loaded font or a font of
// design height 0.
constexpr int16_t kLinkErrUnknownFont = 33;

// The text of a text element ("" when its index names none).
const std::string& LinkTextOf(const ElementRecord& e);

// The handlers of types 26, 30 and 6. False when the text was given back
// (records of a chain wait): it stays a candidate.
bool LinkStrokeTextElement(int32_t& element, int16_t& error);
bool LinkStrokeTextMultiElement(int32_t& element, int16_t& error);
bool LinkRichTextElement(int32_t& element, int16_t& error);

// Where the engraving of a framed multi-line text starts (drawing units):
// the first stroke point of its first line that has one, else (x0, y0).
void FindStrokeTextStart(const int32_t& x0, const int32_t& y0, const ElementRecord& element, int32_t& x, int32_t& y);
// -1 with the first point of the line's first stroke from the origin
// (px, py), 0 when no character of the line has a stroke. The text is in the
// OEM code page; the font must be usable (StrokeFontUsable).
int16_t FindFirstStrokePoint(const int32_t& px, const int32_t& py, const int32_t& extra, const std::string& text,
                             const int16_t& font, const float& angle, const float& slant, const int32_t& height,
                             const int16_t& spacing, const int16_t& mirror, int32_t& x, int32_t& y);
// A loaded font with a design height.
bool StrokeFontUsable(int16_t font);

void LinkRichTextLines(int32_t& element, int16_t& error);
// In/out: y (the line's top).
void LinkRichTextLine(const int32_t& line, const int32_t& x0, const int32_t& y0, const int32_t& width, int32_t& y,
                      const float& angle, const int16_t& mirror, int16_t& error);

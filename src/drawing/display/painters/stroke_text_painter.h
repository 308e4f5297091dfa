// Single-stroke text painters of the drawing frame: one line at a position,
// height, angle and slant, optionally mirrored; a multi-line text in a box
// with horizontal and vertical alignment; and the line painter beneath both.
#pragma once
#include <cstdint>
#include <string>

#include "core/records/element_record.h"

class DrawFrame;

// One line with its baseline's left end at (x, y); text in UTF-8 (converted
// to the OEM code page here); angle and slant in radians; spacing in design
// units after every character; mirror bit 0 in x, bit 1 in y. An empty text
// paints nothing.
void DrawStrokeTextLine(const int32_t& x, const int32_t& y, const std::string& text, const int16_t& font,
                        const float& angle, const float& slant, const int32_t& height, const int16_t& spacing,
                        const int16_t& mirror, const int32_t& colour);
// The same for a text already in the OEM code page, with `gap` drawing units
// added after every character.
void DrawStrokeTextChars(const int32_t& x, const int32_t& y, const int32_t& gap, const std::string& oemText,
                         const int16_t& font, const float& angle, const float& slant, const int32_t& height,
                         const int16_t& spacing, const int16_t& mirror, const int32_t& colour);
// The same two on another picture.
void DrawStrokeTextLine(DrawFrame& frame, int32_t x, int32_t y, const std::string& text, int16_t font, float angle,
                        float slant, int32_t height, int16_t spacing, int16_t mirror, int32_t colour);
void DrawStrokeTextChars(DrawFrame& frame, int32_t x, int32_t y, int32_t gap, const std::string& oemText,
                         int16_t font, float angle, float slant, int32_t height, int16_t spacing, int16_t mirror,
                         int32_t colour);
// A multi-line stroke text (types 29 and 30) in its box.
void DrawStrokeTextMultiLine(const ElementRecord& r, const int32_t& colour);

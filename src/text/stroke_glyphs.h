// Glyph painting of single-stroke texts on a device of the drawing library:
// each glyph is a list of pen moves and strokes on the font's design grid (y
// downward from the top line, the baseline at the design height h). A text
// of height H is drawn at the scale s = H / h; the slant shears a glyph to
// the right with its height, the angle turns the line about its reference
// point, the mirror flags turn the rotated offsets back. The screen painters
// and the printing use it alike.
#pragma once
#include <cstdint>
#include <string>

class DrawDevice;

// A text in the OEM code page with its baseline's left end at (x, y), `gap`
// drawing units added after every character; angle and slant in radians;
// spacing in design units after every character; mirror bit 0 in x, bit 1 in
// y. A font that is not loaded falls back to the default stroke font.
void DrawStrokeCharsOn(DrawDevice* hdc, int32_t x, int32_t y, int32_t gap, const std::string& oemText, int16_t font,
                       float angle, float slant, int32_t height, int16_t spacing, int16_t mirror, int32_t colour);
// One line of UTF-8 text on the printer's device (converted to the OEM code
// page here); an empty text prints nothing.
void PrintStrokeTextLine(DrawDevice* printer, int32_t x, int32_t y, const std::string& text, int16_t font,
                         float angle, float slant, int32_t height, int16_t spacing, int16_t mirror, int32_t colour);

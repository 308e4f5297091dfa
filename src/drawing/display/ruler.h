// The ruler along the left and the bottom edge of the drawing frame: ticks
// every millimetre, half centimetre and centimetre, and numbers in
// millimetres written in the default single-stroke font.
#pragma once
#include <cstdint>
#include <string>

void DrawRuler();
// One number: (x, y) is the pixel position of the left end of its baseline;
// vertical labels read upwards.
void DrawRulerLabel(int32_t x, int32_t y, const std::string& text, int16_t vertical);

// The smallest multiple of d strictly greater than v.
int32_t FirstMultipleAbove(int32_t v, int32_t d);
// The label of a coordinate (1/100 mm): millimetres times the drawing scale
// in the standard number text (" 10", " 12.5", "-20").
std::string RulerLabelText(int32_t v);

// Texts on arcs painted on a device of the drawing library: on the drawing
// frame (the element painters pass its device) and on the printer. Screen
// and printer take the same walk, so a text lands on paper where it shows.
// Angles in radians; flags the element's arcTextFlags.
#pragma once
#include <cstdint>
#include <string>

class DrawDevice;

// Type 50: line 0 of the rich text, laid out in rtbTempSL, each glyph turned
// to its tangent and drawn as its outline.
void DrawRtfTextOnArc(DrawDevice* hdc, int32_t centreX, int32_t centreY, int32_t startX, int32_t startY,
                      float startAngle, float endAngle, int32_t colour, int16_t flags, const std::string& rtfText);
// Type 51: the stroke text, character by character.
void DrawStrokeTextOnArc(DrawDevice* hdc, int32_t centreX, int32_t centreY, int32_t startX, int32_t startY,
                         float startAngle, float endAngle, float slant, int32_t textHeight, int32_t colour,
                         int16_t fontIndex, int16_t spacing, int16_t mirrorFlags, int16_t flags,
                         const std::string& text);

// The printing twins: the printer's device is read for every glyph.
void PrintRtfTextOnArc(DrawDevice* printer, int32_t centreX, int32_t centreY, int32_t startX, int32_t startY,
                       float startAngle, float endAngle, int32_t colour, int16_t flags, const std::string& rtfText);
void PrintStrokeTextOnArc(DrawDevice* printer, int32_t centreX, int32_t centreY, int32_t startX, int32_t startY,
                          float startAngle, float endAngle, float slant, int32_t textHeight, int32_t colour,
                          int16_t fontIndex, int16_t spacing, int16_t mirrorFlags, int16_t flags,
                          const std::string& text);

// Lays line 0 of rtfText out in rtbTempSL and walks it along the arc into the
// sink; the box is emptied afterwards, also when nothing was placed. The
// machining and the tests take the same walk.
class ArcGlyphSink;
class ArcLineMeasure;
void WalkRtfTextOnArc(int32_t centreX, int32_t centreY, int32_t startX, int32_t startY, float startAngle,
                      float endAngle, int16_t flags, const std::string& rtfText, ArcGlyphSink& sink);
// The same with another layout's measures of the loaded box (the machining
// measures through its outline library).
void WalkRtfTextOnArc(ArcLineMeasure& measure, int32_t centreX, int32_t centreY, int32_t startX, int32_t startY,
                      float startAngle, float endAngle, int16_t flags, const std::string& rtfText,
                      ArcGlyphSink& sink);

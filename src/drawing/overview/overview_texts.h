// The overview's text painters: rich-text labels laid out and drawn line by
// line, rich engraving texts drawn glyph by glyph (turned about the first
// point and mirrored as the element says), and single-line stroke texts.
// Positions and lengths in 1/100 mm; the rich text's box has its top left
// corner at (x1, y1).
#pragma once
#include <cstdint>
#include <string>

class DrawFrame;

// Type 5. valign: 2 centred, 1 bottom, else top. The lines stop at the
// first one that starts at or below the bottom of the frame in force.
void DrawOverviewRtfText(DrawFrame& pic, int32_t x1, int32_t y1, int32_t boxWidth, int32_t boxHeight, float angle,
                         const std::string& rtf, int32_t textHeight, int16_t valign, int32_t colour);
// Type 6: the lines while the running y stays above the box's lower limit.
void DrawOverviewRtfEngraving(DrawFrame& pic, int32_t x1, int32_t y1, int32_t boxWidth, int32_t boxHeight,
                              float angle, const std::string& rtf, int32_t textHeight, int16_t valign,
                              int32_t colour, int16_t mirror);
// Types 25 and 26, through the drawing area's stroke-text painter.
void DrawOverviewStrokeText(DrawFrame& pic, int32_t x1, int32_t y1, const std::string& text, int16_t font,
                            float angle, float slant, int32_t height, int16_t spacing, int16_t mirror,
                            int32_t colour);
// Where the first line starts in the box: y1 for the top, the box's bottom
// less the text for 1, the middle for 2.
int32_t RtfStartY(int32_t y1, int32_t boxHeight, int32_t textHeight, int16_t valign);

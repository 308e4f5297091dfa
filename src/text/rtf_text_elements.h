// Labels (type 5) and engraving texts (type 6): the rich text laid out in
// the hidden box rtbTemp at the frame's width and drawn line by line, the
// label as whole lines, the engraving text glyph by glyph along its angle
// with its mirror flags. The repaint routines place the block by the stored
// height; the measured ones (an editor committing a text) measure it first
// and return it. The box is emptied after every routine.
#pragma once
#include <cstdint>
#include <string>

class DrawDevice;

// The lines of rtbTemp.
int32_t GetRtfTempLineCount();

// verticalAlign: 2 centred, 1 bottom, else top. The frame's top left corner
// is (x, y); it reaches width along the angle and height down.
void DrawRtfTextElement(DrawDevice* hdc, int32_t x, int32_t y, int32_t width, int32_t height, float angle,
                        const std::string& text, int32_t blockHeight, int16_t verticalAlign, int32_t colour);
int32_t DrawRtfTextMeasured(DrawDevice* hdc, int32_t x, int32_t y, int32_t width, int32_t height, float angle,
                            const std::string& text, int16_t verticalAlign, int32_t colour);
void DrawRtfTextElementRotated(DrawDevice* hdc, int32_t x, int32_t y, int32_t width, int32_t height, float angle,
                               const std::string& text, int32_t blockHeight, int16_t verticalAlign, int32_t colour,
                               int16_t mirrorFlags);
int32_t DrawRtfTextRotatedMeasured(DrawDevice* hdc, int32_t x, int32_t y, int32_t width, int32_t height,
                                   float angle, const std::string& text, int16_t verticalAlign, int32_t colour,
                                   int16_t mirrorFlags);
// One laid-out line of rtbTemp, glyph by glyph; lowers ycur by its height.
void DrawRtfTextLineRotated(DrawDevice* hdc, int32_t line, int32_t x, int32_t y, int32_t width, int32_t& ycur,
                            float angle, int32_t colour, int16_t mirrorFlags);

// Where the block of height m starts in a frame of top y and height h.
int32_t RtfTextBlockTop(int32_t y, int32_t h, int32_t m, int16_t verticalAlign);

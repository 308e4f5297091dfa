// Layout helpers of single-stroke texts that every user of the stroke fonts
// shares (painters, linker, engraving, printing, export): the width of one
// line and the extraction of one line of a multi-line text.
#pragma once
#include <cstdint>
#include <string>

// The font a stroke text is laid out in: f itself when it is a loaded font,
// else the default font (a drawing made with more fonts than this computer
// has). -1 while no usable font is loaded.
int16_t ResolveStrokeFont(int16_t f);

// Width in drawing units of a one-line text already in the OEM code page, at
// the given height, with `spacing` design units after every character but the
// last. The slant does not change the width.
int32_t GetStrokeTextWidth(const std::string& oemText, int16_t font, float slant, int32_t height,
                           int16_t spacing);

// Line n (from 1) of a CR LF separated text, without its CR LF; the empty
// text for n < 1 or past the last line.
std::string GetTextLine(int32_t n, const std::string& text);

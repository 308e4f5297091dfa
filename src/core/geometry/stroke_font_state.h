// The loaded single-stroke fonts. ResetCoreState (core/state.h) empties
// them (ResetStrokeFontState).
#pragma once
#include <cstdint>
#include <vector>

#include "core/geometry/stroke_fonts.h"

// Single-stroke fonts, built once by LoadQfnFonts: per font its record, its 224
// glyphs and its glyph bytes. Index 0 exists even when no font is loaded.
inline std::vector<StrokeFontRecord> gStrokeFont(1);
inline std::vector<StrokeGlyphTable> gStrokeGlyphs(1);
inline std::vector<std::vector<uint8_t>> gStrokeBytes(1);
inline int16_t gStrokeFontCount = 0;
inline int16_t gDefaultStrokeFont = 0;  // the font named ZARN, else 0

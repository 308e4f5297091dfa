// The single-stroke font tables: built once at start-up from the QFN files of
// the program folder and read by the drawing limits and every stroke-text
// painter, printer and engraving cycle.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/stroke_font.h"

// Length of a font name, blank-padded.
constexpr size_t kStrokeFontNameLength = 120;

struct StrokeFontRecord {
  int16_t top = 0;           // highest glyph top above the base line, at least 0
  int16_t bottom = 0;        // lowest glyph bottom relative to the base line, at most 0
  int16_t fullHeight = 0;    // designHeight - bottom
  int16_t designHeight = 0;  // H from the file
  std::string name = std::string(kStrokeFontNameLength, ' ');  // upper case, blank-padded
};

struct StrokeGlyphRecord {
  int16_t top = 0;       // H - smallest y of the glyph (limited to 0..63)
  int16_t bottom = 0;    // H - largest y; negative below the base line
  uint16_t start = 0;    // offset of the first byte in the font's area of gStrokeBytes
  uint16_t count = 0;    // number of glyph bytes
  uint16_t advance = 0;  // glyph byte 0 (0 when count is 0)
};

using StrokeGlyphTable = std::array<StrokeGlyphRecord, kStrokeGlyphCount>;

// Builds all font tables from the "*.QFN" files of the program folder; ZARN is
// the default font.
void LoadQfnFonts();
// Reads one QFN file into the entries of font f.
void ReadQfnFile(int16_t f, const std::string& path);
// Sorts gStrokeFont by name, without regard to case.
void SortStrokeFonts();
// Top and bottom of every glyph of font f and of the font.
void ComputeGlyphExtents(int16_t f);

// The font name without its padding.
std::string TrimmedStrokeFontName(int16_t f);
// Empties the tables (one empty record each), as before the first load.
void ResetStrokeFontState();

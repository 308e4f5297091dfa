// The per-character engraving of stroke-font texts shared by the text line,
// the text block and the single glyph: the glyph point transform and the
// depth passes of one character.
#pragma once
#include <cstdint>
#include <string>

// How a text is cut: character height (1/100 mm), writing and slant angles
// (radians), total depth, infeed per pass and clearance height (table units).
struct SimStrokeStyle {
  int32_t height = 0;
  float angle = 0, slant = 0;
  int32_t depth = 0, infeed = 0, clearance = 0;
};

struct SimStrokePoint {
  int32_t x = 0, y = 0;
  bool operator==(const SimStrokePoint&) const = default;
};

// Glyph design points to work coordinates for one line: the origin, the
// scale to the character height, the direction's cosine and sine times the
// table units per 1/100 mm and the slant's tangent. Mirror bit 0 X, bit 1 Y.
struct SimStrokeFrame {
  SimStrokeFrame(int32_t x, int32_t y, int16_t font, const SimStrokeStyle& st, int16_t mirrorBits);
  // The design point (gx, gy) of a glyph whose origin lies `advance`
  // (1/100 mm) along the line.
  SimStrokePoint At(float advance, int gx, int gy) const;
  // The point on the base line at `advance`: a character's origin.
  SimStrokePoint Origin(int32_t advance) const;

  int32_t ox, oy;
  int16_t font;
  SimStrokeStyle style;
  int16_t mirror;
  int16_t designHeight = 0;
  float scale = 0, c = 0, s = 0, t = 0;
  int32_t approach = 0;  // the gap above the surface the plunge starts from
};

// A loaded font with a design height.
bool SimStrokeFontUsable(int16_t font);
// Before the first move: 33 for a font not loaded (or without height), 19
// for a depth the passes could never reach.
int16_t CheckSimEngraving(int16_t font, const SimStrokeStyle& st);
// The glyph of an OEM character (its code - 32; control characters 0).
int SimGlyphIndexOf(char oem);
// round((advance width + spacing) x scale).
int32_t SimGlyphAdvance(const SimStrokeFrame& f, int glyph, int16_t spacing);
// A work point whose table position lies outside the X or Y travel.
bool SimOutsideTable(const SimStrokePoint& p);
// Travel, the lift to the clearance height, the pass infeed and working.
void SimBeginStrokeText(const SimStrokeFrame& f, int16_t& err);
// The depth passes of one glyph, then the lift to the clearance height.
void SimEngraveGlyph(const SimStrokeFrame& f, float advance, int glyph, int16_t& err);
// The text state the text records set (codes 60 and 260).
SimStrokeStyle SimTextStateStyle();

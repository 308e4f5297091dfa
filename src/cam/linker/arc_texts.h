// Engraving texts along arcs, placed by the text layout's arc walk (the one
// the screen uses): a TrueType character's outline goes to the outline
// routines; a stroke-font character becomes one glyph record (361) that the
// program run engraves.
#pragma once
#include <cstdint>
#include <string>

// The handlers of types 50 and 51. False when the text was given back
// (records of a chain wait): it stays a candidate.
bool LinkRtfArcTextElement(int32_t& element, int16_t& error);
bool LinkStrokeArcTextElement(int32_t& element, int16_t& error);
// Places the first line of the rich text along the arc about (cx, cy)
// through (px, py) and hands each glyph to the outline routines.
void PlaceRtfArcTextOutlines(int32_t cx, int32_t cy, int32_t px, int32_t py, float startAngle, float endAngle,
                             int16_t flags, const std::string& rtf, int16_t& error);

// Test fonts: a QFN file from readable lines, read as stroke font 0.
//   font-height h | glyph <code> <advance> m<x>,<y> l<x>,<y> ... end
// (m: pen up and go, l: cut, end: an end pair; codes are OEM codes.)
#pragma once
#include <string>
#include <vector>

// Writes the QFN file of the font lines and reads it as font 0 (no font
// loaded when there are none).
void LoadTestStrokeFont(const std::vector<std::string>& fontLines);

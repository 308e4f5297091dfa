// What the oldest drawing formats (keyword text, version 2) and the old
// symbol files share: one element line in letter form, the letter table,
// the 16-colour palette and the conversion of a line into an ElementRecord.
#pragma once
#include <cstdint>
#include <string>

#include "core/records/element_record.h"

// One element as the old formats write it. The one-character fields hold the
// character's code (an empty field counts as a blank, 32).
struct OldElementLine {
  uint8_t letter = 0;   // element letter, see the table in old_elements.cpp
  int16_t layer = 0;    // 1..10
  int16_t color = 0;    // palette number 0..15
  int16_t style = 0;    // dash-pattern number (1..8) or, for texts, the font index
  int32_t number = 0;   // run part, text number or technology number
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // 1/100 mm; texts: x2 height, y2 direction in 1/100 degree
  float a1 = 0, a2 = 0;  // radians; texts: a1 second angle in 1/100 degree
  int32_t groupSeq = 0;  // symbol part counter
  int16_t width = 0;     // code of the line-size character (size = (code and 3) + 1)
  int16_t spacing = 0;   // texts: code of the spacing character
};

// The 36-byte element line with which the binary formats (drawing version 2
// and the 64-byte symbol records) begin each element, at p: letter, layer and
// colour bytes 0 to 2, style byte 5, number 6, points 8 to 23, angles 24 and
// 28, part counter 32, line-size byte 34, spacing byte 35 (bytes 3 and 4 are
// not read).
OldElementLine DecodeOldElementLine(const uint8_t* p);

// The Windows colour value (red in the low byte) of palette number n, 0..15.
int32_t OldPaletteColor(int16_t n);
// True when the letter makes an element ("Z", a section of the 3D model,
// only in version 2).
bool IsKnownElementLetter(uint8_t letter, bool version2 = false);
// True for the text letters b and h.
inline bool IsOldTextLetter(uint8_t letter) { return letter == 'b' || letter == 'h'; }
// Builds the record of a line with a known letter; false for any other letter
// (nothing is made). The record is complete except for the markers' globals,
// which ApplyOldElementMarkers sets when the record is stored. The line is
// one that OldElementLineFits accepted.
bool BuildOldElementRecord(const OldElementLine& line, ElementRecord& out, bool version2 = false);
// The drawing-wide values a stored marker record sets: the marker flags and
// the workpiece zero point (made positive, in the record too) or the
// reference point.
void ApplyOldElementMarkers(ElementRecord& r);
// True when the line's table values fit: colour 0..15 and layer 1..10, and
// the measure a dimension derives from its points fits the record (two
// points more than 2^31 apart are a damaged file, not a drawing). A line
// with an unknown letter always fits: it is skipped.
bool OldElementLineFits(const OldElementLine& line, bool version2 = false);

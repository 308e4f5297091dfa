// frmLineType ("Linien"): the current line width (three) and line type
// (eight), each beside a sample line. OK takes the choice for the run,
// Speichern also stores it as the user's default.
#pragma once
#include <array>
#include <cstdint>

struct LineTypeModel {
  int16_t width = 1;  // optLineSize(width - 1)
  int16_t type = 1;   // optLineStyle(type - 1)
};

// One sample line in its picture box: from (0, y) to (length, y) in pixels
// with a 16-bit dash pattern and a width index.
struct LineSample {
  int32_t y = 0;
  int16_t pattern = -1;
  int16_t width = 1;
};
// The rows of the samples: the first 7 pixels below the top of its box,
// each further one 24 lower.
int32_t LineSampleRow(int index);
std::array<LineSample, 3> WidthSamples();
std::array<LineSample, 8> TypeSamples();

LineTypeModel LoadLineType();
// OK: the current width and type. Speichern: the same, then the saved ones
// and the settings files written. Neither changes an element.
void LineTypeOk(const LineTypeModel& m);
void LineTypeSave(const LineTypeModel& m);

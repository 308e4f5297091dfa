// frmMeasure ("Messen"): the X and Y distances, the length and the angle
// between the measuring command's two points, the lengths in millimetres or
// inches. The unit chosen lasts for the rest of the run.
#pragma once
#include <array>
#include <cstdint>
#include <string>

// ResetDrawingState (drawing/state.h) puts the unit back as at program start.
// The unit of the last measurement: 0 millimetres, 1 inches (Option1's index).
inline int16_t gMeasureUnit = 0;

struct MeasureModel {
  std::string caption, unitFrame, millimetres, inches, resultFrame;
  std::array<std::string, 4> rowLabels;  // Label1(0..3)
  std::array<std::string, 4> values;     // Label2(0..3): X, Y, length, angle
  std::array<std::string, 4> units;      // Label3(0..3)
  int16_t unit = 0;
  // The three lengths in millimetres.
  float dx = 0, dy = 0, length = 0;
};

// False while the section window is open: measuring is the main window's.
bool MeasureAllowed();
// The load: from (x1, y1) to (x2, y2) in 1/100 mm, shown in gMeasureUnit.
MeasureModel LoadMeasure(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// A unit button switched on: the lengths re-formatted, gMeasureUnit kept.
void MeasureUnitChosen(MeasureModel& m, int16_t unit);

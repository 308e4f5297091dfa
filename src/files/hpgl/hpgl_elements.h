// The element writers of the HPGL plot file: each appends the complete command
// strings of one element to out, in plotter units of 0.025 mm, integers only,
// no blanks and no line ends, and leaves the pen up.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/element_record.h"
#include "platform/curve_point.h"

// The drawing area's visible window and the line-type table at the time of
// the export: the plot's origin is the window's lower-left corner.
struct HpglPlotFrame {
  int32_t viewXMin = 0, viewYMin = 0, viewXMax = 0, viewYMax = 0;
  std::array<int16_t, 9> dashPatterns{};  // entries 1..8 of the line-type table

  // round((x - viewXMin) x 0.4) in single precision, halves to even.
  void ToPlotterUnits(int32_t& px, int32_t& py, int32_t x, int32_t y) const;
  // "LT;" or "LTn,1;" for the element's dash pattern.
  std::string HpglLineTypeCommand(int16_t pattern) const;
};

// "PA" x "," y ";".
void AppendHpglPoint(std::string& out, int32_t x, int32_t y);
// "AA" cx "," cy "," degrees ";": an arc about (cx, cy) from the pen's point.
void AppendHpglArcCommand(std::string& out, int32_t cx, int32_t cy, int32_t degrees);
// The integer as decimal digits with an optional "-".
void AppendHpglNumber(std::string& out, int64_t v);

// Points in plotter units.
void WriteHpglSegment(std::string& out, const std::string& lineType, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void WriteHpglCircle(std::string& out, const std::string& lineType, int32_t cx, int32_t cy, int32_t r);
// The arc runs counter-clockwise from angle2 to angle1 (radians).
void WriteHpglArcElement(std::string& out, const std::string& lineType, int32_t cx, int32_t cy, int32_t r,
                         float angle1, float angle2);
void WriteHpglOctagon(std::string& out, int32_t x, int32_t y, int32_t size);
void WriteHpglDot(std::string& out, int32_t x, int32_t y);
void WriteHpglPointSymbol(std::string& out, int32_t x, int32_t y);

// Records in drawing units.
void WriteHpglRectangle(std::string& out, const HpglPlotFrame& frame, const ElementRecord& r);
void WriteHpglSlot(std::string& out, const HpglPlotFrame& frame, const ElementRecord& r);
// The workpiece zero point: the drawing's axes across the visible window and
// an octagon where they cross.
void WriteHpglZeroPoint(std::string& out, const HpglPlotFrame& frame);
// A computed curve (points in drawing units), always solid; a point that
// lands on the plotter point before it is left out.
void WriteHpglCurvePoints(std::string& out, const HpglPlotFrame& frame, const std::vector<CurvePoint>& points,
                          int32_t count);
// A framed multi-line stroke text (types 29 and 30), laid out as the screen
// lays it out; its "LT;" is followed by CR LF.
void WriteHpglStrokeText(std::string& out, const HpglPlotFrame& frame, const ElementRecord& r);
// The parting and grooving element (type 49): three sides of its rectangle.
void WriteHpglGroovingOutline(std::string& out, const HpglPlotFrame& frame, const ElementRecord& r);
// A single-line stroke text (types 25 and 26) at the plotter point (x, y).
void WriteHpglStrokeTextSingle(std::string& out, int32_t x, int32_t y, const std::string& text, int16_t font,
                               float rotation, float slant, int32_t height, int16_t spacing, int16_t mirror);

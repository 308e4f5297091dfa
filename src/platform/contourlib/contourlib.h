// The contour library: point reduction ("Lin_verd", "Kreis_verd") and the
// chaining of loose lines and arcs ("Verfolge"), driven by a parameter file
// and exchange files of lines "layer code values..." in millimetres.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace contourlib {

// Return codes of _cadfdb (0 success).
constexpr int32_t kErrParamUnreadable = -1;  // the parameter file cannot be read
constexpr int32_t kErrParamMalformed = -2;   // no section line, no function or file, an unknown function
constexpr int32_t kErrInputUnreadable = -3;  // the input file cannot be read
constexpr int32_t kErrInputMalformed = -4;   // a segment line with missing or broken numbers
constexpr int32_t kErrValue = -5;            // a tolerance, angle or snap radius out of range
constexpr int32_t kErrOutputUnwritable = 1;  // the output file cannot be written
constexpr int32_t kErrFailed = 2;            // the computation failed

// One run on the files the parameter file names.
int32_t _cadfdb(const char* parameterFile);

// One segment line of an exchange file as values: its layer, kind 1 line
// ("505"), 2 clockwise arc ("507"), 3 counter-clockwise arc ("508"), the
// start, the centre (arcs) and the end in millimetres.
struct Segment {
  int layer = 2;
  int kind = 1;
  double x1 = 0, y1 = 0, cx = 0, cy = 0, x2 = 0, y2 = 0;
};

// One run without files, for callers in this process: the parameter lines as
// the parameter file holds them (the file names may be left out) and the
// input's segments. Each number goes in and comes out as a file would have
// carried it (AsWritten), so the output is what reading the output file
// back gives. The codes are _cadfdb's, without the file ones.
int32_t Run(const std::vector<std::string>& parameterLines, const std::vector<Segment>& input,
            std::vector<Segment>& output);
// The same with the exchange files' lines in memory: the input lines as an
// input file holds them, the output lines as the output file would (without
// line ends).
int32_t RunLines(const std::vector<std::string>& parameterLines, const std::vector<std::string>& inputLines,
                 std::vector<std::string>& outputLines);
// The value a number reads back as after an exchange file has carried it
// (FormatExchangeNumber, read back); whole hundredths are themselves.
double AsWritten(double v);

// The text of a return code (German, for messages).
std::string ErrorText(int32_t code);

// Test hooks: the next runs return code without working (0: they work), or
// succeed with an empty output file.
void ForceNextResult(int32_t code);
void ForceEmptyResult(bool empty);

// Numbers as the exchange and parameter files write them: a point as the
// decimal separator, no zero before it below 1 (".75", "-.05"), no trailing
// zeros, no point for whole numbers; at most digits significant digits.
std::string FormatExchangeNumber(double v, int digits = 15);

}  // namespace contourlib

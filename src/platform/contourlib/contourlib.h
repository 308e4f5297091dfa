// The contour library: point reduction ("Lin_verd", "Kreis_verd") and the
// chaining of loose lines and arcs ("Verfolge"), driven by a parameter file
// and exchange files of lines "layer code values..." in millimetres.
#pragma once
#include <cstdint>
#include <string>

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

// The program's number forms: the decimal text of a number (as BASIC's Str$
// writes it), the settings-file form with its leading blank, Val-style
// reading, integer rounding, and a small digit-placeholder formatter.
// Everything here is independent of the process locale: "." is always the
// decimal point.
#pragma once
#include <cmath>
#include <concepts>
#include <cstdint>
#include <string>

// Decimal text of a 64-bit float: at most 15 significant digits, rounded half
// away from zero; "." as separator, "-" for negative values, no zero before a
// leading point (.5, -.5), trailing zeros dropped; exponent form (1E+15,
// 1.5E-05) when the decimal exponent is below -4 or 15 and above. 0 (and -0)
// give "0"; infinities and NaN give "inf", "-inf" and "nan".
std::string DecimalTextDouble(double value);
// A float passed here would show its binary noise; say which precision is meant.
template <std::same_as<float> T>
std::string DecimalTextDouble(T value) = delete;
// Decimal text of a 32-bit float: as above with at most 7 significant digits
// and the exponent form from 1E+07 on.
std::string DecimalTextSingle(float value);

// The settings-file forms: the decimal text preceded by one blank when the
// number is not negative (" 5", "-5", " .5", " 1.25").
std::string StrNumberDouble(double value);
template <std::same_as<float> T>
std::string StrNumberDouble(T value) = delete;
std::string StrNumberSingle(float value);
std::string StrNumberInteger(int64_t value);
template <std::floating_point T>
std::string StrNumberInteger(T value) = delete;

// Reads the leading number of a text as BASIC's Val does: blanks, tabs and
// line feeds are skipped anywhere; an optional sign, digits with at most one
// ".", and an optional exponent (E or D, optional sign, digits); reading stops
// at the first character that does not continue the number. A text that does
// not start with a number gives 0. A magnitude too large for a double gives
// the largest double with its sign; one too small gives 0.
double ValNumber(const std::string& text);
// The same reading, and whether the text starts with a number at all: after
// its blanks and sign at least one digit, a point allowed before it ("zehn",
// "NaN", "-" and "." do not). False leaves value 0.
bool ReadLeadingNumber(const std::string& text, double& value);

// Nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
// Inline, as the interpreters round every coordinate with it: below 2^52 in
// magnitude, adding 2^52 leaves no bit behind the point, and that addition
// rounds as the default rounding mode does, half to even. From 2^52 on every
// double is whole (infinities and NaN come back as they are). A negative
// value that rounds to zero gives +0, -0 stays -0.
inline double RoundHalfEven(double value) {
  constexpr double kWhole = 4503599627370496.0;  // 2^52
  if (!(std::fabs(value) < kWhole) || value == 0) return value;
  if (value > 0) return (value + kWhole) - kWhole;
  return -((kWhole - value) - kWhole) + 0.0;
}
// The largest whole number not above the value (the "whole part" of a setting).
double WholePart(double value);
// A whole number clamped into the range of the integer type; NaN gives 0.
int32_t SaturateToInt32(double value);
int16_t SaturateToInt16(double value);

// Formats a number with a digit-placeholder pattern:
//   0      a digit, shown even when it is a leading or trailing zero
//   #      a digit, left out when it is a leading or trailing zero
//   .      the decimal point (the first one; later ones are literal)
//   ,      between integer digit placeholders: group thousands with ","
//   "..."  literal text; \c the literal character c
//   ;      separates the sections for positive, negative and zero values
// Any other character stands for itself. The value is taken with 15
// significant digits and rounded half away from zero to the number of
// fraction placeholders. Integer digits beyond the placeholders go to the
// leftmost one. A negative value formatted with the first section gets a
// leading "-" unless it rounds to zero. Infinities and NaN give "".
std::string FormatNumberPattern(double value, const std::string& pattern);

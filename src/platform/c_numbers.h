// Floating-point numbers to and from text in the C form ("." as the decimal
// point, no digit grouping) whatever the process locale: the one place below
// the program's own number forms (core/text/number_format.h) where a number
// becomes text or text a number. Files, the wire, DIN text and every text the
// program formats go through here or through those forms.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Sets the C library's numbers (LC_NUMERIC) back to the C form. Qt's
// application object switches the C library to the desktop's locale when it
// is made; this is called right after it, so that a library the program
// links (and a conversion that slips through) still reads a decimal point.
void UseCNumbers();

// Reads the number at the start of text as strtod does in the C locale:
// leading blanks (space, tab, line feed, carriage return, form feed,
// vertical tab) skipped, an optional sign, digits with at most one point and
// at least one digit, an optional exponent (e or E, optional sign, digits),
// or "inf", "infinity", "nan". Gives the number of characters read, blanks
// included, and 0 when the text does not start with a number (value is then
// 0). A magnitude too large gives an infinity with its sign, one too small
// a zero with its sign.
size_t ReadCNumber(std::string_view text, double& value);
size_t ReadCNumber(std::string_view text, float& value);
// The number at the start of text as above, or 0 (atof).
double CNumber(std::string_view text);
// True when the whole text, blanks around it aside, is one number as above
// (std::stod with all of the text used); value is then set.
bool WholeCNumber(std::string_view text, double& value);

// printf's "%.*f", "%.*e" and "%.*g" in the C locale (to_chars gives the same
// digits): decimals after the point; digits significant digits.
std::string CFixedText(double value, int decimals);
std::string CScientificText(double value, int decimals);
std::string CGeneralText(double value, int digits);
// The shortest text that reads back as the same double, in the plain or the
// exponent form, whichever is shorter ("0.1", "-1250000", "1e-07").
std::string CShortestText(double value);

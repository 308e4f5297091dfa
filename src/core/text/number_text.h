// Number texts shown to the user and typed by the user: fixed-decimal
// formatters, float splitters, typed-number checks, the coordinate-pair input
// and the serial-number placeholder of engraving texts. "." is always the
// decimal separator.
#pragma once
#include <cstdint>
#include <string>

// Fixed-decimal texts. Halves round up (toward plus infinity) on the exact
// value of the float; a text of more than 8 digits carries the overflow mark
// "%" after its sign ("%1234567.50", "-%1234567.50").
std::string FormatFixed1(float value);
std::string FormatFixed2(float value);  // the standard text of a length in mm
std::string FormatFixed3(float value);
// FormatFixed1 without a trailing ".0" (12.0 -> 12).
std::string FormatFixed1Compact(float value);
// FormatFixed2 without trailing zeros and without a bare point (12.30 -> 12.3,
// 12.00 -> 12).
std::string FormatFixed2Compact(float value);
// Millimetres as inches with 3 decimals.
std::string FormatMmAsInch(float millimetres);
// A value counted in tenths as a text with at least one decimal (5 -> 0.5,
// 10 -> 1.0, -5 -> -.5).
std::string FormatTenths(int32_t tenths);
// The float's decimal text with a zero before a leading point.
std::string FormatSingleText(float value);

// Whole and fractional part of a float, both with its sign, split at the
// point of its decimal text (so 2.3 gives 2 and the float nearest 0.3).
int32_t GetIntegerPartOfSingle(float value);
float GetFractionPartOfSingle(float value);

// The trimmed text when it is an optional sign, then digits with at most one
// "." and at least one digit; else "".
std::string ValidateNumberText(const std::string& text);
// The text with its first comma replaced by ".".
std::string DecimalCommaToPoint(const std::string& text);
// What a field of one number reads from the typed text: its first comma,
// the decimal comma of a German keyboard, as the point (DecimalCommaToPoint),
// then the leading number as ValNumber reads it ("0,5" and "0.5" give 0.5).
double TypedNumber(const std::string& text);
// The trimmed text with a 0 before a bare leading point (".5" -> "0.5",
// "-.5" -> "-0.5").
std::string AddLeadingZero(const std::string& text);

// The text with its first serial placeholder "*/format/*" replaced by
// gSerialCounter (formatted with the format, or as its decimal text when the
// format is empty); the counter then advances by gSerialStep. Without a
// complete placeholder, or when the format yields no text, the text comes back
// unchanged and the counter stays.
std::string ExpandSerialPlaceholder(const std::string& text);

// Reads a typed coordinate pair "first,second" (either part may be left out or
// be a formula). Each out text is a valid number text or "": a part left out,
// or one whose value has no plain decimal text, falls back to the same part
// of the current text. False when a typed part is a formula that cannot be
// evaluated; that part's out text is then "".
bool ParseCoordinatePairInput(std::string& first, std::string& second, const std::string& typed,
                              const std::string& current);

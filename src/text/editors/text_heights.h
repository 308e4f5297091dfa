// Text heights as the text windows show and take them: the sixteen-entry
// height list in points or millimetres, the unit label, the readers of a
// typed height and the height of a stroke text shown from its element.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct ElementRecord;

inline constexpr std::array<int, 16> kTextHeightPoints = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
// The entry a new text starts with (10 points).
inline constexpr int kDefaultHeightEntry = 2;

// floor(points x 2540 / 72 + 0.5) / 100 with two decimals ("3.53").
std::string PointsToMillimeterText(float points);
// The list in the unit: points right-aligned in 3 characters, millimetres in 5.
std::vector<std::string> TextHeightEntries(bool millimetres);
// Resource text of the unit label: "mm" or "Punkt".
int32_t TextHeightUnitLabelText(bool millimetres);

// The leading number of a typed text: blanks skipped, "." as the point,
// reading stops at the first character that cannot continue it; 0 without one.
double LeadingNumber(const std::string& text);
// Only digits and "." may be typed into a height field.
bool HeightKeyPasses(char32_t c);

// The TrueType editors' height field as points: millimetres go through
// hundredths (floor(v x 100 + 0.5)) to single-precision points.
float EditorHeightToPoints(const std::string& text, bool millimetres);
// Heights the TrueType editors apply when the field loses the focus.
bool EditorHeightAccepted(float points);
// The height a new TrueType text starts with: points as typed, millimetres
// rounded half up to 1/100 point.
float NewTextHeightPoints(const std::string& text, bool millimetres);
// The height at the caret as the field shows it: millimetres with two
// decimals, points in their shortest text.
std::string CaretHeightText(float points, bool millimetres);

// A stroke text's height field as hundredths of a millimetre.
int32_t StrokeHeightToHundredths(const std::string& text, bool millimetres);
// A stroke-text element's height in its list: the entry index when a list
// entry reads the same, else -1 and the text to show.
struct HeightShown {
  int index = -1;
  std::string text;
};
HeightShown StrokeHeightShown(int32_t hundredths, bool millimetres, const std::vector<std::string>& entries);
// The height field of a stroke-text element: offset 28 for the single-line
// types, 104 for the others.
int32_t StrokeElementHeight(const ElementRecord& e);

// Line spacing (hundredths of a millimetre) in the unit, and back.
double LineSpacingShown(int32_t hundredths, bool millimetres);
int32_t LineSpacingToHundredths(double shown, bool millimetres);
// The line spacing a new text starts with: floor(h x 130) / 100 of height h.
double PresetLineSpacing(double height);
// Slants: radians stored, degrees shown (rounded half up to 1/100 degree).
double SlantDegrees(float radians);
float SlantRadians(double degrees);

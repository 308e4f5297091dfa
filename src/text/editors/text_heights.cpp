// Text heights in points and millimetres.
#include "text/editors/text_heights.h"

#include <cmath>
#include <cstdlib>

#include "core/records/element_record.h"
#include "core/text/number_format.h"
#include "core/text/number_text.h"
#include "platform/c_numbers.h"
#include "text/text_units.h"

namespace {

constexpr float kPiSingle = 3.1415927f;

std::string RightAligned(const std::string& s, size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

}  // namespace

std::string PointsToMillimeterText(float points) {
  const float v = static_cast<float>(std::floor(static_cast<double>(points) * 2540.0 / 72.0 + 0.5) / 100.0);
  return FormatFixed2(v);
}

std::vector<std::string> TextHeightEntries(bool millimetres) {
  std::vector<std::string> out;
  for (const int p : kTextHeightPoints)
    out.push_back(millimetres ? RightAligned(PointsToMillimeterText(static_cast<float>(p)), 5)
                              : RightAligned(std::to_string(p), 3));
  return out;
}

int32_t TextHeightUnitLabelText(bool millimetres) { return millimetres ? 4327 : 1244; }

double LeadingNumber(const std::string& text) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  std::string number;
  if (text[i] == '-' || text[i] == '+') number += text[i++];
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      number += c;
    } else if (c == '.' && !point) {
      point = true;
      number += c;
    } else {
      break;
    }
  }
  return number.empty() ? 0 : CNumber(number);
}

bool HeightKeyPasses(char32_t c) { return (c >= U'0' && c <= U'9') || c == U'.'; }

float EditorHeightToPoints(const std::string& text, bool millimetres) {
  const double v = LeadingNumber(text);
  if (!millimetres) return static_cast<float>(v);
  return HundredthsMmToPoints(static_cast<int32_t>(std::floor(v * 100.0 + 0.5)));
}

bool EditorHeightAccepted(float points) { return points >= 4.0f && points <= 750.0f; }

float NewTextHeightPoints(const std::string& text, bool millimetres) {
  const double v = LeadingNumber(text);
  if (!millimetres) return static_cast<float>(v);
  return static_cast<float>(std::floor(v * 7200.0 / 25.4 + 0.5) / 100.0);
}

std::string CaretHeightText(float points, bool millimetres) {
  return millimetres ? PointsToMillimeterText(points) : FormatFixed2Compact(points);
}

int32_t StrokeHeightToHundredths(const std::string& text, bool millimetres) {
  const double v = LeadingNumber(text);
  if (millimetres) return static_cast<int32_t>(std::floor(v * 100.0 + 0.5));
  return static_cast<int32_t>(std::nearbyint(static_cast<double>(static_cast<float>(v)) * 2540.0 / 72.0));
}

HeightShown StrokeHeightShown(int32_t hundredths, bool millimetres, const std::vector<std::string>& entries) {
  std::string text;
  if (millimetres) {
    text = FormatFixed2(static_cast<float>(hundredths) / 100.0f);
    if (text.size() >= 6) return {-1, text};
    text = RightAligned(text, 5);
  } else {
    const double p = std::floor(static_cast<double>(static_cast<float>(hundredths)) * 72.0 / 25.4f + 0.5) / 100.0;
    text = FormatFixed2Compact(static_cast<float>(p));
    if (text.size() >= 3) {
      // Only texts of fewer than three characters are aligned and looked up;
      // a three-character one may still equal an entry.
      for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == text) return {static_cast<int>(i), text};
      return {-1, text};
    }
    text = RightAligned(text, 3);
  }
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i] == text) return {static_cast<int>(i), text};
  return {-1, text};
}

int32_t StrokeElementHeight(const ElementRecord& e) {
  return e.type == kElStrokeLabel || e.type == kElStrokeEngraving ? e.x2 : e.value104;
}

double LineSpacingShown(int32_t hundredths, bool millimetres) {
  if (millimetres) return hundredths / 100.0;
  return static_cast<double>(hundredths) * 72.0 / static_cast<double>(25.4f) / 100.0;
}

// The line-spacing field reaches beyond what the element holds (32-bit
// hundredths of a millimetre): a larger spacing is stored as the largest.
int32_t LineSpacingToHundredths(double shown, bool millimetres) {
  if (millimetres) return SaturateToInt32(std::floor(shown * 100.0 + 0.5));
  return SaturateToInt32(std::nearbyint(static_cast<double>(static_cast<float>(shown)) * 2540.0 / 72.0));
}

double PresetLineSpacing(double height) { return std::floor(height * 130.0) / 100.0; }

double SlantDegrees(float radians) {
  return std::floor(static_cast<double>(radians) * 18000.0 / static_cast<double>(kPiSingle) + 0.5) / 100.0;
}

float SlantRadians(double degrees) {
  return static_cast<float>(degrees / 180.0 * static_cast<double>(kPiSingle));
}

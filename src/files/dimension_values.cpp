#include "files/dimension_values.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/state.h"
#include "core/text/number_format.h"
#include "core/text/res_text.h"
#include "core/text/strings.h"
#include "files/file_commands.h"
#include "files/state.h"
#include "startup/state.h"

namespace {

constexpr double kPi = 3.141593;
constexpr int32_t kTextDegree = 4330, kTextRadius = 3307;

// Halves go up, also below zero.
int32_t RoundUp(double v) { return static_cast<int32_t>(std::floor(v + 0.5)); }

// "0" before a leading point only ("-.5" stays).
std::string WithLeadingZero(std::string s) {
  if (!s.empty() && s[0] == '.') s.insert(0, "0");
  return s;
}

}  // namespace

void IntersectLines(int32_t& outX, int32_t& outY, const int32_t& ax, const int32_t& ay, const int32_t& bx,
                    const int32_t& by, const int32_t& px, const int32_t& py) {
  const float dx = static_cast<float>(bx - ax), dy = static_cast<float>(by - ay);
  if (dx == 0 && dy == 0) return;
  if (dx == 0) {
    outX = ax;
    outY = py;
    return;
  }
  if (dy == 0) {
    outX = px;
    outY = ay;
    return;
  }
  const float m1 = dy / dx, m2 = -dx / dy;
  if (m1 == m2) return;
  const float b1 = static_cast<float>(ay) - m1 * static_cast<float>(ax);
  const float b2 = static_cast<float>(py) - m2 * static_cast<float>(px);
  const float x = (b2 - b1) / (m1 - m2);
  outX = RoundUp(static_cast<double>(x));
  outY = RoundUp(static_cast<double>(m1 * x + b1));
}

int32_t IsAngleNearPerpendicular(const float& a, const float& b) {
  const int32_t sa = RoundUp(static_cast<double>(a) / kPi * 18), sb = RoundUp(static_cast<double>(b) / kPi * 18);
  int32_t c = sa + 9;
  if (c > 36) c -= 36;
  // Sectors 36 and 0 are one: distances go round the circle of 36.
  int32_t d = ((c - sb) % 36 + 36) % 36;
  d = std::min(d, 36 - d);
  return d < 4 ? 1 : -1;
}

std::string FormatDimensionValue(const int32_t& value) {
  double x = value / 100.0;
  const int n = std::abs(static_cast<int>(gDimensionDecimals));
  if (n == 0) x = std::floor(x + 0.5);
  else if (n == 1) x = std::floor(x * 10 + 0.5) / 10;
  std::string s = WithLeadingZero(DecimalTextDouble(x));
  const size_t point = s.find('.');
  if (gDimensionDecimals == -1) {
    if (point == std::string::npos) s += ".0";
    else if (point + 1 == s.size()) s += "0";
  } else if (gDimensionDecimals <= -2) {
    if (point == std::string::npos) s += ".00";
    else if (point + 2 == s.size()) s += "0";
    else if (point + 1 == s.size()) s += "00";
  }
  return s;
}

std::string DimensionValueText(const ElementRecord& r) {
  if (r.measure == 0) return {};
  std::string s = FormatDimensionValue(r.measure);
  if (r.type == kElDimAngle) s += LoadResText(kTextDegree);
  if (r.type == kElDimRadius) s = LoadResText(kTextRadius) + s;
  return s;
}

std::string UnclampText(int32_t measure) { return "ZE " + WithLeadingZero(DecimalTextDouble(measure / 100.0)); }

std::string TechnologyLabel(const ElementRecord& r) {
  if (r.refIndex < 1 || r.refIndex >= gTechnoCount || static_cast<size_t>(r.refIndex) >= gTechnoTable.size())
    return "?";
  const TechnoRecord& t = gTechnoTable[static_cast<size_t>(r.refIndex)];
  std::string label = std::to_string(t.number);
  if (t.layer > 1) label += "/" + std::to_string(t.layer);
  return label;
}

std::string AddTechnologyLabel(const ElementRecord& r) {
  if (r.refIndex < 1 || r.refIndex >= gAddTechnoCount || static_cast<size_t>(r.refIndex) >= gAddTechnoTable.size())
    return "?";
  return "S" + std::to_string(gAddTechnoTable[static_cast<size_t>(r.refIndex)].technoNumber);
}

std::string InformationText(int16_t type) {
  switch (type) {
    case kElInfoFileName: return gCurrentFileName;
    case kElInfoOperator: return gInfoOperator;
    case kElInfoCreated: return gInfoCreatedDate;
    case kElInfoChangeOperator: return gInfoChangeOperator;
    case kElInfoChanged: return gInfoChangedDate;
    case kElInfoPrinted: return gInfoPrintDate;
    default: return TodayShortDate();
  }
}

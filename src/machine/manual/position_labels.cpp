// Coordinate labels of the manual-control window.
#include "machine/manual/position_labels.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/text/number_text.h"

namespace {

std::string Hundredths(double value) { return FormatFixed2(static_cast<float>(value / 100.0)); }

// A whole number of thousandths with its three decimals, from the integer
// itself so that no float rounding shows.
std::string Thousandths(int64_t n) {
  const bool negative = n < 0;
  const uint64_t m = negative ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  char text[32];
  std::snprintf(text, sizeof text, "%s%llu.%03llu", negative ? "-" : "", static_cast<unsigned long long>(m / 1000),
                static_cast<unsigned long long>(m % 1000));
  return text;
}

}  // namespace

std::vector<ZarnLabelText> ZarnPositionLabels(const ZarnShownPosition& p) {
  std::vector<ZarnLabelText> out;
  if (p.hasX) out.push_back({p.turning ? "lblZKoord" : "lblXKoord", Hundredths(p.x)});
  if (p.hasY) out.push_back({"lblYKoord", Hundredths(p.y)});
  // A lathe shows the cross axis as a diameter.
  if (p.hasZ) out.push_back({p.turning ? "lblXKoord" : "lblZKoord", Hundredths(p.turning ? p.z * 2 : p.z)});
  if (p.hasU)
    out.push_back({"lblUKoord", p.measuring ? FormatSingleText(p.measured[0]) : Hundredths(p.u)});
  if (p.hasC) {
    out.push_back({"lblCKoord", p.measuring ? FormatSingleText(p.measured[2]) : Hundredths(std::floor(p.c))});
    out.push_back({"sidbSpindlePos", Hundredths(std::floor(p.c + 0.5))});
  }
  if (p.hasA) out.push_back({"lblAKoord", p.measuring ? FormatSingleText(p.measured[1]) : "---.--"});
  return out;
}

std::string ZarnRealFeedText(int16_t tenths) { return FormatTenths(tenths); }

std::string ZarnRealFeedThreeDecimalsText(float tenths) {
  const double n = std::floor(static_cast<double>(tenths) * 100 + 0.5);
  if (!std::isfinite(n) || std::fabs(n) > 1e15) return "0.000";
  return Thousandths(static_cast<int64_t>(n));
}

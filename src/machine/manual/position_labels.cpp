// Coordinate labels of the manual-control window.
#include "machine/manual/position_labels.h"

#include <cmath>

#include "core/text/number_text.h"

namespace {

std::string Hundredths(double value) { return FormatFixed2(static_cast<float>(value / 100.0)); }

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

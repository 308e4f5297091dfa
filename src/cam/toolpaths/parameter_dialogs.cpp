// The parameter dialogs' logic.
#include "cam/toolpaths/parameter_dialogs.h"

#include <cmath>

#include "cam/toolpaths/state.h"
#include "core/services/status_bar.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"

namespace {

// Any code other than 1080 and 1115 counts as a chamfer, so an unknown command would read and
// write gChamferLength.
bool IsRounding(int32_t cadFunction) { return cadFunction == 1080 || cadFunction == 1115; }
bool IsSelective(int32_t cadFunction) { return cadFunction == 1115 || cadFunction == 1116; }

// Returns the index of the first failing field, or kAccepted, which is -1 and so cannot collide
// with an index. Fields from count on are not looked at. A NaN fails both comparisons in Holds and
// is reported as out of range.
template <size_t N>
int FirstOutOfRange(const std::array<FieldRange, N>& ranges, const std::array<double, N>& values, size_t count) {
  for (size_t k = 0; k < count && k < N; ++k)
    if (!ranges[k].Holds(values[k])) return static_cast<int>(k);
  return kAccepted;
}

}  // namespace

int32_t ToolRadiusFromDiameter(double diameterMm) {
  // 0.58 * 50 is 28.999999999999996 in binary: the small lift keeps it 29.
  return static_cast<int32_t>(std::floor(diameterMm * 50 + 1e-9));
}

void AcceptBahnKorr(int comboIndex, double diameterMm) {
  SetStatusPrompt(LoadResText(texts::kPickPart));
  // The stored side is the combo index less one: 0 becomes -1 and 1 becomes 0.
  gBahnKorrSide = static_cast<int16_t>(comboIndex - 1);
  gBahnKorrToolRadius = ToolRadiusFromDiameter(diameterMm);
}

int AcceptNcsFlaeche(int comboIndex, const std::array<double, 3>& fields) {
  SetStatusPrompt(LoadResText(texts::kPickPart));
  gPocketKind = static_cast<int16_t>(comboIndex - 1);
  // The three fields pass together before the first one is stored, so a refused OK never leaves a
  // new radius beside an old overlap. The smallest accepted diameter, 0.02 mm, still gives radius
  // 1.
  const int failing = FirstOutOfRange(kPocketRanges, fields, 3);
  if (failing != kAccepted) return failing;
  gBahnKorrToolRadius = ToolRadiusFromDiameter(fields[0]);
  gPocketOverlapPercent = static_cast<float>(fields[1]);
  gPocketAngle = static_cast<float>(fields[2]);
  return kAccepted;
}

int AcceptNcsKontur(double captureRadiusMm) {
  SetStatusPrompt(LoadResText(texts::kFirstCorner));
  if (!kTraceRange.Holds(captureRadiusMm)) return 0;
  gTraceCaptureRadius = static_cast<float>(captureRadiusMm);
  return kAccepted;
}

int AcceptNcsVerduennen(int comboIndex, bool resolveArcs, const std::array<double, 4>& fields) {
  SetStatusPrompt(LoadResText(texts::kPickPart));
  gThinningParams.Kind = static_cast<int16_t>(comboIndex - 1);
  // With combo index 0 the check stops after the tolerance, so a bad corner value cannot block OK;
  // those values are not stored in that case either.
  const int failing = FirstOutOfRange(kThinningRanges, fields, comboIndex == 0 ? 1 : 4);
  if (failing != kAccepted) return failing;
  gThinningParams.Tolerance = static_cast<float>(fields[0]);
  // Kind is -1 exactly when the combo index is 0, the same split that chose how many fields were
  // checked above.
  if (gThinningParams.Kind == -1) {
    gThinningParams.ResolveArcs = resolveArcs ? 1 : 0;
  } else {
    gThinningParams.AngleLineLine = static_cast<float>(fields[1]);
    gThinningParams.AngleArcLine = static_cast<float>(fields[2]);
    gThinningParams.LineFactor = static_cast<float>(fields[3]);
  }
  return kAccepted;
}

std::array<double, 4> ThinningFieldValues() {
  return {gThinningParams.Tolerance, gThinningParams.AngleLineLine, gThinningParams.AngleArcLine,
          gThinningParams.LineFactor};
}

RundenFasenView RundenFasenFor(int32_t cadFunction) {
  const bool round = IsRounding(cadFunction);
  const int32_t caption = cadFunction == 1080 ? 1208 : cadFunction == 1081 ? 1216 : cadFunction == 1115 ? 1212 : 1220;
  return {caption, round ? 3422 : 3425, (round ? gFilletRadius : gChamferLength) / 100.0};
}

int AcceptRundenFasen(int32_t cadFunction, double valueMm) {
  SetStatusPrompt(LoadResText(IsSelective(cadFunction) ? texts::kPickLines : texts::kPickPart));
  if (!kFilletRange.Holds(valueMm)) return 0;
  // Rounds to the nearest hundredth, unlike the tool radius, which is rounded down. The range
  // check has passed, so at least 0.01 mm arrives and the stored value is 1 or more.
  const auto hundredths = static_cast<int32_t>(std::nearbyint(valueMm * 100));
  if (IsRounding(cadFunction)) gFilletRadius = hundredths;
  else gChamferLength = hundredths;
  return kAccepted;
}

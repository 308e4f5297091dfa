// The turning stock window's load, activation, field check and OK.
#include "cam/techno/turning_stock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/mode_state.h"
#include "core/services/ui_services.h"
#include "core/text/number_format.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "files/state.h"
#include "platform/c_numbers.h"

namespace {

using K = TechnoControlKind;

// Design geometry in twips: rows 360 apart, labels 255 high, buttons 360 high.
constexpr int kLabelTops[3] = {135, 495, 855};
constexpr int kLabelHeight = 255;
constexpr int kButtonHeight = 360;

constexpr int32_t kDefaultOuterRadius = 1000;  // 20 mm diameter
constexpr int32_t kDefaultLength = 10000;      // 100 mm
constexpr int32_t kLengthMargin = 7000;        // 70 mm kept free of the work area

std::string Ix(const char* name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; }

// The field's value as its decimal text reads back, in hundredths.
int32_t HundredthsOfField(double value) {
  // Reading the number back from its 15-digit text drops binary noise before the scaling. A tie
  // goes to the even neighbour: 0.125 gives 12.5 and so 12.
  return SaturateToInt32(RoundHalfEven(CNumber(CGeneralText(value, 15)) * 100));
}

}  // namespace

const char* DrehRadField(int index) {
  static const char* kNames[3] = {"sidbEdit1(0)", "sidbEdit1(1)", "sidbEdit1(2)"};
  // An index outside 0..2 lands on the nearest field instead of past the array: -1 gives
  // sidbEdit1(0), 7 gives sidbEdit1(2).
  return kNames[std::clamp(index, 0, 2)];
}

TechnoDialogModel MakeDrehRadModel() {
  TechnoDialogModel m("frmDrehRad");
  m.Add("frmDrehRad", K::Label);
  m.Add("fraRohteil", K::Frame);
  // In field order: outer diameter, length, bore. The length's 9999.99 holds only until
  // DrehRadActivate sets the bound from the work area.
  static constexpr double kMax[3] = {999.98, 9999.99, 999.98};
  for (int i = 0; i < 3; ++i) {
    m.Add(Ix("Label1", i), K::Label);
    TechnoControl& f = m.Add(DrehRadField(i), K::Edit);
    // 0.02 mm is two hundredths, which DrehRadOk halves to a radius of 1, so an outer diameter
    // within its bounds is not stored as 0, which DrehRadActivate takes as no stock.
    f.minimum = i == 0 ? 0.02 : 0;
    f.maximum = kMax[i];
    f.decimals = 2;
    m.Add(Ix("Label2", i), K::Label);
  }
  m.Add("comOK", K::Button);
  m.Add("comCancel", K::Button);
  return m;
}

DrehRadGeometry DrehRadFormLoad(TechnoDialogModel& w) {
  w.SetCaption("frmDrehRad", LoadResText(texts::kStockDimensionsCaption));
  w.SetCaption("comCancel", LoadResText(texts::kCancel));
  w.SetCaption("comOK", LoadResText(texts::kOkButton));
  w.SetCaption("Label1(0)", LoadResText(texts::kOuter));
  w.SetCaption("Label1(1)", LoadResText(texts::kLengthShortLabel));
  w.SetCaption("Label1(2)", LoadResText(texts::kInner));
  for (int i = 0; i < 3; ++i) w.SetCaption(Ix("Label2", i), LoadResText(texts::kMmBracket));
  const bool lathe = gMachineIsLathe != 0;
  for (const char* n : {"Label1(2)", "Label2(2)", "sidbEdit1(2)"}) w.SetVisible(n, lathe);
  const int last = lathe ? 2 : 1;
  DrehRadGeometry g;
  // With the bore row the buttons go to 855 + 255 + 150 = 1260 and the height is 1740; without it
  // they go to 900 and the height is 1380.
  g.buttonsTop = kLabelTops[last] + kLabelHeight + 150;
  g.innerHeight = g.buttonsTop + kButtonHeight + 120;
  return g;
}

float TurningAxisExtent(int16_t latheFlags, float workAreaWidth, float workAreaHeight) {
  return (latheFlags & 1) != 0 ? workAreaHeight : workAreaWidth;
}

void DrehRadActivate(TechnoDialogModel& w, float workAreaAlongAxis) {
  const int32_t outer = gStockOuterRadius > 0 ? gStockOuterRadius : kDefaultOuterRadius;
  // A machine that is not a lathe has no bore; the hidden field holds 0.
  const int32_t inner = gMachineIsLathe != 0 ? gStockInnerRadius : 0;
  // Dividing by 50 doubles the radius and turns hundredths into millimetres in one step: 1000 * 2
  // / 100 = 20.
  w.SetValue("sidbEdit1(0)", outer / 50.0);
  w.SetValue("sidbEdit1(2)", inner / 50.0);
  int32_t length = gStockLength != 0 ? gStockLength : kDefaultLength;
  // An extent of 15000 leaves a limit of 8000, so the default length of 10000 is cut to 8000 and
  // the field gets 80 mm.
  const int32_t limit = SaturateToInt32(std::round(static_cast<double>(workAreaAlongAxis))) - kLengthMargin;
  length = std::min(length, limit);
  w.SetMaximum("sidbEdit1(1)", limit / 100.0);
  w.SetValue("sidbEdit1(1)", length / 100.0);
  w.focus = "sidbEdit1(0)";
}

bool DrehRadFieldLostFocus(TechnoDialogModel& w, int index) {
  const TechnoControl& c = w.At(DrehRadField(index));
  if (c.value >= c.minimum && c.value <= c.maximum) return true;
  ShowMessageBox(LoadResText(index == 1 ? texts::kLengthRange : texts::kDiameterRange), kMbOk,
                 FormatResText1(texts::kErrorTitle, kProductName));
  w.focus = c.name;
  return false;
}

void DrehRadOk(const TechnoDialogModel& w) {
  // The halving drops an odd hundredth: 20.01 gives 2001 and a radius of 1000, which shows as 20
  // at the next activation.
  gStockOuterRadius = HundredthsOfField(w.Value("sidbEdit1(0)")) / 2;
  gStockLength = HundredthsOfField(w.Value("sidbEdit1(1)"));
  // On a machine that is not a lathe DrehRadActivate put 0 into the hidden field, so OK sets the
  // stored bore to 0 as well.
  gStockInnerRadius = HundredthsOfField(w.Value("sidbEdit1(2)")) / 2;
}

// The STL turning technology window.
//
// Technology number 1 machines along the rotation axis while the U axis
// turns the stock by whole angular steps between paths; its path spacing is
// a chord on the stock surface, so the spacing list holds the chord of every
// division of one U turn into equal whole-step angles. Numbers 2 and above
// machine a form; their spacing is a divider of the tool radius like the
// step along the path.
#include "cam/techno/stl_turning_filler.h"

#include <cmath>
#include <string>
#include <vector>

#include "cam/techno/machining_record_labels.h"
#include "cam/techno/state.h"
#include "cam/techno/techno_filler.h"
#include "cam/techno/techno_list_helpers.h"
#include "cam/techno/techno_sections.h"
#include "core/techno_state.h"
#include "core/text/number_format.h"
#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "files/state.h"
#include "machine/params/spindle_limits.h"
#include "machine/settings_names.h"

namespace {

// Fills the STL turning window from gEditTechno and builds the lists that depend on the technology
// number and the tool. The order matters: the tool fields are filled first because
// UpdateStlTurningStepAngle reads the diameters back from them, and a stored spacing can be
// selected only once its list exists. For number 1 the spacing list holds chords computed from the
// U-axis step and the stock radius; for higher numbers FillStepLists puts the dividers back.
// ShowStlPassesAndNumbers and FillStlDatabaseAndControlRows work on the window they are given, so
// the STL milling dialog shares them.
constexpr int16_t kGrooves = 3;           // stlFormFlags of number 1 with grooves

std::string Ix(const char* name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; }

double Mm(int32_t hundredths) { return hundredths / 100.0; }

std::string CompactMm(int32_t hundredths) { return FormatFixed2Compact(static_cast<float>(hundredths / 100.0)); }

// The tool diameter of a pass in millimetres as its tool field gives it;
// -1 (no spacing fits) for a tool number the tool table does not hold.
double PassToolDiameter(int pass) {
  const double shown = frmTechnoSTLZudida.Value(Ix("sidbWerkzDurchM", pass));
  // Without the changer the field already holds a diameter in millimetres; with it, the number has
  // to be looked up in the tool table.
  if (gToolChangerOn != -1) return shown;
  const double tool = RoundHalfEven(shown);
  // The number is used as an index below, so it is checked before the cast. The negated form also
  // refuses a value that is not a number.
  if (!(tool >= 0 && tool <= kToolCount)) return -1;
  // The table holds radii in hundredths of a millimetre: 300 gives 2 * 300 / 100 = 6 mm.
  return 2.0 * gToolTable[static_cast<size_t>(tool)].radius / 100;
}

// Selects the first entry whose number, in hundredths, is the stored spacing.
void SelectSpacing(TechnoDialogModel& w, const std::string& combo, int32_t spacing) {
  const auto& items = w.Items(combo);
  for (size_t i = 0; i < items.size(); ++i) {
    // Rounding makes the comparison exact: 0.29 * 100 is slightly below 29 in floating point and
    // would otherwise miss a stored 29. If no entry matches, the selection stays as it was.
    if (RoundHalfEven(ValNumber(items[i]) * 100) == spacing) {
      w.Select(combo, static_cast<int32_t>(i));
      return;
    }
  }
}

void FillStepLists(const TechnoRecord& r) {
  TechnoDialogModel& w = frmTechnoSTLZudida;
  FillToolDiameterCombos(r.toolDiameter, r.stlRoughStepDivider, r.stlRoughPathSpacing, w, "cboTeilerX(0)",
                         "cboTeilerY(0)");
  FillToolDiameterCombos(r.stlFinishToolDiameter, r.stlFinishStepDivider, r.stlFinishPathSpacing, w, "cboTeilerX(1)",
                         "cboTeilerY(1)");
}

// The divisors of n below n, largest first (none for n below 2).
std::vector<int64_t> DivisorsBelow(int64_t n) {
  std::vector<int64_t> small, large;
  // Each divisor up to the root of n also yields its partner n / i. For 12, small becomes 1, 2, 3
  // and large 12, 6, 4; joined and without 12 itself, the result is 6, 4, 3, 2, 1.
  for (int64_t i = 1; i * i <= n; ++i) {
    if (n % i != 0) continue;
    small.push_back(i);
    // For a square number the root is its own partner and must not be entered twice, such as 6 for
    // 36.
    if (i != n / i) large.push_back(n / i);
  }
  std::vector<int64_t> out(large.begin(), large.end());  // descending: n / 1, n / 2, ...
  out.insert(out.end(), small.rbegin(), small.rend());
  if (!out.empty() && out.front() == n) out.erase(out.begin());
  return out;
}

}  // namespace

void UpdateStlTurningStepAngle(int16_t mask) {
  TechnoDialogModel& w = frmTechnoSTLZudida;
  const bool first = (mask & 1) != 0;
  const bool second = (mask & 2) != 0;
  // Clearing comes before the check of the axis factor, so an unusable factor leaves the requested
  // lists empty instead of showing old spacings.
  if (first) w.ClearItems("cboTeilerY(0)");
  if (second) w.ClearItems("cboTeilerY(1)");
  const double factor = gAxisTravelPerStep[3];
  // Guards the division below against zero, and also refuses a factor that is not a number.
  if (!(factor > 0)) return;
  // Whole steps of one turn, as hundreds (4800 with 7.5).
  const int64_t n = static_cast<int64_t>(std::floor(360 / factor + 0.5)) * 100;
  const double d0 = PassToolDiameter(0);
  const double d1 = PassToolDiameter(1);
  const double radius = gStockOuterRadius / 100.0;
  int64_t previous = -1;
  for (int64_t c : DivisorsBelow(n)) {
    // c is a part of n in the same unit, so c / n is the fraction of a turn between two paths.
    // With n = 4800, c = 80 is 6 degrees; on a stock radius of 50 mm the chord is 5.23 mm, so e is
    // 523.
    const double angle = 2.0 * static_cast<double>(c) * 3.14159265358979 / static_cast<double>(n);
    const double chord = std::sqrt(2.0 * radius * radius * (1.0 - std::cos(angle)));
    const int64_t e = static_cast<int64_t>(std::floor(chord * 100 + 0.5));
    // The divisors fall and none exceeds half a turn, so the chords fall too and equal rounded
    // values are neighbours. Comparing with the last one is therefore enough to drop repeats.
    if (e == previous) continue;
    const std::string text = FormatFixed2(static_cast<float>(static_cast<double>(e) / 100.0));
    // Compared in hundredths: a 6 mm tool accepts 523 but not 628, the chord for c = 96 on the
    // same stock. The -1 of an unknown tool becomes -100 and admits nothing.
    if (first && d0 * 100 >= static_cast<double>(e)) w.AddItem("cboTeilerY(0)", text);
    if (second && d1 * 100 >= static_cast<double>(e)) w.AddItem("cboTeilerY(1)", text);
    previous = e;
  }
}

void FillStlTurningMachiningCombo(int16_t kind) {
  TechnoDialogModel& w = frmTechnoSTLZudida;
  if (kind == 1) {
    w.ClearItems("cboBearbeitung");
    w.AddItem("cboBearbeitung", LoadResText(texts::kAutomatic));
    w.Select("cboBearbeitung", 0);
  } else if (kind == 2) {
    w.ClearItems("cboBearbeitung");
    w.AddItem("cboBearbeitung", LoadResText(texts::kPositiveForm));
    w.AddItem("cboBearbeitung", LoadResText(texts::kNegativeForm));
  } else {
    // Returning here leaves the strategy lists untouched as well, not just cboBearbeitung.
    return;
  }
  FillStrategyCombo(0, kind);
  FillStrategyCombo(1, kind);
}

void ShowStlPassesAndNumbers(TechnoDialogModel& w, const TechnoRecord& r) {
  w.SetChecked("chkManuell(0)", (r.stlPassFlags & 1) != 0);
  w.SetChecked("chkManuell(1)", (r.stlPassFlags & 2) != 0);
  ShowRelayBoxes(w, "chkRelVor", r.relaysBefore, true);
  ShowRelayBoxes(w, "chkRelNach", r.relaysAfter, true);
  w.SetValue("silgTechNum", r.number);
  w.SetValue("silgLayNum", r.layer);
  w.SetValue("sidbSichAb", Mm(r.safetyDistance));
  w.SetValue("sidbNewVG(0)", r.feed);
  w.SetValue("sidbNewVG(1)", r.stlFinishFeed);
}

void FillStlDatabaseAndControlRows(TechnoDialogModel& w, const TechnoRecord& r) {
  ShowMachiningRecordData(w, r.databaseRecordId, "lblBaeData(0)", "lblBaeData(1)", "lblBaeData(2)", "txtBemerkung(0)");
  ShowMachiningRecordData(w, r.stlFinishDatabaseRecordId, "lblBaeData(3)", "lblBaeData(4)", "lblBaeData(5)",
                          "txtBemerkung(1)");
  // The path condition, at most the last entry; a negative one selects nothing.
  const int32_t lastCondition = static_cast<int32_t>(w.Items("Combo2").size()) - 1;
  // With three entries a stored 5 selects index 2. An empty list gives -1 and so selects nothing.
  w.Select("Combo2", r.millingFlags < lastCondition ? r.millingFlags : lastCondition);
  w.SetValue("sidbDrehzahlSpg", r.controlVoltage);
  w.SetValue("silgPauseVor", r.pauseBefore);
  w.SetValue("silgPauseNach", r.pauseAfter);
  ShowInputBoxes(w, "chkEinVorOffen", r.inputsBeforeOpen);
  ShowInputBoxes(w, "chkEinVorGeschl", r.inputsBeforeClosed);
  ShowInputBoxes(w, "chkEinNachOffen", r.inputsAfterOpen);
  ShowInputBoxes(w, "chkEinNachGeschl", r.inputsAfterClosed);
  ShowRelayBoxes(w, "chkIntRelVor", r.intervalRelaysBefore, false);
  ShowRelayBoxes(w, "chkIntRelNach", r.intervalRelaysAfter, false);
  w.SetValue("silgIntervallEin", r.intervalOnTime);
  w.SetValue("silgIntervallAus", r.intervalOffTime);
}

void FillStlTurningTechnoDialog() {
  TechnoDialogModel& w = frmTechnoSTLZudida;
  TechnoRecord& r = gEditTechno;
  const SpindleCurve& curve = gActiveSpindleCurve;

  w.Select("ComboBAE", r.machiningUnit);
  // A speed of 0 means none is stored. Units outside 0 to 5 match neither branch below and keep
  // the 0, unlike in FillSpindleSpeed, where they get the middle of the range.
  if (r.spindleRpm != 0) {
    w.SetValue("sidbSpindelRPM", r.spindleRpm);
  } else if (r.machiningUnit >= 2 && r.machiningUnit <= 5) {
    const double middle = (static_cast<double>(curve.minRpm) + curve.maxRpm) / 2;
    w.SetValue("sidbSpindelRPM", middle);
    r.spindleRpm = SaturateToInt32(RoundHalfEven(middle));
  } else if (r.machiningUnit == 0 || r.machiningUnit == 1) {
    w.SetValue("sidbSpindelRPM", curve.minRpm);
    r.spindleRpm = curve.minRpm;
  }
  if (r.machiningUnit > 2) {
    r.controlVoltage = CheckSpindleRpmReachable(r.spindleRpm);
    w.SetValue("sidbDrehzahlSpg", r.controlVoltage);
  }
  w.SetCaption("Label8", LoadResText(texts::kSpeed) + "\n ( " + FormatFixed2(static_cast<float>(curve.minRpm)) + " - " +
                             FormatFixed2(static_cast<float>(curve.maxRpm)) + " ) :");
  w.SetChecked(r.spindleDirection != 0 ? "optSpindleDir(1)" : "optSpindleDir(0)", true);
  ShowStlPassesAndNumbers(w, r);

  // PassToolDiameter later reads these fields back under the same switch, so number or diameter
  // must be in place before the spacing lists are built.
  if (gToolChangerOn == -1) {
    for (const char* label : {"Label2(6)", "Label3(2)"}) w.SetCaption(label, LoadResText(texts::kToolNumber));
    const int16_t tools[2] = {r.toolNumber, r.stlFinishToolNumber};
    for (int pass = 0; pass < 2; ++pass) {
      const std::string field = Ix("sidbWerkzDurchM", pass);
      w.SetMaximum(field, 20);
      w.SetDecimals(field, 0);
      w.SetValue(field, tools[pass]);
    }
  } else {
    for (const char* label : {"Label2(6)", "Label3(2)"})
      w.SetCaption(label, LoadResText(texts::kStlFillerToolDiameter));
    const int32_t diameters[2] = {r.toolDiameter, r.stlFinishToolDiameter};
    for (int pass = 0; pass < 2; ++pass) {
      const std::string field = Ix("sidbWerkzDurchM", pass);
      w.SetDecimals(field, 2);
      w.SetMaximum(field, 99.99);
      w.SetValue(field, Mm(diameters[pass]));
    }
  }
  FillStepLists(r);
  w.SetValue("sidbTeilZust(0)", Mm(r.partialInfeed));
  w.SetValue("sidbTeilZust(1)", Mm(r.stlFinishPartialInfeed));
  w.SetValue("sidbAufmass", Mm(r.stlSkin));
  w.SetValue("sidbGesamtTiefe(0)", Mm(r.totalDepth));
  w.SetValue("sidbGesamtTiefe(1)", Mm(r.stlFinishTotalDepth));
  FillStlDatabaseAndControlRows(w, r);
  for (const char* label : {"Label2(16)", "Label2(18)", "Label2(19)", "Label2(20)", "Label2(21)"})
    w.SetVisible(label, true);
  for (int i = 20; i <= 23; ++i) {
    w.SetCaption(Ix("lblUnit", i), LoadResText(texts::kMmBracket));
    w.SetVisible(Ix("lblUnit", i), true);
  }
  w.SetText("sidbZNullPunkt", CompactMm(r.zZeroShift));
  w.SetText("sidbGenauigkeit", CompactMm(r.pocketEdge));
  // The two groove depths come from the same record fields as sidbGesamtTiefe(0) and
  // sidbGesamtTiefe(1) above, so each of these depths is shown in two controls.
  w.SetText("sidbGTiefeVorn", CompactMm(r.totalDepth));
  w.SetText("sidbGTiefeHinten", CompactMm(r.stlFinishTotalDepth));
  w.SetText("sidbSHoehe", CompactMm(r.stlCylinderDiameter));
  w.SetText("sidbSLaenge", CompactMm(r.firstStepDepth));
  // The record stores the count less one, so a stored 0 shows as 1.
  w.SetValue("silgGesamtZahl", r.uCountMinusOne + 1);
  w.SetValue("sidbStartPos", UStepsShown(r.uStartPosition));
  w.SetValue("sidbVersatzU", UStepsShown(r.uOffset));
  w.SetMinimum("sidbVersatzU", std::floor(gAxisTravelPerStep[3]) / 100);

  // The whole value is compared, not single bits: only 3 opens the groove depth fields, and any
  // other value disables them and greys their background.
  const bool grooves = r.stlFormFlags == kGrooves;
  w.SetChecked("chkGraeben", grooves);
  for (const char* field : {"sidbGTiefeVorn", "sidbGTiefeHinten"}) {
    w.SetEnabled(field, grooves);
    w.SetBackColor(field, grooves ? kBackWindow : kBackButtonFace);
  }
  for (const char* label : {"Label2(18)", "Label2(19)", "lblUnit(21)", "lblUnit(22)"}) w.SetEnabled(label, grooves);

  // The argument is a bit mask, not a pass index: 1 rebuilds cboTeilerY(0) and 2 rebuilds
  // cboTeilerY(1). Both calls discard what FillStepLists put into these lists above.
  UpdateStlTurningStepAngle(1);
  UpdateStlTurningStepAngle(2);
  if (r.number == 1) {
    SelectSpacing(w, "cboTeilerY(0)", r.stlRoughPathSpacing);
    SelectSpacing(w, "cboTeilerY(1)", r.stlFinishPathSpacing);
  } else {
    // The form numbers need the dividers again, because the two calls above have replaced them
    // with chords.
    FillStepLists(r);
  }
  // Number 1 has the single entry "Automatisch", and its stlFormFlags can be 3 for grooves, so the
  // flags cannot serve as the index here as they do for the form numbers.
  if (r.number == 1) w.Select("cboBearbeitung", 0);
  else if (r.number > 1) w.Select("cboBearbeitung", r.stlFormFlags);
  // The number change selects the first entry of these lists, so the stored strategies are
  // selected only after the number has been shown.
  w.Select("cboStrategie(0)", r.stlRoughStrategy);
  w.Select("cboStrategie(1)", r.stlFinishStrategy);
}

void TechnoStlZudidaNumberChanged() {
  TechnoDialogModel& w = frmTechnoSTLZudida;
  // Everything below 2 counts as rotational here, including 0.
  const bool rotational = w.Value("silgTechNum") < 2;
  w.SetVisible("Frame2(0)", rotational);
  w.SetVisible("Frame2(1)", !rotational);
  w.SetVisible("Frame2(2)", !rotational);
  // The lists must be rebuilt before the first entries are selected, since for the form numbers
  // the rebuild leaves cboBearbeitung without a selection.
  FillStlTurningMachiningCombo(rotational ? 1 : 2);
  for (const char* list : {"cboBearbeitung", "cboStrategie(0)", "cboStrategie(1)"}) w.Select(list, 0);
}

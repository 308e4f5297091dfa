// List handlers of the standard technology dialogs.
#include "cam/techno/techno_handlers.h"

#include "cam/techno/machining_type_lists.h"
#include "cam/techno/spindle_sections.h"
#include "cam/techno/state.h"
#include "cam/techno/techno_layout.h"
#include "cam/techno/techno_sections.h"
#include "core/techno_state.h"
#include "core/text/number_format.h"
#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/params/spindle_limits.h"
#include "machine/settings_names.h"

namespace {

// The path correction of entry index of Combo1(1); false when the record
// keeps its value (hole kinds, whose list is "Automatisch" only, and
// "Invers" technologies).
bool CorrectionOfEntry(bool turning, int32_t index, int16_t& correction) {
  const TechnoRecord& r = gEditTechno;
  if (index < 0) return false;
  if (r.targetKind != 0) {
    correction = static_cast<int16_t>(index);
    return true;
  }
  const int16_t kind = r.machiningKind;
  if (kind == 2 || kind == 4 || kind == 8 || (turning && kind == 16)) return false;
  if (r.number >= 1000) return false;
  if (r.number == 0) correction = index == 1 || index == 2 ? static_cast<int16_t>(index) : 0;
  else correction = index >= 1 && index <= 4 ? static_cast<int16_t>(index) : 0;
  return true;
}

void Combo1Click(TechnoDialogModel& w, bool turning, int16_t index) {
  if (index == 0) {
    const int16_t before = gEditTechno.machiningKind;
    int16_t kind = 0;
    if (MachiningKindOfEntry(turning, w.Selection("Combo1(0)"), kind)) gEditTechno.machiningKind = kind;
    if (turning) UpdateMachiningModeFlags(before, gEditTechno.machiningKind);
    SetupTechnoControlsByMode();
    return;
  }
  int16_t correction = 0;
  if (CorrectionOfEntry(turning, w.Selection("Combo1(1)"), correction)) gEditTechno.pathCorrection = correction;
  LayoutTechnoParamFields();
}

// The calibration a converter unit keeps in the machine parameters.
const SpindleCurve* ConverterCurve(int16_t unit) {
  switch (unit) {
    case 3: return &gOsadaSpindle;
    case 4: return &gHighFrequencySpindle;
    case 5: return &gThreePhaseSpindle;
    default: return nullptr;
  }
}

// The lowest speed of a C axis: one step per controller tick of the slowest
// step rate, through the gear. A gear or step setting of 0 gives none.
bool CAxisMinimumRpm(const CAxisSettings& axis, int32_t& rpm) {
  if (axis.motorTeeth == 0 || axis.spindleTeeth == 0 || axis.stepsPerRevolution == 0) return false;
  rpm = SaturateToInt32(RoundHalfEven(12000000.0 * 60 * axis.motorTeeth /
                                      (65535.0 * axis.spindleTeeth * axis.stepsPerRevolution)));
  return true;
}

// Puts the calibration of the unit in force and shows its starting speed in
// the speed field; the Metabo unit and unit 6 keep what is in force.
void PutCalibrationInForce(TechnoDialogModel& w, int16_t unit) {
  SpindleCurve& c = gActiveSpindleCurve;
  int32_t minimum = 0;
  if (unit == 0) {
    c.maxRpm = 3000;
    if (CAxisMinimumRpm(gCAxis, minimum)) c.minRpm = minimum;
    w.SetValue("sidbSpindelRPM", c.minRpm);
  } else if (unit == 1) {
    const CAxisSettings& hp = gHighPowerCAxis;
    if (hp.spindleTeeth != 0) c.maxRpm = SaturateToInt32(RoundHalfEven(4500.0 * hp.motorTeeth / hp.spindleTeeth));
    if (CAxisMinimumRpm(hp, minimum)) c.minRpm = minimum;
    w.SetValue("sidbSpindelRPM", c.minRpm);
  } else if (const SpindleCurve* curve = ConverterCurve(unit)) {
    c = *curve;
    w.SetValue("sidbSpindelRPM", (static_cast<double>(curve->minRpm) + curve->maxRpm) / 2);
  }
}

}  // namespace

void ComboBAEClick(TechnoDialogModel& w, const char* speedCaption, bool speedText, const char* voltageField) {
  const int32_t unit = w.Selection("ComboBAE");
  if (unit < 0) return;
  TechnoRecord& r = gEditTechno;
  r.machiningUnit = static_cast<int16_t>(unit);
  PutCalibrationInForce(w, r.machiningUnit);
  if (speedText) {
    w.SetVisible("sidbSpindelRPM", false);
    w.SetVisible("txtSpindelRPM", true);
  }
  r.spindleRpm = SaturateToInt32(RoundHalfEven(w.Value("sidbSpindelRPM")));
  if (r.machiningUnit > 2) {
    r.controlVoltage = CheckSpindleRpmReachable(r.spindleRpm);
    w.SetValue(voltageField, r.controlVoltage);
  }
  w.SetCaption(speedCaption, SpindleRangeCaption());
}

std::string SpindleRangeCaption() {
  const SpindleCurve& c = gActiveSpindleCurve;
  return LoadResText(texts::kSpeed) + "\n ( " + FormatFixed2(static_cast<float>(c.minRpm)) + " - " +
         FormatFixed2(static_cast<float>(c.maxRpm)) + " ) :";
}

void TechnoRel7Combo1Click(int16_t index) { Combo1Click(frmTechnoRel7, false, index); }
void TechnoZudidaCombo1Click(int16_t index) { Combo1Click(frmTechnoZudida, true, index); }
void TechnoRel7ComboBAEClick() {
  ComboBAEClick(frmTechnoRel7, "Label8", true);
  SetupRel7SpindleRelays();
}
void TechnoZudidaComboBAEClick() {
  ComboBAEClick(frmTechnoZudida, "Label9", false);
  SetupTurningSpindleRelays();
}

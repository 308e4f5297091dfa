// Spindle and relay sections of the technology dialogs.
#include "cam/techno/spindle_sections.h"

#include <string>

#include "cam/techno/state.h"
#include "cam/techno/techno_sections.h"
#include "core/techno_state.h"
#include "core/text/number_format.h"
#include "machine/params/spindle_limits.h"
#include "machine/settings_names.h"

namespace {

// Shows the spindle speed controls that suit a machining unit and keeps the two relay masks in
// step with their check boxes. The masks are inverted: a clear bit is a relay that is on.
// SetupSpindleRelays answers a change of unit and overwrites both masks of gEditTechno, while
// ShowSpindleSection displays a stored record and touches at most relay 6. Both begin with
// ShowSpindleSpeedControls. FillSpindleSpeed supplies a missing speed and the control voltage
// derived from it, and writes both back into the record.
std::string Ix(const char* name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; }

constexpr int16_t kNoRelays = 255;
// 255 - 32: bit 5 alone is clear, so relay 6 is on and the other seven are off.
constexpr int16_t kRelay6 = 223;
constexpr int kRelay6Index = 5;

}  // namespace

int16_t DefaultRelayMask(int16_t unit) { return unit >= 2 && unit <= 5 ? kRelay6 : kNoRelays; }

void ShowSpindleSpeedControls(const SpindleSectionMember& m, int16_t unit) {
  if (unit < 0 || unit > 6) return;
  TechnoDialogModel& w = *m.form;
  const bool cAxis = unit == 0 || unit == 1;
  const bool converter = unit >= 3 && unit <= 5;
  const bool speed = cAxis || converter;
  w.SetVisible(m.speedLabel, speed);
  w.SetVisible("sidbSpindelRPM", cAxis || (converter && !m.speedText));
  if (converter && m.speedText) w.SetVisible("txtSpindelRPM", true);
  w.SetVisible(m.speedUnit, speed);
  for (const char* o : {"optSpindleDir(0)", "optSpindleDir(1)"}) w.SetVisible(o, cAxis);
  if (unit == 2) w.SetValue("sidbSpindelRPM", 0);
}

void SetupSpindleRelays(const SpindleSectionMember& m) {
  TechnoDialogModel& w = *m.form;
  TechnoRecord& r = gEditTechno;
  const int16_t unit = r.machiningUnit;
  // Units outside the list and the parameters keep their controls; their
  // masks become "no relay", which is always a valid mask.
  ShowSpindleSpeedControls(m, unit);
  if (unit >= 2 && unit <= 5) {
    const std::string tip = RelayToolTipText(kRelay6Index, 1);
    w.SetToolTip(Ix("chkRelVor", kRelay6Index), tip);
    w.SetToolTip(Ix("chkRelNach", kRelay6Index), tip);
  }
  // Relay choices made earlier are lost here. For unit 3 both masks become 223, and the loop
  // checks only box 5, because 223 & 32 is 0.
  r.relaysBefore = r.relaysAfter = DefaultRelayMask(unit);
  for (int i = 0; i < 8; ++i) {
    w.SetChecked(Ix("chkRelVor", i), (r.relaysBefore & (1 << i)) == 0);
    w.SetChecked(Ix("chkRelNach", i), (r.relaysAfter & (1 << i)) == 0);
  }
}

void ShowSpindleSection(const SpindleSectionMember& m, TechnoRecord& r, bool switchRelay6) {
  const int16_t unit = r.machiningUnit;
  ShowSpindleSpeedControls(m, unit);
  if (unit < 2 || unit > 5) return;
  TechnoDialogModel& w = *m.form;
  // Units 0, 1 and 6 never get here, so their masks and boxes stay as they are. Turning relay 6 on
  // changes the record itself, for example 255 to 223.
  if (switchRelay6) {
    SetInvertedMaskBit(kRelay6Index, 1, r.relaysBefore);
    SetInvertedMaskBit(kRelay6Index, 1, r.relaysAfter);
    const std::string tip = RelayToolTipText(kRelay6Index, 1);
    w.SetToolTip(Ix("chkRelVor", kRelay6Index), tip);
    w.SetToolTip(Ix("chkRelNach", kRelay6Index), tip);
  }
  w.SetChecked(Ix("chkRelVor", kRelay6Index), (r.relaysBefore & 32) == 0);
  w.SetChecked(Ix("chkRelNach", kRelay6Index), (r.relaysAfter & 32) == 0);
}

void FillSpindleSpeed(TechnoDialogModel& w, TechnoRecord& r, const char* voltageField) {
  const SpindleCurve& curve = gActiveSpindleCurve;
  if (r.spindleRpm != 0) {
    w.SetValue("sidbSpindelRPM", r.spindleRpm);
  } else if (r.machiningUnit == 0 || r.machiningUnit == 1) {
    w.SetValue("sidbSpindelRPM", curve.minRpm);
    r.spindleRpm = curve.minRpm;
  } else {
    // The sum is formed in floating point, so a half survives: 1000 and 4001 pass 2500.5 to the
    // field, while the record gets 2500.
    const double middle = (static_cast<double>(curve.minRpm) + curve.maxRpm) / 2;
    w.SetValue("sidbSpindelRPM", middle);
    r.spindleRpm = SaturateToInt32(RoundHalfEven(middle));
  }
  // The speed must be settled before this step, since the voltage is computed from the record and
  // not from the field.
  if (r.machiningUnit > 2) {
    r.controlVoltage = CheckSpindleRpmReachable(r.spindleRpm);
    w.SetValue(voltageField, r.controlVoltage);
  }
}

void SetupRel7SpindleRelays() { SetupSpindleRelays({&frmTechnoRel7, "Label8", "lblUnit(19)", true}); }
void SetupTurningSpindleRelays() { SetupSpindleRelays({&frmTechnoZudida, "Label9", "lblUnit(20)", true}); }
void SetupStlSpindleRelays() { SetupSpindleRelays({&frmTechnoSTL, "Label8", "lblUnit(20)", true}); }
void SetupStlTurningSpindleRelays() { SetupSpindleRelays({&frmTechnoSTLZudida, "Label8", "lblUnit(27)", false}); }

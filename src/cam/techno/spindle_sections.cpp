// Spindle and relay sections of the technology dialogs.
#include "cam/techno/spindle_sections.h"

#include <string>

#include "cam/techno/state.h"
#include "cam/techno/techno_sections.h"
#include "core/state.h"

namespace {

std::string Ix(const char* name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; }

constexpr int16_t kNoRelays = 255;
constexpr int16_t kRelay6 = 223;
constexpr int kRelay6Index = 5;

}  // namespace

int16_t DefaultRelayMask(int16_t unit) { return unit >= 2 && unit <= 5 ? kRelay6 : kNoRelays; }

void SetupSpindleRelays(const SpindleSectionMember& m) {
  TechnoDialogModel& w = *m.form;
  TechnoRecord& r = gEditTechno;
  const int16_t unit = r.machiningUnit;
  const bool cAxis = unit == 0 || unit == 1;
  const bool converter = unit >= 3 && unit <= 5;
  // Units outside the list and the parameters keep their controls; their
  // masks become "no relay", which is always a valid mask.
  if (unit >= 0 && unit <= 6) {
    const bool speed = cAxis || converter;
    w.SetVisible(m.speedLabel, speed);
    w.SetVisible("sidbSpindelRPM", cAxis || (converter && !m.speedText));
    if (converter && m.speedText) w.SetVisible("txtSpindelRPM", true);
    w.SetVisible(m.speedUnit, speed);
    for (const char* o : {"optSpindleDir(0)", "optSpindleDir(1)"}) w.SetVisible(o, cAxis);
    if (unit == 2) w.SetValue("sidbSpindelRPM", 0);
  }
  if (unit >= 2 && unit <= 5) {
    const std::string tip = RelayToolTipText(kRelay6Index, 1);
    w.SetToolTip(Ix("chkRelVor", kRelay6Index), tip);
    w.SetToolTip(Ix("chkRelNach", kRelay6Index), tip);
  }
  r.relaysBefore = r.relaysAfter = DefaultRelayMask(unit);
  for (int i = 0; i < 8; ++i) {
    w.SetChecked(Ix("chkRelVor", i), (r.relaysBefore & (1 << i)) == 0);
    w.SetChecked(Ix("chkRelNach", i), (r.relaysAfter & (1 << i)) == 0);
  }
}

void SetupRel7SpindleRelays() { SetupSpindleRelays({&frmTechnoRel7, "Label8", "lblUnit(19)", true}); }
void SetupTurningSpindleRelays() { SetupSpindleRelays({&frmTechnoZudida, "Label9", "lblUnit(20)", true}); }
void SetupStlSpindleRelays() { SetupSpindleRelays({&frmTechnoSTL, "Label8", "lblUnit(20)", true}); }
void SetupStlTurningSpindleRelays() { SetupSpindleRelays({&frmTechnoSTLZudida, "Label8", "lblUnit(27)", false}); }

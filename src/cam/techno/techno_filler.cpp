// The standard technology dialog filler and the dialogs' preparation.
#include "cam/techno/techno_filler.h"

#include <cmath>
#include <string>

#include "cam/techno/machining_record_labels.h"
#include "cam/techno/machining_type_lists.h"
#include "cam/techno/state.h"
#include "cam/techno/techno_handlers.h"
#include "cam/techno/techno_sections.h"
#include "core/mode_state.h"
#include "core/techno_state.h"
#include "core/text/number_format.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/params/spindle_limits.h"
#include "machine/settings_names.h"

namespace {

// FillTechnoDialog and PrepareTechnoDialog force this unit into the record in turning mode. Being
// above 2, it also takes the branch that derives the control voltage from the speed.
constexpr int16_t kThreePhaseUnit = 5;
constexpr double kLargestToolMm = 99.99;
constexpr double kLargestToolNumber = 20;

// Builds the name of one member of a control row, so Ix("chkRelVor", 3) gives "chkRelVor(3)". The
// dialog model is addressed by exactly this text.
std::string Ix(const char* name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; }

double Mm(int32_t hundredths) { return hundredths / 100.0; }

// The total depth is written first because its field is read back as the upper bound of the
// partial infeed and the first step: a totalDepth of 500 shows as 5.00, and both fields then end
// at 5.00. In milling, kind 4 has depth fields of its own; sidbEdit1(2) to (5) and their bounds
// are left as they were.
void ShowDepths(TechnoDialogModel& w, bool turning, const TechnoRecord& r) {
  if (turning || r.targetKind != 4) {
    w.SetValue("sidbEdit1(2)", Mm(r.totalDepth));
    w.SetValue("sidbEdit1(3)", Mm(r.partialInfeed));
    w.SetMaximum("sidbEdit1(3)", w.Value("sidbEdit1(2)"));
    w.SetValue("sidbEdit1(4)", Mm(r.firstStepDepth));
    w.SetMaximum("sidbEdit1(4)", w.Value("sidbEdit1(2)"));
    w.SetValue("sidbEdit1(5)", Mm(r.pocketEdge));
    w.SetMaximum("sidbEdit1(5)", turning && gMachineIsLathe != 0 ? kLargestToolMm : w.Value("sidbEdit1(1)"));
  } else {
    w.SetValue("sidbRHTiefe", Mm(r.totalDepth));
    w.SetValue("sidbRHTeilZust", Mm(r.partialInfeed));
  }
  w.SetValue("sidbEdit1(6)", Mm(r.zZeroShift));
  // Turning has one field more, the thread pitch, which pushes the overlap and the angle up by one
  // index. The same control name therefore stands for different record fields in the two modes,
  // and code reading sidbEdit1(7) or (8) has to know the mode.
  if (turning) {
    w.SetValue("sidbEdit1(7)", r.threadPitch / 100.0);
    w.SetValue("sidbEdit1(8)", r.overlapFactor / 100.0);
    w.SetValue("sidbEdit1(9)", r.pocketAngle / 100.0);
  } else {
    w.SetValue("sidbEdit1(7)", r.overlapFactor / 100.0);
    w.SetValue("sidbEdit1(8)", r.pocketAngle / 100.0);
  }
}

void ShowUAxis(TechnoDialogModel& w, bool turning, const TechnoRecord& r) {
  if (turning) {
    w.SetValue("silgEdit2(1)", r.uAxisRpm);
    // The record holds the count less one, so a stored 0 shows as 1.
    w.SetValue("silgEdit2(2)", r.uCountMinusOne + 1);
    w.SetValue("sidbEdit3(0)", UStepsShown(r.uStartPosition));
    // The smallest offset is one axis step, cut down to whole hundredths: a factor of 2.5 gives
    // 0.02, and a factor below 1 gives 0.
    w.SetMinimum("sidbEdit3(1)", std::floor(gAxisTravelPerStep[3]) / 100);
    w.SetValue("sidbEdit3(1)", UStepsShown(r.uOffset));
    return;
  }
  w.SetChecked("chkUseUAchse", (r.uAxisFlags & 1) != 0);
  w.SetValue("sidbUPos", UStepsShown(r.uStartPosition));
  // U-axis use 2: the positioning head.
  w.SetVisible("fraUAchse", gSettings.coordinates.uAxisUse == 2 && gUAxisInstalled != 0);
}

}  // namespace

// U steps as the dialogs show them, in degrees (or millimetres).
double UStepsShown(int16_t steps) {
  // The factor is in hundredths per step. Adding 0.5 before floor rounds halves upwards, for
  // negative positions too: with a factor of 2.5, 3 steps make 7.5 and show 0.08, while -3 steps
  // make -7.5 and show -0.07.
  const float product = static_cast<float>(steps) * gAxisTravelPerStep[3];
  return std::floor(static_cast<double>(product) + 0.5) / 100;
}

// Active-low relay masks: a cleared bit checks the box of its relay.
void ShowRelayBoxes(TechnoDialogModel& w, const char* boxes, int16_t mask, bool toolTips) {
  // Only the low eight bits count. A mask of 0xFE checks box 0 alone, and a mask of 0 checks all
  // eight, so an "empty" relay row is 0xFF and not 0.
  for (int16_t n = 0; n < 8; ++n) {
    const bool on = (mask & (1 << n)) == 0;
    w.SetChecked(Ix(boxes, n), on);
    if (toolTips) w.SetToolTip(Ix(boxes, n), RelayToolTipText(n, on ? 1 : 0));
  }
}

// The opposite sense to the relay masks: a set bit checks its box. A mask of 5 checks boxes 0 and
// 2, and bits above 4 are ignored.
void ShowInputBoxes(TechnoDialogModel& w, const char* boxes, int16_t mask) {
  for (int n = 0; n < 5; ++n) w.SetChecked(Ix(boxes, n), (mask & (1 << n)) != 0);
}

namespace {

// The same control serves as diameter or as tool number, so both this function and
// ShowToolAsNumber set decimals and maximum anew; otherwise a diameter could keep the 0 decimals
// and the limit of 20 from an earlier fill.
void ShowToolAsDiameter(TechnoDialogModel& w, const TechnoRecord& r) {
  w.SetDecimals("sidbEdit1(1)", 2);
  w.SetMaximum("sidbEdit1(1)", kLargestToolMm);
  w.SetValue("sidbEdit1(1)", Mm(r.toolDiameter));
}

void ShowToolAsNumber(TechnoDialogModel& w, const TechnoRecord& r) {
  w.SetMaximum("sidbEdit1(1)", kLargestToolNumber);
  w.SetDecimals("sidbEdit1(1)", 0);
  w.SetValue("sidbEdit1(1)", r.toolNumber);
}

}  // namespace

// With a changer the main field holds the tool number, except in turning on a lathe: there it
// keeps the tool width and the number goes into silgToolNum beside it. Without a changer it holds
// the diameter or width, and in turning the extra number field is hidden. The changer counts as on
// only at the value -1.
void ShowToolRow(TechnoDialogModel& w, bool turning, const TechnoRecord& r) {
  const bool changer = gToolChangerOn == -1;
  const bool lathe = gMachineIsLathe != 0;
  if (!turning || (changer && !lathe)) {
    if (changer) {
      w.SetCaption("Label1(9)", LoadResText(texts::kToolNumber));
      ShowToolAsNumber(w, r);
      w.SetVisible("lblUnit(2)", false);
      if (turning) w.SetValue("silgToolNum", r.toolNumber);
      return;
    }
  }
  w.SetCaption("Label1(9)", LoadResText(lathe && turning ? texts::kToolWidth : texts::kStlFillerToolDiameter));
  ShowToolAsDiameter(w, r);
  w.SetVisible("lblUnit(2)", true);
  if (!turning) return;
  w.SetVisible("lblToolNum", changer);
  w.SetVisible("silgToolNum", changer);
  if (changer) w.SetValue("silgToolNum", r.toolNumber);
}

// A row not asked for is not touched at all. The thread dialogs pass false for dosing and suction
// because their models have no such boxes.
void ShowRelayAndInputRows(TechnoDialogModel& w, const TechnoRecord& r, bool toolTips, bool dosing, bool suction) {
  ShowRelayBoxes(w, "chkRelVor", r.relaysBefore, toolTips);
  ShowRelayBoxes(w, "chkRelNach", r.relaysAfter, toolTips);
  ShowRelayBoxes(w, "chkIntRelVor", r.intervalRelaysBefore, toolTips);
  ShowRelayBoxes(w, "chkIntRelNach", r.intervalRelaysAfter, toolTips);
  if (dosing) ShowRelayBoxes(w, "chkDosRel", r.dosingRelays, toolTips);
  if (suction) ShowRelayBoxes(w, "chkSaugRel", r.suctionRelays, toolTips);
  ShowInputBoxes(w, "chkEinVorOffen", r.inputsBeforeOpen);
  ShowInputBoxes(w, "chkEinVorGeschl", r.inputsBeforeClosed);
  ShowInputBoxes(w, "chkEinNachOffen", r.inputsAfterOpen);
  ShowInputBoxes(w, "chkEinNachGeschl", r.inputsAfterClosed);
}

// Filling is not read-only: r refers to gEditTechno itself, and the unit, speed and control
// voltage may be changed on the way. The unit has to be settled before the voltage, which depends
// on it, and the speed before both the voltage and its field.
void FillTechnoDialog() {
  const bool turning = gLatheMode != 0;
  TechnoDialogModel& w = StandardTechnoDialog();
  TechnoRecord& r = gEditTechno;

  // Turning works with the three-phase spindle; a milling technology keeps
  // the unit it was stored with, which the run checks against the machine.
  if (turning) r.machiningUnit = kThreePhaseUnit;
  w.Select("ComboBAE", r.machiningUnit);

  const SpindleCurve& curve = gActiveSpindleCurve;
  if (r.spindleRpm != 0) {
    w.SetValue("sidbSpindelRPM", r.spindleRpm);
  } else if (!turning && r.controlVoltage > 25.0f) {
    // Older records kept the speed in the voltage field.
    r.spindleRpm = SaturateToInt32(RoundHalfEven(r.controlVoltage));
    r.controlVoltage = 0;
  } else {
    // A record without any speed starts in the middle of the active curve: limits of 5000 and
    // 24000 give 14500. The record takes the rounded value, the field the unrounded one.
    const double middle = (static_cast<double>(curve.minRpm) + curve.maxRpm) / 2;
    w.SetValue("sidbSpindelRPM", middle);
    r.spindleRpm = SaturateToInt32(RoundHalfEven(middle));
  }
  // The voltage follows the speed for the converter units only.
  if (r.machiningUnit > 2) r.controlVoltage = CheckSpindleRpmReachable(r.spindleRpm);
  w.SetValue("sidbEdit2", r.controlVoltage);
  w.SetCaption(turning ? "Label9" : "Label8", SpindleRangeCaption());
  w.SetChecked(r.spindleDirection != 0 ? "optSpindleDir(1)" : "optSpindleDir(0)", true);

  ShowRelayAndInputRows(w, r, !turning, true, !turning);

  w.SetValue("silgEdit1(0)", r.number);
  w.SetValue("silgEdit1(1)", r.layer);
  w.SetValue("sidbEdit1(0)", Mm(r.safetyDistance));
  w.SetValue("sidbNewVG", r.feed);
  // The tool row has to come before the depths, since ShowDepths reads sidbEdit1(1) back as the
  // upper bound of the pocket edge outside lathe turning.
  ShowToolRow(w, turning, r);
  ShowDepths(w, turning, r);
  ShowUAxis(w, turning, r);
  w.SetChecked("chkManuell", (r.stopFlags & 0x4000) != 0);
  if (!turning) {
    // Depth control is offered for kinds 0 and 4 on a machine that has it mounted. Otherwise the
    // box is hidden and disabled and its check mark not refreshed, so its state then says nothing
    // about bit 1 of millingFlags.
    const bool regulate = (r.targetKind == 0 || r.targetKind == 4) && gDepthControlMounted != 0;
    w.SetEnabled("chkRegeln", regulate);
    w.SetVisible("chkRegeln", regulate);
    if (regulate) w.SetChecked("chkRegeln", (r.millingFlags & 2) != 0);
  }
  w.Select("Combo2", r.millingFlags & 1);
  w.SetValue("sidbEdit2", r.controlVoltage);
  w.SetValue("silgEdit3(0)", r.pauseBefore);
  w.SetValue("silgEdit3(1)", r.pauseAfter);
  w.SetValue("silgEdit3(2)", r.intervalOnTime);
  w.SetValue("silgEdit3(3)", r.intervalOffTime);
  w.SetValue("silgEdit3(4)", r.dosingWait);
  if (!turning) {
    w.SetValue("silgDosWAus", r.dosingWaitOff);
    w.SetValue("sidbSaugRueckZ", Mm(r.suctionRetract));
    w.SetValue("silgSaugZeit", r.suctionTime);
  }
  ShowMachiningRecordData(w, r.databaseRecordId, "lblBaeData(0)", "lblBaeData(1)", "lblBaeData(2)", "txtBemerkung");
  FillMachiningTypeCombo();
}

// The returned reference is one of the global dialogs, not a copy. In turning the unit is set
// before gEditTechnoSaved is taken, so the saved record already carries unit 5.
TechnoDialogModel& PrepareTechnoDialog() {
  const bool turning = gLatheMode != 0;
  if (gEditTechno.targetKind == 3 && turning) {
    TechnoDialogModel& w = frmTechnoSTLZudida;
    gEditTechno.machiningUnit = kThreePhaseUnit;
    gEditTechnoSaved = gEditTechno;
    w.SetEnabled("ComboBAE", false);
    w.SetEnabled("Label9", false);
    FillStlTechnoDialog();
    w.Select("TabStrip1", 0);
    w.focus = "silgTechNum";
    return w;
  }
  TechnoDialogModel& w = StandardTechnoDialog();
  if (turning) {
    gEditTechno.machiningUnit = kThreePhaseUnit;
    gEditTechnoSaved = gEditTechno;
    w.SetEnabled("ComboBAE", false);
    w.SetEnabled("Label10", false);
    w.Select("ComboBAE", kThreePhaseUnit);
  } else {
    gEditTechnoSaved = gEditTechno;
    w.Select("ComboBAE", gEditTechno.machiningUnit);
  }
  // Drops whatever the unit list's handler may have written into the record during the selection,
  // so the fill starts from the saved values.
  gEditTechno = gEditTechnoSaved;
  FillTechnoDialog();
  if (!turning) w.Select("TabStrip1", 0);
  w.focus = "silgEdit1(0)";
  return w;
}

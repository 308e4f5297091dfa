// The thread technology dialogs.
#include "cam/techno/techno_gewinde.h"

#include <cmath>
#include <string>

#include "cam/techno/machining_record_labels.h"
#include "cam/techno/machining_type_lists.h"
#include "cam/techno/spindle_sections.h"
#include "cam/techno/state.h"
#include "cam/techno/techno_filler.h"
#include "cam/techno/techno_handlers.h"
#include "cam/techno/techno_rel7.h"
#include "core/mode_state.h"
#include "core/techno_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/settings_names.h"
#include "startup/state.h"

namespace {

using K = TechnoControlKind;

constexpr int16_t kThreePhaseUnit = 5;
// Index of the last of the six entries that TechnoGewindeFormLoad puts into ComboBAE, counted from
// 0.
constexpr int kLastUnitEntry = 5;

std::string Ix(const char* name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; }

double Mm(int32_t hundredths) { return hundredths / 100.0; }

void Caption(TechnoDialogModel& w, const std::string& name, int text) { w.SetCaption(name, LoadResText(text)); }

SpindleSectionMember SpindleOf(TechnoDialogModel& w) { return {&w, "Label8", "lblUnit(19)", false}; }

// Range and decimals of one edit field, copied onto the control of that name. A name that differs
// from the one used by the fill would give bounds to the wrong control.
struct Bounds {
  const char* name;
  double minimum, maximum;
  int decimals;
};

// Starting bounds only. The form load raises the minimum of sidbSichAb to 0.20, and each fill sets
// maximum and decimals of sidbWerkzDurchm to suit a diameter or a tool number. The three extra
// fields of turning get theirs in the form load.
constexpr Bounds kBounds[] = {
    {"silgEdit1(0)", 0, 1999, 0},         {"silgEdit1(1)", 1, 8, 0},         {"sidbSichAb", 0, 999.99, 2},
    {"sidbNewVG", 0.01, 99999, 2},        {"sidbWerkzDurchm", 0, 99.99, 2},  {"sidbGesZust", 0, 9999.99, 2},
    {"sidbTeilZust", 0, 9999.99, 2},      {"sidbTiefeStufe", 0, 99.99, 2},   {"sidbRand", 0, 9999.99, 2},
    {"sidbZNullPunkt", -9999.99, 9999.99, 2}, {"sidbEdit2", 0, 25, 1},       {"sidbSpindelRPM", 0, 99999, 2},
    {"silgEdit3(0)", 0, 999, 0},          {"silgEdit3(1)", 0, 999, 0},       {"silgEdit3(2)", 0, 999, 0},
    {"silgEdit3(3)", 0, 999, 0},
};

// Row captions: Label1(0..15), Label2(3..14).
constexpr int kLabel1Texts[] = {3898, 3899, 3900, 0,    0,    3903, 3904, 3905,
                                3910, 4687, 3912, 4649, 4650, 4651, 3916, 3917};
// The first entry belongs to Label2(3), hence the i - 3 where it is read: Label2(4) takes 3926.
// The numbers 3924 and 3925 are left out here because they are the two entries of Combo2.
constexpr int kLabel2Texts[] = {3923, 3926, 3927, 3928, 3929, 3930, 3931, 3932, 3933, 3934, 3935, 3936};

}  // namespace

// Creates the controls and hooks up the list handlers, but sets no captions or list entries;
// TechnoGewindeFormLoad does that afterwards and relies on the controls existing. A control added
// here with a caption needs its line there as well.
TechnoDialogModel MakeTechnoGewindeModel(bool turning) {
  TechnoDialogModel m(turning ? "frmTechnoZudidaGewinde" : "frmTechnoGewinde");
  for (const char* f : {"fraAllgemein", "frmBAE"}) m.Add(f, K::Frame);
  for (int i = 0; i <= 2; ++i) m.Add(Ix("fraTabStrip", i), K::Frame);
  for (int i = 0; i <= 1; ++i) m.Add(Ix("Frame1", i), K::Frame);
  m.Add("TabStrip1", K::Tabs);
  // Indices 3 and 4 do not exist. They match the two zeros in kLabel1Texts, which make the caption
  // loop pass over them; the gaps have to stay in step.
  for (int i = 0; i <= 15; ++i)
    if (i != 3 && i != 4) m.Add(Ix("Label1", i), K::Label);
  for (int i = 3; i <= 14; ++i) m.Add(Ix("Label2", i), K::Label);
  for (int i = 0; i <= 11; ++i) m.Add(Ix("lblUnit", i), K::Label);
  for (int i : {18, 19}) m.Add(Ix("lblUnit", i), K::Label);
  for (const char* l : {"Label3", "Label4", "Label5", "Label6", "Label8", "Label9", "sivbLB1"}) m.Add(l, K::Label);
  for (int i = 0; i <= 2; ++i) m.Add(Ix("lblBaeData", i), K::Label);
  m.Add("txtBemerkung", K::Text);
  for (const char* l : {"ComboBAE", "Combo2"}) m.Add(l, K::List);
  for (const Bounds& b : kBounds) {
    TechnoControl& c = m.Add(b.name, K::Edit);
    c.minimum = b.minimum;
    c.maximum = b.maximum;
    c.decimals = b.decimals;
  }
  // Only the turning model gets these controls. Their presence, tested through Label7(0), is how
  // the form load later tells the two models apart.
  if (turning) {
    for (const char* e : {"silgAnzahlTeile", "sidbStartPosU", "sidbVersatzU"}) m.Add(e, K::Edit);
    for (int i = 0; i <= 3; ++i) m.Add(Ix("Label7", i), K::Label);
    for (int i : {12, 13}) m.Add(Ix("lblUnit", i), K::Label);
  }
  for (int i = 0; i <= 1; ++i) m.Add(Ix("optSpindleDir", i), K::Option);
  for (const char* a : {"chkRelVor", "chkRelNach", "chkIntRelVor", "chkIntRelNach"})
    for (int i = 0; i <= 7; ++i) m.Add(Ix(a, i), K::Check);
  for (const char* a : {"chkEinVorOffen", "chkEinVorGeschl", "chkEinNachOffen", "chkEinNachGeschl"})
    for (int i = 0; i <= 4; ++i) m.Add(Ix(a, i), K::Check);
  m.Add("chkManuell", K::Check);
  for (const char* b : {"Command1", "Command4", "Command5"}) m.Add(b, K::Button);
  for (int i = 0; i <= 1; ++i) m.Add(Ix("Command2", i), K::Button);

  // The handlers hold the address of the global dialog and not of m, which is a local returned by
  // value. They therefore work on the right dialog only when the result is stored in the global
  // that matches the turning argument.
  TechnoDialogModel* self = turning ? &frmTechnoZudidaGewinde : &frmTechnoGewinde;
  m.OnSelect("ComboBAE", [self](int32_t) { TechnoGewindeComboBAEClick(*self); });
  m.OnSelect("TabStrip1", [self](int32_t) { TechnoGewindeTabClick(*self); });
  // The target is looked up at each click, so this handler follows the current gLatheMode, whereas
  // the two above stay with the dialog chosen here.
  m.OnSelect("Combo2", [](int32_t) { TechnoCombo2Click(ThreadTechnoTarget()); });
  return m;
}

TechnoDialogModel& ThreadTechnoDialog() { return gLatheMode != 0 ? frmTechnoZudidaGewinde : frmTechnoGewinde; }

// The target refers to the live dialog and to gEditTechno, so a handler's result lands in the
// edited record directly. The last value marks it as a thread dialog, with its own field names.
TechnoEditTarget ThreadTechnoTarget() { return {ThreadTechnoDialog(), gEditTechno, false, true}; }

std::string TechnoGewindeCaption() { return LoadResText(texts::kTechnologyThreadCaption); }

// Serves both models. Each list is cleared before it is filled, so loading again does not double
// its entries.
void TechnoGewindeFormLoad(TechnoDialogModel& w) {
  w.ClearItems("TabStrip1");
  for (int t : {4448, 4449, 4451}) w.AddItem("TabStrip1", LoadResText(t));
  Caption(w, "fraAllgemein", texts::kTechnologyNumber);
  Caption(w, "frmBAE", texts::kMachiningUnits);
  Caption(w, "fraTabStrip(0)", texts::kMachiningDataFrame);
  w.SetCaption("fraTabStrip(1)", "");
  Caption(w, "fraTabStrip(2)", texts::kCircularArraySettings);
  Caption(w, "Frame1(0)", texts::kGeneral);
  Caption(w, "Frame1(1)", texts::kDigitalInputs);
  Caption(w, "chkManuell", texts::kManualStop);
  for (int i = 0; i <= 15; ++i)
    if (kLabel1Texts[i] != 0) Caption(w, Ix("Label1", i), kLabel1Texts[i]);
  for (int i = 3; i <= 14; ++i) Caption(w, Ix("Label2", i), kLabel2Texts[i - 3]);
  Caption(w, "Label3", texts::kMaterial);
  Caption(w, "Label4", texts::kUnitType);
  Caption(w, "Label5", texts::kSpeedStep);
  Caption(w, "Label6", texts::kRemarkLabel);
  Caption(w, "Label9", texts::kTypeLabelUnit);
  for (int i = 0; i <= 7; ++i) Caption(w, Ix("lblUnit", i), texts::kMmBracket);
  // Replaces the millimetre unit that the loop above has just given to index 1, the unit of the
  // feed, so it has to stay after that loop.
  Caption(w, "lblUnit(1)", texts::kTenthMmPerSecondUnit);
  for (int i = 8; i <= 11; ++i) Caption(w, Ix("lblUnit", i), texts::kTimes55MsUnit);
  Caption(w, "lblUnit(18)", texts::kVoltUnit);
  Caption(w, "lblUnit(19)", texts::kRpmUnit);
  Caption(w, "optSpindleDir(0)", texts::kClockwiseRotation);
  Caption(w, "optSpindleDir(1)", texts::kCounterClockwiseRotation);
  Caption(w, "Command1", texts::kMachiningDatabaseEllipsis);
  Caption(w, "Command4", texts::kEditPrivateDataEllipsis);
  Caption(w, "Command2(0)", texts::kOkButton);
  Caption(w, "Command2(1)", texts::kCancel);
  w.SetCaption("Command5", "?");
  w.SetCaption("Label8", SpindleRangeCaption());
  w.ClearItems("Combo2");
  for (int t : {3924, 3925}) w.AddItem("Combo2", LoadResText(t));
  w.ClearItems("ComboBAE");
  for (int t : {5101, 5264, 3110, 5348, 5349, 5350}) w.AddItem("ComboBAE", LoadResText(t));
  // A machine unit beyond the list falls back to the first entry: 6 selects entry 0, while 5 still
  // has an entry and leaves the selection alone.
  if (gMachiningUnit > kLastUnitEntry) w.Select("ComboBAE", 0);
  CaptionRelayAndInputBoxes(w, {"chkRelVor", "chkRelNach", "chkIntRelVor", "chkIntRelNach"});
  w.SetMinimum("sidbSichAb", 0.20);
  if (w.Has("Label7(0)")) {
    // The U-axis division of thread turning.
    static constexpr int kDivision[] = {3941, 3942, 3944, 3943};
    // The texts are not in numerical order: Label7(2) takes 3944 and Label7(3) takes 3943.
    for (int i = 0; i <= 3; ++i) Caption(w, Ix("Label7", i), kDivision[i]);
    for (int i : {12, 13}) Caption(w, Ix("lblUnit", i), texts::kDegreeMmUnit);
    static constexpr Bounds kU[] = {
        {"sidbStartPosU", 0, 99999.99, 2}, {"sidbVersatzU", 0, 99999.99, 2}, {"silgAnzahlTeile", 0, 1199, 0}};
    for (const Bounds& b : kU) {
      TechnoControl& c = w.At(b.name);
      c.minimum = b.minimum;
      c.maximum = b.maximum;
      c.decimals = b.decimals;
    }
  }
  w.Select("TabStrip1", 0);
  // Called directly so that the frames match the first tab whether or not Select has run the
  // handler.
  TechnoGewindeTabClick(w);
}

// Runs the unit handling shared with the other technology dialogs, with the speed range caption in
// Label8, and then sets up the spindle relays for the thread dialog.
void TechnoGewindeComboBAEClick(TechnoDialogModel& w) {
  ComboBAEClick(w, "Label8", false);
  SetupSpindleRelays(SpindleOf(w));
}

// The tab index is also the frame index, so tabs and frames must keep the same order. The
// machining unit frame stands outside the three pages and goes with the first one; a selection
// outside 0 to 2 hides everything.
void TechnoGewindeTabClick(TechnoDialogModel& w) {
  const int tab = w.Selection("TabStrip1");
  for (int i = 0; i <= 2; ++i) w.SetVisible(Ix("fraTabStrip", i), i == tab);
  w.SetVisible("frmBAE", tab == 0);
}

// Works on gEditTechno by reference and expects the form load to have filled the lists it selects
// from. The unit comes first because the speed and its caption follow from it; the spindle section
// comes last, when the record's values are in place.
void FillThreadTechnoDialog() {
  const bool turning = gLatheMode != 0;
  TechnoDialogModel& w = ThreadTechnoDialog();
  TechnoRecord& r = gEditTechno;

  // The unit is the one selected just before; should the list run its
  // handler again, the record comes out unchanged.
  const TechnoRecord kept = r;
  w.Select("ComboBAE", r.machiningUnit);
  r = kept;
  FillSpindleSpeed(w, r, "sidbEdit2");
  w.SetCaption("Label8", SpindleRangeCaption());
  w.SetChecked(r.spindleDirection != 0 ? "optSpindleDir(1)" : "optSpindleDir(0)", true);

  ShowRelayAndInputRows(w, r, !turning, false, false);

  w.SetValue("silgEdit1(0)", r.number);
  w.SetValue("silgEdit1(1)", r.layer);
  w.SetValue("sidbSichAb", Mm(r.safetyDistance));
  w.SetValue("sidbNewVG", r.feed);
  // Unlike ShowToolRow, the choice depends on the changer alone, in both modes: with it the
  // diameter field takes a tool number up to 20, without it a diameter up to 99.99. Both branches
  // set caption, decimals, maximum and the unit label, so neither depends on the previous fill.
  if (gToolChangerOn == -1) {
    Caption(w, "Label1(9)", texts::kToolNumber);
    w.SetMaximum("sidbWerkzDurchm", 20);
    w.SetDecimals("sidbWerkzDurchm", 0);
    w.SetValue("sidbWerkzDurchm", r.toolNumber);
    w.SetVisible("lblUnit(2)", false);
  } else {
    Caption(w, "Label1(9)", texts::kToothDiameter);
    w.SetDecimals("sidbWerkzDurchm", 2);
    w.SetMaximum("sidbWerkzDurchm", 99.99);
    w.SetValue("sidbWerkzDurchm", Mm(r.toolDiameter));
    w.SetVisible("lblUnit(2)", true);
  }
  w.SetValue("sidbGesZust", Mm(r.totalDepth));
  w.SetValue("sidbTeilZust", Mm(r.partialInfeed));
  w.SetValue("sidbTiefeStufe", Mm(r.firstStepDepth));
  w.SetValue("sidbRand", Mm(r.pocketEdge));
  w.SetValue("sidbZNullPunkt", Mm(r.zZeroShift));
  if (turning) {
    w.SetValue("silgAnzahlTeile", r.uCountMinusOne + 1);
    w.SetValue("sidbStartPosU", UStepsShown(r.uStartPosition));
    // One axis step is the smallest offset, cut to whole hundredths: a factor of 1.8 gives 0.01.
    w.SetMinimum("sidbVersatzU", std::floor(static_cast<double>(gAxisTravelPerStep[3])) / 100);
    w.SetValue("sidbVersatzU", UStepsShown(r.uOffset));
  }
  // Bit 14 of stopFlags is the manual stop; the other bits are not shown here.
  w.SetChecked("chkManuell", (r.stopFlags & 0x4000) != 0);
  w.Select("Combo2", (r.millingFlags & 1) != 0 ? 1 : 0);

  // The place in the machining order is taken from the sort key and kept in the global for use
  // beyond this fill. The safety distance can be edited only at place 1; at later places it is
  // shown but locked.
  gEditTechnoPosition = TechnoSortPosition(r.sortKey);
  w.SetEnabled("sidbSichAb", gEditTechnoPosition == 1);
  w.SetCaption("sivbLB1", std::to_string(gEditTechnoPosition));

  w.SetValue("sidbEdit2", r.controlVoltage);
  // The order here is the index order of silgEdit3, so swapping two entries would show a pause as
  // an interval time.
  const int16_t times[] = {r.pauseBefore, r.pauseAfter, r.intervalOnTime, r.intervalOffTime};
  for (int i = 0; i <= 3; ++i) w.SetValue(Ix("silgEdit3", i), times[i]);
  ShowMachiningRecordData(w, r.databaseRecordId, "lblBaeData(0)", "lblBaeData(1)", "lblBaeData(2)", "txtBemerkung");
  ShowSpindleSection(SpindleOf(w), r, gTechnoEditExisting == 0);
}

// The unit is set before the copy is taken, so that putting the copy back keeps unit 5 in turning.
// Selecting the entry runs TechnoGewindeComboBAEClick, whose possible changes to the record are
// undone by the restore; the fill must come after it, as it may adjust the record itself.
TechnoDialogModel& PrepareThreadTechnoDialog() {
  const bool turning = gLatheMode != 0;
  TechnoDialogModel& w = ThreadTechnoDialog();
  if (turning) {
    gEditTechno.machiningUnit = kThreePhaseUnit;
    w.SetEnabled("ComboBAE", false);
    w.SetEnabled("Label9", false);
  }
  gEditTechnoSaved = gEditTechno;
  w.Select("ComboBAE", gEditTechno.machiningUnit);
  gEditTechno = gEditTechnoSaved;
  FillThreadTechnoDialog();
  w.Select("TabStrip1", 0);
  TechnoGewindeTabClick(w);
  w.focus = "silgEdit1(0)";
  return w;
}

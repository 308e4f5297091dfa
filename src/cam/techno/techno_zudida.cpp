// The turning technology dialog: load, standard threads, field checks, OK.
#include "cam/techno/techno_zudida.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "cam/techno/machining_type_lists.h"
#include "cam/techno/state.h"
#include "cam/techno/techno_gewinde.h"
#include "cam/techno/techno_handlers.h"
#include "cam/techno/techno_rel7.h"
#include "cam/techno/techno_sections.h"
#include "core/mode_state.h"
#include "core/services/error_report.h"
#include "core/services/registry_help.h"
#include "core/services/ui_services.h"
#include "core/techno_state.h"
#include "core/text/number_format.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/params/spindle_limits.h"
#include "machine/settings_names.h"
#include "platform/c_numbers.h"
#include "startup/state.h"

namespace {

using K = TechnoControlKind;

constexpr int16_t kNoThreadSize = 149;    // "Keine Gewindegröße angegeben."
constexpr int32_t kTurningHelpContext = 9801;
constexpr int32_t kThreadHelpContext = 9800;
constexpr int16_t kThreadTurning = 16;

// Builds the control-array names used throughout the model: Ix("lblUnit", 8) gives "lblUnit(8)".
// The result must match the names the controls were added under, brackets included.
std::string Ix(const char* name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; }
void Caption(TechnoDialogModel& w, const std::string& name, int text) { w.SetCaption(name, LoadResText(text)); }
int32_t Hundredths(double v) { return SaturateToInt32(RoundHalfEven(v * 100)); }

// The layout is parsed by TechnoZudidaCombo3Click: the nominal size runs from behind the M to the
// first blank, and the last five characters are the pitch. The order counts too, because the
// infeed on a lathe depends on the index, with M5 at index 7 and M6 at 8.
constexpr const char* kThreads[] = {
    "M1      00.25", "M1,2    00.25", "M1,6    00.35", "M2      00.40", "M2,5    00.45", "M3      00.50",
    "M4      00.70", "M5      00.80", "M6      01.00", "M8      01.25", "M10     01.50", "M12     01.75",
    "M16     02.00", "M20     02.50", "M24     03.00", "M30     03.50", "M36     04.00", "M42     04.50",
};

// Reports a value out of range and puts the focus back into the field of the turning window. It
// leaves the record alone, so a caller has to return Refused before it stores anything.
void Refuse(const std::string& field) {
  ShowMessageBox(LoadResText(texts::kOutOfRange), kMbOk | kMbIconExclamation,
                 FormatResText1(texts::kErrorTitle, kProductName));
  frmTechnoZudida.focus = field;
}

// Both limits belong to the range. They are read from the control at the time of the check, so
// limits changed while the window loads take effect here.
bool InBounds(const TechnoControl& c) { return c.value >= c.minimum && c.value <= c.maximum; }

// Guards the casts to int16_t below, since several fields allow larger numbers than the record can
// hold.
bool Fits16(double v) { return v >= -32768 && v <= 32767; }

// The speed is checked against the active spindle curve and not against the control's own limits.
// A refused speed leaves record and voltage as they were.
FieldOutcome SpeedField() {
  TechnoDialogModel& w = frmTechnoZudida;
  const TechnoControl& c = w.At("sidbSpindelRPM");
  const SpindleCurve& curve = gActiveSpindleCurve;
  if (c.value < curve.minRpm || c.value > curve.maxRpm) {
    Refuse(c.name);
    // The user may be on another page when the speed is refused. All pages are hidden first and
    // then the first one is shown with its spindle frame, so the field that gets the focus is
    // visible.
    for (int i = 0; i <= 4; ++i) w.SetVisible(Ix("fraTabStrip", i), false);
    for (const char* f : {"fraTabStrip(0)", "fraAllgemein", "frmBAE"}) w.SetVisible(f, true);
    return FieldOutcome::Refused;
  }
  TechnoRecord& r = gEditTechno;
  r.spindleRpm = SaturateToInt32(RoundHalfEven(c.value));
  // The voltage is derived from the rounded speed already in the record, so the speed has to be
  // stored first. Both are then written back, and the window shows what the record holds.
  r.controlVoltage = CheckSpindleRpmReachable(r.spindleRpm);
  w.SetValue("sidbEdit2", r.controlVoltage);
  w.SetValue("sidbSpindelRPM", r.spindleRpm);
  return FieldOutcome::Stored;
}

// The thread depth of a pitch, cut to whole hundredths of a millimetre.
double ThreadDepth(double pitch) { return std::floor(pitch * 0.6134 * 100) / 100; }

// A depth entered by hand no longer belongs to a standard thread, so the choice in the list is
// dropped before the depth is stored.
void TotalDepth(double value) {
  frmTechnoZudida.Select("Combo3", -1);
  // The first technology keeps an infeed of 0.
  StoreTotalDepth(frmTechnoZudida, gEditTechno, value, gEditTechno.number == 1);
}

// The pitch is always stored, but the depth follows it only while a standard thread is selected.
// The selection is cleared last: a later change of pitch then leaves the depth alone until a
// thread is picked again.
void Pitch(double value) {
  TechnoDialogModel& w = frmTechnoZudida;
  TechnoRecord& r = gEditTechno;
  r.threadPitch = SaturateToInt16(RoundHalfEven(value * 100));
  if (w.Selection("Combo3") < 0) return;
  const double depth = ThreadDepth(value);
  w.SetValue("sidbEdit1(2)", depth);
  r.totalDepth = Hundredths(depth);
  w.Select("Combo3", -1);
}

}  // namespace

// Hands out the static table itself, which lives as long as the program; the caller must not free
// it. count receives the number of entries.
const char* const* StandardThreadEntries(size_t& count) {
  count = std::size(kThreads);
  return kThreads;
}

std::string TechnoZudidaCaption() { return LoadResText(texts::kTechnologyRadezaCaption); }

// Pairs the turning window with the record being edited, for the field handlers shared with the
// other technology dialogs.
TechnoEditTarget ZudidaTechnoTarget() { return {frmTechnoZudida, gEditTechno, false}; }

// Adds the controls peculiar to turning and then sets limits for numeric fields. Many rows of the
// limit table name fields not added here, such as sidbEdit1(0), so the model passed in must
// already contain them.
void AddZudidaWindowControls(TechnoDialogModel& m) {
  for (const char* f : {"fraAllgemein", "frmBAE", "Frame2"}) m.Add(f, K::Frame);
  for (int i = 0; i <= 4; ++i) m.Add(Ix("fraTabStrip", i), K::Frame);
  for (int i = 0; i <= 1; ++i) m.Add(Ix("Frame1", i), K::Frame);
  for (int i = 0; i <= 19; ++i) m.Add(Ix("Label1", i), K::Label);
  for (int i = 3; i <= 16; ++i) m.Add(Ix("Label2", i), K::Label);
  for (int i = 0; i <= 20; ++i) m.Add(Ix("lblUnit", i), K::Label);
  for (int i = 0; i <= 3; ++i) m.Add(Ix("lblSaugen", i), K::Label);
  for (const char* l : {"Label3", "Label4", "Label5", "Label6", "lblHelix"}) m.Add(l, K::Label);
  for (int i = 0; i <= 7; ++i) m.Add(Ix("chkSaugRel", i), K::Check);
  for (const char* e : {"silgDosWAus", "sidbSaugRueckZ", "silgSaugZeit", "silgEdit2(0)"}) m.Add(e, K::Edit);
  for (const char* b : {"Command1", "Command4", "Command5"}) m.Add(b, K::Button);
  for (int i = 0; i <= 1; ++i) m.Add(Ix("Command2", i), K::Button);
  // The standard load captions these; turning never shows them.
  for (const char* n : {"lblUPos", "lbl3DPolygon(0)", "lbl3DPolygon(1)"}) m.Add(n, K::Label).visible = false;
  for (const char* n : {"chkRegeln", "chkUseUAchse"}) m.Add(n, K::Check).visible = false;
  m.Add("silgEdit2", K::Edit).visible = false;
  struct Bounds {
    const char* name;
    double minimum, maximum;
    int decimals;
  };
  // Limits are in the unit the user types, not in the hundredths of the record. They are not the
  // last word: the load replaces those of silgEdit1(0) by machine type, the speed is checked
  // against the spindle curve, and some fields must also fit 16 bits.
  static constexpr Bounds kBounds[] = {
      {"sidbEdit1(0)", 0, 999.99, 2},       {"sidbEdit1(1)", 0, 99.99, 2},     {"sidbEdit1(2)", 0, 9999.99, 2},
      {"sidbEdit1(3)", 0, 9999.99, 2},      {"sidbEdit1(4)", 0, 9999.99, 2},   {"sidbEdit1(5)", 0, 99.99, 2},
      {"sidbEdit1(6)", -9999.99, 9999.99, 2}, {"sidbEdit1(7)", 0, 99.99, 2},   {"sidbEdit1(8)", 0, 99, 2},
      {"sidbEdit1(9)", 0, 90, 2},           {"sidbEdit2", 0, 25, 1},           {"sidbEdit3(0)", 0, 99999.99, 2},
      {"sidbEdit3(1)", 0, 99999.99, 2},     {"sidbNewVG", 0.01, 99999, 2},     {"sidbSaugRueckZ", 0, 9999.99, 2},
      {"sidbSpindelRPM", 0, 99999, 2},      {"silgEdit1(0)", 0, 1999, 0},      {"silgEdit1(1)", 1, 8, 0},
      {"silgEdit2(1)", 1, 99999, 0},        {"silgEdit2(2)", 0, 1199, 0},      {"silgEdit3(0)", 0, 999, 0},
      {"silgEdit3(1)", 0, 999, 0},          {"silgEdit3(2)", 0, 999, 0},       {"silgEdit3(3)", 0, 999, 0},
      {"silgEdit3(4)", 0, 999, 0},          {"silgDosWAus", 0, 999, 0},        {"silgSaugZeit", 0, 999, 0},
      {"silgHelixRadPercent", 0, 90, 0},    {"silgToolNum", 0, 20, 0},
  };
  for (const Bounds& b : kBounds) {
    TechnoControl& c = m.At(b.name);
    c.minimum = b.minimum;
    c.maximum = b.maximum;
    c.decimals = b.decimals;
  }
}

// Has to start with the shared load, because the lines after it overwrite captions, limits and
// states for turning. It fills the window only and does not write to gEditTechno.
void TechnoZudidaFormLoad() {
  TechnoDialogModel& w = frmTechnoZudida;
  const bool lathe = gMachineIsLathe != 0;
  // The standard dialog's captions, boxes, lists, units and rows first.
  LoadRel7Controls(w);
  Caption(w, "Label10", texts::kTypeLabel);
  w.SetCaption("Label9", SpindleRangeCaption());
  Caption(w, "lblUnit(20)", texts::kRpmUnit);
  SetupDispenseTabs(w, "TabStrip1", lathe ? -1 : 0);
  w.Select("TabStrip1", 0);
  // A lathe accepts 1 to 999 in this field, other machines 0 to 1999. This replaces the range from
  // the limit table.
  w.SetMinimum("silgEdit1(0)", lathe ? 1 : 0);
  w.SetMaximum("silgEdit1(0)", lathe ? 999 : 1999);
  // Where turning's units differ: the U axis in degrees (millimetres), all
  // times in ticks but the suction retract, the voltage.
  for (int i = 8; i <= 9; ++i) Caption(w, Ix("lblUnit", i), texts::kDegreeMmUnit);
  for (int i = 10; i <= 17; ++i) Caption(w, Ix("lblUnit", i), texts::kTimes55MsUnit);
  // Must come after the loop, which has just given unit 14 the tick caption as well.
  Caption(w, "lblUnit(14)", texts::kMmBracket);
  Caption(w, "lblUnit(18)", texts::kPercentUnit);
  Caption(w, "lblUnit(19)", texts::kVoltUnit);
  Caption(w, "Label1(9)", lathe ? texts::kToolWidth : texts::kTechnoZudidaToolDiameter);
  Caption(w, "Label1(14)", lathe ? texts::kXZeroShift : texts::kZZeroShift);
  static constexpr struct {
    const char* name;
    int text;
  } kRows[] = {{"Label1(16)", 9968}, {"Label1(17)", 3942}, {"Label1(18)", 3943}, {"Label1(19)", 3944},
               {"Label7", 9967},     {"Label8", 3941},     {"lblToolNum", 3951}};
  for (const auto& row : kRows) Caption(w, row.name, row.text);
  // Every opening loads the window anew: its direction list comes with
  // the load, not only with the start-up's filling.
  w.ClearItems("Combo2");
  for (int text : {3924, 3925}) w.AddItem("Combo2", LoadResText(text));
  w.ClearItems("Combo3");
  // Filled in table order, since the click handler draws conclusions from the index of the
  // selected entry.
  for (const char* t : kThreads) w.AddItem("Combo3", t);
  // This field takes no input in turning; TechnoZudidaFieldLostFocus ignores it to match.
  w.SetEnabled("silgEdit2(0)", false);
  w.SetVisible("silgEdit2(0)", false);
  // What stays disabled while the window is open: the spindle frame, the
  // voltage, the inputs, interval dosing, dosing and suction.
  for (const char* n : {"frmBAE", "Label9", "Label10", "lblUnit(20)", "sidbSpindelRPM", "optSpindleDir(0)",
                        "optSpindleDir(1)", "Label2(4)", "sidbEdit2", "lblUnit(19)", "Frame1(1)", "fraTabStrip(3)",
                        "silgEdit3(2)", "silgEdit3(3)", "lblUnit(16)", "lblUnit(17)", "fraTabStrip(2)", "silgEdit3(4)",
                        "silgDosWAus", "sidbSaugRueckZ", "silgSaugZeit"})
    w.SetEnabled(n, false);
  for (int i = 7; i <= 16; ++i) w.SetEnabled(Ix("Label2", i), false);
  for (int i = 0; i <= 3; ++i) w.SetEnabled(Ix("lblSaugen", i), false);
  for (int i = 12; i <= 15; ++i) w.SetEnabled(Ix("lblUnit", i), false);
  for (int i = 0; i <= 7; ++i)
    for (const char* a : {"chkIntRelVor", "chkIntRelNach", "chkDosRel", "chkSaugRel"}) w.SetEnabled(Ix(a, i), false);
  for (int i = 0; i <= 4; ++i)
    for (const char* a : {"chkEinVorOffen", "chkEinVorGeschl", "chkEinNachOffen", "chkEinNachGeschl"})
      w.SetEnabled(Ix(a, i), false);
  // The first tab's page with the spindle frame.
  for (int i = 0; i <= 4; ++i) w.SetVisible(Ix("fraTabStrip", i), i == 0);
  w.SetVisible("frmBAE", true);
  w.SetVisible("fraAllgemein", true);
}

// Replaces the whole model before loading, so values, selections and focus of an earlier opening
// do not carry over.
void LoadTechnoZudidaAnew() {
  frmTechnoZudida = MakeTechnoZudidaModel();
  TechnoZudidaFormLoad();
}

// Turns the chosen thread into pitch, depth, shift and infeed, in the record and in the window.
// "M8      01.25" gives pitch 125, depth 76, shift 400 and infeed 10, all in hundredths. With
// nothing selected it changes nothing.
void TechnoZudidaCombo3Click() {
  TechnoDialogModel& w = frmTechnoZudida;
  const int32_t index = w.Selection("Combo3");
  if (index < 0) return;
  TechnoRecord& r = gEditTechno;
  const std::string entry = w.SelectedText("Combo3");
  const double pitch = CNumber(entry.substr(entry.size() - 5));
  r.threadPitch = SaturateToInt16(RoundHalfEven(pitch * 100));
  const double depth = ThreadDepth(pitch);
  r.totalDepth = Hundredths(depth);
  std::string nominal = entry.substr(1, entry.find(' ') - 1);
  // The list shows a decimal comma, but the number is parsed with a point: "M2,5" becomes 2.5,
  // which is 250 hundredths and a shift of 125.
  if (const size_t comma = nominal.find(','); comma != std::string::npos) nominal[comma] = '.';
  r.zZeroShift = Hundredths(CNumber(nominal)) / 2;
  // On a lathe the sizes M1 to M5 get an infeed of 0.05; larger sizes, and every size on other
  // machines, get 0.10.
  r.partialInfeed = gMachineIsLathe != 0 && index <= 7 ? 5 : 10;
  w.SetValue("sidbEdit1(7)", r.threadPitch / 100.0);
  w.SetValue("sidbEdit1(2)", depth);
  w.SetValue("sidbEdit1(6)", r.zZeroShift / 100.0);
  w.SetValue("sidbEdit1(3)", r.partialInfeed / 100.0);
}

// Fields with a rule of their own in turning are checked and stored here; the rest go to the
// shared handler. For the former, the range check comes before any write, so a refused value
// leaves the record unchanged.
FieldOutcome TechnoZudidaFieldLostFocus(const std::string& field) {
  TechnoDialogModel& w = frmTechnoZudida;
  if (!w.Has(field) || field == "silgEdit2(0)") return FieldOutcome::Ignored;
  if (field == "sidbSpindelRPM") return SpeedField();
  const TechnoControl& c = w.At(field);
  const double value = c.value;
  TechnoRecord& r = gEditTechno;
  const bool lathe = gMachineIsLathe != 0;
  // sidbEdit1(1) is on this list for a lathe only, where it holds a width. On other machines the
  // shared handler deals with it.
  const bool own = field == "sidbEdit1(2)" || field == "sidbEdit1(7)" || field == "sidbEdit1(8)" ||
                   field == "sidbEdit1(9)" || field == "sidbEdit3(0)" || field == "sidbEdit3(1)" ||
                   field == "silgEdit2(1)" || field == "silgEdit2(2)" || field == "silgToolNum" ||
                   (field == "sidbEdit1(1)" && lathe);
  if (!own) return TechnoFieldLostFocus(ZudidaTechnoTarget(), field);
  if (!InBounds(c)) {
    Refuse(field);
    return FieldOutcome::Refused;
  }
  if (field == "sidbEdit1(1)") {
    // A lathe's tool row holds the tool's width; its number has a field of its own.
    r.toolDiameter = Hundredths(value);
  } else if (field == "sidbEdit1(2)") {
    TotalDepth(value);
  } else if (field == "sidbEdit1(7)") {
    Pitch(value);
  } else if (field == "sidbEdit1(8)") {
    r.overlapFactor = SaturateToInt16(RoundHalfEven(value * 100));
  } else if (field == "sidbEdit1(9)") {
    r.pocketAngle = SaturateToInt16(RoundHalfEven(value * 100));
  } else if (field == "sidbEdit3(0)" || field == "sidbEdit3(1)") {
    // The conversion to steps can fail even for a value within the limits. The record gets the
    // steps only after it has succeeded.
    int16_t steps = 0;
    if (!UAxisSteps(value, steps)) {
      Refuse(field);
      return FieldOutcome::Refused;
    }
    (field == "sidbEdit3(0)" ? r.uStartPosition : r.uOffset) = steps;
  } else if (field == "silgEdit2(1)" || field == "silgEdit2(2)") {
    // The count is stored less one, so an entry of 12 is kept as 11. The 16-bit check is needed on
    // top of the limits: a U axis speed of 40000 is within the field's 99999 but would not fit the
    // record.
    const double stored = field == "silgEdit2(1)" ? value : value - 1;
    if (!Fits16(stored)) {
      Refuse(field);
      return FieldOutcome::Refused;
    }
    (field == "silgEdit2(1)" ? r.uAxisRpm : r.uCountMinusOne) = static_cast<int16_t>(stored);
  } else if (field == "silgToolNum") {
    r.toolNumber = static_cast<int16_t>(value);
  }
  return FieldOutcome::Stored;
}

// Handles the three division fields of the thread window and passes the others to the shared
// handler. Both windows write to the same gEditTechno. The message is raised here because Refuse
// would set the focus in the turning window.
FieldOutcome TechnoZudidaGewindeFieldLostFocus(const std::string& field) {
  TechnoDialogModel& w = frmTechnoZudidaGewinde;
  const bool division = field == "sidbStartPosU" || field == "sidbVersatzU" || field == "silgAnzahlTeile";
  if (!division || !w.Has(field)) return TechnoFieldLostFocus(ThreadTechnoTarget(), field);
  const TechnoControl& c = w.At(field);
  TechnoRecord& r = gEditTechno;
  int16_t stored = 0;
  // UAxisSteps fills stored for the two position fields only; the number of parts is worked out
  // again when it is written, 6 parts being kept as 5.
  const bool fits = field == "silgAnzahlTeile" ? Fits16(c.value - 1) : UAxisSteps(c.value, stored);
  if (!InBounds(c) || !fits) {
    ShowMessageBox(LoadResText(texts::kOutOfRange), kMbOk | kMbIconExclamation,
                   FormatResText1(texts::kErrorTitle, kProductName));
    w.focus = field;
    return FieldOutcome::Refused;
  }
  if (field == "silgAnzahlTeile") r.uCountMinusOne = static_cast<int16_t>(c.value - 1);
  else (field == "sidbStartPosU" ? r.uStartPosition : r.uOffset) = stored;
  return FieldOutcome::Stored;
}

// Thread turning needs a shift other than 0, which picking a standard thread supplies: even M1
// gives 50. This check runs before the shared ones, so its message comes first and they are not
// reached when it fails.
bool TechnoZudidaOkChecks() {
  TechnoRecord& r = gEditTechno;
  if (r.machiningKind == kThreadTurning && r.zZeroShift == 0) {
    // Only the text of the controller's error list: the link stays untouched.
    ShowMessageBox(GetControllerErrorText(kNoThreadSize), kMbOk | kMbIconExclamation,
                   FormatResText1(texts::kErrorTitle, kProductName));
    frmTechnoZudida.focus = "sidbEdit1(6)";
    return false;
  }
  return TechnoOkChecks(frmTechnoZudida);
}

void TechnoZudidaHelp() { ShowHelpTopic(kTurningHelpContext, 0); }

void TechnoZudidaGewindeHelp() { ShowHelpTopic(kThreadHelpContext, 0); }

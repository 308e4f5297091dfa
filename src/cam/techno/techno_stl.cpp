// The STL milling technology dialog and its defaults twin.
#include "cam/techno/techno_stl.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>

#include "cam/techno/machining_type_lists.h"
#include "cam/techno/spindle_sections.h"
#include "cam/techno/state.h"
#include "cam/techno/stl_turning_filler.h"
#include "cam/techno/techno_handlers.h"
#include "cam/techno/techno_list_helpers.h"
#include "cam/techno/techno_rel7.h"
#include "cam/techno/techno_sections.h"
#include "core/records/techno_record.h"
#include "core/services/error_report.h"
#include "core/services/registry_help.h"
#include "core/services/status_bar.h"
#include "core/services/ui_services.h"
#include "core/stores/store_state.h"
#include "core/techno_state.h"
#include "core/text/number_format.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/params/spindle_limits.h"
#include "machine/settings_names.h"
#include "startup/state.h"
#include "startup/techno_defaults.h"
#include "startup/techno_state.h"

namespace {

using K = TechnoControlKind;

constexpr int32_t kStlHelpContext = 9802;
constexpr int kF1 = 112;
constexpr int kCAxisUpperRpm = 4000;  // the C axis takes more than its label's 3000
constexpr int16_t kFileAccessError = 75;
// Highest tool number ToolField accepts with a tool changer; 0 is accepted as well.
constexpr int kToolChangerTools = 20;

std::string Ix(const char* name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; }

void AddArray(TechnoDialogModel& m, const char* name, int first, int last, K kind) {
  for (int i = first; i <= last; ++i) m.Add(Ix(name, i), kind);
}

void Caption(TechnoDialogModel& w, const std::string& name, int32_t id) { w.SetCaption(name, LoadResText(id)); }

void SetItems(TechnoDialogModel& w, const std::string& name, std::initializer_list<int32_t> ids) {
  w.ClearItems(name);
  for (int32_t id : ids) w.AddItem(name, LoadResText(id));
}

void Notice(const std::string& text) {
  ShowMessageBox(text, kMbOk, FormatResText1(texts::kNoticeTitle, kProductName));
}

// Shows the message and then puts the focus back into the field. The entered value stays in the
// model and the record is not touched, so callers must refuse before they store.
void Refuse(const TechnoEditTarget& t, const std::string& field) {
  ShowMessageBox(LoadResText(texts::kOutOfRange), kMbOk | kMbIconExclamation,
                 FormatResText1(texts::kErrorTitle, kProductName));
  t.w.focus = field;
}

// The field's value against its bounds as the field shows them: a decimal
// field in its decimals (0.004 in a two-decimal field is 0.00), a
// whole-number field as it stands.
bool InBounds(const TechnoControl& c) {
  // The name prefix "silg" marks whole-number fields; other names go through the scaled comparison
  // below.
  if (c.name.rfind("silg", 0) == 0) return c.value >= c.minimum && c.value <= c.maximum;
  // Value and bounds are scaled and rounded alike, so binary fractions cannot tip the comparison.
  // With a maximum of 99.99 and two decimals, 99.994 becomes 9999 and passes, while 99.996 becomes
  // 10000 and is refused.
  const double scale = std::pow(10.0, c.decimals);
  const double v = RoundHalfEven(c.value * scale);
  return v >= RoundHalfEven(c.minimum * scale) && v <= RoundHalfEven(c.maximum * scale);
}

// A length into hundredths of a millimetre; false when it does not fit.
bool Hundredths(double mm, int32_t& out) {
  // The range is tested on the double because converting a double outside the int32_t range is
  // undefined in C++. The largest length that fits is 21474836.47 mm.
  const double v = RoundHalfEven(mm * 100);
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
  out = static_cast<int32_t>(v);
  return true;
}

bool Fits16(double v) { return v >= -32768 && v <= 32767; }

// The fields that only check and store their value.
struct PlainField {
  // The kind decides how many bytes are written and as what type: int32_t for a length, float for
  // a feed, int16_t for ticks. It must match the type of the member at offset, since the compiler
  // cannot check this.
  const char* name;
  enum Kind : uint8_t { kLength, kFeed, kTicks } kind;
  size_t offset;
};
#define FIELD_AT(member) offsetof(TechnoRecord, member)
// Suits a field that has no effect on other fields. Tool, total depth, roughing feed, voltage,
// number and layer change more than one value or depend on another, so StlFieldLostFocus handles
// them in branches of their own.
const PlainField kPlainFields[] = {
    {"sidbSichAb", PlainField::kLength, FIELD_AT(safetyDistance)},
    {"sidbAufmass", PlainField::kLength, FIELD_AT(stlSkin)},
    {"sidbZNullPunkt", PlainField::kLength, FIELD_AT(zZeroShift)},
    {"sidbTeilZust(0)", PlainField::kLength, FIELD_AT(partialInfeed)},
    {"sidbTeilZust(1)", PlainField::kLength, FIELD_AT(stlFinishPartialInfeed)},
    {"sidbNewVG(1)", PlainField::kFeed, FIELD_AT(stlFinishFeed)},
    {"silgPauseVor", PlainField::kTicks, FIELD_AT(pauseBefore)},
    {"silgPauseNach", PlainField::kTicks, FIELD_AT(pauseAfter)},
    {"silgIntervallEin", PlainField::kTicks, FIELD_AT(intervalOnTime)},
    {"silgIntervallAus", PlainField::kTicks, FIELD_AT(intervalOffTime)},
};
#undef FIELD_AT

// Writes through memcpy, which avoids reading the record's bytes through a pointer of the wrong
// type. Where a value does not fit, it returns false before writing, so the old value survives.
bool StorePlain(TechnoRecord& r, const PlainField& f, double value) {
  auto* at = reinterpret_cast<unsigned char*>(&r) + f.offset;
  switch (f.kind) {
    case PlainField::kLength: {
      int32_t v = 0;
      if (!Hundredths(value, v)) return false;
      std::memcpy(at, &v, sizeof v);
      return true;
    }
    case PlainField::kFeed: {
      const float v = static_cast<float>(value);
      std::memcpy(at, &v, sizeof v);
      return true;
    }
    case PlainField::kTicks: {
      if (!Fits16(value)) return false;
      const int16_t v = static_cast<int16_t>(value);
      std::memcpy(at, &v, sizeof v);
      return true;
    }
  }
  return false;
}

// The pass of a field of the two pass pages: "sidbGesZust(1)" -> 1.
int PassOf(const std::string& field) { return field.size() >= 3 && field[field.size() - 2] == '1' ? 1 : 0; }

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Keeps the partial infeed within the total depth. value and depth are the same length, in
// millimetres and in hundredths. With an infeed of 500, a depth of 300 pulls the infeed down to
// 300 and shows 3; a depth of 800 leaves it at 500. An infeed of 0 becomes the whole depth. The
// new maximum makes InBounds refuse a larger infeed later.
void TotalDepthField(const TechnoEditTarget& t, int pass, double value, int32_t depth) {
  TechnoRecord& r = t.r;
  int32_t& total = pass == 0 ? r.totalDepth : r.stlFinishTotalDepth;
  int32_t& infeed = pass == 0 ? r.partialInfeed : r.stlFinishPartialInfeed;
  const std::string infeedField = Ix("sidbTeilZust", pass);
  total = depth;
  if (infeed > total || infeed == 0) {
    infeed = total;
    t.w.SetValue(infeedField, value);
  }
  t.w.SetMaximum(infeedField, value);
}

FieldOutcome ToolField(const TechnoEditTarget& t, const std::string& field, int pass, double value) {
  TechnoRecord& r = t.r;
  int32_t& diameter = pass == 0 ? r.toolDiameter : r.stlFinishToolDiameter;
  // The same field holds a tool number when the changer is on (-1) and a diameter in millimetres
  // otherwise. Both ways end in a diameter in hundredths, from which the step lists are rebuilt.
  if (gToolChangerOn == -1) {
    // The number always lies in 0..20 here; only such a number reads the table.
    const double n = RoundHalfEven(value);
    if (n < 0 || n > kToolChangerTools) {
      Refuse(t, field);
      return FieldOutcome::Refused;
    }
    const auto tool = static_cast<size_t>(n);
    (pass == 0 ? r.toolNumber : r.stlFinishToolNumber) = static_cast<int16_t>(n);
    // The table holds radii, hence the doubling. A number past the end of the table is still
    // stored and gives a diameter of 0.
    diameter = tool < gToolTable.size() ? 2 * gToolTable[tool].radius : 0;
  } else {
    int32_t d = 0;
    if (!Hundredths(value, d)) {
      Refuse(t, field);
      return FieldOutcome::Refused;
    }
    diameter = d;
  }
  // Both divisors are copied before the lists are rebuilt, because the handlers of those lists
  // write these same record fields.
  const int32_t stepDivisor = pass == 0 ? r.stlRoughStepDivider : r.stlFinishStepDivider;
  const int32_t pathDivisor = pass == 0 ? r.stlRoughPathSpacing : r.stlFinishPathSpacing;
  FillToolDiameterCombos(diameter, stepDivisor, pathDivisor, t.w, Ix("cboTeilerX", pass), Ix("cboTeilerY", pass));
  // A hidden list must not get the focus, so it moves on only while the page of this pass is in
  // view.
  if (t.w.At(Ix("fraTabStrip", pass)).visible) t.w.focus = Ix("cboTeilerX", pass);
  return FieldOutcome::Stored;
}

FieldOutcome VoltageField(const TechnoEditTarget& t, const std::string& field, double value) {
  TechnoRecord& r = t.r;
  r.controlVoltage = static_cast<float>(value);
  // On units above 2 the voltage and the speed depend on each other, so a new voltage also sets
  // the speed, and both fields are shown again from the record. SpeedField does the reverse. Both
  // write the fields directly and not through StlFieldLostFocus, so one does not set off the
  // other. The defaults dialog just stores the voltage.
  if (!t.defaults && r.machiningUnit > 2) {
    r.spindleRpm = SaturateToInt32(RoundHalfEven(CheckSpindleVoltageLimit(r.controlVoltage)));
    t.w.SetValue("sidbSpindelRPM", r.spindleRpm);
    t.w.SetValue(field, r.controlVoltage);
  }
  return FieldOutcome::Stored;
}

// The speed against the range of the unit in force, the C axis up to 4000.
FieldOutcome SpeedField(const TechnoEditTarget& t) {
  const TechnoControl& c = t.w.At("sidbSpindelRPM");
  const SpindleCurve& curve = gActiveSpindleCurve;
  TechnoRecord& r = t.r;
  // Unit 0 replaces the upper limit alone; the lower one comes from the active curve for every
  // unit. On unit 0 a speed of 4000 passes and 4001 is refused. The curve must therefore be that
  // of the record's unit when this runs.
  const double upper = r.machiningUnit == 0 ? kCAxisUpperRpm : curve.maxRpm;
  if (c.value < curve.minRpm || c.value > upper) {
    Refuse(t, c.name);
    // The roughing page with the unit frame comes into view; the tab stays.
    for (int i = 0; i < 4; ++i) t.w.SetVisible(Ix("fraTabStrip", i), false);
    for (const char* shown : {"fraTabStrip(0)", "fraAllgemein", "frmBAE"}) t.w.SetVisible(shown, true);
    return FieldOutcome::Refused;
  }
  r.spindleRpm = SaturateToInt32(RoundHalfEven(c.value));
  // Units 0 to 2 keep their voltage. Above that the voltage is derived from the speed just stored,
  // so the speed has to be stored first.
  if (r.machiningUnit > 2) {
    r.controlVoltage = CheckSpindleRpmReachable(r.spindleRpm);
    t.w.SetValue("sidbDrehzahlSpg", r.controlVoltage);
    t.w.SetValue("sidbSpindelRPM", r.spindleRpm);
  }
  return FieldOutcome::Stored;
}

// The sort key is the number itself, or layer * 1000 for number 0: 12 gives key 12, and 0 on layer
// 3 gives 3000. With numbers up to 999 and layers from 1 to 8 the two ranges do not meet, and the
// largest key, 8000, fits into 16 bits.
void NumberField(TechnoRecord& r, int32_t n) {
  const int32_t key = n != 0 ? n : static_cast<int32_t>(r.layer) * 1000;
  if (key == r.sortKey) return;
  r.sortKey = static_cast<int16_t>(key);
  r.number = static_cast<int16_t>(n);
}

// A technology with a number keeps its key when the layer changes. With number 0 the key is made
// from the layer and has to move along: from layer 2 to 3 it goes from 2000 to 3000.
void LayerField(TechnoRecord& r, int32_t layer) {
  if (r.number != 0) {
    r.layer = static_cast<int16_t>(layer);
    return;
  }
  const int32_t key = layer * 1000;
  if (key == r.sortKey) return;
  r.layer = static_cast<int16_t>(layer);
  r.sortKey = static_cast<int16_t>(key);
}

void ShowTabPage(const TechnoEditTarget& t) {
  // Without a selection the list gives a negative index; max turns that into the first page, so
  // one page is still shown.
  const int32_t tab = std::max(0, t.w.Selection("TabStrip1"));
  for (int i = 0; i < 4; ++i) t.w.SetVisible(Ix("fraTabStrip", i), i == tab);
  // The defaults window is built without frmBAE, so it must not be addressed there.
  if (!t.defaults) t.w.SetVisible("frmBAE", tab == 0);
}

// Captions, lists, tool tips, bounds and the first page: what both windows
// load alike.
void LoadStlControls(TechnoDialogModel& w, bool defaults) {
  SetItems(w, "TabStrip1", {4455, 4456, 4449, 4451});
  // Set directly and not through Select, so the tab handler does not run while the window is half
  // set up; ShowTabPage at the end shows the page instead.
  w.At("TabStrip1").selected = 0;
  Caption(w, "fraAllgemein", texts::kTechnologyNumber);
  Caption(w, "fraTabStrip(0)", texts::kMachiningDataFrame);
  Caption(w, "fraTabStrip(1)", texts::kMachiningDataFrame);
  w.SetCaption("fraTabStrip(2)", "");
  Caption(w, "fraTabStrip(3)", texts::kCircularArraySettings);
  Caption(w, "Frame1(0)", texts::kGeneral);
  Caption(w, "Frame1(1)", texts::kDigitalInputs);
  Caption(w, "chkManuell(0)", texts::kManualStop);
  Caption(w, "chkManuell(1)", texts::kManualStop);
  static constexpr int32_t kLabel1[] = {3898, 3899, 3900};
  static constexpr int32_t kLabel2[] = {3901, 4457, 3903, 3904, 3905, 3910, 3911, 4458,
                                        4459, 3912, 3913, 4460, 3916, 3917, 3881};
  static constexpr int32_t kLabel3[] = {4457, 3910, 3911, 4458, 4459, 3912, 3913, 3917, 3881};
  static constexpr int32_t kLabel7[] = {3918, 3919, 3920, 3920, 3919, 3918};
  static constexpr int32_t kLabel4[] = {4462, 3926, 3927, 3928};
  static constexpr int32_t kLabel5[] = {3929, 3930, 3931, 3932};
  static constexpr int32_t kLabel6[] = {3933, 3934, 3935, 3936};
  // The control index counts along with the table, so a table's order and length must match the
  // array added in AddStlWindowControls: the 15 texts of kLabel2 go to Label2(0) to Label2(14).
  const auto captions = [&w](const char* array, const auto& ids) {
    int i = 0;
    for (int32_t id : ids) Caption(w, Ix(array, i++), id);
  };
  captions("Label1", kLabel1);
  captions("Label2", kLabel2);
  captions("Label3", kLabel3);
  captions("Label7", kLabel7);
  captions("Label4", kLabel4);
  captions("Label5", kLabel5);
  captions("Label6", kLabel6);
  Caption(w, "chkRand", texts::kMillEdgeAroundBody);
  for (int i = 0; i < 2; ++i) {
    Caption(w, Ix("cmdBearbeitung", i), texts::kMachiningDatabaseEllipsis);
    Caption(w, Ix("cmdPrivatDaten", i), texts::kEditPrivateDataEllipsis);
  }
  Caption(w, "cmdExit(0)", defaults ? texts::kSave : texts::kOkButton);
  Caption(w, "cmdExit(1)", texts::kCancel);
  w.SetCaption("cmdHelp", "?");
  w.SetCaption("lblTeilNum", "1");
  CaptionRelayAndInputBoxes(w, {"chkRelVor", "chkRelNach", "chkIntRelVor", "chkIntRelNach"});
  // Gives the whole range millimetres first; 1, 13 and 8 to 11 are replaced afterwards, so this
  // loop has to come before those lines.
  for (int i = 0; i <= 18; ++i) Caption(w, Ix("lblUnit", i), texts::kMmBracket);
  Caption(w, "lblUnit(1)", texts::kTenthMmPerSecondUnit);
  Caption(w, "lblUnit(13)", texts::kTenthMmPerSecondUnit);
  for (int i = 8; i <= 11; ++i) Caption(w, Ix("lblUnit", i), texts::kTimes55MsUnit);
  Caption(w, "lblUnit(19)", texts::kVoltUnit);

  SetItems(w, "cboBearbeitung", {4376, 3636});
  for (int pass = 0; pass < 2; ++pass) {
    const std::string list = Ix("cboStrategie", pass);
    w.ClearItems(list);
    // An empty text ends the list. In mode 0 StlStrategyText has texts for 0, 1 and 2, which makes
    // three entries whose positions are the strategy values stored in the record.
    for (int16_t i = 0; !StlStrategyText(0, i).empty(); ++i) w.AddItem(list, StlStrategyText(0, i));
  }
  SetItems(w, "Combo2", {4466});

  // The design bounds of the fields.
  struct Bounds {
    const char* field;
    double low, high;
    int decimals;
  };
  // The maximum of sidbTeilZust is a starting value: TotalDepthField later lowers it to the total
  // depth of the same pass.
  static constexpr Bounds kBounds[] = {
      {"silgTechNum", 1, 999, 0},           {"silgLayNum", 1, 8, 0},
      {"sidbSichAb", 1, 999.99, 2},         {"sidbNewVG(0)", 0.01, 99999, 2},
      {"sidbNewVG(1)", 0.01, 99999, 2},     {"sidbWerkzDurchm(0)", 0, 99.99, 2},
      {"sidbWerkzDurchm(1)", 0, 99.99, 2},  {"sidbGesZust(0)", 0, 9999.99, 2},
      {"sidbGesZust(1)", 0, 9999.99, 2},    {"sidbTeilZust(0)", 0, 9999.99, 2},
      {"sidbTeilZust(1)", 0, 9999.99, 2},   {"sidbAufmass", 0, 9999.99, 2},
      {"sidbZNullPunkt", -9999.99, 9999.99, 2}, {"sidbDrehzahlSpg", 0, 25, 1},
      {"silgPauseVor", 0, 999, 0},          {"silgPauseNach", 0, 999, 0},
      {"silgIntervallEin", 0, 999, 0},      {"silgIntervallAus", 0, 999, 0},
  };
  for (const Bounds& b : kBounds) {
    w.SetMinimum(b.field, b.low);
    w.SetMaximum(b.field, b.high);
    w.SetDecimals(b.field, b.decimals);
  }
  // gEditTechno merely fills the target's record here, in the defaults window too, because
  // ShowTabPage reads nothing but the model and the flag.
  ShowTabPage({w, gEditTechno, defaults});
}

}  // namespace

// Adds the controls that show or frame something, not the input fields. The index ranges must
// cover what LoadStlControls captions. Without spindleSection, frmBAE and Label9 do not exist, and
// code shared by both windows has to leave them out.
void AddStlWindowControls(TechnoDialogModel& m, bool spindleSection) {
  m.Add("TabStrip1", K::Tabs);
  AddArray(m, "fraTabStrip", 0, 3, K::Frame);
  AddArray(m, "Frame1", 0, 1, K::Frame);
  m.Add("fraAllgemein", K::Frame);
  if (spindleSection) {
    m.Add("frmBAE", K::Frame);
    m.Add("Label9", K::Label);
  }
  AddArray(m, "Label1", 0, 2, K::Label);
  m.Add("lblTeilNum", K::Label);
  AddArray(m, "Label2", 0, 14, K::Label);
  AddArray(m, "Label3", 0, 8, K::Label);
  AddArray(m, "Label7", 0, 5, K::Label);
  AddArray(m, "Label4", 0, 3, K::Label);
  AddArray(m, "Label5", 0, 3, K::Label);
  AddArray(m, "Label6", 0, 3, K::Label);
  AddArray(m, "lblUnit", 0, 19, K::Label);
  AddArray(m, "cmdBearbeitung", 0, 1, K::Button);
  AddArray(m, "cmdPrivatDaten", 0, 1, K::Button);
  AddArray(m, "cmdExit", 0, 1, K::Button);
  m.Add("cmdHelp", K::Button);
}

void InstallStlHandlers(TechnoDialogModel& m, bool defaults) {
  // Holds the function, not its result, so each event asks for the model and record afresh.
  const auto target = defaults ? StlTechnoDefTarget : StlTechnoTarget;
  // Stores the position of the selected entry in the given record member. The inner lambda copies
  // target, name and field because it outlives this call.
  const auto list16 = [&m, target](const std::string& name, int16_t TechnoRecord::*field) {
    m.OnSelect(name, [target, name, field](int32_t) {
      const TechnoEditTarget t = target();
      t.r.*field = static_cast<int16_t>(t.w.Selection(name));
    });
  };
  // Stores the number read from the text of the entry, not its position, so the entries must keep
  // their "(d/" part.
  const auto divisor = [&m, target](const std::string& name, int32_t TechnoRecord::*field) {
    m.OnSelect(name, [target, name, field](int32_t) {
      const TechnoEditTarget t = target();
      t.r.*field = ParseDiameterFromCombo(t.w, name);
    });
  };
  list16("cboBearbeitung", &TechnoRecord::stlFormFlags);
  list16("cboStrategie(0)", &TechnoRecord::stlRoughStrategy);
  list16("cboStrategie(1)", &TechnoRecord::stlFinishStrategy);
  // Replaces the whole of millingFlags by the position, unlike the dialogs that keep to bit 0. The
  // list has a single entry, so choosing it stores 0.
  list16("Combo2", &TechnoRecord::millingFlags);
  divisor("cboTeilerX(0)", &TechnoRecord::stlRoughStepDivider);
  divisor("cboTeilerY(0)", &TechnoRecord::stlRoughPathSpacing);
  divisor("cboTeilerX(1)", &TechnoRecord::stlFinishStepDivider);
  divisor("cboTeilerY(1)", &TechnoRecord::stlFinishPathSpacing);
  m.OnSelect("TabStrip1", [target](int32_t) { ShowTabPage(target()); });
  if (!defaults) m.OnSelect("ComboBAE", [](int32_t) { TechnoStlComboBAEClick(); });
}

TechnoEditTarget StlTechnoTarget() { return {frmTechnoSTL, gEditTechno, false}; }
TechnoEditTarget StlTechnoDefTarget() { return {frmTechnoSTLDef, gTechnoDefaultStlMill, true}; }

// The empty string doubles as the end mark for loops that fill a list, so an index outside the
// valid range has to return it. Modes 0 and 2 have three texts, mode 1 has one.
std::string StlStrategyText(int16_t mode, int16_t index) {
  static constexpr int32_t kDirections[] = {4463, 4464, 4465};
  if (mode == 1) return index == 0 ? LoadResText(texts::kPathsAlongRotaryAxis) : std::string();
  if ((mode == 0 || mode == 2) && index >= 0 && index < 3) return LoadResText(kDirections[index]);
  return {};
}

std::string TechnoStlCaption() { return LoadResText(texts::kTechnologyStlCaption); }
std::string TechnoStlDefCaption() { return LoadResText(texts::kDefCaption); }

void TechnoStlFormLoad() {
  frmTechnoSTL = MakeTechnoStlModel();
  TechnoDialogModel& w = frmTechnoSTL;
  LoadStlControls(w, false);
  Caption(w, "frmBAE", texts::kMachiningUnitsFrame);
  Caption(w, "Label9", texts::kTypeLabelUnit);
  w.SetCaption("Label8", SpindleRangeCaption());
  Caption(w, "lblUnit(20)", texts::kRpmUnit);
  Caption(w, "optSpindleDir(0)", texts::kClockwiseRotation);
  Caption(w, "optSpindleDir(1)", texts::kCounterClockwiseRotation);
  // The position of an entry is the unit number: PrepareStlTechnoDialog selects by machiningUnit.
  // Reordering the texts would show the wrong unit.
  SetItems(w, "ComboBAE", {5101, 5264, 3110, 5348, 5349, 5350});
  // No unit is chosen here, whatever unit the machine has: the opener
  // selects the record's own.
  w.SetDecimals("sidbSpindelRPM", 2);
}

// Carries a field's value from the model into the record. Ignored means the field does not belong
// here, Refused that a message was shown and the focus put back, Stored that the record took the
// value. Fields with side effects have their own branch; the rest go through kPlainFields.
FieldOutcome StlFieldLostFocus(const TechnoEditTarget& t, const std::string& field) {
  if (!t.w.Has(field) || t.w.At(field).kind != K::Edit) return FieldOutcome::Ignored;
  // Handled before the general bounds check because its range comes from the unit in force and not
  // from the bounds of the control.
  if (field == "sidbSpindelRPM") return t.defaults ? FieldOutcome::Ignored : SpeedField(t);
  const TechnoControl& c = t.w.At(field);
  // A copy, since c refers to the control in the model and the branches below may write new values
  // into it.
  const double value = c.value;
  if (!InBounds(c)) {
    Refuse(t, field);
    return FieldOutcome::Refused;
  }
  TechnoRecord& r = t.r;
  const int pass = PassOf(field);
  if (field == "silgTechNum") {
    NumberField(r, SaturateToInt32(value));
  } else if (field == "silgLayNum") {
    LayerField(r, SaturateToInt32(value));
  } else if (StartsWith(field, "sidbWerkzDurchm(")) {
    return ToolField(t, field, pass, value);
  } else if (StartsWith(field, "sidbGesZust(")) {
    int32_t depth = 0;
    if (!Hundredths(value, depth)) {
      Refuse(t, field);
      return FieldOutcome::Refused;
    }
    TotalDepthField(t, pass, value, depth);
  } else if (field == "sidbNewVG(0)") {
    // A feed of 12.7 is kept as it is and gives a whole feed of 12. For 0.5 the floor is 0 and is
    // raised to 1; 99999 ends at 32767.
    r.feed = static_cast<float>(value);
    // The whole feed is 16 bits: a larger feed keeps its largest value.
    r.feedWhole = SaturateToInt16(std::max(1.0, std::floor(value)));
  } else if (field == "sidbDrehzahlSpg") {
    return VoltageField(t, field, value);
  } else {
    const PlainField* plain = nullptr;
    for (const PlainField& f : kPlainFields)
      if (field == f.name) plain = &f;
    if (plain == nullptr) return FieldOutcome::Ignored;
    // InBounds has passed the value by now; this catches one that the type of the record member
    // cannot hold.
    if (!StorePlain(r, *plain, value)) {
      Refuse(t, field);
      return FieldOutcome::Refused;
    }
  }
  return FieldOutcome::Stored;
}

void StlCheckClick(const TechnoEditTarget& t, const std::string& box, int16_t value) {
  int bit = -1;
  if (box == "chkManuell(0)") bit = 0;
  else if (box == "chkManuell(1)") bit = 1;
  else if (box == "chkRand") bit = 2;
  // The three boxes named above own bits 0 to 2 of stlPassFlags, with the masks 1, 2 and 4.
  // Another box leaves stlPassFlags to TechnoCheckClick.
  if (bit < 0) {
    // Relay, interval-relay and input boxes: the masks of the standard dialog.
    TechnoCheckClick(t, box, value);
    return;
  }
  const int mask = 1 << bit;
  t.r.stlPassFlags = static_cast<int16_t>(value != 0 ? (t.r.stlPassFlags | mask) : (t.r.stlPassFlags & ~mask));
}

void StlOptSpindleDirClick(int16_t index) { gEditTechno.spindleDirection = index != 0 ? 1 : 0; }

// The relays are set after the unit change, so that they follow the unit and range which
// ComboBAEClick has left. PrepareStlTechnoDialog relies on this handler when it selects the unit.
void TechnoStlComboBAEClick() {
  ComboBAEClick(frmTechnoSTL, "Label8", true, "sidbDrehzahlSpg");
  SetupStlSpindleRelays();
}

void TechnoStlHelp() { ShowHelpTopic(kStlHelpContext, 0); }

bool TechnoStlKeyDown(int keyCode, int shiftState) {
  if (keyCode != kF1 || shiftState != 0) return false;
  TechnoStlHelp();
  return true;
}

// Returns the first condition that stops OK, with its message, the field for the focus and the
// page of that field; text 0 means that nothing stops it. The order decides which message the user
// sees first. Lengths are in hundredths, so below 1 means less than 0.01 mm.
StlStoppingCheck StlFirstStoppingCheck(const TechnoRecord& r, bool toolChanger) {
  // A float like the feeds it is compared with. A feed of 0.01 stored as float lies slightly below
  // the double 0.01, so a double limit would refuse the smallest feed the field allows.
  const float least = 0.01f;
  // A finishing diameter of 0 means there is no finishing pass, and its feed and infeed are then
  // not checked.
  const bool finishing = r.stlFinishToolDiameter > 0;
  // With a changer the field holds a tool number: its diameter comes from
  // the tool table, which need not know it.
  if (r.toolDiameter < 1 && !toolChanger) return {4520, "sidbWerkzDurchm(0)", 0};
  if (r.feed < least) return {4521, "sidbNewVG(0)", 0};
  if (finishing && r.stlFinishFeed < least) return {4531, "sidbNewVG(1)", 1};
  if (r.partialInfeed < 1) return {4532, "sidbTeilZust(0)", 0};
  if (finishing && r.stlFinishPartialInfeed < 1) return {4534, "sidbTeilZust(1)", 1};
  return {};
}

bool StlSkinNoticeDue(const TechnoRecord& r) {
  if (r.stlSkin <= 0) return false;
  // Without a divisor there is no distance to compare: the user hears of it.
  if (r.stlRoughStepDivider == 0 || r.stlRoughPathSpacing == 0) return true;
  // Compares half the distance between steps and between paths with the skin. A diameter of 1000
  // with a divider of 4 gives 125: a skin of 100 brings the notice, while one of 150 does not as
  // long as the other divider passes too. The double keeps the fraction of the division.
  const double d = r.toolDiameter;
  return d / r.stlRoughStepDivider / 2 > r.stlSkin || d / r.stlRoughPathSpacing / 2 > r.stlSkin;
}

// Conditions that stop come first and last; the two notices in between inform and let OK go on. On
// the way the record can gain the manual stop flag, and this remains even if a later check returns
// false.
bool TechnoStlOkChecks() {
  TechnoDialogModel& w = frmTechnoSTL;
  TechnoRecord& r = gEditTechno;
  const bool changer = gToolChangerOn == -1;
  const StlStoppingCheck stop = StlFirstStoppingCheck(r, changer);
  if (stop.text != 0) {
    Notice(LoadResText(stop.text));
    if (w.At(Ix("fraTabStrip", stop.page)).visible) w.focus = stop.focus;
    return false;
  }
  // Applies without a changer when two different cutters are used. Once bit 1 is set the test
  // fails, so pressing OK again does not repeat the notice.
  if (!changer && r.stlFinishToolDiameter > 0 && r.toolDiameter != r.stlFinishToolDiameter &&
      (r.stlPassFlags & 2) == 0) {
    // The finishing pass stops first so that the cutter can be changed.
    w.SetChecked("chkManuell(1)", true);
    // The box is drawn by the line above; this call takes the path of a click to bring the record
    // into step with it.
    StlCheckClick(StlTechnoTarget(), "chkManuell(1)", 1);
    Notice(FormatResText1(texts::kOtherTools, LoadResText(texts::kManualStop)));
    r.stlPassFlags = static_cast<int16_t>(r.stlPassFlags | 2);
  }
  if (StlSkinNoticeDue(r)) Notice(LoadResText(texts::kSkinViolation));
  if (!TechnoOkChecks(w, "silgTechNum")) return false;
  if (gElementStoreHasRoom == 0) {
    ShowStoreFullMessage();
    return false;
  }
  // Worked out after the key has passed the checks, since the position depends on it.
  // SpreadSafetyDistance reads it later.
  gEditTechnoPosition = TechnoSortPosition(r.sortKey);
  return true;
}

void PrepareStlTechnoDialog() {
  TechnoStlFormLoad();
  TechnoDialogModel& w = frmTechnoSTL;
  // Serves twice: it undoes what the selection below writes, and TechnoOkChecks compares its
  // sortKey to see whether the number was changed.
  gEditTechnoSaved = gEditTechno;
  // The unit's handler puts its range in force; what it writes is undone.
  w.Select("ComboBAE", gEditTechno.machiningUnit);
  gEditTechno = gEditTechnoSaved;
  FillStlTechnoDialog();
  // Comes after the fill and shows the page through the tab handler. The focus is set last, so
  // nothing done during the fill can move it elsewhere.
  w.Select("TabStrip1", 0);
  w.focus = "silgTechNum";
}

bool StlTakeOver(const StlTakeOverRow& row) {
  TechnoDialogModel& w = frmTechnoSTL;
  const int32_t tab = w.Selection("TabStrip1");
  // Only the two pass pages can receive a row. On another page nothing is changed, and false tells
  // the caller so.
  if (tab != 0 && tab != 1) return false;
  const int pass = tab;
  const TechnoEditTarget t = StlTechnoTarget();
  TechnoRecord& r = gEditTechno;
  // Sends a value down the same path as typed input, so bounds, step lists and linked fields are
  // treated alike. A refused value leaves the record as it was; the takeover still goes on with
  // the next field.
  const auto enter = [&](const std::string& field, double value) {
    w.SetValue(field, value);
    StlFieldLostFocus(t, field);
  };
  if (gToolChangerOn != -1) enter(Ix("sidbWerkzDurchm", pass), row.diameter / 100);
  // Read before a depth is entered. With a row infeed of 300, a depth of 0 is first set to 3 mm,
  // which also sets the infeed's upper limit; a depth of 200 cuts the infeed to 2 mm; a depth of
  // 500 leaves it at 3 mm.
  const int32_t depth = pass == 0 ? r.totalDepth : r.stlFinishTotalDepth;
  double infeed = row.partialInfeed / 100;
  if (depth == 0) enter(Ix("sidbGesZust", pass), infeed);
  else if (depth < row.partialInfeed) infeed = depth / 100.0;
  enter(Ix("sidbTeilZust", pass), infeed);
  static constexpr int32_t kMachines[] = {3110, 3111, 3113};
  // Three labels belong to a pass: 0 to 2 for roughing, 3 to 5 for finishing. A machine value
  // outside 0 to 2 gives an empty middle label.
  w.SetCaption(Ix("lblBaeData", 3 * pass), row.material);
  w.SetCaption(Ix("lblBaeData", 3 * pass + 1),
               row.machine >= 0 && row.machine <= 2 ? LoadResText(kMachines[row.machine]) : std::string());
  w.SetCaption(Ix("lblBaeData", 3 * pass + 2), row.speedStage);
  w.SetText(Ix("txtBemerkung", pass), row.remark);
  enter(Ix("sidbNewVG", pass), row.feed / 100);
  (pass == 0 ? r.databaseRecordId : r.stlFinishDatabaseRecordId) = row.id;
  return true;
}

void TechnoStlDefFormLoad() {
  frmTechnoSTLDef = MakeTechnoStlModel("frmTechnoSTLDef", false);
  TechnoDialogModel& w = frmTechnoSTLDef;
  LoadStlControls(w, true);
  // Has to come before the fill, so that the fields show the values of the files and not those
  // left by an earlier opening.
  LoadAllTechnoDefaults();
  FillStlMillingPasses(w, gTechnoDefaultStlMill);
}

// A failed save leaves the edited record in memory, so the user can try again.
bool TechnoStlDefSave() {
  if (SaveTechnoDefaults(kTechnoDefaultStlMill, gTechnoDefaultStlMill)) return true;
  ReportRuntimeError(kFileAccessError);
  return false;
}

void StlWindowClosed() {
  SetStatusTitleAndPrompt(LoadResText(texts::kTitleTechnology), LoadResText(texts::kPickPart));
}

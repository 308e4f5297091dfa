// The STL turning technology dialog: read-back, OK checks and opening.
#include "cam/techno/techno_stl_zudida.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "cam/techno/machining_type_lists.h"
#include "cam/techno/state.h"
#include "cam/techno/stl_turning_filler.h"
#include "cam/techno/techno_filler.h"
#include "cam/techno/techno_list_helpers.h"
#include "cam/techno/techno_rel7.h"
#include "cam/techno/techno_sections.h"
#include "cam/techno/techno_stl.h"
#include "core/mode_state.h"
#include "core/services/error_report.h"
#include "core/services/status_bar.h"
#include "core/services/ui_services.h"
#include "core/stores/store_state.h"
#include "core/techno_state.h"
#include "core/text/number_format.h"
#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/settings_names.h"
#include "startup/state.h"
#include "startup/techno_defaults.h"
#include "startup/techno_state.h"

namespace {

constexpr int16_t kThreePhaseSpindle = 5;
// Value of the machining-type field when number 1 has its grooves box ticked. The defaults fill
// compares for exactly this value, so a record holding anything else shows the box unticked.
constexpr int16_t kGrooves = 3;

// How one record field is made from its control.
enum class Conv {
  Zero,          // cleared, i16
  Zero32,        // cleared, i32
  Unchanged,     // the target keeps its value
  Stl,           // technology kind 3
  Whole,         // i16 of the whole number
  WholeMinus1,   // i16, whole - 1
  Key,           // i16, layer x 1000
  FeedWhole,     // i16, floor(v + 0.5)
  FeedWholeMin1, // i16, max(1, floor(v))
  HalfUp,        // i32, floor(v x 100 + 0.5)
  // Differs from HalfUp only when the hundredths end in exactly one half: 2.5 becomes 2 here and 3
  // there.
  HalfEven,      // i32, v x 100 to the even neighbour
  Single,        // f32
  USteps,        // i16, floor(float(v) x 100 / U factor + 0.5)
  ToolDiameter,  // i32, hundredths or twice the tool's radius
  ToolNumber,    // i16 with a tool changer, else 0
  InvMask8,      // i16 active-low, 8 boxes
  Mask5,         // i16 active-high, 5 boxes
  ListIndex,     // i16 selection
  StepDivisor,   // i32 from "(d/n)"
  PathDistance,  // i32: number 1 the chord at the start of the text, else a divisor
  Depth,         // i32 half-up from the groove field (number 1) or the total depth
  GrooveDepth,   // i32 half-up from the groove field always
  MachiningType, // i16: number 1 grooves box 3/0, else the list index
  StopFlags,     // i16 bits 0 and 1 from the two stop boxes
};

// One field of the record: where its bytes start, which control feeds it and how. The source is
// empty for conversions that read no control.
struct Row {
  int offset;
  const char* source;   // control or box row
  // MachiningType uses it too: the source is then the grooves box read for number 1, and this is
  // the list read for numbers above 1.
  const char* source2;  // for Depth: the field of numbers 2 and above
  Conv dialog;
  Conv defaults;        // Conv of the defaults twin
};

// The offsets must match the byte layout of TechnoRecord, and the conversion fixes the width
// written: two bytes for i16, four for i32 and f32. An offset may appear only once, because the
// write pass finds its row again by offset. The order of the rows also decides which field is
// reported when several do not fit.
constexpr Row kRows[] = {
    {0, "silgLayNum", "", Conv::Key, Conv::Key},
    {2, "silgTechNum", "", Conv::Whole, Conv::Whole},
    {4, "silgLayNum", "", Conv::Whole, Conv::Unchanged},
    {6, "sidbNewVG(0)", "", Conv::FeedWhole, Conv::FeedWholeMin1},
    {8, "", "", Conv::Zero, Conv::Zero},
    {10, "", "", Conv::Zero, Conv::Zero},
    {12, "chkRelVor", "", Conv::InvMask8, Conv::InvMask8},
    {14, "chkRelNach", "", Conv::InvMask8, Conv::InvMask8},
    {16, "", "", Conv::Zero, Conv::Zero},
    {18, "Combo2", "", Conv::ListIndex, Conv::ListIndex},
    {20, "silgPauseVor", "", Conv::Whole, Conv::Whole},
    {22, "silgPauseNach", "", Conv::Whole, Conv::Whole},
    {24, "chkEinVorOffen", "", Conv::Mask5, Conv::Mask5},
    {26, "chkEinVorGeschl", "", Conv::Mask5, Conv::Mask5},
    {28, "chkEinNachOffen", "", Conv::Mask5, Conv::Mask5},
    {30, "chkEinNachGeschl", "", Conv::Mask5, Conv::Mask5},
    {32, "chkIntRelVor", "", Conv::InvMask8, Conv::InvMask8},
    {34, "chkIntRelNach", "", Conv::InvMask8, Conv::InvMask8},
    {36, "silgIntervallEin", "", Conv::Whole, Conv::Whole},
    {38, "silgIntervallAus", "", Conv::Whole, Conv::Whole},
    {40, "", "", Conv::Unchanged, Conv::Unchanged},
    {42, "", "", Conv::Zero, Conv::Zero},
    {44, "sidbDrehzahlSpg", "", Conv::Single, Conv::Single},
    {48, "sidbSichAb", "", Conv::HalfEven, Conv::HalfEven},
    {52, "sidbWerkzDurchM(0)", "", Conv::ToolDiameter, Conv::ToolDiameter},
    {56, "sidbGTiefeVorn", "sidbGesamtTiefe(0)", Conv::Depth, Conv::GrooveDepth},
    {60, "sidbTeilZust(0)", "", Conv::HalfEven, Conv::HalfEven},
    {64, "sidbSLaenge", "", Conv::HalfUp, Conv::HalfUp},
    {68, "sidbGenauigkeit", "", Conv::HalfUp, Conv::HalfUp},
    {72, "sidbZNullPunkt", "", Conv::HalfEven, Conv::Unchanged},
    {76, "", "", Conv::Zero, Conv::Zero},
    {78, "", "", Conv::Zero, Conv::Zero},
    {80, "sidbStartPos", "", Conv::USteps, Conv::Zero},
    {82, "sidbVersatzU", "", Conv::USteps, Conv::Zero},
    {84, "silgGesamtZahl", "", Conv::WholeMinus1, Conv::Zero},
    {86, "", "", Conv::Zero, Conv::Zero},
    {88, "", "", Conv::Unchanged, Conv::Unchanged},
    {92, "", "", Conv::Zero, Conv::Zero},
    {94, "", "", Conv::Zero, Conv::Zero},
    {96, "sidbAufmass", "", Conv::HalfUp, Conv::HalfUp},
    {100, "sidbWerkzDurchM(0)", "", Conv::ToolNumber, Conv::ToolNumber},
    {102, "", "", Conv::Stl, Conv::Stl},
    {104, "sidbNewVG(0)", "", Conv::Single, Conv::Single},
    {108, "", "", Conv::Zero, Conv::Zero},
    {110, "", "", Conv::Unchanged, Conv::Unchanged},
    {112, "", "", Conv::Zero, Conv::Zero},
    {114, "", "", Conv::Zero, Conv::Zero},
    {116, "", "", Conv::Zero32, Conv::Zero32},
    {120, "", "", Conv::Zero, Conv::Zero},
    {122, "", "", Conv::Unchanged, Conv::Unchanged},
    {124, "chkGraeben", "cboBearbeitung", Conv::MachiningType, Conv::MachiningType},
    {126, "cboStrategie(0)", "", Conv::ListIndex, Conv::Unchanged},
    {128, "cboStrategie(1)", "", Conv::ListIndex, Conv::Unchanged},
    {130, "chkManuell", "", Conv::StopFlags, Conv::StopFlags},
    {132, "sidbWerkzDurchM(1)", "", Conv::ToolNumber, Conv::ToolNumber},
    {136, "cboTeilerX(0)", "", Conv::StepDivisor, Conv::StepDivisor},
    {140, "cboTeilerY(0)", "", Conv::PathDistance, Conv::Unchanged},
    {144, "cboTeilerX(1)", "", Conv::StepDivisor, Conv::StepDivisor},
    {148, "cboTeilerY(1)", "", Conv::PathDistance, Conv::Unchanged},
    {152, "sidbWerkzDurchM(1)", "", Conv::ToolDiameter, Conv::ToolDiameter},
    {156, "sidbGTiefeHinten", "sidbGesamtTiefe(1)", Conv::Depth, Conv::GrooveDepth},
    {160, "sidbTeilZust(1)", "", Conv::HalfEven, Conv::HalfEven},
    {164, "sidbNewVG(1)", "", Conv::Single, Conv::Single},
    {168, "", "", Conv::Unchanged, Conv::Unchanged},
    {172, "sidbSHoehe", "", Conv::HalfUp, Conv::HalfUp},
};

// Tells the four-byte integers from the rest. Single is four bytes wide as well but is not an
// integer, so the read-back adds it to the wide fields itself.
bool IsI32(Conv c) {
  switch (c) {
    case Conv::Zero32: case Conv::HalfUp: case Conv::HalfEven: case Conv::ToolDiameter: case Conv::StepDivisor:
    case Conv::PathDistance: case Conv::Depth: case Conv::GrooveDepth:
      return true;
    default:
      return false;
  }
}

std::string Ix(const std::string& name, int i) { return name + "(" + std::to_string(i) + ")"; }

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2. A value beyond 32 bits is held at
// the limit instead of overflowing in the cast.
int32_t Whole(double v) { return SaturateToInt32(std::floor(v + 0.5)); }
// Stays a double so that the caller can test the range before it narrows the value; 12.34 gives
// floor(1234.5) = 1234.
double HalfUp(double v) { return std::floor(v * 100 + 0.5); }

// The value a row gives; nullopt-like: fits false for a value that its
// field cannot hold.
struct Converted {
  double value = 0;
  bool fits = true;
};

// Only reads the controls and computes. Results come back as double, still unchecked against the
// width of their field; fits is false just where no usable value exists, such as a tool number
// outside the table. The number chooses between controls for the path distance, the depths and the
// machining type.
Converted Convert(const TechnoDialogModel& w, const Row& row, Conv c, int16_t number, const TechnoRecord& target) {
  const std::string src = row.source;
  // Only -1 means that the tool changer is on. The tool fields then hold tool numbers, otherwise
  // diameters in millimetres.
  const bool changer = gToolChangerOn == -1;
  switch (c) {
    case Conv::Zero: return {0};
    case Conv::Zero32: return {0};
    // The read-back skips these rows before it converts, so this 0 does not reach the record.
    case Conv::Unchanged: return {0};
    case Conv::Stl: return {3};
    case Conv::Whole: return {static_cast<double>(Whole(w.Value(src)))};
    // The record holds one less than the field shows: 12 in the window is stored as 11.
    case Conv::WholeMinus1: return {static_cast<double>(Whole(w.Value(src)) - 1)};
    // Multiplied as double, so a large layer cannot overflow here and is left to the range check
    // of the caller. Layer 8 gives 8000; 33 would give 33000, which no longer fits 16 bits.
    case Conv::Key: return {static_cast<double>(Whole(w.Value(src))) * 1000};
    case Conv::FeedWhole: return {std::floor(w.Value(src) + 0.5)};
    // Rounds down and never below 1: 2.9 gives 2 and 0.4 gives 1, where FeedWhole would give 3 and
    // 0.
    case Conv::FeedWholeMin1: return {std::max(1.0, std::floor(w.Value(src)))};
    case Conv::HalfUp: return {HalfUp(w.Value(src))};
    case Conv::HalfEven: return {RoundHalfEven(w.Value(src) * 100)};
    case Conv::Single: return {static_cast<double>(static_cast<float>(w.Value(src)))};
    case Conv::USteps: {
      const double factor = gAxisTravelPerStep[3];
      // Written as a negation so that a factor of 0, a negative one and NaN are all refused before
      // the division.
      if (!(factor > 0)) return {0, false};
      // The shown value goes through single precision before it is scaled. With a factor of 0.5, a
      // shown 10 becomes 1000 / 0.5 = 2000 steps, while 200 would become 40000 and fail the 16-bit
      // range check.
      const float shown = static_cast<float>(w.Value(src));
      return {std::floor(static_cast<double>(shown) * 100 / factor + 0.5)};
    }
    case Conv::ToolDiameter: {
      // Without a changer the field is the diameter itself: 3.5 mm is stored as 350.
      if (!changer) return {RoundHalfEven(w.Value(src) * 100)};
      const double tool = RoundHalfEven(w.Value(src));
      // The number becomes an index into gToolTable, so it is bounded before the cast; NaN fails
      // this test too. 0 and kToolCount are both accepted.
      if (!(tool >= 0 && tool <= kToolCount)) return {0, false};
      // The table keeps radii and the record wants the diameter: a radius of 150 gives 300.
      return {2.0 * gToolTable[static_cast<size_t>(tool)].radius};
    }
    case Conv::ToolNumber: {
      if (!changer) return {0};
      const double tool = RoundHalfEven(w.Value(src));
      // The same bounds as for the diameter, so a number refused there is refused here as well.
      return {tool, tool >= 0 && tool <= kToolCount};
    }
    case Conv::InvMask8: {
      // A set bit means an unticked box: with no box ticked the mask is 255, with boxes 0 and 2
      // ticked it is 255 - 5 = 250.
      int32_t mask = 0;
      for (int i = 0; i < 8; ++i)
        if (!w.Checked(Ix(src, i))) mask |= 1 << i;
      return {static_cast<double>(mask)};
    }
    case Conv::Mask5: {
      // Here a set bit means a ticked box: boxes 0 and 3 give 1 + 8 = 9.
      int32_t mask = 0;
      for (int i = 0; i < 5; ++i)
        if (w.Checked(Ix(src, i))) mask |= 1 << i;
      return {static_cast<double>(mask)};
    }
    case Conv::ListIndex: return {static_cast<double>(w.Selection(src))};
    case Conv::StepDivisor: return {static_cast<double>(ParseDiameterFromCombo(w, src))};
    case Conv::PathDistance:
      // For number 1 the list text starts with a length, not a divisor: a text beginning with 0.35
      // is stored as 35. Other numbers store the divisor parsed from the text, so the field's
      // meaning depends on the record's number.
      if (number == 1) return {HalfUp(ValNumber(w.SelectedText(src)))};
      return {static_cast<double>(ParseDiameterFromCombo(w, src))};
    // Number 1 takes its depth from the groove field and the others from the total depth field.
    // The groove field is read even while its box is off and the field is disabled.
    case Conv::Depth: return {HalfUp(w.Value(number == 1 ? src : std::string(row.source2)))};
    case Conv::GrooveDepth: return {HalfUp(w.Value(src))};
    case Conv::MachiningType:
      if (number == 1) return {w.Checked(src) ? static_cast<double>(kGrooves) : 0.0};
      if (number > 1) return {static_cast<double>(w.Selection(row.source2))};
      // A number of 0 or below belongs to neither group and gets type 0.
      return {0};
    case Conv::StopFlags:
      // Both boxes are named directly, since one field combines them: only the first gives 1, only
      // the second 2, both 3. The second bit is the finishing stop that the OK checks test.
      return {static_cast<double>((w.Checked("chkManuell(0)") ? 1 : 0) | (w.Checked("chkManuell(1)") ? 2 : 0))};
  }
  (void)target;
  return {0};
}

}  // namespace

// Works in two passes: the first converts and checks the rows, the second stores them. A value
// that does not fit therefore leaves the target untouched, and the result names its control. Rows
// marked Unchanged keep what the target already holds, so the caller must pass the record being
// edited and not an empty one.
StlTurningReadBackResult StlTurningReadBack(const TechnoDialogModel& w, TechnoRecord& target, bool defaults) {
  // The number's low 16 bits decide which group of fields counts.
  const auto number = static_cast<int16_t>(Whole(w.Value("silgTechNum")));
  struct Write {
    int offset;
    bool wide;
    // A double holds every 32-bit integer and every float exactly, so nothing is lost between the
    // two passes.
    double value;
  };
  std::vector<Write> writes;
  for (const Row& row : kRows) {
    const Conv c = defaults ? row.defaults : row.dialog;
    if (c == Conv::Unchanged) continue;
    const Converted v = Convert(w, row, c, number, target);
    const bool wide = IsI32(c) || c == Conv::Single;
    const double lo = wide ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int16_t>::min();
    const double hi = wide ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int16_t>::max();
    // The negated comparison also refuses NaN. Singles skip the range test because they are stored
    // as floats. The feed is still limited through its second, whole-number field: 40000 does not
    // fit the 16 bits at offset 6, so the whole read-back is refused.
    if (!v.fits || (c != Conv::Single && !(v.value >= lo && v.value <= hi))) return {row.source};
    writes.push_back({row.offset, wide, v.value});
  }
  // Nothing is written unless every field fits.
  auto* bytes = reinterpret_cast<unsigned char*>(&target);
  for (const Write& wr : writes) {
    const Row* row = nullptr;
    for (const Row& r : kRows)
      if (r.offset == wr.offset) row = &r;
    const Conv c = defaults ? row->defaults : row->dialog;
    // Must be tested before the wide case: a single is marked wide too, and the integer branch
    // would cut off its decimals.
    if (c == Conv::Single) {
      const auto f = static_cast<float>(wr.value);
      // Copies raw bytes to the offset, which avoids reading the record through a pointer of
      // another type. It relies on the record being plain data with a fixed layout.
      std::memcpy(bytes + wr.offset, &f, 4);
    } else if (wr.wide) {
      const auto i = static_cast<int32_t>(wr.value);
      std::memcpy(bytes + wr.offset, &i, 4);
    } else {
      // The narrowing cannot lose anything, because the first pass has checked the 16-bit range.
      const auto i = static_cast<int16_t>(wr.value);
      std::memcpy(bytes + wr.offset, &i, 2);
    }
  }
  return {};
}

namespace {

// Accuracy against the step and the path distance of one pass; a divisor
// of 0 leaves no step to compare with and fails.
bool AccuracyFits(int32_t accuracy, int32_t diameter, int32_t divisor, int32_t distance) {
  if (divisor == 0) return false;
  // The step is the tool's radius divided by the divisor, in hundredths: diameter 600 with divisor
  // 4 gives 600 / 8 = 75.
  const double step = RoundHalfEven(static_cast<double>(diameter) / (2.0 * divisor));
  // The accuracy must be smaller than both lengths, and equality fails: with a step of 75 and a
  // distance of 90, 74 passes and 75 does not. A distance of 0 fails every accuracy from 0 up.
  return !(accuracy >= distance || accuracy >= step);
}

void Notice(const std::string& text) {
  ShowMessageBox(text, kMbOk, FormatResText1(texts::kNoticeTitle, kProductName));
}

// The load-time lists and captions of the window.
void LoadStlTurningTexts(TechnoDialogModel& w) {
  // Clears the list first, so filling it again adds no duplicates. The order of the ids fixes each
  // entry's index, and the index of Combo2 is stored in the record, so reordering its ids would
  // change what saved records mean.
  const auto items = [&](const char* list, std::initializer_list<int32_t> ids) {
    w.ClearItems(list);
    for (int32_t id : ids) w.AddItem(list, LoadResText(id));
  };
  items("ComboBAE", {5101, 5264, 3110, 5348, 5349, 5350});
  items("Combo2", {4466, 4467, 4468});
  // The index of a tab is the index of its page, fraTabStrip(0) to fraTabStrip(3).
  items("TabStrip1", {4455, 4456, 4449, 4451});
  w.SetCaption("chkGraeben", LoadResText(texts::kCutTrenches));
  using K = TechnoControlKind;
  const auto add = [&](const std::string& name, K kind) {
    // Controls the model already has are left alone; only missing ones are added.
    if (!w.Has(name)) w.Add(name, kind);
  };
  const auto array = [&](const char* name, int first, int last, K kind) {
    // Both ends are included, so 0 to 2 adds three controls. The additions have to come before the
    // captions below, which address these controls by name.
    for (int i = first; i <= last; ++i) add(Ix(name, i), kind);
  };
  array("Label1", 0, 2, K::Label);
  array("Label2", 0, 26, K::Label);
  array("Label3", 0, 8, K::Label);
  array("Label4", 0, 3, K::Label);
  array("Label5", 0, 3, K::Label);
  array("Label6", 0, 3, K::Label);
  array("Label7", 0, 5, K::Label);
  array("lblUnit", 0, 27, K::Label);
  array("Frame1", 0, 1, K::Frame);
  array("cmdBearbeitung", 0, 1, K::Button);
  array("cmdPrivatDaten", 0, 1, K::Button);
  array("cmdExit", 0, 1, K::Button);
  add("cmdHelp", K::Button);
  add("lblTeilNum", K::Label);
  w.SetCaption("lblTeilNum", "1");
  struct Caption {
    const char* name;
    int32_t id;
  };
  static constexpr Caption kCaptions[] = {
      {"fraAllgemein", 4452}, {"fraTabStrip(0)", 4453}, {"fraTabStrip(1)", 4453}, {"fraTabStrip(3)", 4321},
      {"frmBAE", 10300}, {"Frame1(0)", 3440}, {"Frame1(1)", 3885}, {"Label1(0)", 3898}, {"Label1(1)", 3899},
      {"Label1(2)", 3900}, {"Label9", 5347}, {"lblUnit(27)", 5052}, {"optSpindleDir(0)", 5065},
      {"optSpindleDir(1)", 5066}, {"Label2(9)", 3901}, {"Label2(1)", 4457}, {"Label2(2)", 3903},
      {"Label2(3)", 3904}, {"Label2(4)", 3905}, {"chkManuell(0)", 3906}, {"chkManuell(1)", 3906},
      {"Label2(5)", 3910}, {"lblUnit(1)", 4336}, {"lblUnit(13)", 4336}, {"Label2(7)", 4458}, {"Label2(8)", 4459},
      {"Label2(10)", 3913}, {"Label2(11)", 4460}, {"Label7(0)", 3918}, {"Label7(1)", 3919}, {"Label7(2)", 3920},
      {"Label7(5)", 3918}, {"Label7(4)", 3919}, {"Label7(3)", 3920}, {"Label2(13)", 3917}, {"Label3(7)", 3917},
      {"Label2(14)", 3881}, {"Label3(8)", 3881}, {"cmdBearbeitung(0)", 3908}, {"cmdBearbeitung(1)", 3908},
      {"cmdPrivatDaten(0)", 3909}, {"cmdPrivatDaten(1)", 3909}, {"Label2(17)", 3916}, {"Label2(24)", 3912},
      {"Label2(25)", 3912}, {"Label2(26)", 3913}, {"Label2(12)", 3941}, {"Label2(15)", 4077}, {"lblUnit(18)", 4339},
      {"lblUnit(19)", 4339}, {"Label2(22)", 3944}, {"Label2(23)", 3943}, {"Label2(16)", 4522}, {"Label2(0)", 4525},
      {"Label2(20)", 4526}, {"Label2(21)", 4527}, {"Label2(18)", 4523}, {"Label2(19)", 4524}, {"Label3(0)", 4457},
      {"Label3(1)", 3910}, {"Label3(3)", 4458}, {"Label3(4)", 4459}, {"Label4(0)", 4462}, {"Label4(1)", 3926},
      {"lblUnit(26)", 4835}, {"Label4(2)", 3927}, {"Label4(3)", 3928}, {"lblUnit(8)", 4454}, {"lblUnit(9)", 4454},
      {"lblUnit(10)", 4454}, {"lblUnit(11)", 4454}, {"Label5(0)", 3929}, {"Label5(1)", 3930}, {"Label5(2)", 3931},
      {"Label5(3)", 3932}, {"Label6(0)", 3933}, {"Label6(1)", 3934}, {"Label6(2)", 3935}, {"Label6(3)", 3936},
      {"cmdExit(0)", 4319}, {"cmdExit(1)", 4318}};
  for (const Caption& c : kCaptions) w.SetCaption(c.name, LoadResText(c.id));
  w.SetCaption("cmdHelp", "?");
  // The remaining unit labels take their text from the table above. Labels 2 and 14 belong to the
  // two tool fields; the defaults fill blanks them when those fields hold tool numbers.
  for (int i : {0, 2, 3, 4, 5, 6, 7, 12, 14, 15, 16, 17, 20, 21, 22, 23, 24, 25}) w.SetCaption(Ix("lblUnit", i), "[mm]");
  // The captions count from 1 and the indexes from 0, so the box showing 1 is bit 0 of its mask.
  for (const char* row : {"chkRelVor", "chkRelNach", "chkIntRelVor", "chkIntRelNach"})
    for (int i = 0; i < 8; ++i) w.SetCaption(Ix(row, i), std::to_string(i + 1));
  for (const char* row : {"chkEinVorOffen", "chkEinVorGeschl", "chkEinNachOffen", "chkEinNachGeschl"})
    for (int i = 0; i < 5; ++i) w.SetCaption(Ix(row, i), std::to_string(i + 1));
  // Design bounds and decimals as the window is created.
  struct Bounds {
    const char* name;
    double lo, hi;
    int decimals;
  };
  // StlTurningFieldLostFocus checks against these bounds as they stand in the model at that
  // moment. The defaults twin replaces some of them afterwards: the accuracy range, and the
  // maximum of the tool fields.
  static constexpr Bounds kBounds[] = {
      {"silgTechNum", 1, 999, 0}, {"silgLayNum", 1, 8, 0}, {"sidbSpindelRPM", 21, 100000, 2},
      {"sidbSichAb", 1, 999.99, 2}, {"sidbNewVG(0)", 0.01, 99999.99, 2}, {"sidbNewVG(1)", 0.01, 99999.99, 2},
      {"sidbWerkzDurchM(0)", 0, 99.99, 2}, {"sidbWerkzDurchM(1)", 0, 99.99, 2}, {"sidbTeilZust(0)", 0, 9999.99, 2},
      {"sidbTeilZust(1)", 0, 9999.99, 2}, {"sidbAufmass", 0, 9999.99, 2}, {"sidbGesamtTiefe(0)", 0, 100000, 2},
      {"sidbGesamtTiefe(1)", 0, 100000, 2}, {"sidbStartPos", 0, 100000, 2}, {"sidbVersatzU", 0, 100000, 2},
      {"sidbZNullPunkt", -9999.99, 9999.99, 2}, {"silgGesamtZahl", 0, 1199, 0}, {"sidbGenauigkeit", 0.01, 999, 2},
      {"sidbSHoehe", 0, 9999.99, 2}, {"sidbSLaenge", 0, 9999.99, 2}, {"sidbGTiefeVorn", 0, 9999.99, 2},
      {"sidbGTiefeHinten", 0, 9999.99, 2}, {"sidbDrehzahlSpg", 1.3, 25, 1}, {"silgPauseVor", 0, 999, 0},
      {"silgPauseNach", 0, 999, 0}, {"silgIntervallEin", 0, 999, 0}, {"silgIntervallAus", 0, 999, 0}};
  for (const Bounds& b : kBounds) {
    w.SetMinimum(b.name, b.lo);
    w.SetMaximum(b.name, b.hi);
    w.SetDecimals(b.name, b.decimals);
  }
}

}  // namespace

// Returns the first failing check, so the order decides which message appears when several things
// are wrong. It reads only the record, which must have been filled from the controls before.
// Lengths are in hundredths, so the tests against 1 mean 0.01 mm.
StlTurningStoppingCheck StlTurningFirstStoppingCheck(const TechnoRecord& r, bool toolChanger) {
  // A float on purpose: the stored feeds are singles, and 0.01 as a single lies slightly below
  // 0.01 as a double. Compared with the double, a feed of exactly 0.01 would be refused.
  const float least = 0.01f;
  // With a tool changer, a diameter of 0 does not stop here.
  if (r.toolDiameter < 1 && !toolChanger) return {4520, "sidbWerkzDurchM(0)", 0};
  if (r.number == 1) {
    // In this dialog pocketEdge holds the accuracy. An empty one is caught first, so that it gets
    // its own message rather than the one about steps and distances.
    if (r.pocketEdge == 0) return {4529, "sidbGenauigkeit", 0};
    if (!AccuracyFits(r.pocketEdge, r.toolDiameter, r.stlRoughStepDivider, r.stlRoughPathSpacing))
      return {4530, "sidbGenauigkeit", 0};
    // The finishing tool is compared with its own divisor and distance, and only when there is
    // one. The focus still goes to the accuracy field, which both passes share.
    if (r.stlFinishToolDiameter > 0 &&
        !AccuracyFits(r.pocketEdge, r.stlFinishToolDiameter, r.stlFinishStepDivider, r.stlFinishPathSpacing))
      return {4530, "sidbGenauigkeit", 0};
  }
  if (r.feed < least) return {4521, "sidbNewVG(0)", 0};
  // The only check whose field lies on the second page, hence page 1; the caller moves the focus
  // only if that page is showing.
  if (r.stlFinishToolDiameter > 0 && r.stlFinishFeed < least) return {4531, "sidbNewVG(1)", 1};
  if (r.partialInfeed < 1) return {4532, "sidbTeilZust(0)", 0};
  return {};
}

// The read-back comes first because the later checks look at the record, not at the controls. It
// writes into gEditTechno straight away, so a false from a later check leaves the new values
// there; the state at opening is in gEditTechnoSaved.
bool TechnoStlZudidaOkChecks() {
  TechnoDialogModel& w = frmTechnoSTLZudida;
  TechnoRecord& r = gEditTechno;
  const bool changer = gToolChangerOn == -1;
  const auto pageShows = [&](int page) {
    const std::string frame = Ix("fraTabStrip", page);
    // A page missing from the model counts as showing.
    return !w.Has(frame) || w.At(frame).visible;
  };
  const StlTurningReadBackResult read = StlTurningReadBack(w, r, false);
  if (!read.ok()) {
    ShowMessageBox(LoadResText(texts::kOutOfRange), kMbOk | kMbIconExclamation,
                   FormatResText1(texts::kErrorTitle, kProductName));
    w.focus = read.refused;
    return false;
  }
  const StlTurningStoppingCheck stop = StlTurningFirstStoppingCheck(r, changer);
  if (stop.text != 0) {
    Notice(LoadResText(stop.text));
    if (pageShows(stop.page)) w.focus = stop.focus;
    return false;
  }
  // Applies only when the tool has to be changed by hand: two different diameters, a finishing
  // tool present, no changer and the finishing stop not yet set. This is a notice only, and OK
  // goes on afterwards.
  if (r.toolDiameter != r.stlFinishToolDiameter && r.stlFinishToolDiameter > 0 && !changer &&
      (r.stlPassFlags & 2) == 0) {
    // The finishing pass stops first so that the cutter can be changed.
    w.SetChecked("chkManuell(1)", true);
    Notice(FormatResText1(texts::kOtherTools, LoadResText(texts::kManualStop)));
    // The read-back has already run, so ticking the box alone would not reach the record. Only the
    // second bit is added: flags of 1 become 3, and the roughing stop is kept.
    r.stlPassFlags = static_cast<int16_t>(r.stlPassFlags | 2);
    if (pageShows(0)) w.focus = "sidbTeilZust(0)";
  }
  if (!TechnoOkChecks(w, "silgTechNum")) return false;
  if (gElementStoreHasRoom == 0) {
    ShowStoreFullMessage();
    return false;
  }
  // The safety-distance spread of the drawing's store follows this record's
  // own place among the technologies.
  gEditTechnoPosition = TechnoSortPosition(r.sortKey);
  return true;
}

std::string TechnoStlZudidaCaption() { return LoadResText(texts::kTechnologyStlRadeza); }

// Checks one field on leaving it and, for a tool field, rebuilds the lists that depend on the
// diameter. Nothing goes into the record here; that waits for the read-back on OK or on saving the
// defaults.
FieldOutcome StlTurningFieldLostFocus(TechnoDialogModel& w, const std::string& field) {
  const TechnoControl& c = w.At(field);
  // Value and bounds are compared in hundredths, scaled alike.
  const double scale = 100;
  // Rounding both sides alike keeps tiny binary differences from refusing a value at its limit.
  // With a maximum of 99.99, 99.994 still counts as 9999 and passes, while 99.996 becomes 10000
  // and is refused.
  const auto shown = [&](double v) { return std::floor(v * scale + 0.5); };
  const double v = c.value;
  // A feed of 0 passes although the field's minimum is 0.01.
  const bool feed = field.rfind("sidbNewVG", 0) == 0;
  const bool below = feed ? v < 0 : shown(v) < shown(c.minimum);
  bool refused = below || shown(v) > shown(c.maximum);
  const bool tool = field.rfind("sidbWerkzDurchM", 0) == 0;
  // Takes the digit before the closing bracket: sidbWerkzDurchM(1) gives pass 1. This works only
  // for indexes of one digit.
  const int pass = tool ? field[field.size() - 2] - '0' : 0;
  const bool pageShows = !w.Has(Ix("fraTabStrip", pass)) || w.At(Ix("fraTabStrip", pass)).visible;
  const auto refuse = [&] {
    ShowMessageBox(LoadResText(texts::kOutOfRange), kMbOk | kMbIconExclamation,
                   FormatResText1(texts::kErrorTitle, kProductName));
    // A tool field on a hidden page does not get the focus back; the other fields get it
    // regardless.
    if (!tool || pageShows) w.focus = field;
    return FieldOutcome::Refused;
  };
  if (refused) return refuse();
  if (!tool) return FieldOutcome::Stored;
  int32_t diameter = 0;
  if (gToolChangerOn == -1) {
    const double number = RoundHalfEven(v);
    if (!(number >= 0 && number <= kToolCount)) return refuse();
    diameter = 2 * gToolTable[static_cast<size_t>(number)].radius;
    // A tool from the table may measure at most 2000 hundredths, that is 20 mm. A typed diameter
    // is limited only by the bounds of its field.
    if (diameter > 2000) return refuse();
  } else {
    diameter = static_cast<int32_t>(std::floor(v * 100 + 0.5));
  }
  // Diameter 0 is accepted, and the step and distance lists stay as they were.
  if (diameter == 0) return FieldOutcome::Stored;
  FillToolDiameterCombos(diameter, 0, 0, w, Ix("cboTeilerX", pass), Ix("cboTeilerY", pass));
  // In turning with number 1 the distance list depends on the step angle, so it is recomputed
  // after the lists are refilled. The called function counts passes from 1, hence the + 1.
  if (Whole(w.Value("silgTechNum")) == 1 && gLatheMode != 0) {
    UpdateStlTurningStepAngle(static_cast<int16_t>(pass + 1));
    // Without a single distance to offer the tool is refused, although its lists have already been
    // refilled by then.
    if (w.Items(Ix("cboTeilerY", pass)).empty()) return refuse();
    w.Select(Ix("cboTeilerY", pass), 0);
  }
  if (!w.Has("fraTabStrip(0)") || w.At("fraTabStrip(0)").visible) w.focus = Ix("cboTeilerX", pass);
  return FieldOutcome::Stored;
}

// Only switches the two groove depths and their labels on or off; the values stay in the fields
// and come back when the box is ticked again.
void StlTurningGroovesClick(TechnoDialogModel& w) {
  const bool on = w.Checked("chkGraeben");
  for (const char* field : {"sidbGTiefeVorn", "sidbGTiefeHinten"}) {
    w.SetEnabled(field, on);
    w.SetBackColor(field, on ? kBackWindow : kBackButtonFace);
  }
  for (const char* label : {"Label2(18)", "Label2(19)", "lblUnit(21)", "lblUnit(22)"}) w.SetEnabled(label, on);
}

// The order matters: the lists must exist before the fill can select in them, and the unit is
// forced before the saved copy is taken, so that the copy holds the same unit as the record.
void PrepareStlTurningTechnoDialog() {
  TechnoDialogModel& w = frmTechnoSTLZudida;
  w = MakeTechnoStlZudidaModel();
  LoadStlTurningTexts(w);
  // Turning runs on the three-phase spindle whatever the record held.
  gEditTechno.machiningUnit = kThreePhaseSpindle;
  gEditTechnoSaved = gEditTechno;
  FillStlTechnoDialog();
  // The unit is fixed for turning, so its list and label are shown but cannot be used.
  w.SetEnabled("ComboBAE", false);
  w.SetEnabled("Label9", false);
  if (w.Has("TabStrip1")) w.Select("TabStrip1", 0);
  w.focus = "silgTechNum";
}

namespace {

// The defaults as loaded when the window opened; both Cancel and a failed save go back to them.
TechnoRecord gStlTurnDefaultsAtOpening;
constexpr int16_t kFileAccessError = 75;

void FillStlTurningDefaults(TechnoDialogModel& w, const TechnoRecord& r) {
  ShowStlPassesAndNumbers(w, r);
  const bool changer = gToolChangerOn == -1;
  // The tool fields show either numbers or diameters, following the same changer test as the
  // read-back. Both must agree, or a diameter would be read as a tool number.
  const int32_t values[2] = {changer ? r.toolNumber : r.toolDiameter,
                             changer ? r.stlFinishToolNumber : r.stlFinishToolDiameter};
  for (int pass = 0; pass < 2; ++pass) {
    const std::string field = Ix("sidbWerkzDurchM", pass);
    w.SetCaption(pass == 0 ? "Label2(6)" : "Label3(2)",
                 LoadResText(changer ? texts::kToolNumber : texts::kStlFillerToolDiameter));
    w.SetCaption(pass == 0 ? "lblUnit(2)" : "lblUnit(14)", changer ? "" : "[mm]");
    w.SetMaximum(field, changer ? 20 : 99.99);
    w.SetDecimals(field, changer ? 0 : 2);
    // Tool numbers are shown as they are, diameters in millimetres: 350 is shown as 3.5.
    w.SetValue(field, changer ? values[pass] : values[pass] / 100.0);
  }
  FillToolDiameterCombos(r.toolDiameter, r.stlRoughStepDivider, r.stlRoughPathSpacing, w, "cboTeilerX(0)",
                         "cboTeilerY(0)");
  FillToolDiameterCombos(r.stlFinishToolDiameter, r.stlFinishStepDivider, r.stlFinishPathSpacing, w,
                         "cboTeilerX(1)", "cboTeilerY(1)");
  w.SetValue("sidbTeilZust(0)", r.partialInfeed / 100.0);
  // Filled although the field is hidden below: the read-back of the defaults still reads it, so
  // the stored finishing infeed survives a save only if it is put here.
  w.SetValue("sidbTeilZust(1)", r.stlFinishPartialInfeed / 100.0);
  w.SetValue("sidbAufmass", r.stlSkin / 100.0);
  FillStlDatabaseAndControlRows(w, r);
  for (const char* hidden : {"Label2(26)", "sidbTeilZust(1)", "lblUnit(17)"}) w.SetVisible(hidden, false);
  const auto compact = [](int32_t v) { return FormatFixed2Compact(static_cast<float>(v / 100.0)); };
  w.SetText("sidbGenauigkeit", compact(r.pocketEdge));
  w.SetText("sidbGTiefeVorn", compact(r.totalDepth));
  w.SetText("sidbGTiefeHinten", compact(r.stlFinishTotalDepth));
  w.SetText("sidbSHoehe", compact(r.stlCylinderDiameter));
  w.SetText("sidbSLaenge", compact(r.firstStepDepth));
  w.SetChecked("chkGraeben", r.stlFormFlags == kGrooves);
  // Has to follow the setting of the box, since it derives the state of the groove fields from it.
  StlTurningGroovesClick(w);
  w.Select("cboStrategie(0)", r.stlRoughStrategy);
  w.Select("cboStrategie(1)", r.stlFinishStrategy);
  // No path distance is shown as selected in the defaults. The read-back leaves both distances
  // unchanged for the twin, so the stored ones are kept.
  w.Select("cboTeilerY(0)", -1);
  w.Select("cboTeilerY(1)", -1);
}

}  // namespace

std::string TechnoStlZudidaDefCaption() { return LoadResText(texts::kTechnologyDefaultsStlRadeza); }

// Builds the window from the same texts as the dialog and then overrides what differs, so the
// overrides must stay behind LoadStlTurningTexts. The defaults are loaded and copied before the
// fill, which reads them.
void TechnoStlZudidaDefFormLoad() {
  frmTechnoSTLZudidaDef = MakeTechnoStlZudidaModel("frmTechnoSTLZudidaDef");
  TechnoDialogModel& w = frmTechnoSTLZudidaDef;
  // The number has no handler here: the layout is always that of number 1.
  w.OnChange("silgTechNum", [](int32_t) {});
  w.OnSelect("TabStrip1", [](int32_t tab) {
    TechnoDialogModel& d = frmTechnoSTLZudidaDef;
    for (int i = 0; i < 4; ++i) d.SetVisible(Ix("fraTabStrip", i), i == tab);
  });
  LoadStlTurningTexts(w);
  w.SetCaption("cmdExit(0)", LoadResText(texts::kSave));
  struct Bounds {
    const char* name;
    double lo, hi;
  };
  // Replaces the general accuracy range of 0.01 to 999 for this window.
  for (const Bounds& b : {Bounds{"sidbGenauigkeit", 0, 100}}) {
    w.SetMinimum(b.name, b.lo);
    w.SetMaximum(b.name, b.hi);
  }
  for (const char* gone : {"frmBAE", "Frame2(1)", "Frame2(2)"}) w.SetVisible(gone, false);
  // Disabling only stops the user from editing. The number and the layer are still read on saving,
  // while the strategies and path distances are left as stored.
  for (const char* off : {"silgTechNum", "silgLayNum", "Label1(0)", "Label1(1)", "cboBearbeitung", "Label2(9)",
                          "cboStrategie(0)", "cboStrategie(1)", "Label2(1)", "Label3(0)", "cboTeilerY(0)",
                          "cboTeilerY(1)", "Label2(8)", "Label3(4)", "cmdBearbeitung(0)", "cmdBearbeitung(1)",
                          "cmdPrivatDaten(0)", "cmdPrivatDaten(1)"})
    w.SetEnabled(off, false);
  for (int i = 1; i < 4; ++i) w.SetVisible(Ix("fraTabStrip", i), false);
  w.SetVisible("fraTabStrip(0)", true);
  w.SetVisible("Frame2(0)", true);
  // The machining list of number 1.
  w.ClearItems("cboBearbeitung");
  // The list has this single entry because the twin stays in the layout of number 1; the machining
  // type is saved from the grooves box.
  w.AddItem("cboBearbeitung", LoadResText(texts::kAutomatic));
  w.Select("cboBearbeitung", 0);
  for (int pass = 0; pass < 2; ++pass) {
    w.ClearItems(Ix("cboStrategie", pass));
    w.AddItem(Ix("cboStrategie", pass), StlStrategyText(1, 0));
  }
  LoadAllTechnoDefaults();
  // Taken right after loading and before anything can be edited, so it matches the files.
  gStlTurnDefaultsAtOpening = gTechnoDefaultStlTurn;
  FillStlTurningDefaults(w, gTechnoDefaultStlTurn);
  w.Select("TabStrip1", 0);
}

// Reads into a copy, so a refused field leaves the defaults in force untouched and the window
// keeps its entries for correction.
bool TechnoStlZudidaDefSave() {
  TechnoDialogModel& w = frmTechnoSTLZudidaDef;
  TechnoRecord record = gTechnoDefaultStlTurn;
  const StlTurningReadBackResult read = StlTurningReadBack(w, record, true);
  if (!read.ok()) {
    ShowMessageBox(LoadResText(texts::kOutOfRange), kMbOk | kMbIconExclamation,
                   FormatResText1(texts::kErrorTitle, kProductName));
    w.focus = read.refused;
    return false;
  }
  gTechnoDefaultStlTurn = record;
  if (SaveTechnoDefaults(kTechnoDefaultStlTurn, gTechnoDefaultStlTurn)) return true;
  // The new values were already in force for the write, so a failed one has to take them back. The
  // controls keep what was entered, and saving can be tried again.
  gTechnoDefaultStlTurn = gStlTurnDefaultsAtOpening;
  ReportRuntimeError(kFileAccessError);
  return false;
}

void TechnoStlZudidaDefCancel() { gTechnoDefaultStlTurn = gStlTurnDefaultsAtOpening; }

// The STL turning technology dialog: read-back, OK checks and opening.
#include "cam/techno/techno_stl_zudida.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "cam/techno/machining_type_lists.h"
#include "cam/techno/state.h"
#include "cam/techno/techno_filler.h"
#include "cam/techno/techno_rel7.h"
#include "cam/techno/techno_sections.h"
#include "core/services/error_report.h"
#include "core/services/ui_services.h"
#include "core/state.h"
#include "core/text/number_format.h"
#include "core/text/res_text.h"
#include "machine/state.h"
#include "startup/state.h"

namespace {

constexpr int kTextOutOfRange = 4375;
constexpr int kTextErrorTitle = 3009;
constexpr int kTextNoticeTitle = 4099;
constexpr int kTextManualStop = 3906;
constexpr int kTextOtherTools = 4533;
constexpr int16_t kThreePhaseSpindle = 5;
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

struct Row {
  int offset;
  const char* source;   // control or box row
  const char* source2;  // for Depth: the field of numbers 2 and above
  Conv dialog;
  Conv defaults;        // Conv of the defaults twin
};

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

int32_t Whole(double v) { return SaturateToInt32(std::floor(v + 0.5)); }
double HalfUp(double v) { return std::floor(v * 100 + 0.5); }

// The value a row gives; nullopt-like: fits false for a value that its
// field cannot hold.
struct Converted {
  double value = 0;
  bool fits = true;
};

Converted Convert(const TechnoDialogModel& w, const Row& row, Conv c, int16_t number, const TechnoRecord& target) {
  const std::string src = row.source;
  const bool changer = gToolChangerOn == -1;
  switch (c) {
    case Conv::Zero: return {0};
    case Conv::Zero32: return {0};
    case Conv::Unchanged: return {0};
    case Conv::Stl: return {3};
    case Conv::Whole: return {static_cast<double>(Whole(w.Value(src)))};
    case Conv::WholeMinus1: return {static_cast<double>(Whole(w.Value(src)) - 1)};
    case Conv::Key: return {static_cast<double>(Whole(w.Value(src))) * 1000};
    case Conv::FeedWhole: return {std::floor(w.Value(src) + 0.5)};
    case Conv::FeedWholeMin1: return {std::max(1.0, std::floor(w.Value(src)))};
    case Conv::HalfUp: return {HalfUp(w.Value(src))};
    case Conv::HalfEven: return {RoundHalfEven(w.Value(src) * 100)};
    case Conv::Single: return {static_cast<double>(static_cast<float>(w.Value(src)))};
    case Conv::USteps: {
      const double factor = gAxisTravelPerStep[3];
      if (!(factor > 0)) return {0, false};
      const float shown = static_cast<float>(w.Value(src));
      return {std::floor(static_cast<double>(shown) * 100 / factor + 0.5)};
    }
    case Conv::ToolDiameter: {
      if (!changer) return {RoundHalfEven(w.Value(src) * 100)};
      const double tool = RoundHalfEven(w.Value(src));
      if (!(tool >= 0 && tool <= kToolCount)) return {0, false};
      return {2.0 * gToolTable[static_cast<size_t>(tool)].radius};
    }
    case Conv::ToolNumber: {
      if (!changer) return {0};
      const double tool = RoundHalfEven(w.Value(src));
      return {tool, tool >= 0 && tool <= kToolCount};
    }
    case Conv::InvMask8: {
      int32_t mask = 0;
      for (int i = 0; i < 8; ++i)
        if (!w.Checked(Ix(src, i))) mask |= 1 << i;
      return {static_cast<double>(mask)};
    }
    case Conv::Mask5: {
      int32_t mask = 0;
      for (int i = 0; i < 5; ++i)
        if (w.Checked(Ix(src, i))) mask |= 1 << i;
      return {static_cast<double>(mask)};
    }
    case Conv::ListIndex: return {static_cast<double>(w.Selection(src))};
    case Conv::StepDivisor: return {static_cast<double>(ParseDiameterFromCombo(w, src))};
    case Conv::PathDistance:
      if (number == 1) return {HalfUp(ValNumber(w.SelectedText(src)))};
      return {static_cast<double>(ParseDiameterFromCombo(w, src))};
    case Conv::Depth: return {HalfUp(w.Value(number == 1 ? src : std::string(row.source2)))};
    case Conv::GrooveDepth: return {HalfUp(w.Value(src))};
    case Conv::MachiningType:
      if (number == 1) return {w.Checked(src) ? static_cast<double>(kGrooves) : 0.0};
      if (number > 1) return {static_cast<double>(w.Selection(row.source2))};
      return {0};
    case Conv::StopFlags:
      return {static_cast<double>((w.Checked("chkManuell(0)") ? 1 : 0) | (w.Checked("chkManuell(1)") ? 2 : 0))};
  }
  (void)target;
  return {0};
}

}  // namespace

StlTurningReadBackResult StlTurningReadBack(const TechnoDialogModel& w, TechnoRecord& target, bool defaults) {
  // The number's low 16 bits decide which group of fields counts.
  const auto number = static_cast<int16_t>(Whole(w.Value("silgTechNum")));
  struct Write {
    int offset;
    bool wide;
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
    if (c == Conv::Single) {
      const auto f = static_cast<float>(wr.value);
      std::memcpy(bytes + wr.offset, &f, 4);
    } else if (wr.wide) {
      const auto i = static_cast<int32_t>(wr.value);
      std::memcpy(bytes + wr.offset, &i, 4);
    } else {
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
  const double step = RoundHalfEven(static_cast<double>(diameter) / (2.0 * divisor));
  return !(accuracy >= distance || accuracy >= step);
}

void Notice(const std::string& text) {
  ShowMessageBox(text, kMbOk, FormatResText1(kTextNoticeTitle, kProductName));
}

// The load-time lists and captions of the window.
void LoadStlTurningTexts(TechnoDialogModel& w) {
  const auto items = [&](const char* list, std::initializer_list<int32_t> ids) {
    w.ClearItems(list);
    for (int32_t id : ids) w.AddItem(list, LoadResText(id));
  };
  items("ComboBAE", {5101, 5264, 3110, 5348, 5349, 5350});
  items("Combo2", {4466, 4467, 4468});
  items("TabStrip1", {4455, 4456, 4449, 4451});
  w.SetCaption("chkGraeben", LoadResText(4528));
}

}  // namespace

StlTurningStoppingCheck StlTurningFirstStoppingCheck(const TechnoRecord& r, bool toolChanger) {
  const float least = 0.01f;
  if (r.toolDiameter < 1 && !toolChanger) return {4520, "sidbWerkzDurchM(0)", 0};
  if (r.number == 1) {
    if (r.pocketEdge == 0) return {4529, "sidbGenauigkeit", 0};
    if (!AccuracyFits(r.pocketEdge, r.toolDiameter, r.stlRoughStepDivider, r.stlRoughPathSpacing))
      return {4530, "sidbGenauigkeit", 0};
    if (r.stlFinishToolDiameter > 0 &&
        !AccuracyFits(r.pocketEdge, r.stlFinishToolDiameter, r.stlFinishStepDivider, r.stlFinishPathSpacing))
      return {4530, "sidbGenauigkeit", 0};
  }
  if (r.feed < least) return {4521, "sidbNewVG(0)", 0};
  if (r.stlFinishToolDiameter > 0 && r.stlFinishFeed < least) return {4531, "sidbNewVG(1)", 1};
  if (r.partialInfeed < 1) return {4532, "sidbTeilZust(0)", 0};
  return {};
}

bool TechnoStlZudidaOkChecks() {
  TechnoDialogModel& w = frmTechnoSTLZudida;
  TechnoRecord& r = gEditTechno;
  const bool changer = gToolChangerOn == -1;
  const auto pageShows = [&](int page) {
    const std::string frame = Ix("fraTabStrip", page);
    return !w.Has(frame) || w.At(frame).visible;
  };
  const StlTurningReadBackResult read = StlTurningReadBack(w, r, false);
  if (!read.ok()) {
    ShowMessageBox(LoadResText(kTextOutOfRange), kMbOk | kMbIconExclamation,
                   FormatResText1(kTextErrorTitle, kProductName));
    w.focus = read.refused;
    return false;
  }
  const StlTurningStoppingCheck stop = StlTurningFirstStoppingCheck(r, changer);
  if (stop.text != 0) {
    Notice(LoadResText(stop.text));
    if (pageShows(stop.page)) w.focus = stop.focus;
    return false;
  }
  if (r.toolDiameter != r.stlFinishToolDiameter && r.stlFinishToolDiameter > 0 && !changer &&
      (r.stlPassFlags & 2) == 0) {
    // The finishing pass stops first so that the cutter can be changed.
    w.SetChecked("chkManuell(1)", true);
    Notice(FormatResText1(kTextOtherTools, LoadResText(kTextManualStop)));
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

void PrepareStlTurningTechnoDialog() {
  TechnoDialogModel& w = frmTechnoSTLZudida;
  w = MakeTechnoStlZudidaModel();
  LoadStlTurningTexts(w);
  // Turning runs on the three-phase spindle whatever the record held.
  gEditTechno.machiningUnit = kThreePhaseSpindle;
  gEditTechnoSaved = gEditTechno;
  FillStlTechnoDialog();
  w.SetEnabled("ComboBAE", false);
  w.SetEnabled("Label9", false);
  if (w.Has("TabStrip1")) w.Select("TabStrip1", 0);
  w.focus = "silgTechNum";
}

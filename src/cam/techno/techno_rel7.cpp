// The standard milling technology dialog: load, tab layout, OK checks and
// the choice of the dialog.
#include "cam/techno/techno_rel7.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cam/ports.h"
#include "cam/techno/state.h"
#include "cam/techno/techno_handlers.h"
#include "cam/techno/techno_list_helpers.h"
#include "core/mode_state.h"
#include "core/records/techno_record.h"
#include "core/services/registry_help.h"
#include "core/services/status_bar.h"
#include "core/services/ui_services.h"
#include "core/stores/record_slots.h"
#include "core/techno_state.h"
#include "core/text/number_format.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/settings_names.h"

namespace {

using K = TechnoControlKind;

constexpr int32_t kTechnoHelpContext = 9800;
constexpr int kF1 = 112;
// ComboBAE gets six entries, numbered 0 to 5, so a unit above 5 has no entry; a change to that
// list has to change this limit too.
constexpr int kLastUnitEntry = 5;

std::string Ix(const char* name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; }

void Caption(TechnoDialogModel& w, const std::string& name, int text) { w.SetCaption(name, LoadResText(text)); }

// Rounding of the layout: to the nearest whole twip, halves to even.
double R(double v) { return RoundHalfEven(v); }

// Row labels of Label1(0..15) and Label2(3..16), in index order.
constexpr int kLabel1Texts[] = {3898, 3899, 3900, 3901, 3397, 3903, 3904, 3905,
                                3910, 3398, 3912, 3913, 3914, 3915, 3916, 3917};
// Entry k belongs to Label2(k + 3), so a text added or removed in the middle shifts the captions
// of the labels after it.
constexpr int kLabel2Texts[] = {3923, 3926, 3927, 3928, 3929, 3930, 3931,
                                3932, 3933, 3934, 3935, 3936, 9901, 3938};

}  // namespace

// Gives limits also to input fields such as sidbEdit1(0), which are not added here and are
// expected in m already. LoadRel7Controls writes to the names added here, so it belongs after this
// call.
void AddRel7WindowControls(TechnoDialogModel& m) {
  for (const char* f : {"fraAllgemein", "frmBAE", "Frame2"}) m.Add(f, K::Frame);
  for (int i = 0; i <= 4; ++i) m.Add(Ix("fraTabStrip", i), K::Frame);
  for (int i = 0; i <= 1; ++i) m.Add(Ix("Frame1", i), K::Frame);
  for (int i = 0; i <= 15; ++i) m.Add(Ix("Label1", i), K::Label);
  for (int i = 3; i <= 16; ++i) m.Add(Ix("Label2", i), K::Label);
  for (int i = 0; i <= 19; ++i) m.Add(Ix("lblUnit", i), K::Label);
  for (int i = 0; i <= 3; ++i) m.Add(Ix("lblSaugen", i), K::Label);
  for (int i = 0; i <= 1; ++i) m.Add(Ix("lbl3DPolygon", i), K::Label);
  for (const char* l : {"Label3", "Label4", "Label5", "Label6", "Label7", "Label9", "lblUPos", "lblHelix"})
    m.Add(l, K::Label);
  m.Add("txtSpindelRPM", K::Text).text = "---.--";
  m.Add("silgEdit2", K::Edit);
  for (const char* b : {"Command1", "Command4", "Command5"}) m.Add(b, K::Button);
  for (int i = 0; i <= 1; ++i) m.Add(Ix("Command2", i), K::Button);
  // Bounds of the fields the fillers do not set (the fillers set the tool,
  // infeed, first step and pocket edge bounds, which follow the technology).
  for (int i = 1; i <= 5; ++i) m.At(Ix("sidbEdit1", i)).decimals = 2;
  struct Bounds {
    const char* name;
    double minimum, maximum;
    int decimals;
  };
  static constexpr Bounds kBounds[] = {
      {"sidbEdit1(0)", 0, 999.99, 2},   {"sidbEdit1(1)", 0, 99.99, 2},     {"sidbEdit1(2)", 0, 9999.99, 2},
      {"sidbEdit1(5)", 0, 99.99, 2},    {"sidbEdit1(6)", -9999.99, 9999.99, 2},
      {"sidbEdit1(7)", 0, 99, 2},       {"sidbEdit1(8)", 0, 90, 2},
      {"sidbRHTiefe", 0, 9999.99, 2},   {"sidbRHTeilZust", 0, 9999.99, 2}, {"sidbNewVG", 0.01, 99999, 2},
      {"sidbUPos", 0, 99999.99, 2},     {"sidbSaugRueckZ", 0, 9999.99, 2}, {"sidbEdit2", 0, 25, 1},
      {"sidbSpindelRPM", 0, 99999, 2},  {"silgEdit1(0)", 0, 1999, 0},      {"silgEdit1(1)", 1, 8, 0},
      {"silgEdit3(0)", 0, 999, 0},      {"silgEdit3(1)", 0, 999, 0},       {"silgEdit3(2)", 0, 999, 0},
      {"silgEdit3(3)", 0, 999, 0},      {"silgEdit3(4)", 0, 999, 0},       {"silgDosWAus", 0, 999, 0},
      {"silgSaugZeit", 0, 999, 0},      {"silgHelixRadPercent", 0, 90, 0},
  };
  // These are starting limits. LoadRel7Controls later raises the minimum of sidbEdit1(0) from 0 to
  // 0.20, and the defaults dialog lowers that of silgEdit1(1) from 1 to 0; running this loop after
  // them would undo both.
  for (const Bounds& b : kBounds) {
    TechnoControl& c = m.At(b.name);
    c.minimum = b.minimum;
    c.maximum = b.maximum;
    c.decimals = b.decimals;
  }
}

void CaptionRelayAndInputBoxes(TechnoDialogModel& w, std::initializer_list<const char*> relayArrays) {
  for (int i = 0; i < 8; ++i) {
    const std::string digit = std::to_string(i + 1);
    // The name table may be shorter than the row of boxes. A box past its end gets an empty tool
    // tip in place of a read outside the table: with six names, boxes "7" and "8" have none.
    const std::string tip = static_cast<size_t>(i) < gRelayNames.size() ? gRelayNames[static_cast<size_t>(i)] : "";
    for (const char* a : relayArrays) {
      w.SetCaption(Ix(a, i), digit);
      w.SetToolTip(Ix(a, i), tip);
    }
  }
  for (int i = 0; i < 5; ++i) {
    const std::string digit = std::to_string(i + 1);
    const std::string tip = static_cast<size_t>(i) < gInputNames.size() ? gInputNames[static_cast<size_t>(i)] : "";
    for (const char* a : {"chkEinVorOffen", "chkEinVorGeschl", "chkEinNachOffen", "chkEinNachGeschl"}) {
      w.SetCaption(Ix(a, i), digit);
      w.SetToolTip(Ix(a, i), tip);
    }
  }
}

void TechnoRel7FormLoad() { LoadRel7Controls(frmTechnoRel7); }

// Sets lists, captions, limits and visibility, but takes no values from a record.
// TechnoRel7DefFormLoad runs it too and then overrides parts of it in SetUpTwin, such as the
// caption of Command2(0), so that order must stay.
void LoadRel7Controls(TechnoDialogModel& w) {
  Caption(w, "Label9", texts::kTypeLabel);
  w.SetCaption("Label8", SpindleRangeCaption());
  Caption(w, "lblUnit(19)", texts::kRpmUnit);
  Caption(w, "optSpindleDir(0)", texts::kClockwiseRotation);
  Caption(w, "optSpindleDir(1)", texts::kCounterClockwiseRotation);
  w.ClearItems("TabStrip1");
  for (int t : {4448, 4614, 4449, 4451, 4450}) w.AddItem("TabStrip1", LoadResText(t));
  w.Select("TabStrip1", 0);
  w.ClearItems("ComboBAE");
  for (int t : {5101, 5264, 3110, 5348, 5349, 5350}) w.AddItem("ComboBAE", LoadResText(t));
  if (gMachiningUnit > kLastUnitEntry) w.Select("ComboBAE", 0);

  Caption(w, "fraAllgemein", texts::kTechnologyNumber);
  Caption(w, "fraTabStrip(0)", texts::kMachiningData);
  w.SetCaption("fraTabStrip(1)", "");
  Caption(w, "fraTabStrip(2)", texts::kSettings);
  Caption(w, "fraTabStrip(3)", texts::kSettings);
  w.SetCaption("fraTabStrip(4)", "");
  Caption(w, "Frame1(0)", texts::kGeneral);
  Caption(w, "Frame1(1)", texts::kDigitalInputs);
  Caption(w, "chkManuell", texts::kManualStop);
  Caption(w, "chkRegeln", texts::kDepthControl);

  CaptionRelayAndInputBoxes(w, {"chkRelVor", "chkRelNach", "chkIntRelVor", "chkIntRelNach", "chkDosRel", "chkSaugRel"});

  // Unit labels in the order that leaves 14 "[mm]" among the time units.
  for (int i = 0; i <= 7; ++i) Caption(w, Ix("lblUnit", i), texts::kMmBracket);
  // Replaces the millimetre text that the loop above has just given index 1, so it has to stay
  // after the loop; 0 and 2 to 7 keep millimetres.
  Caption(w, "lblUnit(1)", texts::kTenthMmPerSecondUnit);
  for (int i = 8; i <= 15; ++i) Caption(w, Ix("lblUnit", i), texts::kTimes55MsUnit);
  Caption(w, "lblUnit(14)", texts::kMmBracket);
  Caption(w, "lblUnit(16)", texts::kDegreeMmUnit);
  Caption(w, "lblUnit(17)", texts::kPercentUnit);
  Caption(w, "lblUnit(18)", texts::kVoltUnit);

  Caption(w, "lblUPos", texts::kPositionLabel);
  Caption(w, "chkUseUAchse", texts::kUseUAxis);
  Caption(w, "Label7", texts::kUAxisSettingLabel);
  Caption(w, "Command1", texts::kMachiningDatabaseEllipsis);
  Caption(w, "Command2(0)", texts::kOkButton);
  Caption(w, "Command2(1)", texts::kCancel);
  Caption(w, "Command4", texts::kEditPrivateDataEllipsis);
  w.SetCaption("Command5", "?");

  for (int i = 0; i <= 15; ++i) Caption(w, Ix("Label1", i), kLabel1Texts[i]);
  for (int i = 3; i <= 16; ++i) Caption(w, Ix("Label2", i), kLabel2Texts[i - 3]);
  Caption(w, "Label3", texts::kMaterial);
  Caption(w, "Label4", texts::kUnitType);
  Caption(w, "Label5", texts::kSpeedStep);
  Caption(w, "Label6", texts::kRemarkLabel);
  Caption(w, "lbl3DPolygon(0)", texts::kIgnored3DPolygons);
  Caption(w, "lbl3DPolygon(1)", texts::kIgnored3DPolygons);
  Caption(w, "lblSaugen(0)", texts::kDispenseWaitOffLabel);
  Caption(w, "lblSaugen(1)", texts::kSuctionRetractLabel);
  Caption(w, "lblSaugen(2)", texts::kSuctionRelayLabel);
  Caption(w, "lblSaugen(3)", texts::kSuction);

  w.SetMinimum("sidbEdit1(0)", 0.20);
  w.SetEnabled("silgEdit2", false);
  w.SetVisible("silgEdit2", false);
  w.SetEnabled("sidbNewVG", true);
  w.SetVisible("sidbNewVG", true);
  for (int i = 0; i <= 3; ++i) w.SetVisible(Ix("lblSaugen", i), true);
  for (const char* n : {"silgDosWAus", "sidbSaugRueckZ", "silgSaugZeit"}) w.SetVisible(n, true);
  for (int i = 0; i < 8; ++i) w.SetVisible(Ix("chkSaugRel", i), true);

  w.SetCaption("Frame2", LoadResText(texts::kBlindHole) + "/" + LoadResText(texts::kStepBore) + "/" +
                             LoadResText(texts::kPocket));
  Caption(w, "chkUseHelix", texts::kHelix);
  Caption(w, "lblHelix", texts::kHelixOverlapLabel);

  // The frame of the selected tab.
  for (int i = 0; i <= 4; ++i) w.SetVisible(Ix("fraTabStrip", i), false);
  // The page is found by the caption of the selected tab, not by its position, because
  // SetupDispenseTabs can insert and remove tabs. The tabs and the selection must therefore be set
  // before this line.
  w.SetVisible(Ix("fraTabStrip", TechnoTabKindFromCaption(w, "TabStrip1")), true);
}

std::string TechnoRel7Caption() { return LoadResText(texts::kTechnologyStandardCaption); }

TechnoTabPlacement LayoutTechnoTabs(const TechnoTabGeometry& g) {
  TechnoTabPlacement p;
  p.fraAllgemein = g.fraAllgemein;
  for (int i = 0; i < 5; ++i) p.pages[i] = g.pages[i];
  p.tabStripWidth = g.tabStrip.width;
  p.tabStripHeight = g.tabStrip.height;

  // Makes the margin right of the general frame equal to the left one. With a frame at 240 and
  // 6000 wide, a client area at 60 and 6300 wide and a strip of 6420, w is 2 * 180 + 6000 = 6360
  // and tw is 120 + 6360 = 6480.
  const auto widths = [&](const TwipsRect& client, double& w, double& tw) {
    w = R((p.fraAllgemein.left - client.left) * 2 + p.fraAllgemein.width);
    tw = R((p.tabStripWidth - client.width) + w);
  };
  // Leaves the same gap below the lowest page as above the general frame. With frame top 480,
  // client top 360 and lowest page bottom 4280, h is 240 + 4280 - 480 = 4040. It reads p.pages, so
  // the pages must have their places before the call.
  const auto heights = [&](const TwipsRect& client, double& th) {
    double b = 0;
    for (const TwipsRect& page : p.pages) b = std::max(b, R(page.Bottom()));
    const double h = R((p.fraAllgemein.top - client.top) * 2 + b - p.fraAllgemein.top);
    th = R((p.tabStripHeight - client.height) + h);
  };

  double w = 0, tw = 0, th = 0;
  if (g.multiRow) {
    widths(g.clientOf(p.tabStripWidth), w, tw);
    p.tabStripWidth = tw;
    // The new strip width can change the number of tab rows and with it the client area, so the
    // area is read again before the frames move into its corner.
    const TwipsRect client = g.clientOf(p.tabStripWidth);
    p.fraAllgemein.left = client.left;
    p.fraAllgemein.top = client.top;
    p.pages[0].left = client.left;
    // Page 0 alone makes room for the spindle frame. With frmBAE 1500 high, spindle is 1560 and
    // page 0 stands 1560 lower than pages 1 to 4, which start 60 below the general frame.
    const double spindle = g.spindleFrame ? 60 + g.frmBAE.height : 0;
    p.pages[0].top = p.fraAllgemein.top + p.fraAllgemein.height + 60 + spindle;
    for (int i = 1; i < 5; ++i) {
      p.pages[i].left = p.pages[0].left;
      p.pages[i].top = p.pages[0].top - spindle;
    }
    heights(g.clientOf(p.tabStripWidth), th);
    p.tabStripHeight = th;
  } else {
    // A single row keeps the general frame and page 0 where they are. Both new strip sizes are
    // worked out from the old ones before either is stored.
    for (int i = 1; i < 5; ++i) {
      p.pages[i].left = p.pages[0].left;
      p.pages[i].top = p.pages[0].top;
    }
    const TwipsRect client = g.clientOf(p.tabStripWidth);
    heights(client, th);
    widths(client, w, tw);
    p.tabStripWidth = tw;
    p.tabStripHeight = th;
  }
  // The 120 twips are 8 pixels, used as the gap above the buttons and again below them. A strip at
  // 120 with a height of 4440 puts the buttons at 4680.
  p.buttonsTop = R(g.tabStrip.top + th + 120);
  const double innerHeight = p.buttonsTop + g.command5Height + 120;
  const double innerWidth = tw + 2 * g.tabStrip.left;
  p.windowHeight = R(innerHeight + g.outerMinusInnerHeight);
  p.windowWidth = R(innerWidth + g.outerMinusInnerWidth);
  return p;
}

// The STL test comes first, so it wins even if isThread is set as well. isThread has to be exactly
// 1; another non-zero value leads to the standard dialog.
std::string ChooseTechnoDialog() {
  const TechnoRecord& r = gEditTechno;
  const bool turning = gLatheMode != 0;
  if (r.targetKind == 3) return turning ? "frmTechnoSTLZudida" : "frmTechnoSTL";
  if (r.isThread == 1) return turning ? "frmTechnoZudidaGewinde" : "frmTechnoGewinde";
  return turning ? "frmTechnoZudida" : "frmTechnoRel7";
}

bool TechnoRel7OkChecks() { return TechnoOkChecks(frmTechnoRel7); }

bool TechnoOkChecks(TechnoDialogModel& w, const char* numberField) {
  const int16_t key = gEditTechno.sortKey;
  // An unchanged key is not looked up, since the technology's own entry would make it look taken.
  if (key != gEditTechnoSaved.sortKey && IsTechnoNumberFree(key) == 0) {
    // A technology with number 0 is keyed by its layer times 1000: number 0 on layer 3 has key
    // 3000, while number 12 has key 12. The key alone therefore tells which message fits.
    const bool zeroNumber = key >= 1000 && key <= 9999;
    ShowMessageBox(LoadResText(zeroNumber ? texts::kZeroNumberTaken : texts::kNumberTaken), kMbOk | kMbIconExclamation,
                   FormatResText1(texts::kErrorTitle, kProductName));
    w.focus = numberField;
    return false;
  }
  // A full table: AllocTechnoSlot says so and nothing is stored. A table with
  // room is left for the store to take its slot.
  bool room = gTechnoCount < kTechnoTableLimit;
  for (int16_t i = 1; !room && i < gTechnoCount; ++i)
    room = gTechnoTable[static_cast<size_t>(i)].slotState == kSlotFree;
  if (!room) {
    AllocTechnoSlot();
    return false;
  }
  return true;
}

// Needs gEditTechnoPosition to be up to date; TechnoStlOkChecks sets it for the STL dialog. Free
// slots receive the value too, but slot 0 does not.
void SpreadSafetyDistance() {
  if (gEditTechnoPosition != 1) return;
  for (int16_t i = 1; i < gTechnoCount; ++i) gTechnoTable[static_cast<size_t>(i)].safetyDistance = gEditTechno.safetyDistance;
}

void MachiningDbWindows::ShowMachiningDbWindow(const std::string& form) {
  SetStatusPrompt(FormatResText1(texts::kNotAvailableYet, form));
}

namespace {
MachiningDbWindows gNeutralDbWindows;
// constinit demands initialisation at compile time, so the port can be used while static objects
// of other source files are still being built.
constinit Port<MachiningDbWindows> gDbWindowsPort("MachiningDbWindows", gNeutralDbWindows);
}  // namespace

Port<MachiningDbWindows>& MachiningDbWindowsPort() { return gDbWindowsPort; }

void TechnoRel7DatabaseButton(const std::string& window) { gDbWindowsPort.Get().ShowMachiningDbWindow(window); }

void TechnoRel7Help() { ShowHelpTopic(kTechnoHelpContext, 0); }

bool TechnoRel7KeyDown(int keyCode, int shiftState) {
  if (keyCode != kF1 || shiftState != 0) return false;
  TechnoRel7Help();
  return true;
}

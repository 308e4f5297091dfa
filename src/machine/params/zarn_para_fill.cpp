// InitFormZarnPara: the lists, every working value into its control, the
// enabled states that follow from them, and the captions.
#include <cmath>
#include <string>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/link/serial_ports.h"
#include "machine/params/params_state.h"
#include "machine/params/zarn_para.h"
#include "platform/c_numbers.h"

namespace {

const char* const kAxes3 = "XYZ";
const char* const kAxes5 = "XYZUC";

// Parameters are looked up by name in the working set, never in the stored one, so the dialog
// shows changes that have not been saved.
double Get(const ZarnParaDialog& d, const char* name) { return ParamField(d.working, name).Get(); }
bool On(const ZarnParaDialog& d, const char* name) { return Get(d, name) != 0; }
int Row(const ZarnParaDialog& d, const char* name) { return static_cast<int>(Get(d, name)); }
// These values are kept as hundredths: 1250 is shown as 12.50.
double Hundredths(const ZarnParaDialog& d, const char* name) { return Get(d, name) / 100.0; }

// The working set holds the row number, so the order is part of the data. The seven fixed formats
// are rows 0 to 6, the four loaded texts rows 7 to 10.
std::vector<std::string> FormatRows() {
  std::vector<std::string> rows = {"  108  x    330  (DIN A5)", "  265  x    330  (DIN A4)", "  320  x    520  (DIN A3)",
                                   "  470  x    670  (DIN A2)", "  620  x    820  (DIN A1)", "  920  x  1280  (DIN A0)",
                                   "1280  x  1760  (DIN A00)"};
  for (int32_t id = 9800; id <= 9803; ++id) rows.push_back(LoadResText(id));
  return rows;
}

// The lists hold text. Where a row's number is needed for a calculation, it is read back from the
// selected text with CNumber.
std::vector<std::string> Numbers(std::initializer_list<int> values) {
  std::vector<std::string> out;
  for (int v : values) out.push_back(std::to_string(v));
  return out;
}

void SetCaptions(ZarnParaDialog& d) {
  ZarnParaModel& m = d.m;
  const bool lathe = On(d, "TableOptions");
  m.caption = LoadResText(texts::kZarnTitle) + LoadResText(texts::kExpertsOnly);
  // One text per page in page order; a missing entry would become text number 0.
  static const int32_t kTabs[kZarnParaPages] = {5080, 5081, 5082, 5083, 5288, 5085, 5086, 5087, 5088};
  std::vector<std::string> tabs;
  for (int32_t id : kTabs) tabs.push_back(LoadResText(id));
  // The selected tab is read before the list is replaced and put back afterwards; no selection
  // becomes the first tab. The selection is assigned directly, without going through Select.
  const int tab = m.Selection("TabStrip1");
  m.SetItems("TabStrip1", tabs);
  m.At("TabStrip1").selection = tab < 0 ? 0 : tab;
  for (const ZarnControl& c : m.Controls()) {
    // A control without a text number keeps its caption. On a lathe the lathe text is used where
    // there is one, otherwise the normal text.
    if (c.textId == 0) continue;
    const int32_t id = lathe && c.latheTextId != 0 ? c.latheTextId : c.textId;
    m.SetCaption(c.name, LoadResText(id));
  }
}

// The handwheel rows of one axis: beyond the list they become 0, in the working set too.
void HandwheelRows(ZarnParaDialog& d) {
  static const char* const kNames[6] = {"HandWheelX1", "HandWheelX2", "HandWheelY1",
                                        "HandWheelY2", "HandWheelZ1", "HandWheelZ2"};
  static const char* const kLists[6] = {"cmbHandradFaktorFeinX", "cmbHandradFaktorGrobX", "cmbHandradFaktorFeinY",
                                        "cmbHandradFaktorGrobY", "cmbHandradFaktorFeinZ", "cmbHandradFaktorGrobZ"};
  // Needs the lists already filled, because the limit comes from their length. The fine lists have
  // rows 0 to 3 and the coarse ones 0 to 6, so a stored row 5 is valid for coarse but becomes 0
  // for fine. With an empty list the limit would be -1 and every row would be reset.
  for (int i = 0; i < 6; ++i) {
    const ParamRef row = ParamField(d.working, kNames[i]);
    const int last = static_cast<int>(d.m.At(kLists[i]).items.size()) - 1;
    if (row.Get() > last || row.Get() < 0) row.Set(0);
    d.m.Select(kLists[i], static_cast<int>(row.Get()));
  }
}

}  // namespace

// Besides filling controls, this writes to the dialog state: shownPort, acceptedWaitTime and
// handwheel rows that are out of range. Lists are filled before a row is selected in them, and
// several enabled states are set more than once, where the later call counts. Moving a block can
// therefore change the result even if its own lines stay the same.
void InitFormZarnPara(ZarnParaDialog& d) {
  ZarnParaModel& m = d.m;
  // Every fill starts as editable; a read-only state set before this call is lost.
  gZarnParaReadOnly = 0;
  const bool lathe = On(d, "TableOptions");
  // 2 to 5: the lists of page 0.
  m.SetItems("Combo1", FormatRows());
  m.Select("Combo1", Row(d, "TableSize2"));
  m.SetItems("Combo2", {" 70 mm", " 92 mm", "106 mm", "108 mm"});
  m.Select("Combo2", Row(d, "TableSize3"));
  // Each number with the device behind it, as the ports are mapped now.
  RefreshZarnPortDevices();
  std::vector<std::string> ports;
  for (int16_t n = 1; n <= 4; ++n) ports.push_back(ZarnPortListEntry("COM " + std::to_string(n), n));
  m.SetItems("Combo3", ports);
  // A port without a row (above 4) shows no row and is kept by the take-over.
  d.shownPort = static_cast<int16_t>(Get(d, "TablePara1"));
  // Port 3 selects row 2; port 0 or 7 selects no row.
  m.Select("Combo3", d.shownPort >= 1 && d.shownPort <= 4 ? d.shownPort - 1 : -1);
  m.SetItems("Combo4", {LoadResText(texts::kFullTurnDegreeMm)});
  m.Select("Combo4", 0);
  // 6: format choice.
  // The enabling of both choices follows on every fill, changed or not.
  m.At("Option1").selection = -1;
  m.Select("Option1", On(d, "TableSize1") ? 1 : 0);
  // 7: page 0 check boxes and machine kind.
  m.SetValue(Ix("SSCheck1", 0), On(d, "TableSize10") ? -1 : 0);
  EnableReiterUAchse(d, On(d, "TableSize10") ? -1 : 0);
  m.SetValue(Ix("SSCheck1", 1), On(d, "TableSize9") ? -1 : 0);
  m.SetValue(Ix("SSCheck1", 2), On(d, "TableSize12") ? -1 : 0);
  m.SetValue(Ix("SSCheck1", 3), On(d, "ToolChangerPresent") ? -1 : 0);
  m.SetValue(Ix("SSCheck1", 4), On(d, "Spooler") ? -1 : 0);
  m.SetValue(Ix("SSCheck1", 5), On(d, "LookAhead") ? -1 : 0);
  m.SetVisible(Ix("SSCheck1", 4), true);
  m.SetEnabled(Ix("SSCheck1", 4), true);
  // Its handler settles pages 3 and 6 on every fill, changed or not.
  m.At("Option4").selection = -1;
  // A lathe shows row 1 whatever OperatingMode holds.
  m.Select("Option4", lathe ? 1 : Row(d, "OperatingMode"));
  m.SetVisible(Ix("Option4", 1), true);
  m.SetValue(Ix("SSCheck1", 6), On(d, "FixedToolCorrection") ? -1 : 0);
  // 8: speed factors and special-format fields.
  for (int i = 0; i < 3; ++i) m.SetValue(Ix("silgEdit2", i), Get(d, ("TablePara" + std::to_string(i + 2)).c_str()));
  // The control index and the parameter number are offset: fields 0 to 2 show TableSize4 to
  // TableSize6, just as the line above shows TablePara2 to TablePara4.
  for (int i = 0; i < 3; ++i) m.SetValue(Ix("sidbEdit1", i), Hundredths(d, ("TableSize" + std::to_string(i + 4)).c_str()));
  const float uSteps = static_cast<float>(Get(d, "TableSize7"));
  // The product with the axis factor is in hundredths and is rounded to a whole one before the
  // division: 1000 times a factor of 36 gives 36000, shown as 360.00.
  m.SetValue(Ix("sidbEdit1", 3), std::floor(uSteps * Get(d, "AxisFactorU") + 0.5) / 100.0);
  // 9: own ramp, wait time, control voltage.
  const bool own = Get(d, "UserDefinedRampe") == 1;
  m.SetValue("Check_EigeneRampe", own ? -1 : 0);
  m.SetEnabled("cmbRampeBewegung", !own);
  m.SetEnabled("lblRampeBewegung", !own);
  for (const char* n : {"lblZeit", "lblZeit1", "silgZeit"}) m.SetEnabled(n, own);
  m.SetEnabled(Ix("lblUnit", 8), own);
  m.SetValue("silgZeit", Get(d, "WaitingTimeRamp"));
  // Starts the accepted value at the stored one, so that it is valid even if the wait time field
  // is never touched.
  d.acceptedWaitTime = static_cast<int32_t>(Get(d, "WaitingTimeRamp"));
  m.SetValue("sidbkSpannung", Get(d, "ControlVoltage"));
  // 10: page 2.
  for (int a = 0; a < 5; ++a) {
    const std::string s(1, kAxes5[a]);
    m.Select("optEndschTyp" + s, Get(d, ("EndSwitch" + s + "2").c_str()) == 1 ? 1 : 0);
  }
  for (int a = 0; a < 5; ++a) {
    const std::string s(1, kAxes5[a]);
    m.SetValue("sidbEndschLoeseweg" + s, Get(d, ("EndSwitch" + s + "1").c_str()));
  }
  const int directions = Row(d, "EndSwitch");
  // One bit per axis: a value of 5 selects row 1 for X, row 0 for Y and row 1 for Z.
  for (int i = 0; i < 3; ++i) m.Select(std::string("fraEndschRichtung") + kAxes3[i], (directions >> i) & 1);
  for (int a = 0; a < 5; ++a) {
    const std::string s(1, kAxes5[a]);
    const std::string pulse = "sidbEditEndst" + s + "Impuls";
    // The stage first: its handler resets the pulse of an internal stage,
    // and the field is to show the stored pulse all the same.
    const bool external = Get(d, ("EndLevels" + s + "2").c_str()) == 1;
    m.Select("optEndst" + s, external ? 1 : 0);
    m.SetValue(pulse, Get(d, ("EndLevels" + s + "1").c_str()));
    // The pulse can be edited for an external stage only, although its stored value is shown in
    // both cases.
    m.SetEnabled(pulse, external);
    m.SetEnabled(Ix("lblEndstEinheit", a), external);
  }
  // 11: pages 3 and 4.
  m.SetItems("Combo6", {LoadResText(texts::kParallelXLeft), LoadResText(texts::kParallelXRight),
                        LoadResText(texts::kParallelYFront), LoadResText(texts::kParallelYBack)});
  m.SetValue("sschkEndSwitchUAxis", On(d, "EndSwitchU") ? -1 : 0);
  m.Select("Option2", Row(d, "UAxisOptions1"));
  const int mount = Row(d, "UAxisOptions2");
  // The stored numbers do not follow the list: 2 is row 1, 1 is row 2, 5 is row 3, and everything
  // else shows row 0. Reordering the items of Combo6 means changing this mapping too.
  m.Select("Combo6", mount == 2 ? 1 : mount == 1 ? 2 : mount == 5 ? 3 : 0);
  // Overrides the enabling done with TableSize10 above. The page is greyed first, then its frame
  // and the two check boxes are opened again, so that the axis can still be activated from here.
  if (Get(d, "UAxisParams2") == 0) {
    EnableReiterUAchse(d, 0);
    m.SetEnabled("fraOptionsU", true);
    m.SetValue("ssckUAchseAktiviert", 0);
    m.SetEnabled("ssckUAchseMontiert", true);
    m.SetEnabled("ssckUAchseAktiviert", true);
  }
  m.Select("optBAE", Row(d, "BAE"));
  // 12: overrides.
  const bool feedOverride = On(d, "FeedOverride1");
  EnableAchsenOverride(d, feedOverride ? -1 : 0);
  m.SetValue("ckbAchsenOverride", feedOverride ? 1 : 0);
  // The greyed fields show their values too: "OK" takes them over either way.
  m.SetValue("silgEdit_Override_Prozent", Get(d, "FeedOverride2"));
  m.SetValue("silgEdit_Override_Frequenz", Get(d, "FeedOverride3"));
  m.SetValue("silgEdit_PwmOverrideProzent", Get(d, "SpeedOverride2"));
  if (On(d, "SpeedOverride1")) {
    EnableSpannungOverride(d, -1);
    m.SetValue("ckbPwmOverride", 1);
  } else {
    EnableSpannungOverride(d, 0);
    m.SetValue("ckbPwmOverride", 0);
  }
  // 13: handwheel lists.
  for (int a = 0; a < 3; ++a) {
    const std::string list = std::string("cmbHandradFaktorGrob") + kAxes3[a];
    m.SetItems(list, Numbers({10, 20, 40, 80, 120, 140, 160}));
    // Row 0 is a valid start for each list; HandwheelRows selects the stored rows once all six
    // lists are filled.
    m.Select(list, 0);
  }
  for (int a = 0; a < 3; ++a) {
    const std::string list = std::string("cmbHandradFaktorFein") + kAxes3[a];
    m.SetItems(list, Numbers({1, 2, 4, 8}));
    m.Select(list, 0);
  }
  const bool wheels = On(d, "HandWheelsMounted");
  EnableHandrad(d, wheels ? -1 : 0);
  m.SetValue("ckbHandrad", wheels ? 1 : 0);
  for (int a = 0; a < 3; ++a) {
    const std::string s(1, kAxes3[a]);
    m.SetValue("CheckBoxRichtung" + s, On(d, ("DirectionWheels" + s).c_str()) ? 1 : 0);
  }
  // 14, 15: handwheel rows and distances.
  HandwheelRows(d);
  for (int a = 0; a < 3; ++a) {
    const std::string s(1, kAxes3[a]);
    m.SetValue("sidbEditHandradSchritt" + s, Hundredths(d, ("AxisFactor" + s).c_str()));
  }
  for (const char* range : {"Fein", "Grob"})
    for (int a = 0; a < 3; ++a) {
      const std::string s(1, kAxes3[a]);
      // Needs both the selected rows and the step fields from just above. With a step of 5.00 and
      // the fine row 2, whose text is "4", the distance shown is 20.
      const double factor = CNumber(m.SelectedText(std::string("cmbHandradFaktor") + range + s));
      m.SetValue(std::string("sidbEditHandradWeg") + range + s, m.Value("sidbEditHandradSchritt" + s) * factor);
    }
  // 16: pages 6 and 8.
  m.Select("optToolMeasureMode", On(d, "ToolMeasureMode") ? 1 : 0);
  EnableReiterZudida(d, lathe ? -1 : 0);
  m.Select("optSecurityMode", Row(d, "SecurityMode"));
  m.SetValue("silgEditReduktionAchsen", Get(d, "ReducedSpeed1"));
  m.SetValue("silgEditReduktionUAchse", Get(d, "ReducedSpeed2"));
  m.SetValue("silgEditReduktionCAchse", Get(d, "ReducedSpeed3"));
  for (int a = 0; a < 5; ++a) {
    const std::string s(1, kAxes5[a]);
    m.Select("optStromStufe" + s, Row(d, ("ReducedCurrentLevels" + s).c_str()));
  }
  // 17 to 19: page 0 first, captions, buttons.
  m.At("TabStrip1").selection = 0;
  // The tab selection was assigned directly, so the page frames are switched here to match it.
  for (int i = 0; i < kZarnParaPages; ++i) m.SetVisible(Ix("fraTabStrip1", i), i == 0);
  SetCaptions(d);
  for (int i = 0; i < 3; ++i) m.SetVisible(Ix("Command2", i), true);
  // 20, 21: ramps and the remaining values of pages 1 and 6.
  for (const char* list : {"cmbRampeBewegung", "cmbRampeZudida"}) m.SetItems(list, Numbers({1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // The parameter is the row, not the number in the list: a stored 3 shows "4".
  m.Select("cmbRampeBewegung", Row(d, "Ramps1"));
  m.Select("cmbRampeZudida", Row(d, "Ramps2"));
  m.SetValue(Ix("silgVG01", 0), Get(d, "RampStart1"));
  // Field 0 of this array is the ramp start, so the G01 speeds keep their own numbers 1 to 5. The
  // G00 array has no such field and is shifted by one: G00Max1 is in field 0.
  for (int i = 1; i <= 5; ++i) m.SetValue(Ix("silgVG01", i), Get(d, ("G01Max" + std::to_string(i)).c_str()));
  for (int i = 0; i < 4; ++i) m.SetValue(Ix("silgVG00", i), Get(d, ("G00Max" + std::to_string(i + 1)).c_str()));
  m.SetValue(Ix("silgZudida", 0), Get(d, "RampStart2"));
  m.SetValue(Ix("silgZudida", 1), Get(d, "G00Max5"));
  // X, Y and Z show the same parameters here as the handwheel step fields above, so one value
  // appears in two places.
  for (const char* a : {"X", "Y", "Z", "U"}) m.SetValue(std::string("sidbAchse") + a, Hundredths(d, (std::string("AxisFactor") + a).c_str()));
  m.SetValue("sidbAchseDrehgeber", Hundredths(d, "AnglePerPulse"));
  for (int a = 0; a < 3; ++a) {
    const std::string s(1, kAxes3[a]);
    m.SetValue("sidbAchsSpiel" + s, Hundredths(d, ("SpindleFailure" + s).c_str()));
  }
  // The X and Z backlash is shown a second time in these fields; sidbSpiel_Change keeps the pairs
  // in step.
  m.SetValue(Ix("sidbSpiel", 0), Hundredths(d, "SpindleFailureX"));
  m.SetValue(Ix("sidbSpiel", 1), Hundredths(d, "SpindleFailureZ"));
  m.SetValue("sidbEditWinkel1", Hundredths(d, "Arc45_1"));
  m.SetValue("sidbEditWinkel2", Hundredths(d, "Arc45_2"));
  m.SetValue("silgEditWinkel1", Get(d, "Arc45_4"));
  m.SetValue("silgEditWinkel2", Get(d, "Arc45_3"));
  // 22: every page usable, apart from what the load greyed for good.
  for (int i = 0; i < kZarnParaPages; ++i) m.SetEnabled(Ix("fraTabStrip1", i), true);
  m.SetEnabled("fraOptionsBAE", false);
  // Option 1 is left out, so it is not greyed here with the others.
  for (int i : {0, 2, 3}) m.SetEnabled(Ix("Option4", i), false);
  // 23: on a lathe every Y-axis control is greyed.
  if (lathe) {
    for (const char* n : {"lblSchrittY", "sidbAchseY", "lblAchsSpielY", "sidbAchsSpielY", "sidbEndschLoesewegY",
                          "sidbEditEndstYImpuls"})
      m.SetEnabled(n, false);
    for (const std::string& n : {Ix("Label1", 3), Ix("sidbEdit1", 1), Ix("lblUnit", 4), Ix("lblSchrittEinheit", 1),
                                 Ix("lblSchrittEinheit", 4), Ix("lblEndschTyp", 2), Ix("optEndschMinPos", 1),
                                 Ix("optEndschMaxPos", 1), Ix("lblEndstEinheit", 1), Ix("optEndschTypY", 0),
                                 Ix("optEndschTypY", 1), Ix("optEndstY", 0), Ix("optEndstY", 1)})
      m.SetEnabled(n, false);
  }
  // 24: the turning backlash fields are kept in step with page 1 but not shown.
  m.SetVisible("fraZudidaUmkehr", false);
}

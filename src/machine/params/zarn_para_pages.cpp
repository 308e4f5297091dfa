// frmZarnPara's load, its page enabling and its option handlers, over the
// control model.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/services/status_bar.h"
#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/params/params_state.h"
#include "machine/params/zarn_para.h"
#include "machine/settings_names.h"
#include "platform/c_numbers.h"
#include "startup/machine_defaults.h"

namespace {

// Loads the dialog's model, ties handlers to its controls and keeps the enabled states in step
// with the choices. ZarnParaFormLoad builds the controls and connects the handlers; values set
// afterwards run those handlers, which call the Enable functions or set further controls. The
// Enable functions write plain flags and several touch the same controls, so the last call wins
// and their order counts. Shared state is the dialog's model, its FormLoading mark and the global
// gZarnParaReadOnly, which the click functions pass on when they open sub-windows through the host
// port.
ZarnParaHost gNoHost;
// constinit has the port set up at compile time, before any dynamic initialiser can ask for it.
constinit Port<ZarnParaHost> gHostPort("ZarnParaHost", gNoHost);

// Sets the controls' own flags and runs no handler. A control still counts as disabled while a
// frame or page around it is off.
void Enable(ZarnParaModel& m, std::initializer_list<std::string> names, bool on) {
  for (const std::string& n : names) m.SetEnabled(n, on);
}

// A group and every option button of it.
void EnableGroup(ZarnParaModel& m, const std::string& group, bool on) {
  // The options are siblings of the group in the model, so they need their own flags.
  m.SetEnabled(group, on);
  for (const std::string& o : m.At(group).options) m.SetEnabled(o, on);
}

std::string Page(int i) { return Ix("fraTabStrip1", i); }
const char* const kAxes3 = "XYZ";
// The position in this string is also the index into the per-axis arrays of the field record and
// the factory pulses.
const char* const kAxes5 = "XYZUC";

// Leading numeric part of a list text, 0 when there is none.
double LeadingNumber(const std::string& text) {
  // Reads spaces, one sign, then digits and points: " 10 x" gives the part "10". A comma or a
  // letter ends the number, so "12,5" is read as 12.
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  size_t j = i;
  if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
  while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '.')) ++j;
  if (j == i) return 0;
  return CNumber(text.substr(i, j - i));
}

// Rounded to the even neighbour, as the handwheel factors are read.
double RoundEven(double v) { return std::nearbyint(v); }

// The range, Fein or Grob, is part of the control names. The distance is the whole factor times
// the axis step: factor 10 and step 0.005 give 0.05. With no row selected the text is empty, the
// factor 0 and so the distance.
void HandwheelDistance(ZarnParaModel& m, char axis, const char* range) {
  const std::string a(1, axis);
  // Halves go to the even neighbour in the default rounding mode: 2.5 becomes 2 and 3.5 becomes 4.
  const double factor = RoundEven(LeadingNumber(m.SelectedText(std::string("cmbHandradFaktor") + range + a)));
  m.SetValue(std::string("sidbEditHandradWeg") + range + a, factor * m.Value("sidbAchse" + a));
}

// The measuring mode can be chosen only with option 1 of Option4 and at least one of the two boxes
// set. The box states come as arguments so that a handler can pass the value it was just given.
void ToolMeasureRule(ZarnParaDialog& d, bool changer, bool memory) {
  const bool on = d.m.Selection("Option4") == 1 && (changer || memory);
  d.m.SetEnabled("fraToolMeasureMode", on);
  EnableGroup(d.m, "optToolMeasureMode", on);
}

void OutOfRangeMessage() {
  ShowMessageBox(LoadResText(texts::kOutOfRange), 48, FormatResText1(texts::kErrorTitle, kProductName));
}

// ---- Handlers of value changes ----------------------------------------------

void OnCheckEigeneRampe(ZarnParaDialog& d) {
  // The ramp list and the time field exclude each other: one set is enabled exactly when the other
  // is not.
  const bool own = d.m.Checked("Check_EigeneRampe");
  Enable(d.m, {"cmbRampeBewegung", "lblRampeBewegung"}, !own);
  Enable(d.m, {"lblZeit", "lblZeit1", Ix("lblUnit", 8), "silgZeit"}, own);
}

void OnOverride(ZarnParaDialog& d) {
  // Turns the box value into the -1 or 0 the Enable functions take. Any value but 0 counts as on,
  // the greyed 2 included.
  EnableAchsenOverride(d, d.m.Value("ckbAchsenOverride") != 0 ? -1 : 0);
}

void OnPwmOverride(ZarnParaDialog& d) {
  EnableSpannungOverride(d, d.m.Value("ckbPwmOverride") != 0 ? -1 : 0);
}

// Shows picture, heading and description of the chosen unit. Options 0 to 5 index the table
// directly; 6 has no entry and empties the display.
void OnOptBAE(ZarnParaDialog& d, int index) {
  struct Unit {
    int32_t picture, heading;
    std::vector<int32_t> lines;
  };
  // Holds ids, not texts, so the static table stays valid and the texts are loaded at each choice.
  static const Unit kUnits[6] = {
      {1075, 5290, {5300, 5301, 5302, 5303, 5304, 5305, 5306}},
      {1076, 5291, {5307, 5308, 5302, 5309, 5310, 5305, 5306}},
      {1077, 5293, {5311, 5312, 5313, 5314, 5315, 5316, 5317, 5318}},
      {1078, 5295, {5319, 5301, 5302, 5320, 5321, 5322, 5323, 5324}},
      {1079, 5296, {5325, 5301, 5302, 5326, 5327, 5328, 5329, 5323, 5324}},
      {0, 5297, {5330, 5331, 5332, 5333, 5334, 5335, 5336, 5337, 5338, 5339}},
  };
  ZarnParaModel& m = d.m;
  // Shown first, because the previous choice may have hidden them; the cases below hide them again
  // where needed.
  m.SetVisible("Image1", true);
  m.SetVisible("cmdBAEEinstellung", true);
  if (index < 0 || index > 6) return;
  if (index == 6) {
    m.SetVisible("cmdBAEEinstellung", false);
    m.SetVisible("Image1", false);
    m.At("Image1").value = 0;
    m.SetCaption("Frame6", "");
    m.SetCaption("Label4", "");
    return;
  }
  const Unit& u = kUnits[index];
  // The first line is followed by an empty one: lines A, B, C become "A\n\nB\nC".
  std::string text = LoadResText(u.lines[0]) + "\n";
  for (size_t i = 1; i < u.lines.size(); ++i) text += "\n" + LoadResText(u.lines[i]);
  if (index == 5) text += "\n";
  // Written directly into the control, so no handler runs for it.
  m.At("Image1").value = u.picture;
  if (u.picture == 0) m.SetVisible("Image1", false);
  m.SetCaption("Frame6", LoadResText(u.heading));
  m.SetCaption("Label4", text);
  // Unit 2 has no settings form; cmdBAEEinstellung_Click has a null entry for it.
  if (index == 2) m.SetVisible("cmdBAEEinstellung", false);
  // Clearing the C-axis flags waits for the take-over (see Command2_Click).
}

// Option 1 opens the pulse field and its unit. Option 0 closes both and puts the factory pulse of
// that axis back, which replaces a value typed in before.
void OnOptEndst(ZarnParaDialog& d, int axis, int index) {
  const std::string a(1, kAxes5[axis]);
  const std::string field = "sidbEditEndst" + a + "Impuls";
  const bool external = index == 1;
  d.m.SetEnabled(field, external);
  d.m.SetEnabled(Ix("lblEndstEinheit", axis), external);
  if (index == 0) {
    // The factory pulse lies below the field's minimum: the field shows its minimum.
    const double factory = gDefaultEndStagePulses[static_cast<size_t>(axis)];
    // With a factory pulse of 0 and a minimum of 1 the field gets 1; a factory pulse above the
    // minimum is taken as it is.
    d.m.SetValue(field, std::max(factory, d.m.At(field).minimum));
  }
}

// Option 0 leaves the lists of Frame2 usable, option 1 the travel fields of Frame3 and the factory
// value button.
void OnOption1(ZarnParaDialog& d, int index) {
  ZarnParaModel& m = d.m;
  const bool special = index == 1;
  Enable(m, {"Frame2", Ix("Label1", 0), Ix("Label1", 1), Ix("Label1", 13), "Combo1", "Combo2", "Combo4"}, !special);
  for (int i = 0; i < 4; ++i) {
    m.SetEnabled(Ix("Label1", 2 + i), special);
    m.SetEnabled(Ix("sidbEdit1", i), special);
    m.SetEnabled(Ix("lblUnit", 3 + i), special);
  }
  m.SetEnabled("Frame3", special);
  m.SetEnabled(Ix("Command1", 0), special);
  // Must follow the loop, which has just enabled the second travel row. With option 1 of Option4
  // that row is closed again.
  if (special && m.Selection("Option4") == 1) Enable(m, {Ix("Label1", 3), Ix("sidbEdit1", 1), Ix("lblUnit", 4)}, false);
}

void OnOption2(ZarnParaDialog& d, int index) {
  ZarnParaModel& m = d.m;
  if (index == 0) {
    // Select stores the choice before it runs the handler, so the first test holds on that path.
    // The second keeps the controls off while the U axis frame is disabled.
    const bool on = m.Selection("Option2") == 0 && m.At("fraOptionsU").enabled;
    Enable(m, {"Label3", "Combo6", "sschkEndSwitchUAxis"}, on);
  } else if (m.Selection("Option2") == index) {
    Enable(m, {"Label3", "Combo6", "sschkEndSwitchUAxis"}, false);
  }
}

void OnOption4(ZarnParaDialog& d, int index) {
  if (index == 1) {
    // This order is needed: EnableReiterUAchse also switches off the ramp controls of page 6, and
    // the next call switches them on again. The other way round they would stay disabled.
    EnableReiterUAchse(d, 0);
    EnableReiterZudida(d, -1);
    ToolMeasureRule(d, d.m.Checked(Ix("SSCheck1", 3)), d.m.Checked(Ix("SSCheck1", 6)));
  } else {
    EnableReiterZudida(d, 0);
    d.m.SetEnabled("fraToolMeasureMode", false);
    EnableGroup(d.m, "optToolMeasureMode", false);
  }
}

// The value is already stored when this runs. Boxes 1 and 2 have no follow-up and end in the
// default case.
void OnSSCheck1(ZarnParaDialog& d, int index, int32_t v) {
  ZarnParaModel& m = d.m;
  switch (index) {
    case 0:
      EnableReiterUAchse(d, static_cast<int16_t>(v));
      // The two U axis boxes on page 3 follow this one. Their handlers write the same value back,
      // which SetValue ignores, so the round ends.
      m.SetValue("ssckUAchseMontiert", v);
      m.SetValue("ssckUAchseAktiviert", v);
      break;
    case 3: ToolMeasureRule(d, v != 0, m.Checked(Ix("SSCheck1", 6))); break;
    case 4:
      // Box 5 needs box 4: clearing 4 clears 5, and setting 5 below sets 4.
      if (v == 0) m.SetValue(Ix("SSCheck1", 5), 0);
      break;
    case 5:
      if (v != 0) m.SetValue(Ix("SSCheck1", 4), -1);
      break;
    case 6:
      ToolMeasureRule(d, m.Checked(Ix("SSCheck1", 3)), v != 0);
      // The warning comes when the box is set after loading. While values are still being filled
      // in, FormLoading is -1 and it stays silent.
      if (v == -1 && d.FormLoading == 0)
        ShowMessageBox(LoadResText(texts::kCorrectionStoreWarning), 16, LoadResText(texts::kAttentionCaps));
      // Any change of this box ends the loading state, so setting it a second time warns even
      // before the first paint.
      d.FormLoading = 0;
      break;
    default: break;
  }
}

// Carries the state to the activated box and to SSCheck1(0), the reverse way of case 0 in
// OnSSCheck1.
void OnUAchseMontiert(ZarnParaDialog& d, int32_t v) {
  EnableReiterUAchse(d, static_cast<int16_t>(v));
  d.m.SetValue("ssckUAchseAktiviert", v);
  d.m.SetValue(Ix("SSCheck1", 0), v);
}

void OnUAchseAktiviert(ZarnParaDialog& d, int32_t v) {
  ZarnParaModel& m = d.m;
  if (v != 0) {
    EnableReiterUAchse(d, -1);
    // Brings another non-zero value to -1: a 1 runs this handler once more, now with -1, and the
    // next write changes nothing.
    m.SetValue("ssckUAchseAktiviert", -1);
  } else {
    EnableReiterUAchse(d, 0);
    // The call above has disabled the whole page content. The frame and the two boxes come back
    // on, otherwise the axis could not be activated again here.
    m.SetEnabled("fraOptionsU", true);
    m.SetValue("ssckUAchseAktiviert", 0);
    Enable(m, {"ssckUAchseMontiert", "ssckUAchseAktiviert"}, true);
  }
}

// The handlers live in the model but hold a pointer to the dialog, so the dialog must stay at its
// address as long as they can run. A copy would still act on the original.
void ConnectHandlers(ZarnParaDialog& d) {
  ZarnParaModel& m = d.m;
  ZarnParaDialog* p = &d;
  m.OnChange("Check_EigeneRampe", [p](int32_t) { OnCheckEigeneRampe(*p); });
  m.OnChange("ckbAchsenOverride", [p](int32_t) { OnOverride(*p); });
  m.OnChange("ckbPwmOverride", [p](int32_t) { OnPwmOverride(*p); });
  // Unlike the override boxes, only the value 1 counts as on here; the greyed 2 disables the
  // handwheel fields.
  m.OnChange("ckbHandrad", [p](int32_t v) { EnableHandrad(*p, v == 1 ? -1 : 0); });
  for (int a = 0; a < 3; ++a) {
    const char axis = kAxes3[a];
    const std::string s(1, axis);
    // The axis letter is captured by value, since the loop variable is gone when the handler runs.
    m.OnChange("cmbHandradFaktorFein" + s, [p, axis](int32_t) { HandwheelDistance(p->m, axis, "Fein"); });
    m.OnChange("cmbHandradFaktorGrob" + s, [p, axis](int32_t) { HandwheelDistance(p->m, axis, "Grob"); });
  }
  // Copies the changed step to page 7 but does not recompute the distances there; TabStrip1_Click
  // does that.
  m.OnChange("sidbAchseY", [p](int32_t) { p->m.SetValue("sidbEditHandradSchrittY", p->m.Value("sidbAchseY")); });
  m.OnChange("sidbAchseZ", [p](int32_t) { p->m.SetValue("sidbEditHandradSchrittZ", p->m.Value("sidbAchseZ")); });
  m.OnChange("optBAE", [p](int32_t i) { OnOptBAE(*p, i); });
  for (int a = 0; a < 5; ++a)
    m.OnChange(std::string("optEndst") + kAxes5[a], [p, a](int32_t i) { OnOptEndst(*p, a, i); });
  m.OnChange("Option1", [p](int32_t i) { OnOption1(*p, i); });
  m.OnChange("Option2", [p](int32_t i) { OnOption2(*p, i); });
  m.OnChange("Option4", [p](int32_t i) { OnOption4(*p, i); });
  m.OnChange("optSecurityMode", [p](int32_t i) { EnableReduktionParameter(*p, i == 1 ? -1 : 0); });
  for (int i = 0; i < 7; ++i) m.OnChange(Ix("SSCheck1", i), [p, i](int32_t v) { OnSSCheck1(*p, i, v); });
  m.OnChange("ssckUAchseMontiert", [p](int32_t v) { OnUAchseMontiert(*p, v); });
  m.OnChange("ssckUAchseAktiviert", [p](int32_t v) { OnUAchseAktiviert(*p, v); });
  // These four links tie sidbSpiel(0) to sidbAchsSpielX and sidbSpiel(1) to sidbAchsSpielZ both
  // ways. An edit of 0.05 goes across, comes back as 0.05 and stops there as unchanged.
  m.OnChange(Ix("sidbSpiel", 0), [p](int32_t) { sidbSpiel_Change(*p, 0); });
  m.OnChange(Ix("sidbSpiel", 1), [p](int32_t) { sidbSpiel_Change(*p, 1); });
  m.OnChange("sidbAchsSpielX", [p](int32_t) { p->m.SetValue(Ix("sidbSpiel", 0), p->m.Value("sidbAchsSpielX")); });
  m.OnChange("sidbAchsSpielZ", [p](int32_t) { p->m.SetValue(Ix("sidbSpiel", 1), p->m.Value("sidbAchsSpielZ")); });
}

}  // namespace

void BuildZarnParaControls(ZarnParaModel& m);  // zarn_para_layout.cpp

Port<ZarnParaHost>& ZarnParaHostPort() { return gHostPort; }
ZarnParaHost& ZarnParaHosts() { return gHostPort.Get(); }

void ZarnParaFormLoad(ZarnParaDialog& d) {
  // A fresh model drops the old controls and handlers together. It must come first, as assigning
  // it later would wipe what the next two calls set up.
  d.m = ZarnParaModel{};
  BuildZarnParaControls(d.m);
  ConnectHandlers(d);
  // Set before values are filled in, so that OnSSCheck1 holds back its warning.
  d.FormLoading = -1;
  d.m.caption = "ZARN";
  for (int i = 0; i < kZarnParaPages; ++i) d.m.SetVisible(Page(i), i == 0);
  // Pages 4 and 8 show their values but take no input.
  d.m.SetEnabled("fraReduktion", false);
  Enable(d.m, {"lblAchsenBAE", "lblFraesmotor", "lblSteuerspannung", "Label4", "Frame6", "cmdBAEEinstellung"}, false);
  // Only the buttons' own flags go off. Select from code still changes the choice and runs
  // OnOptBAE.
  for (const std::string& o : d.m.At("optBAE").options) d.m.SetEnabled(o, false);
}

// The first paint ends loading; from then on setting SSCheck1(6) brings the warning.
void ZarnParaFormPaint(ZarnParaDialog& d) { d.FormLoading = 0; }

// ---- Page enabling -----------------------------------------------------------

void EnableCmdAdvancedOnly(ZarnParaDialog& d, int16_t only) {
  ZarnParaModel& m = d.m;
  // -1 means that just the way to the sub-window stays open; any other value enables the rest as
  // well.
  const bool on = only != -1;
  // The page itself must be on, since a button on a disabled page counts as disabled whatever its
  // own flag.
  m.SetEnabled(Page(2), true);
  Enable(m, {"lblEndstIntern", "lblEndstExtern", "lblEndstImpuls"}, true);
  for (int i = 0; i < 5; ++i) m.SetEnabled(Ix("lblEndstEinheit", i), true);
  m.SetEnabled("fraEndschalter", on);
  for (int a = 0; a < 5; ++a) EnableGroup(m, std::string("optEndst") + kAxes5[a], on);
  m.SetEnabled(Ix("Command1", 2), on);
}

void EnableCommand3Only(ZarnParaDialog& d, int16_t only) {
  ZarnParaModel& m = d.m;
  const bool on = only != -1;
  m.SetEnabled(Page(7), true);
  // Command3 lies in this frame, so the frame has to be on too.
  m.SetEnabled("Frame4", true);
  Enable(m, {"fraOverride", "fraHandrad", Ix("Command1", 7)}, on);
}

void EnableBAEEinstellungOnly(ZarnParaDialog&, int16_t) {}

// Puts the dialog into check-only mode. The global mark also makes the sub-windows open read-only.
void DisableEditZarnPara(ZarnParaDialog& d) {
  gZarnParaReadOnly = 1;
  d.m.caption = LoadResText(texts::kZarnTitle) + LoadResText(texts::kCheckOnlyNoEditing);
  d.m.SetVisible(Ix("Command2", 1), false);
  d.m.SetVisible(Ix("Command2", 2), false);
  // First every page goes off, then the calls below reopen pages 2 and 7 for their sub-window
  // buttons. In the other order those buttons would be blocked.
  for (int i = 0; i < kZarnParaPages; ++i) d.m.SetEnabled(Page(i), false);
  EnableCmdAdvancedOnly(d, -1);
  EnableCommand3Only(d, -1);
  EnableBAEEinstellungOnly(d, -1);
}

// A narrower check-only mode: pages 0, 1, 6 and 7 keep their state, and on page 7 just the listed
// override and Frame4 controls are closed. The Command2 buttons stay visible.
void DisableEditZarnParaDreh(ZarnParaDialog& d) {
  gZarnParaReadOnly = 1;
  d.m.caption = LoadResText(texts::kZarnTitle) + LoadResText(texts::kCheckOnlyNoEditing);
  for (int i : {2, 3, 4, 5, 8}) d.m.SetEnabled(Page(i), false);
  Enable(d.m, {"Frame4", "Command3", "fraOverride", "ckbAchsenOverride", "ckbPwmOverride"}, false);
}

// Switches page 6 as a whole. Its ramp controls are also set by EnableReiterUAchse, so the later
// of the two calls decides.
void EnableReiterZudida(ZarnParaDialog& d, int16_t aktiviert) {
  ZarnParaModel& m = d.m;
  const bool on = aktiviert != 0;
  Enable(m,
         {"fraZudidaRampe", "lblRampeZudida", "lblStartZudida", "lblMaxZudida", "cmbRampeZudida", Ix("silgZudida", 0),
          Ix("silgZudida", 1), "fraZudidaUmkehr", "lblZudidaUmkehrX", Ix("sidbSpiel", 0), "lblZudidaEinheitX",
          "lblZudidaUmkehrZ", Ix("sidbSpiel", 1), "lblZudidaEinheitZ", "fraDrehgeber", "lblImpulsDrehgeber",
          "sidbAchseDrehgeber", "lblSchrittEinheitDrehgeber", Ix("Command1", 6)},
         on);
  // Even with the page on, the measuring mode needs SSCheck1(3) or SSCheck1(6). Option4 is not
  // tested here; OnOption4 does that before it calls.
  const bool measure = on && (m.Checked(Ix("SSCheck1", 3)) || m.Checked(Ix("SSCheck1", 6)));
  m.SetEnabled("fraToolMeasureMode", measure);
  EnableGroup(m, "optToolMeasureMode", measure);
}

// Covers page 3 and, in the last list, the ramp controls of page 6.
void EnableReiterUAchse(ZarnParaDialog& d, int16_t aktiviert) {
  ZarnParaModel& m = d.m;
  const bool on = aktiviert != 0;
  Enable(m, {"fraOptionsU", "ssckUAchseMontiert", "ssckUAchseAktiviert", "lblUAchseEinsatz"}, on);
  EnableGroup(m, "Option2", on);
  // Page on is not enough for these three; they also need option 0 of Option2, the same rule as in
  // OnOption2.
  Enable(m, {"Label3", "Combo6", "sschkEndSwitchUAxis"}, on && m.Selection("Option2") == 0);
  Enable(m,
         {"fraParameterUAchse", "lblSchrittU", "lblSchrittEinheitU", "sidbAchseU", Ix("Command1", 3), "fraZudidaRampe",
          "lblRampeZudida", "lblStartZudida", "lblMaxZudida", "cmbRampeZudida", Ix("silgZudida", 0),
          Ix("silgZudida", 1)},
         on);
}

// ckbHandrad and the frame around it are not in the list, so the box stays usable to switch the
// handwheel on again.
void EnableHandrad(ZarnParaDialog& d, int16_t aktiviert) {
  ZarnParaModel& m = d.m;
  const bool on = aktiviert != 0;
  for (int a = 0; a < 3; ++a) {
    const std::string s(1, kAxes3[a]);
    Enable(m,
           {"fraHandrad" + s, "lblHandradWegFein" + s, "lblHandradWegGrob" + s, "lblHandradFaktorFein" + s,
            "lblHandradFaktorGrob" + s, "lblHandradSchritt" + s, "sidbEditHandradWegFein" + s,
            "sidbEditHandradWegGrob" + s, "cmbHandradFaktorFein" + s, "cmbHandradFaktorGrob" + s,
            "sidbEditHandradSchritt" + s, "CheckBoxRichtung" + s},
           on);
  }
  m.SetEnabled("Label2", on);
  for (int i = 0; i < 9; ++i) m.SetEnabled(Ix("lblHandradUnit", i), on);
}

// The box that controls these fields is left out, so that it can be set again.
void EnableAchsenOverride(ZarnParaDialog& d, int16_t aktiviert) {
  Enable(d.m,
         {"Label_Override1", "Label_Override2", "Label_Override3", "Label_Override4", "silgEdit_Override_Prozent",
          "silgEdit_Override_Frequenz"},
         aktiviert != 0);
}

// Works on the inner flags alone. While fraReduktion is disabled, as after loading, the controls
// inside remain blocked.
void EnableReduktionParameter(ZarnParaDialog& d, int16_t aktiviert) {
  ZarnParaModel& m = d.m;
  const bool on = aktiviert != 0;
  Enable(m,
         {"fraReduktionsParameter", "lblReduktionAchsGeschw", "lblReduktionDrehzahlU", "lblReduktionDrehzahlC",
          "silgEditReduktionAchsen", "silgEditReduktionUAchse", "silgEditReduktionCAchse", "lblReduktionEinheitGeschw",
          Ix("lblReduktionEinheitDrehzahl", 0), Ix("lblReduktionEinheitDrehzahl", 1), "lblReduktionStrom",
          "lblReduktionStromX", "lblReduktionStromY", "lblreduktionStromZ", "lblReduktionStromU",
          "lblReduktionStromC"},
         on);
  for (int i = 0; i < 4; ++i) m.SetEnabled(Ix("lblReduktionStromStufe", i), on);
  for (int a = 0; a < 5; ++a) EnableGroup(m, std::string("optStromStufe") + kAxes5[a], on);
}

void EnableSpannungOverride(ZarnParaDialog& d, int16_t aktiviert) {
  Enable(d.m, {"lblPwmOverride", "silgEdit_PwmOverrideProzent", "lblPwmOverrideEinheit"}, aktiviert != 0);
}

// ---- Tabs ----------------------------------------------------------------------

void TabStrip1_Click(ZarnParaDialog& d) {
  ZarnParaModel& m = d.m;
  // The page is found from the text of the selected row, not from the row number.
  const int page = GetZarnParaTabPage(m.SelectedText("TabStrip1"));
  // A result outside 0 to 8 matches no page and hides them all.
  for (int i = 0; i < kZarnParaPages; ++i) m.SetVisible(Page(i), i == page);
  m.SetVisible("fraReduktion", true);
  // Steps edited on page 1 reach the handwheel fields here. The distances are recomputed too,
  // because a change of step alone does not run HandwheelDistance.
  for (int a = 0; a < 3; ++a) {
    const std::string s(1, kAxes3[a]);
    m.SetValue("sidbEditHandradSchritt" + s, m.Value("sidbAchse" + s));
    HandwheelDistance(m, kAxes3[a], "Fein");
    HandwheelDistance(m, kAxes3[a], "Grob");
  }
}

// ---- Other events --------------------------------------------------------------

void silgZeit_LostFocus(ZarnParaDialog& d) {
  const ZarnControl& c = d.m.At("silgZeit");
  // Both limits are themselves allowed. With limits 1 and 120, 120 is accepted and 121 is refused:
  // the field keeps it, acceptedWaitTime stays as it was and the focus is asked back.
  if (c.value < c.minimum || c.value > c.maximum) {
    OutOfRangeMessage();
    d.m.focus = "silgZeit";
    return;
  }
  d.acceptedWaitTime = static_cast<int32_t>(c.value);
}

void silgEditReduktionAchsen_LostFocus(ZarnParaDialog& d) {
  // A fixed cap on leaving the field: 45 becomes 30, while 30 and less stay.
  if (d.m.Value("silgEditReduktionAchsen") > 30) d.m.SetValue("silgEditReduktionAchsen", 30);
}

void sidbSpiel_Change(ZarnParaDialog& d, int index) {
  // Index 0 is X, anything else Z.
  d.m.SetValue(index == 0 ? "sidbAchsSpielX" : "sidbAchsSpielZ", d.m.Value(Ix("sidbSpiel", index)));
}

// The factory values of one page go into a field record of their own, then
// into the controls, whose handlers run.
void Command1_Click(ZarnParaDialog& d, int page) {
  ZarnParaModel& m = d.m;
  ZarnParaFields f;
  // The two list choices go into the record before the defaults are filled, so the fill can depend
  // on them; -1 means no row.
  f.Combo1 = static_cast<int16_t>(m.Selection("Combo1"));
  f.Combo2 = static_cast<int16_t>(m.Selection("Combo2"));
  FillZarnParaMachineDefaults(f, static_cast<int16_t>(page));
  switch (page) {
    case 0:
      for (int i = 0; i < 4; ++i) m.SetValue(Ix("sidbEdit1", i), f.sidbEdit1[static_cast<size_t>(i)]);
      break;
    case 1:
      // The factory ramp, speeds, angles, steps and voltage come back, while the own ramp box, its
      // time and the axis play fields are left alone.
      m.Select("cmbRampeBewegung", f.cmbRampeBewegung);
      for (int i = 0; i < 6; ++i) m.SetValue(Ix("silgVG01", i), f.silgVG01[static_cast<size_t>(i)]);
      for (int i = 0; i < 3; ++i) m.SetValue(Ix("silgEdit2", i), f.silgEdit2[static_cast<size_t>(i)]);
      for (int i = 0; i < 4; ++i) m.SetValue(Ix("silgVG00", i), f.silgVG00[static_cast<size_t>(i)]);
      m.SetValue("sidbEditWinkel1", f.sidbEditWinkel1);
      m.SetValue("sidbEditWinkel2", f.sidbEditWinkel2);
      m.SetValue("silgEditWinkel1", f.silgEditWinkel1);
      m.SetValue("silgEditWinkel2", f.silgEditWinkel2);
      m.SetValue("sidbAchseX", f.sidbAchseX);
      // Runs a handler that carries the step on to page 7, as does Z below.
      m.SetValue("sidbAchseY", f.sidbAchseY);
      m.SetValue("sidbAchseZ", f.sidbAchseZ);
      m.SetValue("sidbkSpannung", f.sidbkSpannung);
      break;
    case 2:
      for (int a = 0; a < 5; ++a) {
        const std::string s(1, kAxes5[a]);
        const size_t i = static_cast<size_t>(a);
        m.Select("optEndschTyp" + s, f.optEndschTyp[i]);
        m.SetValue("sidbEndschLoeseweg" + s, f.sidbEndschLoeseweg[i]);
        // Comes before the pulse, because a change to option 0 runs OnOptEndst, which writes the
        // pulse field itself. The write below then has the last word.
        m.Select("optEndst" + s, f.optEndst[i]);
        const std::string pulse = "sidbEditEndst" + s + "Impuls";
        // Raised to the field's minimum as in OnOptEndst; the explicit double lets both sides have
        // different number types.
        m.SetValue(pulse, std::max<double>(f.sidbEditEndstImpuls[i], m.At(pulse).minimum));
      }
      break;
    case 3: m.SetValue("sidbAchseU", f.sidbAchseU); break;
    case 6:
      m.Select("cmbRampeZudida", f.cmbRampeZudida);
      m.SetValue(Ix("silgZudida", 0), f.silgZudida[0]);
      m.SetValue(Ix("silgZudida", 1), f.silgZudida[1]);
      m.SetValue("sidbAchseDrehgeber", f.sidbAchseDrehgeber);
      break;
    case 7:
      // If this changes the box, its handler opens or closes the two fields below; their values
      // are set in either case.
      m.SetValue("ckbAchsenOverride", f.ckbAchsenOverride);
      m.SetValue("silgEdit_Override_Prozent", f.silgEdit_Override_Prozent);
      m.SetValue("silgEdit_Override_Frequenz", f.silgEdit_Override_Frequenz);
      m.SetValue("ckbPwmOverride", f.ckbPwmOverride);
      m.SetValue("silgEdit_PwmOverrideProzent", f.silgEdit_PwmOverrideProzent);
      m.SetValue("ckbHandrad", f.ckbHandrad);
      for (int a = 0; a < 3; ++a) {
        const std::string s(1, kAxes3[a]);
        const size_t i = static_cast<size_t>(a);
        // A changed factor recomputes the distance from the current axis step, so the distances
        // need no factory values of their own here.
        m.Select("cmbHandradFaktorFein" + s, f.cmbHandradFaktorFein[i]);
        m.Select("cmbHandradFaktorGrob" + s, f.cmbHandradFaktorGrob[i]);
        m.SetValue("CheckBoxRichtung" + s, f.CheckBoxRichtung[i]);
      }
      break;
    case 8:
      // A changed mode runs EnableReduktionParameter; the values below are written whether or not
      // the fields are enabled.
      m.Select("optSecurityMode", f.optSecurityMode);
      m.SetValue("silgEditReduktionAchsen", f.silgEditReduktionAchsen);
      m.SetValue("silgEditReduktionUAchse", f.silgEditReduktionUAchse);
      m.SetValue("silgEditReduktionCAchse", f.silgEditReduktionCAchse);
      for (int a = 0; a < 5; ++a)
        m.Select(std::string("optStromStufe") + kAxes5[a], f.optStromStufe[static_cast<size_t>(a)]);
      break;
    default: break;  // pages 4 and 5 have no factory values
  }
}

// The second argument tells the sub-window to open read-only, true only when the mark is exactly
// 1.
void cmdAdvanced_Click(ZarnParaDialog&) { ZarnParaHosts().OpenZarnParaSubWindow("frmAdvancedParams", gZarnParaReadOnly == 1); }

void Command3_Click(ZarnParaDialog&) {
  ZarnParaHosts().OpenZarnParaSubWindow("frmParameterWegmesssystem", gZarnParaReadOnly == 1);
}

void cmdBAEEinstellung_Click(ZarnParaDialog& d) {
  // Indexed by the optBAE choice. The null entry is unit 2, for which OnOptBAE hides the button.
  static const char* const kForms[6] = {"frmParameterCAchse", "frmParameterServoCAchse", nullptr,
                                        "frmParamOsada",      "frmParamSchnellfreqSpindel", "frmParamDrehstromspindel"};
  const int unit = d.m.Selection("optBAE");
  // No choice (-1), option 6 and unit 2 open nothing. The range is tested first, so the table is
  // not read outside its six entries.
  if (unit < 0 || unit > 5 || kForms[unit] == nullptr) return;
  ZarnParaHosts().OpenZarnParaSubWindow(kForms[unit], gZarnParaReadOnly == 1);
}

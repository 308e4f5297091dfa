// frmAnzeigeWahl, the choice of coordinate display, and
// frmEditRelaisDINNames, the names of the inputs, relays and voltage outputs.
#include "core/drawing_state.h"
#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/params/param_windows.h"
#include "machine/params/zarn_para.h"
#include "machine/settings_names.h"
#include "startup/settings/settings_files.h"

namespace {

// Builds the name of one control of an indexed group, such as chk3dAnzeige(2). Reading a value
// back needs exactly the same spelling.
std::string Ix(const char* name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; }

// ---- frmAnzeigeWahl ----------------------------------------------------------

class AnzeigeWahl final : public ParamWindow {
 public:
  AnzeigeWahl() : ParamWindow("frmAnzeigeWahl", "") {}

  void Load() override {
    m.caption = LoadResText(texts::kCoordinateDisplay);
    Add("Frame1", ZarnControlKind::Frame, "", 3074);
    for (int i = 0; i < 4; ++i) {
      Add(Ix("chk3dAnzeige", i), ZarnControlKind::Check3D, "Frame1", 3075 + i);
      // Absolute or relative, and cartesian or polar: one of each stays checked.
      m.OnChange(Ix("chk3dAnzeige", i), [this, i](int32_t v) {
        // i ^ 1 pairs box 0 with 1 and box 2 with 3. Clearing box 2 while 3 is unchecked puts the
        // check back on 2; with 3 checked it stays cleared.
        const std::string partner = Ix("chk3dAnzeige", i ^ 1);
        if (v == 0 && !m.Checked(partner)) m.SetValue(Ix("chk3dAnzeige", i), -1);
      });
    }
    AddClosingButtons("Command3D1");
    // The first pass checks the boxes whose bit is set, the second clears the rest. The handler
    // above restores a cleared box whose partner is unchecked, so the partners must be checked
    // first. With mask 5, boxes 0 and 2 are checked, then 1 and 3 cleared.
    for (int pass = 0; pass < 2; ++pass)
      for (int i = 0; i < 4; ++i) {
        const bool set = (gCoordinateModeMask & (1 << i)) != 0;
        if (set == (pass == 0)) m.SetValue(Ix("chk3dAnzeige", i), set ? -1 : 0);
      }
  }

  bool Command1_Click(int index) override {
    if (index == 2) return true;
    // Bit i stands for box i, as in Load: boxes 0 and 3 checked give 1 + 8 = 9.
    int16_t mask = 0;
    for (int i = 0; i < 4; ++i)
      if (m.Checked(Ix("chk3dAnzeige", i))) mask = static_cast<int16_t>(mask | (1 << i));
    gCoordinateModeMask = mask;
    if (index == 1) {
      gFileSettings.coordinateModeMask = mask;
      SaveAllSettings();
    }
    // Runs after the new mask is in place, since the boxes are laid out from it, and only while
    // the main window is in mode 1.
    if (ZarnParaHosts().MainWindowMode() == 1) ZarnParaHosts().InitCoordinateBoxes();
    return true;
  }
};

// ---- frmEditRelaisDINNames ---------------------------------------------------

// A control character would end the line of the settings file or bring
// invisible bytes into every caption that shows the name.
bool HasControlCharacter(const std::string& s) {
  // The cast matters where char is signed: a byte such as 0xE4 would be negative there, compare
  // below 0x20 and be rejected, although only 0x00 to 0x1F and 0x7F are meant.
  for (char c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

// Edits the working names; they reach the file settings only with index 1. Mind the indexes: the
// working relay and input names start at 0, their stored counterparts and both voltage name arrays
// at 1.
class EditRelaisDINNames final : public ParamWindow {
 public:
  EditRelaisDINNames() : ParamWindow("frmEditRelaisDINNames", "") {}

  void Load() override {
    m.caption = LoadResText(texts::kInputOutputNames);
    Add("fraHinweis", ZarnControlKind::Frame, "", 4261);
    Add("lblHinweis", ZarnControlKind::Label, "fraHinweis", 5229);
    Add("fraDIN", ZarnControlKind::Frame, "", 3885);
    for (int i = 0; i < 5; ++i) {
      AddCaption(Ix("lblDIN", i), ZarnControlKind::Label, "fraDIN",
                 LoadResText(texts::kDinLabel) + " " + std::to_string(i + 1));
      Add(Ix("DinText", i), ZarnControlKind::Text, "fraDIN").text = gInputNames[static_cast<size_t>(i)];
    }
    Add("fraRelais", ZarnControlKind::Frame, "", 3835);
    for (int i = 0; i < 8; ++i) {
      std::string label = LoadResText(texts::kRelaysTab) + " " + std::to_string(i + 1);
      // Only the sixth relay carries the additional text in its label.
      if (i == 5) label += LoadResText(texts::kRelay230);
      AddCaption(Ix("lblRelais", i), ZarnControlKind::Label, "fraRelais", label);
      Add(Ix("RelaisText", i), ZarnControlKind::Text, "fraRelais").text = gRelayNames[static_cast<size_t>(i)];
    }
    Add("lblRelais6", ZarnControlKind::Label, "fraRelais", 5230);
    Add("lblRelais7", ZarnControlKind::Label, "fraRelais", 5231);
    // An empty voltage name gets its default at once: it is what the other
    // windows show for it anyway.
    auto& voltage = gVoltageOutputNames;
    // This goes into the working names, not just the text field, so the default remains even if
    // the window is cancelled.
    if (voltage[1].empty()) voltage[1] = LoadResText(texts::kControl1);
    if (voltage[2].empty()) voltage[2] = LoadResText(texts::kControl1TimesK);
    Add("fraSpannung", ZarnControlKind::Frame, "", 5037);
    Add("lblSpannung(0)", ZarnControlKind::Label, "fraSpannung", texts::kU1);
    Add("SpannungText(0)", ZarnControlKind::Text, "fraSpannung").text = voltage[1];
    Add("lblSpannung(1)", ZarnControlKind::Label, "fraSpannung", texts::kU1k);
    Add("SpannungText(1)", ZarnControlKind::Text, "fraSpannung").text = voltage[2];
    AddClosingButtons();
  }

  int SelectionLengthOnFocus(const std::string&) const override { return -1; }

  bool Command1_Click(int index) override {
    if (index == 2) return true;
    // Checks all text fields before any name is taken over. The first bad one gets the focus and
    // the window stays open, so names are never partly replaced.
    for (const ZarnControl& c : m.Controls())
      if (c.kind == ZarnControlKind::Text && HasControlCharacter(c.text)) {
        ShowMessageBox(LoadResText(texts::kControlCharacter), 48, FormatResText1(texts::kErrorTitle, kProductName));
        m.focus = c.name;
        return false;
      }
    for (int i = 0; i < 8; ++i) gRelayNames[static_cast<size_t>(i)] = m.Text(Ix("RelaisText", i));
    for (int i = 0; i < 5; ++i) gInputNames[static_cast<size_t>(i)] = m.Text(Ix("DinText", i));
    gVoltageOutputNames[1] = m.Text("SpannungText(0)");
    gVoltageOutputNames[2] = m.Text("SpannungText(1)");
    if (index == 1) {
      // Shifted by one: relay name 0 goes to entry 1 and name 7 to entry 8; the input names
      // likewise fill entries 1 to 5.
      for (int i = 0; i < 8; ++i) gRelayNameTexts[static_cast<size_t>(i + 1)] = gRelayNames[static_cast<size_t>(i)];
      for (int i = 0; i < 5; ++i) gInputNameTexts[static_cast<size_t>(i + 1)] = gInputNames[static_cast<size_t>(i)];
      // No shift here, as both voltage arrays use entries 1 and 2.
      gFileSettings.labels.voltageOutputNames[1] = gVoltageOutputNames[1];
      gFileSettings.labels.voltageOutputNames[2] = gVoltageOutputNames[2];
      SaveAllSettings();
    }
    return true;
  }
};

}  // namespace

std::unique_ptr<ParamWindow> MakeAnzeigeWahl() { return std::make_unique<AnzeigeWahl>(); }
std::unique_ptr<ParamWindow> MakeEditRelaisDINNames() { return std::make_unique<EditRelaisDINNames>(); }

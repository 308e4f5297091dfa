// frmMachinePara ("Besonderes"): workpiece copies, the serial counter, the
// run options (test mode, automatic homing, homing between copies) and the
// machine type with its feed factor and the spindle kinds with their speed
// ranges, on four pages under a tab strip. The window edits a copy; every
// row of the type and spindle lists is taken over and stored.
#include <array>
#include <cmath>

#include "core/drawing_state.h"
#include "core/mode_state.h"
#include "core/text/number_format.h"
#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/params/param_windows.h"
#include "machine/params/params_state.h"
#include "machine/params/zarn_para.h"
#include "machine/settings_names.h"
#include "startup/settings/settings_files.h"

namespace {

// Controls of one array share a base name and differ in the bracketed index, so Ix("Frame1", 2)
// gives "Frame1(2)". Building, reading and writing a control must all use the same spelling.
std::string Ix(const char* name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; }

// The settings-file number form without its leading blank (".01", "7000").
std::string NumberText(double v) { return DecimalTextDouble(v); }
// The overload keeps a float from being widened first: 1.15f as a double is about 1.14999998,
// which is not what the user typed.
std::string NumberText(float v) { return DecimalTextSingle(v); }

// The factor: first comma to point, then cut down to whole hundredths on the
// decimal value (.125 gives .12, -.125 gives -.13, 1.15 stays 1.15).
float FactorOf(const std::string& text) {
  // A copy is changed, so the field's own text keeps the comma the user typed.
  std::string t = text;
  const size_t comma = t.find(',');
  if (comma != std::string::npos) t[comma] = '.';
  const double v = ValNumber(t);
  // v x 100 to four further decimals first, so that 1.15 x 100 is 115, not 114.999...
  const double hundredths = std::floor(std::nearbyint(v * 1e6) / 1e4);
  // With .999 the steps run 999000, 99.9, floor 99, and the result is .99: extra decimals are cut,
  // not rounded up.
  return static_cast<float>(hundredths / 100.0);
}
// A speed: the number read, halves to the even neighbour.
int32_t SpeedOf(const std::string& text) { return SaturateToInt32(RoundHalfEven(ValNumber(text))); }

// The effect of the homing options: 0 none, 1 before a run, 3 also between copies.
int EffectiveHoming(int bits) { return (bits & 1) == 0 ? 0 : (bits & 2) != 0 ? 3 : 1; }

// The working copy behind the window. Field edits reach the globals through the commit in
// Command1_Click alone, which is why closing with index 2 has nothing to undo.
struct Values {
  std::array<int16_t, 2> copies{};
  // Held in hundredths of the unit shown in the field: 1250 stands for 12.50.
  std::array<int32_t, 2> offsets{};
  double serialStart = 0, serialStep = 0;
  int16_t testMode = 0;
  // Bit 0 belongs to Check2 and bit 1 to Check3; higher bits are carried along unchanged.
  int16_t homing = 0;
  int16_t machineKind = 0, spindle = 0;
  // Indexed by the row of cboTyp; the speeds below are indexed by the row of cboSpindel.
  std::array<float, 4> factor{};
  std::array<int32_t, 4> rpmMin{}, rpmMax{};
};

class MachinePara final : public ParamWindow {
 public:
  MachinePara() : ParamWindow("frmMachinePara", "") {}

  // The order matters: v_ is filled first because the Show methods read it, and Build must create
  // the controls before any value can be set on them.
  void Load() override {
    v_.copies = gWorkpieceCopies;
    v_.offsets = gWorkpieceCopyOffset;
    v_.serialStart = gSettings.miscellaneous.serialStart;
    v_.serialStep = gSerialStep;
    v_.testMode = gTestMode;
    v_.homing = gAutoReferenceRun;
    v_.machineKind = gMachineKindIndex;
    v_.spindle = gSpindleIndex;
    v_.factor = gMachineKindFeedFactor;
    v_.rpmMin = gSpindleMinSpeed;
    v_.rpmMax = gSpindleMaxSpeed;
    Build();
    // Form_Activate.
    for (int i = 0; i < 2; ++i) {
      m.SetValue(Ix("silgEdit1", i), v_.copies[static_cast<size_t>(i)]);
      // Hundredths to the displayed unit, 1250 to 12.5; Command1_Click multiplies by 100 on the
      // way back.
      m.SetValue(Ix("sidbEdit1", i), v_.offsets[static_cast<size_t>(i)] / 100.0);
    }
    // A row outside the lists (only an edited file brings one) shows no row.
    m.Select("cboTyp", Row(v_.machineKind));
    m.Select("cboSpindel", Row(v_.spindle));
    // The text fields hold one row at a time, so they are filled from the arrays once both
    // selections stand.
    ShowTypeRow();
    ShowSpindleRow();
    m.SetValue("Check2", (v_.homing & 1) != 0 ? 1 : 0);
    m.SetEnabled("Check3", (v_.homing & 1) != 0);
    // The second bit is shown even while the first is off. A stored 2 therefore gives a ticked but
    // disabled box, and the tick survives an "OK".
    m.SetValue("Check3", (v_.homing & 2) != 0 ? 1 : 0);
    m.SetValue("Check1", v_.testMode == -1 ? 1 : 0);
    // The running counter is a label and cannot be edited here; the two fields below it hold start
    // and step.
    m.SetCaption("Label1(7)", NumberText(gSerialCounter));
    m.SetText("sitxEdit1(0)", NumberText(v_.serialStart));
    m.SetText("sitxEdit1(1)", NumberText(v_.serialStep));
    m.Select("TabStrip1", 0);
  }

  // Opening a list is the last moment at which the typed text still belongs to the selected row.
  // It is stored now, because choosing another row makes the change handler overwrite the fields.
  void DropDown(const std::string& name) override {
    if (name == "cboTyp") TakeTypeRow();
    if (name == "cboSpindel") TakeSpindleRow();
  }

  int SelectionLengthOnFocus(const std::string& name) const override {
    // The lengths equal the maxLength set in Build, so the selection covers whatever the field can
    // hold.
    if (name == "txtzarn") return 4;
    if (name == "txtmin" || name == "txtmax") return 6;
    return 0;
  }

  // Runs in stages: check the fields, collect into v_, commit to the globals, then for index 1
  // copy to the stored set. A refusal happens before the first assignment and so leaves no
  // half-taken state.
  bool Command1_Click(int index) override {
    if (index == 2) return true;
    for (int i = 0; i < 2; ++i) {
      const std::string copies = Ix("silgEdit1", i), offset = Ix("sidbEdit1", i);
      if (m.Value(copies) < 0 || m.Value(copies) > 999) return Refuse(copies);
      if (std::fabs(m.Value(offset)) > 999.99) return Refuse(offset);
    }
    // Starts from v_ so that the factors and speeds of rows edited earlier are kept.
    Values v = v_;
    for (int i = 0; i < 2; ++i) {
      v.copies[static_cast<size_t>(i)] = static_cast<int16_t>(m.Value(Ix("silgEdit1", i)));
      // Rounding is needed because a decimal such as 12.34 has no exact binary form and its
      // product with 100 may land just beside 1234; a plain cast could lose one hundredth.
      v.offsets[static_cast<size_t>(i)] = SaturateToInt32(RoundHalfEven(m.Value(Ix("sidbEdit1", i)) * 100));
    }
    v.testMode = m.Checked("Check1") ? -1 : 0;
    // The old bits are read before the commit overwrites the global; the comparison further down
    // needs them.
    const int oldBits = gAutoReferenceRun & 3;
    // Clears the two bits this window owns and keeps the rest: 5 with both boxes ticked becomes 4,
    // then 5, then 7.
    int newBits = gAutoReferenceRun & ~3;
    if (m.Checked("Check2")) newBits |= 1;
    if (m.Checked("Check3")) newBits |= 2;
    v.homing = static_cast<int16_t>(newBits);
    // Without a selection the index from Load stays, so a value outside the list is not replaced
    // merely by pressing "OK".
    if (m.Selection("cboTyp") >= 0) v.machineKind = static_cast<int16_t>(m.Selection("cboTyp"));
    if (m.Selection("cboSpindel") >= 0) v.spindle = static_cast<int16_t>(m.Selection("cboSpindel"));
    v_ = v;
    // The visible rows are taken after v_ = v. Taken between the copy and that assignment, they
    // would be overwritten by the older arrays in v.
    TakeSpindleRow();
    TakeTypeRow();
    const double start = TypedNumber(m.Text("sitxEdit1(0)"));
    // Must be decided here, since the commit below replaces the value it is compared with.
    const bool startChanged = start != gSettings.miscellaneous.serialStart;
    v_.serialStart = start;
    v_.serialStep = TypedNumber(m.Text("sitxEdit1(1)"));

    // Commit.
    gWorkpieceCopies = v_.copies;
    gWorkpieceCopyOffset = v_.offsets;
    gTestMode = v_.testMode;
    gAutoReferenceRun = v_.homing;
    gMachineKindIndex = v_.machineKind;
    gSpindleIndex = v_.spindle;
    gMachineKindFeedFactor = v_.factor;
    gSpindleMinSpeed = v_.rpmMin;
    gSpindleMaxSpeed = v_.rpmMax;
    gSettings.miscellaneous.serialStart = v_.serialStart;
    gSerialStep = v_.serialStep;
    // The counter starts again only when its start value was changed, so a
    // running number is not lost by an "OK" for something else.
    if (startChanged) gSerialCounter = v_.serialStart;
    // Effects are compared, not raw bits: going from 0 to 2 changes the stored bits but both mean
    // no homing, so the program stays valid.
    const int oldHoming = EffectiveHoming(oldBits), newHoming = EffectiveHoming(newBits & 3);
    // In mode 1 a change to or from homing between copies outdates the program: 1 to 3 does. A
    // change between 0 and 1 does so only with gLatheMode set.
    if (ZarnParaHosts().MainWindowMode() == 1 && oldHoming != newHoming &&
        (oldHoming == 3 || newHoming == 3 || gLatheMode != 0))
      gProgramOutdated = -1;
    // The stored set receives the values just committed and must be filled before SaveAllSettings
    // runs. Test mode and the running counter are not copied here.
    if (index == 1) {
      gFileSettings.coordinates.autoReferenceRun = gAutoReferenceRun;
      gFileSettings.miscellaneous.serialStart = v_.serialStart;
      gFileSettings.serialStep = v_.serialStep;
      gFileSettings.miscellaneous.workpieceCopies = v_.copies;
      gFileSettings.miscellaneous.workpieceCopyOffset = v_.offsets;
      gFileSettings.coordinates.machineKindIndex = v_.machineKind;
      gFileSettings.coordinates.spindleIndex = v_.spindle;
      gFileSettings.coordinates.machineKindFeedFactor = v_.factor;
      gFileSettings.coordinates.spindleMinSpeed = v_.rpmMin;
      gFileSettings.coordinates.spindleMaxSpeed = v_.rpmMax;
      SaveAllSettings();
    }
    return true;
  }

 private:
  // Maps a stored index to a list row: 0 to 3 pass, while 7 or -2 gives -1, meaning no selection.
  static int Row(int16_t v) { return v >= 0 && v <= 3 ? v : -1; }

  // Writes the shown factor into v_ for the selected row. Without a row nothing is stored, because
  // a negative index must not reach the array.
  void TakeTypeRow() {
    const int row = m.Selection("cboTyp");
    if (row >= 0) v_.factor[static_cast<size_t>(row)] = FactorOf(m.Text("txtzarn"));
  }
  void TakeSpindleRow() {
    const int row = m.Selection("cboSpindel");
    if (row < 0) return;
    v_.rpmMax[static_cast<size_t>(row)] = SpeedOf(m.Text("txtmax"));
    v_.rpmMin[static_cast<size_t>(row)] = SpeedOf(m.Text("txtmin"));
  }
  // The counterpart of TakeTypeRow; with no row selected the field is emptied, not left with
  // another row's number.
  void ShowTypeRow() {
    const int row = m.Selection("cboTyp");
    m.SetText("txtzarn", row >= 0 ? NumberText(v_.factor[static_cast<size_t>(row)]) : std::string());
  }
  void ShowSpindleRow() {
    const int row = m.Selection("cboSpindel");
    m.SetText("txtmax", row >= 0 ? std::to_string(v_.rpmMax[static_cast<size_t>(row)]) : std::string());
    m.SetText("txtmin", row >= 0 ? std::to_string(v_.rpmMin[static_cast<size_t>(row)]) : std::string());
  }

  // Creates the model in parent-before-child order and registers the change handlers last, when
  // the lists they react to already have their items.
  void Build() {
    m.caption = LoadResText(texts::kSpecial);
    Add("TabStrip1", ZarnControlKind::List, "");
    m.SetItems("TabStrip1", {LoadResText(texts::kWorkpieceCopies), LoadResText(texts::kCounter),
                             LoadResText(texts::kOptions), LoadResText(texts::kMachineDetails)});
    for (int i = 0; i < 4; ++i) Add(Ix("Frame1", i), ZarnControlKind::Frame, "");
    const std::string f0 = Ix("Frame1", 0), f1 = Ix("Frame1", 1), f2 = Ix("Frame1", 2), f3 = Ix("Frame1", 3);
    for (int i = 0; i < 2; ++i) {
      // Each pass uses two captions, 2i and 2i + 1, which gives Label1(0) to Label1(3). The
      // counter page continues the same array from 4.
      Add(Ix("Label1", 2 * i), ZarnControlKind::Label, f0, i == 0 ? 3092 : 3094);
      // The same limits are tested again in Command1_Click; change both places together.
      AddEdit(Ix("silgEdit1", i), f0, 0, 999, 0);
      Add(Ix("Label1", 2 * i + 1), ZarnControlKind::Label, f0, i == 0 ? 3093 : 3095);
      AddEdit(Ix("sidbEdit1", i), f0, -999.99, 999.99, 2);
      Add(Ix("Label2", i), ZarnControlKind::Label, f0, 4328);
    }
    Add("Label1(4)", ZarnControlKind::Label, f1, 3096);
    Add("Label1(7)", ZarnControlKind::Label, f1);
    Add("Label1(5)", ZarnControlKind::Label, f1, 3097);
    Add("sitxEdit1(0)", ZarnControlKind::Text, f1).maxLength = 15;
    Add("Label1(6)", ZarnControlKind::Label, f1, 3098);
    Add("sitxEdit1(1)", ZarnControlKind::Text, f1).maxLength = 15;
    Add("Check1", ZarnControlKind::Check, f2, 3114);
    Add("Check2", ZarnControlKind::Check, f2, 3115);
    Add("Check3", ZarnControlKind::Check, f2, 4641);
    Add("Frame2(0)", ZarnControlKind::Frame, f3, 3670);
    Add("Label3(0)", ZarnControlKind::Label, "Frame2(0)", 3103);
    Add("cboTyp", ZarnControlKind::List, "Frame2(0)");
    Add("Label3(1)", ZarnControlKind::Label, "Frame2(0)", 3099);
    Add("txtzarn", ZarnControlKind::Text, "Frame2(0)").maxLength = 4;
    Add("Frame2(1)", ZarnControlKind::Frame, f3, 3100);
    Add("Label3(2)", ZarnControlKind::Label, "Frame2(1)", 3100);
    Add("cboSpindel", ZarnControlKind::List, "Frame2(1)");
    Add("Label3(3)", ZarnControlKind::Label, "Frame2(1)", 3101);
    Add("txtmin", ZarnControlKind::Text, "Frame2(1)").maxLength = 6;
    Add("Label4(0)", ZarnControlKind::Label, "Frame2(1)", 3104);
    Add("Label3(4)", ZarnControlKind::Label, "Frame2(1)", 3102);
    Add("txtmax", ZarnControlKind::Text, "Frame2(1)").maxLength = 6;
    Add("Label4(1)", ZarnControlKind::Label, "Frame2(1)", 3104);
    AddClosingButtons();
    // The position in this list is the stored machine kind and the index of its factor. Reordering
    // the entries would give existing settings another meaning.
    m.SetItems("cboTyp", {LoadResText(texts::kMachineTypeStandard), LoadResText(texts::kMachineTypeSolid),
                          LoadResText(texts::kMachineTypePortal), LoadResText(texts::kMachineTypeSpecial)});
    // The same holds here: the position is the stored spindle index and selects the speed pair.
    m.SetItems("cboSpindel", {LoadResText(texts::kMetabo), LoadResText(texts::kHighFrequency),
                              LoadResText(texts::kSpindleThreePhase), LoadResText(texts::kSpindleOther)});
    // The handlers capture this and are kept in m, a member of the same object, so the window must
    // stay at its address once built.
    m.OnChange("TabStrip1", [this](int32_t k) {
      for (int i = 0; i < 4; ++i) m.SetVisible(Ix("Frame1", i), i == k);
    });
    m.OnChange("cboTyp", [this](int32_t) { ShowTypeRow(); });
    m.OnChange("cboSpindel", [this](int32_t) { ShowSpindleRow(); });
    // Only the enabled state follows Check2; the tick of Check3 is left as it was.
    m.OnChange("Check2", [this](int32_t v) { m.SetEnabled("Check3", v != 0); });
  }

  Values v_;
};

}  // namespace

std::unique_ptr<ParamWindow> MakeMachinePara() { return std::make_unique<MachinePara>(); }

// frmParameterCAchse and frmParameterServoCAchse: the stepper C axis and the
// high-power C axis, one design over the kind's working set. The opening
// (the in-use flag, list indexes out of range) and a format click write it
// at once; the other fields go in on OK.
#include <array>
#include <cmath>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/link/function_state.h"
#include "machine/params/param_windows.h"
#include "startup/settings/settings_files.h"
#include "startup/state.h"

namespace {

// motor : spindle teeth of the standard formats.
constexpr std::array<std::array<int16_t, 2>, 3> kStandardFormats{{{40, 18}, {60, 20}, {16, 32}}};
// Row for row the same order as kStandardFormats, because the list index is stored as ratioIndex
// and later picks the gear row: index 1 shows 60 : 20 and yields {60, 20}. A new format needs its
// row in both arrays, and the limits of 2 and 3 in Load and Command1_Click raised with them.
const char* const kFormatTexts[3] = {"40 : 18", "60 : 20", "16 : 32"};
// The controller keeps the steps per C-axis revolution in 16 bits.
constexpr double kMaxStepsPerCRevolution = 32767;

// What differs between the two windows; CAxisParams reads it instead of having a subclass for
// each. The servo flag also decides which working set, which gear entry and which extra ramp and
// type controls are used.
struct Kind {
  const char* form;
  bool servo;
  int32_t caption, checkCaption, teethHint;
  const char* infix;  // "" or "Servo" inside the control names
  const char* spindleLabel;
};
constexpr Kind kStepper{"frmParameterCAchse", false, 5282, 5120, 5283, "", "Label4"};
// The spindle label is Label6 here because the servo window already uses Label4 for the text
// beside the acceleration ramp list.
constexpr Kind kServo{"frmParameterServoCAchse", true, 5264, 5265, 5266, "Servo", "Label6"};

class CAxisParams final : public ParamWindow {
 public:
  explicit CAxisParams(const Kind& kind) : ParamWindow(kind.form, ""), k_(kind) {}

  // Builds the controls first, then fills them from the working set. c and w are references, so
  // the corrections made on the way go straight into gSettings and remain even when the window is
  // cancelled.
  void Load() override {
    MachiningUnitsSettings& w = gSettings.machiningUnits;
    CAxisSettings& c = Working();
    Build();
    m.SetValue(N("silgEdit", "CAchseSchritte"), c.stepsPerRevolution);
    std::vector<std::string> formats(kFormatTexts, kFormatTexts + 3);
    m.SetItems(N("cmb", "CAchseUebersetz"), formats);
    // An index past the three formats falls back to the first one, so the list has an entry to
    // select.
    if (c.ratioIndex > 2) c.ratioIndex = 0;
    m.Select(N("cmb", "CAchseUebersetz"), c.ratioIndex);
    if (k_.servo) {
      std::vector<std::string> levels;
      // The lists show 1 to 9 but the settings hold the list index 0 to 8: a stored 0 appears as
      // 1, a stored 8 as 9. That is why the check below compares with 8.
      for (int i = 1; i <= 9; ++i) levels.push_back(std::to_string(i));
      m.SetItems("cmbServoRampe", levels);
      m.SetItems("cmbServoRampeNothalt", levels);
      if (w.highPowerCAxisRamp > 8) w.highPowerCAxisRamp = 0;
      if (w.highPowerCAxisStopRamp > 8) w.highPowerCAxisStopRamp = 0;
      m.Select("cmbServoRampe", w.highPowerCAxisRamp);
      m.Select("cmbServoRampeNothalt", w.highPowerCAxisStopRamp);
    }
    // A mode outside 0..3 leaves the group without a selection instead of picking an option the
    // settings do not hold.
    m.Select(N("opt", "CAchseMode"), c.mode >= 0 && c.mode <= 3 ? c.mode : -1);
    // Option 0 is the standard format and option 1 the special one, the reverse of the stored
    // flag. The encoder and servo type groups below are turned round in the same way, and
    // Command1_Click turns all three back.
    m.Select("Option1", c.standardFormat == 1 ? 0 : 1);
    // The in-use flag follows the window's kind from its opening on.
    gZarnCAxisEnabled = c.activated != 0 ? -1 : 0;
    m.SetValue(N("ssck", "CAchseAktiviert"), c.activated != 0 ? -1 : 0);
    EnableCAchse(c.activated != 0);
    m.Select("optEncoder", c.encoderActive == 1 ? 0 : 1);
    m.SetValue(N("silg", "CAchseMotor"), c.motorTeeth);
    m.SetValue(N("silg", "CAchseSpindel"), c.spindleTeeth);
    if (k_.servo) m.Select("optTyp", w.highPowerCAxisType == 1 ? 0 : 1);
    ApplyReadOnly();
  }

  // They close over the parameter dialog, not over the main window.
  bool RepaintsDrawFrameOnClose() const override { return false; }

  // Index 2 ends without reading the fields, though a format click already made stays in the
  // working set. The other indexes take the fields over, and index 1 also saves them to the
  // settings file. In a read-only window they all just close.
  bool Command1_Click(int index) override {
    if (index == 2 || ReadOnly()) return true;
    // A copy, not a reference: the gear check below can still refuse, and the working set must
    // then be unchanged.
    CAxisSettings c = Working();
    c.motorTeeth = static_cast<int16_t>(m.Value(N("silg", "CAchseMotor")));
    c.spindleTeeth = static_cast<int16_t>(m.Value(N("silg", "CAchseSpindel")));
    c.ratioIndex = static_cast<int16_t>(m.Selection(N("cmb", "CAchseUebersetz")));
    c.stepsPerRevolution = static_cast<int32_t>(m.Value(N("silgEdit", "CAchseSchritte")));
    c.activated = m.Checked(N("ssck", "CAchseAktiviert")) ? -1 : 0;
    c.mode = static_cast<int16_t>(m.Selection(N("opt", "CAchseMode")));
    // The gear in effect, motor teeth first, then spindle teeth. It starts from the current one,
    // which stays when the standard format is chosen but the list has no valid selection.
    std::array<int16_t, 2> gear = gZarnCAxisGear[k_.servo ? 1 : 0];
    if (m.Selection("Option1") == 0) {
      c.standardFormat = 1;
      if (c.ratioIndex >= 0 && c.ratioIndex <= 2) gear = kStandardFormats[static_cast<size_t>(c.ratioIndex)];
    } else {
      // The special format takes the gear from the two teeth fields. They are stored with the
      // standard format too, but do not affect its gear.
      c.standardFormat = 0;
      gear = {c.motorTeeth, c.spindleTeeth};
    }
    c.encoderActive = m.Selection("optEncoder") == 0 ? 1 : 0;
    // The fields keep to their own limits. The steps per C-axis revolution
    // are kept in 16 bits by the link and the controller: a larger quotient
    // would turn the axis by a wrong angle, so it is refused.
    if (gear[0] < 1 || std::nearbyint(static_cast<double>(gear[1]) * c.stepsPerRevolution / gear[0]) >
                           kMaxStepsPerCRevolution)
      return Refuse(N("silgEdit", "CAchseSchritte"));

    MachiningUnitsSettings& w = gSettings.machiningUnits;
    // From here on nothing can refuse, so the settings, the gear and the in-use flag change
    // together and keep describing the same axis.
    Working() = c;
    // Entry 0 is the gear of the stepper axis, entry 1 that of the high-power axis; opening one
    // window leaves the other's gear alone.
    gZarnCAxisGear[k_.servo ? 1 : 0] = gear;
    gZarnCAxisEnabled = c.activated;
    if (k_.servo) {
      w.highPowerCAxisRamp = static_cast<int16_t>(m.Selection("cmbServoRampe"));
      w.highPowerCAxisStopRamp = static_cast<int16_t>(m.Selection("cmbServoRampeNothalt"));
      w.highPowerCAxisType = m.Selection("optTyp") == 0 ? 1 : 0;
    }
    // Only these C-axis values are copied into the file settings, so other working values that
    // differ from the file are not carried over with them. The gear itself is not copied: the
    // format flag, the list index and the teeth it was chosen from are.
    if (index == 1) {
      MachiningUnitsSettings& s = gFileSettings.machiningUnits;
      (k_.servo ? s.highPowerCAxis : s.cAxis) = c;
      if (k_.servo) {
        s.highPowerCAxisRamp = w.highPowerCAxisRamp;
        s.highPowerCAxisStopRamp = w.highPowerCAxisStopRamp;
        s.highPowerCAxisType = w.highPowerCAxisType;
      }
      SaveAllSettings();
    }
    return true;
  }

 private:
  // A control name with the kind's infix: N("ssck", "CAchseAktiviert").
  std::string N(const char* prefix, const char* rest) const { return std::string(prefix) + k_.infix + rest; }

  // Adds each frame before the controls that name it as their parent. The change handlers are
  // registered at the end, when the controls they enable and disable exist.
  void Build() {
    m.caption = LoadResText(k_.caption);
    const std::string options = N("fraOptions", "CAchse"), params = N("fraParameter", "CAchse");
    Add(options, ZarnControlKind::Frame, "", texts::kOperatingMode);
    Add(N("ssck", "CAchseAktiviert"), ZarnControlKind::Check3D, options, k_.checkCaption);
    Add(N("lbl", "CAchseEinsatz"), ZarnControlKind::Label, options, 5121);
    AddOptions(N("opt", "CAchseMode"), options, {5122, 5123, 5125, 5127});
    Add(params, ZarnControlKind::Frame, "", 5119);
    Add("Frame2", ZarnControlKind::Frame, params, 4266);
    AddOptions("Option1", "Frame2", {4267, 4269});
    Add("Frame3", ZarnControlKind::Frame, params, 4267);
    Add(N("lbl", "CAchseUebersetz"), ZarnControlKind::Label, "Frame3", 5054);
    Add(N("cmb", "CAchseUebersetz"), ZarnControlKind::List, "Frame3");
    Add("Frame4", ZarnControlKind::Frame, params, 4269);
    Add("Label3", ZarnControlKind::Label, "Frame4", k_.teethHint);
    Add("Label1", ZarnControlKind::Label, "Frame4", 5267);
    AddEdit(N("silg", "CAchseMotor"), "Frame4", 1, 99, 0);
    Add(k_.spindleLabel, ZarnControlKind::Label, "Frame4", 5268);
    AddEdit(N("silg", "CAchseSpindel"), "Frame4", 1, 99, 0);
    Add(N("lbl", "CAchseSchritte"), ZarnControlKind::Label, params, 5055);
    // The field allows more than 16 bits because the limit applies after gearing. With 60 : 20,
    // 90000 steps become 90000 * 20 / 60 = 30000 and pass; with 16 : 32, 20000 steps become 40000
    // and are refused on OK.
    AddEdit(N("silgEdit", "CAchseSchritte"), params, 1, 99999, 0);
    const std::string encoder = N("fraEncoder", "CAchse");
    Add(encoder, ZarnControlKind::Frame, params, 5273);
    AddOptions("optEncoder", encoder, {5269, 5270});
    Add("lblEncoderAktiv", ZarnControlKind::Label, encoder, 5271);
    Add("lblEncoderInaktiv", ZarnControlKind::Label, encoder, 5272);
    if (k_.servo) {
      const auto lf = std::string("\n");
      AddCaption("Label4", ZarnControlKind::Label, params,
                 LoadResText(texts::kRampAccelerate) + lf + LoadResText(texts::kRampAndBrake) + lf + lf +
                     LoadResText(texts::kRampLoad) + lf + LoadResText(texts::kRampMass) + lf);
      Add("cmbServoRampe", ZarnControlKind::List, params);
      AddCaption("Label5", ZarnControlKind::Label, params,
                 LoadResText(texts::kRampEmergencyStop) + lf + lf + LoadResText(texts::kRampLoad) + lf +
                     LoadResText(texts::kRampMass) + lf + LoadResText(texts::kRampSafety) + lf);
      Add("cmbServoRampeNothalt", ZarnControlKind::List, params);
      Add("frmTypServo", ZarnControlKind::Frame, params, texts::kType);
      AddOptions("optTyp", "frmTypServo", {5274, 5275});
    }
    AddClosingButtons();
    // A checked box has the value -1, not 1, hence the comparison.
    m.OnChange(N("ssck", "CAchseAktiviert"), [this](int32_t v) { EnableCAchse(v == -1); });
    // The format is written at once because EnableCAchse reads it back from the working set:
    // switching the axis off and on again then returns to the format last clicked.
    m.OnChange("Option1", [this](int32_t i) {
      Working().standardFormat = i == 0 ? 1 : 0;
      EnableCAchseStandart(i == 0);
      EnableCAchseSonderformat(i != 0);
    });
  }

  void EnableCAchseStandart(bool on) {
    for (const std::string& n : {std::string("Frame3"), N("lbl", "CAchseUebersetz"), N("cmb", "CAchseUebersetz")})
      m.SetEnabled(n, on);
  }
  void EnableCAchseSonderformat(bool on) {
    for (const std::string& n : {std::string("Frame4"), std::string("Label3"), std::string("Label1"),
                                 std::string(k_.spindleLabel), N("silg", "CAchseMotor"), N("silg", "CAchseSpindel")})
      m.SetEnabled(n, on);
  }

  // Switches the whole window with the in-use box. The outer frame and the box itself stay
  // enabled, otherwise an axis once switched off could not be switched on again here.
  void EnableCAchse(bool on) {
    m.SetEnabled(N("fraOptions", "CAchse"), true);
    m.SetEnabled(N("ssck", "CAchseAktiviert"), true);
    m.SetEnabled(N("lbl", "CAchseEinsatz"), on);
    EnableGroup(N("opt", "CAchseMode"), on);
    m.SetEnabled(N("fraParameter", "CAchse"), on);
    m.SetEnabled("Frame2", on);
    EnableGroup("Option1", on);
    for (const std::string& n : {N("lbl", "CAchseSchritte"), N("silgEdit", "CAchseSchritte"), N("fraEncoder", "CAchse"),
                                 std::string("lblEncoderAktiv"), std::string("lblEncoderInaktiv")})
      m.SetEnabled(n, on);
    EnableGroup("optEncoder", on);
    if (k_.servo) {
      for (const char* n : {"Label4", "cmbServoRampe", "Label5", "cmbServoRampeNothalt", "frmTypServo"})
        m.SetEnabled(n, on);
      EnableGroup("optTyp", on);
    }
    // With the axis off both format frames are disabled, whichever format is chosen. With it on,
    // exactly one of them is enabled below.
    if (!on) {
      EnableCAchseStandart(false);
      EnableCAchseSonderformat(false);
      return;
    }
    const bool standard = Working().standardFormat == 1;
    m.Select("Option1", standard ? 0 : 1);
    EnableCAchseStandart(standard);
    EnableCAchseSonderformat(!standard);
  }

  // Returns a reference into gSettings, so callers can assign through it although the method is
  // const. The file settings are reached only in Command1_Click.
  CAxisSettings& Working() const {
    MachiningUnitsSettings& w = gSettings.machiningUnits;
    return k_.servo ? w.highPowerCAxis : w.cAxis;
  }

  // Only a reference is kept: the Kind passed in must outlive the window, as the two constants
  // above do.
  const Kind& k_;
};

}  // namespace

std::unique_ptr<ParamWindow> MakeParameterCAchse() { return std::make_unique<CAxisParams>(kStepper); }
std::unique_ptr<ParamWindow> MakeParameterServoCAchse() { return std::make_unique<CAxisParams>(kServo); }

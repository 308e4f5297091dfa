// frmParamSchnellfreqSpindel, frmParamDrehstromspindel and frmParamOsada:
// the speed-voltage line of a spindle converter and the divider k between
// the controller's output U1k and the converter, with a test area that turns
// an rpm, a converter voltage, U1k, U1 or a divider into the other values.
// The output chain: U1 0..25 (the value of "M25 U"), U1k = U1 * CV / 25 with
// CV the control voltage, converter input = U1k / k. The window edits the
// working line and divider: leaving the rpm fields or the maximum voltage,
// an Enter in the test area (the divider) and "Standardwerte" take effect at
// once and stay after "Abbrechen"; OK takes every field.
#include <cmath>

#include "core/text/number_format.h"
#include "core/services/ui_services.h"
#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/params/param_windows.h"
#include "machine/params/spindle_line.h"
#include "machine/settings_names.h"
#include "startup/settings/settings_files.h"

namespace {

// What distinguishes the three windows; everything else is shared by SpindleParams.
struct Kind {
  const char* form;
  int32_t caption;
  // A pointer to member names the curve without naming the set, so the same entry reaches it in
  // gSettings and in gFileSettings.
  SpindleCurve MachiningUnitsSettings::*curve;
  SpindleCurve standard;
  double testRpm;  // the test rpm field before the load fills it
};
const Kind kHighFrequency{"frmParamSchnellfreqSpindel", 5349, &MachiningUnitsSettings::highFrequencySpindle,
                          {10000, 1.0f, 50000, 5.0f}, 50000};
const Kind kThreePhase{"frmParamDrehstromspindel", 5350, &MachiningUnitsSettings::threePhaseSpindle,
                       {3000, 0.0f, 11500, 5.0f}, 11500};
const Kind kOsada{"frmParamOsada", 5348, &MachiningUnitsSettings::osadaSpindle, {1000, 0.5f, 40000, 5.0f}, 40000};
// One divider serves all three converters, which is why it stands outside Kind.
constexpr float kStandardDivider = 2.0f;

const char* const kRpmMin = "sidbSpindelRPMMin";
const char* const kRpmMax = "sidbSpindelRPMMax";
const char* const kVoltMin = "sidbSpannungUmrichterMin";
const char* const kVoltMax = "sidbSpannungUmrichterMax";
const char* const kTestRpm = "sidbSpindelRPM";
const char* const kTestVolt = "sidbSpannungUmrichter";
const char* const kTestU1k = "sidbSpannungU1k";
const char* const kTestU1 = "sidbSpannungU1";
const char* const kDivider = "sidbHardwareteiler";

int32_t Rpm(double v) { return SaturateToInt32(RoundHalfEven(v)); }
std::string F2(double v) { return FormatFixed2(static_cast<float>(v)); }

// Unlike Refuse this leaves focus and selectText alone; it is for inputs that are corrected and
// then accepted.
void Message(int32_t text) { ShowMessageBox(LoadResText(text), 48, FormatResText1(texts::kErrorTitle, kProductName)); }

// Works directly on the global line and divider, without a copy. Handlers that run one after
// another therefore see each other's changes at once.
class SpindleParams final : public ParamWindow {
 public:
  explicit SpindleParams(const Kind& kind) : ParamWindow(kind.form, ""), k_(kind) {}

  // Control voltage first, since Build writes it into captions; then the parameter fields, and the
  // test area last, because it is computed from the line and the divider.
  void Load() override {
    const SpindleCurve& s = Line();
    cv_ = gSpindleMaxControlVoltage;
    Build();
    m.SetValue(kRpmMin, s.minRpm);
    m.SetValue(kRpmMax, s.maxRpm);
    m.SetValue(kVoltMin, s.minVolt);
    m.SetValue(kVoltMax, s.maxVolt);
    m.SetValue(kDivider, gSpindleHardwareDivider);
    // The test shows the maximum rpm, or the most the output reaches.
    if (!Usable()) return ApplyReadOnly();
    const float k = gSpindleHardwareDivider;
    // The maximum rpm lies on the line's upper point, so this is the maximum voltage again, apart
    // from rounding.
    const float v = SpindleVoltageFromRpm(s.maxRpm, s);
    const float u1k = k * v;
    // With a control voltage of 10 and a maximum of 5 V, divider 2 needs U1k = 10 and U1 = 25,
    // which still fits. Divider 4 would need 20 and 50, so the test starts at 10 / 4 = 2.5 V
    // instead.
    if (U1Of(u1k) > 25) {
      const float top = cv_ / k;
      m.SetValue(kTestU1k, cv_);
      m.SetValue(kTestVolt, top);
      m.SetValue(kTestRpm, SpindleRpmFromVoltage(top, s));
      m.SetValue(kTestU1, 25);
    } else {
      m.SetValue(kTestU1k, u1k);
      m.SetValue(kTestVolt, v);
      m.SetValue(kTestU1, U1Of(u1k));
    }
    // Comes last because it acts on controls that exist by now; a restriction set before Load
    // takes effect here.
    ApplyReadOnly();
  }

  void Enter(const std::string& name) override {
    // An accepted Enter selects the whole text of its field.
    selectText = name;
    if (name == kTestRpm) EnterRpm();
    else if (name == kTestVolt) EnterConverterVoltage();
    else if (name == kTestU1k) EnterU1k();
    else if (name == kTestU1) EnterU1();
    else if (name == kDivider) EnterDivider();
  }

  void LostFocus(const std::string& name) override {
    SpindleCurve& s = Line();
    if (name == kVoltMax) {
      // Compared in single precision, the type of both the line and the control voltage.
      const float v = static_cast<float>(m.Value(kVoltMax));
      // The test stands before the assignment, so a refused voltage leaves the working line as it
      // was.
      if (v > cv_) {
        Refuse(kVoltMax);
        return;
      }
      s.maxVolt = v;
      // The test area's caption quotes this limit and has to follow it.
      CaptionLabel7();
    } else if (name == kRpmMax || name == kRpmMin) {
      (name == kRpmMax ? s.maxRpm : s.minRpm) = Rpm(m.Value(name));
      CaptionLabel6();
    }
  }

  void Click(const std::string& name) override {
    if (name != "Command2") return;
    SpindleCurve& s = Line();
    // s refers to the working curve, so this replaces the curve itself; the field values below are
    // then read from it.
    s = k_.standard;
    gSpindleHardwareDivider = kStandardDivider;
    m.SetValue(kRpmMin, s.minRpm);
    m.SetValue(kVoltMin, s.minVolt);
    m.SetValue(kRpmMax, s.maxRpm);
    m.SetValue(kVoltMax, s.maxVolt);
    m.SetValue(kDivider, kStandardDivider);
    m.SetValue(kTestRpm, s.maxRpm);
    m.SetValue(kTestU1, 25);
    m.SetValue(kTestU1k, cv_);
    m.SetValue(kTestVolt, 5.0);
    // Both captions read the line and must therefore be rebuilt after it was replaced.
    CaptionLabel6();
    CaptionLabel7();
  }

  // They close over the parameter dialog, not over the main window.
  bool RepaintsDrawFrameOnClose() const override { return false; }

  // The fields are taken as typed: whoever computes with the line (the
  // test here, the spindle checks, the analogue output) copes with one
  // without a slope or divider.
  bool Command1_Click(int index) override {
    // The fields are not read in the restricted view, whichever button closed the window.
    if (index == 2 || ReadOnly()) return true;
    SpindleCurve& s = Line();
    s.minRpm = Rpm(m.Value(kRpmMin));
    s.minVolt = static_cast<float>(m.Value(kVoltMin));
    s.maxRpm = Rpm(m.Value(kRpmMax));
    s.maxVolt = static_cast<float>(m.Value(kVoltMax));
    gSpindleHardwareDivider = static_cast<float>(m.Value(kDivider));
    if (index == 1) {
      // The whole curve goes into the same member of the stored set, and the divider follows
      // before the files are written.
      gFileSettings.machiningUnits.*k_.curve = s;
      gFileSettings.machiningUnits.spindleHardwareDivider = gSpindleHardwareDivider;
      SaveAllSettings();
    }
    return true;
  }

 private:
  // Returns a writable reference to the working curve even from const methods, because the curve
  // is not part of this object.
  SpindleCurve& Line() const { return gSettings.machiningUnits.*k_.curve; }
  // U1k as a share of the control voltage on the scale to 25: 8 of 10 gives 20. It divides by cv_,
  // so callers establish Usable first.
  float U1Of(float u1k) const { return u1k * 25.0f / cv_; }
  // The test computes only on a line with a slope, a divider and a control voltage.
  bool Usable() const { return SpindleLineUsable(Line()) && gSpindleHardwareDivider > 0 && cv_ > 0; }
  // Every handled Enter takes the divider field first; a divider or line the
  // test cannot compute with is refused.
  bool TakeDivider(const std::string& field) {
    const float k = static_cast<float>(m.Value(kDivider));
    // The negated comparison also catches a NaN, for which k <= 0 would be false.
    if (!(k > 0) || !std::isfinite(k)) return Refuse(field);
    // Has to be stored before the next test, because Usable reads the global divider and not k.
    gSpindleHardwareDivider = k;
    if (!Usable()) return Refuse(field);
    return true;
  }

  void EnterRpm() {
    const int32_t n = Rpm(m.Value(kTestRpm));
    // The range is checked before the divider is taken, so a refused rpm leaves the divider
    // unchanged. Both limits themselves are allowed.
    if (n < Line().minRpm || n > Line().maxRpm) return (void)Refuse(kTestRpm);
    if (!TakeDivider(kTestRpm)) return;
    float v = SpindleVoltageFromRpm(n, Line());
    float u1k = gSpindleHardwareDivider * v;
    if (U1Of(u1k) > 25) {
      Message(texts::kRpmUnreachable);
      // The voltage at full output replaces the wanted one. With control voltage 10, divider 4 and
      // the line of kOsada, 40000 rpm would need U1 = 50; v becomes 2.5, the rpm field about
      // 18333.33 and U1 25.
      v = cv_ / gSpindleHardwareDivider;
      u1k = gSpindleHardwareDivider * v;
      m.SetValue(kTestRpm, SpindleRpmFromVoltage(v, Line()));
      m.focus = kTestRpm;
    }
    ShowTest(u1k, v);
  }

  // Two limits apply in turn: the converter's maximum refuses the input, while the output's reach
  // lowers it with a message.
  void EnterConverterVoltage() {
    float v = static_cast<float>(m.Value(kTestVolt));
    if (v > Line().maxVolt) return (void)Refuse(kTestVolt);
    if (!TakeDivider(kTestVolt)) return;
    // The divider at which full output gives exactly the converter's maximum, for example 10 / 5 =
    // 2.
    const float q = cv_ / Line().maxVolt;
    float u1k = 0;
    // With the matching divider the check above already keeps v within the output's reach, so no
    // second limit is needed.
    if (gSpindleHardwareDivider == q) {
      m.SetValue(kTestRpm, Rpm(SpindleRpmFromVoltage(v, Line())));
      u1k = q * v;
    } else {
      // With control voltage 10 and divider 4 the output reaches 2.5 V; an entry of 4 V is reduced
      // to that, and rpm and U1k are computed from the reduced value.
      if (v > cv_ / gSpindleHardwareDivider) {
        ShowMessageBox(LoadResText(texts::kConverterVoltageLine1) + "\n" + LoadResText(texts::kConverterVoltageLine2),
                       48, FormatResText1(texts::kErrorTitle, kProductName));
        v = cv_ / gSpindleHardwareDivider;
      }
      m.SetValue(kTestRpm, SpindleRpmFromVoltage(v, Line()));
      u1k = gSpindleHardwareDivider * v;
    }
    ShowTest(u1k, v);
  }

  // Follows the chain in both directions from the middle. With control voltage 10, divider 2 and
  // the line of kOsada, U1k = 8 gives 4 V, 31333 rpm and U1 = 20.
  void EnterU1k() {
    const float u1k = static_cast<float>(m.Value(kTestU1k));
    if (u1k > cv_) return (void)Refuse(kTestU1k);
    if (!TakeDivider(kTestU1k)) return;
    const float v = u1k / gSpindleHardwareDivider;
    m.SetValue(kTestRpm, Rpm(SpindleRpmFromVoltage(v, Line())));
    m.SetValue(kTestVolt, v);
    m.SetValue(kTestU1, U1Of(u1k));
  }

  void EnterU1() {
    const float u1 = static_cast<float>(m.Value(kTestU1));
    // 25 is full scale, so a larger entry has no meaning on the output and is refused, not
    // lowered.
    if (u1 > 25) return (void)Refuse(kTestU1);
    if (!TakeDivider(kTestU1)) return;
    const float q = cv_ / Line().maxVolt;
    // Here full scale meets the converter's maximum exactly, so an accepted U1 cannot exceed it.
    if (gSpindleHardwareDivider == q) {
      const float u1k = u1 * cv_ / 25.0f;
      const float v = u1k / q;
      m.SetValue(kTestRpm, Rpm(SpindleRpmFromVoltage(v, Line())));
      m.SetValue(kTestVolt, v);
      m.SetValue(kTestU1k, u1k);
    } else {
      // Goes from U1 to the converter in one step: with control voltage 10 and divider 1, U1 = 20
      // asks for 8 V.
      const float v = u1 * cv_ / (25.0f * gSpindleHardwareDivider);
      if (v > Line().maxVolt) {
        Message(texts::kVoltageTooHigh);
        // Lowers U1 to the value that gives the maximum voltage. In the example with a maximum of
        // 5 V this is 5 * 25 * 1 / 10 = 12.5, with U1k = 5 and the rpm at its maximum.
        m.SetValue(kTestU1, Line().maxVolt * 25.0f * gSpindleHardwareDivider / cv_);
        m.SetValue(kTestVolt, Line().maxVolt);
        m.SetValue(kTestU1k, Line().maxVolt * gSpindleHardwareDivider);
        m.SetValue(kTestRpm, Line().maxRpm);
      } else {
        m.SetValue(kTestU1k, v * gSpindleHardwareDivider);
        m.SetValue(kTestVolt, v);
        m.SetValue(kTestRpm, SpindleRpmFromVoltage(v, Line()));
      }
    }
  }

  // Keeps the rpm of the test and recomputes the voltages for the new divider; the rpm changes
  // only when full output no longer reaches it.
  void EnterDivider() {
    if (!TakeDivider(kDivider)) return;
    const int32_t n = Rpm(m.Value(kTestRpm));
    float v = SpindleVoltageFromRpm(n, Line());
    const float u1k = gSpindleHardwareDivider * v;
    if (U1Of(u1k) > 25) {
      Message(texts::kRpmUnreachable);
      // The highest converter voltage the new divider allows; U1k and U1 then stand at their full
      // values by definition.
      v = cv_ / gSpindleHardwareDivider;
      m.SetValue(kTestU1k, cv_);
      m.SetValue(kTestVolt, v);
      m.SetValue(kTestRpm, SpindleRpmFromVoltage(v, Line()));
      m.SetValue(kTestU1, 25);
    } else {
      m.SetValue(kTestU1k, u1k);
      m.SetValue(kTestVolt, v);
      m.SetValue(kTestU1, U1Of(u1k));
    }
  }

  // Writes the three voltages but not the rpm, which the callers set themselves because some round
  // it and some do not.
  void ShowTest(float u1k, float v) {
    m.SetValue(kTestU1k, u1k);
    m.SetValue(kTestVolt, v);
    m.SetValue(kTestU1, U1Of(u1k));
  }

  // Reads the working line, not the fields, so it must run after the line was changed.
  void CaptionLabel6() {
    m.SetCaption("Label6",
                 LoadResText(texts::kSpeed) + "\n ( " + F2(Line().minRpm) + " - " + F2(Line().maxRpm) + " ) :");
  }
  void CaptionLabel7() {
    m.SetCaption("Label7", LoadResText(texts::kVoltage) + "\n" + LoadResText(texts::kAtConverter) +
                               "\n ( <=  " + F2(Line().maxVolt) + " ) :");
  }

  // The numbers given to the test fields here are starting values. They stay visible when Load
  // finds a line or divider it cannot compute with and leaves early.
  void Build() {
    m.caption = LoadResText(k_.caption);
    Add("Frame1", ZarnControlKind::Frame, "", 5356);
    AddCaption("Label1", ZarnControlKind::Label, "Frame1", LoadResText(texts::kMinimumRpm) + " ( > 0) :");
    // The field names are the constants that Enter and LostFocus compare with, so a control and
    // its handler cannot drift apart in spelling.
    AddEdit(kRpmMin, "Frame1", 0, 999999, 2);
    Add("lblUnit(0)", ZarnControlKind::Label, "Frame1", 5052);
    AddCaption("Label2", ZarnControlKind::Label, "Frame1", LoadResText(texts::kMinimumConverterVoltage) + " ( > 0) : ");
    AddEdit(kVoltMin, "Frame1", 0, 99, 2);
    Add("lblUnitVolt(0)", ZarnControlKind::Label, "Frame1", 4835);
    Add("Label3", ZarnControlKind::Label, "Frame1", 5359);
    AddEdit(kRpmMax, "Frame1", 0, 999999, 2);
    Add("lblUnit(1)", ZarnControlKind::Label, "Frame1", 5052);
    // The control voltage is the upper limit LostFocus enforces, which is why cv_ has to be set
    // before Build.
    AddCaption("Label4", ZarnControlKind::Label, "Frame1",
               LoadResText(texts::kMaximumConverterVoltage) + " ( <=  " + F2(cv_) + " ) :");
    AddEdit(kVoltMax, "Frame1", 0, 99, 2);
    Add("lblUnitVolt(1)", ZarnControlKind::Label, "Frame1", 4835);
    Add("Label5", ZarnControlKind::Label, "Frame1", 5368);
    AddEdit(kDivider, "Frame1", 0, 999, 2).value = 2;
    Add("Label12", ZarnControlKind::Label, "Frame1", texts::kRatioToOne);

    Add("Frame2", ZarnControlKind::Frame, "", 5361);
    Add("Label6", ZarnControlKind::Label, "Frame2");
    AddEdit(kTestRpm, "Frame2", 0, 999999, 2).value = k_.testRpm;
    Add("lblUnit(2)", ZarnControlKind::Label, "Frame2", 5052);
    Add("Label7", ZarnControlKind::Label, "Frame2");
    AddEdit(kTestVolt, "Frame2", 0, 99, 2).value = 5;
    Add("lblUnitVolt(2)", ZarnControlKind::Label, "Frame2", 4835);
    AddCaption("Label8", ZarnControlKind::Label, "Frame2",
               LoadResText(texts::kOutputU1k) + "\n ( <=  " + F2(cv_) + " ) :");
    AddEdit(kTestU1k, "Frame2", 0, 99, 2).value = 10;
    Add("lblUnitVolt(3)", ZarnControlKind::Label, "Frame2", 4835);
    Add("Label9", ZarnControlKind::Label, "Frame2", 5364);
    Add("Label10", ZarnControlKind::Label, "Frame2", texts::kM25U);
    AddEdit(kTestU1, "Frame2", 0, 99, 2).value = 25;
    Add("Label11", ZarnControlKind::Label, "Frame2", 5372);
    Add("lblUnitVolt(4)", ZarnControlKind::Label, "Frame2", 4835);
    Add("Command2", ZarnControlKind::Button, "", 3082);
    AddClosingButtons();
    // Label6 and Label7 were added without text; their captions need the controls to exist and are
    // therefore set at the end.
    CaptionLabel6();
    CaptionLabel7();
  }

  // A reference, not a copy: the Kind must outlive the window, which the namespace constants
  // passed by the makers do.
  const Kind& k_;
  // The control voltage as Load found it; captions, limits and conversions share this one value
  // while the window is open.
  float cv_ = 10;
};

}  // namespace

// The makers differ only in the Kind they pass, so a change in SpindleParams affects all three
// windows.
std::unique_ptr<ParamWindow> MakeParamSchnellfreqSpindel() { return std::make_unique<SpindleParams>(kHighFrequency); }
std::unique_ptr<ParamWindow> MakeParamDrehstromspindel() { return std::make_unique<SpindleParams>(kThreePhase); }
std::unique_ptr<ParamWindow> MakeParamOsada() { return std::make_unique<SpindleParams>(kOsada); }

// frmAdvancedParams: the motor current of X, Y, Z, U and the parallel axis
// operation, in which drive addresses 1 and 3 go to two of X, Y, Z.
#include <array>

#include "core/mode_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/params/param_windows.h"
#include "machine/settings_names.h"
#include "startup/machine_defaults.h"
#include "startup/settings/settings_files.h"

namespace {

constexpr const char* kAxes = "XYZU";
const std::array<int32_t, 4> kAxisTexts{5102, 5103, 5104, 5105};

class AdvancedParams final : public ParamWindow {
 public:
  AdvancedParams() : ParamWindow("frmAdvancedParams", "fraSmotTyp") {}

  void Load() override {
    m.caption = LoadResText(texts::kZarnExtended);
    Add("fraSmotTyp", ZarnControlKind::Frame, "", 5162);
    for (int a = 0; a < 4; ++a) {
      const std::string axis(1, kAxes[a]);
      // On a lathe the X frame is labelled Z and the other way round.
      int32_t text = kAxisTexts[static_cast<size_t>(a)];
      if (gMachineIsLathe != 0 && a == 0) text = 5104;
      if (gMachineIsLathe != 0 && a == 2) text = 5102;
      Add("fraSmotTyp" + axis, ZarnControlKind::Frame, "fraSmotTyp", text);
      AddOptions("optSmotTyp" + axis, "fraSmotTyp" + axis, {5165, 5163, 5164});
    }
    Add("fraParallelAchsen", ZarnControlKind::Frame, "fraSmotTyp", 5166);
    AddOptions("optParallel", "fraParallelAchsen", {5167, 5168});
    Add("fraAddress1", ZarnControlKind::Frame, "fraParallelAchsen", 5170);
    AddOptions("optAdress1", "fraAddress1", {5172, 5173, 5174});
    Add("fraAddress3", ZarnControlKind::Frame, "fraParallelAchsen", 5171);
    AddOptions("optAddress3", "fraAddress3", {5172, 5173, 5174});
    Add("lblParallelHinweis", ZarnControlKind::Label, "fraParallelAchsen", 5169);
    Add("Command2", ZarnControlKind::Button, "fraSmotTyp", 3082);
    AddClosingButtons();

    m.OnChange("optParallel", [this](int32_t i) { EnableAddresses(i != 0); });
    m.OnChange("optAdress1", [this](int32_t i) { Clash("optAddress3", i); });
    m.OnChange("optAddress3", [this](int32_t i) { Clash("optAdress1", i); });

    // Every opening shows the working values of that moment.
    for (int a = 0; a < 4; ++a) {
      const int16_t v = gMotorTypeIndex[static_cast<size_t>(a)];
      m.Select(std::string("optSmotTyp") + kAxes[a], v >= 0 && v <= 2 ? v : -1);
    }
    m.Select("optParallel", gParallelAxisMask != 0 ? 1 : 0);
    EnableAddresses(gParallelAxisMask != 0);
    for (int a = 0; a < 3; ++a) {
      const int16_t address = gParallelAddress[static_cast<size_t>(a)];
      if (address == 1) {
        m.Select("optAdress1", a);
        if (m.Selection("optAddress3") == a) m.At("optAddress3").selection = -1;
      } else if (address == 3) {
        m.Select("optAddress3", a);
        if (m.Selection("optAdress1") == a) m.At("optAdress1").selection = -1;
      }
    }
    ApplyReadOnly();
  }

  void Click(const std::string& name) override {
    if (name != "Command2") return;
    // The factory values go into the options only; the parameters follow on OK.
    AdvancedParamsFields fields;
    FillAdvancedParamsDefaults(fields);
    for (int a = 0; a < 4; ++a) m.Select(std::string("optSmotTyp") + kAxes[a], fields.optSmotTyp[static_cast<size_t>(a)]);
    m.Select("optParallel", fields.optParallel);
    m.Select("optAdress1", fields.optAdress1);
    m.Select("optAddress3", fields.optAddress3);
  }

  bool Command1_Click(int index) override {
    if (index == 2 || ReadOnly()) return true;
    const bool parallel = m.Selection("optParallel") == 1;
    const int a1 = m.Selection("optAdress1"), a3 = m.Selection("optAddress3");
    // Both addresses on one axis (or one of them on none) would give the
    // controller a drive without its partner: refused, nothing taken over.
    if (parallel && (a1 < 0 || a3 < 0 || a1 == a3)) return Refuse(a1 < 0 ? "optAdress1" : "optAddress3");
    for (int a = 0; a < 4; ++a) {
      const int s = m.Selection(std::string("optSmotTyp") + kAxes[a]);
      if (s >= 0) gMotorTypeIndex[static_cast<size_t>(a)] = static_cast<int16_t>(s);
    }
    if (!parallel) {
      gParallelAxisMask = 0;
    } else {
      gParallelAxisMask = static_cast<int16_t>((1 << a1) | (1 << a3));
      gParallelAddress[static_cast<size_t>(a1)] = 1;
      gParallelAddress[static_cast<size_t>(a3)] = 3;
      gParallelAddress[static_cast<size_t>(3 - a1 - a3)] = 0;
    }
    if (index == 1) {
      AdvancedSettings& stored = gFileSettings.advanced;
      stored.motorTypeIndex = gMotorTypeIndex;
      stored.parallelAxisMask = gParallelAxisMask;
      stored.parallelAddress = gParallelAddress;
      SaveAllSettings();
    }
    return true;
  }

 private:
  void EnableAddresses(bool on) {
    m.SetEnabled("lblParallelHinweis", on);
    m.SetEnabled("fraAddress1", on);
    m.SetEnabled("fraAddress3", on);
    EnableGroup("optAdress1", on);
    EnableGroup("optAddress3", on);
  }

  // Addresses 1 and 3 never name the same axis: the other group moves on.
  void Clash(const std::string& other, int32_t i) {
    if (m.Selection(other) == i) m.Select(other, (i + 1) % 3);
  }
};

}  // namespace

std::unique_ptr<ParamWindow> MakeAdvancedParams() { return std::make_unique<AdvancedParams>(); }

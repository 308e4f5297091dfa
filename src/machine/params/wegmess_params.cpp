// frmParameterWegmesssystem: the linear measuring systems of X, Y and Z.
// The window edits the working set: a mode click and the opening's
// look-ahead corrections go into it at once, the fields on OK. The
// controller receives the working set at its next connection (command 231).
#include <array>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/params/param_windows.h"
#include "machine/settings_names.h"
#include "startup/settings/settings_files.h"

namespace {

// The measuring-system fields of section Advanced, as one copy.
struct Wegmess {
  // The axes value is a bit mask with bit 0 for X, bit 1 for Y and bit 2 for Z, so X and Z
  // together give 1 | 4 = 5.
  int16_t active = 0, axes = 0;
  std::array<double, 3> tolerance{}, resolution{}, controlRadius{}, maxControlPath{}, checkInterval{};
  // A valid mode is 1 to 3, one more than its row in the option group, while referenceMode is the
  // row itself: 0 for A, 1 for B.
  std::array<int16_t, 3> mode{}, referenceMode{};

  // The list fills the struct by position, so it has to follow the declaration order above. The
  // five distance arrays share one type: two swapped entries would still compile and put values
  // into the wrong fields.
  static Wegmess Of(const AdvancedSettings& a) {
    return {a.wegmessActive,        a.wegmessAxes,           a.wegmessToleranceRadius,
            a.wegmessResolution,    a.wegmessControlRadius,  a.wegmessMaxControlPath,
            a.wegmessCheckInterval, a.wegmessMode,           a.wegmessReferenceMode};
  }
  // Writes just these nine fields and leaves the other values of the section as they are.
  void Into(AdvancedSettings& a) const {
    a.wegmessActive = active;
    a.wegmessAxes = axes;
    a.wegmessToleranceRadius = tolerance;
    a.wegmessResolution = resolution;
    a.wegmessControlRadius = controlRadius;
    a.wegmessMaxControlPath = maxControlPath;
    a.wegmessCheckInterval = checkInterval;
    a.wegmessMode = mode;
    a.wegmessReferenceMode = referenceMode;
  }
};

// Control names per axis X, Y, Z.
struct AxisControls {
  const char *axisFrame, *paramFrame, *refFrame, *optA, *optB, *modeFrame, *modes;
  int32_t axisText, paramText;
};
// The index is the axis number used throughout: 0 for X, 1 for Y, 2 for Z. It also picks the bit
// in axes and the letter in kAxisLetters. The frame and option numbers follow no formula, hence
// the table.
const std::array<AxisControls, 3> kAxis{{
    {"Frame6", "Frame5", "Frame3", "Option6", "Option7", "Frame8", "Option3", 5102, 5238},
    {"Frame9", "Frame12", "Frame7", "Option8", "Option9", "Frame10", "Option4", 5103, 5239},
    {"Frame11", "Frame13", "Frame14", "Option10", "Option11", "Frame1", "Option5", 5104, 5240},
}};
constexpr const char* kAxisLetters = "XYZ";

std::string Ix(const char* name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; }
// Field("Aufloesung", 0) gives "sidbAufloesungX". AddField creates the edit fields under these
// names, and Load and Command1_Click find them again by the same call.
std::string Field(const char* kind, int axis) { return std::string("sidb") + kind + kAxisLetters[axis]; }

class ParameterWegmesssystem final : public ParamWindow {
 public:
  ParameterWegmesssystem() : ParamWindow("frmParameterWegmesssystem", "fraBackround") {}

  // The order matters: lookAhead_ is set before any enabling reads it, Build creates the controls
  // before values go into them, and ApplyReadOnly follows all the enabling done by the steps
  // before it.
  void Load() override {
    AdvancedSettings& w = gSettings.advanced;
    lookAhead_ = gLookAheadActive != 0;
    Build();
    // 1. Reference modes; with look-ahead a mode B opens as A.
    for (int a = 0; a < 3; ++a) {
      // A reference, so the correction changes the working set itself. A stored value other than 0
      // or 1 is shown as A, and a later OK writes 0 for it.
      int16_t& ref = w.wegmessReferenceMode[static_cast<size_t>(a)];
      if (ref == 1 && lookAhead_) ref = 0;
      m.Select(Ref(a), ref == 1 ? 1 : 0);
    }
    // 2. Activation.
    m.SetValue("SSCheck1", w.wegmessActive != 0 ? -1 : 0);
    EnabledWegmessXYZ(w.wegmessActive != 0);
    // 3. and 4. Axis boxes and modes; with look-ahead a mode 1 opens as 2.
    for (int a = 0; a < 3; ++a) {
      const bool on = (w.wegmessAxes & (1 << a)) != 0;
      m.SetValue(Ix("SSCheck2", a), on ? -1 : 0);
      if (w.wegmessActive == 0) m.SetEnabled(Ix("SSCheck2", a), false);
      int16_t& mode = w.wegmessMode[static_cast<size_t>(a)];
      EnabledWegmessAxis(a, mode, on);
      // An axis that is off keeps its stored mode uncorrected, and no option is selected for it
      // here.
      if (!on) continue;
      if (mode == 1 && lookAhead_) mode = 2;
      // A mode outside 1 to 3 has no row, so nothing is selected. Command1_Click then finds no
      // selection and keeps the stored number.
      if (mode >= 1 && mode <= 3) m.Select(kAxis[static_cast<size_t>(a)].modes, mode - 1);
    }
    // 5. The fields.
    for (int a = 0; a < 3; ++a) {
      const size_t i = static_cast<size_t>(a);
      m.SetValue(Field("Aufloesung", a), w.wegmessResolution[i]);
      m.SetValue(Field("ToleranzRadius", a), w.wegmessToleranceRadius[i]);
      m.SetValue(Field("RegelRadius", a), w.wegmessControlRadius[i]);
      m.SetValue(Field("PruefIntervall", a), w.wegmessCheckInterval[i]);
      m.SetValue(Field("MaxRegelstrecke", a), w.wegmessMaxControlPath[i]);
    }
    ApplyReadOnly();
  }

  // They close over the parameter dialog, not over the main window.
  bool RepaintsDrawFrameOnClose() const override { return false; }

  // Index 2 and a read-only window close without taking anything over. Otherwise the values are
  // collected in a copy of the working set and written back in one go; index 1 also puts them into
  // the file settings and saves.
  bool Command1_Click(int index) override {
    if (index == 2 || ReadOnly()) return true;
    // The fields are taken as they stand: the link copes with a resolution
    // of 0 when it converts the distances into counts.
    Wegmess v = Wegmess::Of(gSettings.advanced);
    if (!m.Checked("SSCheck1")) {
      v.active = 0;
      v.axes = 0;
    } else {
      v.active = 1;
      v.axes = 0;
      for (int a = 0; a < 3; ++a) {
        // An unticked axis loses its bit in axes but keeps its mode and distances, because v
        // started as a copy of the working set. They are there again when the axis is next
        // switched on.
        if (!m.Checked(Ix("SSCheck2", a))) continue;
        const size_t i = static_cast<size_t>(a);
        v.axes = static_cast<int16_t>(v.axes | (1 << a));
        const int mode = m.Selection(kAxis[i].modes);
        // Row 2 is stored as mode 3; with no row selected (-1) the earlier mode stays.
        if (mode >= 0) v.mode[i] = static_cast<int16_t>(mode + 1);
        v.tolerance[i] = m.Value(Field("ToleranzRadius", a));
        v.resolution[i] = m.Value(Field("Aufloesung", a));
        v.controlRadius[i] = m.Value(Field("RegelRadius", a));
        v.maxControlPath[i] = m.Value(Field("MaxRegelstrecke", a));
        v.checkInterval[i] = m.Value(Field("PruefIntervall", a));
      }
    }
    // The reference modes are taken for all three axes, whether ticked or not, and also when the
    // measuring system is switched off.
    for (int a = 0; a < 3; ++a) {
      const int ref = m.Selection(Ref(a));
      if (ref == 0 || ref == 1) v.referenceMode[static_cast<size_t>(a)] = static_cast<int16_t>(ref);
    }
    v.Into(gSettings.advanced);
    if (index == 1) {
      // Into is used here rather than a copy of the whole section, so other values of
      // gSettings.advanced that differ from the stored ones are not carried along.
      v.Into(gFileSettings.advanced);
      SaveAllSettings();
    }
    return true;
  }

 private:
  // Creates each frame before the controls that name it as their parent. The handlers capture the
  // axis number by value, since the loop variable is gone when they run, and this object by
  // pointer, so it has to outlive them.
  void Build() {
    m.caption = LoadResText(texts::kPositionEncoderCaption);
    Add("fraBackround", ZarnControlKind::Frame, "");
    Add("Frame4", ZarnControlKind::Frame, "fraBackround", 5236);
    Add("SSCheck1", ZarnControlKind::Check3D, "Frame4", 5259);
    for (int a = 0; a < 3; ++a) Add(Ix("SSCheck2", a), ZarnControlKind::Check3D, "Frame4", 5102 + a);
    m.OnChange("SSCheck1", [this](int32_t v) { EnabledWegmessXYZ(v != 0); });
    for (int a = 0; a < 3; ++a) {
      const AxisControls& c = kAxis[static_cast<size_t>(a)];
      Add(c.axisFrame, ZarnControlKind::Frame, "fraBackround", c.axisText);
      Add(c.modeFrame, ZarnControlKind::Frame, c.axisFrame, 5242);
      AddOptions(c.modes, c.modeFrame, {5243, 5244, 5241});
      Add(c.refFrame, ZarnControlKind::Frame, c.axisFrame, 5237);
      // The two reference options are a group of their own ("Bezug" and the axis).
      AddOptionsNamed(std::string("Bezug") + kAxisLetters[a], c.refFrame, {c.optA, c.optB}, {5284, 5285});
      Add(c.paramFrame, ZarnControlKind::Frame, c.axisFrame, c.paramText);
      AddField(a, "Label2", "Aufloesung", 5245, "Label4", a, 5247);
      AddField(a, "Label5", "ToleranzRadius", 5246, "Label6", a, 4327);
      AddField(a, "Label3", "RegelRadius", 5261, "Label6", 3 + a, 4327);
      // All unit labels share the array Label6, so each field needs its own index range: tolerance
      // 0 to 2, control radius 3 to 5, then interval and control path in pairs. For Y (a = 1) the
      // four are 1, 4, 8 and 9.
      AddField(a, "Label1", "PruefIntervall", 5286, "Label6", 6 + 2 * a, 4327);
      AddField(a, "Label7", "MaxRegelstrecke", 5287, "Label6", 7 + 2 * a, 4327);
      m.OnChange(c.modes, [this, a](int32_t k) { ModeClick(a, k); });
      m.OnChange(Ix("SSCheck2", a), [this, a](int32_t v) {
        // The mode is read when the box changes, not when the handler is connected, so a mode
        // clicked in the meantime counts.
        EnabledWegmessAxis(a, gSettings.advanced.wegmessMode[static_cast<size_t>(a)], v != 0);
      });
    }
    AddClosingButtons();
  }

  void AddField(int a, const char* label, const char* kind, int32_t text, const char* unit, int unitIndex,
                int32_t unitText) {
    const char* frame = kAxis[static_cast<size_t>(a)].paramFrame;
    Add(Ix(label, a), ZarnControlKind::Label, frame, text);
    AddEdit(Field(kind, a), frame, 0, 99999, 2);
    Add(Ix(unit, unitIndex), ZarnControlKind::Label, frame, unitText);
    // Remembers the three names together so that EnableField can switch caption, field and unit as
    // one.
    fields_[static_cast<size_t>(a)].push_back({Ix(label, a), Field(kind, a), Ix(unit, unitIndex)});
  }

  // A field with its caption and unit labels.
  void EnableField(int a, const char* kind, bool on) {
    for (const auto& f : fields_[static_cast<size_t>(a)])
      if (f[1] == Field(kind, a))
        for (const std::string& n : f) m.SetEnabled(n, on);
  }

  static std::string Ref(int a) { return std::string("Bezug") + kAxisLetters[a]; }
  // With B greyed and A selected, a later OK reads row 0 as the reference mode.
  void SelectA(int a) {
    m.Select(Ref(a), 0);
    m.SetEnabled(kAxis[static_cast<size_t>(a)].optB, false);
  }

  // Greys or opens everything that belongs to one axis. Mode 1 leaves the tolerance radius greyed,
  // mode 2 opens it, and mode 3 also opens the control radius and the control path.
  void EnabledWegmessAxis(int a, int16_t mode, bool on) {
    const AxisControls& c = kAxis[static_cast<size_t>(a)];
    for (const char* f : {c.axisFrame, c.modeFrame, c.paramFrame, c.refFrame}) m.SetEnabled(f, on);
    EnableGroup(Ref(a), on);
    if (!on) {
      EnableGroup(c.modes, false);
      for (const char* k : {"Aufloesung", "ToleranzRadius", "RegelRadius", "PruefIntervall", "MaxRegelstrecke"})
        EnableField(a, k, false);
      return;
    }
    m.SetEnabled(c.modes, true);
    m.SetEnabled(Ix(c.modes, 0), !lookAhead_);
    m.SetEnabled(Ix(c.modes, 1), true);
    m.SetEnabled(Ix(c.modes, 2), true);
    EnableField(a, "Aufloesung", true);
    EnableField(a, "PruefIntervall", true);
    // Without a valid mode the three mode-dependent fields stay as they were; resolution and check
    // interval are already open.
    if (mode < 1 || mode > 3) return;
    EnableField(a, "ToleranzRadius", mode >= 2);
    EnableField(a, "RegelRadius", mode == 3);
    EnableField(a, "MaxRegelstrecke", mode == 3);
    // Has to follow the EnableGroup call above, which would otherwise make option B available
    // again.
    if (mode == 3 || (mode == 2 && lookAhead_)) SelectA(a);
  }

  // Switching off also unticks the axis boxes. Switching on again only makes them available, so
  // the axes have to be ticked anew.
  void EnabledWegmessXYZ(bool on) {
    for (int a = 0; a < 3; ++a) {
      m.SetEnabled(Ix("SSCheck2", a), on);
      if (!on) m.SetValue(Ix("SSCheck2", a), 0);
    }
  }

  // The new mode goes into the working set at once because the handler of the axis box reads it
  // there: unticking and ticking the axis then opens the fields of the clicked mode. A k below 0
  // means no selection and changes nothing.
  void ModeClick(int a, int32_t k) {
    if (k < 0) return;
    const AxisControls& c = kAxis[static_cast<size_t>(a)];
    gSettings.advanced.wegmessMode[static_cast<size_t>(a)] = static_cast<int16_t>(k + 1);
    EnableField(a, "ToleranzRadius", k >= 1);
    EnableField(a, "RegelRadius", k == 2);
    EnableField(a, "MaxRegelstrecke", k == 2);
    if (k == 2) SelectA(a);
    else m.SetEnabled(c.optB, !(k == 1 && lookAhead_));
  }

  bool lookAhead_ = false;
  // Per axis, the name triples of caption, field and unit, filled by AddField and searched by
  // EnableField.
  std::array<std::vector<std::array<std::string, 3>>, 3> fields_;
};

}  // namespace

std::unique_ptr<ParamWindow> MakeParameterWegmesssystem() { return std::make_unique<ParameterWegmesssystem>(); }

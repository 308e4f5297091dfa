// Base of the model-section tests: an element store, the model's state as a
// fresh model drawing has it, scripted windows of the model commands, a
// command host that records the enabled tools, and drawings from element
// text lines.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/ports.h"
#include "drawing/commands/command_host.h"
#include "drawing/ports.h"
#include "model3d/sections/free_curve.h"
#include "model3d/sections/polyline_correction.h"
#include "model3d/sections/section_dialogs.h"
#include "support/element_store_fixture.h"
#include "support/test_ports.h"

class ScriptedSectionDialogs final : public SectionDialogs {
 public:
  int16_t ShowNewSection() override;
  bool ShowSectionCount(std::string& text) override;
  bool ShowInterpolation(InterpolationDialog& dialog) override;
  void ShowFreeCurve(FreeCurveEditor& editor) override;
  int32_t ShowSectionChoice(const std::vector<std::string>& sections,
                            const std::function<void(int32_t)>& preview) override;
  bool ShowHeightCorrection(HeightCorrectionDialog& dialog) override;
  bool ShowHeightProfile(HeightProfileEditor& editor) override;
  void Message(const std::string& prompt, int16_t flags, const std::string& title) override;

  int16_t newSection = -1;
  std::string countText;
  bool countConfirmed = false;
  bool interpolationConfirmed = true;
  InterpolationDialog interpolation;  // the choices (sections are filled in)
  std::vector<std::string> shownSections;
  std::function<void(FreeCurveEditor&)> editCurve;
  std::vector<int32_t> choicePreviews;  // the entries previewed, in order
  int32_t choice = -1;
  bool correctionConfirmed = true;
  HeightCorrectionDialog correction;  // value and mode to answer with
  std::function<bool(HeightProfileEditor&)> editProfile;
  std::vector<std::string> messages;
  std::vector<std::string> calls;
};

class RecordingCommandHost final : public CommandHost {
 public:
  void SetToolEnabled(int32_t id, bool enabled) override { enabledTools[id] = enabled; }
  std::map<int32_t, bool> enabledTools;
};

class ModelSectionTest : public ElementStoreTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Appends "element <type> field=value ..." lines; "" or the line that did
  // not parse.
  std::string AddElements(const std::vector<std::string>& lines);
  // A top-view rectangle outline of four lines from (x0, y0) to (x1, y1).
  void AddTopViewBox(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
  // Live records of a type and section number, in element order.
  std::vector<ElementRecord> Live(int16_t type, int32_t section) const;
  std::vector<ElementRecord> LiveOfSection(int32_t section) const;
  // Live records of type 24 with that section number (and layer, 0 any).
  int CountFrame(int32_t section, int16_t layer = 0) const;

  ScriptedSectionDialogs dialogs;
  RecordingCommandHost host;

 private:
  ScopedPort<SectionDialogs> dialogsScope_{SectionDialogsPort(), &dialogs};
  ScopedPort<CommandHost> hostScope_{CommandHostPort(), &host};
};

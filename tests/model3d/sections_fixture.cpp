/*
 * Answers the model commands' windows from fields a test fills in, and gives the tests a known
 * model state and helpers for building and reading drawings. Each Show method logs its window in
 * calls before it answers, so a test can check both the order of windows and their effect. SetUp
 * prepares the base fixture's store before the model globals, and TearDown goes the other way
 * round. The reading helpers return copies of the records still present, which stay valid when a
 * later command changes the store.
 */
#include "sections_fixture.h"

#include "core/state.h"
#include "core/stores/store_walk.h"
#include "drawing/commands/state.h"
#include "drawing/display/curve_painter.h"
#include "drawing/state.h"
#include "files/state.h"
#include "model3d/sections/model_sections.h"
#include "model3d/sections/section_commands.h"
#include "support/element_text.h"

int16_t ScriptedSectionDialogs::ShowNewSection() {
  calls.push_back("frmNeuerSchnitt");
  return newSection;
}
bool ScriptedSectionDialogs::ShowSectionCount(std::string& text) {
  calls.push_back("frmBeliebigeSchnitte");
  // The text is handed over even when the answer is false, so a test can cancel with text entered.
  text = countText;
  return countConfirmed;
}
bool ScriptedSectionDialogs::ShowInterpolation(InterpolationDialog& dialog) {
  calls.push_back("frmSchnittInter");
  shownSections = dialog.sections;
  if (!interpolationConfirmed) return false;
  // The assignment below replaces the whole dialog, including its section names, so the command's
  // own names are saved and put back.
  const std::vector<std::string> names = dialog.sections;
  dialog = interpolation;
  dialog.sections = names;
  return true;
}
void ScriptedSectionDialogs::ShowFreeCurve(FreeCurveEditor& editor) {
  calls.push_back("frmKurveInter");
  // An empty function would throw when called; without one the curve stays as offered.
  if (editCurve) editCurve(editor);
}
int32_t ScriptedSectionDialogs::ShowSectionChoice(const std::vector<std::string>& sections,
                                                  const std::function<void(int32_t)>& preview) {
  calls.push_back("frmSchnittWahl");
  shownSections = sections;
  // Previews run before the answer and do not affect it: previewing 0 and 1 still returns whatever
  // choice holds.
  for (int32_t i : choicePreviews) preview(i);
  return choice;
}
bool ScriptedSectionDialogs::ShowHeightCorrection(HeightCorrectionDialog& dialog) {
  // Logs the preset mode before the answer overwrites it.
  calls.push_back("frmInput3DPoly mode " + std::to_string(dialog.mode));
  if (!correctionConfirmed) return false;
  dialog.value = correction.value;
  dialog.mode = correction.mode;
  return true;
}
bool ScriptedSectionDialogs::ShowHeightProfile(HeightProfileEditor& editor) {
  calls.push_back("frmPoly3DInter");
  // Without a script the window answers false.
  return editProfile ? editProfile(editor) : false;
}
void ScriptedSectionDialogs::Message(const std::string& prompt, int16_t flags, const std::string& title) {
  messages.push_back(prompt + " [" + std::to_string(flags) + "] " + title);
}

void ModelSectionTest::SetUp() {
  ElementStoreTest::SetUp();
  gHasModelSections = -1;
  gModelSectionalView = 0;
  gCurrentSection = 0;
  gModelSectionCounter = 0;
  gInterpolatedSectionCounter = 0;
  gModelSectionCount = 0;
  gChosenSectionElement = 0;
  gWorkAreaHeight = 32000;
  gHeightLimitConfirmed = kHeightLimitsConfirmed;
  // Called once the globals above have their values, as in TearDown after they are reset.
  SyncModelViewCode();
  CurveBuilderPort().Install(&LibraryCurves());
}

void ModelSectionTest::TearDown() {
  gHasModelSections = 0;
  gModelSectionalView = 0;
  gCurrentSection = 0;
  SyncModelViewCode();
  ElementStoreTest::TearDown();
}

std::string ModelSectionTest::AddElements(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    // Lines without this prefix are skipped without an error. When a later line fails to parse,
    // the elements before it are already in the store.
    if (line.rfind("element ", 0) != 0) continue;
    ElementRecord e;
    if (!ParseElementText(line, e)) return line;
    // A line that omits visible, or sets it to 0, still gives a visible element.
    if (e.visible == 0) e.visible = -1;
    AppendElement(e);
  }
  return "";
}

void ModelSectionTest::AddTopViewBox(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  // The first corner is repeated at the end, so the fourth line closes the outline from (x0, y1)
  // to (x0, y0).
  const int32_t xs[5] = {x0, x1, x1, x0, x0}, ys[5] = {y0, y0, y1, y1, y0};
  for (int i = 0; i < 4; ++i) {
    ElementRecord r;
    r.type = kElLine;
    r.layer = 1;
    r.visible = -1;
    r.viewCode = -1;
    r.x1 = xs[i], r.y1 = ys[i], r.x2 = xs[i + 1], r.y2 = ys[i + 1];
    AppendElement(r);
  }
}

std::vector<ElementRecord> ModelSectionTest::Live(int16_t type, int32_t section) const {
  std::vector<ElementRecord> out;
  // Records run from 1 to gElementCount - 1; entry 0 is not looked at.
  WalkPagedRecords(gElementStore, 1, gElementCount - 1, [&](ElementRecord& r, int32_t) {
    if (r.deleted == kElementPresent && r.type == type && r.section == section) out.push_back(r);
    return WalkStep::kNext;
  });
  return out;
}

std::vector<ElementRecord> ModelSectionTest::LiveOfSection(int32_t section) const {
  std::vector<ElementRecord> out;
  WalkPagedRecords(gElementStore, 1, gElementCount - 1, [&](ElementRecord& r, int32_t) {
    // Leaves out the kElSection records, which CountFrame counts instead.
    if (r.deleted == kElementPresent && r.type != kElSection && r.section == section) out.push_back(r);
    return WalkStep::kNext;
  });
  return out;
}

int ModelSectionTest::CountFrame(int32_t section, int16_t layer) const {
  int n = 0;
  for (const ElementRecord& r : Live(kElSection, section))
    if (layer == 0 || r.layer == layer) ++n;
  return n;
}

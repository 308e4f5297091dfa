#include "model3d/sections/section_commands.h"

#include <cmath>
#include <cstdlib>

#include "cam/geometry/element_edit.h"
#include "core/drawing_state.h"
#include "core/services/error_report.h"
#include "core/services/status_bar.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/element_painter.h"
#include "drawing/display/redraw.h"
#include "drawing/display/view_window.h"
#include "drawing/pointer/state.h"
#include "drawing/state.h"
#include "files/state.h"
#include "model3d/sections/free_curve.h"
#include "model3d/sections/model_round.h"
#include "model3d/sections/model_sections.h"
#include "model3d/sections/section_dialogs.h"
#include "platform/c_numbers.h"
#include "startup/state.h"

namespace {

constexpr int16_t kFunctionNewSection = 1070;
constexpr int16_t kFunctionInterpolation = 1071;
constexpr int32_t kMaxSectionCountTyped = 498;

// One section line of the model, written at gElementCount and painted.
bool AppendSectionLine(int32_t y, int16_t section, int16_t lineWidth, int16_t& error) {
  ElementRecord r;
  r.type = kElSection;
  r.visible = -1;
  r.x1 = r.x2 = 0;
  r.y1 = r.y2 = y;
  r.color = gLayerColors[10];
  r.layer = 10;
  r.lineWidth = lineWidth;
  r.linePattern = gLineDashPatterns[2];
  r.viewCode = ModelViewCode();
  r.section = section;
  if (!AppendModelElement(r, error)) return false;
  int16_t slot = 0;
  int32_t colour = r.color;
  int16_t status = 0;
  if (SeekStoreRecord(gElementStore, gElementCount - 1, slot) != nullptr) DrawElementRecord(slot, colour, status);
  return true;
}

void PersistentCopyMode(bool on) {
  DrawFrame& frame = PicDrawFrame();
  frame.SetDrawMode(on ? kDrawModeCopyPen : kDrawModeXorPen);
  frame.SetAutoRedraw(on);
}

std::string ProductTitle(int32_t id) { return FormatResText1(id, kProductName); }

// The interpolation between the halves.
struct PendingInterpolation {
  bool waiting = false;
  int16_t sA = 0, sE = 0;
  int32_t a = 0, e = 0, n = 0;
  int32_t yA = 0, yE = 0;
  std::vector<int32_t> newLines;  // element numbers of the lines step 10 made
};
PendingInterpolation gPending;

// The end of every interpolation that got past its dialogs.
void CloseInterpolation() {
  gModelSectionalView = 0;
  UpdateModelSectionTools();
  SyncModelViewCode();
  SetUndoPoint();
  gProgramOutdated = -1;
  gCurrentSection = 0;
  int16_t error = 0;
  UpdateModelSectionFrame(0, error);
  RedrawDrawing();
}

// Positions of the targets in the list collected after the new lines.
std::vector<int32_t> TargetPositions(const PendingInterpolation& p) {
  std::vector<int32_t> out;
  if (gInterpolationReversed == 0)
    for (int32_t k = p.a + 1; k <= p.e + p.n; ++k) out.push_back(k);
  else
    for (int32_t k = p.a + p.n - 1; k >= p.e; --k) out.push_back(k);
  return out;
}

// Copies A into every target with the range range(position) gives.
template <typename Range>
void WalkTargets(const PendingInterpolation& p, Range range, int16_t& error) {
  std::vector<std::string> skipped;
  SectionCopyCache cache;
  for (int32_t k : TargetPositions(p)) {
    if (k < 1 || k > gModelSectionCount) continue;
    const ElementRecord* line = SeekElement(gModelSectionList[static_cast<size_t>(k)], error);
    if (line == nullptr) break;
    ElementRecord record = *line;
    const int16_t target = record.section;
    int32_t lower = 0, upper = 0;
    range(k, record, lower, upper);
    if (!CopySectionToTarget(p.sA, target, record, lower, upper, gInterpolationLayerOptions, error, &cache))
      skipped.push_back(SectionLongName(target));
    if (error != 0) break;
  }
  if (error != 0) ReportControllerError(error);
  if (!skipped.empty()) {
    std::string names;
    for (const std::string& s : skipped) names += (names.empty() ? "" : ", ") + s;
    SectionDialogsInForce().Message(FormatResText1(texts::kSkippedTargets, names), 64,
                                    ProductTitle(texts::kNoticeTitle));
  }
}

void ShowEmptySectionMessage(int16_t section) {
  std::string text;
  if (section == kSectionA) text = LoadResText(texts::kSectionAHasNoDrawing);
  else if (section == kSectionE) text = LoadResText(texts::kSectionEHasNoDrawing);
  else if (section > kSectionPlacedBase)
    text = FormatResText1(texts::kSectionZHasNoDrawing, std::to_string(section - kSectionPlacedBase));
  else text = FormatResText1(texts::kSectionNumberHasNoDrawing, std::to_string(section - kSectionInterpolatedBase));
  SectionDialogsInForce().Message(text, 1, ProductTitle(texts::kErrorTitle));
}

void LinearSecondHalf(const PendingInterpolation& p) {
  CollectModelSections(gModelSectionList);
  gCurrentSection = p.sA;
  MeasureModelLimits(kLimitsThisSection);
  const int32_t minY = gModelLimitMinY, maxY = gModelLimitMaxY;
  int32_t lower = gModelLowerLineY, upper = gModelUpperLineY;
  if (lower > upper) std::swap(lower, upper);
  const double d = static_cast<double>(p.yE) - p.yA;
  const float alphaLow = static_cast<float>(std::atan((minY - lower) / d));
  const float alphaHigh = static_cast<float>(std::atan((maxY - upper) / d));
  int16_t error = 0;
  WalkTargets(
      p,
      [&](int32_t, const ElementRecord& line, int32_t& lo, int32_t& hi) {
        const double dist = static_cast<double>(line.y1) - p.yA;
        lo = minY - RoundToWhole(dist * std::tan(alphaLow));
        hi = maxY - RoundToWhole(dist * std::tan(alphaHigh));
      },
      error);
}

void FreeCurveKind(const PendingInterpolation& p) {
  FreeCurveEditor editor;
  int16_t error = 0;
  DrawInterpolationCurve(p.sA, editor, error);
  SectionDialogsInForce().ShowFreeCurve(editor);
  ToggleModelSectionalView();
  const float s = editor.Scale();
  WalkTargets(
      p,
      [&](int32_t k, const ElementRecord&, int32_t& lo, int32_t& hi) {
        const FreeCurveRow& row = editor.Row(k);
        lo = RoundToWhole(row.lower / static_cast<double>(s));
        hi = RoundToWhole(row.upper / static_cast<double>(s));
      },
      error);
}

}  // namespace

int32_t& SelectedModelSection() { return gChosenSectionElement; }

int16_t SectionCountFromText(const std::string& text) {
  const double value = std::nearbyint(CNumber(text));
  if (!(value >= -32768.0 && value <= 32767.0)) return -1;
  int32_t n = static_cast<int32_t>(value);
  if (n + gInterpolatedSectionCounter + gModelSectionCounter > kMaxSectionCountTyped)
    n = kMaxSectionCountTyped - gInterpolatedSectionCounter - gModelSectionCounter;
  return static_cast<int16_t>(n);
}

// ---- New sections.

void DistributeModelSections(int16_t count, int16_t& error) {
  error = 0;
  if (gModelSectionCounter + count > kMaxModelSections) {
    error = kErrStoreFull;
    return;
  }
  const int32_t d = RoundToWhole(static_cast<double>(gSectionRangeMaxY - gSectionRangeMinY) / (count + 1));
  PersistentCopyMode(true);
  for (int32_t i = 1; i <= count; ++i) {
    if (gElementStoreHasRoom == 0) {
      ShowStoreFullMessage();
      continue;
    }
    ++gModelSectionCounter;
    if (!AppendSectionLine(gSectionRangeMinY + d * i, static_cast<int16_t>(kSectionPlacedBase + gModelSectionCounter),
                           0, error)) {
      --gModelSectionCounter;
      break;
    }
  }
  PersistentCopyMode(false);
}

void RunNewSectionCommand(int16_t& error) {
  error = 0;
  MeasureModelLimits(kLimitsTopView);
  if (ModelLimitsEmpty()) return;
  gSectionDialogChoice = -1;
  UpdateModelSectionFrame(0, error);
  if (error != 0) return;
  gSectionDialogChoice = SectionDialogsInForce().ShowNewSection();
  switch (gSectionDialogChoice) {
    case 0:
      SetActiveCadFunction(kFunctionNewSection);
      ++gModelSectionCounter;
      gCadFunctionRunning = 1;
      gPreviewX = gPreviewY = 0;
      PicDrawFrame().Cls();
      return;
    case 1: case 2: case 3:
      DistributeModelSections(static_cast<int16_t>(5 * gSectionDialogChoice), error);
      break;
    case 4: {
      std::string text;
      gSectionDialogChoice = SectionDialogsInForce().ShowSectionCount(text) ? SectionCountFromText(text) : -1;
      if (gSectionDialogChoice >= 1) DistributeModelSections(gSectionDialogChoice, error);
      break;
    }
    default: return;
  }
  // A counter past its limit would otherwise pass without a word.
  if (error == kErrStoreFull) ReportControllerError(error);
}

// ---- Section interpolation.

bool SectionInterpolationWaiting() { return gPending.waiting; }

void RunSectionInterpolation(int16_t& error) {
  error = 0;
  MeasureModelLimits(kLimitsTopView);
  if (ModelLimitsEmpty()) return;
  UpdateModelSectionFrame(0, error);
  if (error != 0) return;
  for (size_t l = 1; l <= 8; ++l) gInterpolationLayerOptions[l] = kLayerScale;
  CollectModelSections(gModelSectionList);
  gSectionDialogChoice = -1;

  InterpolationDialog dialog;
  for (int32_t k = 1; k <= gModelSectionCount; ++k) {
    const ElementRecord* r = SeekElement(gModelSectionList[static_cast<size_t>(k)], error);
    if (r == nullptr) return;
    dialog.sections.push_back(SectionLongName(r->section));
  }
  dialog.options = gInterpolationLayerOptions;
  if (!SectionDialogsInForce().ShowInterpolation(dialog)) {
    SetActiveCadFunction(IsParameterDialogFunction() != 0 ? 0 : gPreviousCadFunction);
    gSectionDialogChoice = -1;
    return;
  }
  // OK places the lower guide line at the last preview and the upper one as
  // far above the middle of the view.
  gModelLowerLineY = gPreviewY;
  gModelUpperLineY = 2 * std::abs((gViewYMax - gViewYMin) / 2) - gModelLowerLineY;
  gSectionDialogChoice = 0;

  PendingInterpolation p;
  p.a = dialog.from + 1;
  p.e = dialog.to + 1;
  p.n = dialog.count * 5;
  if (dialog.count == 4) {
    std::string text;
    const int16_t answer = SectionDialogsInForce().ShowSectionCount(text) ? SectionCountFromText(text) : -1;
    if (answer < 1) return;
    p.n = answer;
  }
  for (size_t l = 1; l <= 8; ++l) gInterpolationLayerOptions[l] = dialog.options[l];
  if (p.a < 1 || p.a > gModelSectionCount || p.e < 1 || p.e > gModelSectionCount) return;

  const ElementRecord* ra = SeekElement(gModelSectionList[static_cast<size_t>(p.a)], error);
  if (ra == nullptr) return;
  p.sA = ra->section;
  const ElementRecord* re = SeekElement(gModelSectionList[static_cast<size_t>(p.e)], error);
  if (re == nullptr) return;
  p.sE = re->section;
  gCurrentSection = p.sA;
  MeasureModelLimits(kLimitsThisSection);
  if (ModelLimitsEmpty()) {
    ShowEmptySectionMessage(p.sA);
    return CloseInterpolation();
  }
  if (p.n + gModelSectionCount > kMaxModelSections || p.sA == p.sE) return CloseInterpolation();

  FindSectionLineY(p.sA, p.yA);
  FindSectionLineY(p.sE, p.yE);
  gInterpolationReversed = p.yA > p.yE ? int16_t{-1} : int16_t{0};
  const int32_t step = RoundToWhole(static_cast<double>(p.yE - p.yA) / (p.n + 1));
  PersistentCopyMode(true);
  for (int32_t m = 1; m <= p.n; ++m) {
    if (gElementStoreHasRoom == 0) {
      ShowStoreFullMessage();
      continue;
    }
    ++gModelSectionCount;
    ++gInterpolatedSectionCounter;
    if (!AppendSectionLine(p.yA + step * m,
                           static_cast<int16_t>(kSectionInterpolatedBase + gInterpolatedSectionCounter), 0, error)) {
      --gInterpolatedSectionCounter;
      break;
    }
    p.newLines.push_back(gElementCount - 1);
  }
  PersistentCopyMode(false);
  error = 0;

  if (dialog.kind == 1) {
    FreeCurveKind(p);
    return CloseInterpolation();
  }
  ToggleModelSectionalView();
  gProgramOutdated = -1;
  UpdateModelSectionFrame(0, error);
  gCurrentSection = p.sE;
  UpdateModelSectionFrame(1, error);
  int32_t yE = p.yE;
  FindSectionLineY(p.sE, yE);
  gSectionCutMinX = 2000000000;
  gSectionCutMaxX = -2000000000;
  UpdateSectionSideLimits(yE, error);
  if (error != 0) return;
  RelayoutDrawFrame();
  // The guide-line input: the command engine's click on 1071 confirms it.
  SetActiveCadFunction(kFunctionInterpolation);
  gCadFunctionRunning = 1;
  gCrossShown = 0;
  gPreviewX = gPreviewY = 0;
  PicDrawFrame().Cls();
  p.waiting = true;
  gPending = p;
  gHeightLimitConfirmed = kHeightLimitsWaiting;
}

void ResumeSectionInterpolation() {
  if (!gPending.waiting || gHeightLimitConfirmed == kHeightLimitsWaiting) return;
  PendingInterpolation p = gPending;
  gPending = PendingInterpolation{};
  if (gHeightLimitConfirmed == kHeightLimitsConfirmed) {
    LinearSecondHalf(p);
    return CloseInterpolation();
  }
  // Given up: the new lines go again, and nothing is copied.
  for (int32_t index : p.newLines) {
    int16_t error = 0;
    ElementRecord* r = SeekElement(index, error);
    if (r == nullptr) break;
    if (r->deleted != kElementPresent) continue;
    MarkElementDeleted(*r);
    --gInterpolatedSectionCounter;
    --gModelSectionCount;
  }
  CloseInterpolation();
}

// ---- Section choice.

void RunChangeSectionCommand(int16_t& error) {
  error = 0;
  CollectModelSections(gModelSectionList);
  if (gModelSectionCount < 1) return;
  int32_t& chosen = SelectedModelSection();
  if (chosen == 0) chosen = gModelSectionList[1];
  std::vector<std::string> names;
  for (int32_t k = 1; k <= gModelSectionCount; ++k) {
    const ElementRecord* r = SeekElement(gModelSectionList[static_cast<size_t>(k)], error);
    if (r == nullptr) break;
    names.push_back(SectionLongName(r->section));
  }
  error = 0;
  // Shows the section of element as the sectional view.
  auto show = [](int32_t element) {
    int16_t e = 0;
    const ElementRecord* r = SeekElement(element, e);
    if (r == nullptr) return;
    const int32_t y = r->y1;
    gCurrentSection = r->section;
    gSectionCutMinX = 200000000;
    gSectionCutMaxX = -200000000;
    UpdateSectionSideLimits(y, e);
    if (e == 0) RedrawDrawing();
  };
  const int32_t answer = SectionDialogsInForce().ShowSectionChoice(names, [&](int32_t index) {
    if (index >= 0 && index < gModelSectionCount) show(gModelSectionList[static_cast<size_t>(index) + 1]);
  });
  if (answer >= 0 && answer < gModelSectionCount)
    chosen = gModelSectionList[static_cast<size_t>(answer) + 1];
  else
    show(chosen);
}

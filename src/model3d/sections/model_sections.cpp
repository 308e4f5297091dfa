/*
 * Keeps a model drawing's frame elements in step with its top view and switches between the top
 * view and the sectional view. Frame elements are type-24 records found by section number and
 * layer, rewritten in place where one exists and appended otherwise. gHasModelSections and
 * gModelSectionalView are each 0 or -1, and their sum is the view code stamped on the frame
 * records. The switch measures the top view first, and the order in which it sets the flags and
 * writes the frame decides which view the records belong to.
 */
#include "model3d/sections/model_sections.h"

#include <algorithm>
#include <cmath>

#include "cam/geometry/element_edit.h"
#include "core/drawing_state.h"
#include "core/geometry/drawing_limits.h"
#include "core/services/error_report.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/store_walk.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/command_host.h"
#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/element_painter.h"
#include "drawing/display/redraw.h"
#include "drawing/state.h"
#include "files/state.h"
#include "model3d/sections/model_round.h"
#include "model3d/sections/section_cuts.h"
#include "startup/state.h"

namespace {

// A cleared type-24 record with the fields every frame element shares.
ElementRecord FrameRecord(int16_t layer, int16_t pattern, int16_t section) {
  ElementRecord r;
  r.type = kElSection;
  r.layer = layer;
  r.color = gLayerColors[static_cast<size_t>(layer)];
  r.lineWidth = 1;
  r.linePattern = pattern;
  r.visible = -1;
  r.section = section;
  // The record belongs to the view in force now, so the view flags must be set before a frame
  // element is built.
  r.viewCode = ModelViewCode();
  return r;
}

// The live type-24 records that match, from the last element down.
template <typename Match>
std::vector<int32_t> CollectFrameRecords(Match match, int16_t& error) {
  // A failed seek ends the search early with a partial list, which is why callers test error
  // before using it.
  std::vector<int32_t> found;
  for (int32_t i = gElementCount - 1; i >= 1; --i) {
    const ElementRecord* r = SeekElement(i, error);
    if (r == nullptr) return found;
    if (r->type == kElSection && r->deleted == kElementPresent && match(*r)) found.push_back(i);
  }
  return found;
}

// Rewrites record index (or appends when index is 0, which then becomes the
// new record's number) with r.
bool WriteFrameRecord(int32_t& index, const ElementRecord& r, bool paint, int16_t& error) {
  // A full store shows its message and returns true with index unchanged; false is left for a
  // failed seek or append.
  if (gElementStoreHasRoom == 0) {
    ShowStoreFullMessage();
    return true;
  }
  if (index == 0) {
    if (!AppendModelElement(r, error)) return false;
    index = gElementCount - 1;
  } else {
    ElementRecord* slot = SeekElement(index, error);
    if (slot == nullptr) return false;
    *slot = r;
    gElementStore.MarkCurrentBlockChanged();
  }
  if (paint) {
    DrawFrame& frame = PicDrawFrame();
    frame.SetDrawMode(kDrawModeCopyPen);
    frame.SetAutoRedraw(true);
    int16_t slot = 0;
    if (const ElementRecord* r = SeekStoreRecord(gElementStore, index, slot)) {
      int32_t colour = r->color;
      int16_t status = 0;
      DrawElementRecord(slot, colour, status);
    }
    frame.SetAutoRedraw(false);
    frame.SetDrawMode(kDrawModeXorPen);
  }
  return true;
}

int32_t At(const std::vector<int32_t>& v, size_t i) { return i < v.size() ? v[i] : 0; }

// The records to reuse for the wanted section numbers, in order: each takes a
// collected record of its own number first, so no frame element changes its
// role (a section list taken before stays right); 0 appends.
std::vector<int32_t> ReuseByRole(const std::vector<int32_t>& found, const std::vector<int16_t>& wanted) {
  // A record is taken at most once. With side limits 50 and 51 and horizon 52, found {52, 51, 50}
  // and wanted {-1000, -1000, -2000} give {51, 50, 52}: the two side limits may trade places, but
  // each record keeps its section number.
  std::vector<int32_t> out(wanted.size(), 0);
  std::vector<bool> taken(found.size(), false);
  for (size_t w = 0; w < wanted.size(); ++w)
    for (size_t f = 0; f < found.size(); ++f) {
      if (taken[f]) continue;
      int16_t e = 0;
      const ElementRecord* r = SeekElement(found[f], e);
      if (r != nullptr && r->section == wanted[w]) {
        out[w] = found[f];
        taken[f] = true;
        break;
      }
    }
  return out;
}

}  // namespace

int16_t ModelViewCode() { return static_cast<int16_t>(gModelSectionalView + gHasModelSections); }

void SyncModelViewCode() {
  gSectionState1 = ModelViewCode();
  gSectionViewState = gSectionState1;
}

void AdoptLoadedModelState(int16_t hasModelSections) {
  // Any nonzero value becomes -1, as ModelViewCode adds the flag as a number.
  gHasModelSections = hasModelSections != 0 ? int16_t{-1} : int16_t{0};
  gModelSectionalView = 0;
  gCurrentSection = 0;
  SyncModelViewCode();
  int32_t placed = 0, interpolated = 0;
  WalkPagedRecords(gElementStore, 1, gElementCount - 1, [&](ElementRecord& r, int32_t) {
    if (r.type != kElSection || r.deleted != kElementPresent) return WalkStep::kNext;
    if (r.section > kSectionPlacedBase) placed = std::max<int32_t>(placed, r.section - kSectionPlacedBase);
    else if (r.section > kSectionInterpolatedBase) interpolated = std::max<int32_t>(interpolated, r.section - 10);
    return WalkStep::kNext;
  });
  gModelSectionCounter = static_cast<int16_t>(placed);
  gInterpolatedSectionCounter = static_cast<int16_t>(interpolated);
  CollectModelSections(gModelSectionList);
}

// The order of the tests matters: 10003 gives Z number 3 before the last line could make it 9993,
// and 14 gives 4.
std::string SectionLongName(int32_t section) {
  if (section == kSectionA) return LoadResText(texts::kSectionA);
  if (section == kSectionE) return LoadResText(texts::kSectionE);
  if (section > kSectionPlacedBase)
    return FormatResText1(texts::kSectionZNumber, std::to_string(section - kSectionPlacedBase));
  return FormatResText1(texts::kSectionNumber, std::to_string(section - kSectionInterpolatedBase));
}

// The list passed in is filled, while the count goes to gModelSectionCount whichever list that is.
void CollectModelSections(std::vector<int32_t>& list) {
  list.assign(1, 0);
  std::vector<int32_t> ys(1, 0);
  WalkPagedRecords(gElementStore, 1, gElementCount - 1, [&](ElementRecord& r, int32_t i) {
    if (r.type == kElSection && r.section > 0 && r.deleted == kElementPresent) {
      list.push_back(i);
      ys.push_back(r.y1);
    }
    return WalkStep::kNext;
  });
  gModelSectionCount = static_cast<int16_t>(list.size() - 1);
  // The exchange sort: entries at one Y are never exchanged with each other.
  const size_t n = list.size() - 1;
  // Entries at one Y can still change order through a third: a and b at Y 5 and c at 3 come out as
  // c, b, a. A stable sort would give c, a, b and so order the list differently.
  for (size_t j = 1; j <= n; ++j)
    for (size_t k = j + 1; k <= n; ++k)
      if (ys[k] < ys[j]) {
        std::swap(ys[k], ys[j]);
        std::swap(list[k], list[j]);
      }
}

void MeasureModelLimits(int16_t selection) {
  int16_t error = 0;
  ComputeDrawingLimits(gModelLimitMinX, gModelLimitMinY, gModelLimitMaxX, gModelLimitMaxY, selection, error);
  // Measuring a section must not disturb the top view's Y range, so only the top-view selection
  // reaches gModelMinY and gModelMaxY.
  if (selection == kLimitsTopView) {
    gModelMinY = gModelLimitMinY;
    gModelMaxY = gModelLimitMaxY;
  }
}

bool ModelLimitsEmpty() { return gModelLimitMinX >= kLimitsEmptyMin; }

bool AppendModelElement(const ElementRecord& r, int16_t& error) { return AppendElement(r, error); }

void UpdateModelSectionFrame(int16_t mode, int16_t& error) {
  error = 0;
  MeasureModelLimits(kLimitsTopView);
  const int16_t dash2 = gLineDashPatterns[2];
  if (mode == 0) {
    // An empty top view leaves the minimum at 2e9; returning here keeps sections A and E where
    // they were.
    if (gModelLimitMinY > 1999999999) return;
    const std::vector<int32_t> found =
        CollectFrameRecords([](const ElementRecord& r) { return r.section == kSectionA || r.section == kSectionE; },
                            error);
    if (error != 0) return;
    gSectionRangeMaxY = gModelLimitMaxY;
    gSectionRangeMinY = gModelLimitMinY;
    const int32_t ys[2] = {gModelLimitMinY, gModelLimitMaxY};
    const std::vector<int32_t> reuse = ReuseByRole(found, {kSectionA, kSectionE});
    for (size_t k = 0; k < 2; ++k) {
      ElementRecord r = FrameRecord(10, dash2, static_cast<int16_t>(k + 1));
      r.y1 = r.y2 = ys[k];
      int32_t index = At(reuse, k);
      if (!WriteFrameRecord(index, r, true, error)) return;
    }
    return;
  }
  const std::vector<int32_t> found = CollectFrameRecords(
      [](const ElementRecord& r) {
        // Layer 9 marks the outer side limits; the inner ones share the section number but sit on
        // layer 10 and belong to UpdateSectionSideLimits.
        return (r.section == kSectionSideLimit && r.layer == 9) || r.section == kSectionHorizon;
      },
      error);
  if (error != 0) return;
  ElementRecord left = FrameRecord(9, dash2, kSectionSideLimit);
  left.x1 = left.x2 = gModelLimitMinX;
  ElementRecord right = FrameRecord(9, dash2, kSectionSideLimit);
  right.x1 = right.x2 = gModelLimitMaxX;
  ElementRecord horizon = FrameRecord(10, gLineDashPatterns[1], kSectionHorizon);
  // Half the work area, a half going to the even neighbour: a height of 1001 gives 500, 1003 gives
  // 502.
  horizon.y1 = horizon.y2 = RoundToWhole(gWorkAreaHeight / 2.0);
  const ElementRecord records[3] = {left, right, horizon};
  const std::vector<int32_t> reuse = ReuseByRole(found, {kSectionSideLimit, kSectionSideLimit, kSectionHorizon});
  for (size_t k = 0; k < 3; ++k) {
    int32_t index = At(reuse, k);
    if (!WriteFrameRecord(index, records[k], false, error)) return;
  }
}

void UpdateSectionSideLimits(int32_t sectionY, int16_t& error, SideLimitCache* cache) {
  error = 0;
  SideLimitCache local;
  SideLimitCache& c = cache != nullptr ? *cache : local;
  // Gathered once per cache. The top view's records are held as copies, so a cache must not be
  // used again after the top view changes.
  if (!c.ready) {
    c.limits = CollectFrameRecords(
        [](const ElementRecord& r) { return r.section == kSectionSideLimit && r.layer == 10; }, error);
    if (error != 0) return;
    // Exactly two entries: missing ones become 0 and get appended, extra ones are left untouched
    // in the store.
    c.limits.resize(2, 0);
    c.topView.clear();
    WalkPagedRecords(gElementStore, 1, gElementCount - 1, [&](ElementRecord& r, int32_t i) {
      if (IsTopViewCutRecord(r)) c.topView.emplace_back(i, r);
      return WalkStep::kNext;
    });
    c.ready = true;
  }
  for (const auto& [index, record] : c.topView) {
    CutTopViewRecord(record, index, sectionY, error);
    if (error != 0) return;
  }
  const int32_t xs[2] = {gSectionCutMinX, gSectionCutMaxX};
  for (size_t k = 0; k < 2; ++k) {
    ElementRecord r = FrameRecord(10, gLineDashPatterns[2], kSectionSideLimit);
    r.x1 = r.x2 = xs[k];
    // An appended record's number lands in c.limits, so the next cut with the same cache rewrites
    // it instead of adding another.
    if (!WriteFrameRecord(c.limits[k], r, false, error)) return;
  }
}

// y stays untouched when nothing matches, so the caller's start value holds.
bool FindSectionLineY(int32_t section, int32_t& y) {
  bool found = false;
  WalkPagedRecords(gElementStore, 1, gElementCount - 1, [&](ElementRecord& r, int32_t) {
    if (r.type == kElSection && r.deleted == kElementPresent && r.section == section) {
      y = r.y1;
      found = true;
    }
    return WalkStep::kNext;
  });
  return found;
}

void UpdateModelSectionTools() {
  const bool top = gModelSectionalView == 0;
  CommandHost& host = CommandHostInForce();
  for (int32_t base : {0, 20000}) {
    host.SetToolEnabled(base + 1069, top);
    host.SetToolEnabled(base + 1070, top);
    host.SetToolEnabled(base + 1071, top);
    host.SetToolEnabled(base + 1129, !top);
    host.SetToolEnabled(base + 1130, !top);
  }
}

void ToggleModelSectionalView() {
  int16_t error = 0;
  if (gHasModelSections == 0) return RedrawDrawing();
  if (gModelSectionalView == 0) {
    MeasureModelLimits(kLimitsTopView);
    if (ModelLimitsEmpty()) return RedrawDrawing();
    gProgramOutdated = -1;
    // Written while the flag still says top view, so A and E get view code -1; the frame records
    // written after the switch get -2.
    UpdateModelSectionFrame(0, error);
    gModelSectionalView = -1;
    UpdateModelSectionTools();
    gCurrentSection = kSectionA;
    SyncModelViewCode();
    SetUndoPoint();
    UpdateModelSectionFrame(1, error);
    int32_t y = 0;
    FindSectionLineY(kSectionA, y);
    // Start values turned inside out, so that the first cut found can replace both.
    gSectionCutMinX = 2000000000;
    gSectionCutMaxX = -2000000000;
    UpdateSectionSideLimits(y, error);
    return RedrawDrawing();
  }
  gProgramOutdated = -1;
  // Cleared before the frame is rewritten, so A and E are stamped with the top view's code again.
  gModelSectionalView = 0;
  UpdateModelSectionTools();
  SyncModelViewCode();
  gCurrentSection = 0;
  SetUndoPoint();
  UpdateModelSectionFrame(0, error);
  RedrawDrawing();
}

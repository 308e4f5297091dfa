#include "model3d/sections/section_copy.h"

#include <cmath>
#include <vector>

#include "cam/geometry/element_edit.h"
#include "core/drawing_state.h"
#include "core/geometry/angles.h"
#include "core/geometry/slot_outline.h"
#include "core/services/error_report.h"
#include "core/services/status_bar.h"
#include "core/stores/store_state.h"
#include "core/stores/store_walk.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "model3d/sections/model_sections.h"
#include "platform/int_helpers.h"

namespace {

// Start values of the cut when a profile is copied: a line that meets
// nothing keeps them.
constexpr int32_t kCutStart = 200000000;

int32_t Round(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

void Changed() {
  gDrawingModified = -1;
  gProgramOutdated = -1;
}

// Appends c as a copy in the target section. The line routine tells the user
// about a full store itself; the others leave error 34.
bool Append(ElementRecord c, const SectionMapping& m, int16_t& error, bool tellFull = false) {
  c.viewCode = ModelViewCode();
  c.section = m.target;
  if (gElementStoreHasRoom == 0) {
    if (tellFull) ShowStoreFullMessage();
    else error = kErrStoreFull;
    return false;
  }
  int16_t seekError = 0;
  if (!AppendElement(c, seekError)) {
    error = seekError != 0 ? seekError : kErrStoreFull;
    return false;
  }
  return true;
}

void ScaleLine(ElementRecord c, const SectionMapping& m, int16_t& error) {
  c.x1 = m.MapX(c.x1), c.y1 = m.MapY(c.y1), c.x2 = m.MapX(c.x2), c.y2 = m.MapY(c.y2);
  if (Append(c, m, error, true)) Changed();
}

void ScaleCircle(ElementRecord c, const SectionMapping& m, int16_t& error) {
  const float k = m.Uniform();
  const int32_t cx = m.MapX(c.x2), cy = m.MapY(c.y2);
  c.x1 = cx + Round(static_cast<double>(k) * (c.x1 - c.x2));
  c.y1 = cy + Round(static_cast<double>(k) * (c.y1 - c.y2));
  c.x2 = cx, c.y2 = cy;
  if (Append(c, m, error)) Changed();
}

// Corners 0, 1 and 3 of an outline, offsets from the box corner times fx, fy.
void ScaledSides(const ElementRecord& c, const SectionMapping& m, float fx, float fy, int32_t& ux, int32_t& uy,
                 int32_t& wx, int32_t& wy) {
  std::array<int32_t, 4> xs{}, ys{};
  ComputeSlotOutline(c, xs, ys);
  auto sx = [&](int32_t x) { return Round(static_cast<double>(fx) * (x - m.minX)); };
  auto sy = [&](int32_t y) { return Round(static_cast<double>(fy) * (y - m.minY)); };
  ux = sx(xs[1]) - sx(xs[0]), uy = sy(ys[1]) - sy(ys[0]);
  wx = sx(xs[3]) - sx(xs[0]), wy = sy(ys[3]) - sy(ys[0]);
}

void ScaleRectangle(ElementRecord c, const SectionMapping& m, int16_t& error) {
  int32_t ux, uy, wx, wy;
  ScaledSides(c, m, m.sx, m.sz, ux, uy, wx, wy);
  c.x1 = m.MapX(c.x1), c.y1 = m.MapY(c.y1);
  c.x2 = PythagLong(ux, uy), c.angle1 = CalcVectorAngle(ux, uy);
  c.y2 = PythagLong(wx, wy), c.angle2 = CalcVectorAngle(wx, wy);
  if (Append(c, m, error)) Changed();
}

void ScaleSlot(ElementRecord c, const SectionMapping& m, int16_t& error) {
  const float k = m.Uniform();
  int32_t ux, uy, wx, wy;
  ScaledSides(c, m, k, k, ux, uy, wx, wy);
  c.x1 = m.cutMin + Round(static_cast<double>(k) * (c.x1 - m.minX));
  c.y1 = m.base + Round(static_cast<double>(k) * (c.y1 - m.minY));
  c.x2 = PythagLong(ux, uy), c.y2 = PythagLong(wx, wy);
  if (Append(c, m, error)) Changed();
}

void Orient(ElementRecord c, const SectionMapping& m, bool movesSecond, int16_t& error) {
  const int32_t dx = m.MapX(c.x1) - c.x1, dy = m.MapY(c.y1) - c.y1;
  c.x1 += dx, c.y1 += dy;
  if (movesSecond) c.x2 += dx, c.y2 += dy;
  if (Append(c, m, error)) Changed();
}

bool ReadRun(int32_t element, std::vector<ElementRecord>& run, int16_t& error) {
  int32_t first = 0, last = 0;
  GetModelRunRange(element, first, last, error);
  if (error != 0) return false;
  for (int32_t i = first; i <= last; ++i) {
    const ElementRecord* r = SeekElement(i, error);
    if (r == nullptr) return false;
    run.push_back(*r);
  }
  return true;
}

void ScaleRun(int32_t element, const SectionMapping& m, int16_t& error) {
  std::vector<ElementRecord> run;
  if (!ReadRun(element, run, error) || run.empty()) return;
  int32_t sx = m.MapX(run[0].x1), sy = m.MapY(run[0].y1);
  int32_t k = 1;
  const int32_t firstNew = gElementCount;
  for (const ElementRecord& r : run) {
    const int32_t ex = m.MapX(r.x2), ey = m.MapY(r.y2);
    if (ex == sx && ey == sy) continue;
    ElementRecord c = r;
    c.x1 = sx, c.y1 = sy, c.x2 = ex, c.y2 = ey, c.runSeq = k++;
    if (!Append(c, m, error)) return;
    sx = ex, sy = ey;
  }
  if (k == 1) return;
  if (k == 2) {
    ElementRecord* only = SeekElement(firstNew, error);
    if (only == nullptr) return;
    only->type = kElLine;
    only->refIndex = 0;
    gElementStore.MarkCurrentBlockChanged();
  }
  Changed();
}

void OrientRun(int32_t element, const SectionMapping& m, int16_t& error) {
  std::vector<ElementRecord> run;
  if (!ReadRun(element, run, error) || run.empty()) return;
  const int32_t dx = m.MapX(run[0].x1) - run[0].x1, dy = m.MapY(run[0].y1) - run[0].y1;
  Changed();
  for (ElementRecord c : run) {
    c.x1 += dx, c.y1 += dy, c.x2 += dx, c.y2 += dy;
    if (!Append(c, m, error)) return;
  }
}

void CopyElement(const ElementRecord& r, int32_t index, int16_t option, const SectionMapping& m, int16_t& error) {
  const bool runStart = r.runSeq == 1;
  switch (option) {
    case kLayerScale:
      switch (r.type) {
        case kElLine: case kElPoint: return ScaleLine(r, m, error);
        case kElCircle: case kElArc: return ScaleCircle(r, m, error);
        case kElRectangle: return ScaleRectangle(r, m, error);
        case kElPolygon: case kElCurveInterpolation: case kElCurveApproximation: case kElFreehand:
          if (runStart) ScaleRun(index, m, error);
          return;
        case kElSlot: return ScaleSlot(r, m, error);
        default: return;
      }
    case kLayerOrient:
      switch (r.type) {
        case kElLine: case kElCircle: case kElArc: case kElPoint: return Orient(r, m, true, error);
        case kElRectangle: case kElSlot: return Orient(r, m, false, error);
        case kElPolygon: case kElCurveInterpolation: case kElCurveApproximation: case kElFreehand:
          if (runStart) OrientRun(index, m, error);
          return;
        default: return;
      }
    case kLayerTakeOver:
      if (Append(r, m, error)) Changed();
      return;
    default: return;
  }
}

}  // namespace

int32_t SectionMapping::MapX(int32_t x) const { return cutMin + Round(static_cast<double>(sx) * (x - minX)); }
int32_t SectionMapping::MapY(int32_t y) const { return base + Round(static_cast<double>(sz) * (y - minY)); }

void GetModelRunRange(int32_t element, int32_t& first, int32_t& last, int16_t& error) {
  const ElementRecord* e = SeekElement(element, error);
  if (e == nullptr) return;
  const int16_t type = e->type;
  first = element - e->runSeq + 1;
  last = gElementCount - 1;
  for (int32_t i = first + 1; i < gElementCount; ++i) {
    const ElementRecord* r = SeekElement(i, error);
    if (r == nullptr) return;
    if (r->type != type || r->runSeq < 2) {
      last = i - 1;
      return;
    }
  }
}

bool CopySectionToTarget(int16_t source, int16_t target, ElementRecord& targetLine, int32_t& lower, int32_t& upper,
                         const LayerOptions& options, int16_t& error, SectionCopyCache* cache) {
  error = 0;
  SectionCopyCache local;
  SectionCopyCache& c = cache != nullptr ? *cache : local;
  SetStatusTitleAndPrompt(LoadResText(texts::kInterpolating), SectionLongName(target));
  if (upper < lower) cSwapLong(lower, upper);
  gSectionCutMinX = kCutStart;
  gSectionCutMaxX = -kCutStart;
  UpdateSectionSideLimits(targetLine.y1, error, &c.limits);
  if (error != 0) return true;
  // A line that meets nothing would place the copy some 2000 m away.
  if (gSectionCutMinX == kCutStart && gSectionCutMaxX == -kCutStart) return false;
  gCurrentSection = source;
  if (!c.ready || c.source != source) {
    MeasureModelLimits(kLimitsThisSection);
    c.minX = gModelLimitMinX, c.minY = gModelLimitMinY, c.maxX = gModelLimitMaxX, c.maxY = gModelLimitMaxY;
    c.profile.clear();
    WalkPagedRecords(gElementStore, 1, gElementCount - 1, [&](ElementRecord& r, int32_t i) {
      if (r.section == source && r.layer >= 1 && r.layer < 9 && r.deleted == kElementPresent) c.profile.emplace_back(i, r);
      return WalkStep::kNext;
    });
    c.source = source;
    c.ready = true;
  }
  const int32_t minX = c.minX, minY = c.minY, maxX = c.maxX, maxY = c.maxY;
  if (minX == maxX && minY == maxY) return true;
  SectionMapping m;
  m.minX = minX, m.minY = minY, m.cutMin = gSectionCutMinX, m.base = lower, m.target = target;
  m.sx = maxX == minX ? 1.0f
                      : static_cast<float>(static_cast<double>(gSectionCutMaxX - gSectionCutMinX) / (maxX - minX));
  m.sz = maxY == minY ? 1.0f : static_cast<float>(static_cast<double>(upper - lower) / (maxY - minY));
  for (const auto& [index, record] : c.profile) {
    if (error != 0) break;
    targetLine = record;
    CopyElement(targetLine, index, options[static_cast<size_t>(record.layer)], m, error);
  }
  return true;
}

// The section window's hover search.
#include "model3d/section/section_hover.h"

#include <algorithm>
#include <cmath>

#include "core/drawing_state.h"
#include "core/stores/store_state.h"
#include "core/stores/store_walk.h"
#include "core/text/number_format.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/state.h"
#include "files/state.h"
#include "model3d/section/section_state.h"
#include "platform/int_helpers.h"

namespace {

// Finds the element whose characteristic point lies under the pointer. SurfSchnittHoverWalk::Begin
// fixes the pointer position, tolerance and start index; Run then pages through the element store
// in slices and hands each record to SurfSchnittHoverPoint, which filters it and compares its
// points. The first hit ends the walk and leaves index, point and a copy of the record in the walk
// object. Pick kind and pick flags are globals read while the walk runs, whereas position and
// tolerance stay as Begin took them.
bool Near(int32_t px, int32_t py, int32_t x, int32_t y, int32_t tol) {
  return std::abs(px - x) < tol && std::abs(py - y) < tol;
}

bool PassesFilter(const ElementRecord& r, int16_t kind) {
  if (r.deleted != kElementPresent || r.visible == 0) return false;
  if (r.zoneId != gCurrentZoneElement.zoneId || r.section != -1 || r.zoneSection != gSurfSchnittSection)
    return false;
  // A negative layer turns into a huge unsigned value, so the one comparison rejects both ends of
  // the range.
  const size_t layer = static_cast<size_t>(r.layer);
  if (layer >= gLayerFlags.size()) return false;
  const bool strict = kind == 1 || kind == 4 || kind == 6 || kind == 8 || kind == 9 || kind == 25;
  // Strict kinds need both low bits of the layer flags, the others just the lowest. A layer with
  // flags 1 passes for kind 2 and fails for kind 4.
  const int16_t need = strict ? 3 : 1;
  if ((gLayerFlags[layer] & need) != need) return false;
  if (kind == 1 && r.layer == 9) return false;
  // Kind 6 accepts only records with a positive groupSeq, while kinds 9 and 25 accept only those
  // with 0.
  if (kind == 6 && r.groupSeq <= 0) return false;
  if ((kind == 9 || kind == 25) && r.groupSeq != 0) return false;
  return true;
}

// An arc record holds its start in x1, y1, its centre in x2, y2 and the end as an angle in
// radians. Start (1000, 0), centre (0, 0) and angle2 of a quarter turn give radius 1000 and the
// end (0, 1000).
void ArcEnd(const ElementRecord& r, int32_t& ex, int32_t& ey) {
  const float radius = PythagSngL(r.x1 - r.x2, r.y1 - r.y2);
  ex = SaturateToInt32(RoundHalfEven(std::cos(r.angle2) * radius)) + r.x2;
  ey = SaturateToInt32(RoundHalfEven(std::sin(r.angle2) * radius)) + r.y2;
}

}  // namespace

int32_t SurfSchnittHoverTolerance(float scale) {
  // The negated test also catches NaN, which would pass a plain scale <= 0.
  if (!(scale > 0)) return 1;
  // Scale 0.02 gives 250; scale 10 gives 0.5, which rounds to 0 and is raised to 1.
  const int32_t tol = SaturateToInt32(RoundHalfEven(5.0 / static_cast<double>(scale)));
  return tol < 1 ? 1 : tol;
}

bool SurfSchnittHoverPoint(const ElementRecord& r, int16_t kind, int32_t x, int32_t y, int32_t tol, int32_t& hitX,
                           int32_t& hitY) {
  if (!PassesFilter(r, kind)) return false;
  // Three slots are enough: an arc adds the most points, its two ends and its centre.
  int32_t px[3], py[3];
  int n = 0;
  const auto add = [&](int32_t a, int32_t b) {
    px[n] = a;
    py[n] = b;
    ++n;
  };
  const bool firstOfRun = r.runSeq <= 1;
  switch (r.type) {
    case kElLine:
      // Kind 2 takes no points from lines, polygons, curves or freehand, which leaves arcs.
      if (kind == 2) break;
      add(r.x1, r.y1);
      add(r.x2, r.y2);
      break;
    case kElPolygon:
      if (kind == 2 || kind == 9 || kind == 25) break;
      if (kind == 1) {
        if (firstOfRun) add(r.x1, r.y1);
      } else {
        add(r.x1, r.y1);
        add(r.x2, r.y2);
      }
      break;
    case kElArc: {
      if (kind == 9) break;
      int32_t ex = 0, ey = 0;
      ArcEnd(r, ex, ey);
      add(r.x1, r.y1);
      add(ex, ey);
      if (kind != 1) add(r.x2, r.y2);
      break;
    }
    case kElCurveInterpolation:
    case kElCurveApproximation:
      if (kind == 2 || kind == 9 || kind == 25) break;
      // Inner control points can be hit only while the help lines show them; otherwise the curve
      // answers at the start of its run alone.
      if (kind != 1 && gShowHelpLines != 0) {
        add(r.x1, r.y1);
        add(r.x2, r.y2);
      } else if (firstOfRun) {
        add(r.x1, r.y1);
      }
      break;
    case kElFreehand:
      if (kind == 2 || kind == 9 || kind == 25) break;
      if (firstOfRun) add(r.x1, r.y1);
      break;
    default: break;
  }
  // The first point in the order added wins, not the nearest. The comparison is strict, so
  // tolerance 1 demands an exact match. Without a hit, hitX and hitY keep their old values.
  for (int k = 0; k < n; ++k)
    if (Near(px[k], py[k], x, y, tol)) {
      hitX = px[k];
      hitY = py[k];
      return true;
    }
  return false;
}

std::string SurfSchnittHoverStatusText(const ElementRecord& r) {
  int32_t id = 0;
  switch (r.type) {
    case kElLine: id = 1224; break;
    case kElPolygon: id = 1236; break;
    case kElArc: id = 1232; break;
    case kElCurveInterpolation: id = 1276; break;
    case kElCurveApproximation: id = 1280; break;
    case kElFreehand: id = 1288; break;
    default: break;
  }
  // A type without a text gives an empty name, though a group member still gets the symbol prefix.
  std::string name = id != 0 ? LoadResText(id) : std::string();
  if (r.groupSeq != 0) name = LoadResText(texts::kSymbol) + name;
  return name;
}

void SurfSchnittHoverWalk::Begin(int32_t x, int32_t y) {
  x_ = x;
  y_ = y;
  tol_ = SurfSchnittHoverTolerance(gSurfSchnittScale);
  start_ = gSurfSchnittSelectedElement > 0 ? gSurfSchnittSelectedElement : 0;
  // A selection past the end of the store, as after records were removed, starts the walk from the
  // beginning.
  if (start_ >= gElementCount) start_ = 0;
  // With element 7 selected and a count of 20, the first pass covers 8 to 19 and the second 1 to
  // 7, so the selected element is tested last.
  next_ = start_ + 1;
  last_ = gElementCount - 1;
  secondPass_ = false;
  block_ = gElementStore.currentBlock;
  hit_ = 0;
  state_ = State::kRunning;
}

SurfSchnittHoverWalk::State SurfSchnittHoverWalk::Run(int32_t maxRecords) {
  if (state_ != State::kRunning) return state_;
  if ((gSurfSchnittPickFlags & 3) == 3) return state_ = State::kBroken;
  int32_t budget = maxRecords;
  bool done = false;
  while (!done) {
    if (next_ > last_) {
      // With start_ 0 the first pass already covered every index from 1, so no second one follows.
      if (!secondPass_ && start_ >= 1) {
        secondPass_ = true;
        next_ = 1;
        last_ = start_;
        continue;
      }
      done = true;
      break;
    }
    // Tested after the end of the pass, so a slice that just reaches the last record finishes at
    // once instead of asking for another call.
    if (budget <= 0) break;
    // In the example of Begin, 15 records cover 8 to 19 and then 1 to 3; the next slice resumes at
    // 4.
    const int32_t to = std::min(last_, next_ + budget - 1);
    const int16_t kind = gSurfSchnittPickKind;
    const WalkResult walked = WalkPagedRecords(gElementStore, next_, to, [&](ElementRecord& r, int32_t i) {
      if (!SurfSchnittHoverPoint(r, kind, x_, y_, tol_, hitX_, hitY_)) return WalkStep::kNext;
      hit_ = i;
      hitRecord_ = r;
      return WalkStep::kStop;
    });
    // A failed read ends the walk too, and without a hit it is reported as kNothing.
    if (hit_ != 0 || walked.failed) done = true;
    budget -= to - next_ + 1;
    next_ = to + 1;
  }
  if (!done) return state_;  // more to walk in the next slice
  // The block in hand before the walk comes back, so the walk leaves the
  // store as it found it.
  if (gElementStore.currentBlock != block_ && block_ >= 0 && block_ <= gElementStore.lastBlock)
    paged_store_detail::BringBlock(gElementStore, block_, true);
  state_ = hit_ != 0 ? State::kFound : State::kNothing;
  return state_;
}

// Stops on any state but kRunning, so a set break flag ends it with kBroken and a walk not begun
// returns at once.
SurfSchnittHoverWalk::State SurfSchnittHoverWalk::RunToEnd() {
  while (Run(1 << 20) == State::kRunning) {
  }
  return state_;
}

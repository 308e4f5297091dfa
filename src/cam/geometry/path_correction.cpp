// Path correction and corner rounding. Every change is by copy after the
// command's undo point; a store that refuses part-way, an offset that does
// not fit and a failing library take the drawing back to that point, so
// nothing half-corrected stays.
#include "cam/geometry/path_correction.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "cam/geometry/busy_command.h"
#include "cam/geometry/contour_chain.h"
#include "cam/geometry/element_edit.h"
#include "cam/geometry/fillet.h"
#include "cam/geometry/picked_command.h"
#include "cam/geometry/state.h"
#include "cam/toolpaths/clearing.h"
#include "cam/toolpaths/command_results.h"
#include "cam/toolpaths/state.h"
#include "cam/toolpaths/text_outline_commands.h"
#include "cam/toolpaths/toolpath_helpers.h"
#include "core/geometry/angles.h"
#include "core/services/error_report.h"
#include "core/services/status_bar.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "platform/int_helpers.h"
#include "startup/state.h"

namespace {

// Offsets a picked part by the tool radius, or rounds and chamfers corners, by marking old records
// deleted and appending new ones. CorrectContourPath switches on the picked type: circles, boxes
// and ellipses go to an offset of their own, which takes the element with TakeElementForOffset,
// resizes a local record and appends it with WriteOffsetResult, while lines, arcs and runs pass
// through CorrectChain as a segment list. The two corner commands also build a list and hand it to
// FilletBetweenElements. RunPickedCommand sets the undo point first, and the rollbacks in the
// helpers rely on it.
constexpr int16_t kLayer9 = 9;

// The clamp keeps the table index within 0 to 10, whatever layer a record carries.
int32_t LayerColour(int16_t layer) { return gLayerColors[static_cast<size_t>(std::clamp<int16_t>(layer, 0, 10))]; }
// In the default rounding mode ties go to the even number: 2.5 gives 2 and 3.5 gives 4.
int32_t RoundEven(float v) { return static_cast<int32_t>(std::nearbyint(v)); }
// Rounds towards minus infinity where integer division would cut towards zero: 7 gives 3, -7 gives
// -4.
int32_t HalfDown(int32_t v) { return static_cast<int32_t>(std::floor(v / 2.0)); }

// Steps shared by the per-type offsets: the picked element in hand, the
// drawn one on layer 9 (or its group dissolved), the copy on layer.
bool TakeElementForOffset(int32_t picked, int16_t layer, ElementRecord& current, int16_t& error) {
  ElementRecord* p = SeekElement(picked, error);
  if (p == nullptr) return false;
  // Copied before the record is marked or its group split, because the caller goes on working with
  // this copy and p is not used after the append.
  current = *p;
  current.state = 0;
  current.deleted = kElementPresent;
  // For a group member the split does the whole job, so no copy goes to layer 9 in this branch.
  if (current.groupSeq != 0) {
    int32_t index = picked;
    SplitCompoundRunIntoElements(index, gElementCount - 1, error);
  } else if (gElementStoreHasRoom == 0) {
    error = kErrStoreNoRoom;
  } else {
    MarkElementDeleted(*p);
    p->state = 0;
    ElementRecord drawn = current;
    drawn.layer = kLayer9;
    drawn.color = LayerColour(kLayer9);
    if (!AppendCommandCopy(drawn, error)) return false;
  }
  // Asked again after the copy or the split, because the caller still has to append the corrected
  // element.
  if (error == 0 && gElementStoreHasRoom == 0) error = kErrStoreNoRoom;
  if (error != 0) {
    RollBackToUndoPoint();
    return false;
  }
  // Only the caller's copy gets the target layer; the layer 9 copy was appended before this.
  current.layer = layer;
  current.color = LayerColour(layer);
  return true;
}

void WriteOffsetResult(ElementRecord& current, int16_t& error) {
  current.state = 0;
  current.deleted = kElementPresent;
  // The copy may still carry the group number it had when picked, so it is cleared and the result
  // stands alone.
  current.groupSeq = 0;
  AppendCommandCopy(current, error);
}

// A size that an inside offset took below zero: nothing is written and the
// element stays where it was.
bool Misfit(int32_t size, int16_t& error) {
  // Zero still fits: the shape then shrinks to a line or a point. On true the undo point is
  // already restored, so the caller just returns.
  if (size >= 0) return false;
  error = kErrOffsetTooLarge;
  RollBackToUndoPoint();
  return true;
}

void MakePoint(ElementRecord& e, int32_t x, int32_t y) {
  e.type = kElPoint;
  e.x1 = x, e.y1 = y, e.x2 = 0, e.y2 = 0;
  e.angle1 = e.angle2 = 0;
}

void MakeLine(ElementRecord& e, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  e.type = kElLine;
  e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
  e.angle1 = e.angle2 = 0;
}

// Rectangles and slots: the centre m and the half sizes a (along the
// length) and b (along the width) give the corner, a line or a point.
void PlaceBox(ElementRecord& e, int32_t mx, int32_t my, int32_t a, int32_t b, int32_t length, int32_t width) {
  // Read before MakePoint or MakeLine run, since both set the angles in e to zero.
  const float ca = std::cos(e.angle1), sa = std::sin(e.angle1);
  const float cb = std::cos(e.angle2), sb = std::sin(e.angle2);
  const float fa = static_cast<float>(a), fb = static_cast<float>(b);
  // Must come before the tests for a single zero size, or a box without any size would become a
  // line of length 0.
  if (length == 0 && width == 0) return MakePoint(e, mx, my);
  if (width == 0) {
    const int32_t dx = RoundEven(fa * ca), dy = RoundEven(fa * sa);
    return MakeLine(e, mx - dx, my - dy, mx + dx, my + dy);
  }
  if (length == 0) {
    const int32_t dx = RoundEven(fb * cb), dy = RoundEven(fb * sb);
    return MakeLine(e, mx - dx, my - dy, mx + dx, my + dy);
  }
  // The corner lies half a length and half a width back from the centre, the reverse of BoxCentre.
  // Both angles stay as they are, so the box keeps its direction.
  e.x1 = mx - RoundEven(fa * ca + fb * cb);
  e.y1 = my - RoundEven(fa * sa + fb * sb);
  e.x2 = length;
  e.y2 = width;
}

// The centre of a box whose half sizes from its corner are a and b.
void BoxCentre(const ElementRecord& e, int32_t a, int32_t b, int32_t& mx, int32_t& my) {
  const float fa = static_cast<float>(a), fb = static_cast<float>(b);
  mx = e.x1 + RoundEven(fa * std::cos(e.angle1) + fb * std::cos(e.angle2));
  my = e.y1 + RoundEven(fa * std::sin(e.angle1) + fb * std::sin(e.angle2));
}

// The chain path of the correction: lines, arcs and runs offset through the
// libraries, the drawn chain on layer 9.
void CorrectChain(int32_t picked, int16_t layer, int16_t& error) {
  std::vector<PathSegmentRecord> list;
  int32_t last = -1;
  if (!TakeChainAsList(picked, false, false, kMaxRangeIndex, list, last, error)) return;
  ToolpathTool tool;
  tool.radius = static_cast<float>(gBahnKorrToolRadius);
  tool.scale = 1.0f;
  // The library call counts sides differently from gBahnKorrSide: inside (non-zero) becomes 1,
  // outside (0) becomes 2, and a radius of 0 or less gives 0, no correction.
  int16_t side = gBahnKorrToolRadius <= 0 ? 0 : (gBahnKorrSide != 0 ? 1 : 2);
  int16_t last16 = static_cast<int16_t>(last);
  ToolpathRun run;
  FollowContoursWithToolSideWith(tool, list, 0, last16, side, 1, error, &run);
  // Nothing uncorrected is written as corrected.
  if (error != 0) return RollBackToUndoPoint();
  // The run is only judged when a side was asked for; with side 0 the chain is written on without
  // this test.
  if (side != 0 && LibraryRunFailed(run)) return ReportLibraryFailure(run, error);
  AppendSegmentsAsElements(list, last16, layer, LayerColour(layer), true, error);
}

}  // namespace

void OffsetCircleElement(int16_t layer, int16_t side, int32_t toolRadius, int32_t picked, int16_t& error) {
  ElementRecord c;
  if (!TakeElementForOffset(picked, layer, c, error)) return;
  if (toolRadius > 0) {
    // Direction from the centre (x2, y2) to the rim point (x1, y1). The new rim point is set in
    // the same direction: centre 0,0 with rim 300,400 has radius 500, and a tool radius of 100
    // outside gives 600 and the rim 360,480.
    const float a = CalcVectorAngle(c.x1 - c.x2, c.y1 - c.y2);
    const float radius = PythagSngL(c.x2 - c.x1, c.y2 - c.y1);
    const float r = static_cast<float>(toolRadius);
    const float corrected = side != 0 ? radius - r : radius + r;
    // Tested as a float and not through Misfit, whose integer parameter would turn -0.4 into 0 and
    // let it pass.
    if (corrected < 0) {
      error = kErrOffsetTooLarge;
      return RollBackToUndoPoint();
    }
    const int32_t dx = RoundEven(corrected * std::cos(a)), dy = RoundEven(corrected * std::sin(a));
    // Also true for a small positive radius whose parts both round to 0; a rim point equal to the
    // centre would leave a circle without a radius.
    if (dx == 0 && dy == 0) {
      MakePoint(c, c.x2, c.y2);
    } else {
      c.x1 = c.x2 + dx;
      c.y1 = c.y2 + dy;
    }
  }
  WriteOffsetResult(c, error);
}

void OffsetRectangleElement(int16_t layer, int16_t side, int32_t toolRadius, int32_t picked, int16_t& error) {
  ElementRecord c;
  if (!TakeElementForOffset(picked, layer, c, error)) return;
  if (toolRadius > 0) {
    int32_t mx = 0, my = 0;
    // The same halving is used here and in PlaceBox, so odd sizes stay centred. Unrotated, a
    // length of 7 from x 0 has its centre at 3; a radius of 5 outside gives 17, half of it 8, and
    // the corner -5, so the box runs from -5 to 12.
    BoxCentre(c, HalfDown(c.x2), HalfDown(c.y2), mx, my);
    // The tool radius counts on both sides. A 100 x 60 rectangle with radius 30 inside becomes 40
    // x 0, which PlaceBox writes as a line of length 40.
    const int32_t d = 2 * toolRadius;
    const int32_t w = side != 0 ? c.x2 - d : c.x2 + d;
    const int32_t h = side != 0 ? c.y2 - d : c.y2 + d;
    if (Misfit(std::min(w, h), error)) return;
    PlaceBox(c, mx, my, HalfDown(w), HalfDown(h), w, h);
  }
  WriteOffsetResult(c, error);
}

void OffsetSlotElement(int16_t layer, int16_t side, int32_t toolRadius, int32_t picked, int16_t& error) {
  ElementRecord c;
  if (!TakeElementForOffset(picked, layer, c, error)) return;
  if (toolRadius > 0) {
    int32_t mx = 0, my = 0;
    // A slot's stored point is half of length minus width from the centre along the slot, and half
    // the width across it. For 100 x 20 that is 40 and 10.
    BoxCentre(c, HalfDown(c.x2 - c.y2), HalfDown(c.y2), mx, my);
    const int32_t d = 2 * toolRadius;
    const int32_t length = side != 0 ? c.x2 - d : c.x2 + d;
    const int32_t width = side != 0 ? c.y2 - d : c.y2 + d;
    if (Misfit(std::min(length, width), error)) return;
    // Length and width change by the same amount, so length - width stays the same: 100 x 20 with
    // radius 5 outside becomes 110 x 30, still 40 along, now 15 across.
    PlaceBox(c, mx, my, HalfDown(length - width), HalfDown(width), length, width);
  }
  WriteOffsetResult(c, error);
}

void OffsetEllipseElement(int16_t layer, int16_t side, int32_t toolRadius, int32_t picked, int16_t& error) {
  ElementRecord c;
  if (!TakeElementForOffset(picked, layer, c, error)) return;
  if (toolRadius > 0) {
    const int32_t cx = c.x2, cy = c.y2;
    const int32_t a = std::abs(c.x1 - cx), b = std::abs(c.y1 - cy);
    // The signs remember on which side of the centre the stored point lies, as a and b are
    // absolute. With the centre at 0,0, the point -50,30 and radius 10 outside give -60,40.
    const int32_t sx = (c.x1 > cx) - (c.x1 < cx), sy = (c.y1 > cy) - (c.y1 < cy);
    const int32_t a2 = side != 0 ? a - toolRadius : a + toolRadius;
    const int32_t b2 = side != 0 ? b - toolRadius : b + toolRadius;
    if (Misfit(std::min(a2, b2), error)) return;
    // Both zero is tested first, then each half axis alone; a flat ellipse becomes the line
    // through its centre along the axis that is left.
    if (a2 == 0 && b2 == 0) MakePoint(c, cx, cy);
    else if (b2 == 0) MakeLine(c, cx - a2, cy, cx + a2, cy);
    else if (a2 == 0) MakeLine(c, cx, cy - b2, cx, cy + b2);
    else c.x1 = cx + sx * a2, c.y1 = cy + sy * b2;
  }
  WriteOffsetResult(c, error);
}

void CorrectContourPath(int32_t& picked, int16_t& error) {
  // Layer 9 is refused because the drawn originals are put there.
  const bool ran = RunPickedCommand(picked, kLayer9, texts::kPickPart, error, [&](const ElementRecord& r) {
    int16_t layer = r.layer;
    int16_t side = gBahnKorrSide;
    int32_t radius = gBahnKorrToolRadius;
    switch (r.type) {
      case kElCircle: OffsetCircleElement(layer, side, radius, picked, error); break;
      case kElRectangle: OffsetRectangleElement(layer, side, radius, picked, error); break;
      case kElSlot: OffsetSlotElement(layer, side, radius, picked, error); break;
      case kElEllipse: OffsetEllipseElement(layer, side, radius, picked, error); break;
      case kElRichEngraving: OffsetRtfTextElement(layer, side, radius, picked, error); break;
      case kElTrueTypeOnArc: OffsetArcRtfTextElement(layer, side, radius, picked, error); break;
      case kElLine:
      case kElArc:
      case kElPolygon:
      case kElCurveInterpolation:
      case kElCurveApproximation:
      case kElFreehand: CorrectChain(picked, layer, error); break;
      // Other types are left unchanged, but the command still counts as run and the pick is
      // cleared.
      default: break;
    }
  });
  // ran says that the layer was accepted, not that the work succeeded, so the pick is also cleared
  // after an error.
  if (ran) picked = 0;
}

void RoundContourCorners(int32_t& picked, bool round, int16_t& error) {
  const bool ran = RunPickedCommand(picked, 10, texts::kPickPart, error, [&](const ElementRecord& r) {
    std::vector<PathSegmentRecord> list;
    int32_t last = -1;
    // The index stays 32 bits wide here, so INT32_MAX serves as the limit; CorrectChain narrows
    // its index to 16 bits and passes a smaller one.
    if (!TakeChainAsList(picked, true, false, INT32_MAX, list, last, error)) return;
    // Kept apart from error so that a corner that does not fit does not pass for a store failure.
    // The list is appended first, and this number is reported only if that went well.
    int16_t cornerError = 0;
    FilletBetweenElements(list, last, round ? kFilletModeRound : kFilletModeChamfer,
                          round ? gFilletRadius : gChamferLength, cornerError);
    // After a misfit the contour is written as it was.
    AppendSegmentsAsElements(list, last, r.layer, LayerColour(r.layer), true, error);
    if (error == 0) error = cornerError;
  });
  if (ran) picked = 0;
}

void JoinTwoLinesCorner(int32_t& first, int32_t& second, bool round, int16_t& error) {
  const bool ran = RunPickedCommand(first, 10, texts::kPickLines, error, [&](const ElementRecord& r) {
    CurvePoint a1{}, a2{}, b1{}, b2{};
    // Reads one line's end points and marks it deleted. The points are copied first, so the list
    // below no longer needs the records.
    auto take = [&](int32_t index, CurvePoint& from, CurvePoint& to) {
      ElementRecord* line = SeekElement(index, error);
      if (line == nullptr) return false;
      if (gElementStoreHasRoom == 0) {
        error = kErrStoreNoRoom;
        return false;
      }
      from = {line->x1, line->y1};
      to = {line->x2, line->y2};
      MarkElementDeleted(*line);
      line->state = 0;
      return true;
    };
    // The second line is not touched if the first fails. If the second fails, the first is already
    // marked deleted, and the rollback brings it back.
    if (!take(first, a1, a2) || !take(second, b1, b2)) return RollBackToUndoPoint();
    // Oriented by exact equality of the end points: a ends where b starts.
    auto same = [](CurvePoint u, CurvePoint v) { return u.x == v.x && u.y == v.y; };
    if (same(a2, b1)) {
    } else if (same(a1, b1)) {
      std::swap(a1, a2);
    } else if (same(a2, b2)) {
      std::swap(b1, b2);
    } else {
      // What remains is the case where a starts where b ends, so both are turned. In the branch
      // above, a from 0,0 to 100,0 and b from 200,50 to 100,0 share their ends, and only b is
      // turned.
      std::swap(a1, a2);
      std::swap(b1, b2);
    }
    std::vector<PathSegmentRecord> list{MakePathSegment(kSegLine, a1.x, a1.y, a2.x, a2.y),
                                        MakePathSegment(kSegLine, b1.x, b1.y, b2.x, b2.y)};
    // An index, not a count: the list holds two segments.
    int32_t last = 1;
    int16_t cornerError = 0;
    FilletBetweenElements(list, last, round ? kFilletModeRound : kFilletModeChamfer,
                          round ? gFilletRadius : gChamferLength, cornerError);
    AppendSegmentsAsElements(list, last, r.layer, LayerColour(r.layer), false, error);
    // An error from the append takes precedence over the corner's own.
    if (error == 0) error = cornerError;
  });
  // With a refused layer nothing was changed, so both picks and the selection stay.
  if (!ran) return;
  first = second = 0;
  GeometryView().SetSelectedElement(0);
}

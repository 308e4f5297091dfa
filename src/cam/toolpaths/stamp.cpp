// A stamp technology from its frame to its fill records: the frame and the
// tool checked, the shapes marked, their crossings stored, the fill lines
// written.
#include "cam/toolpaths/stamp.h"

#include <array>
#include <cmath>

#include "cam/linker/emitters.h"
#include "cam/linker/handler_records.h"
#include "cam/linker/link_io.h"
#include "cam/linker/link_paint.h"
#include "cam/linker/state.h"
#include "cam/ports.h"
#include "core/geometry/stroke_font_state.h"
#include "core/records/program_record.h"
#include "core/services/user_abort.h"
#include "core/stores/store_state.h"

namespace {

// Drives one stamp technology from frame to fill and stops at the first error code.
// LinkStampTechnology checks the frame against the tool, fixes fill direction and start point and
// has the shapes marked. StoreStampCrossings then sends the marked elements through a table
// indexed by type to emitters that fill the crossing store, and WriteStampFill reads the store
// back, puts the crossings to their lines and switches between lowered and lifted at them. The
// frame's global edges go from drawing to scaled units between marking and storing, so these steps
// cannot change places.
constexpr int16_t kCodeRapid = 0, kCodeFeed = 1, kCodeFillStart = 324, kCodeLift = 312, kCodeLower = 313,
                  kCodeFillEnd = 398;

int32_t Round(float v) { return static_cast<int32_t>(std::nearbyint(v)); }

// ---- Stage 3: one emitter per element type ----

// An element met in the walk: its record, its index, and for runs the index
// the walk goes on behind.
struct StampItem {
  // A copy, so the emitter does not depend on the pointer LinkElement returned.
  ElementRecord e;
  int32_t index = 0;
  int32_t runLast = 0;
};
using StampEmitter = void (*)(StampItem& item, int16_t& error);

void EmitLine(StampItem& it, int16_t& error) { AddLineStampCrossings(it.e.x1, it.e.y1, it.e.x2, it.e.y2, error); }
void EmitCircle(StampItem& it, int16_t& error) {
  AddCircleStampCrossings(it.e.x1, it.e.y1, it.e.x2, it.e.y2, error);
}
void EmitRectangle(StampItem& it, int16_t& error) { AddRectangleStampCrossings(it.e, error); }
void EmitPolygon(StampItem& it, int16_t& error) { AddPolygonStampCrossings(it.index, it.runLast, error); }
void EmitRichText(StampItem& it, int16_t& error) { AddRtfTextStampCrossings(it.e, error); }
void EmitArc(StampItem& it, int16_t& error) {
  AddArcStampCrossings(it.e.x1, it.e.y1, it.e.x2, it.e.y2, it.e.angle2, it.e.angle1, error);
}
void EmitCurve(StampItem& it, int16_t& error) { AddCurveStampCrossings(it.index, it.runLast, error); }
void EmitSlot(StampItem& it, int16_t& error) { AddSlotStampCrossings(it.e, error); }
void EmitEllipse(StampItem& it, int16_t& error) {
  AddEllipseStampCrossings(it.e.x1, it.e.y1, it.e.x2, it.e.y2, error);
}
void EmitStrokeText(StampItem& it, int16_t& error) {
  // An index outside the table, such as -1, gives an empty text. Below, text elements reuse record
  // fields: plane is passed as the font, x2 as the height, textFlags as the spacing and textAlign
  // as the mirror setting.
  const std::string& text = it.e.refIndex >= 0 && static_cast<size_t>(it.e.refIndex) < gTextTable.size()
                                ? gTextTable[static_cast<size_t>(it.e.refIndex)]
                                : std::string();
  AddStrokeTextStampCrossings(it.e.x1, it.e.y1, text, it.e.plane, it.e.angle1, it.e.angle2, it.e.x2, it.e.textFlags,
                              it.e.textAlign, error);
}
void EmitMultiLineText(StampItem& it, int16_t& error) { AddMultiLineTextStampCrossings(it.e, error); }

constexpr std::array<StampEmitter, 54> MakeEmitterTable() {
  // Types without an entry stay null and StoreStampCrossings passes over them. An element type
  // constant of 54 or more would need a larger array.
  std::array<StampEmitter, 54> t{};
  t[kElLine] = EmitLine;
  t[kElCircle] = EmitCircle;
  t[kElRectangle] = EmitRectangle;
  t[kElPolygon] = EmitPolygon;
  t[kElFreehand] = EmitPolygon;
  t[kElRichEngraving] = EmitRichText;
  t[kElArc] = EmitArc;
  t[kElCurveInterpolation] = EmitCurve;
  t[kElCurveApproximation] = EmitCurve;
  t[kElSlot] = EmitSlot;
  t[kElEllipse] = EmitEllipse;
  t[kElStrokeEngraving] = EmitStrokeText;
  t[kElStrokeEngravingMulti] = EmitMultiLineText;
  return t;
}
constexpr std::array<StampEmitter, 54> kEmitters = MakeEmitterTable();

bool IsRunType(int16_t type) {
  return type == kElPolygon || type == kElFreehand || type == kElCurveInterpolation || type == kElCurveApproximation;
}

// For the first record of a run: its last index, 103 when it is open.
void RunOf(StampItem& it, int16_t& error) {
  int32_t first = it.index;
  it.runLast = it.index;
  // Only sequence number 1 starts a run of several records; any other value leaves the run at this
  // one record. Either way the last record's second point must equal the first one's first point
  // exactly, so for records 7 to 9 the end of 9 is compared with the start of 7.
  if (it.e.runSeq == 1) {
    GetElementRunRange(it.index, first, it.runLast, error);
    if (error != 0) return;
  }
  const ElementRecord* last = LinkElement(it.runLast, error);
  if (last == nullptr) return;
  if (last->x2 != it.e.x1 || last->y2 != it.e.y1) error = kStampErrOpenRun;
}

void StoreStampCrossings(int16_t& error) {
  for (int32_t i = 1; i < gElementCount; ++i) {
    ElementRecord* rec = LinkElement(i, error);
    if (rec == nullptr) return;
    PollUserAbort(error);
    if (error != 0) return;
    if (rec->state != kStampMember) continue;
    MarkLinkElementChanged();
    // Set before the filters below, so a shape without an emitter, or a text while no font is
    // loaded, also ends up done although it stores no crossings.
    rec->state = kStampDone;
    StampItem it{*rec, i, i};
    const bool text = it.e.type == kElStrokeEngraving || it.e.type == kElStrokeEngravingMulti;
    if (text && gStrokeFontCount == 0) continue;
    if (it.e.type < 0 || static_cast<size_t>(it.e.type) >= kEmitters.size()) continue;
    const StampEmitter emit = kEmitters[static_cast<size_t>(it.e.type)];
    if (emit == nullptr) continue;
    if (IsRunType(it.e.type)) {
      // A continuation record met on its own stays unmarked and is passed over.
      if (it.e.runSeq > 1) continue;
      RunOf(it, error);
      if (error != 0) return;
    }
    PaintElementLinkState(i, kPaintLinking, error);
    if (error != 0) return;
    emit(it, error);
    if (error != 0) return;
    PaintElementLinkState(i, kPaintLinked, error);
    if (error != 0) return;
    // Jumps over the rest of the run, which the emitter has already handled as a whole; for single
    // elements runLast is i.
    i = it.runLast;
  }
}

// ---- Stage 4 ----

ProgramRecord* FillRecord(int16_t code, bool feed, int16_t& error) { return NextHandlerRecord(code, feed, error); }

void FillMove(int16_t code, int32_t along, int32_t across, int16_t& error) {
  ProgramRecord* r = FillRecord(code, true, error);
  if (r == nullptr) return;
  const int32_t res = gStepFactor;
  r->axisMask = 3;
  // Crossings are in scaled units and the program needs them times gStepFactor. With a factor of
  // 10, along 500 and across 40 give (5000, 400) for lines along X and (400, 5000) for lines along
  // Y.
  r->x = res * (gStampFillAlongX != 0 ? along : across);
  r->y = res * (gStampFillAlongX != 0 ? across : along);
}

// Each fill line's along coordinates, in store order: the store is walked
// once and its crossings put to their lines (a crossing lies on a line only
// with exactly that line's across coordinate).
bool BucketCrossings(const std::vector<int32_t>& lines, std::vector<std::vector<int32_t>>& buckets) {
  buckets.assign(lines.size(), {});
  if (lines.empty()) return true;
  const int32_t first = lines.front(), s = StampLineSpacing();
  const bool alongX = gStampFillAlongX != 0;
  return ForEachStampCrossing([&](int32_t x, int32_t y) {
    const int64_t c = alongX ? y : x;
    // This relies on the lines being evenly spaced by s. With the first at 100 and s = 40, a
    // crossing at 180 has d = 80 and goes to bucket 2, while one at 190 leaves a remainder and is
    // dropped.
    const int64_t d = c - first;
    if (d < 0 || d % s != 0) return;
    const size_t k = static_cast<size_t>(d / s);
    if (k < buckets.size()) buckets[k].push_back(alongX ? x : y);
  });
}

}  // namespace

void WriteStampFill(int32_t startX, int32_t startY, int16_t& error) {
  ProgramRecord* r = FillRecord(kCodeFillStart, true, error);
  if (r == nullptr) return;
  r->axisMask = 0;
  r->x = startX;
  r->y = startY;
  r->z = gLinkTotalDepth;
  r->u = gLinkInfeed;
  r->value44 = gLinkSafeZ;

  const std::vector<int32_t> lines = StampFillLines();
  std::vector<std::vector<int32_t>> buckets;
  if (!BucketCrossings(lines, buckets)) {
    error = kStampErrCrossings;
    return;
  }
  int32_t nearEnd = 0, farEnd = 0;
  StampValueRange(nearEnd, farEnd);
  int16_t code = kCodeFeed;
  bool forward = true;
  for (size_t k = 0; k < lines.size(); ++k) {
    const int32_t c = lines[k];
    // The tool is still up when the line before had an odd number of crossings, three for example.
    if (code == kCodeRapid) {
      // Every line starts with the tool down, as the first does.
      if (FillRecord(kCodeLower, false, error) == nullptr) return;
      code = kCodeFeed;
    }
    std::vector<int32_t>& found = buckets[k];
    const int32_t end = forward ? farEnd : nearEnd;
    if (found.size() >= 2) {
      // Sorting is needed because the store keeps shape order. In a frame from 0 to 1000 with
      // crossings at 700 and 300, a forward line feeds to 300, lifts, goes rapidly to 700, lowers
      // and feeds to 1000; a backward line takes 700 first. A lone crossing is ignored.
      SortCrossingCoordinates(found);
      const size_t n = found.size();
      for (size_t j = 0; j < n; ++j) {
        FillMove(code, found[forward ? j : n - 1 - j], c, error);
        if (error != 0) return;
        const bool down = code == kCodeFeed;
        if (FillRecord(down ? kCodeLift : kCodeLower, false, error) == nullptr) return;
        code = down ? kCodeRapid : kCodeFeed;
      }
    }
    FillMove(code, end, c, error);
    if (error != 0) return;
    forward = !forward;
    if (k + 1 < lines.size()) {
      FillMove(code, end, lines[k + 1], error);
      if (error != 0) return;
    }
  }
  FillRecord(kCodeFillEnd, true, error);
}

void LinkStampTechnology(int16_t& error) {
  error = 0;
  int32_t frame = 0;
  FindStampFrame(frame, error);
  if (error != 0) return;
  PaintElementLinkState(frame, kPaintOwnColour, error);
  if (error != 0) return;
  const float scale = LinkView().DrawingScale();
  const int32_t w = Round(static_cast<float>(gStampXMax - gStampXMin) * scale);
  const int32_t h = Round(static_cast<float>(gStampYMax - gStampYMin) * scale);
  if (gLinkToolRadius == 0) {
    error = kStampErrNoTool;
    return;
  }
  if (w < gLinkToolRadius || h < gLinkToolRadius) {
    error = kStampErrFrameTooSmall;
    return;
  }
  const int32_t s = StampLineSpacing();
  // The lines run along the longer side, which needs fewer of them; a square gets lines along X.
  gStampFillAlongX = h > w ? 0 : -1;
  const float f = scale * static_cast<float>(gStepFactor);
  gLinkPosX = Round(static_cast<float>(gStampXMin) * f);
  gLinkPosY = Round(static_cast<float>(gStampYMin) * f);
  // The start lies one spacing in from the edge, where StampFillLines puts the first line.
  if (gStampFillAlongX != 0) gLinkPosY += gStepFactor * s;
  else gLinkPosX += gStepFactor * s;
  const int32_t startX = gLinkPosX, startY = gLinkPosY;
  PaintElementLinkState(frame, kPaintLinking, error);
  if (error != 0) return;
  gLinkAppendIndex = gProgramRecordIndex + 1;
  AppendTechnologyChange(startX, startY, error);
  if (error != 0) return;

  MarkStampElements(frame, error);
  if (error != 0) return;
  gStampXMin = ScaleStampCoordinate(gStampXMin);
  gStampXMax = ScaleStampCoordinate(gStampXMax);
  gStampYMin = ScaleStampCoordinate(gStampYMin);
  gStampYMax = ScaleStampCoordinate(gStampYMax);

  if (!OpenCrossingStore()) {
    error = kStampErrCrossings;
    return;
  }
  StoreStampCrossings(error);
  // No early return between opening and closing, so the store's file is also removed after an
  // error.
  if (error == 0) WriteStampFill(startX, startY, error);
  CloseCrossingStore();
  if (error != 0) return;
  gLinkPosX = startX;
  gLinkPosY = startY;
  AppendTechnologyStart(0, error);
  if (error != 0) return;
  // The frame is done with its stamp: it is no part left over.
  ElementRecord* rec = LinkElement(frame, error);
  if (rec == nullptr) return;
  MarkLinkElementChanged();
  rec->state = kStampDone;
  PaintElementLinkState(frame, kPaintLinked, error);
}

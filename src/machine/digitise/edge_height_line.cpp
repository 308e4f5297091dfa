// Edge height-line digitising.
#include "machine/digitise/edge_height_line.h"

#include <cmath>

#include "core/services/error_report.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "machine/digitise/digitise_host.h"
#include "machine/link/link_env.h"
#include "machine/operator_question.h"
#include "machine/ports.h"
#include "machine/probe/probe_moves.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "startup/state.h"

namespace {

// Covers a probe that stopped short of its target and a reference height that is no longer 0.
constexpr int16_t kErrMissedTarget = 129;

// Unlike digitise::Ended this also counts a pending stop request.
bool Stopped(int16_t err) { return err != 0 || gZarnAbortRequested != 0 || ZarnStopRequested(); }

// Mask 4 moves Z alone, and heights above the work zero are negative: a safety distance of 1000
// goes to Z -1000.
void ZToSafety(int32_t h, int16_t& err) { ZarnMoves().StreamZarnMove(4, 0, 0, 0, 0, -h, 0, err); }

// X then Y to the work position, each twice; 129 when the probe stopped short.
void ProbeTo(int32_t x, int32_t y, int16_t& err) {
  for (int axis = 0; axis < 2; ++axis) {
    const int32_t t = axis == 0 ? x : y;
    for (int k = 0; k < 2; ++k) {
      ProbeMoveXY(axis == 0 ? 1 : 2, false, axis == 0 ? t : 0, axis == 0 ? 0 : t, err);
      if (Stopped(err)) return;
    }
    // Compared in work coordinates and without tolerance: a target of 1500 reached at 1499 ends
    // the run, because the height would belong to another point.
    const int32_t at = axis == 0 ? gZarnMachinePos[0] - gWorkZeroX : gZarnMachinePos[1] - gWorkZeroY;
    if (at != t) {
      err = kErrMissedTarget;
      return;
    }
  }
}

// The surface height at the work position, probed from the safety plane.
int32_t HeightAt(int32_t x, int32_t y, int32_t safety, int16_t& err) {
  // Z rises first, so the sideways moves run at the safety plane. A result of 0 is also a valid
  // height, so callers must test Stopped before using it.
  ZToSafety(safety, err);
  if (Stopped(err)) return 0;
  ProbeTo(x, y, err);
  if (Stopped(err)) return 0;
  int32_t z = 0, h = 0;
  ProbeZContactPoint(z, h, err);
  return h;
}

void WriteRecord(const ElementRecord& r, int32_t& sequence) {
  if (gElementStoreHasRoom == 0) {
    CallOnZarnWindowThread([]() -> int16_t {
      ShowStoreFullMessage();
      return 0;
    });
    return;
  }
  ElementRecord e = r;
  // Numbers start at 1 and run on from the outline into the path: after 4 stored outline records
  // the first path record gets 5.
  e.runSeq = ++sequence;
  if (!AppendElement(e)) {
    CallOnZarnWindowThread([]() -> int16_t {
      ShowStoreFullMessage();
      return 0;
    });
  }
}

}  // namespace

void WriteEdgeHeightLineRun(const SegmentList& outline, const ElementRecord& header, const SegmentList& path) {
  ElementRecord base;
  base.visible = -1;
  // The host may override visible, which is set before this call, but not the type, which is set
  // after it.
  DigitiseWindows().FillNewElementDefaults(base);
  base.type = kElEdgeContour;
  int32_t sequence = 0;
  for (size_t k = 0; k < outline.size(); ++k) {
    // Set once, ahead of the first record, so the undo point lies before the whole run.
    if (k == 0) SetUndoPoint();
    ElementRecord e = base;
    e.refIndex = header.refIndex;
    e.size = header.size;
    e.measure = header.measure;
    e.value108 = header.value108;
    e.word112 = header.word112;
    e.x1 = outline[k].startX, e.y1 = outline[k].startY;
    e.x2 = outline[k].endX, e.y2 = outline[k].endY;
    // Plane 0 marks the outline copy and -1 the probed path, which share one type and one
    // numbering.
    e.plane = 0;
    WriteRecord(e, sequence);
  }
  for (size_t i = 0; i < path.size(); ++i) {
    ElementRecord e = base;
    // The path carries its heights in the centre fields: centreX is the height at a segment's
    // start, and only the last segment's centreY holds one for its end.
    e.x1 = path[i].startX, e.y1 = path[i].startY, e.z1 = path[i].centreX;
    // Each record ends at the next segment's start, so neighbouring records share point and
    // height.
    if (i + 1 < path.size()) e.x2 = path[i + 1].startX, e.y2 = path[i + 1].startY, e.z2 = path[i + 1].centreX;
    else e.x2 = path[i].endX, e.y2 = path[i].endY, e.z2 = path[i].centreY;
    e.plane = -1;
    WriteRecord(e, sequence);
  }
  DigitiseWindows().PaintElementsFromIndex();
}

void DigitiseEdgeHeightLine(int16_t side, int32_t distance, int32_t passDistance, int32_t width, int32_t safety,
                            int16_t feed) {
  const int64_t t0 = ZarnTickCount();
  const int16_t savedFeed = gMoveStartFeed;
  // The feed is only ever lowered: with 80 asked for, a current 200 becomes 80 but a current 50
  // stays.
  if (feed < gMoveStartFeed) gMoveStartFeed = feed;
  gZarnAbortRequested = 0;
  ZarnManualView().ClearAsyncKeyStates();
  // Takes a request left from earlier, which Stopped would otherwise see as a stop of this run.
  TakeZarnStopRequest();
  gDigitisingMode = 3;
  int16_t err = 0;
  SegmentList passes, outline;
  ElementRecord header;
  // A lambda, so each early return inside still reaches the lines that restore the feed and the
  // mode.
  auto run = [&] {
    ZToSafety(safety, err);
    if (Stopped(err)) return;
    ProbeMoveXY(1, false, 0, 0, err);
    ProbeMoveXY(2, false, 0, 0, err);
    if (Stopped(err)) return;
    BuildOutlinePassesFromElement(DigitiseWindows().SelectedElement(), side, distance, passDistance, width,
                                  passes, outline, header, err);
    if (Stopped(err)) return;
    // Must precede the probing, since every piece made here gets its own measured start height.
    SubdivideLongSegments(passes, passDistance);
    // Only starts are probed, as a segment's end is the next one's start; the last end is measured
    // separately below.
    for (PathSegmentRecord& s : passes) {
      s.centreX = HeightAt(s.startX, s.startY, safety, err);
      if (Stopped(err)) return;
      s.kind = 0;
    }
    if (passes.empty()) return;
    PathSegmentRecord& lastSeg = passes.back();
    lastSeg.centreY = HeightAt(lastSeg.endX, lastSeg.endY, safety, err);
    if (Stopped(err)) return;
    // The reference height is checked before anything is written: a run
    // whose zero moved is not stored.
    const int32_t h = HeightAt(0, 0, safety, err);
    if (Stopped(err)) return;
    // The height at the work zero has to read exactly 0 again.
    if (h != 0) {
      err = kErrMissedTarget;
      return;
    }
    WriteEdgeHeightLineRun(outline, header, passes);
  };
  run();
  gMoveStartFeed = savedFeed;
  gDigitisingMode = 0;
  if (Stopped(err)) {
    // A stop or abort without an error code ends without a message here.
    if (err != 0) ZarnErrorReporter().ReportControllerError(err);
    return;
  }
  ZarnManualView().ShowMachiningTime(static_cast<int32_t>(std::lround((ZarnTickCount() - t0) / 1000.0)));
}

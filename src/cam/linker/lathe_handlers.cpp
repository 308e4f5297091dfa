// Turning handlers for runs and arcs.
#include "cam/linker/lathe_handlers.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "cam/linker/chain_geometry.h"
#include "cam/linker/curve_runs.h"
#include "cam/linker/handler_records.h"
#include "cam/linker/link_io.h"
#include "cam/linker/link_paint.h"
#include "cam/linker/state.h"
#include "cam/ports.h"
#include "core/geometry/curve_points.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "machine/state.h"

namespace {

// Writes the polygons, curves and arcs of a turning chain as program records, exchanging drawing x
// and y when bit 0 of the lathe flags is set. Both run handlers pass through OpenRun, write their
// moves from the end at which the chain arrived, and finish in CloseRun; the arc handler does the
// comparable steps itself for one element. gLinkPosX/Y hold the chain's start and gChainPosX/Y the
// point reached, both in drawing coordinates. They are compared after each element, and a chain
// that is back at its start raises gZarnAbortRequested and ends with an error.
bool AxisAlongY() { return (LinkView().LatheFlags() & 1) != 0; }

// One X/Z move to the drawing point (x, y).
bool TurningMove(int32_t x, int32_t y, int16_t& error) {
  ProgramRecord* rec = NextHandlerRecord(kCmdLinear, true, error);
  if (rec == nullptr) return false;
  rec->axisMask = kAxisX | kAxisZ;
  const bool alongY = AxisAlongY();
  rec->x = alongY ? y : x;
  rec->z = alongY ? x : y;
  return true;
}

// The tolerance is 2 units per axis: from (100, 50), the point (102, 48) is near and (103, 50) is
// not.
bool NearLinkPosition() { return std::abs(gChainPosX - gLinkPosX) <= 2 && std::abs(gChainPosY - gLinkPosY) <= 2; }

// Both indices are in store order, whichever way the run is travelled.
struct RunEnds {
  int32_t first = 0, last = 0;
};

// Steps shared by the run handlers: range, painting and the closed-run test.
bool OpenRun(int32_t index, RunEnds& run, int16_t& error) {
  GetElementRunRange(index, run.first, run.last, error);
  if (error != 0) return false;
  PaintElementLinkState(run.first, kPaintLinking, error);
  if (error != 0) return false;
  const ElementRecord* e = LinkElement(run.first, error);
  if (e == nullptr) return false;
  const int32_t sx = e->linkX1, sy = e->linkY1;
  e = LinkElement(run.last, error);
  if (e == nullptr) return false;
  // This test is exact and comes before any move is written; CloseRun later catches ends that only
  // come within the tolerance.
  if (e->linkX2 == sx && e->linkY2 == sy) {
    gZarnAbortRequested = -1;
    error = kLinkErrTurningClosed;
    return false;
  }
  return true;
}

// The chain goes on from the last move written; back at the chain's start
// it is refused.
void CloseRun(const RunEnds& run, int16_t firstElement, int16_t& error) {
  // The handler has put the entry point into gChainPosX/Y. It must be saved as the chain's start
  // here, before the lines below overwrite it with the end point.
  if (firstElement != 0) {
    gLinkPosX = gChainPosX;
    gLinkPosY = gChainPosY;
  }
  // The end is read back from the last record, which serves curves too, whose points are made in
  // WriteCurveRun. That record must therefore come from TurningMove.
  const ProgramRecord* last = SeekStoreRecord(gProgramStore, gProgramRecordIndex);
  if (last == nullptr) {
    error = -1;
    return;
  }
  const bool alongY = AxisAlongY();
  // Undoes the exchange in TurningMove: with the axis along y, the point (300, 50) is stored as x
  // 50, z 300 and comes back as (300, 50).
  gChainPosX = alongY ? last->z : last->x;
  gChainPosY = alongY ? last->x : last->z;
  if (NearLinkPosition()) {
    gZarnAbortRequested = -1;
    error = kLinkErrTurningClosed;
    return;
  }
  PaintElementLinkState(run.first, kPaintLinked, error);
}

}  // namespace

void LinkTurningPolygonElement(int32_t& index, int16_t& firstElement, int16_t& error) {
  error = 0;
  RunEnds run;
  if (!OpenRun(index, run, error)) return;
  const bool forwards = index == run.first;
  // A run 5 .. 8 entered at 8 is read 8, 7, 6, 5, each record from its second point to its first.
  const int32_t step = forwards ? 1 : -1;
  const int32_t from = forwards ? run.first : run.last, to = forwards ? run.last : run.first;
  for (int32_t i = from;; i += step) {
    ElementRecord e;
    if (!TakeLinkElement(i, e, error)) return;
    const int32_t inX = forwards ? e.linkX1 : e.linkX2, inY = forwards ? e.linkY1 : e.linkY2;
    const int32_t outX = forwards ? e.linkX2 : e.linkX1, outY = forwards ? e.linkY2 : e.linkY1;
    if (i == from) {
      // A chain's first element only notes its entry point; later elements write a move to it,
      // which joins them to the contour before.
      if (firstElement == 0) {
        if (!TurningMove(inX, inY, error)) return;
      } else {
        gChainPosX = inX;
        gChainPosY = inY;
      }
    }
    if (!TurningMove(outX, outY, error)) return;
    // Leaving from inside the loop writes the record at to as well, and the same test serves both
    // directions.
    if (i == to) break;
  }
  CloseRun(run, firstElement, error);
}

void LinkTurningCurveElement(int32_t index, int16_t& firstElement, int16_t& error) {
  error = 0;
  RunEnds run;
  if (!OpenRun(index, run, error)) return;
  const bool forwards = index == run.first;
  int16_t writeEntry = -1;
  int16_t backwards = forwards ? int16_t{0} : int16_t{-1};
  if (firstElement != 0) {
    ElementRecord e;
    if (!TakeLinkElement(forwards ? run.first : run.last, e, error)) return;
    gChainPosX = forwards ? e.linkX1 : e.linkX2;
    gChainPosY = forwards ? e.linkY1 : e.linkY2;
    // The chain starts at the entry point, so no move to it is written.
    writeEntry = 0;
  }
  AppendTurningCurvePoints(run.first, run.last, writeEntry, backwards, error);
  if (error != 0) return;
  CloseRun(run, firstElement, error);
}

void AppendTurningCurvePoints(int32_t& first, int32_t& last, int16_t& writeEntry, int16_t& backwards,
                              int16_t& error) {
  // TurningMove is handed over as the writer, so curve points get the same axis exchange as
  // polygon corners.
  WriteCurveRun(first, last, backwards != 0, writeEntry != 0, &TurningMove, error);
}

void LinkTurningArcElement(int32_t index, int16_t& entry, int16_t& error) {
  error = 0;
  PaintElementLinkState(index, kPaintLinking, error);
  if (error != 0) return;
  ElementRecord* rec = LinkElement(index, error);
  if (rec == nullptr) return;
  SetLinkState(*rec, kLinkStateDone);
  const ElementRecord e = *rec;
  // The second link point is the arc's centre and the first its starting point, so their distance
  // is the radius.
  const float r = PythagSngL(e.linkX1 - e.linkX2, e.linkY1 - e.linkY2);
  // The end point comes from the end angle: centre (0, 0), radius 1000 and a quarter turn give (0,
  // 1000).
  const LinkPoint q{RoundEven(std::cos(e.angle2) * r) + e.linkX2, RoundEven(std::sin(e.angle2) * r) + e.linkY2};
  const LinkPoint own{e.linkX1, e.linkY1};
  const LinkPoint s = entry != 0 ? own : q;
  const LinkPoint t = entry != 0 ? q : own;
  // The code passed here is provisional; both branches below replace it.
  ProgramRecord* out = NextHandlerRecord(kCmdArcCw, false, error);
  if (out == nullptr) return;
  if (!AxisAlongY()) {
    // entry is used in arithmetic and must be exactly 0 or 1: 1 gives code 2, 0 gives code 3.
    // Exchanging the axes mirrors the arc and reverses its sense, so the other branch yields the
    // opposite codes.
    out->code = static_cast<int16_t>(3 - entry);
    out->x = s.x;
    out->y = s.y;
    out->z = e.linkX2;
    out->u = e.linkY2;
    out->value44 = t.x;
    out->value48 = t.y;
  } else {
    out->code = static_cast<int16_t>(2 + entry);
    out->x = s.y;
    out->y = s.x;
    out->z = e.linkY2;
    out->u = e.linkX2;
    out->value44 = t.y;
    out->value48 = t.x;
  }
  gChainPosX = t.x;
  gChainPosY = t.y;
  if (NearLinkPosition()) {
    gZarnAbortRequested = -1;
    error = kLinkErrTurningClosed;
    return;
  }
  PaintElementLinkState(index, kPaintLinked, error);
}

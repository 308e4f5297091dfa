// Stand-in of the contour libraries until cam/toolpaths links contours: the
// path without a tool offset. Moves are brought into the drawing scale,
// moves of zero length dropped, arcs step-encoded and every coordinate put
// into program units. A tool side with a tool radius, or a pocket, needs the
// libraries: the link stops with 150 rather than cut an uncorrected path.
#include "cam/linker/contour_follow.h"

#include <cmath>
#include <vector>

#include "cam/linker/arc_encoding.h"
#include "cam/linker/handler_records.h"
#include "cam/linker/link_io.h"
#include "cam/linker/state.h"
#include "cam/ports.h"
#include "core/geometry/angles.h"
#include "core/services/user_abort.h"
#include "core/state.h"
#include "core/stores/stores.h"

namespace {

struct Move {
  // A move of Z (a 3D run's approach, plunge or 3D move) passes as written.
  bool verbatim = false;
  ProgramRecord record;
  int16_t code = 1;
  int32_t sx = 0, sy = 0, cx = 0, cy = 0, ex = 0, ey = 0;  // drawing units, scaled
};

int32_t Scaled(int32_t v, float scale) { return static_cast<int32_t>(std::nearbyint(static_cast<float>(v) * scale)); }

bool WriteMove(const Move& m, int32_t unit, int16_t& error) {
  if (m.verbatim) {
    ProgramRecord* rec = NextHandlerRecord(m.record.code, true, error);
    if (rec == nullptr) return false;
    const int32_t at = rec->stepNo, element = rec->elementNo;
    *rec = m.record;
    rec->stepNo = at;
    rec->elementNo = element;
    return true;
  }
  if (m.code >= 2) {
    const int16_t t = static_cast<int16_t>(3 - m.code);
    const int32_t dx = (m.cx - m.sx) * unit, dy = (m.cy - m.sy) * unit;
    if (StartVectorInSteps(ArcPlaneXY(), dx, dy)) {
      const float a1 = CalcVectorAngle(-dx, -dy);
      const float a2 = CalcVectorAngle((m.ex - m.cx) * unit, (m.ey - m.cy) * unit);
      float sweep = t == 1 ? AddAnglesRad(a1, -a2) : AddAnglesRad(a2, -a1);
      ArcCodes arc;
      EncodeArcOctants(t, sweep, dx, dy, arc, error);
      ProgramRecord* rec = NextHandlerRecord(arc.codes[0], true, error);
      if (rec == nullptr) return false;
      CopyArcCodes(arc, *rec);
      return true;
    }
    // Too small to step as an arc: the controller gets the chord.
  }
  ProgramRecord* rec = NextHandlerRecord(kCmdLinear, true, error);
  if (rec == nullptr) return false;
  rec->axisMask = kAxisX | kAxisY;
  rec->x = m.ex * unit;
  rec->y = m.ey * unit;
  return true;
}

}  // namespace

void FollowLinkContoursWithToolSide(int16_t pocketKind, float& overlap, float& pocketAngle, int16_t& error) {
  (void)overlap;
  (void)pocketAngle;
  error = 0;
  if (pocketKind > 0 || (gCorrectionSide > 0 && gLinkToolRadius > 0)) {
    error = kLinkErrLaterRoute;
    return;
  }
  const float scale = LinkView().DrawingScale();
  const int32_t unit = AxisUnitFactor();
  const int32_t startX = Scaled(gLinkPosX, scale), startY = Scaled(gLinkPosY, scale);
  int32_t curX = startX, curY = startY;
  std::vector<Move> moves;
  for (int32_t i = gLinkAppendIndex; i <= gProgramRecordIndex; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekProgramRecord(i, slot, block, -1, full);
    if (full != 0) {
      error = -1;
      return;
    }
    const ProgramRecord r = gProgramStore[slot];
    PollUserAbort(error);
    if (error != 0) return;
    Move m;
    if (r.code < 2 && (r.axisMask & kAxisZ) != 0) {
      m.verbatim = true;
      m.record = r;
      if ((r.axisMask & (kAxisX | kAxisY)) != 0) {
        curX = Scaled(r.x, scale);
        curY = Scaled(r.y, scale);
      }
      moves.push_back(m);
      continue;
    }
    m.code = r.code < 2 ? int16_t{1} : r.code;
    if (m.code == 1) {
      m.sx = curX;
      m.sy = curY;
      m.ex = Scaled(r.x, scale);
      m.ey = Scaled(r.y, scale);
    } else {
      m.sx = Scaled(r.x, scale);
      m.sy = Scaled(r.y, scale);
      m.cx = Scaled(r.z, scale);
      m.cy = Scaled(r.u, scale);
      m.ex = Scaled(r.value44, scale);
      m.ey = Scaled(r.value48, scale);
    }
    curX = m.ex;
    curY = m.ey;
    if (m.ex != m.sx || m.ey != m.sy) moves.push_back(m);
  }
  gProgramRecordIndex = gLinkAppendIndex - 1;
  for (const Move& m : moves)
    if (!WriteMove(m, unit, error)) return;
  gLinkPosX = gChainPosX = startX * unit;
  gLinkPosY = gChainPosY = startY * unit;
}

// The line handlers.
#include "cam/linker/line_handler.h"

#include <cmath>
#include <cstdlib>

#include "cam/linker/emitters.h"
#include "cam/linker/handler_records.h"
#include "cam/linker/lathe_start.h"
#include "cam/linker/link_io.h"
#include "cam/linker/link_paint.h"
#include "cam/linker/state.h"
#include "cam/linker/switch_points.h"
#include "cam/ports.h"
#include "core/geometry/angles.h"
#include "core/mode_state.h"
#include "core/techno_state.h"
#include "machine/state.h"
#include "platform/int_helpers.h"

namespace {

// Links one straight element, choosing from gLatheMode, gLinkTechnoNumber and gContourState
// between a plain path move and a complete pass, thread or drilling sequence. TakeLine comes first
// in both entry points: it marks the element done and turns its ends into the direction of travel.
// The complete sequences scale gLinkPosX/Y in place, then write a technology start, the cut and
// the technology end. Path moves write a single unscaled record and advance gChainPosX/Y, from
// which the next element can go on.
constexpr int16_t kCodePassStart = 324, kCodePassEnd = 398, kCodeSwitchMove = 201;
constexpr int16_t kCodeDrillCycle = 381, kCodeLatheNext = 500, kCodeThreadStart = 624, kCodeThreadEnd = 698;
constexpr int16_t kCodeLatheThread = 700;
constexpr int16_t kStateThread = 16, kStateDrilling = 512;
constexpr int16_t kLinkErrTurningClosed = 132;

// The rotary fourth axis and the lathe spindle in 1/100 degree per step.
float UAxisResolution() { return LinkAxisResolution(3); }
float LatheSpindleResolution() { return gEncoderAnglePerPulse; }

// Both orders are kept because the moves need the direction of travel while the switch point
// search takes the ends as stored. For a stored line (0,0)-(1000,0) taken in reverse, sx is 1000
// and ex is 0, but x1 stays 0.
struct Line {
  int32_t sx = 0, sy = 0, ex = 0, ey = 0;  // link coordinates in the direction of travel
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // link coordinates as stored
  int32_t ownStartX = 0, ownEndX = 0;      // the drawn points' own x
};

Line ReadLine(const ElementRecord& e, int16_t reverse) {
  Line l;
  l.x1 = e.linkX1;
  l.y1 = e.linkY1;
  l.x2 = e.linkX2;
  l.y2 = e.linkY2;
  if (reverse == 0) {
    l.sx = l.x1; l.sy = l.y1; l.ex = l.x2; l.ey = l.y2;
    l.ownStartX = e.x1; l.ownEndX = e.x2;
  } else {
    l.sx = l.x2; l.sy = l.y2; l.ex = l.x1; l.ey = l.y1;
    l.ownStartX = e.x2; l.ownEndX = e.x1;
  }
  return l;
}

const TechnoRecord& CurrentTechno() {
  const size_t pos = static_cast<size_t>(gLinkOrderPos);
  const int16_t index = pos < gTechnoOrder.size() ? gTechnoOrder[pos] : 0;
  // Entry 0 answers for a missing or invalid index, so the table must hold at least that entry.
  return gTechnoTable[index > 0 && static_cast<size_t>(index) < gTechnoTable.size() ? static_cast<size_t>(index) : 0];
}

void SinglePart(int32_t index, const Line& l, float s, int16_t& error) {
  // The globals are overwritten with scaled values, so they must hold the unscaled start on entry.
  // Scaling comes before the offset because the tool radius is added unscaled.
  gLinkPosX = ScaleLinkCoordinate(gLinkPosX, s);
  gLinkPosY = ScaleLinkCoordinate(gLinkPosY, s);
  int32_t ox = 0, oy = 0;
  bool points = false;
  if (gCorrectionSide > 0 && gLinkToolRadius > 0) {
    // Side 1 offsets a quarter turn counter-clockwise from the travel direction, other positive
    // sides three quarters. Along +x with radius 300, side 1 gives ox 0, oy 300. Start and end get
    // the same offset, so the path stays parallel to the line.
    const float a = gCorrectionSide == 1 ? kHalfPiSingle : kThreeHalfPiSingle;
    const float phi = AddAnglesRad(CalcVectorAngle(l.ex - l.sx, l.ey - l.sy), a);
    const float r = static_cast<float>(gLinkToolRadius);
    ox = static_cast<int32_t>(std::nearbyint(std::cos(phi) * r));
    oy = static_cast<int32_t>(std::nearbyint(std::sin(phi) * r));
    gLinkPosX += ox;
    gLinkPosY += oy;
  } else {
    // Switch points are considered only without a radius offset, so ox and oy are 0 whenever
    // points is true.
    points = gLatheMode == 0 && gLinkAddTechnoPoints != 0;
  }
  gLinkAppendIndex = gProgramRecordIndex + 1;
  AppendTechnologyChange(gLinkPosX, gLinkPosY, error);
  if (error != 0) return;
  gZarnAbortRequested = -1;
  ProgramRecord* rec = NextHandlerRecord(kCodePassStart, true, error);
  if (rec == nullptr) return;
  rec->axisMask = 0;
  rec->x = gLinkPosX;
  rec->y = gLinkPosY;
  rec->z = gLinkTotalDepth;
  rec->u = gLinkInfeed;
  rec->value44 = gLinkSafeZ;

  // The count before collecting marks where this line's points begin; those of earlier lines lie
  // in front and must not be converted again.
  const int16_t first = gAddTechnoPointCount;
  if (points) {
    CollectLineSwitchPoints(gLinkTechnoNumber, l.x1, l.y1, l.x2, l.y2, error);
    if (error != 0) return;
    if (LinkElement(index, error) == nullptr) return;
    if (gAddTechnoPointCount == first) {
      // No point lies on this line, so it becomes an ordinary linear move.
      points = false;
    } else {
      // Positions are measured along the axis with the greater extent, x on a tie. The differences
      // are taken in 64 bits so that far apart coordinates cannot overflow.
      const bool alongX = std::llabs(static_cast<int64_t>(l.x1) - l.x2) >= std::llabs(static_cast<int64_t>(l.y1) - l.y2);
      const int32_t c = ScaleLinkCoordinate(alongX ? l.ex : l.ey, s) + (alongX ? ox : oy);
      for (int16_t k = first; k < gAddTechnoPointCount; ++k) {
        AddTechnoPointRecord& p = gAddTechnoPoints[static_cast<size_t>(k)];
        // Turns a position into the distance left to the line's end: on a line from 0 to 1000 at
        // scale 1, points at 300 and 600 become 700 and 400.
        p.position = std::abs(c - ScaleLinkCoordinate(p.position, s));
      }
      // The greatest remaining distance is met first, so descending order is the order of travel.
      SortSwitchPointsDescending(first, static_cast<int16_t>(gAddTechnoPointCount - 1));
    }
  }
  rec = NextHandlerRecord(points ? kCodeSwitchMove : int16_t{kCmdLinear}, true, error);
  if (rec == nullptr) return;
  rec->axisMask = kAxisX | kAxisY;
  rec->x = ScaleLinkCoordinate(l.ex, s) + ox;
  rec->y = ScaleLinkCoordinate(l.ey, s) + oy;
  if (points) {
    // The move refers to its points by an inclusive index range.
    rec->value52 = first;
    rec->value56 = gAddTechnoPointCount - 1;
  }
  if (NextHandlerRecord(kCodePassEnd, true, error) == nullptr) return;
  AppendTechnologyStart(0, error);
}

void PathLine(const Line& l, int16_t& error) {
  ProgramRecord* rec = NextHandlerRecord(kCmdLinear, true, error);
  if (rec == nullptr) return;
  rec->axisMask = kAxisX | kAxisY;
  rec->x = l.ex;
  rec->y = l.ey;
  gChainPosX = l.ex;
  gChainPosY = l.ey;
  // Coming back to the start only raises the flag here; unlike a turning chain, a closed path is
  // no error.
  if (gContourState == 1 && std::abs(gChainPosX - gLinkPosX) <= 2 && std::abs(gChainPosY - gLinkPosY) <= 2)
    gZarnAbortRequested = -1;
}

void LatheSimpleMove(const Line& l, int16_t& error) {
  ProgramRecord* rec = NextHandlerRecord(kCmdLinear, true, error);
  if (rec == nullptr) return;
  rec->axisMask = kAxisX | kAxisZ;
  // Drawing y always goes to Z here, without regard to the axis flag.
  rec->x = l.ex;
  rec->z = l.ey;
  gChainPosX = l.ex;
  gChainPosY = l.ey;
}

void ThreadCycle(const Line& l, float s, int16_t& error) {
  gLinkPosX = ScaleLinkCoordinate(gLinkPosX, s);
  gLinkPosY = ScaleLinkCoordinate(gLinkPosY, s);
  // This record must come before gLinkAppendIndex is set, because the start records are placed
  // behind it.
  if (gMachineIsLathe == 0 && gLinkOrderPos > 1 && NextHandlerRecord(kCodeLatheNext, true, error) == nullptr) return;
  gLinkAppendIndex = gProgramRecordIndex + 1;
  AppendLatheTechnologyStart(gLinkPosX, gLinkPosY, error);
  if (error != 0) return;
  gZarnAbortRequested = -1;
  const bool alongY = (LinkView().LatheFlags() & 1) != 0;
  const double pitch = gLinkThreadPitch;
  if (gMachineIsLathe == 0) {
    ProgramRecord* rec = NextHandlerRecord(kCodeThreadStart, true, error);
    if (rec == nullptr) return;
    rec->axisMask = 0;
    if (alongY) rec->y = gLinkPosY;
    else rec->x = gLinkPosX;
    rec->z = gLinkTotalDepth;
    rec->u = gLinkInfeed;
    rec->value44 = gLinkSafeZ;
    rec = NextHandlerRecord(kCmdLinear, true, error);
    if (rec == nullptr) return;
    double turns = 0;
    if (!alongY) {
      rec->axisMask = kAxisX | kAxisU;
      rec->x = ScaleLinkCoordinate(l.ex, s);
      // The turns carry the sign of the travel, so a thread cut towards smaller coordinates turns
      // the other way. A zero pitch gives no turns instead of a division by zero.
      turns = pitch != 0 ? (rec->x - gLinkPosX) / pitch : 0.0;
    } else {
      rec->axisMask = kAxisY | kAxisU;
      rec->y = ScaleLinkCoordinate(l.ey, s);
      turns = pitch != 0 ? (rec->y - gLinkPosY) / pitch : 0.0;
    }
    // One turn is 36000 hundredths of a degree. From 2000 to 3000 with pitch 100 is 10 turns, or
    // 360000; at a resolution of 0.5 that makes 720000 steps. Adding 0.5 before floor rounds to
    // the nearest step, for negative values too.
    rec->u = static_cast<int32_t>(std::floor(turns * 36000.0 / UAxisResolution() + 0.5));
    if (NextHandlerRecord(kCodeThreadEnd, true, error) == nullptr) return;
  } else {
    // A lathe gets the whole thread in one record, where other machines get a start, a combined
    // move and an end.
    ProgramRecord* rec = NextHandlerRecord(kCodeLatheThread, true, error);
    if (rec == nullptr) return;
    rec->axisMask = kAxisX | kAxisU | kAxisExtraValue;
    rec->x = gLinkPosX;
    rec->y = ScaleLinkCoordinate(l.ownEndX, s);
    rec->z = gLinkTotalDepth;
    rec->u = gLinkInfeed;
    rec->value44 = gLinkSafeZ;
    rec->value52 = CurrentTechno().pocketEdge;
    rec->param2 = gLinkThreadPitch;
    // Here x and y of the record both lie along the turning axis, as start and end, so the length
    // is y minus gLinkPosX.
    const double turns = pitch != 0 ? (rec->y - gLinkPosX) / pitch : 0.0;
    rec->value48 = static_cast<int32_t>(std::floor(turns * 36000.0 / LatheSpindleResolution() + 0.5));
  }
  AppendTechnologyStart(0, error);
}

void DrillingCycle(const Line& l, float s, int16_t& error) {
  gLinkPosX = ScaleLinkCoordinate(gLinkPosX, s);
  gLinkPosY = ScaleLinkCoordinate(gLinkPosY, s);
  // A tenth of the retract value, but at least 10: 400 gives 40, and 50 gives 10.
  const int32_t g = cMaxLong(gLatheRetractX / 10, 10);
  gLinkAppendIndex = gProgramRecordIndex + 1;
  AppendLatheTechnologyStart(gLatheRetractX, 0, error);
  if (error != 0) return;
  gZarnAbortRequested = -1;
  ProgramRecord* rec = NextHandlerRecord(kCmdRapid, true, error);
  if (rec == nullptr) return;
  rec->axisMask = kAxisZ;
  rec = NextHandlerRecord(kCodeDrillCycle, true, error);
  if (rec == nullptr) return;
  rec->x = gLatheRetractX;
  rec->y = g;
  // The hole runs between the drawn points' own x values in the direction of travel; their y plays
  // no part in the cycle.
  rec->z = ScaleLinkCoordinate(l.ownStartX, s);
  rec->u = ScaleLinkCoordinate(l.ownEndX, s);
  rec->value44 = gLinkTotalDepth;
  rec->value48 = gLinkInfeed;
  rec = NextHandlerRecord(kCmdRapid, true, error);
  if (rec == nullptr) return;
  rec->axisMask = kAxisZ;
  rec->z = -gLinkSafeZ;
  AppendTechnologyStart(0, error);
}

// Paints the line in the link colour and marks it linked; false on an error.
bool TakeLine(int32_t index, int16_t reverse, Line& l, int16_t& error) {
  PaintElementLinkState(index, kPaintLinking, error);
  if (error != 0) return false;
  ElementRecord* e = LinkElement(index, error);
  if (e == nullptr) return false;
  SetLinkState(*e, kLinkStateDone);
  // The ends are copied out, so the handlers need the element record no further.
  l = ReadLine(*e, reverse);
  return true;
}

}  // namespace

void LinkLineElement(int32_t index, int16_t& reverse, int16_t& error) {
  error = 0;
  const float s = LinkScaleFactor();
  Line l;
  if (!TakeLine(index, reverse, l, error)) return;
  if (gLatheMode == 0) {
    if (gContourState == 0) SinglePart(index, l, s, error);
    else PathLine(l, error);
  } else if (gLinkTechnoNumber <= 1) {
    // This test precedes the contour state, so thread and drilling states have no effect at
    // technology numbers up to 1.
    LatheSimpleMove(l, error);
  } else if (gContourState == 0) {
    SinglePart(index, l, s, error);
  } else if (gContourState == kStateThread) {
    ThreadCycle(l, s, error);
  } else if (gContourState == kStateDrilling) {
    DrillingCycle(l, s, error);
  } else {
    PathLine(l, error);
  }
  // The linked colour appears only when all records were written; after an error the element keeps
  // the colour from TakeLine.
  if (error == 0) PaintElementLinkState(index, kPaintLinked, error);
}

void LinkTurningLineElement(int32_t& index, int16_t& reverse, int16_t& error) {
  error = 0;
  Line l;
  if (!TakeLine(index, reverse, l, error)) return;
  ProgramRecord* rec = NextHandlerRecord(kCmdLinear, true, error);
  if (rec == nullptr) return;
  rec->axisMask = kAxisX | kAxisZ;
  const bool alongY = (LinkView().LatheFlags() & 1) != 0;
  rec->x = alongY ? l.ey : l.ex;
  rec->z = alongY ? l.ex : l.ey;
  // The chain position stays in drawing coordinates, not in the exchanged ones of the record,
  // because it is compared with gLinkPosX/Y.
  gChainPosX = l.ex;
  gChainPosY = l.ey;
  if (std::abs(gChainPosX - gLinkPosX) <= 2 && std::abs(gChainPosY - gLinkPosY) <= 2) {
    gZarnAbortRequested = -1;
    // The closing move has already been written when the chain is refused, so the caller must act
    // on the error and not on the record count.
    error = kLinkErrTurningClosed;
  }
  if (error == 0) PaintElementLinkState(index, kPaintLinked, error);
}

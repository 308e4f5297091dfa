// The grooving link.
#include "cam/linker/lathe_grooving.h"

#include <cmath>
#include <cstdlib>

#include "cam/linker/chain_geometry.h"
#include "cam/linker/emitters.h"
#include "cam/linker/handler_records.h"
#include "cam/linker/lathe_start.h"
#include "cam/linker/link_io.h"
#include "cam/linker/link_paint.h"
#include "cam/linker/state.h"
#include "cam/ports.h"
#include "core/mode_state.h"
#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/stores/store_state.h"
#include "machine/state.h"
#include "platform/int_helpers.h"

namespace {

// Picks parting elements one at a time and turns each into a complete groove sequence in the
// program store. Both finders scan from index 1, mark the chosen element done and hand back its
// index and link start, so a later search passes over it. LinkGrooveElement then writes the
// approach, the infeed, one depth-pass record, the retract and the technology end. A lathe takes
// gLinkPosX and gLinkPosY from the element; other machines use them as they stand on entry. The
// first error ends the work at once.
constexpr int16_t kCodeSpindleStop = 102, kCodeSpindleCcw = 104, kCodeLatheNext = 500, kCodeLatheSwitch = 501;
constexpr int64_t kFarAway = 2000000000;

bool Candidate(const ElementRecord& e, int16_t layer) {
  return e.type == kElParting && e.deleted == 0 && e.layer == layer && e.state == kLinkStateCandidate;
}

// Links the groove at index and moves (x, y) to its link start.
void Take(int32_t index, int32_t& element, int32_t& x, int32_t& y, int16_t& error) {
  // On a failed read the caller's element, x and y keep their old values.
  ElementRecord* e = LinkElement(index, error);
  if (e == nullptr) return;
  SetLinkState(*e, kLinkStateDone);
  element = index;
  x = e->linkX1;
  y = e->linkY1;
}

// Positions behind the table read as 0, the same value a following milling technology has.
int16_t KindAt(size_t pos) { return pos < gTechnoKindByOrder.size() ? gTechnoKindByOrder[pos] : int16_t{0}; }

// In the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t Round(float v) { return static_cast<int32_t>(std::nearbyint(v)); }

}  // namespace

void FindGrooveElementAtPoint(int32_t& element, int32_t& x, int32_t& y, int16_t layer, int16_t& error) {
  error = 0;
  for (int32_t i = 1; i < gElementCount; ++i) {
    // A block that cannot be read ends the search: no stale record is taken.
    const ElementRecord* e = LinkElement(i, error);
    if (e == nullptr) return;
    if (Candidate(*e, layer) && IsNear(LinkFirst(*e), {x, y})) {
      Take(i, element, x, y, error);
      return;
    }
  }
  error = kLinkErrNoGrooveAtMarker;
}

void FindNearestGrooveElement(int32_t& element, int32_t& x, int32_t& y, int16_t layer, int16_t& none,
                              int16_t& error) {
  error = 0;
  none = 0;
  int64_t best = kFarAway;
  int32_t found = -1;
  for (int32_t i = 1; i < gElementCount; ++i) {
    const ElementRecord* e = LinkElement(i, error);
    if (e == nullptr) return;
    if (!Candidate(*e, layer)) continue;
    const int64_t d = AxisDistance(LinkFirst(*e), {x, y});
    // The strict comparison keeps the first of equals: distances 40, 25, 25 pick the second
    // element. A candidate at kFarAway or beyond is not picked.
    if (d < best) {
      best = d;
      found = i;
    }
  }
  if (found < 0) {
    // Running out of grooves is a normal result: error stays 0 and only none tells the caller to
    // stop.
    none = -1;
    return;
  }
  Take(found, element, x, y, error);
}

void LinkGrooveElement(int32_t element, int16_t& error) {
  error = 0;
  PaintElementLinkState(element, kPaintLinking, error);
  if (error != 0) return;
  const ElementRecord* rec = LinkElement(element, error);
  if (rec == nullptr) return;
  // A copy, so the geometry below does not depend on the pointer staying valid through the calls
  // that follow.
  const ElementRecord e = *rec;
  gLinkAppendIndex = gProgramRecordIndex + 1;
  const float f = LinkScaleFactor();
  const bool lathe = gMachineIsLathe != 0;
  if (lathe) {
    // The middle of the groove: x1 = 1000 and width x2 = 300 give 1150 before scaling.
    gLinkPosX = Round(f * static_cast<float>(e.x1 + e.x2 / 2));
    gLinkPosY = Round(f * static_cast<float>(e.linkY1));
  }
  AppendLatheTechnologyStart(gLinkPosX, gLinkPosY, error);
  if (error != 0) return;
  gZarnAbortRequested = -1;

  ProgramRecord* r = nullptr;
  if (!lathe) {
    r = NextHandlerRecord(static_cast<int16_t>(kCodeSpindleCcw - gLinkClockwise), false, error);
    if (r == nullptr) return;
    r->axisMask = gTurningSpindleSpeed;
    r->x = gLinkPosX;
    r->y = gLinkPosY;
    r->z = gLinkTotalDepth;
    r->u = gLinkInfeed;
    r->value44 = gLinkSafeZ;
  }
  auto zMove = [&](int16_t code, int32_t z) {
    ProgramRecord* m = NextHandlerRecord(code, true, error);
    if (m == nullptr) return false;
    m->axisMask = kAxisZ;
    m->z = z;
    return true;
  };
  // The rapid stops short of the start height by a tenth of the retract value, at least 10. With
  // gLinkPosY 5000, a retract of 400 gives -5040 and one of 50 gives -5010; the linear move then
  // covers the rest.
  if (!zMove(kCmdRapid, -(gLinkPosY + cMaxLong(gLatheRetractX / 10, 10)))) return;
  if (!zMove(kCmdLinear, -gLinkPosY)) return;
  r = NextHandlerRecord(kCmdDepthPasses, true, error);
  if (r == nullptr) return;
  r->axisMask = gCorrectionSide;
  r->y = gLinkTotalDepth;
  r->z = gLinkInfeed;
  // u receives the groove width, which the note below compares with the tool width. The axis flag
  // changes the source fields only off the lathe.
  if (lathe || (LinkView().LatheFlags() & 1) == 0) {
    r->x = Round(f * static_cast<float>(e.linkY1 - e.linkY2));
    r->u = Round(f * static_cast<float>(e.x2));
  } else {
    r->x = Round(f * static_cast<float>(e.x1 - e.x2));
    r->u = Round(f * static_cast<float>(e.linkY2));
  }
  r->value44 = gLatheRetractX;
  // The cycle never cuts narrower than its tool: say what it cuts instead.
  if (r->u > 0 && gLinkToolRadius > 0 && r->u < 2 * gLinkToolRadius)
    gLinkNotes.push_back(FormatResTextN(
        texts::kLinkNoteGrooveNarrow,
        {std::to_string(gLinkTechnoNumber), FormatFixed2(static_cast<float>(e.x1 + e.x2 / 2) / 100.0f),
         FormatFixed2(static_cast<float>(r->u) / 100.0f), FormatFixed2(static_cast<float>(2 * gLinkToolRadius) / 100.0f),
         FormatFixed2(static_cast<float>(2 * gLinkToolRadius) / 100.0f)}));
  // The overlap is rounded before the test for zero, so 0.4 also becomes the default 50, while 0.6
  // becomes 1.
  const int32_t passes = static_cast<int32_t>(std::nearbyint(gLinkOverlap));
  r->param2 = static_cast<int16_t>(passes != 0 ? passes : 50);
  if (!zMove(kCmdRapid, -gLinkSafeZ)) return;

  AppendTechnologyStart(0, error);
  if (error != 0) return;
  if (!lathe) {
    // The empty table is handled apart because size() - 1 would wrap around; every position then
    // counts as the last.
    const size_t upper = gTechnoKindByOrder.empty() ? 0 : gTechnoKindByOrder.size() - 1;
    const size_t pos = static_cast<size_t>(gLinkOrderPos);
    const bool lastTechno = pos >= upper;
    if (lastTechno || KindAt(pos + 1) == 0) {
      r = NextHandlerRecord(kCodeSpindleStop, true, error);
      if (r == nullptr) return;
      r->axisMask = 0;
    }
    if (!lastTechno && KindAt(pos + 1) == 0) {
      // With milling next the sequence is 102, 500, 500, 501; after the last technology it is 102
      // alone, and before another non-zero kind none of these is written.
      for (int16_t code : {kCodeLatheNext, kCodeLatheNext, kCodeLatheSwitch})
        if (NextHandlerRecord(code, true, error) == nullptr) return;
    }
  }
  gLinkAppendIndex = gProgramRecordIndex + 1;
  PaintElementLinkState(element, kPaintLinked, error);
}

// The link driver. Its steps: prepare the link coordinates, order the
// technologies and mark the candidates; per technology load it, write the
// list head for the first, and walk its elements in chains from its marker,
// handing each element to the handler of its type; then the end records, the
// report of unlinked parts and the repaint. The first error ends every loop
// and is reported once, with the technology's number and layer.
#include "cam/linker/link_driver.h"

#include <algorithm>
#include <array>
#include <string>

#include "cam/linker/chain_index.h"
#include "cam/linker/item_links.h"
#include "cam/linker/lathe_driver.h"
#include "cam/linker/link_chain.h"
#include "cam/linker/link_handlers.h"
#include "cam/linker/link_coordinates.h"
#include "cam/linker/link_io.h"
#include "cam/linker/link_paint.h"
#include "cam/linker/link_technology.h"
#include "cam/linker/path_finish.h"
#include "cam/linker/state.h"
#include "cam/linker/switch_points.h"
#include "cam/linker/techno_order.h"
#include "cam/ports.h"
#include "core/drawing_state.h"
#include "core/mode_state.h"
#include "core/records/element_kinds.h"
#include "core/services/status_bar.h"
#include "core/services/user_abort.h"
#include "core/services/view_hooks.h"
#include "core/stores/record_slots.h"
#include "core/stores/store_state.h"
#include "core/techno_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/state.h"
#include "startup/state.h"

namespace {

constexpr int16_t kCodeToolChange = 106, kCodeUnclamp = 400, kCodeEnd = 99;

// Positions count from 1. Position 0, a position beyond the order and an index outside the table
// all fall back to table entry 0, so a caller gets a reference even when no technology is current.
// EndLinkRun relies on this for its error report.
TechnoRecord& TechnoAt(int16_t pos) {
  const size_t p = pos >= 1 && static_cast<size_t>(pos) < gTechnoOrder.size() ? static_cast<size_t>(pos) : 0;
  const int16_t index = p != 0 ? gTechnoOrder[p] : 0;
  return gTechnoTable[index >= 0 && static_cast<size_t>(index) < gTechnoTable.size() ? static_cast<size_t>(index) : 0];
}

void FinishMillingOpenPath(int16_t& error) {
  gLinkPocketKind = 0;
  FinishOpenPathLink(error);
}

// Step 14: the head of the list.
void WriteListHead(int16_t& error) {
  if (AppendLinkRecord(kCmdAbsolute, error) == nullptr) return;
  gLatheRetractX = gLinkSafeZ;
  // Every later zero shift is covered by this first lift: a safe height of 500 with a highest
  // shift sum of 200 gives 700, and an unclamp height of 900 raises that to 900.
  int32_t lift = gLinkSafeZ + gLinkMaxZLift;
  if (gLinkUnclampFound != 0 && gLinkUnclampZ > lift) lift = gLinkUnclampZ;
  if (!AppendHeadLift(lift, error)) return;
  if (!AppendHeadToolChange(TechnoAt(gLinkOrderPos).toolNumber, error)) return;
  // FinishChain takes a record index at or past the append index as a chain with waiting records.
  // One below it, the head does not count as part of a chain.
  gProgramRecordIndex = gLinkAppendIndex - 1;
}

// Steps 10 to 17 for the technology at gLinkOrderPos.
void LinkTechnology(HandlerCall& call, int16_t& error) {
  TechnoRecord& techno = TechnoAt(gLinkOrderPos);
  SetStatusPrompt(
      FormatResText2(texts::kTechnologyProgress, std::to_string(techno.number), std::to_string(techno.layer)));
  // The order is read directly here, without the fallback of TechnoAt, so gLinkOrderPos must lie
  // within 1 and the last position. The loop in RunTechnologyLink keeps it there.
  int16_t index = gTechnoOrder[static_cast<size_t>(gLinkOrderPos)];
  LoadLinkTechnology(index, error);
  if (error != 0) return;
  if (gBcfLevel > 0) {
    gChainPosX = gLinkPosX;
    gChainPosY = gLinkPosY;
  }
  int16_t mode = 0;
  const int16_t key = TechnologyChainKey(call, mode);
  // The head needs the first technology loaded, and it must come before the safe height is lowered
  // below, because its lift is measured from the unshifted height.
  if (gLinkOrderPos == 1) {
    WriteListHead(error);
    if (error != 0) return;
  }
  // The reductions add up from technology to technology. WriteLinkListEnd adds gLinkZShiftSum to
  // the height again once the last one is linked.
  gLinkSafeZ -= gLinkZShift;
  // Keys from 10000 up reach a linker only in the stamp branch below. With a zone kind of 1 to 4
  // or a thread kind set, such a key adds nothing to the list.
  const bool stamp = key >= 10000;
  if (gLinkZoneKind == 1 || gLinkZoneKind == 2) {
    if (!stamp) LinkZoneTechnology(key, error);
  } else if (gLinkZoneKind == 3) {
    if (!stamp) LinkStlZoneTechnology(key, error);
  } else if (gLinkZoneKind == 4) {
    if (!stamp) LinkEdgeLineTechnology(key, error);
  } else if (gLinkThreadKind != 0) {
    if (!stamp) LinkThreadTechnology(key, error);
  } else if (stamp) {
    LinkMachiningInForce().LinkStampTechnology(error);
  } else {
    // The null entry is partMarked, which MarkPart tests before calling. finishOpenPath and
    // clearFirstPart are called without a test, so both must be given.
    const ChainRules rules{&MillingLinkHandlers(), true, &FinishMillingOpenPath, nullptr, &ClearFirstPartValues};
    LinkTechnologyChains(call, key, mode, rules, error);
  }
}

// Steps 26 to 28: leftovers painted in their own colour and reported by group.
struct Leftovers {
  std::array<int32_t, 11> counts{};
  int32_t total = 0;
};

// Returns the row of the warning table, or -1 for an element that is not counted. A run counts
// once, through its element with runSeq 0 or 1: a polygon run numbered 1 to 5 adds one to group 5,
// not five. Group 11 has no row in that table.
int Group(int16_t type, int32_t runSeq, bool lathe) {
  switch (type) {
    case kElLine: return 0;
    case kElRichEngraving: case kElStrokeEngraving: case kElStrokeEngravingMulti: return 1;
    case kElTrueTypeOnArc: case kElStrokeOnArc: return lathe ? -1 : 1;
    case kElPoint: return 2;
    case kElArc: return 3;
    case kElCircle: return 4;
    case kElPolygon: return runSeq <= 1 ? 5 : -1;
    case kEl3DPolygon: return !lathe && runSeq <= 1 ? 5 : -1;
    case kElCurveInterpolation: case kElCurveApproximation: return runSeq <= 1 ? 6 : -1;
    case kEl3DInterpolation: return !lathe && runSeq <= 1 ? 6 : -1;
    case kElFreehand: return runSeq <= 1 ? 7 : -1;
    case kElRectangle: return 8;
    case kElSlot: return 9;
    case kElEllipse: return 10;
    case kElThread: return 11;
    default: return -1;
  }
}

}  // namespace

bool AppendHeadLift(int32_t lift, int16_t& error) {
  ProgramRecord* rec = nullptr;
  // Both low bits must be set: a value of 1 or 2 still gives the rapid move. The reference run
  // takes the place of the lift, whose height is then not used.
  if ((gAutoReferenceRun & 3) == 3) {
    rec = AppendLinkRecord(kCmdReferenceRun, error);
    if (rec == nullptr) return false;
    rec->axisMask = 15;
    return true;
  }
  rec = AppendLinkRecord(kCmdRapid, error);
  if (rec == nullptr) return false;
  rec->axisMask = kAxisZ;
  // Program records count Z upwards as negative, so a lift of 700 is written as -700.
  rec->z = -lift;
  return true;
}

bool AppendHeadToolChange(int16_t toolNumber, int16_t& error) {
  // Only -1 means that the changer is on. Without it there is nothing to write, and true lets the
  // caller carry on.
  if (gToolChangerOn != -1) return true;
  ProgramRecord* rec = AppendLinkRecord(kCodeToolChange, error);
  if (rec == nullptr) return false;
  rec->axisMask = toolNumber;
  // The field holds the low 16 bits of the radius: 40000 is stored as -25536 and gives 40000 again
  // when read as unsigned.
  rec->param5 = static_cast<int16_t>(gLinkToolRadius & 0xFFFF);
  gLastToolChangePosition = 1;
  return true;
}

// Steps 23 to 25.
void WriteLinkListEnd(int16_t& error) {
  if (gLinkZShiftSum != 0) {
    ProgramRecord* rec = AppendLinkRecord(kCmdZeroPoint, error);
    if (rec == nullptr) return;
    rec->z = gLinkZShiftSum;
    // This has to precede the unclamp record, which takes the restored safe height as its u value.
    gLinkSafeZ += gLinkZShiftSum;
  }
  if (gLinkUnclampFound != 0) {
    ProgramRecord* rec = AppendLinkRecord(kCodeUnclamp, error);
    if (rec == nullptr) return;
    rec->x = gLinkUnclampX;
    rec->y = gLinkUnclampY;
    rec->z = gLinkUnclampZ;
    rec->u = gLinkSafeZ;
    PaintElementLinkState(gLinkUnclampElement, kPaintLinked, error);
    if (error != 0) return;
  }
  if (gProgramStoreHasRoom == 0) {
    error = kLinkErrStoreFull;
    return;
  }
  ProgramRecord* rec = AppendLinkRecord(kCodeEnd, error);
  if (rec == nullptr) return;
  // gProgramLastIndex has been -1, meaning no list, since BeginLinkRun. It gets a real index only
  // here, so an early return above leaves no list behind.
  --gLinkAppendIndex;
  gProgramLastIndex = gLinkAppendIndex;
}

void ReportLinkLeftovers(bool lathe, int16_t& error) {
  Leftovers left;
  for (int32_t i = 1; i < gElementCount; ++i) {
    const ElementRecord* e = LinkElement(i, error);
    if (e == nullptr) return;
    // States 1 to 254 mark elements still waiting to be linked; 0 and 255 are passed over.
    if (e->state < 1 || e->state > 254) continue;
    const int g = Group(e->type, e->runSeq, lathe);
    if (g < 0) continue;
    ++left.total;
    // A thread, group 11, adds to the total but has no counter, as the array ends at 10.
    if (g < 11) ++left.counts[static_cast<size_t>(g)];
    PaintElementLinkState(i, kPaintOwnColour, error);
    if (error != 0) return;
  }
  // Milling needs this even when nothing is left over, so it stands before the early return.
  if (!lathe) FinishSwitchPointFlags();
  if (left.total <= 0) return;
  View().SetBusyPointer(false);
  struct Row {
    int32_t one, several;
    int16_t hint;
  };
  // Rows follow the numbers returned by Group, with the text for one part first: a single line
  // shows 3721, three lines show 3720.
  static constexpr std::array<Row, 11> kRows{{{3721, 3720, 2}, {3723, 3722, 0}, {3725, 3724, 1}, {3727, 3726, 2},
                                              {3729, 3728, 0}, {3731, 3730, 2}, {3733, 3732, 2}, {3735, 3734, 2},
                                              {3737, 3736, 0}, {3739, 3738, 0}, {3741, 3740, 0}}};
  for (size_t g = 0; g < kRows.size(); ++g) {
    const int32_t n = left.counts[g];
    if (n > 0) ShowUnassignedPartsWarning(n, n == 1 ? kRows[g].one : kRows[g].several, kRows[g].hint);
  }
}

void ResetLinkRunValues() {
  gLinkUnclampFound = 0;
  gLinkZShiftSum = 0;
  const int16_t unit = AxisUnitFactor();
  gLinkSafeZ = 500 * unit;
  // With an axis unit of 10 the safe height is 5000 and the gap is the larger of 500 and 100, so
  // 500.
  gLinkSafeGap = std::max<int32_t>(gLinkSafeZ / 10, 10 * unit);
  gLinkToolRadius = gLinkPocketEdge = gLinkTotalDepth = gLinkInfeed = gLinkFirstDepth = 0;
  gLinkDosing = gLinkDosingRelaysInv = gLinkDosingWait = gLinkDosingOptions = 0;
  gLinkSuctionRelaysInv = gLinkDosingWaitOff = gLinkSuctionDuration = 0;
  gLinkSuctionRetract = 0;
  gLinkRelayState = 255;
  gLastToolChangePosition = 1;
  gAddTechnoPointCount = 1;
  gAddTechnoPointsHaveRoom = -1;
  gListRunModesAllowed = -1;
  // One mark per element index, cleared here so that an element set aside in one link is a
  // candidate again in the next. The minimum size of 1 keeps slot 0 present in an empty drawing.
  gLinkSetAside.assign(static_cast<size_t>(std::max<int32_t>(gElementCount, 1)), 0);
  gTechnoOrder.assign(static_cast<size_t>(std::max<int16_t>(gTechnoCount, 1)), 0);
}

// The scan stops at the first match. If there is none, gLinkUnclampFound keeps the 0 from
// ResetLinkRunValues, and neither the head nor the tail takes account of an unclamp position.
void FindUnclampPosition(float scale, int16_t& error) {
  for (int32_t i = 1; i < gElementCount; ++i) {
    const ElementRecord* e = LinkElement(i, error);
    if (e == nullptr) return;
    if (e->deleted != 0 || e->type != kElUnclampPosition) continue;
    gLinkUnclampX = ScaleLinkCoordinate(e->x1, scale);
    gLinkUnclampY = ScaleLinkCoordinate(e->y1, scale);
    gLinkUnclampZ = e->measure * AxisUnitFactor();
    gLinkUnclampElement = i;
    gLinkUnclampFound = -1;
    PaintElementLinkState(i, kPaintLinking, error);
    return;
  }
}


namespace {

class MillingLinker final : public TechnologyLinker {
 public:
  // The leading colons are needed: inside the class the plain name means this method, which would
  // call itself without end.
  void LinkTechnology(HandlerCall& call, int16_t& error) override { ::LinkTechnology(call, error); }
};

}  // namespace

void LinkDrawingToProgram(int16_t& error) {
  if (gLatheMode != 0) {
    LinkLatheDrawingToProgram(error);
    return;
  }
  // RunLinkChain takes any value other than -1 as a segment list already built and would then skip
  // the element walk.
  gContourSegmentLast = -1;
  if (gProgramOutdated != 0) gProgramListNotes.clear();
  MillingLinker linker;
  RunTechnologyLink(linker, false, error);
}

// The two early returns come before BeginLinkRun and so need no clean-up. Once the frame is open,
// errors are passed down through the tests on error instead of returns, so that EndLinkRun runs on
// every path.
void RunTechnologyLink(TechnologyLinker& linker, bool lathe, int16_t& error) {
  gLinkPrevDosing = 0;
  error = 0;
  if (gProgramOutdated == 0) return;
  if (HasNoVisibleTechno() != 0) {
    error = kLinkErrNoTechno;
    return;
  }
  LinkRunFrame frame;
  BeginLinkRun(frame);

  HandlerCall call;
  BuildTechnoOrder(error);
  if (error == 0) {
    linker.OrderBuilt();
    const int16_t unit = AxisUnitFactor();
    int32_t sum = 0;
    gLinkMaxZLift = 0;
    for (size_t k = 1; k < gTechnoOrder.size(); ++k) {
      const TechnoRecord& t = TechnoAt(static_cast<int16_t>(k));
      sum += t.zZeroShift * unit;
      // The highest running sum is kept, not the final one. Shifts of 300, -100 and 50 with a unit
      // of 1 run through 300, 200 and 250: the lift is 300 and the sum 250. Starting from 0, the
      // lift never becomes negative.
      gLinkMaxZLift = std::max(gLinkMaxZLift, sum);
      linker.NoteOrdered(k, t);
    }
    gLinkZShiftSum = sum;
    gLinkAppendIndex = 0;
    gProgramRecordIndex = 0;
    FindUnclampPosition(frame.scale, error);
  }
  const int16_t count = static_cast<int16_t>(gTechnoOrder.size() - 1);
  if (error == 0) {
    // The loop counter is global because LinkTechnology and the error report read it. A break
    // leaves it on the technology that failed, which EndLinkRun then names.
    for (gLinkOrderPos = 1; gLinkOrderPos <= count; ++gLinkOrderPos) {
      linker.LinkTechnology(call, error);
      if (error != 0) break;
    }
    // The tail's errors name the last technology linked.
    if (gLinkOrderPos > count) gLinkOrderPos = count;
  }
  if (error == 0) WriteLinkListEnd(error);
  if (error == 0) ReportLinkLeftovers(lathe, error);

  EndLinkRun(frame, error);
}

void BeginLinkRun(LinkRunFrame& frame) {
  LinkHost& host = LinkView();
  View().SetBusyPointer(true);
  host.SuspendHoverSearch();
  frame.savedTitle = GetStatusPanelText(kPanelTitle);
  frame.savedPrompt = GetStatusPanelText(kPanelPrompt);
  ClearUserAbortLatch();
  gLinkReportedError = 0;
  // No list until this link has written its end record.
  gProgramLastIndex = -1;

  frame.scale = LinkScaleFactor();
  PrepareLinkCoordinates();
  BuildChainEndIndex();
  host.SetMainWindowMode(0);
  host.ClearDrawFrame();
  ResetLinkRunValues();
}

void EndLinkRun(const LinkRunFrame& frame, int16_t& error) {
  LinkHost& host = LinkView();
  ClearChainEndIndex();
  host.SetMainWindowMode(1);
  if (error == 0) {
    View().RedrawDrawing();
    // Cleared only after a good link, so a failed one is tried again on the next call instead of
    // being taken as up to date.
    gProgramOutdated = 0;
  }
  host.ResumeHoverSearch();
  View().SetBusyPointer(false);
  ClearUserAbortLatch();
  if (error != 0) {
    gProgramLastIndex = -1;
    gLinkReportedError = error;
    // Outside the technology loop no technology is being linked: a position
    // beyond the order names none (number 0, layer 0).
    const TechnoRecord& t = TechnoAt(gLinkOrderPos);
    ReportLinkError(error, t.number, t.layer);
    // The original code stays in gLinkReportedError, while the caller gets the value that says the
    // user has already been told.
    error = kLinkFailedReported;
  }
  SetStatusTitleAndPrompt(frame.savedTitle, frame.savedPrompt);
}

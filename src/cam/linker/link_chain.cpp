// The chain loop and the part route of both link drivers.
#include "cam/linker/link_chain.h"

#include "cam/linker/alt_searches.h"
#include "cam/linker/chain_search.h"
#include "cam/linker/contour_pocket.h"
#include "cam/linker/emitters.h"
#include "cam/linker/link_io.h"
#include "cam/linker/next_part.h"
#include "cam/linker/path_finish.h"
#include "cam/linker/segment_list.h"
#include "cam/linker/state.h"
#include "machine/state.h"
#include "startup/state.h"

namespace {

constexpr int16_t kSearchNumbered = 2, kSearchSinglePart = 1;

bool SinglePartKey(int16_t key) { return key >= 1000 && key <= 9999; }

void SetAsideRun(int32_t index) {
  int16_t err = 0;
  int32_t first = index, last = index;
  const ElementRecord* e = LinkElement(index, err);
  if (e != nullptr && IsRunElementType(e->type)) GetElementRunRange(index, first, last, err);
  if (err != 0) first = last = index;
  for (int32_t i = first; i <= last; ++i) SetAside(i);
}

// How the walk of a chain ended.
struct WalkEnd {
  // A contour built by the contour commands was reached with no records
  // waiting: it is machined whole as a pocket.
  bool contourStop = false;
  int32_t contourElement = 0;
  // An element was given back, or a contour reached while records wait.
  bool gaveBack = false;
};

// Element after element from the chain position until the chain ends.
void WalkChain(HandlerCall& call, const ChainRules& rules, WalkEnd& end, int16_t& error) {
  // From "/BCF=3" the connected search goes on from the element found last.
  const bool connected = rules.orderingVariants && gBcfLevel >= 3;
  int32_t hint = 1;
  do {
    int32_t index = 0;
    int16_t entry = 0;
    if (connected) {
      FindConnectedLinkElement(gChainPosX, gChainPosY, gLinkLayer, hint, index, entry, call.searchState, error);
      if (error == 0) hint = index;
    } else {
      FindNextChainElement(gChainPosX, gChainPosY, gLinkLayer, index, entry, call.searchState, call.firstElement,
                           error);
    }
    if (error != 0) break;
    const ElementRecord* e = LinkElement(index, error);
    if (e == nullptr) break;
    const int16_t type = e->type;
    if (e->contourId != 0) {
      // Records of a chain that reaches a contour are finished first: the
      // element stays a candidate for a chain of its own.
      if (gProgramRecordIndex >= gLinkAppendIndex) {
        gZarnAbortRequested = -1;
        end.gaveBack = true;
        break;
      }
      end.contourStop = true;
      end.contourElement = index;
      gContourState = 1;
      break;
    }
    const LinkHandler handler = (*rules.handlers)[TypeSlot(type)];
    if (handler == nullptr) break;
    call.index = index;
    call.entry = entry;
    const Handled handled = handler(call, error);
    if (error == 0 && handled != Handled::kLinked) {
      if (handled == Handled::kSetAside) SetAsideRun(index);
      gZarnAbortRequested = -1;
      end.gaveBack = true;
    }
    call.firstElement = 0;
  } while (error == 0 && gZarnAbortRequested == 0);
}

// A chain the "/BCF=" search already ordered as a segment list: written
// whole; it must come back to its start.
void WriteSegmentChain(HandlerCall& call, int16_t& error) {
  OrderContourSegments(-1, 0);
  WriteContourSegmentRecords(error);
  if (error == 0) {
    const PathSegmentRecord& head = gContourSegments.front();
    const PathSegmentRecord& tail = gContourSegments[static_cast<size_t>(gContourSegmentLast)];
    if (head.startX != tail.endX || head.startY != tail.endY) error = kLinkErrNoElement;
  }
  gZarnAbortRequested = -1;
  call.firstElement = 0;
  if (gContourState == 0) gContourState = 1;
  gContourSegments.clear();
  gContourSegmentLast = -1;
}

// The chain's end: a chain that found no next element stays open (a single
// part's closed search turns into an open path); a closed chain goes
// through the contour libraries, a contour reached becomes its pocket.
void FinishChain(int16_t key, const WalkEnd& end, const ChainRules& rules, int16_t& error) {
  const bool chainOpen = gProgramRecordIndex >= gLinkAppendIndex;
  if (error == kLinkErrNoElement) {
    if (SinglePartKey(key) && gContourState == 1) {
      gContourState = 3;
      gCorrectionSide = 0;
      error = 0;
    }
    if (!chainOpen) return;
    if (gContourState == 3) rules.finishOpenPath(error);
    else error = kLinkErrChainPending;
    return;
  }
  if (error != 0) return;
  if (gContourState == 1 && end.contourStop) {
    AppendContourPocket(end.contourElement, error);
  } else if (gContourState == 1 && chainOpen) {
    FinishClosedPathLink(error);
  } else if (end.gaveBack && gContourState == 3 && chainOpen) {
    // An open path that ends at an element given back is finished as one
    // that found no next element: its records must not stay unframed.
    rules.finishOpenPath(error);
  }
}

// Marks the chain of the next part from startIndex; the link position goes
// to its start.
void MarkPart(HandlerCall& call, int32_t startIndex, int16_t mode, const ChainRules& rules, int16_t& error) {
  int32_t sx = 0, sy = 0;
  if (rules.orderingVariants && gBcfLevel > 0)
    BuildContourSegmentList(gLinkLayer, startIndex, sx, sy, call.chainEndX, call.chainEndY, mode, error);
  else
    MarkContourChain(gLinkLayer, sx, sy, call.chainEndX, call.chainEndY, mode, error);
  if (error != 0) return;
  if (rules.partMarked != nullptr) rules.partMarked();
  gLinkPosX = sx;
  gLinkPosY = sy;
}

}  // namespace

void FindLayerStartElement(int16_t& found, int16_t& error) {
  // The drawing has no section walk here: linking starts at the marker.
  (void)error;
  found = -1;
}

void ClearFirstPartValues() {
  gLinkFirstPartFlags = 0;
  gLinkStartActions = gLinkStartExtra = 0;
  gLinkZShift = 0;
}

int16_t TechnologyChainKey(HandlerCall& call, int16_t& mode) {
  const int16_t key = TechnoKey(gLinkTechnoNumber, gLinkLayer);
  gLinkTechnoNumber = key;
  const bool singlePart = SinglePartKey(key);
  call.searchState = singlePart ? kSearchSinglePart : kSearchNumbered;
  mode = 0;
  if (singlePart && (gCorrectionSide != 0 || gContourState == 2 || gContourState == 4))
    mode = static_cast<int16_t>(gCorrectionSide * 256 + gContourState);
  return key;
}

void RunLinkChain(HandlerCall& call, int16_t key, const ChainRules& rules, int16_t& error) {
  gChainPosX = gLinkPosX;
  gChainPosY = gLinkPosY;
  gZarnAbortRequested = 0;
  gProgramRecordIndex = gLinkAppendIndex - 1;
  call.firstElement = -1;
  WalkEnd end;
  const bool segmentList = rules.orderingVariants && gContourSegmentLast != -1;
  if (!segmentList) WalkChain(call, rules, end, error);
  else if (gContourSegmentLast > 0) WriteSegmentChain(call, error);
  FinishChain(key, end, rules, error);
}

void LinkTechnologyChains(HandlerCall& call, int16_t key, int16_t mode, const ChainRules& rules, int16_t& error) {
  const bool singlePart = SinglePartKey(key);
  bool started = false;
  const int16_t endActions = gLinkEndActions;
  if (singlePart) {
    int16_t found = 0;
    FindLayerStartElement(found, error);
    if (error != 0) return;
    if (found != 0) {
      started = true;
      gLinkEndActions = 0;
      MarkPart(call, 1, mode, rules, error);
      if (error == kLinkErrNoElement) error = static_cast<int16_t>(kLinkErrNoElement + gLinkLayer);
      if (error != 0) return;
    }
  }
  RunLinkChain(call, key, rules, error);
  if (error != 0 || !singlePart || !started) return;
  rules.clearFirstPart();
  while (error == 0) {
    int16_t none = 0;
    int32_t startIndex = 1;
    if (rules.orderingVariants && gBcfLevel > 0)
      FindNearestLinkElement(call.chainEndX, call.chainEndY, gLinkLayer, mode, startIndex, none, error);
    else
      FindNearestLinkStart(call.chainEndX, call.chainEndY, gLinkLayer, mode, none, error);
    if (error != 0 || none != 0) break;
    MarkPart(call, startIndex, mode, rules, error);
    if (error == kLinkErrNoElement) {
      error = 0;
      break;
    }
    if (error != 0) break;
    RunLinkChain(call, key, rules, error);
  }
  if (error != 0) return;
  gLinkEndActions = endActions;
  AppendTechnologyStart(0, error);
}

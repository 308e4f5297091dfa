// The lathe driver. It shares the milling driver's machinery (technology
// set-up, chain searches, handlers of the figures, emitters, the list's tail)
// and differs in the program head, the turning handlers of lines, runs and
// arcs, the turning cycle that finishes an open chain, the grooving branch,
// and the end group (410, 130, 498) after every technology that is not a
// turning one.
#include "cam/linker/lathe_driver.h"

#include <algorithm>
#include <array>
#include <string>

#include "cam/linker/arc_texts.h"
#include "cam/linker/chain_index.h"
#include "cam/linker/chain_search.h"
#include "cam/linker/closed_figures.h"
#include "cam/linker/contour_pocket.h"
#include "cam/linker/emitters.h"
#include "cam/linker/item_links.h"
#include "cam/linker/lathe_finish.h"
#include "cam/linker/lathe_grooving.h"
#include "cam/linker/lathe_handlers.h"
#include "cam/linker/line_handler.h"
#include "cam/linker/link_coordinates.h"
#include "cam/linker/link_driver.h"
#include "cam/linker/link_io.h"
#include "cam/linker/link_paint.h"
#include "cam/linker/link_technology.h"
#include "cam/linker/next_part.h"
#include "cam/linker/path_finish.h"
#include "cam/linker/points.h"
#include "cam/linker/polylines.h"
#include "cam/linker/state.h"
#include "cam/linker/techno_order.h"
#include "cam/linker/text_handlers.h"
#include "cam/ports.h"
#include "core/drawing_state.h"
#include "core/services/status_bar.h"
#include "core/services/user_abort.h"
#include "core/services/view_hooks.h"
#include "core/stores/record_slots.h"
#include "core/techno_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "files/state.h"
#include "machine/state.h"
#include "startup/state.h"

namespace {

constexpr int16_t kCodeToolChange = 106, kCodeLatheNext = 500, kCodeLatheSwitch = 501;
constexpr int16_t kCodeGroupRelay = 410, kCodeGroupWait = 130, kCodeGroupEnd = 498;
constexpr int16_t kSearchNumbered = 2, kSearchSinglePart = 1;
constexpr int16_t kKindTurningFirst = 64, kKindDrilling = 512;
constexpr int16_t kStateParting = 128, kStateThread = 16;
constexpr int16_t kZoneStl = 3;

struct Call {
  int32_t index = 0;
  int16_t entry = 0;
  int16_t searchState = 0;
  int16_t firstElement = -1;
  int32_t chainEndX = 0, chainEndY = 0;
};

TechnoRecord* TechnoAtOrder(int16_t pos) {
  if (pos < 1 || static_cast<size_t>(pos) >= gTechnoOrder.size()) return nullptr;
  const int16_t index = gTechnoOrder[static_cast<size_t>(pos)];
  if (index < 1 || static_cast<size_t>(index) >= gTechnoTable.size()) return nullptr;
  return &gTechnoTable[static_cast<size_t>(index)];
}

bool TurningTechno() { return gPerElementLinkMode != 0; }
int16_t KindAt(int16_t pos) {
  return pos >= 0 && static_cast<size_t>(pos) < gTechnoKindByOrder.size() ? gTechnoKindByOrder[static_cast<size_t>(pos)]
                                                                           : int16_t{0};
}

// The element handlers of the lathe's element loop. Records of a chain
// waiting in front of a figure or a closed run that is a chain of its own
// end the chain there (the figure stays a candidate).
bool LinkElementOfType(int16_t type, Call& c, int16_t& error) {
  const bool turning = TurningTechno();
  switch (type) {
    case kElLine:
      if (turning && KindAt(gLinkOrderPos) == kKindDrilling) {
        gContourState = kKindDrilling;
        LinkLineElement(c.index, c.entry, error);
      } else if (turning) {
        LinkTurningLineElement(c.index, c.entry, error);
      } else {
        LinkLineElement(c.index, c.entry, error);
      }
      return true;
    case kElCircle: return LinkCircleElement(c.index, c.searchState, error);
    case kElRectangle: return LinkRectangleElement(c.index, error);
    case kElPolygon:
    case kElFreehand:
      if (turning) {
        LinkTurningPolygonElement(c.index, c.firstElement, error);
        return true;
      }
      return LinkPolygonElement(c.index, c.firstElement, error);
    case kElRichEngraving: return LinkRichTextElement(c.index, error);
    case kElArc:
      if (turning) LinkTurningArcElement(c.index, c.entry, error);
      else LinkArcElement(c.index, c.entry, error);
      return true;
    case kElPoint: return LinkPointElement(c.index, c.searchState, c.chainEndX, c.chainEndY, error);
    case kElCurveInterpolation:
    case kElCurveApproximation:
      if (turning) {
        LinkTurningCurveElement(c.index, c.firstElement, error);
        return true;
      }
      return LinkCurveElement(c.index, c.firstElement, error);
    case kElSlot: return LinkSlotElement(c.index, c.searchState, error);
    case kElEllipse: return LinkEllipseElement(c.index, error);
    case kElStrokeEngraving: return LinkStrokeTextElement(c.index, error);
    case kElStrokeEngravingMulti: return LinkStrokeTextMultiElement(c.index, error);
    case kElTrueTypeOnArc: return LinkRtfArcTextElement(c.index, error);
    case kElStrokeOnArc: return LinkStrokeArcTextElement(c.index, error);
    default: return true;
  }
}

bool HasHandler(int16_t type) {
  switch (type) {
    case kElLine: case kElCircle: case kElRectangle: case kElPolygon: case kElFreehand: case kElRichEngraving:
    case kElArc: case kElPoint: case kElCurveInterpolation: case kElCurveApproximation: case kElSlot:
    case kElEllipse: case kElStrokeEngraving: case kElStrokeEngravingMulti: case kElTrueTypeOnArc:
    case kElStrokeOnArc:
      return true;
    default:
      return false;
  }
}

// The end group after a technology's work: written behind the last record,
// and the record index moves onto it, so nothing that follows writes over it.
void AppendEndGroup(int16_t& error) {
  gLinkAppendIndex = gProgramRecordIndex + 1;
  ProgramRecord* rec = AppendLinkRecord(kCodeGroupRelay, error);
  if (rec == nullptr) return;
  rec = AppendLinkRecord(kCodeGroupWait, error);
  if (rec == nullptr) return;
  rec->axisMask = 9;
  if (AppendLinkRecord(kCodeGroupEnd, error) == nullptr) return;
  gProgramRecordIndex = gLinkAppendIndex - 1;
}

// One chain from the chain position (steps F.2 to F.4).
void RunChain(Call& call, int16_t key, int16_t& error) {
  gChainPosX = gLinkPosX;
  gChainPosY = gLinkPosY;
  gZarnAbortRequested = 0;
  gProgramRecordIndex = gLinkAppendIndex - 1;
  call.firstElement = -1;
  bool contourStop = false, gaveBack = false;
  int32_t contourElement = 0;
  do {
    int32_t index = 0;
    int16_t entry = 0;
    FindNextChainElement(gChainPosX, gChainPosY, gLinkLayer, index, entry, call.searchState, call.firstElement,
                         error);
    if (error != 0) break;
    const ElementRecord* e = LinkElement(index, error);
    if (e == nullptr) break;
    const int16_t type = e->type;
    if (e->contourId != 0) {
      if (gProgramRecordIndex >= gLinkAppendIndex) {
        gZarnAbortRequested = -1;
        gaveBack = true;
        break;
      }
      contourStop = true;
      contourElement = index;
      gContourState = 1;
      break;
    }
    if (!HasHandler(type)) break;
    call.index = index;
    call.entry = entry;
    const bool linked = LinkElementOfType(type, call, error);
    if (error == 0 && !linked) {
      gZarnAbortRequested = -1;
      gaveBack = true;
    }
    call.firstElement = 0;
  } while (error == 0 && gZarnAbortRequested == 0);

  const bool chainOpen = gProgramRecordIndex >= gLinkAppendIndex;
  if (error == kLinkErrNoElement) {
    if (key >= 1000 && key <= 9999 && gContourState == 1) {
      gContourState = 3;
      gCorrectionSide = 0;
      error = 0;
    }
    if (chainOpen) {
      if (gContourState == 3) {
        error = 0;
        if (TurningTechno()) {
          FinishTurningContour(error);
        } else {
          gLinkPocketKind = 0;
          FinishOpenPathLink(error);
        }
      } else {
        error = kLinkErrChainPending;
      }
    }
    return;
  }
  if (error != 0) return;
  if (gContourState == 1 && contourStop) {
    AppendContourPocket(contourElement, error);
  } else if (gContourState == 1 && chainOpen) {
    FinishClosedPathLink(error);
  } else if (gaveBack && gContourState == 3 && chainOpen) {
    // An open chain that ends at an element given back is finished as one
    // that found no next element.
    if (TurningTechno()) {
      FinishTurningContour(error);
    } else {
      gLinkPocketKind = 0;
      FinishOpenPathLink(error);
    }
  }
}

void ClearFirstPartValues() {
  gLinkFirstPartFlags = 0;
  gLinkStartActions = gLinkStartExtra = 0;
  gLinkZShift = 0;
}

// The chain marking sets the link kind of a milling part (single part, or a
// path of several elements); a turning contour stays an open path whatever
// its length, so a part of one element is finished like a longer one.
void KeepTurningPath() {
  if (TurningTechno()) gContourState = 3;
}

// Step F: the drawing elements of the technology.
void LinkElements(Call& call, int16_t key, int16_t mode, int16_t& error) {
  const bool singlePart = key >= 1000 && key <= 9999;
  const int16_t endActions = gLinkEndActions;
  if (singlePart) {
    gLinkEndActions = 0;
    int32_t sx = 0, sy = 0;
    MarkContourChain(gLinkLayer, sx, sy, call.chainEndX, call.chainEndY, mode, error);
    if (error == kLinkErrNoElement) error = static_cast<int16_t>(kLinkErrNoElement + gLinkLayer);
    if (error != 0) return;
    KeepTurningPath();
    gLinkPosX = sx;
    gLinkPosY = sy;
  }
  RunChain(call, key, error);
  if (error != 0 || !singlePart) return;
  ClearFirstPartValues();
  gLinkLatheStartPending = 0;
  while (error == 0) {
    int16_t none = 0;
    FindNearestLinkStart(call.chainEndX, call.chainEndY, gLinkLayer, mode, none, error);
    if (error != 0 || none != 0) break;
    int32_t sx = 0, sy = 0;
    MarkContourChain(gLinkLayer, sx, sy, call.chainEndX, call.chainEndY, mode, error);
    if (error == kLinkErrNoElement) {
      error = 0;
      break;
    }
    if (error != 0) break;
    KeepTurningPath();
    gLinkPosX = sx;
    gLinkPosY = sy;
    RunChain(call, key, error);
  }
  if (error != 0) return;
  gLinkEndActions = endActions;
  AppendTechnologyStart(0, error);
}

// The item branches: one item at the marker below 1000, every item of the
// layer nearest next from 1000 to 9999.
struct ItemRoute {
  void (*findFirst)(int32_t& element, int16_t& error) = nullptr;
  void (*findNext)(int32_t& element, int16_t& none, int16_t& error) = nullptr;
  void (*link)(int32_t element, int16_t& error) = nullptr;
  void (*clearFirstPart)() = ClearFirstPartValues;
  bool endGroup = true;
};

void RunItems(int16_t key, const ItemRoute& route, int16_t& error) {
  gChainPosX = gLinkPosX;
  gChainPosY = gLinkPosY;
  int32_t element = 0;
  auto linkOne = [&] {
    gProgramRecordIndex = gLinkAppendIndex - 1;
    route.link(element, error);
    if (error == 0 && route.endGroup && gContourState != kStateThread) AppendEndGroup(error);
  };
  if (key < 1000) {
    route.findFirst(element, error);
    if (error == 0) linkOne();
    return;
  }
  const int16_t endActions = gLinkEndActions;
  gLinkEndActions = 0;
  route.findFirst(element, error);
  while (error == 0) {
    linkOne();
    if (error != 0) break;
    gLinkLatheStartPending = 0;
    int16_t none = 0;
    route.findNext(element, none, error);
    route.clearFirstPart();
    if (none != 0 || error != 0) break;
  }
  if (error != 0) return;
  gLinkEndActions = endActions;
  AppendTechnologyStart(0, error);
}

void LinkZoneItem(int32_t, int16_t& error) {
  LinkMachining& m = LinkMachiningInForce();
  if (gCurrentZoneElement.type == kElZoneRectangle) m.LinkRectZonePaths(gLinkOverlap, -1, error);
  else if (gContourState == 2) m.LinkCircleZoneRotatedPaths(gLinkOverlap, -1, error);
  else m.LinkCircleZoneRowPaths(gLinkOverlap, -1, gContourState != 1 ? -1 : 0, error);
}

void LinkZones(int16_t key, int16_t& error) {
  ItemRoute route;
  route.findFirst = [](int32_t&, int16_t& err) { FindZoneAtPosition(gChainPosX, gChainPosY, gLinkLayer, err); };
  route.findNext = [](int32_t&, int16_t& none, int16_t& err) {
    FindNearestZone(gChainPosX, gChainPosY, gLinkLayer, none, err);
  };
  route.link = LinkZoneItem;
  RunItems(key, route, error);
}

void LinkStlZones(int16_t key, int16_t& error) {
  ItemRoute route;
  route.findFirst = [](int32_t&, int16_t& err) { FindStlZoneAtPoint(gChainPosX, gChainPosY, gLinkLayer, err); };
  route.findNext = [](int32_t&, int16_t& none, int16_t& err) {
    FindNearestStlZone(gChainPosX, gChainPosY, gLinkLayer, none, err);
  };
  if (key <= 1) {
    route.link = [](int32_t, int16_t& err) {
      if (gCurrentZoneElement.type != kElZoneStl) return;
      gLinkLatheStartPending = 0;
      LinkMachiningInForce().LinkStlZonePaths(err);
    };
  } else {
    route.link = [](int32_t, int16_t& err) {
      if (gCurrentZoneElement.type == kElZoneStl) LinkStlZoneMachining(err);
    };
  }
  // The first-part values stay for the finishing tool's passes.
  route.clearFirstPart = [] {
    gLinkZShift = 0;
    if (gLinkHasSecondTool == 0) {
      gLinkFirstPartFlags = 0;
      gLinkStartActions = gLinkStartExtra = 0;
    }
  };
  RunItems(key, route, error);
}

void LinkThreads(int16_t key, int16_t& error) {
  ItemRoute route;
  route.findFirst = [](int32_t& element, int16_t& err) {
    FindThreadElementAtPoint(element, gChainPosX, gChainPosY, gLinkLayer, err);
  };
  route.findNext = [](int32_t& element, int16_t& none, int16_t& err) {
    FindNearestThreadElement(element, gChainPosX, gChainPosY, gLinkLayer, none, err);
  };
  route.link = [](int32_t element, int16_t& err) { LinkThreadElement(element, err); };
  RunItems(key, route, error);
}

void LinkGrooves(int16_t key, int16_t& error) {
  ItemRoute route;
  // The groove found is where the grooving starts (a turning machine works
  // its start out of the groove itself).
  route.findFirst = [](int32_t& element, int16_t& err) {
    FindGrooveElementAtPoint(element, gChainPosX, gChainPosY, gLinkLayer, err);
    gLinkPosX = gChainPosX;
    gLinkPosY = gChainPosY;
  };
  route.findNext = [](int32_t& element, int16_t& none, int16_t& err) {
    FindNearestGrooveElement(element, gChainPosX, gChainPosY, gLinkLayer, none, err);
    gLinkPosX = gChainPosX;
    gLinkPosY = gChainPosY;
  };
  route.link = LinkGrooveElement;
  // The grooving handler writes its own closing records.
  route.endGroup = false;
  RunItems(key, route, error);
}

// The program head, written for the first technology.
void WriteLatheHead(bool turningPresent, int16_t& error) {
  gLatheRetractX = gLinkSafeZ;
  const int32_t s = gStockOuterRadius + gLinkSafeZ;
  gLinkSafeZ += gLinkMaxZLift;
  if (AppendLinkRecord(kCmdAbsolute, error) == nullptr) return;
  const bool stl = gLinkZoneKind == kZoneStl;
  if (turningPresent || stl) gLinkSafeZ = std::max(gLinkSafeZ, s);
  ProgramRecord* rec = nullptr;
  if ((gAutoReferenceRun & 3) == 3) {
    rec = AppendLinkRecord(kCmdReferenceRun, error);
    if (rec == nullptr) return;
    rec->axisMask = 15;
  } else {
    rec = AppendLinkRecord(kCmdRapid, error);
    if (rec == nullptr) return;
    rec->axisMask = kAxisZ;
    rec->z = -std::max(gLinkSafeZ, gLinkUnclampFound != 0 ? gLinkUnclampZ : 0);
  }
  if (gToolChangerOn == -1) {
    rec = AppendLinkRecord(kCodeToolChange, error);
    if (rec == nullptr) return;
    const TechnoRecord* t = TechnoAtOrder(gLinkOrderPos);
    rec->axisMask = t != nullptr ? t->toolNumber : 0;
    rec->param5 = static_cast<int16_t>(gLinkToolRadius & 0xFFFF);
    gLastToolChangePosition = 1;
  }
  if (!stl && TurningTechno()) {
    if (gToolChangerOn == -1 || (gAutoReferenceRun & 1) != 0) {
      rec = AppendLinkRecord(kCmdRapid, error);
      if (rec == nullptr) return;
      rec->axisMask = kAxisX;
    }
    rec = AppendLinkRecord(kCmdRapid, error);
    if (rec == nullptr) return;
    rec->axisMask = (LinkView().LatheFlags() & 1) != 0 ? kAxisX : kAxisY;
    gLinkLatheStartPending = 0;
  } else {
    for (int16_t code : {kCodeLatheNext, kCodeLatheNext, kCodeLatheSwitch}) {
      rec = AppendLinkRecord(code, error);
      if (rec == nullptr) return;
      rec->param1 = gLinkFeedCode;
      rec->feed = gLinkFeed;
      rec->param5 = static_cast<int16_t>(gLinkToolRadius & 0xFFFF);
    }
  }
  gProgramRecordIndex = gLinkAppendIndex - 1;
}

// Step D for the technology at gLinkOrderPos.
void LinkTechnology(Call& call, bool turningPresent, int16_t& error) {
  if (const TechnoRecord* t = TechnoAtOrder(gLinkOrderPos))
    SetStatusPrompt(FormatResText2(texts::kTechnologyProgress, std::to_string(t->number), std::to_string(t->layer)));
  int16_t index = gTechnoOrder[static_cast<size_t>(gLinkOrderPos)];
  LoadLinkTechnology(index, error);
  if (error != 0) return;
  const int16_t key = TechnoKey(gLinkTechnoNumber, gLinkLayer);
  gLinkTechnoNumber = key;
  const bool singlePart = key >= 1000 && key <= 9999;
  call.searchState = singlePart ? kSearchSinglePart : kSearchNumbered;
  int16_t mode = 0;
  if (singlePart && (gCorrectionSide != 0 || gContourState == 2 || gContourState == 4))
    mode = static_cast<int16_t>(gCorrectionSide * 256 + gContourState);
  if (gLinkOrderPos == 1) {
    WriteLatheHead(turningPresent, error);
    if (error != 0) return;
  }
  gLinkSafeZ -= gLinkZShift;
  const bool stamp = key >= 10000;
  if (gLinkZoneKind == 1 || gLinkZoneKind == 2) {
    if (!stamp) LinkZones(key, error);
    return;
  }
  if (gLinkZoneKind == kZoneStl) {
    if (!stamp) LinkStlZones(key, error);
    return;
  }
  if (gLinkThreadKind != 0) {
    if (!stamp) LinkThreads(key, error);
    return;
  }
  if (gContourState == kStateParting) {
    if (!stamp) LinkGrooves(key, error);
    return;
  }
  if (stamp) LinkMachiningInForce().LinkStampTechnology(error);
  else LinkElements(call, key, mode, error);
  if (error != 0) return;
  if (!TurningTechno() && gContourState != kStateThread) AppendEndGroup(error);
}

}  // namespace

void LinkLatheDrawingToProgram(int16_t& error) {
  gLinkPrevDosing = 0;
  error = 0;
  if (gProgramOutdated == 0) return;
  if (HasNoVisibleTechno() != 0) {
    error = kLinkErrNoTechno;
    return;
  }
  LinkRunFrame frame;
  BeginLinkRun(frame);
  const float scale = frame.scale;

  Call call;
  bool turningPresent = false;
  BuildTechnoOrder(error);
  if (error == 0) {
    const int16_t unit = AxisUnitFactor();
    int32_t sum = 0;
    gLinkMaxZLift = 0;
    gTechnoKindByOrder.assign(gTechnoOrder.size(), 0);
    for (size_t k = 1; k < gTechnoOrder.size(); ++k) {
      const TechnoRecord* t = TechnoAtOrder(static_cast<int16_t>(k));
      if (t == nullptr) continue;
      sum += t->zZeroShift * unit;
      gLinkMaxZLift = std::max(gLinkMaxZLift, sum);
      if (t->machiningKind >= kKindTurningFirst && t->targetKind != kZoneStl) {
        gTechnoKindByOrder[k] = t->machiningKind;
        turningPresent = true;
      }
    }
    gLinkZShiftSum = sum;
    gLinkAppendIndex = 0;
    gProgramRecordIndex = 0;
    FindUnclampPosition(scale, error);
  }
  const int16_t count = static_cast<int16_t>(gTechnoOrder.size() - 1);
  if (error == 0) {
    for (gLinkOrderPos = 1; gLinkOrderPos <= count; ++gLinkOrderPos) {
      LinkTechnology(call, turningPresent, error);
      if (error != 0) break;
    }
    // The tail's errors name the last technology linked.
    if (gLinkOrderPos > count) gLinkOrderPos = count;
  }
  if (error == 0) WriteLinkListEnd(error);
  if (error == 0) ReportLinkLeftovers(true, error);

  EndLinkRun(frame, error);
}

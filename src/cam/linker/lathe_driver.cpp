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

#include "cam/linker/emitters.h"
#include "cam/linker/item_links.h"
#include "cam/linker/lathe_finish.h"
#include "cam/linker/lathe_grooving.h"
#include "cam/linker/link_coordinates.h"
#include "cam/linker/link_chain.h"
#include "cam/linker/link_driver.h"
#include "cam/linker/link_handlers.h"
#include "cam/linker/link_io.h"
#include "cam/linker/link_paint.h"
#include "cam/linker/link_technology.h"
#include "cam/linker/path_finish.h"
#include "cam/linker/state.h"
#include "cam/linker/techno_order.h"
#include "cam/ports.h"
#include "core/stores/store_state.h"
#include "core/drawing_state.h"
#include "core/services/status_bar.h"
#include "core/services/ui_services.h"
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

constexpr int16_t kCodeLatheNext = 500, kCodeLatheSwitch = 501;
constexpr int16_t kCodeGroupRelay = 410, kCodeGroupWait = 130, kCodeGroupEnd = 498;
constexpr int16_t kKindTurningFirst = 64;
constexpr int16_t kKindOutsideTurningTool = 64, kKindFaceTurningTool = 1024;
constexpr int16_t kStopForManualOperation = 0x4000;  // the technology's "STOP für Handbedienung"
constexpr int16_t kStateParting = 128, kStateThread = 16;
constexpr int16_t kZoneStl = 3;

TechnoRecord* TechnoAtOrder(int16_t pos) {
  if (pos < 1 || static_cast<size_t>(pos) >= gTechnoOrder.size()) return nullptr;
  const int16_t index = gTechnoOrder[static_cast<size_t>(pos)];
  if (index < 1 || static_cast<size_t>(index) >= gTechnoTable.size()) return nullptr;
  return &gTechnoTable[static_cast<size_t>(index)];
}

bool TurningTechno() { return gPerElementLinkMode != 0; }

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

// An open chain of a turning technology is a turning contour, finished by
// its cycle; any other is the milling open path.
void FinishLatheOpenPath(int16_t& error) {
  if (TurningTechno()) {
    FinishTurningContour(error);
  } else {
    gLinkPocketKind = 0;
    FinishOpenPathLink(error);
  }
}

// The chain marking sets the link kind of a milling part (single part, or a
// path of several elements); a turning contour stays an open path whatever
// its length, so a part of one element is finished like a longer one.
void KeepTurningPath() {
  if (TurningTechno()) gContourState = 3;
}

void ClearFirstPartAndLatheStart() {
  ClearFirstPartValues();
  gLinkLatheStartPending = 0;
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
  if (!AppendHeadLift(std::max(gLinkSafeZ, gLinkUnclampFound != 0 ? gLinkUnclampZ : 0), error)) return;
  const TechnoRecord* t = TechnoAtOrder(gLinkOrderPos);
  if (!AppendHeadToolChange(t != nullptr ? t->toolNumber : int16_t{0}, error)) return;
  ProgramRecord* rec = nullptr;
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

// The tool a lathe technology cuts with, as far as the technology says: its
// kind of tool (an outside and a face turning share one) and its width.
bool SameLatheTool(const TechnoRecord& a, const TechnoRecord& b) {
  auto toolKind = [](int16_t kind) { return kind == kKindFaceTurningTool ? kKindOutsideTurningTool : kind; };
  return toolKind(a.machiningKind) == toolKind(b.machiningKind) && a.toolDiameter == b.toolDiameter;
}

// Without a tool changer the operator changes the tool, and only a stop lets
// him: a change of tool with none goes on with the tool that is clamped.
void NoteToolChangeWithoutStop() {
  if (gToolChangerOn == -1) return;
  const TechnoRecord* t = TechnoAtOrder(gLinkOrderPos);
  const TechnoRecord* p = TechnoAtOrder(static_cast<int16_t>(gLinkOrderPos - 1));
  if (t == nullptr || p == nullptr || SameLatheTool(*t, *p) || (t->stopFlags & kStopForManualOperation) != 0) return;
  gLinkNotes.push_back(FormatResText2(texts::kLinkNoteToolChangeNoStop, std::to_string(t->number), std::to_string(p->number)));
}

// Step D for the technology at gLinkOrderPos.
void LinkTechnology(HandlerCall& call, bool turningPresent, int16_t& error) {
  if (const TechnoRecord* t = TechnoAtOrder(gLinkOrderPos))
    SetStatusPrompt(FormatResText2(texts::kTechnologyProgress, std::to_string(t->number), std::to_string(t->layer)));
  int16_t index = gTechnoOrder[static_cast<size_t>(gLinkOrderPos)];
  LoadLinkTechnology(index, error);
  if (error != 0) return;
  int16_t mode = 0;
  const int16_t key = TechnologyChainKey(call, mode);
  if (gLinkOrderPos == 1) {
    WriteLatheHead(turningPresent, error);
    if (error != 0) return;
  } else {
    NoteToolChangeWithoutStop();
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
  if (stamp) {
    LinkMachiningInForce().LinkStampTechnology(error);
  } else {
    const ChainRules rules{&LatheLinkHandlers(), false, &FinishLatheOpenPath, &KeepTurningPath,
                           &ClearFirstPartAndLatheStart};
    LinkTechnologyChains(call, key, mode, rules, error);
  }
  if (error != 0) return;
  if (!TurningTechno() && gContourState != kStateThread) AppendEndGroup(error);
}

// The lathe's technologies: which of them turn, noted in the order, and
// whether any does (the program head then starts above the stock).
class LatheLinker final : public TechnologyLinker {
 public:
  void OrderBuilt() override { gTechnoKindByOrder.assign(gTechnoOrder.size(), 0); }
  void NoteOrdered(size_t pos, const TechnoRecord& t) override {
    if (t.machiningKind >= kKindTurningFirst && t.targetKind != kZoneStl) {
      gTechnoKindByOrder[pos] = t.machiningKind;
      turningPresent_ = true;
    }
  }
  void LinkTechnology(HandlerCall& call, int16_t& error) override { ::LinkTechnology(call, turningPresent_, error); }

 private:
  bool turningPresent_ = false;
};

}  // namespace

std::string LinkNotesText() {
  if (gLinkNotes.empty()) return {};
  std::string text = LoadResText(texts::kLinkNotesHead);
  for (const std::string& note : gLinkNotes) text += "\n\n" + note;
  return text;
}

void LinkLatheDrawingToProgram(int16_t& error) {
  gLinkNotes.clear();
  const bool links = gProgramOutdated != 0;
  LatheLinker linker;
  RunTechnologyLink(linker, true, error);
  // The list keeps its link's notes: a refusal of its run repeats them.
  if (links) gProgramListNotes = gLinkNotes;
  if (error != 0 || gLinkNotes.empty() || gLinkNotesHeld) return;
  Ui().MessageBox(LinkNotesText(), kMbOk | kMbIconExclamation, LoadResText(texts::kCompileAndLinkDrawing));
}

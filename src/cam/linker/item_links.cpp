// Item finders and item steps of zone, STL-zone, edge-line and thread
// technologies.
#include "cam/linker/item_links.h"

#include <cmath>
#include <functional>

#include "cam/linker/chain_geometry.h"
#include "cam/linker/emitters.h"
#include "cam/linker/link_io.h"
#include "cam/linker/link_paint.h"
#include "cam/linker/state.h"
#include "cam/ports.h"
#include "core/services/user_abort.h"
#include "core/stores/store_state.h"
#include "files/state.h"
#include "machine/state.h"

namespace {

// Finds items and links them one at a time. The finders scan the element table through a filter,
// by position or by distance, and RunItems alternates finding and linking through the functions of
// an ItemRoute. The position travels in gChainPosX and gChainPosY, a zone in gCurrentZoneElement,
// and an edge line or thread as an element index. Marking an item as done removes it from later
// searches, which is what ends the loop: zones and edge lines are marked when found, threads when
// linked.
constexpr int16_t kCodeStlZone = 323;
constexpr int16_t kCodeThread = 800;
constexpr int16_t kLinkErrToolTooBigForBore = 78;
// Starting value of the nearest search; an item at this distance or beyond is not found.
constexpr int64_t kFarAway = 2000000000;

const TechnoRecord& CurrentTechno() { return LinkedTechnoRecord(); }

// Marking an element done makes this false, so the same item cannot be picked twice.
bool Unlinked(const ElementRecord& e, int16_t layer) {
  return e.deleted == 0 && e.layer == layer && e.state == kLinkStateCandidate;
}

// Scans the elements for the first candidate matching at (x, y), or the
// nearest one; gives its index, -1 when none. A seek error ends the scan.
using Candidate = std::function<bool(const ElementRecord&)>;
using StartOf = std::function<LinkPoint(const ElementRecord&)>;
using MatchAt = std::function<bool(const ElementRecord&, LinkPoint)>;

// Element 0 is not examined. -1 means either no match or a failed seek, so callers have to test
// error before they test the index.
int32_t FirstMatch(const Candidate& candidate, const MatchAt& match, LinkPoint at, int16_t& error) {
  for (int32_t i = 1; i < gElementCount; ++i) {
    const ElementRecord* e = LinkElement(i, error);
    if (e == nullptr) return -1;
    if (candidate(*e) && match(*e, at)) return i;
  }
  return -1;
}

// Distances are measured from the given point to whatever start returns, so each kind of item can
// supply its own starting point. As in FirstMatch, -1 covers both no item and a seek error.
int32_t Nearest(const Candidate& candidate, const StartOf& start, LinkPoint from, int16_t& error) {
  int64_t best = kFarAway;
  int32_t found = -1;
  for (int32_t i = 1; i < gElementCount; ++i) {
    const ElementRecord* e = LinkElement(i, error);
    if (e == nullptr) return -1;
    if (!candidate(*e)) continue;
    const int64_t d = AxisDistance(start(*e), from);
    // The strict comparison keeps the earlier element on a tie: distances 500, 300, 300 at
    // elements 1, 2, 3 give 2.
    if (d < best) {
      best = d;
      found = i;
    }
  }
  return found;
}

// Copies the zone into gCurrentZoneElement, links it and moves the position
// to its link point.
void TakeZone(int32_t index, int32_t& x, int32_t& y, int16_t& error) {
  ElementRecord* e = LinkElement(index, error);
  if (e == nullptr) return;
  // Copied before the state changes, so the copy still shows the zone as a candidate. The linking
  // step works from this copy and needs no index.
  gCurrentZoneElement = *e;
  SetLinkState(*e, kLinkStateDone);
  x = e->linkX1;
  y = e->linkY1;
}

// A marker counts on the link point or on the corner opposite it; the other two corners do not
// match.
bool RectangleZoneAt(const ElementRecord& e, LinkPoint at) {
  if (IsNear(LinkFirst(e), at)) return true;
  int32_t cx = 0, cy = 0;
  RectangleOppositeCorner(e, cx, cy);
  return IsNear({cx, cy}, at);
}

// The zone kind is read once, when the filter is made. A kind other than 1 or 2 gives type 0, and
// the filter then matches nothing.
Candidate PlasticZone(int16_t layer) {
  const int16_t type = gLinkZoneKind == 1 ? kElZoneRectangle : gLinkZoneKind == 2 ? kElZoneCircle : 0;
  return [layer, type](const ElementRecord& e) { return type != 0 && e.type == type && Unlinked(e, layer); };
}
Candidate StlZone(int16_t layer) {
  return [layer](const ElementRecord& e) { return gLinkZoneKind == 3 && e.type == kElZoneStl && Unlinked(e, layer); };
}
// Only the head of a run is a candidate, so a run is offered once and not once per record.
Candidate EdgeLine(int16_t layer) {
  return [layer](const ElementRecord& e) {
    return gLinkZoneKind == 4 && e.type == kElEdgeContour && e.runSeq == 1 && Unlinked(e, layer);
  };
}
Candidate Thread(int16_t layer) {
  return [layer](const ElementRecord& e) { return e.type == kElThread && Unlinked(e, layer); };
}

// The thread's start: half the first diameter right of the centre.
LinkPoint ThreadRim(const ElementRecord& e) { return {e.linkX1 + e.x2 / 2, e.linkY1}; }
// Bit 0 of value104 selects the rim as the start; without it the link point itself is the start.
// With linkX1 = 10000 and x2 = 6000 the rim is at 13000.
LinkPoint ThreadStart(const ElementRecord& e) { return (e.value104 & 1) != 0 ? ThreadRim(e) : LinkFirst(e); }

// Marks every record of the run but takes the position from its first record only. If a seek fails
// midway, the records before it stay marked.
void LinkEdgeRun(int32_t index, int32_t& x, int32_t& y, int16_t& error) {
  int32_t first = index, last = index;
  GetElementRunRange(index, first, last, error);
  if (error != 0) return;
  for (int32_t i = first; i <= last; ++i) {
    ElementRecord* e = LinkElement(i, error);
    if (e == nullptr) return;
    if (i == first) {
      x = e->linkX1;
      y = e->linkY1;
    }
    SetLinkState(*e, kLinkStateDone);
  }
}

// Program record words hold 16 bits; higher bits are dropped, so 70000 becomes 4464.
int16_t Low16(int32_t v) { return static_cast<int16_t>(v & 0xFFFF); }

// The driver's two forms of an item technology: one item at the marker for
// numbered technologies, all items nearest next for single-part ones.
struct ItemRoute {
  // Reports a missing item as an error, because the marker has to lie on one.
  std::function<void(int16_t&)> findFirst;
  std::function<void(int16_t&, int16_t&)> findNext;  // none, error
  // Expects the position to have been left by the finder that ran just before.
  std::function<void(int16_t&)> link;
  // Runs after the first item, to drop what only that item should write.
  std::function<void()> clearFirstPart;
};

// A key below 1000 links the item at the marker and stops. Otherwise the loop goes on from each
// item to the nearest remaining one until the finder reports none.
void RunItems(int16_t key, const ItemRoute& route, int16_t& error) {
  // The search starts at the link position; from then on the finders move this point themselves.
  gChainPosX = gLinkPosX;
  gChainPosY = gLinkPosY;
  if (key < 1000) {
    gProgramRecordIndex = gLinkAppendIndex - 1;
    route.findFirst(error);
    if (error == 0) route.link(error);
    return;
  }
  // Held at 0 while items are linked, so that the items do not each write the end actions; they
  // follow once after the last item.
  const int16_t endActions = gLinkEndActions;
  gLinkEndActions = 0;
  route.findFirst(error);
  while (error == 0) {
    // Each item starts a part of its own.
    gProgramRecordIndex = gLinkAppendIndex - 1;
    route.link(error);
    if (error != 0) break;
    int16_t none = 0;
    // A seek error leaves none at 0, and the loop condition then ends the loop.
    route.findNext(none, error);
    // Called after the first item is linked, so that item alone sees the full first-part values.
    route.clearFirstPart();
    if (none != 0) break;
  }
  if (error != 0) return;
  gLinkEndActions = endActions;
  // Phase 0 continues behind gProgramRecordIndex, which must therefore point at the last item's
  // final record.
  AppendTechnologyStart(0, error);
}

// These values make a technology change write the stop block, the zero shift and the start
// actions. With them at 0, later items get only the moves and settings.
void ClearFirstPartValues() {
  gLinkStartActions = gLinkFirstPartFlags = 0;
  gLinkZShift = 0;
  gLinkStartExtra = 0;
}

}  // namespace

// x and y go in as the marker and come out as the zone's link point, even if the marker lay on a
// rectangle's opposite corner.
void FindZoneAtPosition(int32_t& x, int32_t& y, int16_t& layer, int16_t& error) {
  error = 0;
  const Candidate candidate = PlasticZone(layer);
  const int32_t i = FirstMatch(
      candidate,
      [](const ElementRecord& e, LinkPoint at) {
        return e.type == kElZoneRectangle ? RectangleZoneAt(e, at) : IsNear(LinkFirst(e), at);
      },
      {x, y}, error);
  if (error != 0) return;
  // Tested after error, since a failed seek also returns -1 and would otherwise be reported as a
  // missing zone.
  if (i < 0) {
    error = kLinkErrNoZoneAtMarker;
    return;
  }
  TakeZone(i, x, y, error);
}

// Running out of zones is the normal end of the loop, so it is reported through none and not as an
// error.
void FindNearestZone(int32_t& x, int32_t& y, int16_t& layer, int16_t& none, int16_t& error) {
  error = 0;
  none = 0;
  const int32_t i = Nearest(PlasticZone(layer), LinkFirst, {x, y}, error);
  if (error != 0) return;
  if (i < 0) {
    none = -1;
    return;
  }
  TakeZone(i, x, y, error);
}

void FindStlZoneAtPoint(int32_t& x, int32_t& y, int16_t& layer, int16_t& error) {
  error = 0;
  // Uses the rectangle test, so the marker may lie on either of the two opposite corners.
  const int32_t i = FirstMatch(StlZone(layer), RectangleZoneAt, {x, y}, error);
  if (error != 0) return;
  if (i < 0) {
    error = kLinkErrNoZoneAtMarker;
    return;
  }
  TakeZone(i, x, y, error);
}

void FindNearestStlZone(int32_t& x, int32_t& y, int16_t& layer, int16_t& none, int16_t& error) {
  error = 0;
  none = 0;
  const int32_t i = Nearest(StlZone(layer), LinkFirst, {x, y}, error);
  if (error != 0) return;
  if (i < 0) {
    none = -1;
    return;
  }
  TakeZone(i, x, y, error);
}

// element receives the index of the run's head, and the whole run is marked before the caller
// links it.
void FindEdgeLineAtPoint(int32_t& x, int32_t& y, int32_t& element, int16_t& layer, int16_t& error) {
  error = 0;
  const int32_t i = FirstMatch(
      EdgeLine(layer), [](const ElementRecord& e, LinkPoint at) { return IsNear(LinkFirst(e), at); }, {x, y}, error);
  if (error != 0) return;
  if (i < 0) {
    error = kLinkErrNoZoneAtMarker;
    return;
  }
  element = i;
  LinkEdgeRun(i, x, y, error);
}

// The distance is taken to the link point of a run's head, so the far end of a run plays no part
// in the choice.
void FindNearestEdgeLine(int32_t& x, int32_t& y, int32_t& element, int16_t& layer, int16_t& none, int16_t& error) {
  error = 0;
  none = 0;
  const int32_t i = Nearest(EdgeLine(layer), LinkFirst, {x, y}, error);
  if (error != 0) return;
  if (i < 0) {
    none = -1;
    return;
  }
  element = i;
  LinkEdgeRun(i, x, y, error);
}

// The marker is compared with the rim whatever bit 0 of value104 says. The thread is not marked
// here; LinkThreadElement does that.
void FindThreadElementAtPoint(int32_t& element, int32_t& x, int32_t& y, int16_t& layer, int16_t& error) {
  error = 0;
  const int32_t i = FirstMatch(
      Thread(layer), [](const ElementRecord& e, LinkPoint at) { return IsNear(ThreadRim(e), at); }, {x, y}, error);
  if (error != 0) return;
  if (i < 0) {
    error = kLinkErrNoThreadAtMarker;
    return;
  }
  element = i;
  const ElementRecord* e = LinkElement(i, error);
  if (e == nullptr) return;
  const LinkPoint p = ThreadRim(*e);
  x = p.x;
  y = p.y;
}

// Unlike the marker search, this measures to the start that bit 0 of value104 selects. The thread
// stays a candidate until it is linked.
void FindNearestThreadElement(int32_t& element, int32_t& x, int32_t& y, int16_t& layer, int16_t& none,
                              int16_t& error) {
  error = 0;
  none = 0;
  const int32_t i = Nearest(Thread(layer), ThreadStart, {x, y}, error);
  if (error != 0) return;
  if (i < 0) {
    none = -1;
    return;
  }
  element = i;
  const ElementRecord* e = LinkElement(i, error);
  if (e == nullptr) return;
  const LinkPoint p = ThreadStart(*e);
  x = p.x;
  y = p.y;
}

void LinkStlZoneMachining(int16_t& error) {
  error = 0;
  const TechnoRecord& t = CurrentTechno();
  const ElementRecord& zone = gCurrentZoneElement;
  StlPassRequest r;
  // The roughing strategy gives 4, 5 or 1, and with a second tool the finishing strategy adds 8,
  // 10 or 2. Roughing 2 with finishing 1 gives 13; the default values of both give 3.
  r.passBits = t.stlRoughStrategy == 1 ? 4 : t.stlRoughStrategy == 2 ? 5 : 1;
  const int16_t finishOn = gLinkHasSecondTool != 0 ? -1 : 0;
  if (finishOn != 0) r.passBits = static_cast<int16_t>(r.passBits + (t.stlFinishStrategy == 1 ? 8 : t.stlFinishStrategy == 2 ? 10 : 2));
  r.feed = static_cast<int32_t>(std::nearbyint(gLinkFeed));
  r.finishFeed = static_cast<int32_t>(std::nearbyint(t.stlFinishFeed));
  r.toolDiameter = 2 * gLinkToolRadius;
  r.finishTool = gLinkSecondTool;
  r.infeed = gLinkInfeed;
  r.finishInfeed = t.stlFinishPartialInfeed;
  // Dividers and spacings are raised to at least 1, so the request carries no zero or negative
  // value.
  r.roughStepDivider = std::max<int32_t>(t.stlRoughStepDivider, 1);
  r.roughPathSpacing = std::max<int32_t>(t.stlRoughPathSpacing, 1);
  r.finishStepDivider = std::max<int32_t>(t.stlFinishStepDivider, 1);
  r.finishPathSpacing = std::max<int32_t>(t.stlFinishPathSpacing, 1);
  r.skin = t.stlSkin;
  r.firstTriangle = zone.triFirst;
  r.lastTriangle = zone.triLast;
  r.finishOn = finishOn;
  r.depth = -gLinkTotalDepth;
  r.formFlag = t.stlFormFlags != 0 ? -1 : 0;
  r.zoneX = zone.x1;
  r.zoneY = zone.y1;
  r.conditionFlag = (t.stlPassFlags & 4) != 0 ? -1 : 0;
  r.zoneAngle = zone.angle1;
  r.factor = 1.0f;
  LinkMachiningInForce().RunStlMachiningPasses(r, error);
  if (error != 0) return;
  // Appended only after the passes succeeded, so it stands behind everything they wrote.
  ProgramRecord* rec = AppendLinkRecord(kCodeStlZone, error);
  if (rec == nullptr) return;
  rec->param1 = gLinkFeedCode;
  rec->feed = gLinkFeed;
  gProgramRecordIndex = gLinkAppendIndex - 1;
}

void LinkThreadElement(int32_t& element, int16_t& error) {
  error = 0;
  PaintElementLinkState(element, kPaintLinking, error);
  if (error != 0) return;
  // Returns without an error and without marking the thread. RunItems avoids this by setting the
  // record index just below the append index before each link.
  if (gProgramRecordIndex >= gLinkAppendIndex) return;
  if (gLinkToolRadius == 0) {
    error = kLinkErrNoToolRadius;
    return;
  }
  ElementRecord* rec = LinkElement(element, error);
  if (rec == nullptr) return;
  gZarnAbortRequested = -1;
  SetLinkState(*rec, kLinkStateDone);
  // Later steps read this copy and do not depend on the element pointer staying valid.
  const ElementRecord e = *rec;
  const float f = LinkScaleFactor();
  const int32_t cx = ScaleLinkCoordinate(e.linkX1, f), cy = ScaleLinkCoordinate(e.linkY1, f);
  if ((e.value104 & 1) != 0) {
    // The tool centre starts one radius outside the rim: cx = 10000, x2 = 6000 and radius 1500
    // give 14500.
    gLinkPosX = cx + e.x2 / 2 + gLinkToolRadius;
    gLinkPosY = cy;
  } else {
    // Equality is refused too: y2 = 6000 with radius 3000 is an error, since the tool would fill
    // the bore.
    if (e.y2 / 2 <= gLinkToolRadius) {
      error = kLinkErrToolTooBigForBore;
      return;
    }
    gLinkPosX = cx;
    gLinkPosY = cy;
  }
  gLinkAppendIndex = gProgramRecordIndex + 1;
  AppendTechnologyChange(gLinkPosX, gLinkPosY, error);
  if (error != 0) return;
  // The technology change left the index on its last record, so this step moves to the free slot
  // for the thread record.
  AdvanceProgramRecordIndex(error);
  if (error != 0) return;
  ProgramRecord* r = WriteLinkRecordAt(gProgramRecordIndex, kCodeThread, error);
  if (r == nullptr) return;
  const TechnoRecord& t = CurrentTechno();
  // Both values must be at least 2, which also keeps the halved depth at 1 or more. With
  // pocketEdge 3 and firstStepDepth 500 the record gets 1, 3 and 250; otherwise all three fields
  // are 0.
  const bool passes = t.pocketEdge >= 2 && t.firstStepDepth >= 2;
  r->axisMask = gLinkClockwise;
  r->param1 = gLinkFeedCode;
  r->param2 = Low16(gLinkInfeed);
  r->param3 = Low16(gLinkToolRadius);
  r->param4 = Low16(e.value104);
  r->param5 = passes ? 1 : 0;
  r->param6 = passes ? Low16(t.pocketEdge) : 0;
  r->x = cx;
  r->y = cy;
  // z and u carry the element's x2 and y2 here, not axis positions.
  r->z = e.x2;
  r->u = e.y2;
  r->value44 = e.size;
  r->value48 = gLinkTotalDepth;
  r->value52 = gLinkSafeZ;
  r->value56 = passes ? t.firstStepDepth / 2 : 0;
  r->feed = gLinkFeed;
  // Needed even without end actions: the thread record was written at the record index, and this
  // call moves gLinkAppendIndex past it.
  AppendTechnologyStart(0, error);
  if (error == 0) PaintElementLinkState(element, kPaintLinked, error);
}

void LinkZoneTechnology(int16_t key, int16_t& error) {
  ItemRoute route;
  route.findFirst = [](int16_t& err) { FindZoneAtPosition(gChainPosX, gChainPosY, gLinkLayer, err); };
  route.findNext = [](int16_t& none, int16_t& err) { FindNearestZone(gChainPosX, gChainPosY, gLinkLayer, none, err); };
  // A rectangle has one routine. For a circle, contour state 2 selects the rotated paths; every
  // other state takes the row paths, with 0 passed for state 1 and -1 for the rest.
  route.link = [](int16_t& err) {
    LinkMachining& m = LinkMachiningInForce();
    if (gCurrentZoneElement.type == kElZoneRectangle) m.LinkRectZonePaths(gLinkOverlap, -1, err);
    else if (gContourState == 2) m.LinkCircleZoneRotatedPaths(gLinkOverlap, -1, err);
    else m.LinkCircleZoneRowPaths(gLinkOverlap, -1, gContourState != 1 ? -1 : 0, err);
  };
  route.clearFirstPart = ClearFirstPartValues;
  RunItems(key, route, error);
}

void LinkStlZoneTechnology(int16_t key, int16_t& error) {
  ItemRoute route;
  route.findFirst = [](int16_t& err) { FindStlZoneAtPoint(gChainPosX, gChainPosY, gLinkLayer, err); };
  route.findNext = [](int16_t& none, int16_t& err) {
    FindNearestStlZone(gChainPosX, gChainPosY, gLinkLayer, none, err);
  };
  route.link = [](int16_t& err) {
    if (gCurrentZoneElement.type == kElZoneStl) LinkStlZoneMachining(err);
  };
  // The first-part values stay for the second tool's passes.
  route.clearFirstPart = [] {
    gLinkZShift = 0;
    // With a second tool only the zero shift is dropped, so the start actions and the stop block
    // are still in force for the next zone.
    if (gLinkHasSecondTool == 0) {
      gLinkStartActions = gLinkFirstPartFlags = 0;
      gLinkStartExtra = 0;
    }
  };
  RunItems(key, route, error);
}

void LinkEdgeLineTechnology(int16_t key, int16_t& error) {
  // Shared by reference: the finders store the run's head here and link reads it. The functions
  // must not outlive this call.
  int32_t element = 0;
  ItemRoute route;
  route.findFirst = [&element](int16_t& err) {
    FindEdgeLineAtPoint(gChainPosX, gChainPosY, element, gLinkLayer, err);
  };
  route.findNext = [&element](int16_t& none, int16_t& err) {
    FindNearestEdgeLine(gChainPosX, gChainPosY, element, gLinkLayer, none, err);
  };
  route.link = [&element](int16_t& err) {
    // Each run ends by raising the stop flag; the next run must not see it.
    gZarnAbortRequested = 0;
    LinkMachiningInForce().LinkPolylinePasses(element, err);
  };
  route.clearFirstPart = ClearFirstPartValues;
  RunItems(key, route, error);
}

void LinkThreadTechnology(int16_t key, int16_t& error) {
  int32_t element = 0;
  ItemRoute route;
  route.findFirst = [&element](int16_t& err) {
    FindThreadElementAtPoint(element, gChainPosX, gChainPosY, gLinkLayer, err);
  };
  route.findNext = [&element](int16_t& none, int16_t& err) {
    FindNearestThreadElement(element, gChainPosX, gChainPosY, gLinkLayer, none, err);
  };
  // Marks the thread as done, without which findNext would return the same thread again.
  route.link = [&element](int16_t& err) { LinkThreadElement(element, err); };
  route.clearFirstPart = ClearFirstPartValues;
  RunItems(key, route, error);
}

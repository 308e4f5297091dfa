// Contour chaining and the chain-element search. Both act as a scan of the
// element store in index order would, polling for abort once per record read
// and letting the lowest index win among several candidates; while a link has
// built the end-point index they read only the elements that index says can
// act at the present chain ends.
#include "cam/linker/chain_search.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "cam/linker/chain_geometry.h"
#include "cam/linker/chain_index.h"
#include "cam/linker/link_io.h"
#include "cam/linker/link_paint.h"
#include "cam/linker/state.h"
#include "core/mode_state.h"
#include "core/services/user_abort.h"
#include "core/stores/store_state.h"
#include "platform/int_helpers.h"

namespace {

bool IsRunType(int16_t t) {
  return t == kElPolygon || t == kElCurveInterpolation || t == kElCurveApproximation || t == kElFreehand ||
         t == kEl3DPolygon || t == kEl3DInterpolation;
}

bool LatheBlocked() { return gLatheMode != 0 && gLinkTechnoNumber <= 1; }

// Every mark of link state 1 goes through here, so the next-part search
// knows which elements it has to set back to candidates.
void MarkChained(ElementRecord& rec, int32_t index) {
  SetLinkState(rec, kLinkStateChained);
  if (gChainEndIndex.built) gChainEndIndex.chained.push_back(index);
}

uint64_t PairKey(int32_t a, int32_t b) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

// The chain being marked.
struct Chain {
  LinkPoint a, b;
  int32_t count = 0;
  bool closed = false;
  int32_t closingElement = 0;  // a line or arc that closed it, painted at the end
  int16_t m = 0, h = 0;
};

// The four end tests of a line, arc or open run: true on a hit.
bool JoinEnds(Chain& c, LinkPoint p, LinkPoint q) {
  if (IsNear(p, c.a)) c.a = q;
  else if (IsNear(q, c.a)) c.a = p;
  else if (IsNear(p, c.b)) c.b = q;
  else if (IsNear(q, c.b)) c.b = p;
  else return false;
  return true;
}

void Close(Chain& c) {
  gContourState = 1;
  c.closed = true;
  c.a = c.b = {gLinkPosX, gLinkPosY};
}

void SetKind(Chain& c, int16_t m) {
  gContourState = m;
  if (m < 2) {
    gContourState = 0;
    gCorrectionSide = c.h;
  }
}

// Scans for the partner of a stepped bore or slot; returns its index or 0.
// The partner test of one element: 1 a match, 0 none, -1 an error.
template <class Match>
int TestPartner(int32_t j, int16_t type, int16_t layer, int32_t colour, int32_t self, int16_t& error, Match& match) {
  ElementRecord* o = LinkElement(j, error);
  if (o == nullptr) return -1;
  PollUserAbort(error);
  if (error != 0) return -1;
  if (j == self || o->type != type || o->state != kLinkStateCandidate || o->layer != layer || o->color != colour ||
      IsSetAside(j))
    return 0;
  return match(*o) ? 1 : 0;
}

// candidates: the elements that can match, ascending (nullptr: every element).
template <class Match>
int32_t FindPartner(int16_t type, int16_t layer, int32_t colour, int32_t self, int16_t& error, Match&& match,
                    const std::vector<int32_t>* candidates = nullptr) {
  if (candidates != nullptr) {
    for (int32_t j : *candidates) {
      const int r = TestPartner(j, type, layer, colour, self, error, match);
      if (r < 0) return 0;
      if (r > 0) return j;
    }
    return 0;
  }
  for (int32_t j = 1; j < gElementCount; ++j) {
    const int r = TestPartner(j, type, layer, colour, self, error, match);
    if (r < 0) return 0;
    if (r > 0) return j;
  }
  return 0;
}

const std::vector<int32_t> kNoElements;

// The list of an index map, or nullptr while no index is built.
const std::vector<int32_t>* IndexList(const std::unordered_map<uint64_t, std::vector<int32_t>>& map, uint64_t key) {
  if (!gChainEndIndex.built) return nullptr;
  const auto it = map.find(key);
  return it == map.end() ? &kNoElements : &it->second;
}

void TakeCircle(Chain& c, int32_t i, ElementRecord e, int16_t& error) {
  c.a = LinkFirst(e);
  c.b = (c.m & 6) == 6 ? LinkSecond(e) : c.a;
  PaintElementLinkState(i, kPaintLinking, error);
  if (error != 0) return;
  int16_t m = c.m;
  if (m == 4) {
    const int32_t r0 = PythagLong(e.linkX1 - e.linkX2, e.linkY1 - e.linkY2);
    ElementRecord partner{};
    // Only a circle of the same centre can be the partner.
    const int32_t j = FindPartner(
        kElCircle, e.layer, e.color, i, error,
        [&](const ElementRecord& o) {
          if (o.linkX2 != e.linkX2 || o.linkY2 != e.linkY2) return false;
          partner = o;
          return true;
        },
        IndexList(gChainEndIndex.circlesByCentre, PairKey(e.linkX2, e.linkY2)));
    if (error != 0) return;
    if (j != 0) {
      if (PythagLong(partner.linkX1 - partner.linkX2, partner.linkY1 - partner.linkY2) > r0) {
        c.a = LinkFirst(partner);
        c.b = LinkSecond(partner);
      }
      ElementRecord* o = LinkElement(j, error);
      if (o == nullptr) return;
      MarkChained(*o, j);
      PaintElementLinkState(j, kPaintLinking, error);
      if (error != 0) return;
    } else {
      m = 2;
    }
  }
  SetKind(c, m);
}

void TakeSlot(Chain& c, int32_t i, ElementRecord e, int16_t& error) {
  c.a = LinkFirst(e);
  c.b = c.a;
  PaintElementLinkState(i, kPaintLinking, error);
  if (error != 0) return;
  int16_t m = c.m;
  if (m == 4) {
    bool inside = false;
    LinkPoint otherFirst{};
    const int32_t j = FindPartner(kElSlot, e.layer, e.color, i, error, [&](const ElementRecord& o) {
      if (SlotInsideSlot(e, o) != 0) {
        inside = true;
        otherFirst = LinkFirst(o);
        return true;
      }
      return SlotContainsSlot(e, o) != 0;
    });
    if (error != 0) return;
    if (j != 0) {
      if (inside) c.a = c.b = otherFirst;
      ElementRecord* o = LinkElement(j, error);
      if (o == nullptr) return;
      MarkChained(*o, j);
      PaintElementLinkState(j, kPaintLinking, error);
      if (error != 0) return;
    } else {
      m = 2;
    }
  }
  SetKind(c, m);
}

void TakePointGroup(int32_t i, const ElementRecord& e, int16_t& error) {
  PaintElementLinkState(i, kPaintLinking, error);
  if (error != 0) return;
  auto take = [&](int32_t j) {
    ElementRecord* o = LinkElement(j, error);
    if (o == nullptr) return false;
    PollUserAbort(error);
    if (error != 0) return false;
    if (o->type == kElPoint && o->state == kLinkStateCandidate && o->layer == e.layer && o->color == e.color &&
        !IsSetAside(j))
      MarkChained(*o, j);
    return true;
  };
  if (const std::vector<int32_t>* group = IndexList(gChainEndIndex.pointsByColour, PairKey(e.layer, e.color))) {
    for (int32_t j : *group)
      if (!take(j)) return;
    return;
  }
  for (int32_t j = 1; j < gElementCount; ++j)
    if (!take(j)) return;
}

// A closed figure, point or text met while the chain is empty; false when it
// does not start at the link position.
bool TakeSingle(Chain& c, int32_t i, const ElementRecord& e, int16_t& error) {
  const LinkPoint p = LinkFirst(e);
  const int16_t t = e.type;
  LinkPoint q{};
  if (t == kElRectangle) RectangleOppositeCorner(e, q.x, q.y);
  if (t == kElEllipse) q = {e.linkX2, e.linkY1};
  const LinkPoint pe = t == kElEllipse ? LinkPoint{e.linkX1, e.linkY2} : p;
  const bool twoEnds = t == kElRectangle || t == kElEllipse;
  if (!(IsNear(pe, c.a) || (twoEnds && IsNear(q, c.a)))) return false;
  if (gLatheMode != 0 && gLinkTechnoNumber <= 1) return false;
  ElementRecord* rec = LinkElement(i, error);
  if (rec == nullptr) return true;
  MarkChained(*rec, i);
  c.count = 1;
  c.closed = true;
  switch (t) {
    case kElCircle: TakeCircle(c, i, e, error); break;
    case kElSlot: TakeSlot(c, i, e, error); break;
    case kElRectangle:
    case kElEllipse: {
      c.a = IsNear(pe, c.a) ? pe : q;
      const int16_t m = c.m == 4 ? int16_t{2} : c.m;
      SetKind(c, m);
      if (m >= 2) {
        if (t == kElRectangle) {
          c.b = RectanglePocketEnd(e);
        } else {
          // On the x axis at the distance of the other semi-axis.
          c.b = {e.linkX2 - std::abs(e.linkY1 - e.linkY2), e.linkY2};
        }
      }
      PaintElementLinkState(i, kPaintLinking, error);
      break;
    }
    case kElPoint:
      c.a = p;
      c.b = p;
      TakePointGroup(i, e, error);
      break;
    case kElRichEngraving:
    case kElTrueTypeOnArc:
      c.a = c.b = p;
      PaintElementLinkState(i, kPaintLinking, error);
      if (c.m < 2) {
        gContourState = 0;
        gCorrectionSide = c.h;
      }
      break;
    default:  // stroke-font texts
      c.a = c.b = p;
      PaintElementLinkState(i, kPaintLinking, error);
      break;
  }
  return true;
}

bool IsSingleType(int16_t t) {
  return t == kElCircle || t == kElRectangle || t == kElSlot || t == kElEllipse || t == kElPoint ||
         t == kElRichEngraving || t == kElTrueTypeOnArc || t == kElStrokeEngraving ||
         t == kElStrokeEngravingMulti || t == kElStrokeOnArc;
}

// One run (its head at i); returns the index the scan goes on after.
int32_t TakeRun(Chain& c, int32_t i, bool& found, int16_t& error) {
  int32_t first = i, last = i;
  GetElementRunRange(i, first, last, error);
  if (error != 0) return i;
  if (first == last) {
    ElementRecord* e = LinkElement(i, error);
    if (e != nullptr) SetLinkState(*e, kLinkStateDone);
    return last;
  }
  ElementRecord* e = LinkElement(first, error);
  if (e == nullptr) return last;
  const LinkPoint p = LinkFirst(*e);
  e = LinkElement(last, error);
  if (e == nullptr) return last;
  const LinkPoint q = LinkSecond(*e);
  auto markAll = [&]() {
    for (int32_t j = first; j <= last && error == 0; ++j) {
      ElementRecord* r = LinkElement(j, error);
      if (r == nullptr) return;
      MarkChained(*r, j);
      PollUserAbort(error);
    }
  };
  if (!(p == q)) {
    if (!JoinEnds(c, p, q)) return last;
    found = true;
    markAll();
    if (error != 0) return last;
    c.count += last - first + 1;
    if (IsNear(c.a, c.b)) {
      Close(c);
    } else {
      PaintElementLinkState(first, kPaintLinking, error);
    }
    return last;
  }
  if (c.count != 0 || !IsNear(p, c.a)) return last;
  found = true;
  c.count = last - first + 1;
  markAll();
  if (error != 0) return last;
  c.b = c.a;
  PaintElementLinkState(first, kPaintLinking, error);
  gCorrectionSide = c.h;
  Close(c);
  return last;
}

}  // namespace

namespace {

// One element of a marking pass, as the scan meets it: false when the pass
// ends there. i moves to the last record of a run taken or passed.
bool ChainStep(Chain& c, int32_t& i, int16_t layer, bool& found, int16_t& error) {
  bool goOn = false;
  ElementRecord* rec = ChainPassCandidate(i, layer, goOn, error);
  if (rec == nullptr) return goOn;
  const ElementRecord e = *rec;
  const int16_t t = e.type;
  if (t == kElLine || t == kElArc) {
    const LinkPoint p = LinkFirst(e);
    const LinkPoint q = t == kElLine ? LinkSecond(e) : LinkArcEndPoint(e);
    if (!JoinEnds(c, p, q)) return true;
    found = true;
    MarkChained(*rec, i);
    ++c.count;
    const bool degenerate = std::abs(e.linkX2 - e.linkX1) <= 2 && std::abs(e.linkY2 - e.linkY1) <= 2;
    if (IsNear(c.a, c.b) && !degenerate) {
      Close(c);
      c.closingElement = i;
      return false;
    }
    PaintElementLinkState(i, kPaintLinking, error);
  } else if (IsRunType(t)) {
    if (e.runSeq != 1) return true;
    if ((t == kEl3DPolygon || t == kEl3DInterpolation) && c.count != 0) return true;
    i = TakeRun(c, i, found, error);
    if (c.closed) return false;
  } else if (IsSingleType(t)) {
    if (c.count != 0) return true;
    if (TakeSingle(c, i, e, error)) found = true;
  } else {
    SetLinkState(*rec, kLinkStateDone);
  }
  return error == 0;
}

// The next element after `after` that can act in a pass with the chain as
// it stands: one with an entry point at an end of the chain, or one the pass
// sets done wherever it lies. 0 when there is none. Every element between
// would have been read and passed over by the scan.
int32_t NextChainCandidate(const Chain& c, int32_t after, const std::vector<int32_t>& passedOver,
                           const std::vector<int32_t>& runHeads, std::vector<int32_t>& near) {
  int32_t next = 0;
  const auto it = std::upper_bound(passedOver.begin(), passedOver.end(), after);
  if (it != passedOver.end()) next = *it;
  if (c.closed) {
    // A chain a single figure closed goes on only to the next plane run.
    const auto r = std::upper_bound(runHeads.begin(), runHeads.end(), after);
    if (r != runHeads.end() && (next == 0 || *r < next)) next = *r;
  }
  for (const LinkPoint end : {c.a, c.b}) {
    ChainEndCandidates(end.x, end.y, near);
    const auto n = std::upper_bound(near.begin(), near.end(), after);
    if (n != near.end() && (next == 0 || *n < next)) next = *n;
    if (c.a == c.b) break;
  }
  return next;
}

}  // namespace

void MarkContourChain(int16_t layer, int32_t& startX, int32_t& startY, int32_t& endX, int32_t& endY,
                      int16_t mode, int16_t& error) {
  error = 0;
  Chain c;
  c.a = c.b = {gLinkPosX, gLinkPosY};
  gContourState = 0;
  gCorrectionSide = 0;
  c.m = static_cast<int16_t>(mode & 255);
  c.h = static_cast<int16_t>(mode / 256);
  const bool indexed = gChainEndIndex.built;
  std::vector<int32_t> noElements, noRuns;
  const auto passed = gChainEndIndex.passedOver.find(layer);
  std::vector<int32_t>& passedOver = passed != gChainEndIndex.passedOver.end() ? passed->second : noElements;
  const auto runs = gChainEndIndex.planeRunHeads.find(layer);
  std::vector<int32_t>& runHeads = runs != gChainEndIndex.planeRunHeads.end() ? runs->second : noRuns;
  std::vector<int32_t> near, finished;
  bool found = true;
  while (error == 0 && !c.closed && found) {
    found = false;
    if (!indexed) {
      for (int32_t i = 1; i < gElementCount; ++i)
        if (!ChainStep(c, i, layer, found, error)) break;
      continue;
    }
    for (int32_t i = NextChainCandidate(c, 0, passedOver, runHeads, near); i != 0;
         i = NextChainCandidate(c, i, passedOver, runHeads, near)) {
      const int32_t at = i;
      const bool goOn = ChainStep(c, i, layer, found, error);
      if (std::binary_search(passedOver.begin(), passedOver.end(), at) ||
          std::binary_search(runHeads.begin(), runHeads.end(), at)) {
        int16_t readError = 0;
        const ElementRecord* rec = LinkElement(at, readError);
        if (rec != nullptr && (rec->state == kLinkStateDone || rec->state == kLinkStateNotInvolved))
          finished.push_back(at);
      }
      if (!goOn) break;
    }
  }
  DropFinishedElements(passedOver, finished);
  DropFinishedElements(runHeads, finished);
  if (error != 0) return;
  if (gContourState < 2 && c.count > 1) gCorrectionSide = c.h;
  if (c.closingElement != 0) PaintElementLinkState(c.closingElement, kPaintLinking, error);
  if (error != 0) return;
  if (!c.closed) {
    if (c.count == 0) {
      error = kLinkErrNoElement;
      return;
    }
    const LinkPoint pos{gLinkPosX, gLinkPosY};
    if (AxisDistance(c.b, pos) < AxisDistance(c.a, pos)) std::swap(c.a, c.b);
    if (c.count > 1) {
      gContourState = 1;
      gCorrectionSide = c.h;
    }
  }
  startX = c.a.x;
  startY = c.a.y;
  endX = c.b.x;
  endY = c.b.y;
}

namespace {

// The test of FindNextChainElement for one element: true when it matches;
// a run head that misses moves i to the run's last record.
bool MatchChainElement(int32_t& i, const LinkPoint at, int16_t layer, int32_t& index, int16_t& entry, int16_t state,
                       int16_t first, int16_t& error) {
  ElementRecord* rec = LinkElement(i, error);
  if (rec == nullptr) return false;
  PollUserAbort(error);
  if (error != 0) return false;
  if (rec->state != state || rec->layer != layer || IsSetAside(i)) return false;
  if (rec->contourId != 0 && (gLinkPocketKind == 0 || first == 0)) return false;
  const ElementRecord& e = *rec;
  const int16_t t = e.type;
  const LinkPoint p = LinkFirst(e);
  switch (t) {
    case kElLine:
      if (IsNear(p, at)) { index = i; entry = 0; }
      else if (IsNear(LinkSecond(e), at)) { index = i; entry = 1; }
      break;
    case kElArc:
    case kElTrueTypeOnArc:
    case kElStrokeOnArc:
      if (t != kElArc && LatheBlocked()) break;
      if (IsNear(p, at)) { index = i; entry = 1; }
      else if (IsNear(LinkArcEndPoint(e), at)) { index = i; entry = 0; }
      break;
    case kElRectangle: {
      if (LatheBlocked()) break;
      LinkPoint q{};
      RectangleOppositeCorner(e, q.x, q.y);
      if (IsNear(p, at)) { index = i; entry = 0; }
      else if (IsNear(q, at)) { index = i; entry = 1; }
      break;
    }
    case kElEllipse:
      if (LatheBlocked()) break;
      if (IsNear({e.linkX1, e.linkY2}, at)) { index = i; entry = 0; }
      else if (IsNear({e.linkX2, e.linkY1}, at)) { index = i; entry = 1; }
      break;
    case kElCircle: case kElRichEngraving: case kElPoint: case kElSlot:
    case kElStrokeEngraving: case kElStrokeEngravingMulti:
      if (!LatheBlocked() && IsNear(p, at)) { index = i; entry = 0; }
      break;
    default: {
      if (!IsRunType(t) || e.runSeq != 1) break;
      if (IsNear(p, at)) {
        index = i;
        entry = 0;
        break;
      }
      int32_t runFirst = i, runLast = i;
      GetElementRunRange(i, runFirst, runLast, error);
      if (error != 0) return false;
      ElementRecord* lastRec = LinkElement(runLast, error);
      if (lastRec == nullptr) return false;
      if (IsNear(LinkSecond(*lastRec), at)) {
        index = runLast;
        entry = 1;
      }
      i = runLast;
      break;
    }
  }
  return index != 0;
}

}  // namespace

void FindNextChainElementScan(int32_t x, int32_t y, int16_t layer, int32_t& index, int16_t& entry, int16_t state,
                              int16_t first, int16_t& error) {
  error = 0;
  entry = 0;
  index = 0;
  for (int32_t i = 1; i < gElementCount; ++i) {
    if (MatchChainElement(i, {x, y}, layer, index, entry, state, first, error)) return;
    if (error != 0) return;
  }
  error = kLinkErrNoElement;
}

void FindNextChainElement(int32_t x, int32_t y, int16_t layer, int32_t& index, int16_t& entry, int16_t state,
                          int16_t first, int16_t& error) {
  if (!gChainEndIndex.built) {
    FindNextChainElementScan(x, y, layer, index, entry, state, first, error);
    return;
  }
  // Only the elements with an entry point in the window can match; they are
  // tested in element order, so the lowest index wins as in the scan.
  error = 0;
  entry = 0;
  index = 0;
  std::vector<int32_t> candidates;
  ChainEndCandidates(x, y, candidates);
  for (int32_t i : candidates) {
    if (MatchChainElement(i, {x, y}, layer, index, entry, state, first, error)) return;
    if (error != 0) return;
  }
  error = kLinkErrNoElement;
}

bool MarkChainSingle(ChainEnds& ends, int32_t index, const ElementRecord& element, int16_t& error) {
  Chain c;
  c.a = {ends.ax, ends.ay};
  c.b = {ends.bx, ends.by};
  c.count = ends.count;
  c.closed = ends.closed;
  c.m = ends.m;
  c.h = ends.h;
  if (!TakeSingle(c, index, element, error)) return false;
  ends.ax = c.a.x;
  ends.ay = c.a.y;
  ends.bx = c.b.x;
  ends.by = c.b.y;
  ends.count = c.count;
  ends.closed = c.closed;
  return true;
}

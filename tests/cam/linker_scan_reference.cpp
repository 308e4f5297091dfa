// The chain marking and the next-part search as plain scans of the whole
// element store, kept as they were before the searches used the end-point
// index: the reference the indexed searches must agree with.
#include "linker_scan_reference.h"

#include <cmath>
#include <cstdlib>

#include "cam/linker/chain_geometry.h"
#include "cam/linker/link_io.h"
#include "cam/linker/link_paint.h"
#include "cam/linker/state.h"
#include "core/services/user_abort.h"
#include "core/state.h"
#include "platform/int_helpers.h"

namespace scan_reference {

namespace {

// These types are stored as runs of several records, so both scans take a run as one piece with
// two ends, using GetElementRunRange.
bool IsRunType(int16_t t) {
  return t == kElPolygon || t == kElCurveInterpolation || t == kElCurveApproximation || t == kElFreehand ||
         t == kEl3DPolygon || t == kEl3DInterpolation;
}

// The chain being marked.
struct Chain {
  // The two free ends of the chain. Both start at the link position, and each joined piece moves
  // one of them to its own far end.
  LinkPoint a, b;
  int32_t count = 0;
  bool closed = false;
  int32_t closingElement = 0;  // a line or arc that closed it, painted at the end
  int16_t m = 0, h = 0;
};

// The four end tests of a line, arc or open run: true on a hit.
bool JoinEnds(Chain& c, LinkPoint p, LinkPoint q) {
  // While a and b are still equal, the first piece moves a and leaves b at the link position. From
  // (0,0), a line to (100,0) gives a = (100,0), b = (0,0); later pieces may then extend either
  // end.
  if (IsNear(p, c.a)) c.a = q;
  else if (IsNear(q, c.a)) c.a = p;
  else if (IsNear(p, c.b)) c.b = q;
  else if (IsNear(q, c.b)) c.b = p;
  else return false;
  return true;
}

// Both ends go back to the link position, so a closed contour starts and ends exactly there,
// whichever piece closed it and however small the remaining gap was.
void Close(Chain& c) {
  gContourState = 1;
  c.closed = true;
  c.a = c.b = {gLinkPosX, gLinkPosY};
}

// An m of 2 or more becomes the contour state and leaves the correction side at the 0 set when
// marking began. An m of 0 or 1 gives state 0 and takes the side from h.
void SetKind(Chain& c, int16_t m) {
  gContourState = m;
  if (m < 2) {
    gContourState = 0;
    gCorrectionSide = c.h;
  }
}

// Scans for the partner of a stepped bore or slot; returns its index or 0.
template <class Match>
int32_t FindPartner(int16_t type, int16_t layer, int32_t colour, int32_t self, int16_t& error, Match&& match) {
  // Index 0 is never scanned, so 0 can stand for "no partner". It is also returned on an error or
  // abort, so callers must check error before they read it. The lowest matching index wins.
  for (int32_t j = 1; j < gElementCount; ++j) {
    ElementRecord* o = LinkElement(j, error);
    if (o == nullptr) return 0;
    PollUserAbort(error);
    if (error != 0) return 0;
    if (j == self || o->type != type || o->state != kLinkStateCandidate || o->layer != layer || o->color != colour ||
        IsSetAside(j))
      continue;
    if (match(*o)) return j;
  }
  return 0;
}

void TakeCircle(Chain& c, int32_t i, ElementRecord e, int16_t& error) {
  c.a = LinkFirst(e);
  // Both bits 2 and 4 must be set for separate ends: m = 6 or 7 uses the second point, while m = 4
  // starts with both ends on the first point.
  c.b = (c.m & 6) == 6 ? LinkSecond(e) : c.a;
  PaintElementLinkState(i, kPaintLinking, error);
  if (error != 0) return;
  int16_t m = c.m;
  if (m == 4) {
    const int32_t r0 = PythagLong(e.linkX1 - e.linkX2, e.linkY1 - e.linkY2);
    ElementRecord partner{};
    // A partner has exactly the same centre, without tolerance. It is copied out because its
    // radius is still needed after the search.
    const int32_t j = FindPartner(kElCircle, e.layer, e.color, i, error, [&](const ElementRecord& o) {
      if (o.linkX2 != e.linkX2 || o.linkY2 != e.linkY2) return false;
      partner = o;
      return true;
    });
    if (error != 0) return;
    if (j != 0) {
      // Only a larger partner takes over the ends. With r0 = 300 and a partner of radius 500 both
      // ends come from the partner; with a partner of radius 200 they stay as set from this
      // circle.
      if (PythagLong(partner.linkX1 - partner.linkX2, partner.linkY1 - partner.linkY2) > r0) {
        c.a = LinkFirst(partner);
        c.b = LinkSecond(partner);
      }
      ElementRecord* o = LinkElement(j, error);
      if (o == nullptr) return;
      SetLinkState(*o, kLinkStateChained);
      PaintElementLinkState(j, kPaintLinking, error);
      if (error != 0) return;
    } else {
      // Without a partner the stepped kind falls back to 2, so the contour state never says 4 for
      // a lone circle.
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
    // Either nesting order makes a pair. If SlotInsideSlot hits, both ends move to the partner's
    // first point; if only SlotContainsSlot hits, they stay on this slot.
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
      SetLinkState(*o, kLinkStateChained);
      PaintElementLinkState(j, kPaintLinking, error);
      if (error != 0) return;
    } else {
      m = 2;
    }
  }
  SetKind(c, m);
}

// Takes every candidate point of the same layer and colour in one go, so a drill group is one
// link. The caller has already marked point i, and only that one is painted here.
void TakePointGroup(int32_t i, const ElementRecord& e, int16_t& error) {
  PaintElementLinkState(i, kPaintLinking, error);
  if (error != 0) return;
  for (int32_t j = 1; j < gElementCount; ++j) {
    ElementRecord* o = LinkElement(j, error);
    if (o == nullptr) return;
    PollUserAbort(error);
    if (error != 0) return;
    if (o->type == kElPoint && o->state == kLinkStateCandidate && o->layer == e.layer && o->color == e.color &&
        !IsSetAside(j))
      SetLinkState(*o, kLinkStateChained);
  }
}

// A closed figure, point or text met while the chain is empty; false when it
// does not start at the link position.
bool TakeSingle(Chain& c, int32_t i, const ElementRecord& e, int16_t& error) {
  // Called only while the chain is empty, so c.a is still the link position.
  const LinkPoint p = LinkFirst(e);
  const int16_t t = e.type;
  LinkPoint q{};
  if (t == kElRectangle) RectangleOppositeCorner(e, q.x, q.y);
  // An ellipse can be entered at the end of either semi-axis. With centre (100,100), linkX1 = 150
  // and linkY1 = 120, the two points are (150,100) and (100,120).
  if (t == kElEllipse) q = {e.linkX2, e.linkY1};
  const LinkPoint pe = t == kElEllipse ? LinkPoint{e.linkX1, e.linkY2} : p;
  const bool twoEnds = t == kElRectangle || t == kElEllipse;
  if (!(IsNear(pe, c.a) || (twoEnds && IsNear(q, c.a)))) return false;
  // Refused before any state changes, so the element stays a candidate and does not count as
  // found.
  if (gLatheMode != 0 && gLinkTechnoNumber <= 1) return false;
  ElementRecord* rec = LinkElement(i, error);
  if (rec == nullptr) return true;
  SetLinkState(*rec, kLinkStateChained);
  // A count of 1 also keeps other single figures out for the rest of the pass, because the caller
  // takes them only at count 0.
  c.count = 1;
  c.closed = true;
  switch (t) {
    case kElCircle: TakeCircle(c, i, e, error); break;
    case kElSlot: TakeSlot(c, i, e, error); break;
    case kElRectangle:
    case kElEllipse: {
      c.a = IsNear(pe, c.a) ? pe : q;
      // No partner is searched for rectangles and ellipses, so kind 4 is handled as 2.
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
      // For m of 2 or more, the state and side both keep the 0 that ScanMarkContourChain set at
      // its start.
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
  // Returning the last index lets the caller's loop step past the whole run.
  int32_t first = i, last = i;
  GetElementRunRange(i, first, last, error);
  if (error != 0) return i;
  // A run of one element never joins a chain; it is marked done so that later passes skip it.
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
      SetLinkState(*r, kLinkStateChained);
      PollUserAbort(error);
    }
  };
  // The comparison is exact. A run whose ends are only near each other goes through JoinEnds and
  // can still be closed by the IsNear test below.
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
  // A run that is closed in itself has no free end to join, so it must be the whole chain and
  // begin at the link position.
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

// Expects gLinkPosX and gLinkPosY to hold the start and the elements to be candidates, which
// ScanFindNearestLinkStart arranges. The four output coordinates are written only on success.
void ScanMarkContourChain(int16_t layer, int32_t& startX, int32_t& startY, int32_t& endX, int32_t& endY,
                      int16_t mode, int16_t& error) {
  error = 0;
  Chain c;
  c.a = c.b = {gLinkPosX, gLinkPosY};
  gContourState = 0;
  gCorrectionSide = 0;
  // The mode packs two values: 258 gives m = 2 and h = 1.
  c.m = static_cast<int16_t>(mode & 255);
  c.h = static_cast<int16_t>(mode / 256);
  bool found = true;
  // One pass is not enough, as a piece may be stored before the one it hangs on. From (0,0) with
  // (100,0)-(200,0) stored first and (0,0)-(100,0) second, pass one takes the second, pass two the
  // first, and pass three finds nothing and stops.
  while (error == 0 && !c.closed && found) {
    found = false;
    for (int32_t i = 1; i < gElementCount; ++i) {
      ElementRecord* rec = LinkElement(i, error);
      if (rec == nullptr) break;
      PollUserAbort(error);
      if (error != 0) break;
      if (rec->state != kLinkStateCandidate || rec->layer != layer || (gLinkPocketKind == 0 && rec->contourId != 0) ||
          IsSetAside(i))
        continue;
      const ElementRecord e = *rec;
      const int16_t t = e.type;
      if (t == kElLine || t == kElArc) {
        const LinkPoint p = LinkFirst(e);
        const LinkPoint q = t == kElLine ? LinkSecond(e) : LinkArcEndPoint(e);
        if (!JoinEnds(c, p, q)) continue;
        found = true;
        SetLinkState(*rec, kLinkStateChained);
        ++c.count;
        // A tiny first piece would leave both ends near each other and close the chain at once.
        // One of at most 2 units in x and y therefore joins without closing.
        const bool degenerate = std::abs(e.linkX2 - e.linkX1) <= 2 && std::abs(e.linkY2 - e.linkY1) <= 2;
        if (IsNear(c.a, c.b) && !degenerate) {
          Close(c);
          c.closingElement = i;
          break;
        }
        PaintElementLinkState(i, kPaintLinking, error);
      } else if (IsRunType(t)) {
        // Only the head stands for the run. 3D runs can begin a chain but not extend one.
        if (e.runSeq != 1) continue;
        if ((t == kEl3DPolygon || t == kEl3DInterpolation) && c.count != 0) continue;
        i = TakeRun(c, i, found, error);
        if (c.closed) break;
      } else if (IsSingleType(t)) {
        if (c.count != 0) continue;
        if (TakeSingle(c, i, e, error)) found = true;
      } else {
        SetLinkState(*rec, kLinkStateDone);
      }
      if (error != 0) break;
    }
  }
  if (error != 0) return;
  if (gContourState < 2 && c.count > 1) gCorrectionSide = c.h;
  if (c.closingElement != 0) PaintElementLinkState(c.closingElement, kPaintLinking, error);
  if (error != 0) return;
  if (!c.closed) {
    if (c.count == 0) {
      error = kLinkErrNoElement;
      return;
    }
    // The first piece moves a away from the link position, so a is often the far end. With the
    // position at (0,0), a = (200,0) and b = (0,0) are swapped, and the link starts at (0,0).
    const LinkPoint pos{gLinkPosX, gLinkPosY};
    if (AxisDistance(c.b, pos) < AxisDistance(c.a, pos)) std::swap(c.a, c.b);
    // Runs count each of their elements, so one open polygon run gets state 1, while a single open
    // line keeps state 0 and side 0.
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

struct Best {
  // Points at this distance or beyond are never accepted. Of equally near points the first one
  // tested stays.
  int64_t distance = 2000000000;
  LinkPoint from;
  int16_t none = -1;

  // A candidate point replaces the best only when strictly nearer.
  void Test(LinkPoint tested, LinkPoint start) {
    // The distance is measured to one point, but the position stored may be another. The globals
    // are written during the scan, and keep their old value if nothing is accepted.
    const int64_t d = AxisDistance(tested, from);
    if (d >= distance) return;
    distance = d;
    gLinkPosX = start.x;
    gLinkPosY = start.y;
    none = 0;
  }
  void Test(LinkPoint p) { Test(p, p); }
};


LinkPoint RectangleInset(const ElementRecord& e) {
  const int32_t w = e.linkX2, h = e.linkY2;
  const float hw = std::floor(static_cast<float>(w) / 2.0f), hh = std::floor(static_cast<float>(h) / 2.0f);
  const float c1 = std::cos(e.angle1), s1 = std::sin(e.angle1);
  const LinkPoint centre{e.linkX1 + RoundEven(hw * c1) + RoundEven(hh * std::cos(e.angle2)),
                         e.linkY1 + RoundEven(hw * s1) + RoundEven(hh * std::sin(e.angle2))};
  // With sides 400 and 200, corner (0,0) and angles 0 and 90 degrees, the centre is (200,100) and
  // m is 100. The half sides shrink to 100 and 0, giving (300,100).
  const float m = std::floor(static_cast<float>(cMinLong(w, h)) / 4.0f) * 2.0f;
  const float hw2 = hw - m, hh2 = hh - m;
  return {centre.x + RoundEven(hw2 * c1 - hh2 * s1), centre.y + RoundEven(hw2 * s1 + hh2 * c1)};
}

}  // namespace

// Leaves the result in gLinkPosX and gLinkPosY, with none = 0. As a side effect it makes the
// elements it accepts candidates for the marking. Layer 0 means all layers. After an error none is
// still -1, though the position may have moved.
void ScanFindNearestLinkStart(int32_t x, int32_t y, int16_t layer, int16_t mode, int16_t& none, int16_t& error) {
  error = 0;
  Best best;
  best.from = {x, y};
  none = -1;
  // In this case only lines, arcs and runs can give a start; the other figures still become
  // candidates.
  const bool lathe = gLatheMode != 0 && gLinkTechnoNumber <= 1;
  // Mode 4 sets only bits12, so circles and slots switch to their other test point while
  // rectangles and ellipses do not.
  const bool bit1 = (mode & 2) != 0, bits12 = (mode & 6) != 0;
  for (int32_t i = 1; i < gElementCount; ++i) {
    ElementRecord* rec = LinkElement(i, error);
    if (rec == nullptr) return;
    PollUserAbort(error);
    if (error != 0) return;
    if (rec->state < 1 || rec->state > 254 || (layer != 0 && rec->layer != layer) ||
        (gLinkPocketKind == 0 && rec->contourId != 0) || IsSetAside(i))
      continue;
    const ElementRecord e = *rec;
    const int16_t t = e.type;
    if (IsRunType(t)) {
      int32_t first = i, last = i;
      GetElementRunRange(i, first, last, error);
      if (error != 0) return;
      if (first == last) {
        ElementRecord* r = LinkElement(i, error);
        if (r == nullptr) return;
        SetLinkState(*r, kLinkStateDone);
        continue;
      }
      for (int32_t j = first; j <= last; ++j) {
        ElementRecord* r = LinkElement(j, error);
        if (r == nullptr) return;
        SetLinkState(*r, kLinkStateCandidate);
        PollUserAbort(error);
        if (error != 0) return;
      }
      ElementRecord* head = LinkElement(first, error);
      if (head == nullptr) return;
      const LinkPoint p = LinkFirst(*head);
      ElementRecord* tail = LinkElement(last, error);
      if (tail == nullptr) return;
      best.Test(p);
      best.Test(LinkSecond(*tail));
      // Skips the rest of the run, and never steps backwards, which could repeat the same run for
      // ever.
      if (last > i) i = last;
      continue;
    }
    SetLinkState(*rec, kLinkStateCandidate);
    const LinkPoint p = LinkFirst(e);
    switch (t) {
      case kElLine:
        best.Test(p);
        best.Test(LinkSecond(e));
        break;
      case kElArc:
        best.Test(p);
        best.Test(LinkArcEndPoint(e));
        break;
      case kElTrueTypeOnArc:
      case kElStrokeOnArc:
        if (lathe) break;
        best.Test(p);
        best.Test(LinkArcEndPoint(e));
        break;
      case kElCircle:
        // The stored start stays p, the point TakeSingle compares with the link position.
        if (!lathe) best.Test(bits12 ? LinkSecond(e) : p, p);
        break;
      case kElRectangle:
        if (lathe) break;
        if (!bit1) {
          LinkPoint q{};
          RectangleOppositeCorner(e, q.x, q.y);
          best.Test(p);
          best.Test(q);
        } else {
          best.Test(RectangleInset(e), p);
        }
        break;
      case kElSlot:
        if (lathe) break;
        if (!bits12) {
          best.Test(p);
        } else {
          const float r = static_cast<float>(std::floor(e.linkY2 / 2.0));
          best.Test({p.x + RoundEven(std::cos(e.angle2) * r), p.y + RoundEven(std::sin(e.angle2) * r)}, p);
        }
        break;
      case kElEllipse: {
        if (lathe) break;
        const int32_t dx = std::abs(e.linkX1 - e.linkX2), dy = std::abs(e.linkY1 - e.linkY2);
        const LinkPoint start{e.linkX1, e.linkY2};
        // With centre (100,100), linkX1 = 50 and linkY1 = 120, dx is 50 and dy is 20. Without bit1
        // the tested point is (50,100), with it (120,100); the start is (50,100) both times.
        if (!bit1) best.Test({e.linkX2 - dx, e.linkY2}, start);
        else best.Test(dx > dy ? LinkPoint{e.linkX2 + dy, e.linkY2} : LinkPoint{e.linkX2, e.linkY2 + dx}, start);
        break;
      }
      case kElRichEngraving:
      case kElPoint:
      case kElStrokeEngraving:
      case kElStrokeEngravingMulti:
        if (!lathe) best.Test(p);
        break;
      default:
        break;
    }
  }
  none = best.none;
}

}  // namespace scan_reference

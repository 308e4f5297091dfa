// Element searches and drill grouping of the "/BCF=" ordering variants.
#include "cam/linker/alt_searches.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "cam/linker/chain_geometry.h"
#include "cam/linker/link_io.h"
#include "cam/linker/link_paint.h"
#include "cam/linker/points.h"
#include "cam/linker/state.h"
#include "core/mode_state.h"
#include "core/services/user_abort.h"
#include "core/stores/store_state.h"
#include "startup/state.h"

namespace {

constexpr int64_t kFarthest = 2000000000;

bool IsRunType(int16_t t) {
  return t == kElPolygon || t == kElCurveInterpolation || t == kElCurveApproximation || t == kElFreehand;
}
bool LatheFirst() { return gLatheMode != 0 && gLinkTechnoNumber <= 1; }

// Ellipse points: the axis point, the opposite point, the pocket point and
// the connection end.
LinkPoint EllipseAxisPoint(const ElementRecord& e) { return {e.linkX1, e.linkY2}; }
LinkPoint EllipseOpposite(const ElementRecord& e) { return {e.linkX2 - std::abs(e.linkX1 - e.linkX2), e.linkY2}; }
LinkPoint EllipsePocketPoint(const ElementRecord& e) {
  const int32_t a = std::abs(e.linkX1 - e.linkX2), b = std::abs(e.linkY1 - e.linkY2);
  return a > b ? LinkPoint{e.linkX2 + b, e.linkY2} : LinkPoint{e.linkX2, e.linkY2 + a};
}
LinkPoint EllipseConnectionEnd(const ElementRecord& e) { return {e.linkX2, e.linkY1}; }
LinkPoint SlotEnd(const ElementRecord& e) {
  const float h = std::floor(static_cast<float>(e.linkY2) / 2.0f);
  return {e.linkX1 + RoundEven(h * std::cos(e.angle2)), e.linkY1 + RoundEven(h * std::sin(e.angle2))};
}
LinkPoint FarCorner(const ElementRecord& e) {
  LinkPoint q;
  RectangleOppositeCorner(e, q.x, q.y);
  return q;
}

struct Nearest {
  LinkPoint from;
  int64_t best = kFarthest;
  int32_t* index;
  int16_t* notFound;
  // The point measured and the point recorded may differ.
  void Offer(LinkPoint measured, LinkPoint recorded, int32_t element) {
    const int64_t d = AxisDistance(measured, from);
    if (d >= best) return;
    best = d;
    gLinkPosX = recorded.x;
    gLinkPosY = recorded.y;
    *index = element;
    *notFound = 0;
  }
  void Offer(LinkPoint p, int32_t element) { Offer(p, p, element); }
};

}  // namespace

void FindNearestLinkElement(int32_t x, int32_t y, int16_t layer, int32_t mode, int32_t& index, int16_t& notFound,
                            int16_t& error) {
  gChainPosX = x;
  gChainPosY = y;
  notFound = -1;
  index = 0;
  error = 0;
  Nearest n{{x, y}, kFarthest, &index, &notFound};
  for (int32_t i = 1; i < gElementCount; ++i) {
    ElementRecord* rec = LinkElement(i, error);
    if (rec == nullptr) return;
    PollUserAbort(error);
    if (error != 0) return;
    if (rec->state < 1 || rec->state > 254 || (layer != 0 && rec->layer != layer) || IsSetAside(i)) continue;
    if (gLinkPocketKind == 0 && rec->contourId != 0) continue;
    SetLinkState(*rec, kLinkStateCandidate);
    const ElementRecord e = *rec;
    const int16_t t = e.type;
    const LinkPoint p = LinkFirst(e);
    if (t == kElLine) {
      n.Offer(p, i);
      n.Offer(LinkSecond(e), i);
    } else if (t == kElArc) {
      n.Offer(p, i);
      n.Offer(LinkArcEndPoint(e), i);
    } else if (IsRunType(t)) {
      int32_t first = i, last = i;
      GetElementRunRange(i, first, last, error);
      if (error != 0) return;
      if (first == last) {
        rec = LinkElement(i, error);
        if (rec == nullptr) return;
        SetLinkState(*rec, kLinkStateDone);
        continue;
      }
      rec = LinkElement(first, error);
      if (rec == nullptr) return;
      n.Offer(LinkFirst(*rec), first);
      for (int32_t k = first; k <= last; ++k) {
        rec = LinkElement(k, error);
        if (rec == nullptr) return;
        SetLinkState(*rec, kLinkStateCandidate);
        PollUserAbort(error);
        if (error != 0) return;
      }
      rec = LinkElement(last, error);
      if (rec == nullptr) return;
      n.Offer(LinkSecond(*rec), first);
      i = last;
    } else if (t == kElCircle || t == kElRectangle || t == kElSlot || t == kElEllipse || t == kElRichEngraving ||
               t == kElPoint || t == kElStrokeEngraving || t == kElStrokeEngravingMulti) {
      if (LatheFirst()) continue;
      switch (t) {
        case kElCircle: n.Offer((mode & 6) != 0 ? LinkSecond(e) : p, p, i); break;
        case kElRectangle:
          if ((mode & 2) != 0) {
            n.Offer(RectanglePocketEnd(e), p, i);
          } else {
            n.Offer(p, i);
            n.Offer(FarCorner(e), i);
          }
          break;
        case kElSlot: n.Offer((mode & 6) != 0 ? SlotEnd(e) : p, p, i); break;
        case kElEllipse:
          n.Offer((mode & 2) != 0 ? EllipsePocketPoint(e) : EllipseOpposite(e), EllipseAxisPoint(e), i);
          break;
        default: n.Offer(p, i); break;
      }
    }
  }
}

namespace {

// The connection test of one element: true when it connects; a run head
// that misses moves i to its last record.
bool Connects(int32_t& i, LinkPoint at, int16_t layer, int16_t state, int32_t& index, int16_t& reverse,
              int16_t& error) {
  ElementRecord* rec = LinkElement(i, error);
  if (rec == nullptr) return false;
  PollUserAbort(error);
  if (error != 0) return false;
  if (rec->state != state || rec->layer != layer || IsSetAside(i)) return false;
  const ElementRecord e = *rec;
  const int16_t t = e.type;
  const LinkPoint p = LinkFirst(e);
  const auto hit = [&](LinkPoint q, int32_t element, int16_t flag) {
    if (!IsNear(q, at)) return false;
    index = element;
    reverse = flag;
    return true;
  };
  switch (t) {
    case kElLine: return hit(p, i, 0) || hit(LinkSecond(e), i, 1);
    case kElArc: return hit(p, i, 1) || hit(LinkArcEndPoint(e), i, 0);
    case kElRectangle: return !LatheFirst() && (hit(p, i, 0) || hit(FarCorner(e), i, 1));
    case kElEllipse: return !LatheFirst() && (hit(EllipseAxisPoint(e), i, 0) || hit(EllipseConnectionEnd(e), i, 1));
    case kElCircle: case kElRichEngraving: case kElPoint: case kElSlot: case kElStrokeEngraving:
    case kElStrokeEngravingMulti:
      return !LatheFirst() && hit(p, i, 0);
    default: break;
  }
  if (!IsRunType(t) || e.runSeq != 1) return false;
  if (hit(p, i, 0)) return true;
  int32_t first = i, last = i;
  GetElementRunRange(i, first, last, error);
  if (error != 0) return false;
  rec = LinkElement(last, error);
  if (rec == nullptr) return false;
  if (hit(LinkSecond(*rec), last, 1)) return true;
  i = last;
  return false;
}

}  // namespace

void FindConnectedLinkElement(int32_t x, int32_t y, int16_t layer, int32_t startHint, int32_t& index,
                              int16_t& reverse, int16_t state, int16_t& error) {
  index = 0;
  reverse = 0;
  error = 0;
  const int32_t begin = gBcfLevel >= 3 ? std::max<int32_t>(1, startHint) : 1;
  for (int32_t i = begin; i < gElementCount; ++i) {
    if (Connects(i, {x, y}, layer, state, index, reverse, error)) return;
    if (error != 0) return;
  }
  // The elements before the hint are searched too: a connection there must
  // not end the chain.
  for (int32_t i = 1; i < begin && i < gElementCount; ++i) {
    if (Connects(i, {x, y}, layer, state, index, reverse, error)) return;
    if (error != 0) return;
  }
  error = kLinkErrNoElement;
}

void LinkDrillPointGroupAlt(int32_t& index, int16_t& state, int32_t& x, int32_t& y, int16_t& error) {
  LinkDrillGroup(index, state, x, y, true, error);
}

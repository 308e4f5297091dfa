// Nearest start of the next part.
#include "cam/linker/next_part.h"

#include <cmath>
#include <cstdlib>

#include "cam/linker/chain_geometry.h"
#include "cam/linker/link_io.h"
#include "cam/linker/state.h"
#include "core/services/user_abort.h"
#include "core/state.h"
#include "platform/int_helpers.h"

namespace {

struct Best {
  int64_t distance = 2000000000;
  LinkPoint from;
  int16_t none = -1;

  // A candidate point replaces the best only when strictly nearer.
  void Test(LinkPoint tested, LinkPoint start) {
    const int64_t d = AxisDistance(tested, from);
    if (d >= distance) return;
    distance = d;
    gLinkPosX = start.x;
    gLinkPosY = start.y;
    none = 0;
  }
  void Test(LinkPoint p) { Test(p, p); }
};

bool IsRunType(int16_t t) {
  return t == kElPolygon || t == kElCurveInterpolation || t == kElCurveApproximation || t == kElFreehand ||
         t == kEl3DPolygon || t == kEl3DInterpolation;
}

LinkPoint RectangleInset(const ElementRecord& e) {
  const int32_t w = e.linkX2, h = e.linkY2;
  const float hw = std::floor(static_cast<float>(w) / 2.0f), hh = std::floor(static_cast<float>(h) / 2.0f);
  const float c1 = std::cos(e.angle1), s1 = std::sin(e.angle1);
  const LinkPoint centre{e.linkX1 + RoundEven(hw * c1) + RoundEven(hh * std::cos(e.angle2)),
                         e.linkY1 + RoundEven(hw * s1) + RoundEven(hh * std::sin(e.angle2))};
  const float m = std::floor(static_cast<float>(cMinLong(w, h)) / 4.0f) * 2.0f;
  const float hw2 = hw - m, hh2 = hh - m;
  return {centre.x + RoundEven(hw2 * c1 - hh2 * s1), centre.y + RoundEven(hw2 * s1 + hh2 * c1)};
}

}  // namespace

void FindNearestLinkStart(int32_t x, int32_t y, int16_t layer, int16_t mode, int16_t& none, int16_t& error) {
  error = 0;
  Best best;
  best.from = {x, y};
  none = -1;
  const bool lathe = gLatheMode != 0 && gLinkTechnoNumber <= 1;
  const bool bit1 = (mode & 2) != 0, bits12 = (mode & 6) != 0;
  for (int32_t i = 1; i < gElementCount; ++i) {
    ElementRecord* rec = LinkElement(i, error);
    if (rec == nullptr) return;
    PollUserAbort(error);
    if (error != 0) return;
    if (rec->state < 1 || rec->state > 254 || (layer != 0 && rec->layer != layer) ||
        (gPocketKind == 0 && rec->contourId != 0) || IsSetAside(i))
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

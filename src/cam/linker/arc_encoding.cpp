// The octant step encoder of arcs. The start vector is turned into whole
// steps and folded into the first octant of its quadrant; the controller then
// walks the arc from (su, sv) with a midpoint error term e, for n steps in
// all: q whole quarter circles of q4 = r * sqrt(2) steps each, plus the steps
// of the remainder angle, less the steps already behind the start within its
// octant. The quadrant code k and the exchange of the first two axes tell the
// controller where that octant lies.
#include "cam/linker/arc_encoding.h"

#include <algorithm>
#include <cmath>

#include "cam/linker/state.h"
#include "core/records/program_record.h"
#include "platform/int_helpers.h"

namespace {

constexpr float kSqrt2 = 1.414214f;
constexpr float kQuarterPi = 0.785398f;
constexpr float kHalfPi = 1.570796f;

int32_t ToSteps(int32_t v, float step) { return static_cast<int32_t>(std::floor(static_cast<float>(v) / step + 0.5f)); }

}  // namespace

ArcPlane ArcPlaneXY() { return {0, 1, 2, LinkAxisResolution(0)}; }

ArcPlane ArcPlaneXZ() { return {0, 2, 1, std::max(LinkAxisResolution(0), LinkAxisResolution(2))}; }

ArcPlane ArcPlaneYZ() { return {1, 2, 0, std::max(LinkAxisResolution(1), LinkAxisResolution(2))}; }

bool StartVectorInSteps(const ArcPlane& plane, int32_t x, int32_t y) {
  return ToSteps(x, plane.step) != 0 || ToSteps(y, plane.step) != 0;
}

void EncodeArcInPlane(const ArcPlane& plane, int16_t direction, float& sweep, int32_t x, int32_t y, ArcCodes& out) {
  int32_t x1 = ToSteps(x, plane.step);
  int32_t y1 = ToSteps(y, plane.step);
  const int32_t x0 = x1, y0 = y1;
  if ((x1 > 0 && y1 <= 0) || (x1 <= 0 && y1 > 0)) std::swap(x1, y1);
  x1 = std::abs(x1);
  y1 = std::abs(y1);
  const int32_t r = PythagLong(x1, y1);
  const int32_t q4 = static_cast<int32_t>(std::nearbyint(static_cast<float>(r) * kSqrt2));
  if (direction == 0) std::swap(x1, y1);
  if (y1 == 0) std::swap(x1, y1);
  const int32_t su = x1, sv = y1;
  const int32_t w = r - y1;
  const float t = y1 != 0 ? std::atan(static_cast<float>(x1) / static_cast<float>(y1)) : kHalfPi;
  if (t > kQuarterPi) x1 = q4 - y1;
  sweep = sweep + t;
  int32_t q = static_cast<int32_t>(std::floor(sweep / kHalfPi));
  sweep = sweep - static_cast<float>(q) * kHalfPi;
  if (sweep > kQuarterPi) {
    q = q + 1;
    sweep = sweep - kHalfPi;
  }
  const int32_t n = q * q4 + static_cast<int32_t>(std::nearbyint(std::sin(sweep) * static_cast<float>(r))) - x1;
  const double rd = r, wd = w, sud = su;
  const int32_t e = static_cast<int32_t>(std::floor(2.0 * wd * (rd - (wd + 1.0) / 2.0) - sud * sud)) + r - 1;

  int16_t k = 0;
  bool exchange = false;
  if (direction == 1) {
    if (x0 <= 0 && y0 < 0) k = 1;
    else if (x0 < 0 && y0 >= 0) { k = 3; exchange = true; }
    else if (x0 >= 0 && y0 > 0) k = 2;
    else { k = 0; exchange = true; }
  } else {
    if (x0 < 0 && y0 <= 0) { k = 2; exchange = true; }
    else if (x0 <= 0 && y0 > 0) k = 0;
    else if (x0 > 0 && y0 >= 0) { k = 1; exchange = true; }
    else k = 3;
  }
  const int16_t a2 = exchange ? plane.b : plane.a;
  const int16_t b2 = exchange ? plane.a : plane.b;
  out.codes[0] = direction == 1 ? kCmdArcCw : kCmdArcCcw;
  out.codes[1] = static_cast<int16_t>(a2 * 16 + b2 * 4 + plane.c);
  out.codes[2] = gLinkFeedCode;
  out.codes[3] = static_cast<int16_t>(plane.a * 64 + plane.b * 16 + plane.c * 4 + k);
  out.values = {su, sv, r, e, n, 0};
}

void EncodeArcOctants(int16_t direction, float& sweep, int32_t x, int32_t y, ArcCodes& out, int16_t& error) {
  (void)error;
  EncodeArcInPlane(ArcPlaneXY(), direction, sweep, x, y, out);
}

void EncodeArcOctantsXZ(int16_t direction, float& sweep, int32_t x, int32_t y, ArcCodes& out, int16_t& error) {
  (void)error;
  EncodeArcInPlane(ArcPlaneXZ(), direction, sweep, x, y, out);
}

void EncodeArcOctantsYZ(int16_t direction, float& sweep, int32_t x, int32_t y, ArcCodes& out, int16_t& error) {
  (void)error;
  EncodeArcInPlane(ArcPlaneYZ(), direction, sweep, x, y, out);
}

void CopyArcCodes(const ArcCodes& arc, ProgramRecord& rec) {
  rec.code = arc.codes[0];
  rec.axisMask = arc.codes[1];
  rec.param1 = arc.codes[2];
  rec.param2 = arc.codes[3];
  rec.x = arc.values[0];
  rec.y = arc.values[1];
  rec.z = arc.values[2];
  rec.u = arc.values[3];
  rec.value44 = arc.values[4];
  rec.value48 = arc.values[5];
}

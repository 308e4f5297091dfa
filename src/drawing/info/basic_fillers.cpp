// Information on lines, circles, arcs, points, texts in a frame, slots and
// ellipses. Values follow the window's conventions: millimetres with two
// decimals, points as "x , y", degrees with the single-precision pi.
#include <algorithm>
#include <array>
#include <cmath>

#include "cam/geometry/trim_extend.h"
#include "core/geometry/angles.h"
#include "core/geometry/slot_outline.h"
#include "core/stores/record_access.h"
#include "core/text/number_text.h"
#include "core/text/text_ids.h"
#include "drawing/display/view_window.h"
#include "drawing/info/info_fillers.h"
#include "platform/int_helpers.h"

namespace {

constexpr float kPi = kPiSingle;

// Halves go to the even neighbour, so 2.5 becomes 2. There is no clamping; the value must fit 32
// bits.
int32_t RoundHalfEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

}  // namespace

void ShowLineInfo(const InfoSource& s, InfoPage& page) {
  const ElementRecord& r = s.record;
  SetFrameCaption(page, kInfoFrameFourRows, 4205);
  const int32_t dx = r.x1 - r.x2, dy = r.y1 - r.y2;
  const int32_t length = PythagLong(dx, dy);
  float angle = 0;
  // A line whose ends coincide keeps angle 0, which avoids dividing by zero.
  if (length != 0) {
    const double d = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    // The absolute value drops the direction, so the angle lies between 0 and 90 degrees whichever
    // end comes first: dx = -300 and dy = 400 give 0.6 and 53.13 degrees.
    const float q = static_cast<float>(std::fabs(static_cast<double>(dx)) / d);
    angle = ArcCosSingle(q) * 180.0f / kPi;
  }
  AddInfoRow(page, RowOf(kInfoFrameFourRows, 0), 4206, PointText(r.x1, r.y1), texts::kInfoMm);
  AddInfoRow(page, RowOf(kInfoFrameFourRows, 1), 4207, PointText(r.x2, r.y2), texts::kInfoMm);
  AddInfoRow(page, RowOf(kInfoFrameFourRows, 2), 4208, MmText(length), texts::kInfoMm);
  AddInfoRow(page, RowOf(kInfoFrameFourRows, 3), 4209, FormatFixed2(angle), texts::kDegree);
}

void ShowCircleInfo(const InfoSource& s, InfoPage& page) {
  const ElementRecord& r = s.record;
  SetFrameCaption(page, kInfoFrameFourRows, 4212);
  // The centre is (x2, y2) and (x1, y1) lies on the circle, so the radius is not stored but
  // measured between them.
  const float radius = PythagSngL(r.x2 - r.x1, r.y2 - r.y1);
  AddInfoRow(page, RowOf(kInfoFrameFourRows, 0), 4213, PointText(r.x2, r.y2), texts::kInfoMm);
  AddInfoRow(page, RowOf(kInfoFrameFourRows, 1), 4214, FormatFixed2(radius / 100.0f), texts::kInfoMm);
  AddInfoRow(page, RowOf(kInfoFrameFourRows, 2), 4215, FormatFixed2(2.0f * kPi * radius / 100.0f), texts::kInfoMm);
  // Lengths in 1/100 mm are divided by 100, but areas by 100 * 100: radius 1000 shows as 10.00 mm
  // and its area as 314.16 square millimetres.
  AddInfoRow(page, RowOf(kInfoFrameFourRows, 3), 4216, FormatFixed2(kPi * radius * radius / 10000.0f),
             texts::kInfoSquareMm);
}

// Measures from the start angle down to the end angle, passing through zero if needed: 90 to 30
// gives 60, and 30 to 90 gives 360 - 60 = 300. Equal angles give 0, not a full turn.
float CentralAngleDegrees(float startRadians, float endRadians) {
  const float s = DegreesSingle(startRadians), e = DegreesSingle(endRadians);
  return s >= e ? s - e : 360.0f - (e - s);
}

void ShowArcInfo(const InfoSource& s, InfoPage& page) {
  const ElementRecord& r = s.record;
  SetFrameCaption(page, kInfoFrameArc, 4217);
  const float radius = PythagSngL(r.x2 - r.x1, r.y2 - r.y1);
  const float central = CentralAngleDegrees(r.angle1, r.angle2);
  // The arc's share of the full circumference, in millimetres: radius 1000 and 90 degrees give
  // 62.83 * 90 / 360 = 15.71.
  const float length = 2.0f * kPi * (radius / 100.0f) * central / 360.0f;
  // The end point as the end angle gives it. The arc's record keeps it in
  // its end-point fields, in the block in memory and without marking the
  // block or the drawing changed: whoever reads the arc's end point from the
  // record afterwards finds the one shown.
  int32_t px = r.x1, py = r.y1, cx = r.x2, cy = r.y2, ex = 0, ey = 0;
  float end = r.angle2;
  PointOnArcAtAngle(px, py, cx, cy, end, ex, ey);
  // If no stored record is found, only the write is skipped; the rows below show the computed end
  // point either way, since they read ex and ey.
  if (ElementRecord* stored = SeekElement(s.index)) {
    stored->linkY1 = ex;
    stored->linkY2 = ey;
  }
  AddInfoRow(page, RowOf(kInfoFrameArc, 0), 4213, PointText(r.x2, r.y2), texts::kInfoMm);
  AddInfoRow(page, RowOf(kInfoFrameArc, 1), 4206, PointText(r.x1, r.y1), texts::kInfoMm);
  AddInfoRow(page, RowOf(kInfoFrameArc, 2), 4207, PointText(ex, ey), texts::kInfoMm);
  AddInfoRow(page, RowOf(kInfoFrameArc, 3), 4214, FormatFixed2(radius / 100.0f), texts::kInfoMm);
  AddInfoRow(page, RowOf(kInfoFrameArc, 4), 4218, FormatFixed2(length), texts::kInfoMm);
  AddInfoRow(page, RowOf(kInfoFrameArc, 5), 4219, FormatFixed2(central), texts::kDegree);
}

void ShowPointInfo(const InfoSource& s, InfoPage& page) {
  SetFrameCaption(page, kInfoFrameOneRow, 4210);
  AddInfoRow(page, RowOf(kInfoFrameOneRow, 0), 4211, PointText(s.record.x1, s.record.y1), texts::kInfoMm);
}

void ShowTextFrameInfo(const InfoSource& s, InfoPage& page) {
  const ElementRecord& r = s.record;
  SetFrameCaption(page, kInfoFrameFourRows, 4222);
  AddInfoRow(page, RowOf(kInfoFrameOneRow, 0), 4226, MmText(r.size), texts::kInfoMm);
  // The one-row frame gets its caption only for these two types. The height row above and the four
  // rows below are filled for every type.
  if (r.type == kElRichLabel) SetFrameCaption(page, kInfoFrameOneRow, 4220);
  if (r.type == kElRichEngraving) SetFrameCaption(page, kInfoFrameOneRow, 4221);
  AddInfoRow(page, RowOf(kInfoFrameFourRows, 0), 4223, PointText(r.x1, r.y1), texts::kInfoMm);
  AddInfoRow(page, RowOf(kInfoFrameFourRows, 1), 4224, MmText(r.x2), texts::kInfoMm);
  AddInfoRow(page, RowOf(kInfoFrameFourRows, 2), 4225, MmText(r.y2), texts::kInfoMm);
  AddInfoRow(page, RowOf(kInfoFrameFourRows, 3), 4209, FormatFixed2(DegreesSingle(r.angle1)), texts::kDegree);
}

// Derives everything from the four corners of the outline: corners 0 and 3 span the first end, and
// half of that span gives the radius whatever the slot's rotation. Perimeter and area then come
// from one full circle plus the straight part between the two centres.
void ShowSlotInfo(const InfoSource& s, InfoPage& page) {
  const ElementRecord& r = s.record;
  SetFrameCaption(page, kInfoFrameThreeRows, 4227);
  SetFrameCaption(page, kInfoFrameFourRows, 4228);
  SetFrameCaption(page, kInfoFrameTable, 4229);
  std::array<int32_t, 4> xs{}, ys{};
  ComputeSlotOutline(r, xs, ys);
  // Across the first end: the end semicircles' diameter and centres.
  const double dx = static_cast<double>(xs[3]) - xs[0], dy = static_cast<double>(ys[3]) - ys[0];
  const int32_t c1x = RoundHalfEven(r.x1 + dx / 2), c1y = RoundHalfEven(r.y1 + dy / 2);
  const int32_t radius = RoundHalfEven(std::sqrt((dx / 2) * (dx / 2) + (dy / 2) * (dy / 2)));
  // Distance between the centres: the longer dimension less one radius at each end. A slot of 5000
  // by 1000 has radius 500 and distance 4000.
  const int32_t distance = std::max(r.x2, r.y2) - 2 * radius;
  const int32_t c2x = RoundHalfEven(xs[1] + dx / 2 + (static_cast<double>(xs[0]) - r.x1));
  const int32_t c2y = RoundHalfEven(ys[1] + dy / 2 + (static_cast<double>(ys[0]) - r.y1));
  const float rf = static_cast<float>(radius), df = static_cast<float>(distance);
  // Two half circles make one full circle, and two straight sides are added: radius 500 and
  // distance 4000 give 11141.59 / 100 = 111.42 mm.
  AddInfoRow(page, RowOf(kInfoFrameThreeRows, 0), 4215, FormatFixed2((2.0f * kPi * rf + 2.0f * df) / 100.0f),
             texts::kInfoMm);
  // A full circle plus a rectangle of diameter by distance: 785398 + 4000000, divided by 10000, is
  // 478.54 square millimetres.
  AddInfoRow(page, RowOf(kInfoFrameThreeRows, 1), 4216, FormatFixed2((kPi * rf * rf + 2.0f * rf * df) / 10000.0f),
             texts::kInfoSquareMm);
  AddInfoRow(page, RowOf(kInfoFrameThreeRows, 2), 4209, FormatFixed2(DegreesSingle(r.angle1)), texts::kDegree);
  AddInfoRow(page, RowOf(kInfoFrameFourRows, 0), 4230, PointText(c1x, c1y), texts::kInfoMm);
  AddInfoRow(page, RowOf(kInfoFrameFourRows, 1), 4231, PointText(c2x, c2y), texts::kInfoMm);
  AddInfoRow(page, RowOf(kInfoFrameFourRows, 2), 4232, MmText(distance), texts::kInfoMm);
  // Doubles the rounded radius, so the width shown matches the radius used above and is an even
  // number of 1/100 mm.
  AddInfoRow(page, RowOf(kInfoFrameFourRows, 3), 4233, MmText(int64_t{2} * radius), texts::kInfoMm);
  ListOutlineSides(s, page);
}

void ShowEllipseInfo(const InfoSource& s, InfoPage& page) {
  const ElementRecord& r = s.record;
  SetFrameCaption(page, kInfoFrameFourRows, 4234);
  // The half axes are the coordinate differences between (x1, y1) and the centre (x2, y2), so this
  // treats the ellipse as lying parallel to the axes.
  const float a = static_cast<float>(std::fabs(static_cast<double>(r.x1) - r.x2));
  const float b = static_cast<float>(std::fabs(static_cast<double>(r.y1) - r.y2));
  // Ramanujan's first approximation of the perimeter.
  const float perimeter = kPi * (1.5f * (a + b) - std::sqrt(a * b));
  const float area = kPi * a * b;
  // The direction of the longer half axis, which can only be 0 or 90 degrees here; equal half axes
  // give 90.
  const float angle = a > b ? 0.0f : 90.0f;
  AddInfoRow(page, RowOf(kInfoFrameFourRows, 0), 4213, PointText(r.x2, r.y2), texts::kInfoMm);
  AddInfoRow(page, RowOf(kInfoFrameFourRows, 1), 4215, FormatFixed2(perimeter / 100.0f), texts::kInfoMm);
  AddInfoRow(page, RowOf(kInfoFrameFourRows, 2), 4216, FormatFixed2(area / 10000.0f), texts::kInfoSquareMm);
  AddInfoRow(page, RowOf(kInfoFrameFourRows, 3), 4209, FormatFixed2(angle), texts::kDegree);
}

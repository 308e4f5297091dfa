// Exact offsets of contours made of lines and arcs: the tool-centre path of
// contour following, computed in millimetres without flattening.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/pocketlib/pocketlib.h"

namespace pocketlib::detail {

struct Vec {
  double x = 0, y = 0;
};

// One line or arc of a contour, in mm. An arc runs from a to b round c with
// the signed sweep (positive counter-clockwise, 2 pi for a full circle).
struct Element {
  Vec a, b;
  bool arc = false;
  Vec c;
  double radius = 0;
  double startAngle = 0;
  double sweep = 0;
};

Element LineElement(Vec a, Vec b);
// The arc from a round c to the ray through b (b is moved onto the circle
// through a); clockwise when cw. Equal ends give a full circle.
Element ArcElement(Vec a, Vec b, Vec c, bool cw);

enum class OffsetOutcome { kDone, kNothingLeft, kFailed };

// The path of a tool of radius r to the left (distance > 0) or to the right
// (distance < 0) of the travel along the elements, as result records
// appended to out: every loop or chain a start record and lines and arcs.
// The offset of each element is an exact line or concentric arc; convex
// corners get join arcs of the tool radius, concave ones are trimmed, and
// every piece that comes closer to the contour than the radius is removed.
// kFailed (out untouched) when the pieces of a closed contour do not close,
// or the offset crosses itself too often to be split in good time.
OffsetOutcome ExactOffset(const std::vector<Element>& contour, bool closed, double distance,
                          std::vector<ClearingExchangeRecord>& out);

// The elements as result records unchanged (the tool on the contour).
void EmitElements(const std::vector<Element>& contour, std::vector<ClearingExchangeRecord>& out);

}  // namespace pocketlib::detail

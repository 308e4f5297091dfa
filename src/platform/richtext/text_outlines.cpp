// The curve points of a quadratic outline piece.
#include "platform/richtext/text_outlines.h"

#include <cmath>

int16_t BSplineNeu(const OutlinePointRecord* three, int16_t n, int32_t* pairs) {
  if (n < 2) return -1;
  const double x0 = three[0].x, y0 = three[0].y, x1 = three[1].x, y1 = three[1].y, x2 = three[2].x, y2 = three[2].y;
  // Evenly spread in the curve parameter: the control polygon decided n, so
  // the points lie closer where the piece bends most.
  for (int32_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / (n - 1), u = 1 - t;
    const double x = u * u * x0 + 2 * u * t * x1 + t * t * x2;
    const double y = u * u * y0 + 2 * u * t * y1 + t * t * y2;
    pairs[2 * i] = static_cast<int32_t>(std::lround(x));
    pairs[2 * i + 1] = static_cast<int32_t>(std::lround(y));
  }
  return 0;
}

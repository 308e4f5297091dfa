/*
 * Turns two sign tests into a quadrant code and an exchange flag; rows are tried in order, so
 * (0,0) reaches the last.
 */
#include "core/geometry/arc_quadrant.h"

ArcStartQuadrant StartQuadrantOf(bool clockwise, int32_t p, int32_t q) {
  if (clockwise) {
    if (p <= 0 && q < 0) return {1, false};
    if (p < 0 && q >= 0) return {3, true};
    if (p >= 0 && q > 0) return {2, false};
    return {0, true};
  }
  if (p < 0 && q <= 0) return {2, true};
  if (p <= 0 && q > 0) return {0, false};
  if (p > 0 && q >= 0) return {1, true};
  return {3, false};
}

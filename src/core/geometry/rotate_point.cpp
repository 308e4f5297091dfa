// Rotation of a point about the centre of rotation.
#include "core/geometry/rotate_point.h"

#include <cmath>

#include "core/drawing_state.h"

namespace {

// A pass turns every point by the same angle: its cosine and sine are worked
// out once.
struct Turn {
  float angle = 0;
  double c = 1;
  double s = 0;
};
thread_local Turn gLastTurn;

}  // namespace

void RotatePointAboutCentre(int32_t& x, int32_t& y, float angle) {
  const float dx = static_cast<float>(static_cast<int64_t>(x) - gRotateCentreX);
  const float dy = static_cast<float>(static_cast<int64_t>(y) - gRotateCentreY);
  Turn& t = gLastTurn;
  if (t.angle != angle) {
    t.angle = angle;
    t.c = static_cast<float>(std::cos(static_cast<double>(angle)));
    t.s = static_cast<float>(std::sin(static_cast<double>(angle)));
  }
  const double c = t.c, s = t.s;
  const double nx = std::nearbyint(dx * c - dy * s);
  const double ny = std::nearbyint(dx * s + dy * c);
  x = static_cast<int32_t>(static_cast<int64_t>(nx) + gRotateCentreX);
  y = static_cast<int32_t>(static_cast<int64_t>(ny) + gRotateCentreY);
}

// The HPGL reader's scaling points and user units.
#include "files/hpgl/hpgl_scaling.h"

#include <algorithm>
#include <cmath>

#include "startup/state.h"

namespace hpgl_detail {

namespace {

// Where the window's lowest end lies in the P1-P2 rectangle: the room left
// over, shared out by `share` percent.
double Place(double p1, double p2, double umin, double umax, double f, double share) {
  const double lo = std::min(p1, p2), room = std::fabs(p2 - p1) - std::fabs(f * (umax - umin));
  const double start = lo + std::max(0.0, room) * std::clamp(share, 0.0, 100.0) / 100;
  // The end of the window that lies lowest: umin when the factor keeps the
  // direction of the window, umax when it turns it.
  return f * (umax - umin) >= 0 ? start - f * umin : start - f * umax;
}

}  // namespace

void HpglScaling::Reset() {
  const double perMm = gHpglImportInch != 0 ? 40.0 : 1.0;
  sheetX_ = 840 * perMm;
  sheetY_ = 1188 * perMm;
  DefaultPoints();
  on_ = false;
}

void HpglScaling::Sheet(const std::vector<double>& v) {
  if (!v.empty() && v[0] > 0) sheetX_ = v[0];
  if (v.size() >= 2 && v[1] > 0) sheetY_ = v[1];
  DefaultPoints();
}

void HpglScaling::Points(const std::vector<double>& v) {
  if (v.empty()) {
    DefaultPoints();
  } else if (v.size() >= 2) {
    const double dx = v[0] - p1x_, dy = v[1] - p1y_;
    p1x_ = v[0], p1y_ = v[1];
    if (v.size() >= 4) p2x_ = v[2], p2y_ = v[3];
    else p2x_ += dx, p2y_ += dy;
  }
}

void HpglScaling::Scale(const std::vector<double>& v) {
  if (v.empty()) {
    on_ = false;
    return;
  }
  if (v.size() < 4) return;
  // The type is one of three: any other number is a bad parameter and the
  // command is refused, as a window of no width is.
  const double kind = v.size() >= 5 ? v[4] : 0;
  if (kind != 0 && kind != 1 && kind != 2) return;
  const int type = static_cast<int>(kind);
  if (type != 2 && (v[0] == v[1] || v[2] == v[3])) return;
  if (type == 2 && (v[1] == 0 || v[3] == 0)) return;
  sc_ = v;
  type_ = type;
  on_ = true;
}

void HpglScaling::Map(double& fx, double& fy, double& ox, double& oy) const {
  if (!on_) {
    fx = fy = 1;
    ox = oy = 0;
    return;
  }
  if (type_ == 2) {
    fx = sc_[1], fy = sc_[3];
    ox = p1x_ - sc_[0] * fx, oy = p1y_ - sc_[2] * fy;
    return;
  }
  fx = (p2x_ - p1x_) / (sc_[1] - sc_[0]);
  fy = (p2y_ - p1y_) / (sc_[3] - sc_[2]);
  if (type_ != 1) {
    ox = p1x_ - sc_[0] * fx, oy = p1y_ - sc_[2] * fy;
    return;
  }
  // Isotropic: one factor, the window placed in the P1-P2 rectangle at the
  // left and bottom shares of the room left over (centred by default).
  const double k = std::min(std::fabs(fx), std::fabs(fy));
  fx = fx < 0 ? -k : k;
  fy = fy < 0 ? -k : k;
  const double left = sc_.size() >= 6 ? sc_[5] : 50, bottom = sc_.size() >= 7 ? sc_[6] : 50;
  ox = Place(p1x_, p2x_, sc_[0], sc_[1], fx, left);
  oy = Place(p1y_, p2y_, sc_[2], sc_[3], fy, bottom);
}

}  // namespace hpgl_detail

// The HPGL reader's scaling points P1 and P2 (IP, PS) and the user units SC
// maps onto them, as HPGL defines them.
#pragma once
#include <vector>

namespace hpgl_detail {

// The scaling points and the user units mapped onto them. Both points are in
// the file's own numbers (plotter units, or millimetres with that setting).
// Before IP they are the corners of the sheet: the one PS gave, or the
// largest sheet plotters take (about A0, 840 x 1188 mm) when there was no
// PS. SC without IP maps its window onto them, as a plotter does; IP with
// two numbers moves P1 and P2 along from there.
class HpglScaling {
 public:
  HpglScaling() { Reset(); }
  void Reset();
  // PS length, width: a new sheet, and the scaling points at its corners.
  void Sheet(const std::vector<double>& v);
  // IP: no numbers, the default points; two, P1 there and P2 moved along;
  // four, both.
  void Points(const std::vector<double>& v);
  // SC: none, plotter units again; xmin, xmax, ymin, ymax [, type [, left,
  // bottom]] with type 0 anisotropic, 1 isotropic, or xorigin, xfactor,
  // yorigin, yfactor, 2. A window of no width, or another type, is refused.
  void Scale(const std::vector<double>& v);
  // User units to the file's own numbers: number = origin + factor x user.
  void Map(double& fx, double& fy, double& ox, double& oy) const;

 private:
  void DefaultPoints() {
    p1x_ = p1y_ = 0;
    p2x_ = sheetX_;
    p2y_ = sheetY_;
  }

  double sheetX_ = 0, sheetY_ = 0;
  double p1x_ = 0, p1y_ = 0, p2x_ = 0, p2y_ = 0;
  bool on_ = false;
  int type_ = 0;
  std::vector<double> sc_;
};

}  // namespace hpgl_detail

// Tool profiles and their pictures.
#include "sim/tool_profile.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int32_t kWhite = 0xffffff, kRed = 0x0000ff, kBlack = 0;

// The points of a picture scaled into its size less a margin, centred on the
// middle of their extent; rows run with the value (sense 1) or against it (-1).
struct PictureFit {
  int32_t width = 0, height = 0, rowSense = 1;
  double scale = 1, cx = 0, cy = 0;
  int32_t Col(double x) const { return width / 2 + Rounded((x - cx) * scale); }
  int32_t Row(double y) const { return height / 2 + rowSense * Rounded((y - cy) * scale); }
  static int32_t Rounded(double v) { return static_cast<int32_t>(std::floor(v + 0.5)); }
};

// False where the points have no extent in one direction (nothing to draw).
bool FitPoints(const std::vector<ViewerPoint>& p, int32_t last, const ToolPicture& target, int32_t margin,
               int32_t rowSense, PictureFit& fit) {
  double xmin = p[0].x, xmax = p[0].x, ymin = p[0].y, ymax = p[0].y;
  for (int32_t i = 1; i <= last; ++i) {
    xmin = MinDouble(xmin, p[static_cast<size_t>(i)].x);
    xmax = MaxDouble(xmax, p[static_cast<size_t>(i)].x);
    ymin = MinDouble(ymin, p[static_cast<size_t>(i)].y);
    ymax = MaxDouble(ymax, p[static_cast<size_t>(i)].y);
  }
  const double dx = xmax - xmin, dy = ymax - ymin;
  if (dx == 0 || dy == 0) return false;
  fit.width = target.width;
  fit.height = target.height;
  fit.rowSense = rowSense;
  fit.scale = std::min((target.width - margin) / dx, (target.height - margin) / dy);
  fit.cx = (xmax + xmin) / 2;
  fit.cy = (ymax + ymin) / 2;
  return true;
}

// Line from point i to point j of the picture's points.
void PointLine(DrawDevice& picture, const PictureFit& f, const std::vector<ViewerPoint>& p, int32_t i, int32_t j,
               int32_t colour) {
  const ViewerPoint& a = p[static_cast<size_t>(i)];
  const ViewerPoint& b = p[static_cast<size_t>(j)];
  picture.WinLongLineDirect(f.Col(a.x), f.Row(a.y), f.Col(b.x), f.Row(b.y), colour, kSolidPattern, 1);
}

void Clear(DrawDevice& picture) {
  picture.SimSetAutoRedraw(true);
  picture.SimCls();
}

}  // namespace

double MinDouble(const double& a, const double& b) { return b < a ? b : a; }
double MaxDouble(const double& a, const double& b) { return b > a ? b : a; }

// Milling: from the tip's centre out to the tip radius, up the tip cone (its
// angle the full point angle; 0 for a flat or radius tool) to the cutting
// radius, up the cutting length and on to the free length, in along the
// bevel to the shank radius, and up the shank to the tool's length.
// A drill (turning record with drill set): its point at the origin with the
// point angle angleL1, the body of diameter height up to the length lengthL1,
// drawn point down; the point is the middle entry.
// Turning: from the tip, the left flank leaves at angle L1 (degrees from the
// tool's axis) for length L1 and turns to angle L2 for length L2; the right
// flank likewise with R1 and R2; the outline is turned by the orientation.
int32_t MillSimToolProfile(int32_t mode, std::vector<ViewerPoint>& points, const MillingToolRecord* milling,
                           const TurningToolRecord* turning) {
  points.clear();
  if (mode == 0 && milling != nullptr) {
    const MillingToolRecord& t = *milling;
    const double r = t.diameter / 2, tip = t.tipDiameter / 2, shank = t.shankDiameter / 2;
    if (r <= 0 || t.length <= 0) return 0;
    double coneHeight = 0;
    if (t.angle > 0 && t.angle < 180 && r > tip) coneHeight = (r - tip) / std::tan(t.angle / 2 * kPi / 180);
    const double cutTop = std::max(coneHeight, t.cuttingLength);
    const double freeTop = std::max(cutTop, t.freeLength);
    const double bevelTop = std::min(t.length, freeTop + std::max(0.0, t.bevelLength));
    points.push_back({0, 0});
    if (tip > 0) points.push_back({std::min(tip, r), 0});
    if (coneHeight > 0) points.push_back({r, coneHeight});
    points.push_back({r, cutTop});
    if (freeTop > cutTop) points.push_back({r, freeTop});
    const double top = shank > 0 ? shank : r;
    points.push_back({top, bevelTop});
    points.push_back({top, std::max(bevelTop, t.length)});
    return 1;
  }
  if (mode == 1 && turning != nullptr) {
    const TurningToolRecord& t = *turning;
    if (t.drill != 0) {
      const double r = t.height / 2, length = t.lengthL1;
      if (r <= 0 || length <= 0) return 0;
      double cone = 0;
      if (t.angleL1 > 0 && t.angleL1 < 180) cone = std::min(length, r / std::tan(t.angleL1 / 2 * kPi / 180));
      points = {{-r, -length}, {-r, -cone}, {0, 0}, {r, -cone}, {r, -length}};
      return 1;
    }
    if (t.lengthL1 <= 0 && t.lengthR1 <= 0) return 0;
    auto along = [](ViewerPoint from, double degrees, double length) {
      const double a = degrees * kPi / 180;
      return ViewerPoint{from.x - std::sin(a) * length, from.y + std::cos(a) * length};
    };
    const ViewerPoint tip{0, 0};
    const ViewerPoint l1 = along(tip, t.angleL1 / 2, t.lengthL1);
    const ViewerPoint l2 = along(l1, t.angleL1 / 2 - (180 - t.angleL2), t.lengthL2);
    const ViewerPoint r1 = along(tip, -t.angleR1 / 2, t.lengthR1);
    const ViewerPoint r2 = along(r1, -t.angleR1 / 2 + (180 - t.angleR2), t.lengthR2);
    const double o = t.orientation * kPi / 180, c = std::cos(o), s = std::sin(o);
    for (const ViewerPoint& p : {tip, l1, l2, r2, r1}) points.push_back({p.x * c - p.y * s, p.x * s + p.y * c});
    return 1;
  }
  return 0;
}

void GetToolOutline(const TurningToolRecord& tool, std::vector<ViewerPoint>& points, int32_t& last) {
  last = -1;
  std::vector<ViewerPoint> got;
  if (MillSimToolProfile(1, got, nullptr, &tool) == 1) {
    points = got;
    last = static_cast<int32_t>(got.size()) - 1;
  } else {
    points.clear();
  }
}

void GetMirroredToolProfile(const MillingToolRecord& tool, std::vector<ViewerPoint>& points, int32_t& last) {
  last = -1;
  std::vector<ViewerPoint> got;
  points.clear();
  if (MillSimToolProfile(0, got, &tool, nullptr) != 1) return;
  const size_t n = got.size();
  points.resize(2 * n);
  for (size_t i = 0; i < n; ++i) {
    points[i] = got[i];
    points[2 * n - 1 - i] = {-got[i].x, got[i].y};
  }
  last = static_cast<int32_t>(2 * n) - 1;
}

void DrawToolOutline(const ToolPicture& target, const TurningToolRecord& tool) {
  if (target.device == nullptr) return;
  DrawDevice& picture = *target.device;
  const int32_t W = target.width, H = target.height;
  std::vector<ViewerPoint> p;
  int32_t last = -1;
  GetToolOutline(tool, p, last);
  Clear(picture);
  PictureFit f;
  if (last > 0 && FitPoints(p, last, target, 15, 1, f)) {
    const ViewerPoint& mid = p[static_cast<size_t>(last / 2)];
    picture.WinLongLineDirect(0, f.Row(mid.y), W, f.Row(mid.y), kWhite, kSolidPattern, 1);
    picture.WinLongLineDirect(f.Col(mid.x), 0, f.Col(mid.x), H, kWhite, kSolidPattern, 1);
    for (int32_t i = 0; i < last; ++i) PointLine(picture, f, p, i, i + 1, kRed);
    PointLine(picture, f, p, 0, last, kRed);
    PointLine(picture, f, p, last, 0, kRed);
  }
  picture.SimSetAutoRedraw(false);
}

void DrawToolProfileMirrored(const ToolPicture& target, const MillingToolRecord& tool) {
  if (target.device == nullptr || !target.visible) return;
  DrawDevice& picture = *target.device;
  const int32_t W = target.width;
  std::vector<ViewerPoint> p;
  int32_t last = -1;
  GetMirroredToolProfile(tool, p, last);
  Clear(picture);
  PictureFit f;
  if (last > 0 && FitPoints(p, last, target, 10, -1, f)) {
    for (double h : {tool.clampLength, tool.freeLength + tool.bevelLength, tool.freeLength, tool.cuttingLength})
      picture.WinLongLineDirect(0, f.Row(h), W, f.Row(h), kBlack, kSolidPattern, 1);
    for (int32_t i = 0; i < last; ++i) PointLine(picture, f, p, i, i + 1, picture.foreColor);
  }
  picture.SimSetAutoRedraw(false);
}

// The HPGL reader's pen: the commands besides the common pen moves, the
// scaling, arcs and circles.
#include "files/hpgl/hpgl_plotter.h"

#include <algorithm>
#include <cmath>

#include "core/geometry/angles.h"
#include "core/stores/stores.h"
#include "files/dxf/dxf_reader.h"
#include "files/file_hooks.h"
#include "startup/state.h"

namespace hpgl_detail {

double UnitFactor() { return gHpglImportInch != 0 ? 10.0 / 4.0 : 100.0; }

void HpglPlotter::Run(char a, char b, std::string_view params) {
  if (damaged_) return;
  const bool hasParams = !params.empty();
  switch (Code(a, b)) {
    case Code('I', 'N'):
      Init();
      current_ = {0, 0};
      break;
    case Code('S', 'C'):
      scaling_.Scale(Numbers(params));
      Rescale();
      break;
    case Code('I', 'P'):
      scaling_.Points(Numbers(params));
      Rescale();
      break;
    case Code('P', 'S'):
      scaling_.Sheet(Numbers(params));
      Rescale();
      break;
    case Code('S', 'P'):
      SelectPen(TextPairs{params}.First());
      break;
    case Code('P', 'D'):
      PenDown(TextPairs{params});
      break;
    case Code('P', 'U'):
      PenUp(TextPairs{params});
      break;
    case Code('P', 'A'):
    case Code('P', 'R'):
      Plot(b == 'A', TextPairs{params});
      break;
    case Code('A', 'A'):
    case Code('A', 'R'):
      absolute_ = b == 'A';
      if (hasParams) {
        Arc(params);
        barePenDown_ = false;
      }
      previous_ = current_;
      hasPrevious_ = true;
      break;
    case Code('C', 'I'):
      if (hasParams) {
        // The circle kept has the mean of the two factors' radii, which the
        // ellipse they make stays nearest to.
        const double mean = (std::fabs(fx_) + std::fabs(fy_)) / 2;
        const double user = PlotNumber(params.substr(0, params.find(',')));
        int32_t r = 0, unused = 0;
        int16_t n = 0;
        TakePair(params, mean, mean, r, unused, n);
        Point on;
        if (n == 0 || !Offset(current_, r, 0, on)) return Damaged();
        if (Elliptic(user)) {
          // The radius in user units is an ellipse on the sheet.
          if (!EllipticArc(current_, fx_ < 0 ? -user : user, 0, 2 * 3.14159265358979323846, on)) return Damaged();
        } else {
          Circle(current_, on);
        }
        barePenDown_ = false;
      }
      previous_ = current_;
      hasPrevious_ = true;
      break;
    case Code('R', 'O'):
      // A turn of the plot: RO0 (or a bare RO) leaves it as it is.
      ++ignored_[static_cast<size_t>((a - 'A') * 26 + (b - 'A'))];
      if (std::fmod(PlotNumber(params), 360.0) != 0) ++rotations_;
      break;
    case Code('L', 'T'):
      // A line type the strokes are drawn solid in; a bare LT is solid again.
      ++ignored_[static_cast<size_t>((a - 'A') * 26 + (b - 'A'))];
      lineType_ = hasParams ? LeftOut::kSet : LeftOut::kOff;
      break;
    case Code('D', 'F'):
      // The defaults, among them solid lines and no symbol mode; what else
      // it sets back the import does not keep.
      ++ignored_[static_cast<size_t>((a - 'A') * 26 + (b - 'A'))];
      lineType_ = symbolMode_ = LeftOut::kOff;
      break;
    case Code('U', 'L'):
      // A user line type: it shows where a line type draws.
      ++ignored_[static_cast<size_t>((a - 'A') * 26 + (b - 'A'))];
      ++userLineTypesSet_;
      break;
    case Code('S', 'M'):
      // A symbol at every point the pen goes to, which is not drawn; a bare
      // SM ends it.
      ++ignored_[static_cast<size_t>((a - 'A') * 26 + (b - 'A'))];
      symbolMode_ = hasParams ? LeftOut::kSet : LeftOut::kOff;
      break;
    case Code('I', 'W'): {
      // A clipping window in plotter units (SC does not scale it); a bare IW
      // sets the window back to the sheet.
      ++ignored_[static_cast<size_t>((a - 'A') * 26 + (b - 'A'))];
      const std::vector<double> v = Numbers(params);
      const double u = UnitFactor();
      windowOn_ = v.size() >= 4;
      if (windowOn_) {
        window_[0] = std::min(v[0], v[2]) * u, window_[1] = std::min(v[1], v[3]) * u;
        window_[2] = std::max(v[0], v[2]) * u, window_[3] = std::max(v[1], v[3]) * u;
      }
      break;
    }
    default:
      ++ignored_[static_cast<size_t>((a - 'A') * 26 + (b - 'A'))];
  }
}

void HpglPlotter::LeavesArc(Point centre, Point first, float angle1, float angle2) {
  // Counter-clockwise from angle2 to angle1: its ends and the quarter points
  // it passes bound it.
  constexpr double kQuarter = 1.5707963267948966, kTurn = 4 * kQuarter;
  const double cx = centre.x, cy = centre.y;
  const double radius = std::hypot(first.x - cx, first.y - cy);
  double span = static_cast<double>(angle1) - angle2;
  if (span <= 0) span += kTurn;
  double x0 = first.x, y0 = first.y, x1 = first.x, y1 = first.y;
  const auto widen = [&](double phi) {
    const double x = cx + radius * std::cos(phi), y = cy + radius * std::sin(phi);
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  };
  widen(angle2);
  for (double q = std::ceil(angle2 / kQuarter) * kQuarter; q < angle2 + span; q += kQuarter) widen(q);
  Leaves(x0, y0, x1, y1);
}

bool HpglPlotter::EllipticArc(Point centre, double ux, double uy, double sweep, Point& end) {
  const double r = std::hypot(ux, uy), from = std::atan2(uy, ux);
  const int32_t n = DxfChordCount(r * std::max(std::fabs(fx_), std::fabs(fy_)), sweep);
  const auto at = [&](int32_t k, Point& p) {
    const double phi = from + sweep * k / n;
    const double dx = std::nearbyint(r * std::cos(phi) * fx_), dy = std::nearbyint(r * std::sin(phi) * fy_);
    // Far beyond the drawing's range, or no number at all (a scale of almost
    // nothing on one axis): the arc leaves the range, and no 64-bit offset
    // could hold the corner.
    constexpr double kFar = 9.0e18;
    if (!(std::fabs(dx) < kFar && std::fabs(dy) < kFar)) return false;
    return Offset(centre, static_cast<int64_t>(dx), static_cast<int64_t>(dy), p);
  };
  if (HasRoom() && !ElementStoreCanTake(n)) storeFull_ = storeFullUntold_ = true;
  if (!HasRoom()) {
    // Nothing is drawn, but a corner beyond the range still damages the
    // plot: where the ellipse's box lies in the range, no corner can leave it.
    const double bx = std::ceil(r * std::fabs(fx_)), by = std::ceil(r * std::fabs(fy_));
    Point p;
    const bool inside = bx < 4e9 && by < 4e9 && Offset(centre, static_cast<int64_t>(bx), static_cast<int64_t>(by), p) &&
                        Offset(centre, -static_cast<int64_t>(bx), -static_cast<int64_t>(by), p);
    for (int32_t k = 0; !inside && k < n; ++k)
      if (!at(k, p)) return false;
    return at(n, end);
  }
  Point a = current_;
  if (!at(0, a)) return false;
  for (int32_t k = 1; k <= n; ++k) {
    Point b;
    if (!at(k, b)) return false;
    Line(a, b);
    a = b;
  }
  end = a;
  return true;
}

std::map<std::string, int32_t> HpglPlotter::changesLeftOut() const {
  std::map<std::string, int32_t> out;
  if (rotations_ > 0) out["RO"] = rotations_;
  if (windows_ > 0) out["IW"] = windows_;
  if (lineTypes_ > 0) out["LT"] = lineTypes_;
  if (userLineTypes_ > 0) out["UL"] = userLineTypes_;
  if (symbols_ > 0) out["SM"] = symbols_;
  return out;
}

std::map<std::string, int32_t> HpglPlotter::ignored() const {
  std::map<std::string, int32_t> out;
  for (size_t i = 0; i < ignored_.size(); ++i)
    if (ignored_[i] != 0)
      out[std::string{static_cast<char>('A' + i / 26), static_cast<char>('A' + i % 26)}] = ignored_[i];
  return out;
}

void HpglPlotter::Rescale() {
  double fx = 1, fy = 1, ox = 0, oy = 0;
  scaling_.Map(fx, fy, ox, oy);
  const double u = UnitFactor();
  fx_ = fx * u;
  fy_ = fy * u;
  // A window so narrow that its factor leaves double precision puts the
  // origin nowhere (infinity times zero): no point of the plot can be placed,
  // as when a point leaves the drawing's range. An infinite origin is held
  // at the range's end, and the first point placed from it is beyond it.
  if (std::isnan(ox * u) || std::isnan(oy * u)) return Damaged();
  origin_ = {static_cast<int32_t>(std::clamp(std::nearbyint(ox * u), -2e9, 2e9)),
             static_cast<int32_t>(std::clamp(std::nearbyint(oy * u), -2e9, 2e9))};
}

void HpglPlotter::Init() {
  scaling_.Reset();
  windowOn_ = false;
  // IN sets solid lines and ends symbol mode; user line types it sets back
  // to the defaults.
  lineType_ = symbolMode_ = LeftOut::kOff;
  userLineTypesSet_ = 0;
  Rescale();
  penUp_ = true;
  absolute_ = true;
  pen_ = 1;
  colour_ = gLayerColors[1];
  pattern_ = FileHooks().LineDashPattern(1);
  hasPrevious_ = false;
  barePenDown_ = false;
}

void HpglPlotter::Arc(std::string_view params) {
  int32_t x = 0, y = 0;
  int16_t n = 0;
  TakePair(params, fx_, fy_, x, y, n);
  if (n == 0) return Damaged();
  if (n != 2) return;
  Point m;
  if (!Offset(absolute_ ? origin_ : current_, x, y, m)) return Damaged();
  int32_t angle = 0, chord = 0;
  TakePair(params, 100.0, 100.0, angle, chord, n);
  if (n == 0) return Damaged();
  // The radius vector must fit as well as the end point: an arc wider than
  // the drawing's range is no drawing.
  Point toStart;
  if (!Offset(current_, -static_cast<int64_t>(m.x), -static_cast<int64_t>(m.y), toStart)) return Damaged();
  const double ux = toStart.x / fx_, uy = toStart.y / fy_;
  if (Elliptic(std::hypot(ux, uy))) {
    // The arc is a circle's in user units: on the sheet, with unequal
    // factors, an ellipse's, drawn as its chords.
    // The end angle is brought into one turn, so the arc is at most one
    // ellipse, as the exact arc is at most one circle: more turns would
    // retrace it. A whole number of turns (not none) is the whole ellipse.
    int32_t within = angle % 36000;
    if (within == 0 && angle != 0) within = angle < 0 ? -36000 : 36000;
    Point e;
    const double sweep = within * 3.14159265358979323846 / 18000.0;
    if (!EllipticArc(m, ux, uy, sweep, e)) return Damaged();
    current_ = e;
    return;
  }
  // The angle turns counter-clockwise in user units. A scaling that mirrors
  // one axis (IP or SC with the ends swapped on one axis but not the other)
  // turns it the other way in plotter units, where the arc is made.
  const bool mirrored = (fx_ < 0) != (fy_ < 0);
  const int64_t turn = mirrored ? -int64_t{angle} : int64_t{angle};
  const float sweep = static_cast<float>(turn) * 3.141593f / 18000.0f;
  const float r = std::sqrt(static_cast<float>(toStart.x) * static_cast<float>(toStart.x) +
                            static_cast<float>(toStart.y) * static_cast<float>(toStart.y));
  const float a0 = CalcVectorAngle(toStart.x, toStart.y);
  const float a1 = AddAnglesRad(sweep, a0);
  Point e;
  const auto along = [](float v) { return static_cast<int64_t>(std::nearbyint(v)); };
  if (!Offset(m, along(r * std::cos(a1)), along(r * std::sin(a1)), e)) return Damaged();
  if (angle == 36000) {
    Circle(m, current_);
  } else if (turn >= 0) {
    MakeArc(m, e, a1, a0);
  } else {
    MakeArc(m, current_, a0, a1);
  }
  current_ = e;
}

}  // namespace hpgl_detail

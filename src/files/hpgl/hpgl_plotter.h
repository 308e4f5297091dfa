// The HPGL reader's pen: one import's pen state, the commands that move and
// lower it, and the elements they make.
#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/drawing_state.h"
#include "core/records/element_record.h"
#include "core/stores/store_state.h"
#include "files/dxf/dxf_reader.h"
#include "files/hpgl/hpgl_numbers.h"
#include "files/hpgl/hpgl_scaling.h"
#include "files/hpgl/hpgl_writer.h"
#include "startup/state.h"

namespace hpgl_detail {

// Hundredths of a millimetre per number of the file: plotter units of 0.025
// mm, or millimetres with that setting.
double UnitFactor();

// One import's pen state and the elements it makes. Commands come as their
// two upper-case letters and their parameters: the list's text, normalised,
// or, for the common pen moves, the numbers of a plain list already read.
class HpglPlotter {
 public:
  HpglPlotter(int32_t step, int32_t first) : step_(step), number_(step), writer_(first) { Init(); }

  // A command with its normalised parameters.
  void Run(char a, char b, std::string_view params);
  // The common pen moves, which take a plain list already read (the
  // numbers, not their text).
  static constexpr bool TakesPlainList(uint32_t code) {
    return code == Code('P', 'D') || code == Code('P', 'U') || code == Code('P', 'A') || code == Code('P', 'R') ||
           code == Code('S', 'P');
  }
  // One of those with the n numbers of its list at v.
  void RunPlain(char a, char b, const double* v, size_t n) {
    if (damaged_) return;
    const ListPairs pairs{v, n};
    switch (Code(a, b)) {
      case Code('P', 'D'):
        PenDown(pairs);
        break;
      case Code('P', 'U'):
        PenUp(pairs);
        break;
      case Code('P', 'A'):
      case Code('P', 'R'):
        Plot(b == 'A', pairs);
        break;
      default:
        SelectPen(pairs.First());
    }
  }

  // The commands left alone with their counts, by name.
  std::map<std::string, int32_t> ignored() const;
  // Of those, the ones that change what the plot draws, which the import
  // does not follow: RO turning the plot, IW clipping it, LT (and the UL
  // line types it uses) dashing strokes drawn solid here, SM marking points
  // with symbols left out. Each counts once it changes a stroke or a point.
  std::map<std::string, int32_t> changesLeftOut() const;
  // A number or a point beyond the drawing's 32-bit range was met: the file
  // is damaged, and nothing after it is read.
  bool damaged() const { return damaged_; }
  // The store took no more elements and has not told the user: an arc's
  // chords it could not have taken, or its last block number reached.
  bool storeFullUntold() const { return storeFullUntold_; }
  // After the last command.
  void Finish() { writer_.Finish(); }

 private:
  // PD: lines from point to point; bare, the pen goes down where it is.
  template <class Pairs>
  void PenDown(Pairs pairs) {
    penUp_ = false;
    if (pairs.Empty()) {
      barePenDown_ = true;
      return;
    }
    EachPoint(pairs, [&](Point c) {
      if (hasPrevious_) Line(previous_, c);
      hasPrevious_ = true;
      previous_ = c;
    });
    barePenDown_ = false;
  }
  // PU: a bare PD before it leaves a point; the pen moves without drawing.
  template <class Pairs>
  void PenUp(Pairs pairs) {
    if (barePenDown_ && previous_ == current_) MakePoint(previous_);
    barePenDown_ = false;
    penUp_ = true;
    if (!pairs.Empty()) EachPoint(pairs, [](Point) {});
    previous_ = current_;
    hasPrevious_ = true;
  }
  // PA and PR: the pen moves (drawing while it is down), to absolute points
  // or by steps.
  template <class Pairs>
  void Plot(bool absolute, Pairs pairs) {
    absolute_ = absolute;
    if (!pairs.Empty()) {
      EachPoint(pairs, [&](Point c) {
        if (!penUp_ && hasPrevious_) Line(previous_, c);
        previous_ = c;
        hasPrevious_ = true;
      });
      barePenDown_ = false;
    }
    previous_ = current_;
    hasPrevious_ = true;
  }
  // SP n: pens 1..8 are layers 1..8, the ones above them wrap around. The
  // number is rounded as nearbyint rounds (see Scaled).
  void SelectPen(double number) {
    double v = number - 1;
    if (std::fabs(v) < 0x1p51) v = (v + 0x1.8p52) - 0x1.8p52;
    const int32_t pen = static_cast<int32_t>(std::clamp(v, 0.0, 32767.0));
    pen_ = static_cast<int16_t>((pen % 8) + 1);
    colour_ = gLayerColors[static_cast<size_t>(pen_)];
  }

  // Each pair of the list as the point the pen goes to.
  template <class Pairs, class F>
  void EachPoint(Pairs pairs, F&& f) {
    while (!pairs.Empty()) {
      if (!HasRoom()) return;
      int32_t x = 0, y = 0;
      int16_t n = 0;
      pairs.Take(fx_, fy_, x, y, n);
      if (n == 0) return Damaged();
      if (n != 2) continue;
      if (!Offset(absolute_ ? origin_ : current_, x, y, current_)) return Damaged();
      if (symbolMode_ == LeftOut::kSet) ++symbols_, symbolMode_ = LeftOut::kShown;
      f(current_);
    }
  }

  // The factors and the origin that take user units (or plotter units while
  // scaling is off) to hundredths of a millimetre.
  void Rescale();
  void Init();
  void Damaged() { damaged_ = true; }
  void Arc(std::string_view params);
  // A circle of radius r user units is an ellipse on the sheet whose axes
  // differ by r times the difference of the factors. Where that stays within
  // the chord tolerance the drawing cannot tell it from a circle, and the arc
  // or circle is kept: factors written with a few decimals (fig2dev's SC)
  // differ in their last digits only. A visible difference makes chords, and
  // so does a radius that is no number (a factor of nothing), whose chords
  // then leave the range.
  bool Elliptic(double r) const {
    const double spread = std::fabs(std::fabs(fx_) - std::fabs(fy_));
    return spread != 0 && !(std::fabs(r) * spread <= kDxfChordTolerance);
  }
  // Lines along the arc of the circle about centre through the user-unit
  // vector (ux, uy) from it, over sweep radians counter-clockwise in user
  // units (at most a turn); end is where it ends. False when a point leaves
  // the range. Chords the store could not take are not begun: the store
  // then counts as full.
  bool EllipticArc(Point centre, double ux, double uy, double sweep, Point& end);

  // The next element, in a record kept for it: every field an element of
  // this import can differ in is set here, the others never change (zeroing
  // a whole record per element costs more than the rest of its making).
  ElementRecord& Blank(int16_t type, int16_t pattern) {
    ElementRecord& r = made_;
    r.type = type;
    r.layer = pen_;
    r.color = colour_;
    r.visible = -1;
    r.lineWidth = 1;
    r.linePattern = pattern;
    r.section = gCurrentSection;
    r.x1 = r.y1 = r.x2 = r.y2 = 0;
    r.angle1 = r.angle2 = 0;
    return r;
  }
  // Once the store is full the rest of the plot is read without making
  // elements.
  bool HasRoom() const { return gElementStoreHasRoom != 0 && !storeFull_; }
  void Store(ElementRecord& r) {
    if (!HasRoom()) return;
    r.groupSeq = number_;
    if (writer_.Put(r)) {
      number_ += step_;
    } else {
      // A refused growth has set the store's flag and told the user; a store
      // at its last block number says nothing.
      storeFull_ = true;
      storeFullUntold_ = gElementStoreHasRoom != 0;
    }
  }
  // IW's window, while one is set, in hundredths of a millimetre: the first
  // stroke that leaves it counts the window among what the import does not
  // follow (a window round everything drawn changes nothing). Half a
  // hundredth of slack: a stroke on the window's edge stays inside.
  void Leaves(double x0, double y0, double x1, double y1) {
    constexpr double kSlack = 0.5;
    if (x0 < window_[0] - kSlack || y0 < window_[1] - kSlack || x1 > window_[2] + kSlack ||
        y1 > window_[3] + kSlack) {
      ++windows_;
      windowOn_ = false;
    }
  }
  void LeavesArc(Point centre, Point first, float angle1, float angle2);

  // A stroke (a line, an arc, a circle): a line type set counts as left out.
  void Stroke() {
    if (lineType_ == LeftOut::kOff) return;
    if (lineType_ == LeftOut::kSet) ++lineTypes_, lineType_ = LeftOut::kShown;
    userLineTypes_ += userLineTypesSet_;
    userLineTypesSet_ = 0;
  }
  void Line(Point a, Point b) {
    Stroke();
    if (windowOn_) Leaves(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    ElementRecord& r = Blank(kElLine, pattern_);
    r.x1 = a.x, r.y1 = a.y, r.x2 = b.x, r.y2 = b.y;
    Store(r);
  }
  void MakePoint(Point p) {
    if (windowOn_) Leaves(p.x, p.y, p.x, p.y);
    ElementRecord& r = Blank(kElPoint, -1);
    r.x1 = p.x, r.y1 = p.y;
    Store(r);
  }
  void Circle(Point centre, Point on) {
    Stroke();
    if (windowOn_) {
      const double radius = std::hypot(static_cast<double>(on.x) - centre.x, static_cast<double>(on.y) - centre.y);
      Leaves(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius);
    }
    ElementRecord& r = Blank(kElCircle, pattern_);
    r.x1 = on.x, r.y1 = on.y, r.x2 = centre.x, r.y2 = centre.y;
    Store(r);
  }
  void MakeArc(Point centre, Point first, float angle1, float angle2) {
    Stroke();
    if (windowOn_) LeavesArc(centre, first, angle1, angle2);
    ElementRecord& r = Blank(kElArc, pattern_);
    r.x1 = first.x, r.y1 = first.y, r.x2 = centre.x, r.y2 = centre.y;
    r.angle1 = angle1;
    r.angle2 = angle2;
    Store(r);
  }

  int32_t step_, number_;
  Point origin_, current_{-2000000000, -2000000000}, previous_;
  bool hasPrevious_ = false, penUp_ = true, absolute_ = true, barePenDown_ = false, damaged_ = false;
  bool storeFull_ = false, storeFullUntold_ = false;
  int16_t pen_ = 1, pattern_ = -1;
  int32_t colour_ = 0;
  std::array<int32_t, 26 * 26> ignored_{};  // by the two letters
  int32_t rotations_ = 0, windows_ = 0;     // RO that turn, IW that clip
  bool windowOn_ = false;                   // an IW window not yet left
  // LT and SM: off, set by the last command and not yet shown, or shown (and
  // counted) on a stroke or a point.
  enum class LeftOut : uint8_t { kOff, kSet, kShown };
  LeftOut lineType_ = LeftOut::kOff, symbolMode_ = LeftOut::kOff;
  int32_t lineTypes_ = 0, userLineTypes_ = 0, symbols_ = 0;  // LT, UL, SM that changed the plot
  int32_t userLineTypesSet_ = 0;                             // UL since the last stroke under a line type
  double window_[4] = {};                   // its lower left and upper right corner
  HpglScaling scaling_;
  double fx_ = 100, fy_ = 100;  // hundredths of a millimetre per user unit
  ElementRecord made_;
  ElementWriter writer_;
};

}  // namespace hpgl_detail

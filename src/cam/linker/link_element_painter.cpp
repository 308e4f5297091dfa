// The link element painter.
#include "cam/linker/link_element_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "cam/ports.h"
#include "core/drawing_state.h"
#include "core/geometry/slot_outline.h"
#include "core/mode_state.h"
#include "core/records/element_record.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "platform/draw_library.h"

namespace {

// Turns records of the element store into draw calls for the linker. PaintLinkElement and
// RedrawLinkView both end in PaintWithView, which copies the record, compares its section with
// gCurrentSection, and then either hands the slot to the host's display painter or draws the type
// itself through a Painter. Section lines are handled after that, outside the section test.
// RedrawLinkView seeks each record right before painting it, because a slot only has meaning in
// the block the last seek brought in.
constexpr int32_t kBlack = 0;
constexpr int32_t kLightRed = 0x0000FF;  // red 255, green 0, blue 0 (red in the low byte)
constexpr int32_t kThreadOverhang = 100;

// Bundles what the drawing helpers share. It holds references to the view and the record, so it
// must not outlive either of them.
struct Painter {
  DrawDevice* dc;
  const LinkViewState& view;
  int32_t colour;
  const ElementRecord& r;

  // The number is clamped to 0 to 8, so 12 reads entry 8 and -1 reads entry 0; the view must
  // supply nine patterns.
  int16_t Pattern(int n) const { return view.dashPatterns[static_cast<size_t>(std::clamp(n, 0, 8))]; }
  void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t c, int16_t pattern, int16_t width) const {
    WinLongLineVE(dc, x1, y1, x2, y2, c, pattern, width);
  }
  void OwnLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
    Line(x1, y1, x2, y2, colour, r.linePattern, r.lineWidth);
  }
  // The distance between the record's two points, with (x2, y2) used as the centre by the circle
  // and arc cases. The subtraction runs in double, so far-apart coordinates can't overflow
  // int32_t. Points (300, 400) and (0, 0) give 500.
  int32_t Radius() const {
    return static_cast<int32_t>(std::lround(std::hypot(static_cast<double>(r.x1) - r.x2, static_cast<double>(r.y1) - r.y2)));
  }
};

// 1700 tenths are 170 degrees, about 2.967 radians.
float TenthDegreesToRadians(int32_t tenths) { return static_cast<float>(tenths) / 1800.0f * 3.141593f; }

// Bit 0 of latheFlags selects whether the axis runs along Y or X. a is the axis position, while b
// and c are offsets added to it, not absolute positions. With a = 1000, b = -3000 and c = 3000 the
// dashed limits lie at -2000 and 4000, and the dotted frame lies 500 inside them, at -1500 and
// 3500.
void PaintLatheAxis(const Painter& p) {
  const int32_t aux = p.view.layerColours[9];
  const bool alongY = (p.view.latheFlags & 1) != 0;
  const int32_t a = alongY ? p.r.x1 : p.r.y1;
  const int32_t b = alongY ? p.r.y1 : p.r.x1;
  const int32_t c = alongY ? p.r.y2 : p.r.x2;
  const int32_t lo = alongY ? gViewYMin : gViewXMin, hi = alongY ? gViewYMax : gViewXMax;
  // A line from (u1, v1) to (u2, v2) with u across the axis and v along it.
  const auto line = [&](int32_t u1, int32_t v1, int32_t u2, int32_t v2, int32_t colour, int16_t pattern) {
    // Swapping u and v here lets the calls below serve both axis directions.
    if (alongY) p.Line(u1, v1, u2, v2, colour, pattern, p.r.lineWidth);
    else p.Line(v1, u1, v2, u2, colour, pattern, p.r.lineWidth);
  };
  const int32_t left = a + b + 500, right = a + c - 500;
  const int16_t dot = p.Pattern(5), dash = p.Pattern(2);
  line(left, lo, left, hi, aux, dot);
  line(left, lo, right, lo, aux, dot);
  line(right, lo, right, hi, aux, dot);
  line(left, hi, right, hi, aux, dot);
  line(a + b, lo, a + b, hi, aux, dash);
  line(a + c, lo, a + c, hi, aux, dash);
  // The axis comes last so that it lies over the auxiliary lines, and it alone takes the caller's
  // colour.
  line(a, lo, a, hi, p.colour, dash);
}

// x2 and y2 are diameters here, halved with integer division, and (x1, y1) is the centre. With x2
// = 1000 and y2 = 800 the radii are 500 and 400, and the cross reaches 600 to each side.
void PaintThread(const Painter& p) {
  const ElementRecord& r = p.r;
  const int32_t rx = r.x2 / 2, ry = r.y2 / 2;
  const int32_t reach = std::max(rx, ry) + kThreadOverhang;
  // The cross has its auxiliary colour only when the thread is painted in its own colour. Under a
  // link-state colour it follows the caller, so that the whole symbol changes together.
  const int32_t cross = p.colour == r.color ? p.view.layerColours[9] : p.colour;
  const int16_t thin = static_cast<int16_t>(r.lineWidth - 1);
  p.Line(r.x1 - reach, r.y1, r.x1 + reach, r.y1, cross, p.Pattern(4), thin);
  p.Line(r.x1, r.y1 - reach, r.x1, r.y1 + reach, cross, p.Pattern(4), thin);
  // Bit 0 swaps the roles: when set, the full circle takes rx and the thin partial arc ry; when
  // clear, the other way round.
  const bool outside = (r.value104 & 1) != 0;
  WinLongCircleVE(p.dc, r.x1, r.y1, outside ? rx : ry, p.colour, 0, 0, r.linePattern, r.lineWidth);
  WinLongArcVE(p.dc, r.x1, r.y1, outside ? ry : rx, p.colour, TenthDegreesToRadians(1700), TenthDegreesToRadians(1000),
               r.linePattern, thin);
}

void PaintGrooving(const Painter& p) {
  std::array<int32_t, 4> xs{}, ys{};
  ComputeSlotOutline(p.r, xs, ys);
  // Four corners joined by three lines leave one side open: the first order omits the side between
  // corners 0 and 1, the second the side between 3 and 0. Bit 0 of word112 selects the second.
  static constexpr std::array<std::array<int, 4>, 2> kOrder{{{0, 3, 2, 1}, {0, 1, 2, 3}}};
  const std::array<int, 4>& o = kOrder[(p.r.word112 & 1) != 0 ? 1 : 0];
  for (size_t k = 0; k + 1 < o.size(); ++k)
    p.OwnLine(xs[static_cast<size_t>(o[k])], ys[static_cast<size_t>(o[k])], xs[static_cast<size_t>(o[k + 1])],
              ys[static_cast<size_t>(o[k + 1])]);
}

// Derives the label from the section number: 11 gives "1", and 10001 puts "1" into the Z text.
// Numbers up to 0, 3 to 10, and 10000 get no label.
void SectionLabel(const Painter& p) {
  const int16_t s = p.r.section;
  std::string text;
  int32_t height = 800, length = 0;
  if (s == 1 || s == 2) {
    text = LoadResText(s == 1 ? texts::kSectionLetterA : texts::kSectionLetterE);
    height = 1000;
    length = 1;
  } else if (s >= 11 && s <= 9999) {
    text = std::to_string(s - 10);
  } else if (s >= 10001) {
    text = FormatResText1(texts::kSectionLetterZ, std::to_string(s - 10000));
  } else {
    return;
  }
  // Zero means that no fixed length was set; sections 1 and 2 keep length 1 whatever the length of
  // their resource text.
  if (length == 0) length = static_cast<int32_t>(text.size());
  if (p.dc == nullptr) return;
  // The device's text colour is borrowed, so it must be put back for whatever is drawn next.
  const int32_t saved = p.dc->foreColor;
  p.dc->foreColor = kLightRed;
  cTextOut(p.dc, gViewXMin, p.r.y1 - 3, height, 0, text, length, p.view.labelFont);
  p.dc->foreColor = saved;
}

// On the lathe a non-zero section draws just between the record's ends, while zero spans the view
// along the axis. In milling, section -1000 is a vertical line and -2000 a horizontal one, both
// needing a non-zero sectionalView; other sections are horizontal and labelled.
void PaintSectionLine(const Painter& p, bool lathe) {
  const ElementRecord& r = p.r;
  if (lathe) {
    if (r.section != 0) p.Line(r.x1, r.y1, r.x2, r.y2, p.colour, p.Pattern(1), r.lineWidth);
    else if ((p.view.latheFlags & 1) != 0) p.Line(r.x1, gViewYMin, r.x2, gViewYMax, p.colour, p.Pattern(2), r.lineWidth);
    else p.Line(gViewXMin, r.y1, gViewXMax, r.y2, p.colour, p.Pattern(2), r.lineWidth);
    return;
  }
  if (r.section == -1000) {
    if (p.view.sectionalView != 0) p.Line(r.x1, gViewYMax, r.x1, gViewYMin, p.colour, p.Pattern(2), r.lineWidth);
    return;
  }
  if (r.section == -2000) {
    if (p.view.sectionalView != 0) p.OwnLine(gViewXMin, r.y1, gViewXMax, r.y2);
    return;
  }
  // The value -1 hides the ordinary section lines, yet the two special ones above still show,
  // since -1 is non-zero.
  if (p.view.sectionalView == -1) return;
  p.Line(gViewXMin, r.y1, gViewXMax, r.y2, p.colour, p.Pattern(2), r.lineWidth);
  SectionLabel(p);
}

// Types the display's painter draws for the linker too.
bool PaintedByDisplay(int16_t t) {
  // This list is consulted before the switch in PaintWithView, so a case added there for one of
  // these types would not be reached.
  switch (t) {
    case kElRichLabel: case kElRichEngraving: case kElCurveInterpolation: case kElCurveApproximation:
    case kElSlot: case kElDimHorizontal: case kElDimVertical: case kElDimAligned: case kElDimAngle:
    case kElDimRadius: case kElWorkZeroPoint: case kElUnclampPosition: case kElClamp: case kElTechnology:
    case kElReferencePoint: case kElStrokeLabel: case kElStrokeEngraving: case kElStrokeLabelMulti:
    case kElStrokeEngravingMulti: case kElAddTechnology: case kElTrueTypeOnArc: case kElStrokeOnArc:
    case kEl3DInterpolation:
      return true;
    default: return false;
  }
}

void PaintWithView(LinkHost& host, DrawDevice* dc, const LinkViewState& view, int16_t slot, int32_t colour,
                   int16_t& error) {
  // A copy, because a later seek may replace the block that the slot points into.
  const ElementRecord r = gElementStore[slot];
  const Painter p{dc, view, colour, r};
  const bool lathe = gLatheMode != 0;
  const int16_t t = r.type;
  if (r.section == gCurrentSection && t >= 1 && t <= 53) {
    if (PaintedByDisplay(t)) {
      host.DrawElementRecord(slot, colour, error);
    } else {
      switch (t) {
        case kElLine:
          // Two companions run parallel at the distance size, in black: along Y, y1 = 100 with
          // size 50 puts them at 50 and 150. This branch ignores zoneSection, which is tested only
          // for other lines.
          if (lathe && r.size != 0) {
            p.OwnLine(r.x1, r.y1, r.x2, r.y2);
            const int32_t d = r.size;
            const bool alongY = (view.latheFlags & 1) != 0;
            for (const int32_t k : {-d, d}) {
              if (alongY) p.Line(r.x1, r.y1 + k, r.x2, r.y2 + k, kBlack, r.linePattern, r.lineWidth);
              else p.Line(r.x1 + k, r.y1, r.x2 + k, r.y2, kBlack, r.linePattern, r.lineWidth);
            }
          } else if (r.zoneSection == 0) {
            p.OwnLine(r.x1, r.y1, r.x2, r.y2);
          }
          break;
        case kElCircle:
          WinLongCircleVE(p.dc, r.x2, r.y2, p.Radius(), colour, 0, 0, r.linePattern, r.lineWidth);
          break;
        case kElRectangle:
          WinLongRectVE(p.dc, r.x1, r.y1, r.x2, r.y2, r.angle1, r.angle2, colour, r.linePattern, r.lineWidth);
          break;
        case kElPolygon: case kElFreehand: case kElEdgeContour:
          if (r.zoneSection == 0) p.OwnLine(r.x1, r.y1, r.x2, r.y2);
          break;
        case kElArc:
          if (r.zoneSection == 0)
            WinLongArcVE(p.dc, r.x2, r.y2, p.Radius(), colour, r.angle2, r.angle1, r.linePattern, r.lineWidth);
          break;
        case kElPoint: DrawVarPointVE(p.dc, r.x1, r.y1, colour, 3); break;
        case kElEllipse: {
          // The longer half-axis becomes the radius and the shorter is passed as a ratio in one of
          // two arguments: 400 by 200 gives radius 400 and a second ratio of 0.5. Equal axes take
          // the else branch with ratio 1, and the test for b == 0 there prevents 0 / 0.
          const int32_t a = std::abs(r.x1 - r.x2), b = std::abs(r.y1 - r.y2);
          if (b < a)
            WinLongCircleVE(p.dc, r.x2, r.y2, a, colour, 0, static_cast<float>(b) / static_cast<float>(a),
                            r.linePattern, r.lineWidth);
          else
            WinLongCircleVE(p.dc, r.x2, r.y2, b, colour, b == 0 ? 0.0f : static_cast<float>(a) / static_cast<float>(b),
                            0, r.linePattern, r.lineWidth);
          break;
        }
        case kElTurningAxis: PaintLatheAxis(p); break;
        case kElZoneRectangle: case kElZoneStl:
          WinLongRectVE(p.dc, r.x1, r.y1, r.x2, r.y2, r.angle1, r.angle2, view.layerColours[10], p.Pattern(1),
                        r.lineWidth);
          // The caller's colour is drawn second so that it lies over the zone colour.
          WinLongRectVE(p.dc, r.x1, r.y1, r.x2, r.y2, r.angle1, r.angle2, colour, r.linePattern, r.lineWidth);
          break;
        case kElZoneCircle:
          WinLongCircleVE(p.dc, r.x2, r.y2, p.Radius(), view.layerColours[10], 0, 0, p.Pattern(1), r.lineWidth);
          WinLongCircleVE(p.dc, r.x2, r.y2, p.Radius(), colour, 0, 0, r.linePattern, r.lineWidth);
          p.Line(r.x1, r.y1, r.x2, r.y2, view.layerColours[10], p.Pattern(5), r.lineWidth);
          break;
        case kElZoneSection: p.OwnLine(r.x1, r.y1, r.x2, r.y2); break;
        case kElThread: PaintThread(p); break;
        case kElParting: PaintGrooving(p); break;
        case kEl3DPolygon:
          if (r.zoneSection != 0) break;
          // Selection and background colours must cover the run evenly. In other colours the
          // records alternate by runSeq: odd ones take the given colour, even ones layer colour
          // 10.
          if (colour == view.selectionColour || colour == view.backgroundColour)
            p.Line(r.x1, r.y1, r.x2, r.y2, colour, p.Pattern(1), r.lineWidth);
          else
            p.Line(r.x1, r.y1, r.x2, r.y2, (r.runSeq & 1) != 0 ? colour : view.layerColours[10], p.Pattern(1),
                   r.lineWidth);
          break;
        default: break;  // 24, 27, 33, 36 to 43, 46 and 48 paint nothing here
      }
    }
  }
  // A section line uses its section field as a kind or label number, so comparing it with
  // gCurrentSection must not decide whether it is painted.
  if (t == kElSection) PaintSectionLine(p, lathe);
}

}  // namespace

void PaintLinkElement(int16_t slot, int32_t colour, int16_t& error) {
  LinkHost& host = LinkView();
  PaintWithView(host, host.LinkDrawDevice(), host.ViewState(), slot, colour, error);
}

void RedrawLinkView() {
  LinkHost& host = LinkView();
  // Returns before BeginLinkRedraw, so the begin and end calls stay paired.
  if (gLatheMode != 0) {
    host.RedrawLatheViews();
    return;
  }
  host.BeginLinkRedraw();
  // The view stays as it is for the whole repaint.
  const LinkViewState view = host.ViewState();
  DrawDevice* const dc = host.LinkDrawDevice();
  // Starts at 1; record 0 is not painted.
  for (int32_t i = 1; i < gElementCount; ++i) {
    int16_t slot = 0;
    const ElementRecord* r = SeekStoreRecord(gElementStore, i, slot);
    // A failed seek skips this record and the repaint carries on.
    if (r == nullptr) continue;
    // The range test must come before the lookup below, which uses the layer as an index.
    if (r->layer < 0 || static_cast<size_t>(r->layer) >= gLayerFlags.size()) continue;
    if ((gLayerFlags[static_cast<size_t>(r->layer)] & 1) == 0 || r->deleted != 0) continue;
    // Fresh for each record, so one failure doesn't affect the following elements.
    int16_t error = 0;
    PaintWithView(host, dc, view, slot, r->color, error);
  }
  host.EndLinkRedraw();
}

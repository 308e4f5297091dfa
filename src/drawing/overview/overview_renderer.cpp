// The overview renderer and its type table.
#include "drawing/overview/overview_renderer.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/drawing_state.h"
#include "core/geometry/slot_outline.h"
#include "core/geometry/stroke_font_state.h"
#include "core/mode_state.h"
#include "core/records/element_kinds.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/element_painter.h"
#include "drawing/display/frame_markers.h"
#include "drawing/display/painters/paint_common.h"
#include "drawing/display/painters/text_symbol_painter.h"
#include "drawing/display/painters/zone_model_painter.h"
#include "drawing/display/redraw.h"
#include "drawing/overview/overview_painters.h"
#include "drawing/overview/overview_texts.h"
#include "drawing/overview/state.h"
#include "drawing/state.h"
#include "files/state.h"
#include "platform/draw_library.h"
#include "platform/int_helpers.h"

namespace {

// Octagon radii and the reference point's cross arms, 1/100 mm.
constexpr int32_t kZeroOctagon = 370, kClampOctagon = 600, kReferenceOctagon = 222, kReferenceArm = 370;
constexpr int32_t kChuckColour = 0x00FFFF;  // yellow
constexpr int32_t kLabelColour = 0x0000FF;  // light red
constexpr int32_t kLetterHeight = 1000, kNumberHeight = 800;
constexpr int16_t kGuideVertical = -1000, kGuideHorizontal = -2000;

// The index is not checked. The painters here pass 1, 2 and 7, so the pattern table must hold at
// least eight entries.
int16_t Dash(int i) { return gLineDashPatterns[static_cast<size_t>(i)]; }

// Rounds with nearbyint, which in the default rounding mode takes halves to the even neighbour:
// 2.5 gives 2 and 3.5 gives 4.
int32_t RoundEven(float v) { return static_cast<int32_t>(std::nearbyint(static_cast<double>(v))); }

// A record without a valid text index yields one static empty string, so the returned reference
// outlives the call. A valid index returns a reference into the table itself, which holds only
// until the table changes.
const std::string& TextOf(const ElementRecord& r) {
  static const std::string kEmpty;
  if (r.refIndex < 0 || static_cast<size_t>(r.refIndex) >= gTextTable.size()) return kEmpty;
  return gTextTable[static_cast<size_t>(r.refIndex)];
}

// What one element is painted with.
struct Paint {
  DrawFrame& pic;
  // Refers to the copy that DrawOverviewElement holds, so a painter may read it even after the
  // store has moved to another block.
  const ElementRecord& r;
  int32_t col;
  // Counts within the store block that was current when painting began. Turn it into a global
  // index before calling anything that moves the store.
  int16_t slot;
  // The caller's variable: what a curve painter writes here ends the element loop in
  // DrawViewSectionOverview.
  int16_t& error;
  WorkAreaEdges edges;

  void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
    WinLongLineVE(pic.hDC(), x1, y1, x2, y2, col, r.linePattern, r.lineWidth);
  }
  int32_t Help() const { return AuxiliaryColour(pic, col); }
  // Hands the work area's edges to the shared figure painters as their limits, together with the
  // overview's frame.
  FigureTarget Target() const { return {pic, edges.xlo, edges.xhi, edges.ylo, edges.yhi}; }
};

using PaintFn = void (*)(const Paint& p);

// Polygon, freehand and edge contour records come here too: each record is painted as one segment
// between its own two points.
void Segment(const Paint& p) { p.Line(p.r.x1, p.r.y1, p.r.x2, p.r.y2); }

// The second point is the centre and the first lies on the circle, so the radius is taken from the
// offsets between them.
void Circle(const Paint& p) {
  const ElementRecord& r = p.r;
  WinLongCircleVE(p.pic.hDC(), r.x2, r.y2, PythagLong(r.x1 - r.x2, r.y1 - r.y2), p.col, 0.0f, 0.0f, r.linePattern,
                  r.lineWidth);
}

void Rectangle(const Paint& p) {
  const ElementRecord& r = p.r;
  WinLongRectVE(p.pic.hDC(), r.x1, r.y1, r.x2, r.y2, r.angle1, r.angle2, p.col, r.linePattern, r.lineWidth);
}

void TextFrame(const Paint& p) {
  const ElementRecord& r = p.r;
  if (gShowHelpLines != 0)
    WinLongRectText(p.pic.hDC(), r.x1, r.y1, r.x2, r.y2, r.angle1, r.textAlign, p.Help(), Dash(7), 1);
}

void RichLabel(const Paint& p) {
  const ElementRecord& r = p.r;
  TextFrame(p);
  // For rich texts x2 and y2 are the width and height of the box, not a second point. The size
  // field carries the text height and the plane field the vertical alignment.
  DrawOverviewRtfText(p.pic, r.x1, r.y1, r.x2, r.y2, r.angle1, TextOf(r), r.size, r.plane, p.col);
}

void RichEngraving(const Paint& p) {
  const ElementRecord& r = p.r;
  TextFrame(p);
  // Here textAlign carries the mirror bits, which the glyph painter tests as 1 and 2. The vertical
  // alignment comes from plane, as in RichLabel.
  DrawOverviewRtfEngraving(p.pic, r.x1, r.y1, r.x2, r.y2, r.angle1, TextOf(r), r.size, r.plane, p.col, r.textAlign);
}

void Arc(const Paint& p) {
  const ElementRecord& r = p.r;
  // Centre and radius come from the points as in Circle. The call takes angle2 before angle1, the
  // reverse of the field names' order.
  WinLongArcVE(p.pic.hDC(), r.x2, r.y2, PythagLong(r.x1 - r.x2, r.y1 - r.y2), p.col, r.angle2, r.angle1,
               r.linePattern, r.lineWidth);
}

void Point(const Paint& p) { DrawVarPointVE(p.pic.hDC(), p.r.x1, p.r.y1, p.col, 3); }

void Curve(const Paint& p) {
  // The first record paints its whole run, and the later records of that run paint nothing here.
  // Without the test a run of 50 records would be painted 50 times.
  if (p.r.runSeq == 1) DrawOverviewCurve(p.pic, GetElementGlobalIndex(p.slot), p.col, p.error);
}

void Slot(const Paint& p) {
  const ElementRecord& r = p.r;
  if (gShowHelpLines != 0) {
    std::array<int32_t, 4> xs{}, ys{};
    ComputeSlotOutline(r, xs, ys);
    for (int i = 0; i < 4; ++i) {
      // The modulo closes the outline: sides 0-1, 1-2, 2-3 and then 3-0.
      const int j = (i + 1) % 4;
      WinLongLineVE(p.pic.hDC(), xs[i], ys[i], xs[j], ys[j], p.Help(), Dash(7), 1);
    }
  }
  DrawOverviewSlot(p.pic, r, p.col, r.textAlign);
}

// The half axes are the absolute coordinate differences between centre and first point. The longer
// one becomes the radius and the other is passed as a ratio to it: half axes 400 and 100 give
// radius 400 and fy 0.25, while 100 and 400 give radius 400 and fx 0.25.
void Ellipse(const Paint& p) {
  const ElementRecord& r = p.r;
  const int32_t a = std::abs(r.x1 - r.x2), b = std::abs(r.y1 - r.y2);
  int32_t radius = 0;
  float fx = 0.0f, fy = 0.0f;
  if (a > b) {
    radius = a;
    fy = static_cast<float>(b) / static_cast<float>(a);
  } else {
    radius = b;
    // In this branch a is not greater than b, so b of zero means both are zero. The test avoids
    // dividing zero by zero, and the radius is then 0.
    fx = b == 0 ? 0.0f : static_cast<float>(a) / static_cast<float>(b);
  }
  WinLongCircleVE(p.pic.hDC(), r.x2, r.y2, radius, p.col, fx, fy, r.linePattern, r.lineWidth);
}

void Dimension(const Paint& p) { DrawOverviewDimension(p.pic, p.r, p.col); }

// Always at the drawing origin, whatever the record's points.
void WorkZero(const Paint& p) {
  p.Line(0, p.edges.ylo, 0, p.edges.yhi);
  p.Line(p.edges.xlo, 0, p.edges.xhi, 0);
  DrawOverviewOctagon(p.pic, 0, 0, kZeroOctagon, p.col);
}

void Clamp(const Paint& p) { DrawOverviewOctagon(p.pic, p.r.x1, p.r.y1, kClampOctagon, p.col); }

void ReferencePoint(const Paint& p) {
  const ElementRecord& r = p.r;
  DrawOverviewOctagon(p.pic, r.x1, r.y1, kReferenceOctagon, p.col);
  // The arms are 370 long against an octagon radius of 222, so the cross reaches out of the
  // octagon on all four sides.
  p.Line(r.x1 - kReferenceArm, r.y1, r.x1 + kReferenceArm, r.y1);
  p.Line(r.x1, r.y1 - kReferenceArm, r.x1, r.y1 + kReferenceArm);
}

void StrokeText(const Paint& p) {
  const ElementRecord& r = p.r;
  // With no stroke font there is nothing to draw the text with, so the element is left out.
  if (gStrokeFontCount == 0) return;
  // Stroke texts reuse the record's fields: plane is the font, x2 the letter height, textFlags the
  // spacing and textAlign the mirroring.
  DrawOverviewStrokeText(p.pic, r.x1, r.y1, TextOf(r), r.plane, r.angle1, r.angle2, r.x2, r.textFlags, r.textAlign,
                         p.col);
}

void TurningAxis(const Paint& p) { PaintTurningAxisFigure(p.Target(), p.r, p.col); }
void Thread(const Paint& p) { PaintThreadFigure(p.Target(), p.r, p.col); }
void Parting(const Paint& p) { PaintPartingFigure(p.Target(), p.r, p.col); }
void Polygon3D(const Paint& p) { Paint3DPolygonFigure(p.Target(), p.r, p.col); }

void Interpolation3D(const Paint& p) {
  // As in Curve, the first record stands for the run. Records with a zone section are left out
  // altogether.
  if (p.r.zoneSection != 0 || p.r.runSeq != 1) return;
  // The start marker has the selection colour, whatever colour the element itself is painted in.
  PlotPointMarker(p.pic.hDC(), p.r.x1, p.r.y1, gSelectionColor);
  DrawOverview3DInterpolation(p.pic, GetElementGlobalIndex(p.slot), p.col, p.error);
}

// Built at compile time and indexed by type slot. Entries not set here stay null, and
// DrawOverviewElement skips them. A new element type therefore paints nothing until it gets a line
// here. Section elements have no entry because they are painted apart, by SectionLine.
constexpr std::array<PaintFn, kElementTypeSlots> kPainters = [] {
  std::array<PaintFn, kElementTypeSlots> t{};
  t[kElLine] = Segment;
  t[kElCircle] = Circle;
  t[kElRectangle] = Rectangle;
  t[kElPolygon] = t[kElFreehand] = t[kElEdgeContour] = Segment;
  t[kElRichLabel] = RichLabel;
  t[kElRichEngraving] = RichEngraving;
  t[kElArc] = Arc;
  t[kElPoint] = Point;
  t[kElCurveInterpolation] = t[kElCurveApproximation] = Curve;
  t[kElSlot] = Slot;
  t[kElEllipse] = Ellipse;
  for (int16_t type : {kElDimHorizontal, kElDimVertical, kElDimAligned, kElDimAngle, kElDimRadius,
                       kElUnclampPosition, kElTechnology, kElAddTechnology})
    t[static_cast<size_t>(type)] = Dimension;
  t[kElWorkZeroPoint] = WorkZero;
  t[kElClamp] = Clamp;
  t[kElReferencePoint] = ReferencePoint;
  t[kElStrokeLabel] = t[kElStrokeEngraving] = StrokeText;
  t[kElTurningAxis] = TurningAxis;
  t[kElThread] = Thread;
  t[kElParting] = Parting;
  t[kEl3DPolygon] = Polygon3D;
  t[kEl3DInterpolation] = Interpolation3D;
  return t;
}();

// The label of a model section s over its line: "A", "E", the number for
// 11..9999, "Z<n>" above 10000.
void SectionLabel(DrawFrame& pic, int16_t s, int32_t x, int32_t y) {
  std::string label;
  int32_t height = kNumberHeight;
  if (s == 1 || s == 2) {
    label = LoadResText(s == 1 ? texts::kSectionLetterA : texts::kSectionLetterE);
    height = kLetterHeight;
  } else if (s >= 11 && s <= 9999) {
    // The number shown is the section less 10: section 15 is labelled "5".
    label = std::to_string(s - 10);
  } else if (s >= 10001) {
    label = FormatResText1(texts::kSectionLetterZ, std::to_string(s - 10000));
  }
  // Values outside the ranges above, such as 0, 3 to 10, 10000 and negative ones, leave the label
  // empty, and no text is painted.
  if (label.empty()) return;
  const ForeColourScope fore(pic, kLabelColour);
  cTextOut(pic.hDC(), x, y, height, 0, label, static_cast<int32_t>(label.size()), LabelFontName());
}

// In lathe mode a section element is a plain line or a line across the whole work area. Otherwise
// its section value tells whether it is a vertical guide, a horizontal guide or a labelled model
// section.
void SectionLine(const Paint& p) {
  const ElementRecord& r = p.r;
  const WorkAreaEdges& e = p.edges;
  DrawDevice* const hdc = p.pic.hDC();
  const int16_t s = r.section, width = r.lineWidth;
  if (gLatheMode != 0) {
    // A section other than 0 keeps its own two end points. Section 0 is stretched to the work
    // area's edges, along X when bit 0 of the lathe flags is clear and along Y when it is set.
    if (s != 0) WinLongLineVE(hdc, r.x1, r.y1, r.x2, r.y2, p.col, Dash(1), width);
    else if ((gLatheFlags & 1) == 0) WinLongLineVE(hdc, e.xlo, r.y1, e.xhi, r.y2, p.col, Dash(2), width);
    else WinLongLineVE(hdc, r.x1, e.ylo, r.x2, e.yhi, p.col, Dash(2), width);
    return;
  }
  if (s == kGuideVertical) {
    // Any value but 0 shows the guides, so they are painted even at -1, where the model section
    // lines below are not.
    if (gModelSectionalView != 0) WinLongLineVE(hdc, r.x1, e.yhi, r.x1, e.ylo, p.col, Dash(2), width);
    return;
  }
  if (s == kGuideHorizontal) {
    if (gModelSectionalView != 0) p.Line(e.xlo, r.y1, e.xhi, r.y2);
    return;
  }
  // Has to come after the guide cases, since -1 suppresses the section lines and their labels but
  // not the guides.
  if (gModelSectionalView == -1) return;
  WinLongLineVE(hdc, e.xlo, r.y1, e.xhi, r.y2, p.col, Dash(2), width);
  SectionLabel(p.pic, s, e.xlo, r.y1 - 3);
}

}  // namespace

// Worked out afresh on each call, so a changed zero point takes effect at once. With a width of
// 26000 and a zero point at 5000 the X edges are -5000 and 21000.
WorkAreaEdges CurrentWorkAreaEdges() {
  const int32_t w = RoundEven(gWorkAreaWidth), h = RoundEven(gWorkAreaHeight);
  return {-gWorkpieceZeroX, w - gWorkpieceZeroX, -gWorkpieceZeroY, h - gWorkpieceZeroY};
}

void DrawOverviewElement(DrawFrame& pic, int16_t slot, int32_t colour, int16_t& error) {
  // A copy: the curve painters move the store to other blocks.
  const ElementRecord r = gElementStore[slot];
  const Paint p{pic, r, colour, slot, error, CurrentWorkAreaEdges()};
  // Elements of another model section are not painted. The null test passes over types without a
  // painter.
  if (r.section == gCurrentSection)
    if (const PaintFn paint = kPainters[TypeSlot(r.type)]) paint(p);
  // Outside the section test on purpose of order: a section line is painted whichever section is
  // the current one.
  if (r.type == kElSection) SectionLine(p);
}

void DrawOverviewGrid(DrawFrame& pic) {
  if ((gGridFlags & 2) == 0) return;
  // At 0.005 pixels per unit a step of 500 is 2.5 pixels and is painted; at 0.0025 it is 1.25 and
  // is not. The test also keeps a step of zero from reaching the multiples below.
  if (static_cast<float>(gGridStepTable) * gOverviewScale <= 2.0f) return;
  const WorkAreaEdges e = CurrentWorkAreaEdges();
  const int32_t step = gGridStepTable;
  // A square work area counts as portrait.
  const int16_t portrait = RoundEven(gWorkAreaWidth) <= RoundEven(gWorkAreaHeight) ? 1 : 0;
  cRasterZeichnen(pic.hDC(), FirstGridMultiple(e.xlo, step), FirstGridMultiple(e.ylo, step), step, 0, portrait);
}

void DrawOverviewLatheChuck(DrawFrame& pic) {
  if ((gLayerFlags[10] & 1) == 0 || gLatheMode == 0 || (gMarkerFlags & 1) == 0) return;
  const WorkAreaEdges e = CurrentWorkAreaEdges();
  // A is the chuck's outer half width: 500 more than the stock radius, but at least 2000. A radius
  // of 1500 gives 2000 and one of 1800 gives 2300.
  const int32_t R = gStockOuterRadius, A = R > 1500 ? R + 500 : 2000;
  std::array<int32_t, 6> x{}, y{};
  // Bit 0 chooses the axis the chuck lies along, clear for X and set for Y. Bit 1 for X, or bit 2
  // for Y, moves it from the low edge to the high one.
  if ((gLatheFlags & 1) == 0) {
    if ((gLatheFlags & 2) == 0) {
      // Six corners in order round the outline: it narrows or widens from R to A over the first
      // 1000, then runs at A for 2000 to the work area's edge. The x and y lists must keep the
      // same order.
      x = {e.xlo + 3000, e.xlo + 2000, e.xlo, e.xlo, e.xlo + 2000, e.xlo + 3000};
    } else {
      // The same profile turned round: the face lies 3000 inside the high edge and the back on it.
      const int32_t E = e.xhi - 3000;
      x = {E, E + 1000, E + 3000, E + 3000, E + 1000, E};
    }
    y = {R, A, A, -A, -A, -R};
  } else {
    x = {R, A, A, -A, -A, -R};
    if ((gLatheFlags & 4) == 0) {
      y = {e.ylo + 3000, e.ylo + 2000, e.ylo, e.ylo, e.ylo + 2000, e.ylo + 3000};
    } else {
      const int32_t E = e.yhi - 3000;
      y = {E, E + 1000, E + 3000, E + 3000, E + 1000, E};
    }
  }
  // The frame's draw mode is kept and put back at the end, so the caller's mode survives this
  // painter.
  const int16_t mode = pic.DrawMode();
  pic.SetDrawMode(kDrawModeCopyPen);
  for (size_t i = 0; i < 6; ++i) {
    const size_t j = (i + 1) % 6;
    WinLongLineVE(pic.hDC(), x[i], y[i], x[j], y[j], kChuckColour, kSolidPattern, 1);
  }
  pic.SetDrawMode(mode);
}

void DrawViewSectionOverview(DrawFrame& pic) {
  // Must come before the painting: everything down to the last line goes into the persistent
  // image.
  pic.SetAutoRedraw(true);
  pic.SetDrawMode(kDrawModeCopyPen);
  pic.Cls();
  DrawOverviewLatheChuck(pic);
  DrawOverviewGrid(pic);
  // Index 0 is not visited, and a count of 0 or 1 paints no elements.
  for (int32_t i = 1; i < gElementCount; ++i) {
    int16_t slot = 0, error = 0;
    // Every pass seeks its record again by global index, so it does not matter that a curve
    // painter left the store at another block.
    const ElementRecord* at = SeekStoreRecord(gElementStore, i, slot);
    if (at == nullptr) break;
    const ElementRecord& r = *at;
    // A layer outside 1 to 10 becomes 0 and the element is skipped, which also keeps the index
    // into the layer flags in range.
    const int16_t layer = r.layer >= 1 && r.layer <= 10 ? r.layer : 0;
    if (layer == 0 || (gLayerFlags[static_cast<size_t>(layer)] & 1) == 0 || r.deleted != kElementPresent) continue;
    DrawOverviewElement(pic, slot, r.color, error);
    if (error != 0) break;
  }
  // The mode stays XOR after the return. The window's cross and rectangle depend on it, because
  // they are erased by being drawn a second time.
  pic.SetDrawMode(kDrawModeXorPen);
  // Drawn before the persistent image is switched off, so the main view's window stays in the
  // picture as a fixed mark.
  WinLongLineB(pic.hDC(), gViewXMin, gViewYMin, gViewXMax, gViewYMax, gRubberBandColor);
  pic.SetAutoRedraw(false);
}

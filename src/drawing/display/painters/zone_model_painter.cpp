// Zones, model sections, the lathe auxiliary axis and the 3D types. Figures
// that span the view (the axis, guide and section lines) reach the edges of
// the window in force when they are painted.
#include "drawing/display/painters/zone_model_painter.h"

#include <string>

#include "core/drawing_state.h"
#include "core/mode_state.h"
#include "core/stores/stores.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/display/curve_painter.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/painters/paint_common.h"
#include "drawing/state.h"
#include "platform/draw_library.h"
#include "platform/int_helpers.h"

namespace {

// Offset of the lathe axis's dotted frame inside its two levels.
constexpr int32_t kAxisFrameInset = 500;
// Model-section labels: colour red, heights 1/100 mm.
constexpr int32_t kLabelColour = 0x0000FF;
constexpr int32_t kLetterHeight = 1000, kNumberHeight = 800;
// Reserved values of the record's section number. Being negative, they cannot meet the label
// codes, which start at 1.
constexpr int32_t kGuideVertical = -1000, kGuideHorizontal = -2000;

// Nothing here checks the index; the callers in these painters pass the literals 1, 2 and 5.
int16_t Pattern(int i) { return gLineDashPatterns[static_cast<size_t>(i)]; }

}  // namespace

void PaintRectangularZone(int16_t&, const ElementRecord& r, int32_t colour, int16_t&) {
  ElementMarker(r.x1, r.y1);
  DrawDevice* hdc = PicDrawFrame().hDC();
  // The outline is drawn twice over the same points, first in layer 10's colour and then in the
  // paint colour with the record's own pattern. The order matters, since the later call lies on
  // top.
  WinLongRectVE(hdc, r.x1, r.y1, r.x2, r.y2, r.angle1, r.angle2, gLayerColors[10], Pattern(1), r.lineWidth);
  WinLongRectVE(PicDrawFrame().hDC(), r.x1, r.y1, r.x2, r.y2, r.angle1, r.angle2, colour, r.linePattern,
                r.lineWidth);
}

void PaintCircularZone(int16_t&, const ElementRecord& r, int32_t colour, int16_t&) {
  ElementMarker(r.x1, r.y1);
  // (x2, y2) is the centre and (x1, y1) a point on the rim. The final line joins the two and so
  // shows the radius.
  const int32_t radius = PythagLong(r.x1 - r.x2, r.y1 - r.y2);
  WinLongCircleVE(PicDrawFrame().hDC(), r.x2, r.y2, radius, gLayerColors[10], 0.0f, 0.0f, Pattern(1), r.lineWidth);
  WinLongCircleVE(PicDrawFrame().hDC(), r.x2, r.y2, radius, colour, 0.0f, 0.0f, r.linePattern, r.lineWidth);
  PenLine(r.x1, r.y1, r.x2, r.y2, gLayerColors[10], Pattern(1), r.lineWidth);
}

void PaintZoneSection(int16_t&, const ElementRecord& r, int32_t colour, int16_t&) {
  ElementMarker(r.x1, r.y1);
  RecordLine(r.x1, r.y1, r.x2, r.y2, colour, r);
}

void Paint3DPolygonSegment(int16_t&, const ElementRecord& r, int32_t colour, int16_t&) {
  Paint3DPolygonFigure(MainFigureTarget(), r, colour);
}

void Paint3DPolygonFigure(const FigureTarget& to, const ElementRecord& r, int32_t colour) {
  // Only records with zone section 0 are painted; any other value leaves neither line nor marker.
  if (r.zoneSection != 0) return;
  // The marker belongs to the run as a whole, so only its first segment sets one.
  if (r.runSeq == 1) ElementMarker(to.frame, r.x1, r.y1);
  // Painted in its own colour, the segments alternate with layer 10's colour;
  // highlighted or erased, all take the paint colour.
  const bool own = colour != gSelectionColor && colour != to.frame.BackColor();
  // Odd segments keep the paint colour and even ones take layer 10's: segments 1, 2, 3 come out as
  // own, layer 10, own.
  const int32_t c = own && r.runSeq % 2 == 0 ? gLayerColors[10] : colour;
  PenLine(to.frame, r.x1, r.y1, r.x2, r.y2, c, Pattern(1), r.lineWidth);
}

void Paint3DInterpolation(int16_t& slot, const ElementRecord& r, int32_t colour, int16_t& status) {
  // The first record stands for the whole run. Letting the later ones through would draw the same
  // curve again for each of them.
  if (r.zoneSection != 0 || r.runSeq != 1) return;
  ElementMarker(r.x1, r.y1);
  // slot counts within the current block only, so it is turned into the global index the curve
  // painter is given.
  Draw3DCurveElement(GetElementGlobalIndex(slot), colour, status);
}

void PaintTurningAxis(int16_t&, const ElementRecord& r, int32_t colour, int16_t&) {
  PaintTurningAxisFigure(MainFigureTarget(), r, colour);
}

void PaintTurningAxisFigure(const FigureTarget& to, const ElementRecord& r, int32_t colour) {
  DrawFrame& f = to.frame;
  const int32_t layer9 = gLayerColors[9];
  const int16_t width = r.lineWidth;
  // Bit 0 of gLatheFlags turns the axis: clear draws it horizontally, set vertically. The two
  // branches mirror each other with x and y exchanged, so a change to one needs its counterpart in
  // the other.
  if ((gLatheFlags & 1) == 0) {
    const int32_t x0 = to.xMin, x1 = to.xMax;
    // y1 is the level of the axis, while x1 and x2 are offsets from it. With y1 = 0, x1 = -5000
    // and x2 = 5000 the levels lie at -5000 and 5000, and the frame inside them at -4500 and 4500.
    const int32_t a = r.y1, lo = a + r.x1 + kAxisFrameInset, hi = a + r.x2 - kAxisFrameInset;
    PenLine(f, x0, lo, x1, lo, layer9, Pattern(5), width);
    PenLine(f, x0, lo, x0, hi, layer9, Pattern(5), width);
    PenLine(f, x0, hi, x1, hi, layer9, Pattern(5), width);
    PenLine(f, x1, lo, x1, hi, layer9, Pattern(5), width);
    PenLine(f, x0, a + r.x1, x1, a + r.x1, layer9, Pattern(2), width);
    PenLine(f, x0, a + r.x2, x1, a + r.x2, layer9, Pattern(2), width);
    ElementMarkerAlways(f, x0, a);
    // The axis comes last and alone takes the paint colour; the frame and the two levels stay in
    // layer 9's colour even when the element is highlighted.
    PenLine(f, x0, a, x1, a, colour, Pattern(2), width);
  } else {
    const int32_t y0 = to.yMin, y1 = to.yMax;
    // The roles are exchanged here: x1 places the axis, and y1 and y2 are the offsets of the
    // levels.
    const int32_t a = r.x1, lo = a + r.y1 + kAxisFrameInset, hi = a + r.y2 - kAxisFrameInset;
    PenLine(f, lo, y0, lo, y1, layer9, Pattern(5), width);
    PenLine(f, lo, y0, hi, y0, layer9, Pattern(5), width);
    PenLine(f, hi, y0, hi, y1, layer9, Pattern(5), width);
    PenLine(f, lo, y1, hi, y1, layer9, Pattern(5), width);
    PenLine(f, a + r.y1, y0, a + r.y1, y1, layer9, Pattern(2), width);
    PenLine(f, a + r.y2, y0, a + r.y2, y1, layer9, Pattern(2), width);
    ElementMarkerAlways(f, a, y0);
    PenLine(f, a, y0, a, y1, colour, Pattern(2), width);
  }
}

void PaintModelSection(int16_t&, const ElementRecord& r, int32_t colour, int16_t&) {
  const int16_t code = r.section;
  const int16_t width = r.lineWidth;
  // In lathe mode the code only chooses the line: 0 spans the view, anything else joins the
  // record's own points. No label is drawn.
  if (gLatheMode != 0) {
    if (code == 0) {
      if ((gLatheFlags & 1) == 0)
        PenLine(gViewXMin, r.y1, gViewXMax, r.y2, colour, Pattern(2), width);
      else
        PenLine(r.x1, gViewYMin, r.x2, gViewYMax, colour, Pattern(2), width);
    } else {
      PenLine(r.x1, r.y1, r.x2, r.y2, colour, Pattern(1), width);
    }
    return;
  }
  if (code == kGuideVertical) {
    // Guide lines need a non-zero gModelSectionalView, whereas the section lines further down
    // vanish only at -1. At 0 only section lines show, at -1 only guides.
    if (gModelSectionalView == 0) return;
    ElementMarker(r.x1, gViewYMin);
    PenLine(r.x1, gViewYMax, r.x1, gViewYMin, colour, Pattern(2), width);
    return;
  }
  if (code == kGuideHorizontal) {
    if (gModelSectionalView == 0) return;
    ElementMarker(gViewXMin, r.y1);
    RecordLine(gViewXMin, r.y1, gViewXMax, r.y2, colour, r);
    return;
  }
  if (gModelSectionalView == -1) return;
  ElementMarker(gViewXMin, r.y1);
  PenLine(gViewXMin, r.y1, gViewXMax, r.y2, colour, Pattern(2), width);
  std::string label;
  int32_t height = kNumberHeight;
  // Codes 1 and 2 give letters, 11 to 9999 the number less 10, and codes above 10000 the number
  // less 10000 in the Z text: 15 becomes 5 and 10003 becomes Z with 3. Codes 3 to 10 and 10000
  // itself leave the label empty, so only the line appears.
  if (code == 1 || code == 2) {
    label = LoadResText(code == 1 ? texts::kSectionLetterA : texts::kSectionLetterE);
    height = kLetterHeight;
  } else if (code > 10 && code < 10000) {
    label = std::to_string(code - 10);
  } else if (code > 10000) {
    label = FormatResText1(texts::kSectionLetterZ, std::to_string(code - 10000));
  }
  if (label.empty()) return;
  // The scope object needs its name: an unnamed temporary would be destroyed before cTextOut runs.
  const ForeColourScope fore(kLabelColour);
  cTextOut(PicDrawFrame().hDC(), gViewXMin, r.y1 - 3, height, 0, label, static_cast<int32_t>(label.size()),
           LabelFontName());
}

// Texts, marker symbols, pictures, threads and grooves.
#include "drawing/display/painters/text_symbol_painter.h"

#include <array>

#include "core/drawing_state.h"
#include "core/geometry/chord_points.h"
#include "core/geometry/slot_outline.h"
#include "core/geometry/stroke_font_state.h"
#include "core/records/element_kinds.h"
#include "core/stores/store_state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/element_painter.h"
#include "drawing/display/frame_markers.h"
#include "drawing/display/painters/paint_common.h"
#include "drawing/display/painters/picture_painter.h"
#include "drawing/display/painters/stroke_text_painter.h"
#include "drawing/state.h"
#include "platform/draw_library.h"
#include "platform/int_helpers.h"
#include "text/arc_text_painters.h"
#include "text/rtf_text_elements.h"

namespace {

// Octagon sizes and the reference point's cross arms, 1/100 mm.
constexpr int32_t kWorkZeroOctagon = 370;
constexpr int32_t kClampOctagon = 600;
constexpr int32_t kReferenceOctagon = 222;
constexpr int32_t kReferenceArm = 370;
// How far a thread's cross reaches beyond its larger radius.
constexpr int32_t kThreadCrossOverhang = 100;

// Falls back to one static empty string when refIndex is negative or past the end of gTextTable,
// so the returned reference outlives the call in both cases. A reference into the table holds only
// as long as that entry stays where it is.
const std::string& TextOf(const ElementRecord& r) {
  static const std::string kEmpty;
  if (r.refIndex < 0 || static_cast<size_t>(r.refIndex) >= gTextTable.size()) return kEmpty;
  return gTextTable[static_cast<size_t>(r.refIndex)];
}

// The frame of a text box in the auxiliary colour, when auxiliary lines show.
void TextFrame(const ElementRecord& r, int32_t colour) {
  if (gShowHelpLines == 0) return;
  // PaintRichText reads x2 and y2 of the same record as width and height, so for rich texts they
  // are an extent and not a second corner.
  WinLongRectText(PicDrawFrame().hDC(), r.x1, r.y1, r.x2, r.y2, r.angle1, r.textAlign, AuxiliaryColour(colour),
                  gLineDashPatterns[7], 1);
}

}  // namespace

void PaintRichText(int16_t&, const ElementRecord& r, int32_t colour, int16_t&) {
  ElementMarker(r.x1, r.y1);
  TextFrame(r, colour);
  const int32_t x = r.x1, y = r.y1, w = r.x2, h = r.y2, height = r.size;
  const float angle = r.angle1;
  // Record fields change their meaning with the type. Here plane holds the alignment and textAlign
  // the mirroring, whereas PaintStrokeLine takes plane as the font number.
  const int16_t align = r.plane, mirror = r.textAlign;
  // The label's painter takes no mirror flags; its textAlign still reaches the frame drawn by
  // TextFrame.
  if (r.type == kElRichLabel)
    DrawRtfTextElement(PicDrawFrame().hDC(), x, y, w, h, angle, TextOf(r), height, align, colour);
  else
    DrawRtfTextElementRotated(PicDrawFrame().hDC(), x, y, w, h, angle, TextOf(r), height, align, colour, mirror);
}

void PaintStrokeLine(int16_t&, const ElementRecord& r, int32_t colour, int16_t&) {
  // Leaves before the marker too, so without a stroke font the element shows nothing at all.
  if (gStrokeFontCount == 0) return;
  ElementMarker(r.x1, r.y1);
  // x2 is the text height here, not a coordinate.
  const int32_t x = r.x1, y = r.y1, height = r.x2;
  const float angle = r.angle1, slant = r.angle2;
  const int16_t font = r.plane, spacing = r.textFlags, mirror = r.textAlign;
  DrawStrokeTextLine(x, y, TextOf(r), font, angle, slant, height, spacing, mirror, colour);
}

void PaintStrokeMultiLine(int16_t&, const ElementRecord& r, int32_t colour, int16_t&) {
  if (gStrokeFontCount == 0) return;
  ElementMarker(r.x1, r.y1);
  TextFrame(r, colour);
  DrawStrokeTextMultiLine(r, colour);
}

void PaintTextOnArc(int16_t&, const ElementRecord& r, int32_t colour, int16_t&) {
  ElementMarker(r.x1, r.y1);
  ElementMarker(r.x2, r.y2);
  if (gShowHelpLines != 0) {
    // (x2, y2) is the centre and (x1, y1) a point on the arc, so their distance is the radius:
    // centre (0, 0) and point (300, 400) give 500.
    const int32_t radius = PythagLong(r.x1 - r.x2, r.y1 - r.y2);
    // The auxiliary arc gets angle2 before angle1, while both text painters below get angle1
    // first.
    WinLongArcVE(PicDrawFrame().hDC(), r.x2, r.y2, radius, AuxiliaryColour(colour), r.angle2, r.angle1,
                 gLineDashPatterns[7], 1);
  }
  // Word 82 holds the arc-text flags; word 92 the stroke text's mirror flags.
  if (r.type == kElTrueTypeOnArc)
    DrawRtfTextOnArc(PicDrawFrame().hDC(), r.x2, r.y2, r.x1, r.y1, r.angle1, r.angle2, colour, r.plane, TextOf(r));
  else
    DrawStrokeTextOnArc(PicDrawFrame().hDC(), r.x2, r.y2, r.x1, r.y1, r.angle1, r.angle2, r.real100, r.value104,
                        colour, r.word112, r.textFlags, r.textAlign, r.plane, TextOf(r));
}

// The drawing's origin is the workpiece zero point: the axes run through
// (0, 0) across the view, whatever the record's points hold.
void PaintWorkZero(int16_t&, const ElementRecord& r, int32_t colour, int16_t&) {
  RecordLine(0, gViewYMin, 0, gViewYMax, colour, r);
  RecordLine(gViewXMin, 0, gViewXMax, 0, colour, r);
  // The comparison is exact, so at any other scale only the two axes appear.
  if (gViewScale == gFullViewScale) DrawOctagonMarker(0, 0, kWorkZeroOctagon, colour);
}

void PaintClamp(int16_t&, const ElementRecord& r, int32_t colour, int16_t&) {
  ElementMarker(r.x1, r.y1);
  DrawOctagonMarker(r.x1, r.y1, kClampOctagon, colour);
}

void PaintReferencePoint(int16_t&, const ElementRecord& r, int32_t colour, int16_t&) {
  DrawOctagonMarker(r.x1, r.y1, kReferenceOctagon, colour);
  // The arms reach 370 to each side of the point, which makes the cross 740 units or 7.4 mm wide
  // and high.
  RecordLine(r.x1 - kReferenceArm, r.y1, r.x1 + kReferenceArm, r.y1, colour, r);
  RecordLine(r.x1, r.y1 - kReferenceArm, r.x1, r.y1 + kReferenceArm, colour, r);
}

// A threaded hole or bolt seen along its axis: the cross, the full circle of
// one diameter and the open arc of the other.
void PaintThread(int16_t&, const ElementRecord& r, int32_t colour, int16_t&) {
  // Passes the main target on, so the thread in the drawing and the one on a separate picture come
  // from the same code.
  PaintThreadFigure(MainFigureTarget(), r, colour);
}

void PaintThreadFigure(const FigureTarget& to, const ElementRecord& r, int32_t colour) {
  DrawFrame& frame = to.frame;
  const int32_t x = r.x1, y = r.y1;
  // x2 and y2 are diameters; the integer halving drops half a unit from odd values. With 1000 and
  // 850, n is 500, k is 425 and reach becomes 600.
  const int32_t n = r.x2 / 2, k = r.y2 / 2;
  const int32_t reach = cMaxLong(n, k) + kThreadCrossOverhang;
  // The cross keeps layer 9's colour whatever colour the element is painted in; only the highlight
  // colour carries over to it.
  const int32_t cross = colour == gSelectionColor ? gSelectionColor : gLayerColors[9];
  // The cross and the open arc are one step thinner than the full circle, so a line width of 1
  // gives 0 here.
  const int16_t thin = static_cast<int16_t>(r.lineWidth - 1);
  PenLine(frame, x - reach, y, x + reach, y, cross, gLineDashPatterns[4], thin);
  PenLine(frame, x, y - reach, x, y + reach, cross, gLineDashPatterns[4], thin);
  // Bit 0 of value104 decides which radius gets the closed circle. With n = 500 and k = 425, a set
  // bit closes 500 and opens 425; a clear bit does the reverse.
  const bool outside = (r.value104 & 1) != 0;
  const int32_t circle = outside ? n : k, arc = outside ? k : n;
  WinLongCircleVE(frame.hDC(), x, y, circle, colour, 0.0f, 0.0f, r.linePattern, r.lineWidth);
  // The angles are given in tenths of a degree: the arc's ends lie at 170 and 100 degrees, 70
  // degrees apart.
  WinLongArcVE(frame.hDC(), x, y, arc, colour, TenthDegreesToRadians(1700), TenthDegreesToRadians(1000),
               r.linePattern, thin);
  // The marker sits at radius n to the right of the centre, whichever of the two curves uses n.
  ElementMarker(frame, x + n, y);
}

void PaintParting(int16_t&, const ElementRecord& r, int32_t colour, int16_t&) {
  PaintPartingFigure(MainFigureTarget(), r, colour);
}

void PaintPartingFigure(const FigureTarget& to, const ElementRecord& r, int32_t colour) {
  ElementMarker(to.frame, r.x1, r.y1);
  std::array<int32_t, 4> xs{}, ys{};
  ComputeSlotOutline(r, xs, ys);
  // Three lines join four corners, so one side stays open. The first row runs 0-3-2-1 and leaves
  // out the side between 1 and 0; the second runs 0-1-2-3 and leaves out the side between 3 and 0.
  const int order[2][4] = {{0, 3, 2, 1}, {0, 1, 2, 3}};
  const int* o = order[(r.word112 & 1) != 0 ? 1 : 0];
  for (int i = 0; i < 3; ++i) RecordLine(to.frame, xs[o[i]], ys[o[i]], xs[o[i + 1]], ys[o[i + 1]], colour, r);
}

void PaintPicture(int16_t& slot, const ElementRecord&, int32_t colour, int16_t&) {
  // A picture has no use for the paint colour itself; it is reduced to a flag, -1 for highlighted
  // and 0 for anything else.
  int16_t selected = colour == gSelectionColor ? -1 : 0;
  DrawPictureElement(slot, selected);
}

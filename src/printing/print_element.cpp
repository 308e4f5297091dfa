/*
 * Draws one element record on the printer with the painters that also serve the screen.
 * PrinterDrawFrame passes their output and colours to the print device, and PrintPaintScope puts
 * that frame in place for as long as a page body is drawn. PrintElementRecord must run inside such
 * a scope: it fetches the current frame, copies the record and lets Print choose the figure by
 * type, with SectionLine for the section records. Coordinates stay in drawing units throughout.
 */
#include "printing/print_element.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/drawing_state.h"
#include "core/geometry/stroke_font_state.h"
#include "core/mode_state.h"
#include "core/records/element_kinds.h"
#include "core/records/element_record.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/display/curve_painter.h"
#include "drawing/display/frame_markers.h"
#include "drawing/display/painters/dimension_painter.h"
#include "drawing/display/painters/paint_common.h"
#include "drawing/display/painters/stroke_text_painter.h"
#include "drawing/display/painters/text_symbol_painter.h"
#include "drawing/display/painters/zone_model_painter.h"
#include "drawing/display/slot_painter.h"
#include "drawing/state.h"
#include "platform/draw_library.h"
#include "platform/int_helpers.h"
#include "platform/print_device.h"
#include "printing/print_page.h"
#include "startup/state.h"
#include "text/arc_text_painters.h"
#include "text/rtf_text_elements.h"

namespace {

// Longest curve run that is printed.
constexpr int32_t kMaxRunRecords = 32000;
constexpr int32_t kRed = 0x0000FF;

int16_t DashPattern(size_t index) { return gLineDashPatterns[index]; }
// Read at each call, not kept, so it turns black while PrintPaintScope has cleared the entry for a
// black-and-white print.
int32_t Substitute() { return gLayerColors[10]; }

// An index outside the table yields a static empty text, so the returned reference is valid in
// either case.
const std::string& TextOf(const ElementRecord& r) {
  static const std::string kEmpty;
  if (r.refIndex < 0 || static_cast<size_t>(r.refIndex) >= gTextTable.size()) return kEmpty;
  return gTextTable[static_cast<size_t>(r.refIndex)];
}

// What the helpers need for one record. It owns nothing and must not outlive the
// PrintElementRecord call that builds it.
struct Ctx {
  PrintDevice& printer;
  DrawFrame& frame;
  DrawDevice* dc;
  int32_t colour;
};

void Line(const Ctx& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int16_t pattern,
          int16_t width) {
  WinLongLineVE(c.dc, x1, y1, x2, y2, colour, pattern, width);
}

// Point 2 is the centre and point 1 lies on the rim: a rim point 300 across and 400 up gives 500.
int32_t RadiusOf(const ElementRecord& r) { return PythagLong(r.x1 - r.x2, r.y1 - r.y2); }

// The whole curve of a 2D (types 9, 10) or 3D (type 53) run from its first
// record; the 3D curve alternates its segments with the substitute colour.
void PrintCurveRun(const Ctx& c, int32_t first, bool threeD, int16_t& error) {
  int32_t from = 0, to = 0;
  int16_t e = 0;
  GetElementRunRange(first, from, to, e);
  // A run whose range cannot be found, or one that is too long, is left out without an error, so
  // the page goes on. Only a failed fetch below sets error, which ends the page's elements.
  if (e != 0) return;
  if (to - from + 1 > kMaxRunRecords) return;
  std::vector<CurvePoint> points;
  // One point more than records: each gives its start and the last its end as well, so 4 records
  // make 5 points.
  points.reserve(static_cast<size_t>(to - from + 2));
  int16_t thickness = 1, lastType = 0;
  for (int32_t i = from; i <= to; ++i) {
    const ElementRecord* r = SeekElement(i);
    if (r == nullptr) {
      error = 1;
      return;
    }
    // The first record's width holds for the whole curve, while the last record's type decides how
    // the points are read.
    if (i == from) thickness = r->lineWidth;
    points.push_back({r->x1, r->y1});
    if (i == to) {
      points.push_back({r->x2, r->y2});
      lastType = r->type;
    }
  }
  const bool interpolation = lastType == kElCurveInterpolation || lastType == kEl3DInterpolation;
  std::vector<CurvePoint> out;
  const int16_t m = CurveFromControlPolygon(points, interpolation, out);
  // m counts the segments, so out holds m + 1 points; zero or less means there is nothing to draw.
  if (m <= 0) return;
  // The polyline alternates between two colours; a 2D curve passes the same one twice and so looks
  // uniform.
  WinLongPolylineVE(c.dc, out.data(), m + 1, c.colour, threeD ? Substitute() : c.colour, kSolidPattern, thickness);
}

// The longer half axis becomes the radius and the shorter a fraction of it: a = 400, b = 100 gives
// radius 400 and fy = 0.25. The factor left at 0 belongs to the full axis. Equal axes take the
// second branch with fx = 1, and there b is 0 only when both are, which would divide 0 by 0.
void Ellipse(const Ctx& c, const ElementRecord& r) {
  const int32_t a = std::abs(r.x1 - r.x2), b = std::abs(r.y1 - r.y2);
  int32_t radius = 0;
  float fx = 0, fy = 0;
  if (a > b) {
    radius = a;
    fy = static_cast<float>(b) / static_cast<float>(a);
  } else {
    radius = b;
    fx = b == 0 ? 0.0f : static_cast<float>(a) / static_cast<float>(b);
  }
  WinLongCircleVE(c.dc, r.x2, r.y2, radius, c.colour, fx, fy, r.linePattern, r.lineWidth);
}

void TurningLine(const Ctx& c, const ElementRecord& r) {
  Line(c, r.x1, r.y1, r.x2, r.y2, c.colour, r.linePattern, r.lineWidth);
  const int32_t d = r.measure;
  if (gLatheMode == 0 || d == 0) return;
  // In lathe mode a line with a measure gets a black parallel on either side, offset across the
  // turning axis. With d = 200 a line at y = 1000 gets others at 800 and 1200; with bit 0 of the
  // lathe flags set the offset is in x. The sign of d makes no difference.
  for (int32_t s : {-d, d}) {
    if ((gLatheFlags & 1) != 0) Line(c, r.x1 + s, r.y1, r.x2 + s, r.y2, 0, r.linePattern, r.lineWidth);
    else Line(c, r.x1, r.y1 + s, r.x2, r.y2 + s, 0, r.linePattern, r.lineWidth);
  }
}

// The section of the 3D model: a line and its label, printed whatever the
// drawing's section.
void SectionLine(const Ctx& c, const ElementRecord& r) {
  // The section number also selects the kind of line. In lathe mode 0 means a dashed line across
  // the whole view and any other number the record's own line.
  const int16_t m = r.section;
  const int16_t dashed = DashPattern(2);
  if (gLatheMode != 0) {
    if (m != 0) Line(c, r.x1, r.y1, r.x2, r.y2, c.colour, kSolidPattern, r.lineWidth);
    else if ((gLatheFlags & 1) == 0) Line(c, gViewXMin, r.y1, gViewXMax, r.y2, c.colour, dashed, r.lineWidth);
    else Line(c, r.x1, gViewYMin, r.x2, gViewYMax, c.colour, dashed, r.lineWidth);
    return;
  }
  // -1000 is an upright line at x1 and -2000 a level one at y1; both appear only while the
  // sectional view is on.
  if (m == -1000) {
    if (gModelSectionalView != 0) Line(c, r.x1, gViewYMax, r.x1, gViewYMin, c.colour, dashed, r.lineWidth);
    return;
  }
  if (m == -2000) {
    if (gModelSectionalView != 0) Line(c, gViewXMin, r.y1, gViewXMax, r.y2, c.colour, r.linePattern, r.lineWidth);
    return;
  }
  if (gModelSectionalView == -1) return;
  Line(c, gViewXMin, r.y1, gViewXMax, r.y2, c.colour, dashed, r.lineWidth);
  std::string label;
  int32_t height = 800;
  // Numbered sections carry an offset that the label drops: 13 is labelled 3, and 10003 puts 3
  // into the Z text. Numbers from 3 to 10, and 10000 itself, have no label and print only the
  // line.
  if (m == 1 || m == 2) {
    label = LoadResText(m == 1 ? texts::kSectionLetterA : texts::kSectionLetterE);
    height = 1000;
  } else if (m > 10 && m < 10000) {
    label = std::to_string(m - 10);
  } else if (m > 10000) {
    label = FormatResText1(texts::kSectionLetterZ, std::to_string(m - 10000));
  }
  if (label.empty()) return;
  // cTextOut takes no colour of its own, so the fore colour is changed for the label and then put
  // back for whatever is drawn next.
  const int32_t saved = c.printer.ForeColor();
  c.printer.SetForeColor(kRed);
  cTextOut(c.dc, gViewXMin, r.y1 - 3, height, 0, label, static_cast<int32_t>(label.size()), PageFontName());
  c.printer.SetForeColor(saved);
}

void Print(const Ctx& c, int16_t slot, const ElementRecord& r, int16_t& error) {
  // The figures that take a target get the view's limits, not those of the printed section.
  const FigureTarget view{c.frame, gViewXMin, gViewXMax, gViewYMin, gViewYMax};
  switch (r.type) {
    case kElLine: return TurningLine(c, r);
    case kElCircle:
      return WinLongCircleVE(c.dc, r.x2, r.y2, RadiusOf(r), c.colour, 0.0f, 0.0f, r.linePattern, r.lineWidth);
    case kElRectangle:
      return WinLongRectVE(c.dc, r.x1, r.y1, r.x2, r.y2, r.angle1, r.angle2, c.colour, r.linePattern, r.lineWidth);
    case kElPolygon:
    case kElFreehand:
    case kElEdgeContour: return Line(c, r.x1, r.y1, r.x2, r.y2, c.colour, r.linePattern, r.lineWidth);
    case kElRichLabel:
      return DrawRtfTextElement(c.dc, r.x1, r.y1, r.x2, r.y2, r.angle1, TextOf(r), r.size, r.plane, c.colour);
    case kElRichEngraving:
      return DrawRtfTextElementRotated(c.dc, r.x1, r.y1, r.x2, r.y2, r.angle1, TextOf(r), r.size, r.plane, c.colour,
                                       r.textAlign);
    case kElArc:
      return WinLongArcVE(c.dc, r.x2, r.y2, RadiusOf(r), c.colour, r.angle2, r.angle1, r.linePattern, r.lineWidth);
    case kElPoint: return DrawVarPointVE(c.dc, r.x1, r.y1, c.colour, 3);
    case kElCurveInterpolation:
    case kElCurveApproximation:
      // The first record prints the whole run and the later ones are passed over; otherwise the
      // curve would be drawn once for every record. 3D curves follow the same rule below.
      if (r.runSeq <= 1) PrintCurveRun(c, GetElementGlobalIndex(slot), false, error);
      return;
    case kElSlot: return DrawSlotFigure(c.frame, r, c.colour, r.textAlign);
    case kElEllipse: return Ellipse(c, r);
    case kElWorkZeroPoint:
      // The axes run through the origin over the full view, whatever position the record holds.
      Line(c, 0, gViewYMin, 0, gViewYMax, c.colour, r.linePattern, r.lineWidth);
      Line(c, gViewXMin, 0, gViewXMax, 0, c.colour, r.linePattern, r.lineWidth);
      return DrawOctagonMarker(c.frame, 0, 0, 370, c.colour);
    case kElClamp: return DrawOctagonMarker(c.frame, r.x1, r.y1, 600, c.colour);
    case kElReferencePoint:
      DrawOctagonMarker(c.frame, r.x1, r.y1, 222, c.colour);
      Line(c, r.x1 - 370, r.y1, r.x1 + 370, r.y1, c.colour, r.linePattern, r.lineWidth);
      return Line(c, r.x1, r.y1 - 370, r.x1, r.y1 + 370, c.colour, r.linePattern, r.lineWidth);
    case kElStrokeLabel:
    case kElStrokeEngraving:
      // Without a loaded stroke font there are no glyphs to draw, and the text is left out without
      // an error.
      if (gStrokeFontCount == 0) return;
      return DrawStrokeTextLine(c.frame, r.x1, r.y1, TextOf(r), r.plane, r.angle1, r.angle2, r.x2, r.textFlags,
                                r.textAlign, c.colour);
    case kElStrokeLabelMulti:
    case kElStrokeEngravingMulti:
      if (gStrokeFontCount == 0) return;
      return DrawStrokeTextMultiLine(r, c.colour);
    case kElTurningAxis: return PaintTurningAxisFigure(view, r, c.colour);
    case kElZoneRectangle:
    case kElZoneStl:
      // Drawn twice on purpose of the pattern: the solid line in the substitute colour goes first
      // and shows through the gaps of the patterned one on top. The order matters, and the zone
      // circle does the same.
      WinLongRectVE(c.dc, r.x1, r.y1, r.x2, r.y2, r.angle1, r.angle2, Substitute(), kSolidPattern, r.lineWidth);
      return WinLongRectVE(c.dc, r.x1, r.y1, r.x2, r.y2, r.angle1, r.angle2, c.colour, r.linePattern, r.lineWidth);
    case kElZoneCircle:
      WinLongCircleVE(c.dc, r.x2, r.y2, RadiusOf(r), Substitute(), 0.0f, 0.0f, kSolidPattern, r.lineWidth);
      WinLongCircleVE(c.dc, r.x2, r.y2, RadiusOf(r), c.colour, 0.0f, 0.0f, r.linePattern, r.lineWidth);
      return Line(c, r.x1, r.y1, r.x2, r.y2, Substitute(), DashPattern(5), r.lineWidth);
    case kElZoneSection: return Line(c, r.x1, r.y1, r.x2, r.y2, Substitute(), kSolidPattern, r.lineWidth);
    case kElThread: return PaintThreadFigure(view, r, c.colour);
    case kElParting: return PaintPartingFigure(view, r, c.colour);
    case kElTrueTypeOnArc:
      return PrintRtfTextOnArc(c.dc, r.x2, r.y2, r.x1, r.y1, r.angle1, r.angle2, c.colour, r.plane, TextOf(r));
    case kElStrokeOnArc:
      return PrintStrokeTextOnArc(c.dc, r.x2, r.y2, r.x1, r.y1, r.angle1, r.angle2, r.real100, r.value104, c.colour,
                                  r.word112, r.textFlags, r.textAlign, r.plane, TextOf(r));
    case kEl3DPolygon:
      if (r.zoneSection != 0) return;
      // Neighbouring segments alternate in colour: even runSeq takes the substitute colour, odd
      // the element's own.
      return Line(c, r.x1, r.y1, r.x2, r.y2, r.runSeq % 2 == 0 ? Substitute() : c.colour, kSolidPattern,
                  r.lineWidth);
    case kEl3DInterpolation:
      if (r.zoneSection == 0 && r.runSeq <= 1) PrintCurveRun(c, GetElementGlobalIndex(slot), true, error);
      return;
    case kElDimHorizontal:
    case kElDimVertical:
    case kElDimAligned:
    case kElDimAngle:
    case kElDimRadius:
    case kElUnclampPosition:
    case kElTechnology:
    case kElAddTechnology:
    case kElInfoFileName:
    case kElInfoOperator:
    case kElInfoCreated:
    case kElInfoChangeOperator:
    case kElInfoChanged:
    case kElInfoPrinted:
    case kElInfoToday: return DrawDimensionRecord(c.frame, r, c.colour, false);
    // Types without a case print nothing here: pictures have passes of their own and section
    // records go to SectionLine.
    default: return;
  }
}

}  // namespace

// The frame keeps only a reference, so the printer must outlive it.
PrinterDrawFrame::PrinterDrawFrame(PrintDevice& printer) : printer_(printer) { SetDrawMode(kDrawModeCopyPen); }
// Asked of the printer at each call, so a painter from an earlier page is never held on to.
DrawDevice* PrinterDrawFrame::hDC() { return printer_.Painter(); }
int32_t PrinterDrawFrame::ForeColor() const { return printer_.ForeColor(); }
void PrinterDrawFrame::SetForeColor(int32_t colour) { printer_.SetForeColor(colour); }

// The old values are saved in the initialiser list, before the body changes them. Scopes must
// therefore end in the reverse order of their start.
PrintPaintScope::PrintPaintScope(PrinterDrawFrame& frame, bool colour)
    : frame_(DrawFrameOverlay(), frame),
      savedClipboard_(gClipboardPainting),
      savedAux9_(gLayerColors[9]),
      savedAux10_(gLayerColors[10]) {
  gClipboardPainting = true;
  // On a black-and-white print the auxiliary lines are black as well.
  if (!colour) gLayerColors[9] = gLayerColors[10] = 0;
}

// The frame overlay is released after this body, when the members are destroyed.
PrintPaintScope::~PrintPaintScope() {
  gClipboardPainting = savedClipboard_;
  gLayerColors[9] = savedAux9_;
  gLayerColors[10] = savedAux10_;
}

// error is only ever set here, never cleared, so the caller passes it in as 0.
void PrintElementRecord(PrintDevice& printer, int16_t slot, int32_t colour, int16_t& error) {
  // A copy: the curve runs move the store to other blocks.
  const ElementRecord r = gElementStore[slot];
  DrawFrame& frame = PicDrawFrame();
  const Ctx c{printer, frame, printer.Painter(), colour};
  // Other records print only when they belong to the current section. Print has no case for
  // section records, so their line is drawn once, by SectionLine, even when the numbers differ.
  if (r.section == gCurrentSection) Print(c, slot, r, error);
  if (r.type == kElSection) SectionLine(c, r);
}

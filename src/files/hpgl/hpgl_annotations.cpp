// Glyph outlines, TrueType strings and annotation elements of the plot. The
// annotation geometry is the screen painter's, step for step, so that a plot
// shows what the drawing shows; angles are single precision.
#include "files/hpgl/hpgl_annotations.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/geometry/angles.h"
#include "files/ports.h"
#include "platform/richtext/rich_text.h"
#include "files/dimension_values.h"
#include "platform/int_helpers.h"

using Pt = DimPoint;

namespace {

constexpr int32_t kArrowHalfAngle = 750;  // hundredths of a degree
constexpr int32_t kArrowLength = 250;
// One flattening step per 0.5 mm of control polygon, at least four.
constexpr float kCurveStep = 50.0f;
constexpr int32_t kMinCurveSteps = 4;

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t RoundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }
// Floors instead of truncating, so -3 gives -2 where an integer division would give -1. Callers
// widen to 64 bits before subtracting, so the difference cannot overflow.
int32_t Half(int64_t n) { return static_cast<int32_t>(std::floor(static_cast<double>(n) / 2.0)); }
float FromHundredths(int32_t d) { return static_cast<float>(d) * kPiSingle / 18000.0f; }


// The code points of a UTF-8 text, each as its own string.
std::vector<std::string> Characters(const std::string& utf8) {
  std::vector<std::string> out;
  for (const char c : utf8) {
    // Bytes of the form 10xxxxxx continue the character before them. One at the very start of the
    // text has nothing to join and becomes a string of its own.
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80 && !out.empty()) out.back() += c;
    else out.emplace_back(1, c);
  }
  return out;
}

void AppendPoint(std::string& out, const HpglPlotFrame& frame, int32_t x, int32_t y) {
  int32_t px = 0, py = 0;
  frame.ToPlotterUnits(px, py, x, y);
  AppendHpglPoint(out, px, py);
}

// What one element writes with.
class Pen final : public DimensionPen {
 public:
  // Apart from the output, the pen keeps references to its inputs too, so frame, font source, font
  // name and element must outlive it.
  Pen(std::string& out, const HpglPlotFrame& frame, FontOutlines& source, const std::string& font,
      const ElementRecord& r)
      : out_(out), frame_(frame), source_(source), font_(font), r_(r) {}
  void Line(Pt a, Pt b) override { WriteHpglLine(out_, frame_, a.x, a.y, b.x, b.y, r_.linePattern); }
  void Arrow(Pt tip, int32_t direction) override { WriteHpglArrowHead(out_, frame_, tip.x, tip.y, direction); }
  void Text(Pt at, int32_t angle, const std::string& text) override {
    WriteHpglTrueTypeString(out_, frame_, source_, font_, at.x, at.y, Height(), angle, text);
  }
  void Measure(const std::string& text, int32_t& w, int32_t& h) override {
    MeasureTrueTypeString(source_, font_, Height(), text, w, h);
  }
  void Arc(Pt c, int32_t radius, float from, float to) override {
    WriteHpglArc(out_, frame_, c.x, c.y, radius, from, to, r_.linePattern);
  }
  void Marker(Pt at) { WriteHpglMarker(out_, frame_, at.x, at.y, 3); }

 private:
  int16_t Height() const { return static_cast<int16_t>(r_.value104); }
  std::string& out_;
  const HpglPlotFrame& frame_;
  FontOutlines& source_;
  const std::string& font_;
  const ElementRecord& r_;
};

}  // namespace

void WriteHpglGlyphOutline(std::string& out, const HpglPlotFrame& frame, int32_t originX, int32_t originY,
                           int16_t contourCount, int16_t pointCount, const HpglOutlineArrays& fetch) {
  // An empty glyph leaves no trace in the plot, and fetch is not called for it.
  if (contourCount <= 0 || pointCount <= 0) return;
  std::vector<OutlineContourRecord> contours(static_cast<size_t>(contourCount));
  std::vector<OutlinePointRecord> points(static_cast<size_t>(pointCount));
  // The buffers are sized from the two counts, so fetch must deliver the same glyph the counts
  // were taken from.
  fetch(contours.data(), points.data());
  const auto put = [&](int32_t x, int32_t y) { AppendPoint(out, frame, originX + x, originY + y); };
  std::vector<int32_t> pairs;
  for (const OutlineContourRecord& c : contours) {
    const int32_t f = c.firstPoint, n = c.pointCount;
    // A contour whose range leaves the point array is skipped; the glyph's other contours are
    // still drawn.
    if (f < 0 || n <= 0 || f + n > pointCount) continue;
    const auto at = [&](int32_t k) -> const OutlinePointRecord& {
      // A curve that would need its end from beyond the contour closes to its first point.
      return points[static_cast<size_t>(k < f + n ? k : f)];
    };
    put(at(f).x, at(f).y);
    out += "PD;";
    // The last segment starts at the next-to-last point. With f = 0 and n = 4 that is point 2: if
    // point 3 is on the line, a straight stroke to it ends the contour; if it is a control point,
    // k is 4 and the curve ends at point 0.
    const int32_t last = f + n - 2;
    for (int32_t i = f; i <= last;) {
      const int32_t j = i + 1, k = i + 2;
      // The kind of the following point decides the segment: a control point makes a curve that
      // uses up two points, otherwise one straight stroke uses up one.
      if (at(j).kind != kOutlineOnLine) {
        const OutlinePointRecord three[3] = {at(i), at(j), at(k)};
        const float length = std::hypot(static_cast<float>(three[2].x - three[1].x),
                                        static_cast<float>(three[2].y - three[1].y)) +
                             std::hypot(static_cast<float>(three[1].x - three[0].x),
                                        static_cast<float>(three[1].y - three[0].y));
        // The length of the control polygon sets the fineness: 500 units give 10 steps, while 120
        // would give 2 and is raised to 4.
        const int32_t steps = std::max(kMinCurveSteps, static_cast<int32_t>(std::floor(length / kCurveStep)));
        pairs.assign(static_cast<size_t>(2 * (steps + 1)), 0);
        const int16_t result = BSplineNeu(three, static_cast<int16_t>(steps + 1), pairs.data());
        if (result == 0) {
          // Just the inner points are taken from the curve. The pen already stands at its start,
          // and its end is written below from the outline point itself, so the next segment joins
          // exactly.
          for (int32_t q = 1; q <= steps - 1; ++q)
            put(pairs[static_cast<size_t>(2 * q)], pairs[static_cast<size_t>(2 * q + 1)]);
        } else if (result >= 0 && result < pointCount) {
          put(points[static_cast<size_t>(result)].x, points[static_cast<size_t>(result)].y);
        }
        put(three[2].x, three[2].y);
        i = k;
      } else {
        put(at(j).x, at(j).y);
        i = j;
      }
    }
    out += "PU;";
  }
}

void MeasureTrueTypeString(FontOutlines& source, const std::string& font, int16_t height,
                           const std::string& text, int32_t& width, int32_t& cellHeight) {
  width = cellHeight = 0;
  for (const std::string& ch : Characters(text)) {
    int32_t advance = 0, cell = 0, ascent = 0;
    // A character that cannot be measured adds no width and leaves cellHeight as it was.
    if (!source.GetTTTextSize(font, height, ch, advance, cell, ascent)) continue;
    width += advance;
    cellHeight = cell;
  }
}

void WriteHpglTrueTypeString(std::string& out, const HpglPlotFrame& frame, FontOutlines& source,
                             const std::string& font, int32_t x, int32_t y, int16_t height, int32_t angle,
                             const std::string& text) {
  out += "LT;\r\n";
  // Tenths of a degree to radians: 900 gives a quarter turn. The up direction is that same quarter
  // turn further on.
  const float a = static_cast<float>(angle) * kPiSingle / 1800.0f;
  const float up = static_cast<float>(angle + 900) * kPiSingle / 1800.0f;
  int32_t advance = 0, cell = 0, ascent = 0;
  // The letter A stands in for the whole string: its cell height and ascent place all the
  // characters on one baseline. If it cannot be measured, the line type command is all that is
  // written.
  if (!source.GetTTTextSize(font, height, "A", advance, cell, ascent)) return;
  const double ca = std::cos(static_cast<double>(a)), sa = std::sin(static_cast<double>(a));
  // Moves from the lower-left to the upper-left corner of the cell, at right angles to the writing
  // direction.
  const int32_t topX = x + RoundEven(cell * std::cos(static_cast<double>(up)));
  const int32_t topY = y + RoundEven(cell * std::sin(static_cast<double>(up)));
  const HpglOutlineArrays fetch = [&](OutlineContourRecord* c, OutlinePointRecord* p) {
    return source.GetTTArrays(c, p);
  };
  int32_t d = 0;
  for (const std::string& ch : Characters(text)) {
    int16_t contours = 0, points = 0;
    if (!source.GetTTData(font, height, ch, a, contours, points)) continue;
    // Goes d along the text and the ascent back down from the top edge to the baseline. At angle 0
    // with y = 100, a cell of 500 and an ascent of 400, topY is 600 and oy is 200.
    const int32_t ox = topX + RoundEven(d * ca + ascent * sa), oy = topY + RoundEven(d * sa - ascent * ca);
    WriteHpglGlyphOutline(out, frame, ox, oy, contours, points, fetch);
    int32_t w = 0, c = 0, as = 0;
    // The advance is summed unrotated; ca and sa turn it when the next origin is worked out.
    if (source.GetTTTextSize(font, height, ch, w, c, as)) d += w;
  }
}

void WriteHpglRichText(std::string& out, const HpglPlotFrame& frame, TextOutlines& layout, int32_t x, int32_t y,
                       int32_t width, int32_t height, float angle, const std::string& rtf, int32_t blockHeight,
                       int16_t verticalAlign, int16_t mirror) {
  out += "LT;\r\n";
  // The plot's own hidden box: it lays the text out as the editor does.
  RichTextBox box;
  // The right margin makes the box wrap at the frame's width, which decides the line count used
  // below.
  box.SetRightMargin(HundredthsMmToPixels(width));
  box.SetTextRTF(rtf);
  int32_t lineTop = y;
  // With a frame height of 1000 and a block of 400, centred text starts 300 below y and
  // bottom-aligned text 600 below. A block taller than the frame starts above y.
  if (verticalAlign == 2) lineTop = y - Half(int64_t{height} - blockHeight);
  else if (verticalAlign == 1) lineTop = y - height + blockHeight;
  const int64_t lowest = int64_t{lineTop} - height;
  const int32_t lines = layout.GetRtfTempLineCount(box);
  // WriteHpglRichTextLine lowers lineTop through its reference; that is what carries the loop
  // towards lowest.
  for (int32_t i = 0; i < lines && lineTop > lowest; ++i)
    WriteHpglRichTextLine(out, frame, layout, box, i, x, y, width, lineTop, angle, mirror);
}

void WriteHpglRichTextLine(std::string& out, const HpglPlotFrame& frame, TextOutlines& layout, RichTextBox& box,
                           int32_t line, int32_t x, int32_t y, int32_t width, int32_t& lineTop, float angle,
                           int16_t mirror) {
  int32_t first = 0, count = 0, lineHeight = 0, ascent = 0, lineWidth = 0;
  int16_t word = 0;
  layout.cRtfGetLineSizeG(box, line, first, count, lineHeight, ascent, lineWidth, word);
  // An empty line draws nothing but must still move lineTop, or the following lines would close up
  // over it.
  if (count <= 0) {
    lineTop -= lineHeight;
    return;
  }
  // The alignment belongs to the selection, so an empty selection is set at the line's first
  // character before it is read. This changes the selection of the caller's box.
  box.SetSelStart(first);
  box.SetSelLength(0);
  const int16_t alignment = box.SelAlignment().value_or(0);
  int32_t cx = x;
  if (alignment == 2) cx = Half(int64_t{width} - lineWidth) + x;
  else if (alignment == 1) cx = x + width - lineWidth;
  // Signed distance of the baseline from the frame's top edge, negative below it: y = 1000,
  // lineTop = 900 and ascent = 80 give -180.
  const double down = static_cast<double>(lineTop) - ascent - y;
  double c = std::cos(angle), s = std::sin(angle);
  // a and b are the baseline distance's share of the rotation and must be taken before the signs
  // change. Bit 0 then negates c and b, which flips the whole x offset d * c - b; bit 1 negates s
  // and a, which flips the y offset d * s + a.
  double a = down * c, b = down * s;
  if ((mirror & 1) != 0) c = -c, b = -b;
  if ((mirror & 2) != 0) s = -s, a = -a;
  const HpglOutlineArrays fetch = [&](OutlineContourRecord* cs, OutlinePointRecord* ps) {
    return layout.GetTTArrays(cs, ps);
  };
  for (int32_t ch = first; ch < first + count; ++ch) {
    int32_t advance = 0;
    int16_t contours = 0, points = 0;
    const int16_t code = layout.cRtfGetTTData(box, ch, advance, contours, points, mirror, angle);
    // A tab has no outline; the layout moves cx to the tab position instead of adding an advance.
    if (code == kTTDataTab || code == kTTDataTabStop) {
      layout.cRtfGetTabPos(box, x, cx);
      continue;
    }
    if (code < 0) continue;
    // cx runs along the unrotated line, so the distance from the frame's left edge is turned and
    // mirrored here, once per glyph.
    const double d = static_cast<double>(cx) - x;
    WriteHpglGlyphOutline(out, frame, x + RoundEven(d * c - b), y + RoundEven(d * s + a), contours, points, fetch);
    cx += advance;
  }
  lineTop -= lineHeight;
}

void WriteHpglLine(std::string& out, const HpglPlotFrame& frame, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                   int16_t pattern) {
  // The line type goes out before the pen is lowered. The piece expects a raised pen for its first
  // move and raises it again at the end, as the other pieces do.
  out += frame.HpglLineTypeCommand(pattern);
  AppendPoint(out, frame, x1, y1);
  out += "PD;";
  AppendPoint(out, frame, x2, y2);
  out += "PU;";
}

void WriteHpglArrowHead(std::string& out, const HpglPlotFrame& frame, int32_t x, int32_t y, int32_t direction) {
  int32_t tx = 0, ty = 0;
  frame.ToPlotterUnits(tx, ty, x, y);
  // The tip is converted first and the wings are built in plotter units, 250 * 0.4 = 100 of them,
  // so the head's size does not depend on the frame's conversion. For direction 0 the wings lie at
  // (+99, +13) and (+99, -13) from the tip.
  const float length = static_cast<float>(kArrowLength) * 0.4f;
  const float d = FromHundredths(direction), half = FromHundredths(kArrowHalfAngle);
  const float w1 = AddAnglesRad(d, half), w2 = AddAnglesRad(d, -half);
  const int32_t x1 = tx + RoundEven(length * std::cos(w1)), y1 = ty + RoundEven(length * std::sin(w1));
  const int32_t x2 = tx + RoundEven(length * std::cos(w2)), y2 = ty + RoundEven(length * std::sin(w2));
  out += "LT;";
  AppendHpglPoint(out, x1, y1);
  out += "PD;";
  AppendHpglPoint(out, tx, ty);
  AppendHpglPoint(out, x2, y2);
  AppendHpglPoint(out, x1, y1);
  out += "PU;";
}

void WriteHpglArc(std::string& out, const HpglPlotFrame& frame, int32_t cx, int32_t cy, int32_t radius, float first,
                  float second, int16_t pattern) {
  int32_t px = 0, py = 0;
  frame.ToPlotterUnits(px, py, cx, cy);
  const float rr = static_cast<float>(radius) * 0.4f;
  const auto on = [&](float a) {
    return Pt{px + RoundEven(rr * std::cos(a)), py + RoundEven(rr * std::sin(a))};
  };
  float sweep = second - first;
  // Carries an arc over the zero angle: 350 to 10 degrees sweeps 20. Equal angles give a sweep of
  // 0, not a full circle.
  if (second < first) sweep += kTwoPiSingle;
  // A sweep of 45.6 degrees gives an arc of 45, and the remaining 0.6 is drawn straight from p1 to
  // p2. That step also takes up what single precision loses when a whole-degree sweep falls just
  // short.
  const int32_t g = static_cast<int32_t>(std::floor(sweep / kTwoPiSingle * 360.0f));
  const Pt p0 = on(first), p1 = on(first + static_cast<float>(g) / 360.0f * kTwoPiSingle), p2 = on(second);
  out += frame.HpglLineTypeCommand(pattern);
  AppendHpglPoint(out, p0.x, p0.y);
  out += "PD;";
  // The arc starts from the current pen position, so p0 and the pen-down must come before it.
  AppendHpglArcCommand(out, px, py, g);
  out += "PU;;";
  AppendHpglPoint(out, p1.x, p1.y);
  out += "PD;";
  AppendHpglPoint(out, p2.x, p2.y);
  out += "PU;";
}

void WriteHpglMarker(std::string& out, const HpglPlotFrame& frame, int32_t x, int32_t y, int16_t mode) {
  int32_t px = 0, py = 0;
  frame.ToPlotterUnits(px, py, x, y);
  out += "LT;";
  if (mode != 2 && mode != 3) {
    AppendHpglPoint(out, px, py);
    out += "PD;PU;";
    return;
  }
  // The half size is added after the conversion, so a marker keeps its size whatever the frame
  // does to the drawing.
  const int32_t h = mode == 3 ? 8 : 4;
  AppendHpglPoint(out, px - h, py);
  out += "PD;";
  AppendHpglPoint(out, px, py + h);
  AppendHpglPoint(out, px + h, py);
  AppendHpglPoint(out, px, py - h);
  AppendHpglPoint(out, px - h, py);
  out += "PU;";
}

void WriteHpglDimensionElement(std::string& out, const HpglPlotFrame& frame, FontOutlines& source,
                               const std::string& font, const ElementRecord& r) {
  Pen pen(out, frame, source, font, r);
  switch (r.type) {
    case kElDimHorizontal: case kElDimVertical: case kElDimAligned: case kElDimAngle: case kElDimRadius:
      // The layout draws by calling back into pen, which writes each line, arrow, arc and text
      // straight to out.
      LayOutDimension(r, pen);
      break;
    case kElUnclampPosition:
      pen.Marker({r.x1, r.y1});
      pen.Text({r.x1, r.y1}, 0, UnclampText(r.measure));
      break;
    case kElTechnology:
      pen.Line({r.x1, r.y1}, {r.x2, r.y2});
      // The label starts at the end point of the line just drawn, and is written horizontally.
      pen.Text({r.x2, r.y2}, 0, TechnologyLabel(r));
      break;
    case kElAddTechnology:
      pen.Line({r.x1, r.y1}, {r.x2, r.y2});
      pen.Text({r.x2, r.y2}, 0, AddTechnologyLabel(r));
      break;
    case kElInfoFileName: case kElInfoOperator: case kElInfoCreated: case kElInfoChangeOperator:
    case kElInfoChanged: case kElInfoPrinted: case kElInfoToday:
      pen.Text({r.x1, r.y1}, 0, InformationText(r.type));
      break;
    default: break;
  }
}

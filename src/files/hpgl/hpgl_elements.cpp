// HPGL strings of lines, circles, arcs, symbols, rectangles, slots, curves and
// single-line stroke texts. Angles and scales are single precision as the
// plot's sweeps and glyph points are defined in it.
#include "files/hpgl/hpgl_elements.h"

#include <charconv>
#include <cmath>

#include "core/geometry/angles.h"
#include "core/geometry/slot_outline.h"
#include "core/geometry/stroke_font_state.h"
#include "core/stores/store_state.h"
#include "core/text/stroke_text.h"
#include "platform/codepage.h"
#include "platform/stroke_font.h"

namespace {

// Under the default rounding mode nearbyint sends halves to the even neighbour: 2.5 gives 2 and
// 3.5 gives 4.
int32_t RoundEven(float v) { return static_cast<int32_t>(std::nearbyint(v)); }
// The floor is explicit because a plain cast truncates toward zero: -0.5 has to give -1, not 0.
int32_t FloorOf(float v) { return static_cast<int32_t>(std::floor(v)); }

// floor(sweep / 2 pi x 360) of the counter-clockwise sweep from `from` to
// `to`, in single precision with 2 pi as 6.283185.
int32_t SweepDegrees(float to, float from) {
  // One turn is added at most, so both angles are expected within a turn of each other. Equal
  // angles give 0, not 360. For to = 1.0 and from = 0.5 the sweep is 0.5, which is 28.65 degrees
  // and returns 28.
  const float s = to >= from ? to - from : to + kTwoPiSingle - from;
  return FloorOf(s / kTwoPiSingle * 360.0f);
}

// The glyphs of oemText in font f, each stroke point placed by place(dx, dy,
// px, py) from its offset along the (rotated, slanted) line: "PU;PA..;PD;" for
// the start of a stroke, "PA..;" for a draw, then "PU;" after the text.
template <class Place>
void WriteStrokeGlyphs(std::string& out, const std::string& oemText, int16_t f, float scale, float rotation,
                       float slant, int16_t spacing, int32_t gap, Place&& place) {
  // f indexes three parallel tables, so it has to be a non-negative result of ResolveStrokeFont;
  // it is not checked again here.
  const size_t fi = static_cast<size_t>(f);
  const int16_t designHeight = gStrokeFont[fi].designHeight;
  const StrokeGlyphTable& glyphs = gStrokeGlyphs[fi];
  const std::vector<uint8_t>& bytes = gStrokeBytes[fi];
  const float t = std::tan(slant), c = std::cos(rotation), s = std::sin(rotation);
  // The running advance along the unrotated line, in whole units of the scale the caller chose.
  int32_t a = 0;
  for (const char ch : oemText) {
    // Codes 32..255 map to glyphs 0..223. The cast to unsigned char matters where char is signed:
    // code 228 must give 196, whereas a negative value would be clamped to 0. Control codes also
    // land on glyph 0.
    const int g = std::min(223, std::max(0, static_cast<unsigned char>(ch) - 32));
    const StrokeGlyphRecord& glyph = glyphs[static_cast<size_t>(g)];
    // A glyph with too few bytes, or one whose range passes the end of the byte table, draws
    // nothing but still advances the line below.
    if (glyph.count >= 3 && static_cast<size_t>(glyph.start) + glyph.count <= bytes.size()) {
      ForEachStrokePoint(bytes.data() + glyph.start, glyph.count, [&](int fx, int fy, bool draw) {
        // Font rows count downward from the design height, so y is flipped to grow upward. The
        // slant then shifts x in proportion to that height, which leaves points at height 0 where
        // they are.
        const float yf = static_cast<float>(designHeight - fy) * scale;
        const float xf = static_cast<float>(a) + static_cast<float>(fx) * scale + yf * t;
        int32_t px = 0, py = 0;
        // The offset is rotated and rounded first. Mirroring and the move to the text's origin are
        // left to place, so mirroring acts on the already rotated line.
        place(RoundEven(xf * c - yf * s), RoundEven(xf * s + yf * c), px, py);
        if (!draw) out += "PU;";
        AppendHpglPoint(out, px, py);
        if (!draw) out += "PD;";
      });
    }
    // Advance and spacing add up as 16-bit font units.
    const int16_t step = static_cast<int16_t>(glyph.advance + spacing);
    // Each step is rounded on its own, so the next glyph starts on a whole unit: a step of 22 at
    // scale 0.4 is 8.8 and advances by 9, plus gap.
    a += RoundEven(static_cast<float>(step) * scale) + gap;
  }
  out += "PU;";
}

// The four corners of a framed element's rectangle in plotter units.
void PlotterCorners(const HpglPlotFrame& frame, const ElementRecord& r, std::array<int32_t, 4>& px,
                    std::array<int32_t, 4>& py) {
  // The rectangle and grooving writers join these corners in index order, so they depend on
  // ComputeSlotOutline returning them in sequence round the outline.
  std::array<int32_t, 4> xs{}, ys{};
  ComputeSlotOutline(r, xs, ys);
  for (size_t k = 0; k < 4; ++k) frame.ToPlotterUnits(px[k], py[k], xs[k], ys[k]);
}

}  // namespace

void HpglPlotFrame::ToPlotterUnits(int32_t& px, int32_t& py, int32_t x, int32_t y) const {
  // The subtraction is done in 64 bits because the difference of two 32-bit coordinates can
  // overflow 32 bits.
  const float dx = static_cast<float>(static_cast<int64_t>(x) - viewXMin);
  const float dy = static_cast<float>(static_cast<int64_t>(y) - viewYMin);
  // With plotter units of 0.025 mm, the factor makes a drawing unit 0.01 mm: 100 units from the
  // window's edge become 40.
  px = RoundEven(dx * 0.4f);
  py = RoundEven(dy * 0.4f);
}

std::string HpglPlotFrame::HpglLineTypeCommand(int16_t pattern) const {
  // Table entries 2..8 in this order; the first match wins, entries 7 and 8
  // share line type 6.
  static constexpr const char* kTypes[9] = {"", "", "LT3,1;", "LT2,1;", "LT5,1;", "LT1,1;", "LT4,1;", "LT6,1;",
                                            "LT6,1;"};
  // Entry 1 is not compared. A pattern found in none of the entries 2 to 8 falls through to the
  // solid line.
  for (size_t e = 2; e <= 8; ++e)
    if (pattern == dashPatterns[e]) return kTypes[e];
  return "LT;";
}

void AppendHpglNumber(std::string& out, int64_t v) {
  // A 64-bit value needs at most 20 characters with its sign, so to_chars cannot run out of room.
  // It adds no terminator and ignores the locale, hence the append by range.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
  out.append(digits, end);
}

void AppendHpglPoint(std::string& out, int32_t x, int32_t y) {
  out += "PA";
  AppendHpglNumber(out, x);
  out += ',';
  AppendHpglNumber(out, y);
  out += ';';
}

// In HPGL a positive angle turns counter-clockwise, which matches the non-negative sweeps
// SweepDegrees gives for angles within a turn. The radius is not written: it follows from where
// the pen stands, so the pen must already be on the arc.
void AppendHpglArcCommand(std::string& out, int32_t cx, int32_t cy, int32_t degrees) {
  out += "AA";
  AppendHpglNumber(out, cx);
  out += ',';
  AppendHpglNumber(out, cy);
  out += ',';
  AppendHpglNumber(out, degrees);
  out += ';';
}

// The first PA is a plain move only because the previous writer left the pen up. Every writer has
// to end that way, or a stray line would join two elements.
void WriteHpglSegment(std::string& out, const std::string& lineType, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  out += lineType;
  AppendHpglPoint(out, x1, y1);
  out += "PD;";
  AppendHpglPoint(out, x2, y2);
  out += "PU;";
}

// CI draws about the current pen position and lowers the pen by itself, so the move goes to the
// centre and no PD is needed.
void WriteHpglCircle(std::string& out, const std::string& lineType, int32_t cx, int32_t cy, int32_t r) {
  out += lineType;
  AppendHpglPoint(out, cx, cy);
  out += "CI";
  AppendHpglNumber(out, r);
  out += ";PU;";
}

void WriteHpglArcElement(std::string& out, const std::string& lineType, int32_t cx, int32_t cy, int32_t r,
                         float angle1, float angle2) {
  const float rs = static_cast<float>(r);
  // Drawing starts at angle2, since the positive sweep of AA runs from there to angle1.
  const int32_t sx = cx + RoundEven(rs * std::cos(angle2)), sy = cy + RoundEven(rs * std::sin(angle2));
  const int32_t d = SweepDegrees(angle1, angle2);
  out += lineType;
  AppendHpglPoint(out, sx, sy);
  out += "PD;";
  AppendHpglArcCommand(out, cx, cy, d);
  out += "PU;";
  // The whole-degree sweep stops short of the exact end: a straight step closes it.
  const float reached = angle2 + static_cast<float>(d) / 360.0f * kTwoPiSingle;
  // Both ends are compared after rounding to plotter units. With r = 400, angle2 = 0 and angle1 =
  // 1.0 the sweep is 57 degrees: the arc reaches (218, 335) from the centre while the exact end is
  // (216, 337), so a short line is added.
  const int32_t e1x = cx + RoundEven(rs * std::cos(reached)), e1y = cy + RoundEven(rs * std::sin(reached));
  const int32_t e2x = cx + RoundEven(rs * std::cos(angle1)), e2y = cy + RoundEven(rs * std::sin(angle1));
  // Where both ends round to the same point no step is written. Equal angles therefore leave just
  // an arc command of 0 degrees.
  if (e1x != e2x || e1y != e2y) {
    AppendHpglPoint(out, e1x, e1y);
    out += "PD;";
    AppendHpglPoint(out, e2x, e2y);
    out += "PU;";
  }
}

// size is the distance from the centre to a flat side, not the full width.
void WriteHpglOctagon(std::string& out, int32_t x, int32_t y, int32_t size) {
  const int32_t c = size;
  // Half a side of a regular octagon is that distance times the square root of 2 less 1, about
  // 0.4142. A size of 240 gives 99.4, floored to 99.
  const int32_t d = static_cast<int32_t>(std::floor(static_cast<double>(static_cast<float>(c)) * 0.4142));
  out += "LT;";
  AppendHpglPoint(out, x - c, y - d);
  out += "PD;";
  AppendHpglPoint(out, x - c, y + d);
  AppendHpglPoint(out, x - d, y + c);
  AppendHpglPoint(out, x + d, y + c);
  AppendHpglPoint(out, x + c, y + d);
  AppendHpglPoint(out, x + c, y - d);
  AppendHpglPoint(out, x + d, y - c);
  AppendHpglPoint(out, x - d, y - c);
  // The first corner is repeated to draw the eighth side.
  AppendHpglPoint(out, x - c, y - d);
  out += "PU;";
}

void WriteHpglDot(std::string& out, int32_t x, int32_t y) {
  out += "LT;";
  AppendHpglPoint(out, x, y);
  // Lowering and raising the pen without a move leaves a single dot.
  out += "PD;PU;";
}

void WriteHpglPointSymbol(std::string& out, int32_t x, int32_t y) {
  out += "LT;";
  AppendHpglPoint(out, x + 2, y);
  out += "PD;";
  // The pen goes round a small diamond back to its right corner and then straight across to the
  // left one. The vertical diagonal needs a pen-up move and a stroke of its own.
  AppendHpglPoint(out, x, y - 2);
  AppendHpglPoint(out, x - 2, y);
  AppendHpglPoint(out, x, y + 2);
  AppendHpglPoint(out, x + 2, y);
  AppendHpglPoint(out, x - 2, y);
  out += "PU;";
  AppendHpglPoint(out, x, y + 2);
  out += "PD;";
  AppendHpglPoint(out, x, y - 2);
  out += "PU;";
}

void WriteHpglRectangle(std::string& out, const HpglPlotFrame& frame, const ElementRecord& r) {
  std::array<int32_t, 4> px{}, py{};
  PlotterCorners(frame, r, px, py);
  out += frame.HpglLineTypeCommand(r.linePattern);
  AppendHpglPoint(out, px[0], py[0]);
  out += "PD;";
  for (size_t k = 1; k < 4; ++k) AppendHpglPoint(out, px[k], py[k]);
  AppendHpglPoint(out, px[0], py[0]);
  out += "PU;";
}

void WriteHpglSlot(std::string& out, const HpglPlotFrame& frame, const ElementRecord& r) {
  // x2 is the length over both rounded ends and y2 the width, so the straight sides are x2 - y2
  // long: 1000 by 200 leaves 800. angle1 points along the slot and angle2 across it.
  const float lw = static_cast<float>(r.x2 - r.y2), w = static_cast<float>(r.y2);
  const int32_t ux = RoundEven(lw * std::cos(r.angle1)), uy = RoundEven(lw * std::sin(r.angle1));
  const int32_t vx = RoundEven(w * std::cos(r.angle2)), vy = RoundEven(w * std::sin(r.angle2));
  // The order runs along one straight side, across the far end and back along the other side. The
  // arc centres and the pen path below rely on it.
  const int32_t q[4][2] = {{r.x1, r.y1},
                           {r.x1 + ux, r.y1 + uy},
                           {r.x1 + ux + vx, r.y1 + uy + vy},
                           {r.x1 + vx, r.y1 + vy}};
  int32_t t[4][2];
  for (int k = 0; k < 4; ++k) frame.ToPlotterUnits(t[k][0], t[k][1], q[k][0], q[k][1]);
  // Each end's centre is the midpoint of its two corners, taken after conversion so that it fits
  // the rounded corners. Halves go down: 5 and 8 give 6.
  const int32_t c1x = FloorOf((static_cast<float>(t[1][0]) + static_cast<float>(t[2][0])) / 2.0f);
  const int32_t c1y = FloorOf((static_cast<float>(t[1][1]) + static_cast<float>(t[2][1])) / 2.0f);
  const int32_t c2x = FloorOf((static_cast<float>(t[0][0]) + static_cast<float>(t[3][0])) / 2.0f);
  const int32_t c2y = FloorOf((static_cast<float>(t[0][1]) + static_cast<float>(t[3][1])) / 2.0f);
  // The sweeps run between angle2 and its opposite direction, once each way, so both are near a
  // half turn. The floor can turn a value just under 180 into 179.
  float h = r.angle2, l = AddAnglesRad(r.angle2, kPiSingle);
  if (r.textAlign == 1 || r.textAlign == 2) std::swap(h, l);
  const int32_t first = SweepDegrees(h, l);
  std::swap(h, l);
  const int32_t second = SweepDegrees(h, l);
  out += frame.HpglLineTypeCommand(r.linePattern);
  AppendHpglPoint(out, t[0][0], t[0][1]);
  out += "PD;";
  AppendHpglPoint(out, t[1][0], t[1][1]);
  AppendHpglArcCommand(out, c1x, c1y, first);
  // The whole-degree arc may stop just beside this corner. An absolute PA with the pen still down
  // joins it to the second side without carrying the error on.
  AppendHpglPoint(out, t[2][0], t[2][1]);
  AppendHpglPoint(out, t[3][0], t[3][1]);
  AppendHpglArcCommand(out, c2x, c2y, second);
  out += "PU;";
}

void WriteHpglZeroPoint(std::string& out, const HpglPlotFrame& frame) {
  int32_t x0 = 0, y0 = 0, w = 0, h = 0;
  // The drawing's origin becomes the crossing point: with viewXMin = -5000, x0 is 2000. The
  // window's lower-left corner is plotter (0, 0), so w and h are its upper-right corner.
  frame.ToPlotterUnits(x0, y0, 0, 0);
  frame.ToPlotterUnits(w, h, frame.viewXMax, frame.viewYMax);
  // An axis is drawn only if zero lies inside the window, edges included, and the octagon only if
  // both axes are.
  const bool yAxis = frame.viewXMin <= 0 && 0 <= frame.viewXMax;
  const bool xAxis = frame.viewYMin <= 0 && 0 <= frame.viewYMax;
  if (yAxis) WriteHpglSegment(out, "LT;", x0, h, x0, 0);
  if (xAxis) WriteHpglSegment(out, "LT;", 0, y0, w, y0);
  if (yAxis && xAxis) WriteHpglOctagon(out, x0, y0, 148);
}

void WriteHpglCurvePoints(std::string& out, const HpglPlotFrame& frame, const std::vector<CurvePoint>& points,
                          int32_t count) {
  // No points means no output at all, not even a line type.
  if (points.empty()) return;
  int32_t px = 0, py = 0;
  frame.ToPlotterUnits(px, py, points[0].x, points[0].y);
  out += "LT;";
  AppendHpglPoint(out, px, py);
  out += "PD;";
  // count is the index of the last point to use, so up to count + 1 points are read; the size test
  // keeps a larger count within the vector.
  for (int32_t k = 1; k <= count && static_cast<size_t>(k) < points.size(); ++k) {
    int32_t qx = 0, qy = 0;
    frame.ToPlotterUnits(qx, qy, points[static_cast<size_t>(k)].x, points[static_cast<size_t>(k)].y);
    if (qx == px && qy == py) continue;
    AppendHpglPoint(out, qx, qy);
    px = qx;
    py = qy;
  }
  out += "PU;";
}

void WriteHpglStrokeTextSingle(std::string& out, int32_t x, int32_t y, const std::string& text, int16_t font,
                               float rotation, float slant, int32_t height, int16_t spacing, int16_t mirror) {
  if (text.empty()) return;
  out += "LT;";
  // A negative result means no usable font; the element then ends as "LT;PU;" without a stroke.
  const int16_t f = ResolveStrokeFont(font);
  if (f < 0) {
    out += "PU;";
    return;
  }
  // Plotter units per font unit.
  const float scale =
      static_cast<float>(height) / static_cast<float>(gStrokeFont[static_cast<size_t>(f)].designHeight) * 0.4f;
  // The scale already holds the 0.4, so the offsets are plotter units and are added directly to
  // (x, y): height 500 over a design height of 25 gives 8 per font unit.
  WriteStrokeGlyphs(out, Utf8ToOem(text), f, scale, rotation, slant, spacing, 0,
                    [&](int32_t dx, int32_t dy, int32_t& px, int32_t& py) {
                      // Bit 0 of mirror flips the text left to right about its start point and bit
                      // 1 flips it top to bottom.
                      px = (mirror & 1) != 0 ? x - dx : x + dx;
                      py = (mirror & 2) != 0 ? y - dy : y + dy;
                    });
}

namespace {

// One line of a frame text from its start (drawing units); each point goes
// to plotter units after the glyph geometry.
void WriteStrokeTextLine(std::string& out, const HpglPlotFrame& frame, int32_t x, int32_t y, int32_t gap,
                         const std::string& oemLine, int16_t f, float angle, float slant, int32_t height,
                         int16_t spacing, int16_t mirror) {
  const float scale =
      static_cast<float>(height) / static_cast<float>(gStrokeFont[static_cast<size_t>(f)].designHeight);
  // Offsets stay in drawing units here, and ToPlotterUnits converts the finished point, so the
  // window's origin is taken off once.
  WriteStrokeGlyphs(out, oemLine, f, scale, angle, slant, spacing, gap,
                    [&](int32_t dx, int32_t dy, int32_t& px, int32_t& py) {
                      frame.ToPlotterUnits(px, py, (mirror & 1) != 0 ? x - dx : x + dx,
                                           (mirror & 2) != 0 ? y - dy : y + dy);
                    });
}

// Integer division truncates toward zero, so negative values are negated and rounded up instead:
// -7 by 2 gives -4. b has to be positive, which the line and character count tests below ensure.
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

void WriteHpglStrokeText(std::string& out, const HpglPlotFrame& frame, const ElementRecord& r) {
  // An index outside the text table counts as an empty text, and nothing is written for it.
  const std::string& stored = r.refIndex >= 0 && static_cast<size_t>(r.refIndex) < gTextTable.size()
                                  ? gTextTable[static_cast<size_t>(r.refIndex)]
                                  : std::string();
  if (stored.empty()) return;
  out += "LT;\r\n";
  const int16_t f = ResolveStrokeFont(r.word112);
  if (f < 0) return;
  // The text is converted before it is split, so that the line lengths below count the same bytes
  // that select glyphs.
  const std::string text = Utf8ToOem(stored);
  const int32_t lines = r.size, pitch = r.value108, height = r.value104;
  // Two bits each: 0 is left or top, 1 right or bottom, 2 centred, 3 spread over the frame. A
  // plane of 6 is right-hand bits 2 and next bits 1, so centred and at the bottom.
  const int16_t horizontal = r.plane & 3, vertical = (r.plane >> 2) & 3;
  const int64_t total = int64_t{pitch} * lines;
  int64_t y0 = r.y1, extra = 0;
  // y0 is the top of the first line. With y1 = 1000, a frame height of 600 and two lines of pitch
  // 200, centring gives 900, bottom alignment 800, and spreading keeps 1000 with 200 extra between
  // lines.
  if (vertical == 2) y0 = r.y1 - FloorDiv(r.y2 - total, 2);
  else if (vertical == 1) y0 = r.y1 - r.y2 + total;
  else if (vertical == 3 && lines > 1) extra = FloorDiv(r.y2 - total, lines - 1);
  const float c = std::cos(r.angle1), s = std::sin(r.angle1);
  // The step down sits in the loop header so that an empty line, skipped by continue, still takes
  // up its row.
  for (int32_t i = 1; i <= lines; ++i, y0 -= pitch + extra) {
    const std::string line = GetTextLine(i, text);
    if (line.empty()) continue;
    const int32_t w = GetStrokeTextWidth(line, r.word112, r.real100, height, r.textFlags);
    int64_t x = r.x1;
    int32_t gap = 0;
    // The free width goes to the left of the line or, when spread, between its characters: 60
    // units over 5 characters give a gap of 15. A line wider than the frame gives negative values
    // and overhangs or tightens.
    if (horizontal == 2) x = r.x1 + FloorDiv(int64_t{r.x2} - w, 2);
    else if (horizontal == 1) x = int64_t{r.x1} + r.x2 - w;
    else if (horizontal == 3 && line.size() > 1)
      gap = static_cast<int32_t>(FloorDiv(int64_t{r.x2} - w, static_cast<int64_t>(line.size()) - 1));
    // The line's lower-left start is taken relative to the frame's anchor (x1, y1) and turned
    // about it, so that all lines rotate as one block.
    const float d = static_cast<float>(x - r.x1), up = static_cast<float>(y0 - height - r.y1);
    const int32_t ox = RoundEven(d * c - up * s), oy = RoundEven(d * s + up * c);
    // The start is mirrored about the anchor here, and the glyphs about this start in
    // WriteStrokeTextLine; together they mirror the whole block.
    const int32_t sx = (r.textAlign & 1) != 0 ? r.x1 - ox : r.x1 + ox;
    const int32_t sy = (r.textAlign & 2) != 0 ? r.y1 - oy : r.y1 + oy;
    WriteStrokeTextLine(out, frame, sx, sy, gap, line, f, r.angle1, r.real100, height, r.textFlags, r.textAlign);
  }
}

void WriteHpglGroovingOutline(std::string& out, const HpglPlotFrame& frame, const ElementRecord& r) {
  std::array<int32_t, 4> px{}, py{};
  PlotterCorners(frame, r, px, py);
  out += frame.HpglLineTypeCommand(r.linePattern);
  AppendHpglPoint(out, px[0], py[0]);
  out += "PD;";
  // Bit 0 picks the way round from corner 0. Going 1, 2, 3 leaves the side between 3 and 0 open;
  // going 3, 2, 1 leaves the one between 1 and 0 open.
  const bool forward = (r.word112 & 1) != 0;
  for (const size_t k : forward ? std::array<size_t, 3>{1, 2, 3} : std::array<size_t, 3>{3, 2, 1})
    AppendHpglPoint(out, px[k], py[k]);
  out += "PU;";
}

// The engraving-text handlers and the stroke-layout helpers they share.
#include "cam/linker/text_handlers.h"

#include <algorithm>
#include <cmath>

#include "cam/linker/emitters.h"
#include "cam/linker/link_io.h"
#include "cam/linker/link_paint.h"
#include "cam/linker/state.h"
#include "cam/ports.h"
#include "core/geometry/stroke_font_state.h"
#include "core/stores/store_state.h"
#include "core/text/stroke_text.h"
#include "machine/state.h"
#include "platform/codepage.h"
#include "platform/stroke_font.h"

namespace {

constexpr int32_t kAllTextParameters = 511;
// Angles of the text records divide by pi in single precision.
constexpr float kTextPi = 3.141593f;

// Rounds in the current rounding mode; the default one sends ties to the even number, so 2.5 gives
// 2. HalfUp sends ties upward instead: 2.5 gives 3 and -2.5 gives -2. Swapping the two can shift a
// result by one unit.
int32_t Nearest(float v) { return static_cast<int32_t>(std::nearbyint(v)); }
int32_t HalfUp(float v) { return static_cast<int32_t>(std::floor(v + 0.5f)); }
// A quarter turn, pi / 2, gives 9000.
int32_t HundredthsOfDegree(float radians) { return HalfUp(radians / kTextPi * 18000.0f); }
// Keeps the low 16 bits and reads them as signed, without saturating: 40000 comes out as -25536.
int16_t Low16(int32_t v) { return static_cast<int16_t>(v & 0xFFFF); }
// Rounds toward minus infinity where integer division would cut toward zero: -3 over 2 gives -2,
// not -1. Text wider or higher than its frame makes the numerator negative. The divisor must not
// be 0; callers pass 2 or a count less one that they have checked.
int32_t FloorDiv(int64_t a, int64_t b) {
  return static_cast<int32_t>(std::floor(static_cast<double>(a) / static_cast<double>(b)));
}


// Expects coordinates that are already scaled. The append index is set just behind the current
// program record before the technology change is appended, so the text's records follow that
// record.
void ApproachText(int32_t x, int32_t y, int16_t& error) {
  gLinkPosX = x;
  gLinkPosY = y;
  gLinkAppendIndex = gProgramRecordIndex + 1;
  AppendTechnologyChange(x, y, error);
}

// The element is painted as linked only once the start was appended without error; a failure
// leaves its link state as it was.
void CloseText(int32_t element, int16_t& error) {
  AppendTechnologyStart(0, error);
  if (error == 0) PaintElementLinkState(element, kPaintLinked, error);
}

// A record of the text pair at gLinkAppendIndex with the fields every text
// record carries; the cursors follow the pair.
ProgramRecord* TextRecord(int16_t code, int16_t& error) {
  // A null result must be passed on before any field is written; the handlers then stop with the
  // error as it stands.
  ProgramRecord* rec = AppendLinkRecord(code, error);
  if (rec == nullptr) return nullptr;
  rec->param5 = Low16(gLinkToolRadius);
  gProgramRecordIndex = gLinkAppendIndex - 1;
  return rec;
}

// Rotates the offset (dx, dy) about (x0, y0); the mirror bits turn the
// rotated offset back in x (bit 0) and y (bit 1).
void Rotated(int32_t x0, int32_t y0, double dx, double dy, float angle, int16_t mirror, int32_t& x, int32_t& y) {
  // The offset is rounded once and then added or subtracted, so a mirrored point lies exactly as
  // far from the origin as the plain one. Offset (10, 0) at a quarter turn becomes (0, 10), and
  // mirror bit 1 makes that y0 - 10.
  const float c = std::cos(angle), n = std::sin(angle);
  const int32_t ox = Nearest(static_cast<float>(dx) * c - static_cast<float>(dy) * n);
  const int32_t oy = Nearest(static_cast<float>(dx) * n + static_cast<float>(dy) * c);
  x = (mirror & 1) != 0 ? x0 - ox : x0 + ox;
  y = (mirror & 2) != 0 ? y0 - oy : y0 + oy;
}

}  // namespace

const std::string& LinkTextOf(const ElementRecord& e) {
  // Static, so that the reference handed out for a bad index stays valid after the return.
  static const std::string kEmpty;
  // The sign is tested before the cast, since a negative index would turn into a huge unsigned
  // one.
  if (e.refIndex < 0 || static_cast<size_t>(e.refIndex) >= gTextTable.size()) return kEmpty;
  return gTextTable[static_cast<size_t>(e.refIndex)];
}


bool StrokeFontUsable(int16_t font) {
  // The order matters: the index is checked against the count and all three font tables before the
  // design height is read. That height must not be 0 because FindFirstStrokePoint divides by it.
  return font >= 0 && font < gStrokeFontCount && static_cast<size_t>(font) < gStrokeFont.size() &&
         static_cast<size_t>(font) < gStrokeGlyphs.size() && static_cast<size_t>(font) < gStrokeBytes.size() &&
         gStrokeFont[static_cast<size_t>(font)].designHeight != 0;
}

bool LinkStrokeTextElement(int32_t& element, int16_t& error) {
  error = 0;
  bool gave = false;
  ElementRecord e;
  // An element that was given back yields false; any other failed opening counts as handled and
  // yields true, with the outcome in error.
  if (!OpenLinkElement(element, e, gave, error)) return !gave;
  const float s = LinkScaleFactor();
  ApproachText(ScaleLinkCoordinate(e.linkX1, s), ScaleLinkCoordinate(e.linkY1, s), error);
  if (error != 0) return true;
  ProgramRecord* r = TextRecord(kCmdTextParams, error);
  if (r == nullptr) return true;
  r->axisMask = kAllTextParameters;
  // The height is scaled by the drawing alone: the run scales its strokes.
  r->param1 = Low16(Nearest(LinkView().DrawingScale() * static_cast<float>(e.x2)));
  r->param2 = gLinkFeedCode;
  r->param3 = e.plane;
  r->param4 = e.textFlags;
  r->x = HundredthsOfDegree(e.angle1);
  r->y = gLinkTotalDepth;
  r->z = gLinkSafeZ;
  r->u = gLinkInfeed;
  r->value44 = HundredthsOfDegree(e.angle2);
  r->feed = gLinkFeed;
  r = TextRecord(kCmdEngraveText, error);
  if (r == nullptr) return true;
  // In this record the axis mask field holds the index of the text in the text table, not a set of
  // bits.
  r->axisMask = e.refIndex;
  r->param1 = e.textAlign;
  CloseText(element, error);
  return true;
}

int16_t FindFirstStrokePoint(const int32_t& px, const int32_t& py, const int32_t& extra, const std::string& text,
                             const int16_t& font, const float& angle, const float& slant, const int32_t& height,
                             const int16_t& spacing, const int16_t& mirror, int32_t& x, int32_t& y) {
  const size_t f = static_cast<size_t>(font);
  // Font units to text units: a height of 42 over a design height of 21 gives a factor of 2.
  const float q = static_cast<float>(height) / static_cast<float>(gStrokeFont[f].designHeight);
  const float designHeight = static_cast<float>(gStrokeFont[f].designHeight);
  const StrokeGlyphTable& glyphs = gStrokeGlyphs[f];
  const std::vector<uint8_t>& bytes = gStrokeBytes[f];
  const float c = std::cos(angle), n = std::sin(angle), t = std::tan(slant);
  int32_t a = 0;
  for (const char ch : text) {
    // Glyph 0 belongs to code 32, so 'A' (65) takes glyph 33 and control codes fall back to glyph
    // 0. The unsigned cast keeps codes above 127 from becoming negative and landing there too.
    const size_t g = static_cast<size_t>(std::clamp(static_cast<unsigned char>(ch) - 32, 0, 223));
    const StrokeGlyphRecord& glyph = glyphs[g];
    bool found = false;
    int gx = 0, gy = 0;
    // The glyph's whole byte range must lie within the font's data, otherwise the character counts
    // as one without strokes.
    if (glyph.count > 2 && static_cast<size_t>(glyph.start) + glyph.count <= bytes.size()) {
      // The first pair of either kind, decoded by the shared decoder.
      const uint8_t* p = bytes.data() + glyph.start;
      if (glyph.count >= 4) found = DecodeStrokePair(p[2], p[3], gx, gy) != StrokeStep::kEnd;
    }
    if (found) {
      // Font y counts downward from the top, so gy = 0 lies a full text height above the baseline
      // and gy equal to the design height lies on it. The slant then pushes the point sideways in
      // proportion to this height.
      const float m = (designHeight - static_cast<float>(gy)) * q;
      const float u = static_cast<float>(a) + static_cast<float>(gx) * q + m * t;
      const int32_t ox = Nearest(u * c - m * n), oy = Nearest(u * n + m * c);
      x = (mirror & 1) != 0 ? px - ox : px + ox;
      y = (mirror & 2) != 0 ? py - oy : py + oy;
      return -1;
    }
    // Reached only for characters without a stroke, such as a blank. Each step is rounded by
    // itself: advance 20, spacing 2, factor 0.5 and extra 3 move the pen by 11 + 3 = 14.
    a += Nearest(static_cast<float>(glyph.advance + spacing) * q) + extra;
  }
  // x and y are left untouched here, so the caller must not use them.
  return 0;
}

void FindStrokeTextStart(const int32_t& x0, const int32_t& y0, const ElementRecord& element, int32_t& x, int32_t& y) {
  // Set first, so that every exit without a stroke leaves the frame's origin as the start.
  x = x0;
  y = y0;
  const std::string& stored = LinkTextOf(element);
  if (element.type != kElStrokeEngravingMulti || stored.empty()) return;
  // Glyphs are looked up byte by byte, so the text must be in a single-byte code page before it is
  // split and measured.
  const std::string text = Utf8ToOem(stored);
  const int32_t lines = element.size, pitch = element.value108, width = element.x2, frame = element.y2;
  const int32_t h = element.value104;
  const int16_t font = element.word112, spacing = element.textFlags, mirror = element.textAlign;
  const int16_t align = element.plane;
  const float angle = element.angle1, slant = element.real100;
  const int64_t block = static_cast<int64_t>(pitch) * lines;
  // The low two bits hold the horizontal alignment, the next two the vertical one: 6 gives v = 1
  // and hz = 2.
  const int v = (align / 4) & 3, hz = align & 3;
  int64_t top = y0;
  int32_t gap = 0;
  // With a frame of 1000 and three lines of pitch 200 the block is 600 high: v = 1 starts 400
  // below y0, v = 2 starts 200 below, and v = 3 stays at y0 with a gap of 200 between lines. A
  // single line has no gap to widen, which also avoids a division by 0.
  if (v == 1) top = y0 - frame + block;
  else if (v == 2) top = y0 - FloorDiv(frame - block, 2);
  else if (v == 3 && lines > 1) gap = FloorDiv(frame - block, lines - 1);
  for (int32_t j = 1; j <= lines; ++j) {
    const std::string line = GetTextLine(j, text);
    if (!line.empty()) {
      const int32_t w = GetStrokeTextWidth(line, font, slant, h, spacing);
      int64_t xs = x0;
      int32_t extra = 0;
      if (hz == 1) xs = static_cast<int64_t>(x0) + width - w;
      else if (hz == 2) xs = x0 + FloorDiv(static_cast<int64_t>(width) - w, 2);
      else if (hz == 3 && line.size() > 1) extra = FloorDiv(static_cast<int64_t>(width) - w, static_cast<int64_t>(line.size()) - 1);
      int32_t ox = 0, oy = 0;
      // Turns the left end of the baseline, one text height below the line's top, about the
      // frame's origin. FindFirstStrokePoint then turns its own offset by the same angle and
      // mirror, so both steps together turn the line as a whole.
      Rotated(x0, y0, static_cast<double>(xs - x0), static_cast<double>(top - h - y0), angle, mirror, ox, oy);
      int32_t fx = 0, fy = 0;
      if (FindFirstStrokePoint(ox, oy, extra, line, font, angle, slant, h, spacing, mirror, fx, fy) != 0) {
        x = fx;
        y = fy;
        return;
      }
    }
    // Empty lines and lines without strokes take up their pitch as well.
    top -= gap + pitch;
  }
}

bool LinkStrokeTextMultiElement(int32_t& element, int16_t& error) {
  error = 0;
  bool gave = false;
  ElementRecord e;
  if (!OpenLinkElement(element, e, gave, error)) return !gave;
  // The start is laid out from the font: a font that is not there cannot be.
  if (!LinkTextOf(e).empty() && !StrokeFontUsable(e.word112)) {
    error = kLinkErrUnknownFont;
    return true;
  }
  int32_t sx = 0, sy = 0;
  // The search works in unscaled drawing units; the link scale is applied to its result
  // afterwards.
  FindStrokeTextStart(e.linkX1, e.linkY1, e, sx, sy);
  const float s = LinkScaleFactor();
  ApproachText(ScaleLinkCoordinate(sx, s), ScaleLinkCoordinate(sy, s), error);
  if (error != 0) return true;
  const float scale = LinkView().DrawingScale();
  const auto scaled = [scale](int32_t v) { return HalfUp(static_cast<float>(v) * scale); };
  ProgramRecord* r = TextRecord(kCmdSelectFont, error);
  if (r == nullptr) return true;
  r->param1 = e.word112;
  r->param2 = gLinkFeedCode;
  r->param3 = e.textFlags;
  r->x = gLinkTotalDepth;
  r->y = gLinkInfeed;
  r->z = gLinkSafeZ;
  r->u = HundredthsOfDegree(e.angle1);
  r->value44 = HundredthsOfDegree(e.real100);
  r->value48 = scaled(e.value104);
  r->feed = gLinkFeed;
  r = TextRecord(kCmdTextRecord, error);
  if (r == nullptr) return true;
  r->axisMask = e.refIndex;
  r->param1 = e.plane;
  r->param2 = gLinkFeedCode;
  r->param3 = e.textAlign;
  // The record carries the frame's origin, while the approach above went to the first stroke.
  r->x = ScaleLinkCoordinate(e.linkX1, s);
  r->y = ScaleLinkCoordinate(e.linkY1, s);
  r->z = scaled(e.x2);
  r->u = scaled(e.y2);
  r->value44 = scaled(e.value108);
  r->value48 = e.size;
  r->feed = gLinkFeed;
  CloseText(element, error);
  return true;
}

bool LinkRichTextElement(int32_t& element, int16_t& error) {
  error = 0;
  bool gave = false;
  ElementRecord e;
  if (!OpenLinkElement(element, e, gave, error)) return !gave;
  const float s = LinkScaleFactor();
  ApproachText(ScaleLinkCoordinate(e.linkX1, s), ScaleLinkCoordinate(e.linkY1, s), error);
  if (error != 0) return true;
  // The outlines must come between the approach and the closing; if they fail, the text is neither
  // closed nor painted as linked.
  LinkRichTextLines(element, error);
  if (error != 0) return true;
  CloseText(element, error);
  return true;
}

void LinkRichTextLines(int32_t& element, int16_t& error) {
  const ElementRecord* rec = LinkElement(element, error);
  if (rec == nullptr) return;
  // Works on a copy, so nothing below depends on the record pointer staying valid while glyphs are
  // linked.
  const ElementRecord e = *rec;
  const int32_t x0 = e.linkX1, y0 = e.linkY1, w = e.linkX2, frame = e.linkY2, total = e.size;
  LinkTextLayout& layout = LinkTextLayoutInForce();
  // Pixels of the right margin: 1/100 mm x 72 / (127 x 15 twips per pixel).
  const int32_t margin = static_cast<int32_t>(static_cast<int64_t>(w) * 72 / (127 * 15));
  // The margin is cut to whole pixels: a width of 10000 (100 mm) gives 377. The layout is shared,
  // so each way out after this call clears it.
  layout.Load(LinkTextOf(e), margin, error);
  if (error != 0) {
    layout.Clear();
    return;
  }
  int32_t y = y0;
  if (e.plane == 1) y = y0 - frame + total;
  else if (e.plane == 2) y = y0 - FloorDiv(static_cast<int64_t>(frame) - total, 2);
  const int32_t bottom = y - frame;
  const int32_t count = layout.LineCount();
  // LinkRichTextLine lowers y by the line's height, which is what moves this loop toward the
  // bottom. Only a line's top is tested, so a line that starts above the limit is linked in full.
  for (int32_t line = 0; line < count && y > bottom; ++line) {
    LinkRichTextLine(line, x0, y0, w, y, e.angle1, e.textAlign, error);
    if (error != 0) break;
  }
  layout.Clear();
}

void LinkRichTextLine(const int32_t& line, const int32_t& x0, const int32_t& y0, const int32_t& width, int32_t& y,
                      const float& angle, const int16_t& mirror, int16_t& error) {
  LinkTextLayout& layout = LinkTextLayoutInForce();
  const RichLinkLine l = layout.Line(line);
  // A line without characters still takes up its height.
  if (l.count <= 0) {
    y -= l.height;
    return;
  }
  int32_t xs = x0;
  if (l.alignment == 1) xs = x0 + width - l.width;
  else if (l.alignment == 2) xs = x0 + FloorDiv(static_cast<int64_t>(width) - l.width, 2);
  // The baseline relative to the frame's origin, before rotation.
  const double dy = static_cast<double>(y) - l.ascent - y0;
  LinkMachining& machining = LinkMachiningInForce();
  for (int32_t pos = l.first; pos < l.first + l.count; ++pos) {
    const RichLinkGlyph g = layout.Glyph(pos, mirror, angle);
    // Tab stops are measured from the frame's left edge, not from the aligned start of the line,
    // hence the subtraction and addition of x0. Nothing is outlined for such a position.
    if (g.code == 9 || g.code == -2) {
      xs = x0 + layout.NextTabStop(line, xs - x0);
      continue;
    }
    // Other negative codes are skipped without moving the pen.
    if (g.code < 0) continue;
    // The glyph's origin in link coordinates: the outline routines scale.
    int32_t px = 0, py = 0;
    Rotated(x0, y0, static_cast<double>(xs) - x0, dy, angle, mirror, px, py);
    if (gLinkPocketKind > 0)
      machining.ClearLinkTextOutlines(px, py, g.contours, g.points, gLinkPocketKind, gLinkOverlap, gLinkPocketAngle,
                                      error);
    else
      machining.FollowLinkTextOutlines(px, py, g.contours, g.points, error);
    if (error != 0) break;
    // The pen runs along the unrotated line; only each glyph's origin is turned, so rounding
    // errors of the rotation do not add up.
    xs += g.advance;
  }
  y -= l.height;
}

// The crossings of engraving texts with the fill lines: single-stroke texts
// (one line, or framed lines) place every character's strokes and pair the
// crossings of each closed stroke; rich texts pair those of each contour of
// a TrueType glyph.
#include <cmath>

#include "cam/ports.h"
#include "cam/toolpaths/glyph_outlines.h"
#include "cam/toolpaths/stamp.h"
#include "core/geometry/stroke_font_state.h"
#include "core/stores/store_state.h"
#include "core/text/stroke_text.h"
#include "platform/codepage.h"
#include "platform/richtext/rich_text.h"
#include "platform/stroke_font.h"

namespace {

int32_t Round(float v) { return static_cast<int32_t>(std::nearbyint(v)); }
// Rounds towards minus infinity, so a text larger than its box is handled evenly too: -7 / 2 gives
// -4, where integer division gives -3. The divisor must not be 0; the callers pass 2 or a count
// they have checked to be above 1 before subtracting 1.
int32_t FloorDiv(int64_t a, int64_t b) {
  return static_cast<int32_t>(std::floor(static_cast<double>(a) / static_cast<double>(b)));
}

const std::string& TextOf(const ElementRecord& e) {
  static const std::string kNone;
  // An element without a valid text index yields the shared empty string, so callers can keep the
  // reference without a null check.
  if (e.refIndex < 0 || static_cast<size_t>(e.refIndex) >= gTextTable.size()) return kNone;
  return gTextTable[static_cast<size_t>(e.refIndex)];
}

// The start of a line of a framed text: the offset (dx along the text,
// baseline ybl) from the reference point, turned and mirrored.
void LineStart(int32_t x, int32_t y, int32_t x0, int32_t ybl, float angle, int16_t mirror, int32_t& sx,
               int32_t& sy) {
  float c = std::cos(angle), s = std::sin(angle);
  // Both products need the unflipped cosine and sine, so they are taken before the mirror bits
  // change signs.
  float a = static_cast<float>(ybl - y) * c, b = static_cast<float>(ybl - y) * s;
  // Bit 1 negates the whole x offset after the turn, bit 2 the whole y offset. At angle 0 with bit
  // 1, an offset of 500 along the text and -200 to the baseline starts the line at x - 500, y -
  // 200.
  if ((mirror & 1) != 0) {
    c = -c;
    b = -b;
  }
  if ((mirror & 2) != 0) {
    s = -s;
    a = -a;
  }
  const float dx = static_cast<float>(x0 - x);
  sx = x + Round(dx * c - b);
  sy = y + Round(dx * s + a);
}

}  // namespace

void AddStrokeTextStampCrossings(int32_t x, int32_t y, const std::string& text, int16_t font, float angle,
                                 float slant, int32_t height, int16_t spacing, int16_t mirror, int16_t& error) {
  if (text.empty()) return;
  // The glyph table is indexed by single OEM bytes, so the UTF-8 text is converted first; gap 0
  // adds nothing between the characters.
  AddStrokeTextLineStampCrossings(x, y, 0, Utf8ToOem(text), font, angle, slant, height, spacing, mirror, error);
}

void AddStrokeTextLineStampCrossings(int32_t x, int32_t y, int32_t gap, const std::string& oemText, int16_t font,
                                     float angle, float slant, int32_t height, int16_t spacing, int16_t mirror,
                                     int16_t& error) {
  const int16_t f = ResolveStrokeFont(font);
  if (oemText.empty() || f < 0) return;
  const int16_t hd = gStrokeFont[static_cast<size_t>(f)].designHeight;
  const float k = static_cast<float>(height) / static_cast<float>(hd);
  const StrokeGlyphTable& glyphs = gStrokeGlyphs[static_cast<size_t>(f)];
  const std::vector<uint8_t>& bytes = gStrokeBytes[static_cast<size_t>(f)];
  const float c = std::cos(angle), s = std::sin(angle), tanSlant = std::tan(slant);
  const auto place = [&](int32_t a, int gx, int gy) {
    // Glyph y runs downwards from the design height, so it is turned into a height above the
    // baseline. With design height 20 and text height 500, k is 25: gy 0 gives 500 and gy 20 gives
    // 0. The slant then shifts a point sideways in proportion to that height.
    const float v = static_cast<float>(static_cast<int16_t>(hd - gy)) * k;
    const float u = static_cast<float>(a) + static_cast<float>(gx) * k + v * tanSlant;
    const int32_t dx = Round(u * c - v * s), dy = Round(u * s + v * c);
    const int32_t px = (mirror & 1) != 0 ? x - dx : x + dx;
    const int32_t py = (mirror & 2) != 0 ? y - dy : y + dy;
    return std::pair<int32_t, int32_t>{ScaleStampCoordinate(px), ScaleStampCoordinate(py)};
  };
  std::vector<LineCrossingRecord> buffer;
  // The text is walked again for each fill line, with the pen back at 0, so crossings come out
  // line by line.
  for (const int32_t t : StampFillLines()) {
    int32_t a = 0;
    for (const char ch : oemText) {
      // The cast to unsigned keeps bytes above 127 from going negative. Bytes 32 to 255 map to
      // glyphs 0 to 223; control bytes fall back to glyph 0.
      const StrokeGlyphRecord& g = glyphs[static_cast<size_t>(std::clamp(static_cast<unsigned char>(ch) - 32, 0, 223))];
      buffer.clear();
      bool open = false;
      std::pair<int32_t, int32_t> prev{0, 0}, start{0, 0};
      if (g.count >= 3 && static_cast<size_t>(g.start) + g.count <= bytes.size()) {
        ForEachStrokePoint(bytes.data() + g.start, g.count, [&](int gx, int gy, bool draw) {
          // The walk over the points is not stopped from in here, so after an error the remaining
          // points are passed over.
          if (error != 0) return;
          const auto p = place(a, gx, gy);
          if (!draw) {
            prev = p;
            // A second pen-up move while the stroke is still open keeps the first start point, so
            // its parts are paired together.
            if (!open) {
              start = p;
              open = true;
            }
            return;
          }
          AddSegmentLineCrossing(prev.first, prev.second, p.first, p.second, t, buffer, error);
          prev = p;
          // The stroke counts as closed when a drawn point lands exactly on the start in scaled
          // integers. Its crossings are paired at once, so they cannot pair with those of the next
          // stroke.
          if (error == 0 && p == start) {
            EmitReducedLineCrossings(buffer, t, error);
            buffer.clear();
            open = false;
          }
        });
      }
      // A stroke that did not return to its start still has its crossings waiting in the buffer.
      if (error == 0 && open) EmitReducedLineCrossings(buffer, t, error);
      if (error != 0) return;
      // The pen moves in whole units: advance 12, spacing 2, k 25 and gap 10 move it by 360. The
      // gap is already in drawing units and is not scaled.
      a += Round(static_cast<float>(static_cast<int16_t>(g.advance + spacing)) * k) + gap;
    }
  }
}

void AddMultiLineTextStampCrossings(const ElementRecord& e, int16_t& error) {
  const std::string& stored = TextOf(e);
  if (stored.empty()) return;
  const std::string text = Utf8ToOem(stored);
  // In a framed text x2 and y2 hold the box width and height, not a second corner, and size holds
  // the number of lines.
  const int32_t x = e.x1, y = e.y1, boxW = e.x2, boxH = e.y2, lines = e.size, pitch = e.value108;
  const int32_t h = e.value104;
  const int16_t font = e.word112, spacing = e.textFlags, mirror = e.textAlign, align = e.plane;
  const float angle = e.angle1, slant = e.real100;
  const int64_t block = static_cast<int64_t>(pitch) * lines;
  // The two lower bits give the horizontal and the next two the vertical alignment: 9 means
  // vertical 2 (centred) and horizontal 1 (right).
  const int vertical = (align >> 2) & 3, horizontal = align & 3;
  int64_t top = y;
  int32_t spread = 0;
  // Box height 1000 with three lines of pitch 200 leaves 400 free: centring lowers the top by 200,
  // bottom alignment by 400, and spreading puts 200 between the lines.
  if (vertical == 2) top = y - FloorDiv(boxH - block, 2);
  else if (vertical == 1) top = y - boxH + block;
  // Spreading a single line has no gap to spread.
  else if (vertical == 3 && lines > 1) spread = FloorDiv(boxH - block, lines - 1);
  for (int32_t n = 1; n <= lines; ++n, top -= static_cast<int64_t>(spread) + pitch) {
    const std::string line = GetTextLine(n, text);
    // An empty line still takes up its pitch, since the loop header lowers top.
    if (line.empty()) continue;
    const int32_t w = GetStrokeTextWidth(line, font, slant, h, spacing);
    int32_t x0 = x, gap = 0;
    if (horizontal == 2) x0 = FloorDiv(static_cast<int64_t>(boxW) - w, 2) + x;
    else if (horizontal == 1) x0 = x + boxW - w;
    else if (horizontal == 3 && line.size() > 1)
      gap = FloorDiv(static_cast<int64_t>(boxW) - w, static_cast<int64_t>(line.size()) - 1);
    int32_t sx = 0, sy = 0;
    // LineStart turns and mirrors the line's start about the text's reference point; the glyphs
    // are then turned and mirrored about that start, so the block moves as a whole.
    LineStart(x, y, x0, static_cast<int32_t>(top - h), angle, mirror, sx, sy);
    AddStrokeTextLineStampCrossings(sx, sy, gap, line, font, angle, slant, h, spacing, mirror, error);
    if (error != 0) return;
  }
}

namespace {

// One glyph of a rich text: each contour's crossings paired among themselves.
void AddGlyphOutlineStampCrossings(int32_t x, int32_t y, int16_t contours, int16_t points, int16_t& error) {
  FlatGlyph g;
  // No glyph index is passed, just the counts, so this belongs directly after the layout.Glyph
  // call that gave them. The drawing scale goes in here, and the segments are not scaled again
  // below.
  if (!FetchFlatGlyph(TextOutlinesInForce(), x, y, contours, points, LinkView().DrawingScale(), g)) return;
  std::vector<LineCrossingRecord> buffer;
  for (const int32_t t : StampFillLines()) {
    for (int16_t c = 0; c <= g.lastContour; ++c) {
      buffer.clear();
      const SegmentRange& r = g.ranges[static_cast<size_t>(c)];
      for (int32_t k = r.first; k < r.first + r.count; ++k) {
        const PathSegmentRecord& s = g.segs[static_cast<size_t>(k)];
        AddSegmentLineCrossing(s.startX, s.startY, s.endX, s.endY, t, buffer, error);
        if (error != 0) return;
      }
      EmitReducedLineCrossings(buffer, t, error);
      if (error != 0) return;
    }
  }
}

}  // namespace

void AddRtfTextStampCrossings(const ElementRecord& e, int16_t& error) {
  const int32_t x = e.x1, y = e.y1, boxW = e.x2, boxH = e.y2, total = e.size;
  LinkTextLayout& layout = LinkTextLayoutInForce();
  layout.Load(TextOf(e), HundredthsMmToPixels(boxW), error);
  // The layout is shared, so it is cleared on this way out as well as at the end.
  if (error != 0) {
    layout.Clear();
    return;
  }
  int32_t top = y;
  if (e.plane == 2) top = y - FloorDiv(static_cast<int64_t>(boxH) - total, 2);
  else if (e.plane == 1) top = y - boxH + total;
  // The limit lies one box height below the first line's top and so moves with the vertical
  // alignment. A line that starts above it is placed in full.
  const int32_t bottom = top - boxH;
  const int32_t count = layout.LineCount();
  for (int32_t i = 0; i < count && top > bottom && error == 0; ++i) {
    const RichLinkLine l = layout.Line(i);
    if (l.count > 0) {
      int32_t cx = x;
      if (l.alignment == 2) cx = FloorDiv(static_cast<int64_t>(boxW) - l.width, 2) + x;
      else if (l.alignment == 1) cx = x + boxW - l.width;
      for (int32_t pos = l.first; pos < l.first + l.count && error == 0; ++pos) {
        const RichLinkGlyph g = layout.Glyph(pos, e.textAlign, e.angle1);
        if (g.code == 9 || g.code == -2) {
          // Tab stops are measured from the left edge of the box, so x is taken off for the lookup
          // and added again.
          cx = x + layout.NextTabStop(i, cx - x);
          continue;
        }
        if (g.code < 0) continue;
        int32_t ox = 0, oy = 0;
        LineStart(x, y, cx, top - l.ascent, e.angle1, e.textAlign, ox, oy);
        AddGlyphOutlineStampCrossings(ox, oy, g.contours, g.points, error);
        cx += g.advance;
      }
    }
    top -= l.height;
  }
  layout.Clear();
}

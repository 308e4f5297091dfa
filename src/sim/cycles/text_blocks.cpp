// Engraving text blocks (261), laid out line by line in their frame with
// the horizontal and vertical alignments, and single glyphs (361) engraved
// at the tool from the record's own values.
#include <cmath>

#include "core/stores/store_state.h"
#include "core/text/stroke_text.h"
#include "platform/codepage.h"
#include "platform/stroke_font.h"
#include "sim/cycles/cycle_frame.h"
#include "sim/cycles/record_cycles.h"
#include "sim/cycles/stroke_engraving.h"
#include "sim/state.h"
#include "sim/views.h"

namespace {

// Rounds towards minus infinity, where integer division rounds towards zero: -3 over 2 gives -2,
// not -1. Text larger than its frame leaves such a negative remainder. The divisor must not be 0.
int32_t FloorDiv(int32_t a, int32_t b) { return static_cast<int32_t>(std::floor(static_cast<double>(a) / b)); }

}  // namespace

void SimulateStrokeTextLine(int32_t originX, int32_t originY, int32_t extraSpacing, const std::string& oemLine,
                            int16_t font, int16_t spacing, int16_t mirror, int16_t& err) {
  if (oemLine.empty()) return;
  const SimStrokeStyle style = SimTextStateStyle();
  if ((err = CheckSimEngraving(font, style)) != 0) return;
  const SimStrokeFrame f(originX, originY, font, style, mirror);
  SimCycle c{err};
  SimBeginStrokeText(f, err);
  int32_t advance = 0;
  for (const char ch : oemLine) {
    if (!c.ok()) return;
    const int glyph = SimGlyphIndexOf(ch);
    SimEngraveGlyph(f, static_cast<float>(advance), glyph, err);
    // The extra spacing is already in 1/100 mm and is added after scaling, unlike spacing, which
    // SimGlyphAdvance scales with the glyph width.
    advance += SimGlyphAdvance(f, glyph, spacing) + extraSpacing;
    if (err == 0 && SimOutsideTable(f.Origin(advance))) err = 32;
  }
  if (c.ok() && !SimDispensing()) c.Travel();
}

void SimulateTextRecord(const ProgramRecord& r, int16_t& err) {
  // An index outside the text table, like an empty text, draws nothing and raises no error.
  if (r.axisMask < 0 || static_cast<size_t>(r.axisMask) >= gTextTable.size()) return;
  const std::string& text = gTextTable[static_cast<size_t>(r.axisMask)];
  if (text.empty()) return;
  const std::string oem = Utf8ToOem(text);
  // Two alignments share param1, bits 0 and 1 for the horizontal and bits 2 and 3 for the
  // vertical: 9 means horizontal 1 and vertical 2.
  const int16_t horizontal = static_cast<int16_t>(r.param1 & 3), vertical = static_cast<int16_t>((r.param1 / 4) & 3);
  const int16_t mirror = r.param3;
  const int32_t X = r.x, Y = r.y, W = r.z, H = r.u, P = r.value44, N = r.value48;
  const int32_t T = P * N;
  // y is the upper edge of the current line and falls from line to line. With Y 0, H 1000, P 200
  // and N 3 the lines take 600: alignment 1 starts at -400, 2 at -200, and 3 adds 200 to each
  // step, giving 0, -400 and -800.
  int32_t y = Y, e = 0;
  if (vertical == 1) y = Y - H + T;
  else if (vertical == 2) y = Y - FloorDiv(H - T, 2);
  // Lines spread over the frame; a single line stands as at the top.
  else if (vertical == 3 && N > 1) e = FloorDiv(H - T, N - 1);
  const float c = std::cos(gSimTextAngle), sn = std::sin(gSimTextAngle);
  for (int32_t i = 1; i <= N && err == 0; ++i) {
    const std::string line = GetTextLine(i, oem);
    if (!line.empty()) {
      const int32_t w = GetStrokeTextWidth(line, gSimTextFont, gSimTextSlant, gSimTextHeight, gSimTextSize);
      // With W 1000 and a text width of 700, alignment 1 shifts the line by 300 and 2 by 150; 3
      // gives each of the three gaps between four characters 100 more.
      int32_t x = X, s = 0;
      if (horizontal == 1) x = X + W - w;
      else if (horizontal == 2) x = X + FloorDiv(W - w, 2);
      else if (horizontal == 3 && line.size() > 1) s = FloorDiv(W - w, static_cast<int32_t>(line.size()) - 1);
      // The base line lies one character height below the line's upper edge. The offset is taken
      // from the frame's corner, so the whole block turns about (X, Y).
      const auto dx = static_cast<float>(x - X), dy = static_cast<float>(y - gSimTextHeight - Y);
      const int32_t rx = SimRound(dx * c - dy * sn), ry = SimRound(dx * sn + dy * c);
      // The line's origin is mirrored about the corner here and its glyphs about that origin in
      // SimStrokeFrame; together they mirror the block as a whole.
      const int32_t ox = (mirror & 1) ? X - rx : X + rx, oy = (mirror & 2) ? Y - ry : Y + ry;
      SimulateStrokeTextLine(ox, oy, s, line, gSimTextFont, gSimTextSize, mirror, err);
    }
    // Outside the test for an empty line, so a blank line still takes up its height.
    y -= P + e;
  }
}

void SimulateGlyphRecord(const ProgramRecord& r, int16_t& err) {
  const int16_t font = r.param1;
  // The style comes from the record alone; the text state set by codes 60 and 260 is neither read
  // nor changed.
  const SimStrokeStyle style{r.value48, SimCentiDegToRad(r.x), SimCentiDegToRad(r.value44), r.y, r.u, r.z};
  if ((err = CheckSimEngraving(font, style)) != 0) return;
  // The index comes from the record as it stands: one past the font's glyphs
  // is refused, not read.
  const int glyph = r.axisMask & 0xFFFF;
  if (glyph >= kStrokeGlyphCount) {
    err = kSimCycleBadRecord;
    return;
  }
  const SimStrokeFrame f(gSimPosX - gSimZeroX, gSimPosY - gSimZeroY, font, style, r.param6);
  SimCycle c{err};
  SimBeginStrokeText(f, err);
  if (!c.ok()) return;
  SimEngraveGlyph(f, 0.0f, glyph, err);
  if (!c.ok()) return;
  // Tests where a following glyph would start, with param4 as the spacing; the tool is not moved
  // there.
  if (SimOutsideTable(f.Origin(SimGlyphAdvance(f, glyph, r.param4)))) {
    err = 32;
    return;
  }
  if (!SimDispensing()) c.Travel();
}

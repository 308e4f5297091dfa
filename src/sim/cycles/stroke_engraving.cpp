// Stroke-font engraving of a text line at the tool's position (61): every
// character in depth passes, each glyph stroke entered from the clearance
// height and cut at the pass depth. The per-character engraving here is also
// what the text blocks and single glyphs use.
#include "sim/cycles/stroke_engraving.h"

#include <algorithm>
#include <cmath>

#include "core/geometry/stroke_font_state.h"
#include "machine/settings_names.h"
#include "platform/codepage.h"
#include "platform/stroke_font.h"
#include "sim/cycles/cycle_frame.h"
#include "sim/cycles/record_cycles.h"
#include "sim/moves.h"
#include "sim/state.h"
#include "sim/views.h"

namespace {

// No glyph point lies here: the first pen-up of a character always lifts.
constexpr SimStrokePoint kNowhere{-200000, -200000};

}  // namespace

// The font must have passed SimStrokeFontUsable: the font table is indexed and the design height
// divided by here without a further test.
SimStrokeFrame::SimStrokeFrame(int32_t x, int32_t y, int16_t font, const SimStrokeStyle& st, int16_t mirrorBits)
    : ox(x), oy(y), font(font), style(st), mirror(mirrorBits) {
  designHeight = gStrokeFont[static_cast<size_t>(font)].designHeight;
  // Design units to 1/100 mm: a height of 500 over a design height of 32 gives 15.625 for each
  // design unit.
  scale = static_cast<float>(st.height) / static_cast<float>(designHeight);
  const auto u = static_cast<float>(gStepFactor);
  // Cosine and sine already carry gStepFactor, so turning an offset also converts it from 1/100 mm
  // to table units. The slant's tangent stays a bare ratio because it is applied before the turn.
  c = std::cos(st.angle) * u;
  s = std::sin(st.angle) * u;
  t = std::tan(st.slant);
  approach = std::max<int32_t>(SimRound(static_cast<float>(st.clearance) * 0.1f), 10 * gStepFactor);
}

SimStrokePoint SimStrokeFrame::At(float advance, int gx, int gy) const {
  // Design y counts downwards: gy equal to designHeight lies on the base line and gives 0, gy 0
  // gives the full character height. The slant shifts x by this height, so the base line stays
  // put.
  const float yv = static_cast<float>(designHeight - gy) * scale;
  const float xv = advance + static_cast<float>(gx) * scale + yv * t;
  const int32_t dx = SimRound(xv * c - yv * s), dy = SimRound(xv * s + yv * c);
  // The mirror flips the turned offset, not the origin, so a mirrored line still starts at the
  // same point.
  return {(mirror & 1) ? ox - dx : ox + dx, (mirror & 2) ? oy - dy : oy + dy};
}

SimStrokePoint SimStrokeFrame::Origin(int32_t advance) const {
  const int32_t dx = SimRound(static_cast<float>(advance) * c), dy = SimRound(static_cast<float>(advance) * s);
  return {(mirror & 1) ? ox - dx : ox + dx, (mirror & 2) ? oy - dy : oy + dy};
}

// The glyph and byte tables are tested as well as the count, since SimGlyphAdvance and
// SimEngraveGlyph index them unchecked.
bool SimStrokeFontUsable(int16_t font) {
  return font >= 0 && font < gStrokeFontCount && static_cast<size_t>(font) < gStrokeFont.size() &&
         static_cast<size_t>(font) < gStrokeGlyphs.size() && static_cast<size_t>(font) < gStrokeBytes.size() &&
         gStrokeFont[static_cast<size_t>(font)].designHeight > 0;
}

int16_t CheckSimEngraving(int16_t font, const SimStrokeStyle& st) {
  if (!SimStrokeFontUsable(font)) return 33;
  return CheckSimPassInfeed(st.depth, st.infeed);
}

// The cast keeps OEM characters above 127 positive where char is signed; without it they would all
// clamp to glyph 0. 'A' (65) gives 33.
int SimGlyphIndexOf(char oem) { return std::clamp(static_cast<unsigned char>(oem) - 32, 0, kStrokeGlyphCount - 1); }

int32_t SimGlyphAdvance(const SimStrokeFrame& f, int glyph, int16_t spacing) {
  const StrokeGlyphRecord& g = gStrokeGlyphs[static_cast<size_t>(f.font)][static_cast<size_t>(glyph)];
  // Spacing is in design units and grows with the text: width 20 plus spacing 2 at scale 15.625 is
  // 343.75 before rounding.
  return SimRound((static_cast<float>(g.advance) + spacing) * f.scale);
}

bool SimOutsideTable(const SimStrokePoint& p) {
  // Summed in 64 bits, so a far-off point cannot overflow and wrap back into the table's range.
  const int64_t x = int64_t{p.x} + gSimZeroX, y = int64_t{p.y} + gSimZeroY;
  return x < 0 || x > gTableTravel[0] || y < 0 || y > gTableTravel[1];
}

void SimBeginStrokeText(const SimStrokeFrame& f, int16_t& err) {
  SimCycle c{err};
  c.Travel();
  c.Z(kSimRapid, -f.style.clearance);
  // SimEngraveGlyph takes its step from this shared value, so this function must run before the
  // first glyph. Dispensing gets the whole depth as its step and so needs one pass.
  gSimPassInfeed = SimDispensing() ? f.style.depth : f.style.infeed;
  if (!SimDispensing()) c.Working();
}

void SimEngraveGlyph(const SimStrokeFrame& f, float advance, int glyph, int16_t& err) {
  SimCycle c{err};
  const bool dispensing = SimDispensing();
  const StrokeGlyphRecord& g = gStrokeGlyphs[static_cast<size_t>(f.font)][static_cast<size_t>(glyph)];
  const std::vector<uint8_t>& area = gStrokeBytes[static_cast<size_t>(f.font)];
  // Start is limited first, so the subtraction for the count cannot wrap and the strokes stay
  // within the font's bytes.
  const size_t start = std::min<size_t>(g.start, area.size());
  const size_t count = std::min<size_t>(g.count, area.size() - start);
  SimStrokePoint last = kNowhere;
  int32_t d = 0;
  do {
    // The last pass is cut short to end at the depth: depth 100 with infeed 40 runs at 40, 80 and
    // 100. The sum is 64-bit, so a large infeed cannot overflow before the limit applies.
    d = static_cast<int32_t>(std::min<int64_t>(int64_t{d} + gSimPassInfeed, f.style.depth));
    ToggleSimPathColour();
    if (count >= 3) {
      bool first = true;
      ForEachStrokePoint(area.data() + start, count, [&](int gx, int gy, bool draw) {
        // Returning leaves just this point; after an error the remaining points of the glyph are
        // still visited and fall through here.
        if (!c.ok()) return;
        const SimStrokePoint p = f.At(advance, gx, gy);
        if (draw) {
          c.XY(kSimFeed, p.x, p.y);
          last = p;
        } else if (!(p == last)) {
          // The order matters: the dispenser closes before the lift and opens again once the tool
          // is down at the new stroke, so nothing is dispensed on the way.
          if (dispensing) c.Dispenser(false);
          c.Z(kSimRapid, -f.style.clearance);
          c.XY(kSimRapid, p.x, p.y);
          c.Z(kSimRapid, -f.approach);
          c.Z(kSimFeed, d);
          last = p;
          if (dispensing) c.Dispenser(true);
        } else if (first) {
          // A pass that begins where the one before ended needs no lift; the tool plunges on the
          // spot to the new depth.
          c.Z(kSimFeed, d);
        }
        first = false;
      });
    }
    c.Yield();
  } while (c.ok() && d < f.style.depth);
  if (dispensing) c.Dispenser(false);
  c.Z(kSimRapid, -f.style.clearance);
}

SimStrokeStyle SimTextStateStyle() {
  return {gSimTextHeight, gSimTextAngle, gSimTextSlant, gSimTextDepth, gSimTextInfeed, gSimTextClearance};
}

void SimulateQfnText(const std::string& text, int16_t mirror, int16_t moveAfter, int16_t font, int16_t spacing,
                     int16_t& err) {
  if (text.empty()) return;
  const SimStrokeStyle style = SimTextStateStyle();
  if ((err = CheckSimEngraving(font, style)) != 0) return;
  const std::string oem = Utf8ToOem(text);
  // The tool position counts from the table's origin, the frame from the work zero, so the zero is
  // taken off here; SimOutsideTable adds it back.
  const SimStrokeFrame f(gSimPosX - gSimZeroX, gSimPosY - gSimZeroY, font, style, mirror);
  SimCycle c{err};
  SimBeginStrokeText(f, err);
  int32_t advance = 0;
  SimStrokePoint next = f.Origin(0);
  for (const char ch : oem) {
    if (!c.ok()) return;
    const int glyph = SimGlyphIndexOf(ch);
    SimEngraveGlyph(f, static_cast<float>(advance), glyph, err);
    advance += SimGlyphAdvance(f, glyph, spacing);
    next = f.Origin(advance);
    // Tested after the cut: the character that carries the line past the travel is still engraved,
    // and error 32 then stops the text, even after its last character.
    if (err == 0 && SimOutsideTable(next)) err = 32;
  }
  if (!c.ok()) return;
  if (!SimDispensing()) c.Travel();
  // The tool ends at the origin the next character would have had, spacing included.
  if (moveAfter != 0) c.XY(kSimRapid, next.x, next.y);
}

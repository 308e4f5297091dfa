// The stroke engine of the engraving cycles: the glyph point transform, the
// depth passes of one character, and the text layouts around it.
#include "machine/cycles/engrave_cycles.h"

#include <algorithm>
#include <cmath>

#include "core/geometry/stroke_font_state.h"
#include "core/geometry/stroke_fonts.h"
#include "core/stores/store_state.h"
#include "core/text/stroke_text.h"
#include "machine/cycles/cycle_common.h"
#include "machine/cycles/cycle_state.h"
#include "machine/cycles/point_state.h"
#include "machine/settings_names.h"
#include "platform/codepage.h"

namespace {

constexpr float kPi = 3.141593f;

struct StrokePoint {
  int32_t x = 0, y = 0;
  bool operator==(const StrokePoint&) const = default;
};

// No glyph point lies here: the first move of a character always lifts.
constexpr StrokePoint kNowhere{-200000, -200000};

// What turns a glyph's design points into work coordinates: the origin, the
// scale to the character height, the direction's cosine and sine times the
// unit scale and the slant's tangent, computed once per text or glyph.
struct StrokeFrame {
  int32_t ox = 0, oy = 0;
  int16_t designHeight = 0;
  float scale = 0;
  float cx = 0, sx = 0;
  float tanSlant = 0;
  int16_t mirror = 0;  // bit 0 X, bit 1 Y

  StrokeFrame(int32_t x, int32_t y, int16_t h, int32_t height, float angle, float slant, int16_t mirrorBits)
      : ox(x), oy(y), designHeight(h), mirror(mirrorBits) {
    scale = static_cast<float>(height) / static_cast<float>(h);
    const auto us = static_cast<float>(gStepFactor);
    cx = std::cos(angle) * us;
    sx = std::sin(angle) * us;
    tanSlant = std::tan(slant);
  }

  // The design point (px, py) of a glyph whose origin lies `advance` along
  // the line (1/100 mm).
  StrokePoint At(float advance, int px, int py) const {
    const float v = static_cast<float>(designHeight - py) * scale;
    const float w = advance + static_cast<float>(px) * scale + v * tanSlant;
    const int32_t dx = RoundEven(w * cx - v * sx);
    const int32_t dy = RoundEven(w * sx + v * cx);
    return {(mirror & 1) ? ox - dx : ox + dx, (mirror & 2) ? oy - dy : oy + dy};
  }
  // The point on the base line at `advance`: the next character's origin.
  StrokePoint BaseAt(int32_t advance) const { return At(static_cast<float>(advance), 0, designHeight); }
};

bool FontLoaded(int16_t f) {
  return f >= 0 && f < gStrokeFontCount && static_cast<size_t>(f) < gStrokeFont.size() &&
         static_cast<size_t>(f) < gStrokeGlyphs.size() && static_cast<size_t>(f) < gStrokeBytes.size();
}

const StrokeGlyphRecord& GlyphOf(int16_t f, int g) {
  return gStrokeGlyphs[static_cast<size_t>(f)][static_cast<size_t>(g)];
}

// Glyph of an OEM character: its code minus 32, control characters glyph 0.
int GlyphIndexOf(char ch) { return std::clamp(static_cast<unsigned char>(ch) - 32, 0, kStrokeGlyphCount - 1); }

bool OutsideTravel(const StrokePoint& p) {
  const int64_t x = static_cast<int64_t>(p.x) + gWorkZeroX, y = static_cast<int64_t>(p.y) + gWorkZeroY;
  return x < 0 || x > gZarnAxisTravel[0] || y < 0 || y > gZarnAxisTravel[1];
}

// How one character is cut: its total depth and depth per pass, the safe
// height and approach gap above the work zero.
struct CutDepths {
  int32_t total = 0;
  int32_t step = 0;
  int32_t safe = 0;
  int32_t approach = 0;
};

int32_t ApproachGap(int32_t safe) {
  return std::max<int32_t>(RoundEven(static_cast<double>(safe) * 0.1), 10 * gStepFactor);
}

// The depth passes of glyph g at `advance`, then the lift to the safe height.
// A stroke starting where the tool already stands is entered without a lift:
// at the start of a pass by a straight plunge, inside a glyph not at all.
void CutGlyph(MotionPort& port, const StrokeFrame& frame, float advance, int16_t font, int g, const CutDepths& c,
              int16_t& err) {
  const StrokeGlyphRecord& glyph = GlyphOf(font, g);
  const std::vector<uint8_t>& area = gStrokeBytes[static_cast<size_t>(font)];
  const size_t start = std::min<size_t>(glyph.start, area.size());
  const size_t count = std::min<size_t>(glyph.count, area.size() - start);
  const bool dosing = gDosingMode != 0;
  // The check has refused a depth the passes cannot reach; a negative step
  // only ever means one pass.
  const int32_t step = std::max<int32_t>(c.step, 0);
  StrokePoint last = kNowhere;
  int32_t depth = 0;
  do {
    depth = static_cast<int32_t>(std::min<int64_t>(c.total, static_cast<int64_t>(depth) + step));
    if (count < 3) continue;
    bool first = true;
    bool stopped = false;
    ForEachStrokePoint(area.data() + start, count, [&](int px, int py, bool draw) {
      if (stopped) return;
      const StrokePoint p = frame.At(advance, px, py);
      if (draw) {
        FeedXY(port, p.x, p.y, err);
        last = p;
      } else if (p == last) {
        if (first) FeedZ(port, depth, err);
      } else {
        if (dosing) DosingOff(port, err);
        if (!CycleStops(err)) RapidZ(port, -c.safe, err);
        if (!CycleStops(err)) RapidXY(port, p.x, p.y, err);
        if (!CycleStops(err)) RapidZ(port, -c.approach, err);
        if (!CycleStops(err)) FeedZ(port, depth, err);
        last = p;
        if (dosing && !CycleStops(err)) DosingOn(port, err);
      }
      first = false;
      stopped = CycleStops(err);
    });
    if (stopped) return;
  } while (depth != c.total);
  if (dosing) {
    DosingOff(port, err);
    if (CycleStops(err)) return;
  }
  RapidZ(port, -c.safe, err);
}

// One OEM line from (ox, oy); `end` is where the next character would start.
void EngraveLine(MotionPort& port, int32_t ox, int32_t oy, int32_t extra, const std::string& oem, int16_t font,
                 int16_t spacing, int16_t mirror, StrokePoint& end, int16_t& err) {
  err = CheckZarnEngraving(font, gEngraveDepth, gEngraveInfeed, gDosingMode);
  if (err != 0) return;
  RequestIntervalStop(port, err);
  if (CycleStops(err)) return;
  const StrokeFrame frame(ox, oy, gStrokeFont[static_cast<size_t>(font)].designHeight, gEngraveHeight,
                          gEngraveAngle, gEngraveSlant, mirror);
  gEngraveApproachHeight = ApproachGap(gEngraveSafeZ);
  RapidZ(port, -gEngraveSafeZ, err);
  if (CycleStops(err)) return;
  const bool dosing = gDosingMode != 0;
  const CutDepths depths{gEngraveDepth, dosing ? gEngraveDepth : gEngraveInfeed, gEngraveSafeZ,
                         gEngraveApproachHeight};
  if (!dosing) {
    RequestIntervalStart(port, err);
    if (CycleStops(err)) return;
  }
  int32_t advance = 0;
  end = frame.BaseAt(0);
  for (const char ch : oem) {
    const int g = GlyphIndexOf(ch);
    CutGlyph(port, frame, static_cast<float>(advance), font, g, depths, err);
    if (CycleStops(err)) return;
    advance += RoundEven(static_cast<float>(GlyphOf(font, g).advance + spacing) * frame.scale) + extra;
    end = frame.BaseAt(advance);
    if (OutsideTravel(end)) {
      err = kEngraveOutsideTravel;
      return;
    }
  }
  if (!dosing) RequestIntervalStop(port, err);
}

int32_t FloorDiv(int32_t a, int32_t b) {
  return static_cast<int32_t>(std::floor(static_cast<double>(a) / static_cast<double>(b)));
}

}  // namespace

int16_t CheckZarnEngraving(int16_t font, int32_t depth, int32_t infeed, int16_t dosing) {
  if (!FontLoaded(font)) return kEngraveNoFont;
  if (gStrokeFont[static_cast<size_t>(font)].designHeight == 0) return kCycleBadRecord;
  if (dosing == 0 && depth > 0 && infeed <= 0) return kCycleBadRecord;
  return 0;
}

void RunZarnQfnTextCycle(MotionPort& port, const std::string& text, int16_t mirror, int16_t endMove, int16_t font,
                         int16_t spacing, int16_t& err) {
  err = 0;
  if (text.empty()) return;
  const std::string oem = Utf8ToOem(text);
  StrokePoint end;
  EngraveLine(port, port.Position(0) - gWorkZeroX, port.Position(1) - gWorkZeroY, 0, oem, font, spacing, mirror,
              end, err);
  if (CycleStops(err)) return;
  if (endMove != 0) RapidXY(port, end.x, end.y, err);
}

void RunZarnTextLine(MotionPort& port, int32_t startX, int32_t startY, int32_t extra, const std::string& oemLine,
                     int16_t font, int16_t spacing, int16_t mirror, int16_t& err) {
  err = 0;
  if (oemLine.empty()) return;
  StrokePoint end;
  EngraveLine(port, startX, startY, extra, oemLine, font, spacing, mirror, end, err);
}

void RunZarnTextRecord(MotionPort& port, const ProgramRecord& r, int16_t& err) {
  err = 0;
  const bool known = r.axisMask >= 0 && static_cast<size_t>(r.axisMask) < gTextTable.size();
  const std::string oem = known ? Utf8ToOem(gTextTable[static_cast<size_t>(r.axisMask)]) : std::string();
  if (oem.empty()) return;
  err = CheckZarnEngraving(gEngraveFont, gEngraveDepth, gEngraveInfeed, gDosingMode);
  if (err != 0) return;
  // The box, the pitch and the height are in 1/100 mm, the corner in machine
  // units: the offsets from the corner are laid out in 1/100 mm and turned
  // into machine units before they are added to it.
  const int32_t pitch = r.value44, lines = r.value48;
  const int32_t total = pitch * lines;
  const int halign = r.param1 & 3, valign = (r.param1 >> 2) & 3;
  int32_t top = 0;  // the line's top below the corner (negative: down)
  int32_t gap = 0;
  if (valign == 2) top = -FloorDiv(r.u - total, 2);
  else if (valign == 1) top = -r.u + total;
  // A single line spread over the height is placed as with top alignment.
  else if (valign == 3 && lines > 1) gap = FloorDiv(r.u - total, lines - 1);
  const int32_t lineStep = gap + pitch;
  const float c = std::cos(gEngraveAngle), s = std::sin(gEngraveAngle);
  const auto us = static_cast<float>(gStepFactor);
  for (int32_t i = 1; i <= lines; ++i) {
    const std::string line = GetTextLine(i, oem);
    if (!line.empty()) {
      const int32_t width = GetStrokeTextWidth(line, gEngraveFont, gEngraveSlant, gEngraveHeight, gEngraveSpacing);
      int32_t dx = 0, extra = 0;
      if (halign == 2) dx = FloorDiv(r.z - width, 2);
      else if (halign == 1) dx = r.z - width;
      else if (halign == 3 && line.size() > 1) extra = FloorDiv(r.z - width, static_cast<int32_t>(line.size()) - 1);
      const int32_t dy = top - gEngraveHeight;
      float p = static_cast<float>(dx) * c, q = static_cast<float>(dy) * s;
      float rr = static_cast<float>(dx) * s, t = static_cast<float>(dy) * c;
      if (r.param3 & 1) {
        p = -p;
        q = -q;
      }
      if (r.param3 & 2) {
        rr = -rr;
        t = -t;
      }
      const int32_t sx = r.x + RoundEven((p - q) * us);
      const int32_t sy = r.y + RoundEven((rr + t) * us);
      RunZarnTextLine(port, sx, sy, extra, line, gEngraveFont, gEngraveSpacing, r.param3, err);
      if (CycleStops(err)) return;
    }
    top -= lineStep;
  }
  RapidZ(port, -gEngraveSafeZ, err);
}

int16_t CheckZarnGlyphRecord(const ProgramRecord& r, int16_t dosing) {
  const int32_t g = r.axisMask & 0xFFFF;
  const int16_t err = CheckZarnEngraving(r.param1, r.y, r.u, dosing);
  if (err != 0) return err;
  return g < kStrokeGlyphCount ? int16_t{0} : kCycleBadRecord;
}

void RunZarnGlyphRecord(MotionPort& port, const ProgramRecord& r, int16_t& err) {
  err = CheckZarnGlyphRecord(r, gDosingMode);
  if (err != 0) return;
  const int16_t font = r.param1;
  const int g = r.axisMask & 0xFFFF;
  const int32_t total = r.y, infeed = r.u, safety = r.z;
  RequestIntervalStop(port, err);
  if (CycleStops(err)) return;
  const float direction = static_cast<float>(r.x) / 18000.0f * kPi;
  const float slant = static_cast<float>(r.value44) / 18000.0f * kPi;
  const StrokeFrame frame(port.Position(0) - gWorkZeroX, port.Position(1) - gWorkZeroY,
                          gStrokeFont[static_cast<size_t>(font)].designHeight, r.value48, direction, slant, r.param6);
  gEngraveApproachHeight = ApproachGap(safety);
  RapidZ(port, -safety, err);
  if (CycleStops(err)) return;
  const bool dosing = gDosingMode != 0;
  if (!dosing) {
    RequestIntervalStart(port, err);
    if (CycleStops(err)) return;
  }
  CutGlyph(port, frame, 0.0f, font, g, {total, dosing ? total : infeed, safety, gEngraveApproachHeight}, err);
  if (CycleStops(err)) return;
  // The next record moves to the next origin; it must lie on the table.
  const int32_t advance = RoundEven(static_cast<float>(GlyphOf(font, g).advance + r.param4) * frame.scale);
  if (OutsideTravel(frame.BaseAt(advance))) {
    err = kEngraveOutsideTravel;
    return;
  }
  if (!dosing) RequestIntervalStop(port, err);
}

// Single-stroke glyphs on a drawing-library device.
#include "text/stroke_glyphs.h"

#include <algorithm>
#include <cmath>

#include "core/geometry/stroke_font_state.h"
#include "core/text/stroke_text.h"
#include "platform/codepage.h"
#include "platform/draw_library.h"
#include "platform/stroke_font.h"

namespace {

// Draws a stroke text by walking its bytes, turning each glyph's design points into device points
// and joining them from a running pen. The advance is summed along the unrotated line; scale,
// slant, rotation and mirroring are applied per point, so one formula serves every angle. The
// printing entry only converts its text to OEM first, because glyphs are looked up by byte.
int32_t RoundEven(float v) { return static_cast<int32_t>(std::nearbyint(static_cast<double>(v))); }

}  // namespace

void DrawStrokeCharsOn(DrawDevice* hdc, int32_t x, int32_t y, int32_t gap, const std::string& oemText, int16_t font,
                       float angle, float slant, int32_t height, int16_t spacing, int16_t mirror, int32_t colour) {
  const int16_t f = ResolveStrokeFont(font);
  if (f < 0 || oemText.empty()) return;
  const size_t fi = static_cast<size_t>(f);
  const int16_t h = gStrokeFont[fi].designHeight;
  const StrokeGlyphTable& glyphs = gStrokeGlyphs[fi];
  const std::vector<uint8_t>& bytes = gStrokeBytes[fi];
  const float s = static_cast<float>(height) / static_cast<float>(h);
  const float t = std::tan(slant), c = std::cos(angle), n = std::sin(angle);
  const int32_t x0 = x, y0 = y;
  const bool mirrorX = (mirror & 1) != 0, mirrorY = (mirror & 2) != 0;
  int32_t a = 0;
  // The pen starts at the reference point, so a glyph that begins with a
  // stroke draws from there.
  int32_t penX = x0, penY = y0;
  // up is the height over the baseline, 0 where b2 equals h. With h = 20, height = 40 and no slant
  // or angle, s is 2 and the point (5, 10) lands at (x0 + 10, y0 + 20) for the first character.
  const auto transform = [&](int b1, int b2, int32_t& px, int32_t& py) {
    const float up = static_cast<float>(h - b2) * s;
    const float right = static_cast<float>(a) + static_cast<float>(b1) * s + up * t;
    const int32_t ox = RoundEven(right * c - up * n), oy = RoundEven(right * n + up * c);
    px = mirrorX ? x0 - ox : x0 + ox;
    py = mirrorY ? y0 - oy : y0 + oy;
  };
  for (const char ch : oemText) {
    // The cast to unsigned char keeps bytes from 128 up positive; as negative values they would
    // all clamp to glyph 0. Control bytes below 32 do end at glyph 0.
    const int g = std::min(223, std::max(0, static_cast<unsigned char>(ch) - 32));
    const StrokeGlyphRecord& glyph = glyphs[static_cast<size_t>(g)];
    const size_t start = glyph.start, count = glyph.count;
    // A glyph with too few bytes or a range outside the table draws nothing, yet the line still
    // advances below.
    if (count >= 3 && start + count <= bytes.size()) {
      ForEachStrokePoint(bytes.data() + start, count, [&](int b1, int b2, bool draw) {
        int32_t px = 0, py = 0;
        transform(b1, b2, px, py);
        if (draw)
          WinLongLine(hdc, penX, penY, px, py, colour);
        else
          DrawVarPointVE(hdc, px, py, colour, 1);
        penX = px;
        penY = py;
      });
    }
    const int32_t step = static_cast<int32_t>(glyph.advance) + spacing;
    // Only the design units are scaled: advance 12, spacing 3, s = 2 and gap 5 move the line on by
    // 35.
    a += RoundEven(static_cast<float>(step) * s) + gap;
  }
}

void PrintStrokeTextLine(DrawDevice* printer, int32_t x, int32_t y, const std::string& text, int16_t font,
                         float angle, float slant, int32_t height, int16_t spacing, int16_t mirror, int32_t colour) {
  if (text.empty()) return;
  DrawStrokeCharsOn(printer, x, y, 0, Utf8ToOem(text), font, angle, slant, height, spacing, mirror, colour);
}

// Ruler ticks and labels, in pixels of the drawing frame: black, solid, 1 pixel.
#include "drawing/display/ruler.h"

#include <algorithm>
#include <cmath>

#include "core/drawing_state.h"
#include "core/geometry/stroke_font_state.h"
#include "core/text/number_format.h"
#include "drawing/display/draw_frame.h"
#include "drawing/state.h"
#include "platform/codepage.h"
#include "platform/draw_library.h"
#include "platform/stroke_font.h"

namespace {

constexpr int32_t kCentimetre = 1000;
constexpr int32_t kHalfCentimetre = 500;
constexpr int32_t kMillimetre = 100;
constexpr int32_t kCoarseLabels = 5000;
constexpr int32_t kClearMargin = 200;
constexpr float kMillimetreTickScale = 0.038f;
// Above this scale a centimetre takes more than 31 pixels and each one gets a label; otherwise
// every fifth does.
constexpr float kLabelEveryCentimetreScale = 0.031f;
constexpr int kLabelPixels = 6;
constexpr int kLabelSpacing = 10;

int32_t Round16(double v) {
  // Limits the result to the 16-bit range, so points far outside the view cannot overflow the
  // conversion. In the default rounding mode halves go to the even number: 2.5 gives 2.
  return static_cast<int32_t>(std::clamp(std::nearbyint(v), -32768.0, 32767.0));
}

int32_t PixelColumn(int64_t x) {
  return Round16(static_cast<double>(static_cast<float>(x - gViewXMin) * gViewScale));
}

int32_t PixelRow(int64_t y) {
  // Rows count downwards while y grows upwards. In a frame 600 pixels high at scale 0.05, a point
  // 2000 units above gViewYMin lies 100 pixels up, in row 500.
  return gFrameHeightPx - Round16(static_cast<double>(static_cast<float>(y - gViewYMin) * gViewScale));
}

void Tick(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  WinLongLineDirect(PicDrawFrame().hDC(), x1, y1, x2, y2, 0, kSolidPattern, 1);
}

}  // namespace

int32_t FirstMultipleAbove(int32_t v, int32_t d) {
  // The result is strictly above v, even when v is itself a multiple: 1000 with step 1000 gives
  // 2000. Because floor rounds down, -1500 gives -1000. The step must not be zero.
  return static_cast<int32_t>(static_cast<int64_t>(std::floor(static_cast<double>(v) / d)) * d + d);
}

std::string RulerLabelText(int32_t v) {
  // Rounds to whole hundredths after scaling and before dividing, so a label never carries more
  // than two decimals' worth of value: 5000 at drawing scale 1 stands for 50.
  const double hundredths = std::nearbyint(static_cast<double>(static_cast<float>(v) * gDrawingScale));
  return StrNumberDouble(hundredths / 100.0);
}

void DrawRuler() {
  // Without a stroke font the ticks are left out along with the labels.
  if (gStrokeFontCount <= 0) return;
  // 64-bit positions let the loops step past the end of the view without overflow, even near the
  // int32 limits.
  const int64_t top = int64_t{gViewYMax} - 1, right = int64_t{gViewXMax} - 1;
  int64_t sx = FirstMultipleAbove(gViewXMin, kCentimetre);
  // Keeps the corner where the two rulers meet free. With gViewXMin = 850 the first centimetre,
  // 1000, is only 150 away, so the ruler starts at 2000.
  if (sx < int64_t{gViewXMin} + kClearMargin) sx += kCentimetre;
  int64_t sy = FirstMultipleAbove(gViewYMin, kCentimetre);
  if (sy < int64_t{gViewYMin} + kClearMargin) sy += kCentimetre;
  const bool fineLabels = gViewScale > kLabelEveryCentimetreScale;
  const int64_t labelStep = fineLabels ? kCentimetre : kCoarseLabels;
  const int32_t h = gFrameHeightPx;

  for (int64_t y = sy; y <= top; y += kCentimetre) Tick(0, PixelRow(y), 12, PixelRow(y));
  // Starts at the same centimetre as the long ticks; the short ticks that fall on a centimetre
  // disappear under the longer ones.
  for (int64_t y = sy; y <= top; y += kHalfCentimetre) Tick(0, PixelRow(y), 7, PixelRow(y));
  // Coarse labels need a start of their own, because sy is a multiple of 1000 but not necessarily
  // of 5000.
  const int64_t ly = fineLabels ? sy : FirstMultipleAbove(gViewYMin, kCoarseLabels);
  for (int64_t y = ly; y <= top; y += labelStep)
    DrawRulerLabel(6, PixelRow(y) - 2, RulerLabelText(static_cast<int32_t>(y)), 0);

  for (int64_t x = sx; x <= right; x += kCentimetre) Tick(PixelColumn(x), h, PixelColumn(x), h - 12);
  for (int64_t x = sx; x <= right; x += kHalfCentimetre) Tick(PixelColumn(x), h, PixelColumn(x), h - 7);
  const int64_t lx = fineLabels ? sx : FirstMultipleAbove(gViewXMin, kCoarseLabels);
  for (int64_t x = lx; x <= right; x += labelStep)
    DrawRulerLabel(PixelColumn(x) - 2, h - 6, RulerLabelText(static_cast<int32_t>(x)), 1);

  if (gViewScale > kMillimetreTickScale) {
    // Leave out the millimetres that the 14 pixels of the labels cover.
    const int64_t k = kMillimetre * static_cast<int64_t>(std::trunc(0.14 / static_cast<double>(gViewScale)));
    // k moves the start by whole millimetres. At scale 0.05, 0.14 / 0.05 truncates to 2 and k is
    // 200; with gViewXMin = 0 the first tick is at 300, or 15 pixels.
    const int64_t mx = FirstMultipleAbove(gViewXMin, kMillimetre) + k;
    const int64_t my = FirstMultipleAbove(gViewYMin, kMillimetre) + k;
    for (int64_t y = my; y <= top; y += kMillimetre) Tick(0, PixelRow(y), 5, PixelRow(y));
    for (int64_t x = mx; x <= right; x += kMillimetre) Tick(PixelColumn(x), h, PixelColumn(x), h - 5);
  }
}

void DrawRulerLabel(int32_t x, int32_t y, const std::string& text, int16_t vertical) {
  if (gStrokeFontCount <= 0 || text.empty()) return;
  const int16_t f = gDefaultStrokeFont;
  // The font number indexes three parallel tables, and each of them must hold it before any is
  // read.
  if (f < 0 || static_cast<size_t>(f) >= gStrokeFont.size() || static_cast<size_t>(f) >= gStrokeGlyphs.size() ||
      static_cast<size_t>(f) >= gStrokeBytes.size())
    return;
  const int16_t h = gStrokeFont[f].designHeight;
  if (h == 0) return;
  // The glyph lookup below takes one byte per character, so the text leaves UTF-8 first.
  const std::string oem = Utf8ToOem(text);
  const float s = static_cast<float>(kLabelPixels) / static_cast<float>(h);
  // c and n act as cosine and sine. Vertical text is turned a quarter to the left: the writing
  // direction runs up the frame and the glyph's upward direction points left.
  const int c = vertical ? 0 : 1, n = vertical ? 1 : 0;
  const std::vector<uint8_t>& bytes = gStrokeBytes[f];
  int32_t advance = 0;
  int32_t penX = 0, penY = 0;
  const auto transform = [&](int b1, int b2, int32_t& px, int32_t& py) {
    // b2 counts down from the top of the design height, so the subtraction turns it into a height
    // above the label's base.
    const float up = static_cast<float>(h - b2) * s;
    const float right = static_cast<float>(advance) + static_cast<float>(b1) * s;
    px = x + static_cast<int32_t>(std::nearbyint(static_cast<double>(right * c - up * n)));
    py = y - static_cast<int32_t>(std::nearbyint(static_cast<double>(right * n + up * c)));
  };
  for (const char ch : oem) {
    const int code = static_cast<unsigned char>(ch);
    // Glyph 0 belongs to code 32. Lower codes are held at 0, and 255 reaches the last index, 223.
    const int g = std::min(223, std::max(0, code - 32));
    const StrokeGlyphRecord& glyph = gStrokeGlyphs[f][static_cast<size_t>(g)];
    const size_t start = glyph.start, count = glyph.count;
    // A glyph with too few bytes, or one that would run past the font's data, is not drawn but
    // still moves the text on.
    if (count >= 3 && start + count <= bytes.size()) {
      ForEachStrokePoint(bytes.data() + start, count, [&](int b1, int b2, bool draw) {
        int32_t px, py;
        transform(b1, b2, px, py);
        if (draw) WinLongLineDirect(PicDrawFrame().hDC(), penX, penY, px, py, 0, kSolidPattern, 1);
        // The pen follows every point, drawn or not, so a move without drawing sets the start of
        // the next stroke.
        penX = px;
        penY = py;
      });
    }
    // Each advance is rounded to whole pixels on its own. At design height 30 the factor is 0.2,
    // and a glyph advance of 20 plus the spacing of 10 gives 6 pixels.
    advance += static_cast<int32_t>(
        std::nearbyint(static_cast<double>(static_cast<float>(glyph.advance + kLabelSpacing) * s)));
  }
}

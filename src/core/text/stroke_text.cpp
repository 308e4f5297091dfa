// Width and line extraction of single-stroke texts.
#include "core/text/stroke_text.h"

#include <algorithm>
#include <cmath>

#include "core/geometry/stroke_font_state.h"

int16_t ResolveStrokeFont(int16_t f) {
  const auto usable = [](int16_t i) {
    return i >= 0 && i < gStrokeFontCount && static_cast<size_t>(i) < gStrokeFont.size() &&
           static_cast<size_t>(i) < gStrokeGlyphs.size() && static_cast<size_t>(i) < gStrokeBytes.size() &&
           gStrokeFont[static_cast<size_t>(i)].designHeight != 0;
  };
  if (usable(f)) return f;
  if (usable(gDefaultStrokeFont)) return gDefaultStrokeFont;
  return -1;
}

int32_t GetStrokeTextWidth(const std::string& oemText, int16_t font, float slant, int32_t height,
                           int16_t spacing) {
  (void)slant;
  if (oemText.empty()) return 0;
  const int16_t f = ResolveStrokeFont(font);
  if (f < 0) return 0;
  const StrokeGlyphTable& glyphs = gStrokeGlyphs[static_cast<size_t>(f)];
  int32_t sum = 0;
  for (const char ch : oemText) {
    const int g = std::min(223, std::max(0, static_cast<unsigned char>(ch) - 32));
    sum += static_cast<int32_t>(glyphs[static_cast<size_t>(g)].advance) + spacing;
  }
  const float s = static_cast<float>(height) / static_cast<float>(gStrokeFont[static_cast<size_t>(f)].designHeight);
  const float w = static_cast<float>(std::max(0, sum - spacing)) * s;
  return static_cast<int32_t>(std::nearbyint(static_cast<double>(w)));
}

std::string GetTextLine(int32_t n, const std::string& text) {
  if (text.empty() || n < 1) return {};
  const bool terminated = text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0;
  const std::string t = terminated ? text : text + "\r\n";
  size_t start = 0;
  for (int32_t line = 1; start < t.size(); ++line) {
    const size_t end = t.find("\r\n", start);
    if (end == std::string::npos) break;
    if (line == n) return t.substr(start, end - start);
    start = end + 2;
  }
  return {};
}

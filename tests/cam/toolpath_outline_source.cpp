// The scripted letters.
#include "toolpath_outline_source.h"

#include <cmath>

// Stands in for a font engine, so that outline routines can be tested on letters with known
// coordinates. The constructor fills the glyph table; line queries split the box's plain text
// afresh at each call. Asking for a character copies its contours into two member buffers, then
// turns and mirrors the points there. GetTTArrays hands those buffers out, so a character must be
// prepared first, and preparing another one replaces it.
OutlinePointRecord P(int32_t x, int32_t y, int16_t kind) {
  OutlinePointRecord p;
  p.x = x;
  p.y = y;
  p.kind = kind;
  return p;
}

namespace {

constexpr int16_t C = kOutlineControl, E = kOutlineCurveEnd;

// An ellipse of four quadratic pieces about (cx, cy), starting at its bottom.
std::vector<OutlinePointRecord> Ellipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry, bool clockwise) {
  // The sign mirrors x alone: +1 runs bottom, right, top, left, which is counterclockwise with y
  // upward, and -1 the other way round. Ellipse(350, 400, 350, 400, false) starts at (350, 0), has
  // its control at (700, 0) and reaches (700, 400). The ninth point repeats the first, which
  // closes the contour.
  const int32_t s = clockwise ? -1 : 1;
  return {P(cx, cy - ry),          P(cx + s * rx, cy - ry, C), P(cx + s * rx, cy, E),
          P(cx + s * rx, cy + ry, C), P(cx, cy + ry, E),         P(cx - s * rx, cy + ry, C),
          P(cx - s * rx, cy, E),   P(cx - s * rx, cy - ry, C), P(cx, cy - ry, E)};
}

}  // namespace

ScriptedTextOutlines::ScriptedTextOutlines() {
  // The inner ellipse spans 150 to 550 by 150 to 650, strictly inside the outer box, and runs the
  // opposite way.
  glyphs['O'] = {700, {Ellipse(350, 400, 350, 400, false), Ellipse(350, 400, 200, 250, true)}};
  glyphs['i'] = {300, {{P(100, 0), P(200, 0), P(200, 500), P(100, 500), P(100, 0)}, Ellipse(150, 680, 60, 60, false)}};
  glyphs['B'] = {700,
                 {{P(0, 0), P(450, 0), P(650, 0, C), P(650, 200, E), P(650, 400, C), P(450, 400, E), P(650, 400, C),
                   P(650, 600, E), P(650, 800, C), P(450, 800, E), P(0, 800), P(0, 0)},
                  {P(100, 100), P(100, 300), P(400, 300), P(400, 100), P(100, 100)},
                  {P(100, 500), P(100, 700), P(400, 700), P(400, 500), P(100, 500)}}};
  // Two squares of side 400 joined by a bar 40 high: an inward offset of more than 20 closes the
  // bar and leaves two separate pieces.
  glyphs['D'] = {1100,
                 {{P(0, 0), P(400, 0), P(400, 180), P(600, 180), P(600, 0), P(1000, 0), P(1000, 400), P(600, 400),
                   P(600, 220), P(400, 220), P(400, 400), P(0, 400), P(0, 0)}}};
  glyphs['.'] = {200, {{P(50, 0), P(80, 0), P(80, 30), P(50, 30), P(50, 0)}}};
  // Known but without contours, so it advances by 300; a character missing from the table advances
  // by 500.
  glyphs[' '] = {300, {}};
}

// Breaks at CR LF pairs; a lone CR or LF stays in the line's text. Empty text still gives one
// empty line, and a trailing pair adds one.
std::vector<ScriptedTextOutlines::Line> ScriptedTextOutlines::Lines(const RichTextBox& box) const {
  std::vector<Line> lines;
  const std::string text = box.Text();
  Line cur;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      lines.push_back(cur);
      cur = Line{};
      // Counted in the whole text, both break characters included: in "OB\r\nA" the CR is at 2, so
      // the second line starts at 4.
      cur.first = static_cast<int32_t>(i + 2);
      ++i;
      continue;
    }
    cur.text += text[i];
  }
  lines.push_back(cur);
  return lines;
}

int32_t ScriptedTextOutlines::GetRtfTempLineCount(const RichTextBox& box) {
  return static_cast<int32_t>(Lines(box).size());
}

void ScriptedTextOutlines::cRtfGetLineSizeG(const RichTextBox& box, int32_t line, int32_t& firstChar,
                                            int32_t& charCount, int32_t& height, int32_t& baselineOffset,
                                            int32_t& lineWidth, int16_t& word) {
  const std::vector<Line> lines = Lines(box);
  firstChar = charCount = height = baselineOffset = lineWidth = 0;
  word = 0;
  if (line < 0 || static_cast<size_t>(line) >= lines.size()) return;
  const Line& l = lines[static_cast<size_t>(line)];
  firstChar = l.first;
  charCount = static_cast<int32_t>(l.text.size());
  height = lineHeight;
  baselineOffset = ascent;
  for (char c : l.text) {
    const auto it = glyphs.find(c);
    // A tab adds nothing here, so "O", tab, "B" measures 700 + 0 + 700 = 1400.
    lineWidth += c == '\t' ? 0 : (it == glyphs.end() ? 500 : it->second.advance);
  }
}

void ScriptedTextOutlines::Prepare(char letter, int16_t& contourCount, int16_t& pointCount) {
  contours_.clear();
  points_.clear();
  const auto it = glyphs.find(letter);
  if (it != glyphs.end())
    for (const auto& contour : it->second.contours) {
      // The start is taken before the points are appended: "O" gives {0, 9} and {9, 9}.
      contours_.push_back({static_cast<int16_t>(points_.size()), static_cast<int16_t>(contour.size())});
      points_.insert(points_.end(), contour.begin(), contour.end());
    }
  contourCount = static_cast<int16_t>(contours_.size());
  pointCount = static_cast<int16_t>(points_.size());
}

int16_t ScriptedTextOutlines::cRtfGetTTData(const RichTextBox& box, int32_t charIndex, int32_t& advance,
                                            int16_t& contourCount, int16_t& pointCount, int16_t mirrorFlags,
                                            float rotation) {
  // Logged ahead of the range check, so refused indices appear in the list too.
  preparedChars.push_back(charIndex);
  advance = 0;
  contourCount = pointCount = 0;
  const std::string text = box.Text();
  if (charIndex < 0 || static_cast<size_t>(charIndex) >= text.size()) return -1;
  const char ch = text[static_cast<size_t>(charIndex)];
  if (ch == '\t') return kTTDataTab;
  if (ch == '\r' || ch == '\n') return -1;
  const auto it = glyphs.find(ch);
  advance = it == glyphs.end() ? 500 : it->second.advance;
  Prepare(ch, contourCount, pointCount);
  const double c = std::cos(static_cast<double>(rotation)), s = std::sin(static_cast<double>(rotation));
  for (OutlinePointRecord& p : points_) {
    // Turned first, mirrored second, and the order matters: (100, 0) turned by a quarter becomes
    // (0, 100), and flag 2 then makes it (0, -100). Mirroring first would leave it at (0, 100).
    double u = p.x * c - p.y * s, v = p.x * s + p.y * c;
    if ((mirrorFlags & 1) != 0) u = -u;
    if ((mirrorFlags & 2) != 0) v = -v;
    p.x = static_cast<int32_t>(std::lround(u));
    p.y = static_cast<int32_t>(std::lround(v));
  }
  // Going through unsigned char keeps codes above 127 positive, so byte 255 cannot be taken for
  // the -1 of a refused index.
  return static_cast<int16_t>(static_cast<unsigned char>(ch));
}

int32_t ScriptedTextOutlines::cRtfGetTabPos(const RichTextBox&, int32_t boxX, int32_t& x) {
  // Moves to the next stop strictly to the right, measured from the box's edge: with boxX 200, x
  // 700 goes to 1200, and x 1200 goes on to 2200.
  x = boxX + ((x - boxX) / tabStep + 1) * tabStep;
  return x;
}

int16_t ScriptedTextOutlines::GetTTArrays(OutlineContourRecord* contours, OutlinePointRecord* points) {
  // No sizes are checked: the caller's arrays must hold the counts reported when the letter was
  // prepared.
  for (size_t i = 0; i < contours_.size(); ++i) contours[i] = contours_[i];
  for (size_t i = 0; i < points_.size(); ++i) points[i] = points_[i];
  return static_cast<int16_t>(contours_.size());
}

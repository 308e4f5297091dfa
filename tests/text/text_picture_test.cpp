// Texts painted for real: labels and engraving texts in two fonts (bold,
// italic, centred, turned, mirrored) and texts on arcs of both kinds in every
// placement and direction, through the Qt engine onto an image. Each text
// must leave pixels in its own region. With ZARN_TEXT_PICTURE set, the
// picture is also written to that PNG file for a look at it.
#include <QImage>
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/geometry/stroke_fonts.h"
#include "core/ports.h"
#include "core/state.h"
#include "platform/draw_library.h"
#include "platform_qt/qpainter_backend.h"
#include "platform_qt/richtext/qt_rich_text_lines.h"
#include "support/test_ports.h"
#include "text/arc_text_painters.h"
#include "text/rtf_text_elements.h"
#include "text/state.h"

namespace {

// A stroke font of boxes with a diagonal: every glyph 14 wide on a design
// height of 20, descender 5.
void InstallBoxStrokeFont() {
  ResetStrokeFontState();
  gStrokeFont[0].designHeight = 20;
  gStrokeFont[0].fullHeight = 25;
  gStrokeBytes[0] = {128 + 1, 128 + 0, 11, 0, 11, 20, 1, 20, 1, 0, 11, 20, 255, 0};
  for (auto& g : gStrokeGlyphs[0]) g = {0, 0, 0, 14, 14};
  gStrokeGlyphs[0][0] = {0, 0, 0, 0, 14};  // the space draws nothing
  gStrokeFontCount = 1;
  gDefaultStrokeFont = 0;
}

std::string Rtf(const std::string& font, const std::string& format, const std::string& text) {
  return "{\\rtf1\\ansi{\\fonttbl{\\f0 " + font + ";}}\\pard" + format + "\\f0\\fs36 " + text + "\\par}";
}

int CountInk(const QImage& img, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(img.height(), y1); ++y)
    for (int x = std::max(0, x0); x < std::min(img.width(), x1); ++x)
      if (img.pixel(x, y) != qRgb(255, 255, 255)) ++n;
  return n;
}

TEST(TextPictureTest, LabelsEngravingTextsAndArcTextsShowInTheirPlaces) {
  ResetTextState();
  InstallBoxStrokeFont();
  QtRichTextLines lines;
  ScopedPort<RichTextLines> scope{RichTextLinesPort(), &lines};
  QImage img(1600, 1000, QImage::Format_RGB32);
  img.fill(Qt::white);
  // 1 pixel = 0.2 mm: the picture shows 320 x 200 mm.
  SetDrawFrame(1600, 1000, 0, 32000, 0, 20000, 0.05f);
  QPainterBackend dev;
  dev.SetTarget(&img);
  struct Frame {
    bool engraving;
    std::string font, format, text;
    float angle;
    int16_t mirror;
  } frames[] = {
      {false, "DejaVu Sans", "", "Beschriftung", 0.0f, 0},
      {false, "DejaVu Serif", "\\qc\\b", "fett zentriert", 0.0f, 0},
      {false, "DejaVu Sans", "\\i", "kursiv gedreht", 0.3f, 0},
      {true, "DejaVu Serif", "", "Gravurtext", 0.0f, 0},
      {true, "DejaVu Sans", "\\b", "gespiegelt", 0.0f, 1},
      {true, "DejaVu Serif", "\\qr\\i", "gedreht und kopf", -0.4f, 3},
  };
  // Six frames, 9 cm wide and 2.5 cm high, in two columns on the upper half.
  for (size_t i = 0; i < std::size(frames); ++i) {
    const Frame& f = frames[i];
    const int32_t x = f.mirror & 1 ? 12000 + 9000 * static_cast<int32_t>(i / 3) : 1000 + 9000 * static_cast<int32_t>(i / 3);
    const int32_t y = f.mirror & 2 ? 14000 - 3000 * static_cast<int32_t>(i % 3) : 19500 - 3000 * static_cast<int32_t>(i % 3);
    const std::string rtf = Rtf(f.font, f.format, f.text);
    if (f.engraving) DrawRtfTextElementRotated(&dev, x, y, 9000, 2500, f.angle, rtf, 1000, 0, 0x0000C0, f.mirror);
    else DrawRtfTextElement(&dev, x, y, 9000, 2500, f.angle, rtf, 1000, 0, 0xC00000);
  }
  // Texts on arcs, centred, right half: three placements in columns, the
  // upper row reading clockwise, the lower counter-clockwise; the TrueType
  // text on the upper arc of each circle, the stroke text on the lower.
  std::vector<QRect> arcs;
  for (int16_t dir : {int16_t{0}, int16_t{16}})
    for (int k = 0; k < 3; ++k) {
      const int32_t cx = 23500 + 3500 * k, cy = dir == 0 ? 7500 : 2500;
      const int16_t flags = static_cast<int16_t>(2 | 4 * k | dir);
      DrawRtfTextOnArc(&dev, cx, cy, cx, cy + 1500, 2.8f, 0.35f, 0x008000, flags, Rtf("DejaVu Sans", "", "Bogen"));
      DrawStrokeTextOnArc(&dev, cx, cy, cx, cy - 1500, 5.9f, 3.5f, 0.0f, 300, 0x800080, 0, 4, 0, flags, "PELEZ");
      arcs.push_back(QRect(static_cast<int>((cx - 2100) * 0.05), static_cast<int>(1000 - (cy + 2100) * 0.05), 210,
                           210));
    }
  dev.End();
  if (const char* path = std::getenv("ZARN_TEXT_PICTURE")) img.save(QString::fromUtf8(path));
  for (size_t i = 0; i < std::size(frames); ++i) {
    const int col = static_cast<int>(i / 3);
    EXPECT_GT(CountInk(img, col * 450, 0, col * 450 + 800, 600), 100) << frames[i].text;
  }
  for (const QRect& r : arcs) EXPECT_GT(CountInk(img, r.left(), r.top(), r.right(), r.bottom()), 100);
  EXPECT_EQ(rtbTemp.Text(), "");
  EXPECT_EQ(rtbTempSL.Text(), "");
  ResetStrokeFontState();
}

// The widest run of ink across row y inside [x0, x1), and how much of its
// inside (two pixels in from each end) is ink: a filled stem is ink all
// across, an outlined one only at its two edges.
struct Stem {
  int left = -1, right = -1, insideInk = 0, inside = 0;
};
Stem StemAcross(const QImage& img, int y, int x0, int x1) {
  Stem s;
  for (int x = x0; x < x1; ++x)
    if (img.pixel(x, y) != qRgb(255, 255, 255)) {
      if (s.left < 0) s.left = x;
      s.right = x;
    }
  for (int x = s.left + 2; s.left >= 0 && x <= s.right - 2; ++x) {
    ++s.inside;
    if (img.pixel(x, y) != qRgb(255, 255, 255)) ++s.insideInk;
  }
  return s;
}

// A label (a line of a rich text) is drawn filled in its colour; an
// engraving text, character by character, as the glyphs' outlines.
TEST(TextPictureTest, ALabelIsFilledAndAnEngravingTextOutlined) {
  ResetTextState();
  QtRichTextLines lines;
  ScopedPort<RichTextLines> scope{RichTextLinesPort(), &lines};
  QImage img(1000, 700, QImage::Format_RGB32);
  img.fill(Qt::white);
  // 1 pixel = 0.1 mm: 100 by 70 mm.
  SetDrawFrame(1000, 700, 0, 10000, 0, 7000, 0.1f);
  QPainterBackend dev;
  dev.SetTarget(&img);
  const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\pard\\f0\\fs200 I\\par}";
  DrawRtfTextElement(&dev, 500, 6500, 4000, 6000, 0.0f, rtf, 1000, 0, 0xC00000);
  DrawRtfTextElementRotated(&dev, 5500, 6500, 4000, 6000, 0.0f, rtf, 1000, 0, 0x0000C0, 0);
  dev.End();
  if (const char* path = std::getenv("ZARN_TEXT_PICTURE")) img.save(QString::fromUtf8(path));
  // Half way down the capital, some 25 mm below the frames' top.
  int top = -1, bottom = -1;
  for (int y = 0; y < img.height(); ++y)
    if (CountInk(img, 0, y, 500, y + 1) > 0) {
      if (top < 0) top = y;
      bottom = y;
    }
  ASSERT_GT(bottom - top, 150) << "the label's capital";
  const int y = (top + bottom) / 2;
  const Stem label = StemAcross(img, y, 0, 500), engraving = StemAcross(img, y, 500, 1000);
  ASSERT_GT(label.inside, 15);
  ASSERT_GT(engraving.inside, 15);
  EXPECT_EQ(label.insideInk, label.inside) << "the label's stem is filled";
  EXPECT_EQ(engraving.insideInk, 0) << "the engraving's stem is its outline";
  EXPECT_NEAR(engraving.right - engraving.left, label.right - label.left, 3);
}

}  // namespace

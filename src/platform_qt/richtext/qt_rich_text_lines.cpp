// Rich-text lines on QTextLayout and QRawFont.
#include "platform_qt/richtext/qt_rich_text_lines.h"

#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/draw_library.h"
#include "platform_qt/richtext/qt_rich_text_layout.h"

namespace {

// One pixel at 15 twips: 15 / 1440 inch = 1905 / 72 hundredths of a millimetre.
constexpr double kHundredthsPerPixel = 1905.0 / 72.0;
// A tab stop every 720 twips (half an inch) where the paragraph sets none.
constexpr double kDefaultTabHundredths = 1270.0;
constexpr double kHundredthsPerTwip = 2540.0 / 1440.0;
// Laid-out documents kept at most.
constexpr size_t kMostKept = 4096;

int32_t Nearest(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

struct Pt {
  double x = 0, y = 0;
};
using Outline = std::vector<std::vector<Pt>>;

// Outline polygons of a glyph in 1/100 mm, y upward, origin on the base line.
Outline GlyphOutline(const QRawFont& font, quint32 glyph, double dx, double dy) {
  Outline out;
  const QPainterPath path = font.pathForGlyph(glyph);
  for (const QPolygonF& poly : path.toSubpathPolygons()) {
    std::vector<Pt> ring;
    ring.reserve(static_cast<size_t>(poly.size()));
    for (const QPointF& p : poly) ring.push_back({(p.x() + dx) * kHundredthsPerPixel, -(p.y() + dy) * kHundredthsPerPixel});
    if (ring.size() >= 2) out.push_back(std::move(ring));
  }
  return out;
}

// A line of a rich text is drawn filled: each point turned about the origin
// (c, s) and moved to (px, py) after the offset (ox, oy) in the unturned
// line, the glyphs' rings filled together in the colour.
void FillOutline(DrawDevice* hdc, const Outline& outline, double ox, double oy, double c, double s, double px,
                 double py, int32_t colour) {
  std::vector<CurvePoint> points;
  std::vector<int32_t> counts;
  counts.reserve(outline.size());
  for (const auto& ring : outline) {
    for (const Pt& p : ring) {
      const double u = p.x + ox, v = p.y + oy;
      points.push_back({Nearest(px + u * c - v * s), Nearest(py + u * s + v * c)});
    }
    counts.push_back(static_cast<int32_t>(ring.size()));
  }
  if (!counts.empty()) hdc->FillPolyPolygon(points.data(), counts.data(), static_cast<int32_t>(counts.size()), colour);
}

}  // namespace

struct QtRichTextLines::Impl {
  struct Line {
    int32_t first = 0, count = 0;  // box characters
    int32_t blockPos = 0;          // document position of the line's first character
    int32_t paragraph = 0;
    double height = 0, ascent = 0, width = 0;  // 1/100 mm
    Outline glyphs;                            // relative to the line's left end on the base line
  };
  // A character as cRtfGetTTData gives it, unturned: taken from Qt once per
  // laid-out document, so a repaint asks Qt for no glyph again.
  struct Char {
    int16_t code = kRtfCharNone;
    int32_t advance = 0;
    Outline outline;
  };
  struct Laid {
    RichTextDocument doc;
    int32_t margin = 0;
    std::unique_ptr<QTextDocument> qdoc;
    std::vector<Line> lines;
    std::unordered_map<int32_t, Char> chars;
  };

  std::unordered_multimap<size_t, std::unique_ptr<Laid>> kept;
  // The glyph prepared last: its unturned outline and how it is turned.
  const Outline* prepared = nullptr;
  double preparedCos = 1, preparedSin = 0;
  int16_t preparedMirror = 0;
  int32_t lastParagraph = 0;
  const Laid* lastLaid = nullptr;

  static size_t Key(const RichTextDocument& doc, int32_t margin) {
    size_t h = std::hash<int32_t>()(margin);
    for (const RichTextParagraph& p : doc.paragraphs)
      for (const RichTextRun& r : p.runs) h = h * 1000003u ^ std::hash<std::string>()(r.text);
    return h ^ doc.paragraphs.size();
  }

  const Laid& Layout(const RichTextBox& box) {
    const RichTextDocument& doc = box.Document();
    const int32_t margin = box.RightMargin();
    // The walks ask for many characters of one text in a row.
    if (lastLaid != nullptr && lastLaid->margin == margin && lastLaid->doc == doc) return *lastLaid;
    const size_t key = Key(doc, margin);
    auto range = kept.equal_range(key);
    for (auto it = range.first; it != range.second; ++it)
      if (it->second->margin == margin && it->second->doc == doc) return *(lastLaid = it->second.get());
    if (kept.size() >= kMostKept) {
      kept.clear();
      prepared = nullptr;
      lastLaid = nullptr;
    }
    auto laid = std::make_unique<Laid>();
    laid->doc = doc;
    laid->margin = margin;
    laid->qdoc = std::make_unique<QTextDocument>();
    QtRichTextLayout::Build(doc, *laid->qdoc);
    laid->qdoc->setTextWidth(margin > 0 ? margin : -1);
    // The document lays out lazily, a part at a time: asking for its size
    // finishes the layout, so long texts have every line measured.
    laid->qdoc->documentLayout()->documentSize();
    int32_t paragraph = 0;
    for (QTextBlock b = laid->qdoc->begin(); b.isValid(); b = b.next(), ++paragraph) {
      QTextLayout* layout = b.layout();
      const QString text = b.text();
      for (int i = 0; i < std::max(1, layout->lineCount()); ++i) {
        Line line;
        line.paragraph = paragraph;
        if (i >= layout->lineCount()) {
          line.first = b.position() + paragraph;
          line.blockPos = b.position();
          laid->lines.push_back(std::move(line));
          continue;
        }
        const QTextLine l = layout->lineAt(i);
        int32_t count = l.textLength();
        const int start = l.textStart();
        if (count > 0 && start + count - 1 < text.size() && text[start + count - 1] == QChar::LineSeparator) --count;
        line.first = b.position() + paragraph + start;
        line.blockPos = b.position() + start;
        line.count = count;
        line.height = l.height() * kHundredthsPerPixel;
        line.ascent = l.ascent() * kHundredthsPerPixel;
        line.width = l.naturalTextWidth() * kHundredthsPerPixel;
        const double baseline = l.y() + l.ascent();
        const auto runs = l.glyphRuns();
        double left = 1e300;
        for (const QGlyphRun& run : runs)
          for (const QPointF& p : run.positions()) left = std::min(left, p.x());
        if (left == 1e300) left = 0;
        for (const QGlyphRun& run : runs) {
          const QRawFont font = run.rawFont();
          const QList<quint32> glyphs = run.glyphIndexes();
          const QList<QPointF> positions = run.positions();
          for (qsizetype g = 0; g < glyphs.size() && g < positions.size(); ++g) {
            Outline o = GlyphOutline(font, glyphs[g], positions[g].x() - left, positions[g].y() - baseline);
            for (auto& ring : o) line.glyphs.push_back(std::move(ring));
          }
        }
        laid->lines.push_back(std::move(line));
      }
    }
    Laid& result = *laid;
    kept.emplace(key, std::move(laid));
    return *(lastLaid = &result);
  }

  static Char ReadChar(const Laid& laid, int32_t character);

  static const Line* LineAt(const Laid& laid, int32_t line) {
    if (line < 0 || static_cast<size_t>(line) >= laid.lines.size()) return nullptr;
    return &laid.lines[static_cast<size_t>(line)];
  }
};

// What cRtfGetTTData answers for a character of the laid-out document.
QtRichTextLines::Impl::Char QtRichTextLines::Impl::ReadChar(const Laid& laid, int32_t character) {
  Char out;
  for (const Line& l : laid.lines) {
    if (character < l.first || character >= l.first + l.count) continue;
    const int32_t pos = l.blockPos + (character - l.first);
    const QTextBlock block = laid.qdoc->findBlock(pos);
    const QString text = block.text();
    const int in = pos - block.position();
    if (in < 0 || in >= text.size()) return out;
    const QChar ch = text[in];
    if (ch == QChar('\t')) {
      out.code = kRtfCharTab;
      return out;
    }
    if (ch == QChar::LineSeparator) return out;
    QRawFont raw;
    quint32 glyph = 0;
    double advancePixels = 0;
    if (!QtRichTextLayout::GlyphAt(block, pos, ch, raw, glyph, advancePixels)) return out;
    out.advance = Nearest(advancePixels * kHundredthsPerPixel);
    out.outline = GlyphOutline(raw, glyph, 0, 0);
    out.code = static_cast<int16_t>(std::min<int>(ch.unicode(), 32767));
    return out;
  }
  return out;
}

QtRichTextLines::QtRichTextLines() : impl_(std::make_unique<Impl>()) {}
QtRichTextLines::~QtRichTextLines() = default;

int32_t QtRichTextLines::LineCount(const RichTextBox& box) {
  return std::max<int32_t>(1, static_cast<int32_t>(impl_->Layout(box).lines.size()));
}

int16_t QtRichTextLines::cRtfDrawSingleLineB(const RichTextBox& box, DrawDevice* hdc, int32_t line, int32_t xLeft,
                                             int32_t xRight, int32_t& y, int32_t y0, float angle) {
  const Impl::Laid& laid = impl_->Layout(box);
  const Impl::Line* l = Impl::LineAt(laid, line);
  if (l == nullptr) return 0;
  if (hdc != nullptr) {
    const RichTextAlign align = laid.doc.paragraphs[static_cast<size_t>(l->paragraph)].align;
    const double room = static_cast<double>(xRight) - xLeft - l->width;
    const double shift = align == RichTextAlign::kRight ? room : align == RichTextAlign::kCenter ? room / 2 : 0.0;
    const double c = std::cos(static_cast<double>(angle)), s = std::sin(static_cast<double>(angle));
    // The base line relative to the point the line turns about.
    const double base = static_cast<double>(y) - l->ascent - y0;
    FillOutline(hdc, l->glyphs, shift, base, c, s, xLeft, y0, hdc->foreColor);
  }
  y = Nearest(static_cast<double>(y) - l->height);
  return 1;
}

void QtRichTextLines::cRtfGetLineSizeG(const RichTextBox& box, int32_t line, int32_t& first, int32_t& count,
                                       int32_t& height, int32_t& ascent, int32_t& width) {
  const Impl::Line* l = Impl::LineAt(impl_->Layout(box), line);
  first = count = height = ascent = width = 0;
  if (l == nullptr) return;
  impl_->lastParagraph = l->paragraph;
  first = l->first;
  count = l->count;
  height = Nearest(l->height);
  ascent = Nearest(l->ascent);
  width = Nearest(l->width);
}

int16_t QtRichTextLines::cRtfGetTTData(const RichTextBox& box, int32_t character, int32_t& advance, int16_t mirror,
                                       float angle) {
  Impl::Laid& laid = const_cast<Impl::Laid&>(impl_->Layout(box));
  impl_->prepared = nullptr;
  auto it = laid.chars.find(character);
  if (it == laid.chars.end()) it = laid.chars.emplace(character, Impl::ReadChar(laid, character)).first;
  const Impl::Char& c = it->second;
  advance = c.advance;
  impl_->prepared = &c.outline;
  impl_->preparedCos = std::cos(static_cast<double>(angle));
  impl_->preparedSin = std::sin(static_cast<double>(angle));
  impl_->preparedMirror = mirror;
  return c.code;
}

void QtRichTextLines::DrawTTChar(DrawDevice* hdc, int32_t x, int32_t y, int32_t colour) {
  if (hdc == nullptr || impl_->prepared == nullptr) return;
  // Each point turned by the prepared angle, then mirrored, then moved to
  // the origin; each ring goes as one polyline.
  const double c = impl_->preparedCos, s = impl_->preparedSin;
  const int16_t mirror = impl_->preparedMirror;
  std::vector<CurvePoint> points;
  for (const auto& ring : *impl_->prepared) {
    points.clear();
    for (const Pt& p : ring) {
      double u = p.x * c - p.y * s, v = p.x * s + p.y * c;
      if (mirror & 1) u = -u;
      if (mirror & 2) v = -v;
      points.push_back({Nearest(x + u), Nearest(y + v)});
    }
    hdc->WinLongPolylineVE(points.data(), static_cast<int32_t>(points.size()), colour, colour, kSolidPattern, 1);
  }
}

int32_t QtRichTextLines::cRtfGetTabPos(const RichTextBox& box, int32_t lineStartX, int32_t& x) {
  const Impl::Laid& laid = impl_->Layout(box);
  const size_t p = static_cast<size_t>(std::max(0, impl_->lastParagraph));
  const double from = static_cast<double>(x) - lineStartX;
  if (p < laid.doc.paragraphs.size())
    for (int32_t stop : laid.doc.paragraphs[p].tabStops) {
      const double at = stop * kHundredthsPerTwip;
      if (at > from) return x = lineStartX + Nearest(at);
    }
  const double next = (std::floor(from / kDefaultTabHundredths) + 1) * kDefaultTabHundredths;
  return x = lineStartX + Nearest(next);
}

int32_t QtRichTextLines::cRtfGetTotalTextHeight(const RichTextBox& box) { return cRtfGetTotalTextHeightG(box); }

int32_t QtRichTextLines::cRtfGetTotalTextHeightG(const RichTextBox& box) {
  // The lines' heights as cRtfGetLineSizeG gives them, so the stored height
  // and the lines drawn below each other agree.
  int32_t total = 0;
  for (const Impl::Line& l : impl_->Layout(box).lines) total += Nearest(l.height);
  return total;
}

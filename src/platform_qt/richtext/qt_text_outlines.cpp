// TrueType layout and outlines on Qt.
#include "platform_qt/richtext/qt_text_outlines.h"

#include <QAbstractTextDocumentLayout>
#include <QPainterPath>
#include <QRawFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform_qt/richtext/qt_rich_text_layout.h"

namespace {

// One pixel at 15 twips: 15 / 1440 inch = 1905 / 72 hundredths of a millimetre.
constexpr double kHundredthsPerPixel = 1905.0 / 72.0;
// A twip is 1/1440 inch and an inch is 2540 hundredths of a millimetre, so a stop at 720 twips
// lies at 1270.
constexpr double kHundredthsPerTwip = 2540.0 / 1440.0;
// A tab stop every 720 twips (half an inch) where the paragraph sets none.
constexpr double kDefaultTabHundredths = 1270.0;
// Outlines longer than this are cut: the arrays are indexed in 16 bits.
constexpr size_t kMostPoints = 30000;

// Rounds by the current floating-point mode, which by default takes halves to the even neighbour:
// 2.5 gives 2 and 3.5 gives 4.
int32_t Nearest(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// The font at a pixel size of height (1/100 mm); invalid for a height of 0.
QRawFont StringFont(const std::string& family, int16_t height) {
  // The default-constructed font reports isValid() as false, which is what the callers test before
  // they use it.
  if (height <= 0) return {};
  QFont f(QString::fromStdString(family));
  f.setPixelSize(std::max<int>(1, height));
  QRawFont raw = QRawFont::fromFont(f);
  if (raw.isValid()) raw.setPixelSize(height);
  return raw;
}

// The first glyph of a character of UTF-8 text.
bool FirstGlyph(const QRawFont& raw, const std::string& text, quint32& glyph) {
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  if (!raw.isValid() || s.isEmpty()) return false;
  // A character above U+FFFF takes two UTF-16 units; both must go in together, as half a pair has
  // no glyph of its own.
  const QList<quint32> glyphs = raw.glyphIndexesForString(s.left(s.at(0).isHighSurrogate() ? 2 : 1));
  if (glyphs.isEmpty()) return false;
  glyph = glyphs[0];
  return true;
}

// One laid line in two numberings. The box counts a paragraph end as two characters and
// QTextDocument as one, so first runs ahead of blockPos by one for each earlier paragraph. With
// paragraphs "ab" and "cd", the second has blockPos 3 and first 4.
struct LaidLine {
  int32_t first = 0, count = 0;  // box characters (a paragraph end counts two)
  int32_t blockPos = 0;          // document position of the line's first character
  int32_t paragraph = 0;
  double height = 0, ascent = 0, width = 0;  // 1/100 mm
};

}  // namespace

// Holds the last layout with the document and margin it was made for, and the outline of the last
// character prepared, which stays here until GetTTArrays copies it out.
struct QtTextOutlines::Impl {
  RichTextDocument doc;
  int32_t margin = -1;
  std::unique_ptr<QTextDocument> qdoc;
  std::vector<LaidLine> lines;
  // Set by cRtfGetLineSizeG and read by cRtfGetTabPos, which is given no line number: tab stops
  // are those of the line measured last.
  int32_t lastParagraph = 0;
  std::vector<OutlineContourRecord> contours;
  std::vector<OutlinePointRecord> points;

  void Layout(const RichTextBox& box) {
    if (qdoc && margin == box.RightMargin() && doc == box.Document()) return;
    doc = box.Document();
    margin = box.RightMargin();
    lines.clear();
    qdoc = std::make_unique<QTextDocument>();
    QtRichTextLayout::Build(doc, *qdoc);
    // A width of -1 turns wrapping off, so with a margin of 0 or less lines end just at paragraph
    // ends and forced breaks.
    qdoc->setTextWidth(margin > 0 ? margin : -1);
    qdoc->documentLayout();
    int32_t paragraph = 0;
    for (QTextBlock b = qdoc->begin(); b.isValid(); b = b.next(), ++paragraph) {
      QTextLayout* layout = b.layout();
      const QString text = b.text();
      // A block without lines still gets an entry, so that it is counted; its count of 0 means no
      // character index can match it.
      if (layout->lineCount() == 0) {
        LaidLine l;
        l.paragraph = paragraph;
        l.first = b.position() + paragraph;
        l.blockPos = b.position();
        lines.push_back(l);
        continue;
      }
      for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine ql = layout->lineAt(i);
        LaidLine l;
        l.paragraph = paragraph;
        int32_t count = ql.textLength();
        const int start = ql.textStart();
        // A forced break is the last character of its line and is left out of the count. For "ab",
        // break, "cd" the first line has textLength 3 and count 2, while the second still starts
        // at 3, so the break's own index belongs to no line.
        if (count > 0 && start + count - 1 < text.size() && text[start + count - 1] == QChar::LineSeparator) --count;
        l.first = b.position() + paragraph + start;
        l.blockPos = b.position() + start;
        l.count = count;
        l.height = ql.height() * kHundredthsPerPixel;
        l.ascent = ql.ascent() * kHundredthsPerPixel;
        l.width = ql.naturalTextWidth() * kHundredthsPerPixel;
        lines.push_back(l);
      }
    }
  }

  // The glyph's path as contours: on-curve points, and for each curved piece
  // the quadratic control point that gives Qt's cubic (a TrueType curve is
  // raised to a cubic exactly, so this takes it back; a genuine cubic gets
  // the quadratic through the same ends closest to it).
  void Prepare(const QPainterPath& path, int16_t mirror, float rotation, double unit = kHundredthsPerPixel) {
    contours.clear();
    points.clear();
    const double c = std::cos(static_cast<double>(rotation)), s = std::sin(static_cast<double>(rotation));
    auto put = [&](double px, double py, int16_t kind) {
      // Pixels with y down to 1/100 mm with y up, turned, then mirrored.
      const double x = px * unit, y = -py * unit;
      // The angle is in radians and turns counter-clockwise, as y already points up: at a quarter
      // turn (1, 0) becomes (0, 1). Mirroring comes after the turn, so it flips along the page's
      // axes and not the glyph's.
      double u = x * c - y * s, v = x * s + y * c;
      if ((mirror & 1) != 0) u = -u;
      if ((mirror & 2) != 0) v = -v;
      OutlinePointRecord p;
      p.x = Nearest(u);
      p.y = Nearest(v);
      p.kind = kind;
      points.push_back(p);
    };
    size_t start = 0;
    // Ends the contour begun at start. The ends are compared after rounding, so no closing point
    // is added where both fall on the same 1/100 mm. A contour of a single point is dropped.
    auto close = [&]() {
      if (points.size() > start) {
        const OutlinePointRecord& a = points[start];
        if (points.back().x != a.x || points.back().y != a.y) {
          // Copied first, because push_back may move the vector's storage and leave the reference
          // a dangling.
          OutlinePointRecord p = a;
          p.kind = kOutlineOnLine;
          points.push_back(p);
        }
        if (points.size() - start >= 2) {
          contours.push_back({static_cast<int16_t>(start), static_cast<int16_t>(points.size() - start)});
        } else {
          points.resize(start);
        }
      }
      start = points.size();
    };
    QPointF current;
    // The limit is tested before each element, so a curve begun at 29999 points makes 30001 and
    // the closing point 30002, still within 16 bits.
    for (int i = 0; i < path.elementCount() && points.size() < kMostPoints; ++i) {
      const QPainterPath::Element e = path.elementAt(i);
      if (e.isMoveTo()) {
        close();
        put(e.x, e.y, kOutlineOnLine);
        current = QPointF(e.x, e.y);
      } else if (e.isLineTo()) {
        put(e.x, e.y, kOutlineOnLine);
        current = QPointF(e.x, e.y);
      } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
        const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
        // For a quadratic from 0 to 12 with control 3, the cubic's controls are 2 and 6, and (3 *
        // (2 + 6) - 0 - 12) / 4 gives 3 back. The sum uses unrounded path coordinates, so rounding
        // does not build up.
        const double qx = (3 * (e.x + c2.x) - current.x() - end.x) / 4;
        const double qy = (3 * (e.y + c2.y) - current.y() - end.y) / 4;
        put(qx, qy, kOutlineControl);
        put(end.x, end.y, kOutlineCurveEnd);
        current = QPointF(end.x, end.y);
        i += 2;
      }
    }
    // No move follows the last contour, so it is closed here.
    close();
  }
};

QtTextOutlines::QtTextOutlines() : impl_(std::make_unique<Impl>()) {}
QtTextOutlines::~QtTextOutlines() = default;

int32_t QtTextOutlines::GetRtfTempLineCount(const RichTextBox& box) {
  impl_->Layout(box);
  return static_cast<int32_t>(impl_->lines.size());
}

void QtTextOutlines::cRtfGetLineSizeG(const RichTextBox& box, int32_t line, int32_t& firstChar, int32_t& charCount,
                                      int32_t& lineHeight, int32_t& baselineOffset, int32_t& lineWidth,
                                      int16_t& word) {
  impl_->Layout(box);
  // Cleared before the range check, so a line out of range yields zeros and leaves lastParagraph
  // as it was.
  firstChar = charCount = lineHeight = baselineOffset = lineWidth = 0;
  word = 0;
  if (line < 0 || static_cast<size_t>(line) >= impl_->lines.size()) return;
  const LaidLine& l = impl_->lines[static_cast<size_t>(line)];
  impl_->lastParagraph = l.paragraph;
  firstChar = l.first;
  charCount = l.count;
  lineHeight = Nearest(l.height);
  baselineOffset = Nearest(l.ascent);
  lineWidth = Nearest(l.width);
}

int16_t QtTextOutlines::cRtfGetTTData(const RichTextBox& box, int32_t charIndex, int32_t& advance,
                                      int16_t& contourCount, int16_t& pointCount, int16_t mirrorFlags,
                                      float rotation) {
  impl_->Layout(box);
  impl_->contours.clear();
  impl_->points.clear();
  advance = 0;
  contourCount = pointCount = 0;
  for (const LaidLine& l : impl_->lines) {
    // An index on a paragraph end or forced break lies between lines, matches none of them and
    // ends in -1.
    if (charIndex < l.first || charIndex >= l.first + l.count) continue;
    const int32_t pos = l.blockPos + (charIndex - l.first);
    const QTextBlock block = impl_->qdoc->findBlock(pos);
    const QString text = block.text();
    const int in = pos - block.position();
    if (in < 0 || in >= text.size()) return -1;
    const QChar ch = text[in];
    // A tab has no outline and its advance stays 0; its width depends on the pen position, which
    // cRtfGetTabPos takes.
    if (ch == QChar('\t')) return kTTDataTab;
    if (ch == QChar::LineSeparator) return -1;
    QRawFont raw;
    quint32 glyph = 0;
    double advancePixels = 0;
    if (!QtRichTextLayout::GlyphAt(block, pos, ch, raw, glyph, advancePixels)) return -1;
    advance = Nearest(advancePixels * kHundredthsPerPixel);
    impl_->Prepare(raw.pathForGlyph(glyph), mirrorFlags, rotation);
    contourCount = static_cast<int16_t>(impl_->contours.size());
    pointCount = static_cast<int16_t>(impl_->points.size());
    // Character codes above 32767 are clipped to fit the signed result: U+FB01 returns 32767.
    return static_cast<int16_t>(std::min<int>(ch.unicode(), 32767));
  }
  return -1;
}

int32_t QtTextOutlines::cRtfGetTabPos(const RichTextBox& box, int32_t boxX, int32_t& x) {
  impl_->Layout(box);
  const size_t p = static_cast<size_t>(std::max(0, impl_->lastParagraph));
  // x comes in as the pen position and goes out as the stop; stops are measured from the box's
  // left edge.
  const double from = static_cast<double>(x) - boxX;
  if (p < impl_->doc.paragraphs.size())
    for (int32_t stop : impl_->doc.paragraphs[p].tabStops) {
      const double at = stop * kHundredthsPerTwip;
      // The first stop beyond the pen wins, so the list has to be in ascending order.
      if (at > from) return x = boxX + Nearest(at);
    }
  // Also reached past the paragraph's last stop. A pen at 300 goes to 1270, and one already at
  // 1270 goes on to 2540.
  const double next = (std::floor(from / kDefaultTabHundredths) + 1) * kDefaultTabHundredths;
  return x = boxX + Nearest(next);
}

// Both arrays must have room for the counts given by the latest cRtfGetTTData or GetTTData call,
// as nothing here checks their size.
int16_t QtTextOutlines::GetTTArrays(OutlineContourRecord* contours, OutlinePointRecord* points) {
  std::copy(impl_->contours.begin(), impl_->contours.end(), contours);
  std::copy(impl_->points.begin(), impl_->points.end(), points);
  return static_cast<int16_t>(impl_->contours.size());
}

bool QtTextOutlines::GetTTTextSize(const std::string& font, int16_t height, const std::string& text,
                                   int32_t& advance, int32_t& cellHeight, int32_t& ascent) {
  advance = cellHeight = ascent = 0;
  const QRawFont raw = StringFont(font, height);
  if (!raw.isValid()) return false;
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  const QList<quint32> glyphs = raw.glyphIndexesForString(s);
  double width = 0;
  // Adds up the single glyph advances; empty text gives width 0 but still the font's height and
  // ascent.
  for (const QPointF& a : raw.advancesForGlyphIndexes(glyphs)) width += a.x();
  advance = Nearest(width);
  cellHeight = Nearest(raw.ascent() + raw.descent());
  ascent = Nearest(raw.ascent());
  return true;
}

bool QtTextOutlines::GetTTData(const std::string& font, int16_t height, const std::string& character, float angle,
                               int16_t& contourCount, int16_t& pointCount) {
  impl_->contours.clear();
  impl_->points.clear();
  contourCount = pointCount = 0;
  const QRawFont raw = StringFont(font, height);
  quint32 glyph = 0;
  if (!FirstGlyph(raw, character, glyph)) return false;
  // The unit is 1 because the font's pixel size is already the height in 1/100 mm. The result
  // replaces any outline left by cRtfGetTTData.
  impl_->Prepare(raw.pathForGlyph(glyph), 0, angle, 1.0);
  contourCount = static_cast<int16_t>(impl_->contours.size());
  pointCount = static_cast<int16_t>(impl_->points.size());
  return true;
}

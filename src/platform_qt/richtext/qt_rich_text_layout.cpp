// The QTextDocument-backed rich-text layout.
#include "platform_qt/richtext/qt_rich_text_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// Points to pixels at 15 twips per pixel: 20 twips a point.
double PointsToPixels(double points) { return points * 20.0 / kTwipsPerPixel; }

QTextCharFormat CharFormat(const RichTextFormat& f) {
  QTextCharFormat c;
  QFont font(QString::fromStdString(f.font));
  // Half-points become whole pixels, rounded to nearest: 20 is 10 points or 13.33 pixels, set as
  // 13. The lower bound of 1 keeps tiny sizes valid, as Qt refuses a pixel size of zero.
  font.setPixelSize(std::max(1, static_cast<int>(PointsToPixels(f.halfPoints / 2.0) + 0.5)));
  font.setBold(f.bold);
  font.setItalic(f.italic);
  font.setUnderline(f.underline);
  c.setFont(font);
  // Red sits in the low byte, then green, then blue, so 255 is pure red. A negative colour sets no
  // foreground and leaves the default.
  if (f.color >= 0) c.setForeground(QColor(f.color & 255, (f.color >> 8) & 255, (f.color >> 16) & 255));
  return c;
}

}  // namespace

bool QtRichTextLayout::GlyphAt(const QTextBlock& block, int pos, QChar ch, QRawFont& font, quint32& glyph,
                               double& advancePixels) {
  // Stays the default font when no fragment of the block holds pos.
  QFont charFont;
  for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment f = it.fragment();
    if (f.isValid() && pos >= f.position() && pos < f.position() + f.length()) charFont = f.charFormat().font();
  }
  font = QRawFont::fromFont(charFont);
  const QList<quint32> glyphs = font.glyphIndexesForString(QString(ch));
  if (glyphs.isEmpty()) return false;
  glyph = glyphs[0];
  const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
  advancePixels = advances.isEmpty() ? 0.0 : advances[0].x();
  return true;
}

void QtRichTextLayout::Build(const RichTextDocument& doc, QTextDocument& out) {
  out.clear();
  // Qt's default margin would take width from the lines and shift them.
  out.setDocumentMargin(0);
  QTextCursor cursor(&out);
  for (size_t p = 0; p < doc.paragraphs.size(); ++p) {
    const RichTextParagraph& para = doc.paragraphs[p];
    QTextBlockFormat block;
    switch (para.align) {
      case RichTextAlign::kRight: block.setAlignment(Qt::AlignRight); break;
      case RichTextAlign::kCenter: block.setAlignment(Qt::AlignHCenter); break;
      case RichTextAlign::kJustify: block.setAlignment(Qt::AlignJustify); break;
      default: block.setAlignment(Qt::AlignLeft); break;
    }
    QList<QTextOption::Tab> tabs;
    for (int32_t t : para.tabStops) tabs.append(QTextOption::Tab(static_cast<double>(t) / kTwipsPerPixel, QTextOption::LeftTab));
    block.setTabPositions(tabs);
    // A cleared document already has one empty block. The first paragraph takes it over; inserting
    // there too would leave a blank line on top.
    if (p == 0) cursor.setBlockFormat(block);
    else cursor.insertBlock(block);
    for (const RichTextRun& r : para.runs) {
      QString text = QString::fromStdString(r.text);
      // A line break within the paragraph; swapping one character for one keeps later positions
      // unchanged.
      text.replace(QChar('\v'), QChar::LineSeparator);
      cursor.insertText(text, CharFormat(r.format));
    }
  }
}

int32_t QtRichTextLayout::LineCount(const RichTextDocument& doc, int32_t widthPixels) const {
  QTextDocument qdoc;
  Build(doc, qdoc);
  // A width of -1 turns wrapping off, so only forced breaks split a paragraph.
  qdoc.setTextWidth(widthPixels > 0 ? widthPixels : -1);
  qdoc.documentLayout();  // lays the document out
  int32_t lines = 0;
  // A paragraph counts as one line at least, even when its layout reports none.
  for (QTextBlock b = qdoc.begin(); b.isValid(); b = b.next()) lines += std::max(1, b.layout()->lineCount());
  return lines;
}

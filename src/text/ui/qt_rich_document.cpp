// RichTextDocument <-> QTextDocument for the editors.
#include "text/ui/qt_rich_document.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>

namespace {

// Tab stops of a paragraph travel in the block format as twips.
constexpr int kTabStopsProperty = QTextFormat::UserProperty + 1;

// Sizes are stored in half points, so 21 becomes 10.5 pt. The colour has red in its low byte:
// 0x0080FF gives red 255, green 128, blue 0. A negative colour sets no foreground, which leaves
// the text in the default colour.
QTextCharFormat ToQt(const RichTextFormat& f) {
  QTextCharFormat c;
  c.setFontFamilies({QString::fromStdString(f.font)});
  c.setFontPointSize(f.halfPoints / 2.0);
  c.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
  c.setFontItalic(f.italic);
  c.setFontUnderline(f.underline);
  c.setFontStrikeOut(f.strike);
  if (f.color >= 0) c.setForeground(QColor(f.color & 0xFF, (f.color >> 8) & 0xFF, (f.color >> 16) & 0xFF));
  return c;
}

// The inverse of ToQt. Properties the format lacks, such as the font, size or colour, keep the
// defaults of RichTextFormat.
RichTextFormat FromQt(const QTextCharFormat& c) {
  RichTextFormat f;
  const QStringList families = c.fontFamilies().toStringList();
  if (!families.isEmpty()) f.font = families.first().toStdString();
  const double pt = c.fontPointSize();
  // Rounding absorbs sizes between half points: 10.3 pt gives 20.6 and is stored as 21.
  if (pt > 0) f.halfPoints = static_cast<int32_t>(std::lround(pt * 2.0));
  // Qt has more weights than the stored flag, so DemiBold and heavier count as bold, and lighter
  // ones as normal.
  f.bold = c.fontWeight() >= QFont::DemiBold;
  f.italic = c.fontItalic();
  f.underline = c.fontUnderline();
  f.strike = c.fontStrikeOut();
  if (c.hasProperty(QTextFormat::ForegroundBrush) && c.foreground().style() != Qt::NoBrush) {
    const QColor q = c.foreground().color();
    f.color = q.red() | (q.green() << 8) | (q.blue() << 16);
  }
  return f;
}

// AlignAbsolute keeps left and right as physical sides; without it Qt mirrors them in
// right-to-left paragraphs.
Qt::Alignment ToQt(RichTextAlign a) {
  switch (a) {
    case RichTextAlign::kRight: return Qt::AlignRight | Qt::AlignAbsolute;
    case RichTextAlign::kCenter: return Qt::AlignHCenter;
    case RichTextAlign::kJustify: return Qt::AlignJustify;
    default: return Qt::AlignLeft | Qt::AlignAbsolute;
  }
}

RichTextAlign FromQt(Qt::Alignment a) {
  if (a & Qt::AlignHCenter) return RichTextAlign::kCenter;
  if (a & Qt::AlignRight) return RichTextAlign::kRight;
  if (a & Qt::AlignJustify) return RichTextAlign::kJustify;
  return RichTextAlign::kLeft;
}

}  // namespace

void RichTextToQt(const RichTextDocument& doc, QTextDocument& out) {
  out.clear();
  QTextCursor cursor(&out);
  bool first = true;
  for (const RichTextParagraph& p : doc.paragraphs) {
    QTextBlockFormat b;
    b.setAlignment(ToQt(p.align));
    QList<QTextOption::Tab> tabs;
    QVariantList stops;
    for (const int32_t t : p.tabStops) {
      // Qt needs pixels to lay out the tabs, while the exact twips go into kTabStopsProperty.
      // RichTextFromQt reads only the property, so repeated loading and saving adds no rounding
      // error.
      tabs.append(QTextOption::Tab(t / static_cast<double>(kTwipsPerPixel), QTextOption::LeftTab));
      stops.append(t);
    }
    b.setTabPositions(tabs);
    if (!stops.isEmpty()) b.setProperty(kTabStopsProperty, stops);
    const QTextCharFormat firstFormat = ToQt(p.runs.empty() ? RichTextFormat{} : p.runs.front().format);
    // A cleared document still has one empty block. The first paragraph formats that block;
    // inserting one instead would leave a blank line at the top.
    if (first) {
      cursor.setBlockFormat(b);
      cursor.setBlockCharFormat(firstFormat);
      first = false;
    } else {
      cursor.insertBlock(b, firstFormat);
    }
    for (const RichTextRun& r : p.runs) {
      QString text = QString::fromStdString(r.text);
      // A line break inside a paragraph is a vertical tab in the store and U+2028 in Qt, which
      // breaks the line without starting a new block.
      text.replace(QChar(u'\v'), QChar::LineSeparator);
      cursor.insertText(text, ToQt(r.format));
    }
    // With no run to carry it, the format is given to the cursor's empty block, where
    // RichTextFromQt finds it again.
    if (p.runs.empty()) cursor.setCharFormat(firstFormat);
  }
}

RichTextDocument RichTextFromQt(const QTextDocument& doc) {
  RichTextDocument out;
  out.paragraphs.clear();
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    RichTextParagraph p;
    const QTextBlockFormat b = block.blockFormat();
    p.align = FromQt(b.alignment());
    for (const QVariant& v : b.property(kTabStopsProperty).toList()) p.tabStops.push_back(v.toInt());
    // A fragment is a stretch of text with one character format, so each becomes one run.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (!f.isValid()) continue;
      QString text = f.text();
      text.replace(QChar::LineSeparator, QChar(u'\v'));
      p.runs.push_back({text.toStdString(), FromQt(f.charFormat())});
    }
    // An empty paragraph keeps its format through the block's char format.
    if (p.runs.empty()) p.runs.push_back({"", FromQt(block.charFormat())});
    out.paragraphs.push_back(std::move(p));
  }
  // The result has at least one paragraph, even for a document without blocks.
  if (out.paragraphs.empty()) out.paragraphs.emplace_back();
  out.Normalize();
  return out;
}

// The run's line colours and the failing line's mark in the CNC editor.
#include "machine/ui/cnc_editor_marks.h"

#include <QColor>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextBlockUserData>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace {

// The mark's look: 5 points larger, bold, dark cyan (QBColor 3).
constexpr double kMarkSizeStep = 5;
const QColor kMarkColour(0x00, 0x80, 0x80);
// Tells the mark's own ranges from any other of the line's layout.
constexpr int kMarkProperty = QTextFormat::UserProperty + 130;
// Tells the run's colour of a line from any other range of its layout.
constexpr int kRunColourProperty = QTextFormat::UserProperty + 131;

// Says that a line carries a run colour, so that taking the colours off
// visits only those lines' layouts. It stays with its line when lines are
// typed above it and goes with it when it is deleted.
class RunColoured final : public QTextBlockUserData {};

bool EndsLine(QChar c) {
  switch (c.unicode()) {
    case QChar::LineSeparator:
    case QChar::ParagraphSeparator:
    case 0xfdd0:  // the begin and end marks of a frame
    case 0xfdd1: return true;
    default: return false;
  }
}

double PointSizeOf(const QTextCharFormat& format, const QTextDocument& doc) {
  if (format.hasProperty(QTextFormat::FontPointSize)) return format.fontPointSize();
  const QFont font = doc.defaultFont();
  return font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
}

void Mark(QPlainTextEdit& editor, int32_t start, int32_t length, bool on) {
  QTextDocument* doc = editor.document();
  if (start < 0 || length < 0) return;
  const QTextBlock block = doc->findBlock(start);
  if (!block.isValid()) return;
  const int from = start - block.position();
  const int to = std::min(from + length, block.length() - 1);
  QTextLayout* layout = block.layout();
  QList<QTextLayout::FormatRange> ranges = layout->formats();
  ranges.removeIf([from, to](const QTextLayout::FormatRange& r) {
    return r.format.hasProperty(kMarkProperty) && r.start >= from && r.start + r.length <= to;
  });
  if (on) {
    // Each piece of the line grows from its own size.
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment piece = it.fragment();
      const int a = std::max(from, piece.position() - block.position());
      const int b = std::min(to, piece.position() - block.position() + piece.length());
      if (a >= b) continue;
      QTextLayout::FormatRange r;
      r.start = a;
      r.length = b - a;
      r.format.setFontPointSize(PointSizeOf(piece.charFormat(), *doc) + kMarkSizeStep);
      r.format.setFontWeight(QFont::Bold);
      r.format.setForeground(kMarkColour);
      r.format.setProperty(kMarkProperty, true);
      ranges.append(r);
    }
  }
  layout->setFormats(ranges);
  doc->markContentsDirty(block.position(), block.length());
  if (on) {
    // The caret at the line's start shows where it begins, also beside a
    // window that covers the editor's right side.
    QTextCursor caret(doc);
    caret.setPosition(start);
    editor.setTextCursor(caret);
    editor.ensureCursorVisible();
  }
  editor.viewport()->update();
}

// The line's run colour: the old one taken off, the new one (when there is
// one) laid first, so that a failing line's mark, laid later, is drawn over it.
void SetRunColour(QPlainTextEdit& editor, QTextBlock block, const QColor* colour) {
  QTextLayout* layout = block.layout();
  QList<QTextLayout::FormatRange> ranges = layout->formats();
  ranges.removeIf([](const QTextLayout::FormatRange& r) { return r.format.hasProperty(kRunColourProperty); });
  if (colour != nullptr) {
    QTextLayout::FormatRange r;
    r.start = 0;
    r.length = block.length();
    r.format.setForeground(*colour);
    r.format.setProperty(kRunColourProperty, true);
    ranges.prepend(r);
  }
  layout->setFormats(ranges);
  block.setUserData(colour != nullptr ? new RunColoured : nullptr);
  editor.document()->markContentsDirty(block.position(), block.length());
  editor.viewport()->update();
}

}  // namespace

void ColourCncEditorLine(QPlainTextEdit& editor, int32_t line, const QColor& colour) {
  const QTextBlock block = editor.document()->findBlockByNumber(line - 1);
  if (block.isValid()) SetRunColour(editor, block, &colour);
}

void ClearCncEditorColours(QPlainTextEdit& editor) {
  for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next())
    if (dynamic_cast<RunColoured*>(block.userData()) != nullptr) SetRunColour(editor, block, nullptr);
}

bool CncEditorLineRange(const QPlainTextEdit& editor, int32_t line, int32_t& start, int32_t& length) {
  if (line < 1) return false;
  const QTextDocument* doc = editor.document();
  int32_t n = 0;
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
    const QString text = block.text();
    int lineStart = 0;
    for (int i = 0; i <= text.size(); ++i) {
      if (i < text.size() && !EndsLine(text[i])) continue;
      if (++n == line) {
        start = block.position() + lineStart;
        length = i - lineStart;
        return true;
      }
      lineStart = i + 1;
    }
  }
  return false;
}

void HighlightCncEditorRange(QPlainTextEdit& editor, int32_t start, int32_t length) {
  Mark(editor, start, length, true);
}

void UnhighlightCncEditorRange(QPlainTextEdit& editor, int32_t start, int32_t length) {
  Mark(editor, start, length, false);
}

// The rich-text layout on QTextDocument: a document laid out at a width in
// pixels (15 twips per pixel, font sizes in points at 20 twips each).
#pragma once
#include "platform/richtext/rich_text_layout.h"

#include <QRawFont>

class QTextBlock;
class QTextDocument;

class QtRichTextLayout final : public RichTextLayout {
 public:
  int32_t LineCount(const RichTextDocument& doc, int32_t widthPixels) const override;
  // Fills a QTextDocument with the document's paragraphs and formats.
  static void Build(const RichTextDocument& doc, QTextDocument& out);
  // The glyph of character ch at document position pos of block, in the
  // font of the fragment holding it: false when that font has none.
  static bool GlyphAt(const QTextBlock& block, int pos, QChar ch, QRawFont& font, quint32& glyph,
                      double& advancePixels);
};

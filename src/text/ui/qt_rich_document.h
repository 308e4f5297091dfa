// The editors' QTextDocument and the stored rich text: fonts, sizes in
// points, bold, italic, underline, strike-through, colour, paragraph
// alignment, tab stops, tabs and line breaks, both ways.
#pragma once
#include "platform/richtext/rich_text.h"

class QTextDocument;

void RichTextToQt(const RichTextDocument& doc, QTextDocument& out);
RichTextDocument RichTextFromQt(const QTextDocument& doc);

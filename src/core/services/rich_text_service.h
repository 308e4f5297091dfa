// The rich-text line operations the painters of rich texts call (the
// drawing library's, laid out by the window system's text engine); installed
// through RichTextLinesPort(), core/ports.h.
#pragma once
#include "platform/richtext/rich_text_lines.h"

RichTextLines& RtfLines();

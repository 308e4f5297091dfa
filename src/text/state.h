// Global state of the text layout: the main window's two hidden layout boxes.
// Each layout loads its text into a box, uses it and empties it again, so
// between calls both hold nothing.
#pragma once

#include "platform/richtext/rich_text_box.h"

// The layout box of labels, engraving texts and their machining.
inline RichTextBox rtbTemp;
// The one-line layout box of texts on arcs.
inline RichTextBox rtbTempSL;

void ResetTextState();

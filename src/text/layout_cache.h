// Parsed rich texts kept between repaints: a repaint loads a layout box from
// here instead of reading the RTF markup again, so a text is read only when
// it changes. The laid-out lines are kept by the layout engine per document
// and wrap width, so scrolling over unchanged texts lays nothing out again.
#pragma once
#include <cstddef>
#include <string>

#include "platform/richtext/rich_text_box.h"

// Loads rtf into box (as SetTextRTF does) with the right margin widthPixels.
void LoadLayoutBox(RichTextBox& box, const std::string& rtf, int32_t widthPixels);
// Empties the box (its RTF text the empty string) and clears its margin.
void EmptyLayoutBox(RichTextBox& box);
// Texts read since the cache was last cleared (for tests and benches).
size_t RtfLayoutCacheReads();
void ClearRtfLayoutCache();

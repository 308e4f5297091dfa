// What a rich-text box needs from a text layout engine: the number of lines
// a document takes at a given width. The Qt engine lives in platform_qt.
#pragma once
#include <cstdint>

#include "platform/richtext/rich_text.h"

class RichTextLayout {
 public:
  virtual ~RichTextLayout() = default;
  // Lines of the laid-out document; widthPixels 0 or less: no wrapping.
  virtual int32_t LineCount(const RichTextDocument& doc, int32_t widthPixels) const = 0;
};

// The start-up values of the text layout state.
#include "text/state.h"

#include "text/layout_cache.h"

void ResetTextState() {
  rtbTemp = RichTextBox();
  rtbTempSL = RichTextBox();
  ClearRtfLayoutCache();
}

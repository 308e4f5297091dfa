// The picking entry points of the drawing area: the hover search and the
// highlight of what it found. Until the element tables are searched they find
// nothing and only forget the selection.
#include "drawing/commands/engine.h"
#include "drawing/commands/state.h"

int32_t IdentifyElementUnderCursor(int32_t& x, int32_t& y) {
  (void)x;
  (void)y;
  return 0;
}

void HighlightSelectedElement(int16_t flag) {
  if (flag == 0) gSelectedElement = 0;
}

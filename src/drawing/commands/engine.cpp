// The cursor cross the engine and pointer tracking draw.
#include "drawing/commands/engine.h"

#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/state.h"
#include "platform/draw_library.h"
#include "startup/state.h"

// Draws on the picture frame's device context: two lines through (px, py) spanning its full width
// and height and, when bit 0 of gPickFlags is set, the four sides of a 10-pixel square. Erasing by
// a second call needs the same point and flag.
void DrawCursorCrossAt(int32_t px, int32_t py) {
  DrawDevice* dc = PicDrawFrame().hDC();
  WinLongLineDirect(dc, px, 0, px, gFrameHeightPx, gCrossColor, kSolidPattern, 1);
  WinLongLineDirect(dc, 0, py, gFrameWidthPx, py, gCrossColor, kSolidPattern, 1);
  if ((gPickFlags & 1) != 0) {
    WinLongLineDirect(dc, px - 5, py - 5, px + 5, py - 5, gCrossColor, kSolidPattern, 1);
    WinLongLineDirect(dc, px + 5, py - 5, px + 5, py + 5, gCrossColor, kSolidPattern, 1);
    WinLongLineDirect(dc, px + 5, py + 5, px - 5, py + 5, gCrossColor, kSolidPattern, 1);
    WinLongLineDirect(dc, px - 5, py + 5, px - 5, py - 5, gCrossColor, kSolidPattern, 1);
  }
}
